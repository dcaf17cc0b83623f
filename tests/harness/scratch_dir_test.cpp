// A native scratch folder goes with everything in it when its test is done, whatever its
// name and the names inside hold, and nothing it only links to goes with it.
#include "harness/scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

TEST(ScratchDir, GoesWithEverythingInIt) {
    const struct {
        const char* name;
        std::string prefix;
        std::vector<std::string> folders, files;
    } rows[] = {
        {"plain files", "harness-plain", {}, {"a.ini", "b.bin"}},
        {"an apostrophe and blanks in its own name", "it's a folder", {}, {"a.ini"}},
        {"shell signs in its own name", "harness-$(false);`false`", {}, {"a.ini"}},
        {"folders in folders, awkward names inside", "harness-nested", {"sub", "sub/deeper", "it's"},
         {"sub/deeper/x", "it's/y", "line\nbreak", "-rf", "*"}},
        {"an empty folder", "harness-empty", {}, {}},
    };
    // What a folder only links to stays.
    ScratchDir outside("harness-outside");
    ASSERT_TRUE(outside.created());
    const std::string kept = outside.Write("kept", "bytes");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string path;
        {
            ScratchDir dir(row.prefix);
            ASSERT_TRUE(dir.created());
            path = dir.path();
            EXPECT_NE(path.find(row.prefix), std::string::npos) << path;
            for (const std::string& folder : row.folders) ASSERT_EQ(mkdir((dir / folder).c_str(), 0700), 0) << folder;
            for (const std::string& file : row.files) ASSERT_TRUE(WriteFileBytes(dir / file, file)) << file;
            ASSERT_EQ(symlink(outside.path().c_str(), (dir / "link").c_str()), 0);
            EXPECT_TRUE(Exists(path));
        }
        EXPECT_FALSE(Exists(path)) << path << " is still there";
        EXPECT_EQ(ReadFileBytes(kept), "bytes") << "a file the folder only linked to";
    }
}

// Two scratch folders of one prefix are two folders.
TEST(ScratchDir, EachIsItsOwn) {
    ScratchDir first("harness-twice"), second("harness-twice");
    ASSERT_TRUE(first.created());
    ASSERT_TRUE(second.created());
    EXPECT_NE(first.path(), second.path());
    EXPECT_EQ(first / "x", first.path() + "/x");
}

}  // namespace
