#include "readout/inputs.h"

#include <algorithm>
#include <vector>

#include "readout/file_system.h"

namespace {

void WalkFolder(const std::string& path, const PathSink& sink) {
    std::string reason;
    std::vector<FolderEntry> entries;
    if (!ListFolder(path, &entries, &reason)) {
        std::string problem = "unreadable folder: " + reason;
        sink(path, &problem);
        return;
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    std::string prefix = path;
    char sep = FolderSeparator();
    if (prefix.empty() || (prefix.back() != '/' && prefix.back() != sep)) prefix += sep;
    for (const FolderEntry& entry : entries) {
        if (entry.folder) WalkFolder(prefix + entry.name, sink);
        else sink(prefix + entry.name, nullptr);
    }
}

}  // namespace

void WalkPath(const std::string& path, const PathSink& sink) {
    if (IsFolder(path)) WalkFolder(path, sink);
    else sink(path, nullptr);
}

bool WalkPathList(FILE* list, const PathSink& sink) {
    std::string line;
    char chunk[4096];
    for (;;) {
        bool ended = std::fgets(chunk, sizeof chunk, list) == nullptr;
        if (!ended) line += chunk;
        bool complete = !line.empty() && line.back() == '\n';
        if (!complete && !ended) continue;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (!line.empty()) WalkPath(line, sink);
        line.clear();
        if (ended) break;
    }
    return std::ferror(list) == 0;
}
