// A whole file's bytes read or written in one call, for native and Win32 tests and the
// benchmarks alike (plain C stdio: the same code under g++ and MinGW).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "survey/unique_any.h"

// Appends the bytes of the file at path to bytes; false when it can't be opened or read
// to its end.
inline bool ReadFileBytes(const std::string& path, std::string* bytes) {
    UniqueStdioFile file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) bytes->append(buffer, n);
    return !std::ferror(file.get());
}

// The file's bytes; empty when it is missing or unreadable.
inline std::string ReadFileBytes(const std::string& path) {
    std::string bytes;
    ReadFileBytes(path, &bytes);
    return bytes;
}

// Makes the file at path hold exactly these bytes; false when any of them did not reach it.
inline bool WriteFileBytes(const std::string& path, const void* data, size_t size) {
    UniqueStdioFile file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    bool written = std::fwrite(data, 1, size, file.get()) == size;
    // fclose flushes what is buffered: its failure is a write that failed too.
    return std::fclose(file.release()) == 0 && written;
}

inline bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    return WriteFileBytes(path, bytes.data(), bytes.size());
}

inline bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteFileBytes(path, bytes.data(), bytes.size());
}
