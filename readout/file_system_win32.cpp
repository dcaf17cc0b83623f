// The readout's file-system calls on Windows: UTF-8 paths become UTF-16 and go to the wide
// calls, so a file named in letters outside the ANSI code page is found, listed and read.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "readout/file_system.h"
#include "readout/read_pieces.h"
#include "survey/handles_win32.h"

namespace {

// The argument list CommandLineToArgvW gives, one LocalAlloc block.
using UniqueArgv = UniqueAny<NullHandleTraits<wchar_t**, LocalFree>>;

// The first call measures and the second converts; an empty text, or one the call rejects, gives n
// of 0 and an empty result.
std::wstring Wide(const std::string& text) {
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(n, L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
    return wide;
}

std::string Utf8(const wchar_t* text) {
    // With a length of -1 the count includes the terminator, so the text is n - 1 bytes, and n of
    // 1 or less means empty or failed.
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return std::string();
    std::string out(n - 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, nullptr, nullptr);
    return out;
}

// The common errors read in the same words the POSIX build takes from strerror, so the readout's
// reasons match on both builds; any other error shows its number.
std::string Reason(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return "No such file or directory";
    case ERROR_ACCESS_DENIED: return "Permission denied";
    case ERROR_SHARING_VIOLATION: return "in use by another program";
    default: return "error " + std::to_string(error);
    }
}

}  // namespace

bool IsFolder(const std::string& path) {
    DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ListFolder(const std::string& folder, FolderListing* listing, std::string* reason) {
    std::string pattern = folder;
    // Adding the separator makes "*" match the entries inside the folder; an empty folder becomes
    // "*", which lists the current folder.
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
    WIN32_FIND_DATAW found;
    UniqueFind find(FindFirstFileW(Wide(pattern + "*").c_str(), &found));
    if (!find) {
        *reason = Reason(GetLastError());
        return false;
    }
    do {
        if (std::wcscmp(found.cFileName, L".") != 0 && std::wcscmp(found.cFileName, L"..") != 0) {
            // A folder that is also a reparse point, such as a link or junction, is not marked, so
            // a walk lists it but does not go into it.
            bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                            !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
            listing->starts.push_back(static_cast<uint32_t>(listing->names.size()) | (isFolder ? FOLDER_ENTRY_IS_FOLDER : 0));
            listing->names += Utf8(found.cFileName);
            listing->names += '\0';
        }
    } while (FindNextFileW(find.get(), &found));
    return true;
}

ReadOutcome ReadWholeFile(const std::string& path, size_t limit, std::string* bytes, std::string* reason) {
    bytes->clear();
    // The sharing flags let a file that another program holds open for writing still be read.
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder open too, so the next check can report "a folder"
    // instead of an access error.
    UniqueFile file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) {
        *reason = Reason(GetLastError());
        return READ_FAILED;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(file.get(), &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        *reason = "a folder";
        return READ_FAILED;
    }
    // A pipe or device could keep a read waiting for ever: only disk files are read.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        *reason = "not a disk file";
        return READ_FAILED;
    }
    // Every read starts with a 64 KiB piece whatever the file's size, and only a read of zero
    // bytes ends the file.
    ReadOutcome outcome = ReadPieces(64 * 1024, limit, bytes, [&](char* at, size_t room, size_t* got) {
        DWORD n = 0;
        if (!ReadFile(file.get(), at, static_cast<DWORD>(room), &n, nullptr)) return PIECE_FAILED;
        *got = n;
        return n == 0 ? PIECE_END : PIECE_MORE;
    });
    if (outcome == READ_FAILED) *reason = "the read failed";
    return outcome;
}

char FolderSeparator() { return '\\'; }

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    UniqueArgv wide(CommandLineToArgvW(GetCommandLineW(), &count));
    // If the wide command line can't be split, the narrow argv is used as it is.
    if (!wide) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8(wide.get()[i]));
    return arguments;
}

std::vector<std::string> ExpandWildcards(const std::string& operand) {
    // The last part starts after the final slash, backslash or drive colon. For "logs\\*.ini",
    // lastPart is 5 and folder is "logs\\", so a match a.ini becomes "logs\\a.ini".
    size_t lastPart = operand.find_last_of("\\/:");
    lastPart = lastPart == std::string::npos ? 0 : lastPart + 1;
    if (operand.find_first_of("*?", lastPart) == std::string::npos) return {operand};
    std::string folder = operand.substr(0, lastPart);
    std::vector<std::string> matches;
    WIN32_FIND_DATAW found;
    UniqueFind find(FindFirstFileW(Wide(operand).c_str(), &found));
    if (find) {
        do {
            if (std::wcscmp(found.cFileName, L".") != 0 && std::wcscmp(found.cFileName, L"..") != 0) {
                matches.push_back(folder + Utf8(found.cFileName));
            }
        } while (FindNextFileW(find.get(), &found));
    }
    if (matches.empty()) return {operand};
    // The matches are sorted by their UTF-8 bytes, so the order doesn't depend on the order the
    // system lists them in.
    std::sort(matches.begin(), matches.end());
    return matches;
}

// The wide open lets a name outside the ANSI code page be opened.
std::FILE* OpenForReading(const std::string& path) { return _wfopen(Wide(path).c_str(), L"rb"); }
