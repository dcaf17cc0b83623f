// A named pipe whose server never writes: a program that opens its name as a file and reads
// waits for ever. Break() ends such a wait, as a watchdog's way out.
#pragma once

#include <windows.h>

#include <string>

class SilentPipe {
public:
    SilentPipe() {
        static int serial = 0;
        name_ = "\\\\.\\pipe\\survey-silent-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(++serial);
        server_ = CreateNamedPipeA(name_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT,
                                   PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
    }
    ~SilentPipe() {
        if (server_ != INVALID_HANDLE_VALUE) CloseHandle(server_);
    }
    SilentPipe(const SilentPipe&) = delete;
    SilentPipe& operator=(const SilentPipe&) = delete;

    bool created() const { return server_ != INVALID_HANDLE_VALUE; }
    const std::string& name() const { return name_; }
    // Disconnects the server end: a reader waiting on the pipe gets an error instead.
    void Break() {
        DisconnectNamedPipe(server_);
    }

private:
    std::string name_;
    HANDLE server_ = INVALID_HANDLE_VALUE;
};
