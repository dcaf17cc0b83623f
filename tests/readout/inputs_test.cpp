// Which paths a run takes: lists read one path a line however long the line, and folders
// walked by name at every level.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "readout/inputs.h"
#include "harness/file_bytes.h"
#include "harness/scratch_dir.h"

namespace {

// Writes the text to an anonymous temporary file and rewinds it, because WalkPathList reads from
// the stream's current position; each path must come with no problem, and the paths are returned
// in the order they were given.
std::vector<std::string> PathsOfList(const std::string& text) {
    std::vector<std::string> paths;
    UniqueStdioFile list(std::tmpfile());
    std::fwrite(text.data(), 1, text.size(), list.get());
    std::rewind(list.get());
    EXPECT_TRUE(WalkPathList(list.get(), [&](const std::string& path, const std::string* problem) {
        EXPECT_EQ(problem, nullptr);
        paths.push_back(path);
    }));
    return paths;
}

// Lines lose their LF or CR LF ending but are not trimmed otherwise, so blanks inside a path stay;
// lines that are empty once the ending is gone, a lone CR LF included, give no path.
TEST(Inputs, ListLinesArePaths) {
    const std::string longName = "/nowhere/" + std::string(5000, 'x') + ".ini";  // past one read's chunk
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> paths;
    } rows[] = {
        {"one a line", "/a.ini\n/b.ini\n", {"/a.ini", "/b.ini"}},
        {"CRLF endings", "/a.ini\r\n/b.ini\r\n", {"/a.ini", "/b.ini"}},
        {"no last line end", "/a.ini\n/b.ini", {"/a.ini", "/b.ini"}},
        {"blank lines skipped", "\n\r\n/a.ini\n\n", {"/a.ini"}},
        {"blanks inside kept", "/my answers/a b.ini\n", {"/my answers/a b.ini"}},
        {"a line longer than a chunk", longName + "\n/b.ini\n", {longName, "/b.ini"}},
        {"empty", "", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PathsOfList(row.text), row.paths);
    }
}

TEST(Inputs, FoldersAreWalkedByNameAtEveryLevel) {
    ScratchDir scratch("readout-inputs");
    // The tree has three levels and an empty folder; folders are not listed as paths themselves,
    // and the empty one adds nothing.
    for (const char* folder : {"/b", "/b/inner", "/a", "/empty"}) mkdir((scratch.path() + folder).c_str(), 0777);
    for (const char* file : {"b/2.ini", "b/10.ini", "b/inner/x", "a/Z", "a/a", "B.ini"}) scratch.Write(file, "");
    // The link sits in /b and points to "..", so followed as a folder it would lead back to the
    // scratch root and repeat the whole walk.
    ASSERT_EQ(symlink("..", (scratch.path() + "/b/up").c_str()), 0);
    std::vector<std::string> paths;
    WalkPath(scratch.path(), [&](const std::string& path, const std::string* problem) {
        EXPECT_EQ(problem, nullptr) << path;
        // Drops the scratch prefix, leaving each path with its leading slash.
        paths.push_back(path.substr(scratch.path().size()));
    });
    // Byte order: capitals first, "10" before "2"; the link is a path to read, not a walk.
    EXPECT_EQ(paths, (std::vector<std::string>{"/B.ini", "/a/Z", "/a/a", "/b/10.ini", "/b/2.ini", "/b/inner/x", "/b/up"}));
}

}  // namespace
