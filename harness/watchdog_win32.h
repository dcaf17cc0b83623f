// A watchdog for calls that might never return: if the scope is still open after a grace
// time, a second thread runs the row's way of ending the wait (breaking the pipe the call
// reads, for instance) and notes that it had to, so the test reports the hang and goes on.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

class Watchdog {
public:
    // unstick runs on the watchdog's thread, only when the scope outlives grace.
    Watchdog(DWORD graceMs, std::function<void()> unstick)
        : grace_(graceMs), unstick_(std::move(unstick)), done_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
        thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    }
    ~Watchdog() { Stop(); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Ends the watch; true when the watchdog had to end the wait.
    bool Stop() {
        if (thread_) {
            SetEvent(done_);
            WaitForSingleObject(thread_, INFINITE);
            CloseHandle(thread_);
            CloseHandle(done_);
            thread_ = nullptr;
        }
        return fired_;
    }

private:
    static DWORD WINAPI Run(void* self) {
        Watchdog* w = static_cast<Watchdog*>(self);
        if (WaitForSingleObject(w->done_, w->grace_) == WAIT_TIMEOUT) {
            w->fired_ = true;
            if (w->unstick_) w->unstick_();
        }
        return 0;
    }

    DWORD grace_;
    std::function<void()> unstick_;
    HANDLE done_;
    HANDLE thread_ = nullptr;
    volatile bool fired_ = false;
};
