/*
 * Turns named paths into an ordered stream of file paths for a PathSink. WalkPath passes a
 * non-folder straight through and recurses into folders via WalkFolder, which sorts each level's
 * entries by name bytes. WalkPathList reads a list line by line and walks each line.
 */
#include "readout/inputs.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "readout/file_system.h"

namespace {

void WalkFolder(const std::string& path, const PathSink& sink) {
    std::string reason;
    FolderListing listing;
    if (!ListFolder(path, &listing, &reason)) {
        std::string problem = "unreadable folder: " + reason;
        sink(path, &problem);
        return;
    }
    // Byte order of the names (strcmp compares bytes as unsigned, as std::string does).
    const char* names = listing.names.data();
    // Each start is an offset into the packed names and may carry the FOLDER_ENTRY_IS_FOLDER bit.
    // Masking that bit gives the name, and the sort moves whole starts, so the bit stays with its
    // name.
    auto nameAt = [names](uint32_t start) { return names + (start & ~FOLDER_ENTRY_IS_FOLDER); };
    std::sort(listing.starts.begin(), listing.starts.end(),
              [&](uint32_t a, uint32_t b) { return std::strcmp(nameAt(a), nameAt(b)) < 0; });
    std::string prefix = path;
    char sep = FolderSeparator();
    // "data" gains the separator and "data/" is left as it is, so names never get a doubled one.
    if (prefix.empty() || (prefix.back() != '/' && prefix.back() != sep)) prefix += sep;
    for (uint32_t start : listing.starts) {
        std::string entry = prefix + nameAt(start);
        if (start & FOLDER_ENTRY_IS_FOLDER) WalkFolder(entry, sink);
        else sink(entry, nullptr);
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
        // A line longer than chunk is collected over several reads. A last line without a newline
        // is still walked once fgets reports the end.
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
