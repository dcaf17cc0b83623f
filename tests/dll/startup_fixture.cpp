// A DLL the size of a stamp, built in several ways by check-dll-catches.sh to show that
// check-dll.sh turns each away: with a static constructor, with thread-local data, with
// the compiler's start-up code, with a second export, with an import from a non-system DLL.
extern "C" int __stdcall DllMain(void*, unsigned long, void*) { return 1; }

#ifdef FIXTURE_STATIC_CONSTRUCTOR
struct Counter {
    Counter();
    int value;
};
Counter::Counter() : value(3) {}
Counter counter;
static int Extra() { return counter.value; }
#elif defined(FIXTURE_THREAD_LOCAL)
thread_local int perThread = 3;
static int Extra() { return perThread++; }
#elif defined(FIXTURE_FOREIGN_IMPORT)
extern "C" int __stdcall Foreign(int);
static int Extra() { return Foreign(1); }
#else
static int Extra() { return 0; }
#endif

extern "C" int __stdcall DoSurveyV2(int reserved, void*, int direction, const void*) {
    return reserved + direction + Extra();
}
extern "C" int __stdcall Second(int value) { return value; }
