// A watchdog for calls that might never return: if the scope is still open after a grace
// time, a second thread runs the row's way of ending the wait (breaking the pipe the call
// reads, for instance) and notes that it had to, so the test reports the hang and goes on.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

#include "survey/handles_win32.h"

class Watchdog {
public:
    // unstick runs on the watchdog's thread, only when the scope outlives grace.
    Watchdog(DWORD graceMs, std::function<void()> unstick)
        : grace_(graceMs), unstick_(std::move(unstick)), done_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
        thread_.reset(CreateThread(nullptr, 0, Run, this, 0, nullptr));
    }
    // The thread reads this object: it must have ended before the members go.
    ~Watchdog() { Stop(); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Ends the watch; true when the watchdog had to end the wait.
    bool Stop() {
        if (thread_) {
            SetEvent(done_.get());
            WaitForSingleObject(thread_.get(), INFINITE);
            thread_.reset();
            done_.reset();
        }
        return fired_;
    }

private:
    static DWORD WINAPI Run(void* self) {
        Watchdog* w = static_cast<Watchdog*>(self);
        if (WaitForSingleObject(w->done_.get(), w->grace_) == WAIT_TIMEOUT) {
            w->fired_ = true;
            if (w->unstick_) w->unstick_();
        }
        return 0;
    }

    DWORD grace_;
    std::function<void()> unstick_;
    UniqueHandle done_;
    UniqueHandle thread_;
    volatile bool fired_ = false;
};
