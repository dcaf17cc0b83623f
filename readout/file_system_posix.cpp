// The readout's file-system calls with POSIX: paths are bytes, as the system keeps them.
#include "readout/file_system.h"
#include "readout/read_pieces.h"
#include "survey/unique_any.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

void CloseFolderStream(DIR* dir) { closedir(dir); }
using UniqueFolderStream = UniqueAny<NullHandleTraits<DIR*, CloseFolderStream>>;

}  // namespace

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ListFolder(const std::string& folder, FolderListing* listing, std::string* reason) {
    const UniqueFolderStream dir(opendir(folder.c_str()));
    if (!dir) {
        *reason = std::strerror(errno);
        return false;
    }
    errno = 0;
    while (dirent* entry = readdir(dir.get())) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        // The entry's type where the file system gives it, saving a look per file.
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info;
            std::string path = folder + "/" + name;
            isFolder = lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        listing->starts.push_back(static_cast<uint32_t>(listing->names.size()) | (isFolder ? FOLDER_ENTRY_IS_FOLDER : 0));
        listing->names.append(name, std::strlen(name) + 1);
    }
    bool ok = errno == 0;
    if (!ok) *reason = std::strerror(errno);
    return ok;
}

namespace {

// A file descriptor, -1 when none.
struct DescriptorTraits {
    using Value = int;
    static int Invalid() { return -1; }
    static bool IsValid(int fd) { return fd >= 0; }
    static void Release(int fd) { close(fd); }
    static int Get(int fd) { return fd; }
};
using UniqueDescriptor = UniqueAny<DescriptorTraits>;

// The folder of the last file opened, kept open: a walk reads a folder's files one after
// another, and opening each by its name in the folder spares the system looking up every
// folder of its path again (a third of the time a summary spends in the system).
struct LastFolder {
    std::string path;
    UniqueDescriptor fd;
};

int OpenFile(const std::string& path) {
    static LastFolder last;
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) {
        return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    if (!last.fd || path.compare(0, slash, last.path) != 0 || last.path.size() != slash) {
        last.path.assign(path, 0, slash);
        last.fd.reset(open(last.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!last.fd) return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    return openat(last.fd.get(), path.c_str() + slash + 1, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

ReadOutcome ReadWholeFile(const std::string& path, size_t limit, std::string* bytes, std::string* reason) {
    bytes->clear();
    int fd = OpenFile(path);
    if (fd < 0) {
        *reason = std::strerror(errno);
        return READ_FAILED;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        *reason = S_ISDIR(info.st_mode) ? "a folder" : std::strerror(errno);
        close(fd);
        return READ_FAILED;
    }
    // Blocking reads from here on for what isn't a plain file (a FIFO was opened without
    // waiting for a writer).
    bool regular = S_ISREG(info.st_mode);
    if (!regular) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size_t first = regular && static_cast<size_t>(info.st_size) < limit ? static_cast<size_t>(info.st_size) + 1
                                                                        : 64 * 1024;
    ReadOutcome outcome = ReadPieces(first, limit, bytes, [&](char* at, size_t room, size_t* got) {
        ssize_t n;
        do n = read(fd, at, room);
        while (n < 0 && errno == EINTR);
        if (n < 0) return PIECE_FAILED;
        *got = static_cast<size_t>(n);
        // A plain file that gives less than asked has ended: no second read to learn that.
        return n == 0 || (regular && *got < room) ? PIECE_END : PIECE_MORE;
    });
    if (outcome == READ_FAILED) *reason = "the read failed";
    close(fd);
    return outcome;
}

char FolderSeparator() { return '/'; }

std::vector<std::string> ProgramArguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

std::vector<std::string> ExpandWildcards(const std::string& operand) { return {operand}; }

std::FILE* OpenForReading(const std::string& path) { return std::fopen(path.c_str(), "rb"); }
