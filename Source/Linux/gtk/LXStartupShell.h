#pragma once
// The shell's start-up steps around the application controller: counting the running instances of
// the program and turning the command line into the document to open.

#include <string>
#include <sys/types.h>

// The non-overlapping occurrences of name in text; 0 for an empty name.
int CountOccurrences(const std::string& text, const std::string& name);
// True when another copy of the program runs for this user on this X display: a process of the
// process folder (its "<pid>/comm", "<pid>/stat" and "<pid>/environ" files) named with one of the
// program's names or this process's own name, other than this process ("self"), neither a zombie
// nor dead, owned by this user, whose DISPLAY names this display and whose HOME names this user's
// home folder (when its environment cannot be read, it is taken to be on this display and home;
// without HOME its home is the account's).
bool CountRunningInstances(const std::string& procFolder = "/proc");
// The same, for the given user, X display (the screen number of a display name is ignored) and home
// folder (a final '/' and links make no difference).
bool CountRunningInstances(const std::string& procFolder, uid_t user, const std::string& display,
                           const std::string& home);
// This process's home folder: HOME, else the account's.
std::string UserHomeFolder();
// Posts kMsgDocOpen with the file the first argument names when it exists; otherwise the start-up
// document of the preferences (read-only when they say so) or, without one, kMsgAppNewDefaultDataSet (a new
// document with a default data set). Further arguments are ignored.
void ProcessCommandLine(int argc, char** argv);
