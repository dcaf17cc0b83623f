// Which files a run reads: the paths named on the command line, folders among them walked
// through, and lists of paths read one a line, so any number of files needs no shell.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Called once per file to read, in the order they come; problem is set (and the path is
// not to be read) when a folder in the walk could not be listed.
using PathSink = std::function<void(const std::string& path, const std::string* problem)>;

// path itself when it is not a folder (whatever it is, reading it says so); a folder's
// files and the files of its folders, by name in byte order at each level, so that
// every run takes them in the same order. Links to folders inside a folder are not
// followed (their reading reports them as folders); a path named itself is.
void WalkPath(const std::string& path, const PathSink& sink);

// Every line of list as a path (walked as above). A line's ending ("\n" or "\r\n") is not
// part of the path; empty lines are skipped. Reads one line at a time, so the list may be
// of any length. False when the list could not be read to its end.
bool WalkPathList(FILE* list, const PathSink& sink);
