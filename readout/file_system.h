// The few file-system calls the readout makes, on UTF-8 paths: POSIX calls natively, the
// wide Windows calls in the Windows build (so a name outside the ANSI code page opens).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Whether path is a folder (following links: a folder named on the command line is
// walked whatever leads to it).
bool IsFolder(const std::string& path);

// A walk doesn't follow links to folders inside a folder, so a folder that links to its
// own parent can't send it round for ever.
// The entries of one folder, kept compactly (a folder of 100,000 registrations takes about
// 3 MB): each name followed by a NUL in names, and where it starts in starts, with
// FOLDER_ENTRY_IS_FOLDER set for a folder itself (not a link to one).
struct FolderListing {
    std::string names;
    std::vector<uint32_t> starts;
};
constexpr uint32_t FOLDER_ENTRY_IS_FOLDER = 0x80000000u;

// The entries of folder (no "." or ".."), in the order the system gives them. False, with
// a reason, when the folder can't be listed.
bool ListFolder(const std::string& folder, FolderListing* listing, std::string* reason);

enum ReadOutcome { READ_OK, READ_FAILED, READ_TOO_LARGE };

// Reads path into bytes (reusing its storage), up to limit bytes; a file with more is
// READ_TOO_LARGE whatever its size claims (pipes, devices). reason says why a read failed.
ReadOutcome ReadWholeFile(const std::string& path, size_t limit, std::string* bytes, std::string* reason);

// The separator a folder walk puts between a folder and a name in it.
char FolderSeparator();

// The program's arguments as UTF-8. The Windows build reads the wide command line, so
// that names outside the ANSI code page arrive whole; natively they are argv as it is.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// What a file operand names. The Windows build expands a name with * or ? in its last
// part to the matching names in byte order (cmd hands "*.ini" over as it is), or keeps it
// when nothing matches, so reading it says so; natively the shell has expanded it.
std::vector<std::string> ExpandWildcards(const std::string& operand);

// Opens path for reading as bytes; null with errno set when it can't be opened.
std::FILE* OpenForReading(const std::string& path);
