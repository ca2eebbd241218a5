#pragma once
// The shell's start-up steps around the application controller: counting the running instances of
// the program and turning the command line into the document to open.

#include <string>

// The non-overlapping occurrences of name in text; 0 for an empty name.
int CountOccurrences(const std::string& text, const std::string& name);
// The processes (read from the process folder's "<pid>/comm" files) whose name is one of the
// program's names or this process's own name; true when there are more than one.
bool CountRunningInstances(const std::string& procFolder = "/proc");
// Posts message 127 with the file the first argument names when it exists; otherwise the start-up
// document of the preferences (read-only when they say so) or, without one, message 142 (a new
// document with a default data set). Further arguments are ignored.
void ProcessCommandLine(int argc, char** argv);
