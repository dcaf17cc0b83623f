// Whole files read and written by the harness: the bytes on disk are exactly the bytes
// given, whatever they hold, and a file that can't be written or read says so.
#include "harness/file_bytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "harness/scratch_dir.h"

namespace {

// Byte i is i*7 plus i/251, cut to a char, so the pattern does not repeat every 256 bytes: byte
// 256 is 1793 mod 256 = 1 while byte 0 is 0, and a chunk that is dropped or written twice shows up
// as a mismatch.
std::string Ramp(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

TEST(FileBytes, WhatIsWrittenIsReadBackByteForByte) {
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"empty", ""},
        {"NULs, CR LF and 0xFF", std::string("a\0b\r\n\xFF\xFE\0", 8)},
        {"one byte past a read buffer", Ramp(65537)},
        {"a megabyte and a bit", Ramp((1 << 20) + 13)},
    };
    ScratchDir dir("harness-bytes");
    ASSERT_TRUE(dir.created());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = dir / "file";
        // A longer file is left first, so the size check below fails if the next write keeps any
        // of its tail.
        WriteFileBytes(path, "something longer that must not survive the next write");
        ASSERT_TRUE(WriteFileBytes(path, row.bytes));
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(static_cast<size_t>(st.st_size), row.bytes.size()) << "the file's size on disk";
        std::string read = "marker";
        ASSERT_TRUE(ReadFileBytes(path, &read));
        EXPECT_TRUE(read == "marker" + row.bytes) << "bytes are appended to what the string held";
        // The one-argument form returns the bytes themselves rather than appending them.
        EXPECT_TRUE(ReadFileBytes(path) == row.bytes);
    }
}

TEST(FileBytes, WhatCannotBeReadOrWrittenSaysSo) {
    ScratchDir dir("harness-bytes");
    ASSERT_TRUE(dir.created());
    const struct {
        const char* name;
        std::string path;
    } rows[] = {
        {"a missing folder", dir / "missing/file"},
        {"a folder", dir.path()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A path under a folder that does not exist, and a path that is itself a folder, must both
        // fail to write and to read.
        EXPECT_FALSE(WriteFileBytes(row.path, std::string("bytes")));
        std::string read;
        EXPECT_FALSE(ReadFileBytes(row.path, &read));
        // The one-argument read gives an empty string here, the same as it gives for an empty
        // file.
        EXPECT_EQ(ReadFileBytes(row.path), "");
    }
}

}  // namespace
