// A folder of the running native test's own under /tmp, removed with everything in it when
// the test is done. The same shape as scratch_dir_win32.h's, so a test reads alike on both.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "harness/file_bytes.h"

// A new folder /tmp/prefix-XXXXXX; the destructor deletes it with everything in it.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        if (mkdtemp(&pattern[0])) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;  // what can't be removed stays: a test's end is no place to fail
        if (created()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    bool created() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Writes a file of these bytes into the folder and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::string file = *this / name;
        WriteFileBytes(file, bytes);
        return file;
    }

private:
    std::string path_;
};
