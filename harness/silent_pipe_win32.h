// A named pipe whose server never writes: a program that opens its name as a file and reads
// waits for ever. Break() ends such a wait, as a watchdog's way out.
#pragma once

#include <windows.h>

#include <string>

#include "survey/handles_win32.h"

class SilentPipe {
public:
    SilentPipe() {
        static int serial = 0;
        name_ = "\\\\.\\pipe\\survey-silent-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(++serial);
        server_.reset(CreateNamedPipeA(name_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT,
                                       PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr));
    }

    bool created() const { return static_cast<bool>(server_); }
    const std::string& name() const { return name_; }
    // Disconnects the server end: a reader waiting on the pipe gets an error instead.
    void Break() {
        DisconnectNamedPipe(server_.get());
    }

private:
    std::string name_;
    UniqueFile server_;  // INVALID_HANDLE_VALUE when the pipe could not be made
};
