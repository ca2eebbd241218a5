#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

// Installs the fuzz run's assertion handler and message-box responder; call first in every target.
void FuzzSetUpOnce();
// Reads the named string tables of the source tree's English support folder; ends the run when one
// is missing, since a run without its strings would test texts the program never shows.
void FuzzLoadSourceStrings(std::initializer_list<const char*> files);
// From here on a failed internal check ends the run: outside input must never reach one.
void FuzzAbortOnFailedAssertions();
// Writes the bytes to the file, through gzip when asked; false when it cannot be written.
bool FuzzWriteInputFile(const std::string& path, const uint8_t* bytes, size_t size, bool compress);
// A home and a top-level folder of the run's own, made from the mkdtemp pattern: nothing the program
// writes lands in the user's folders.
void FuzzUseOwnFolders(const char* pattern);
