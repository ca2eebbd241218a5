#pragma once

#include <initializer_list>

// Installs the fuzz run's assertion handler and message-box responder; call first in every target.
void FuzzSetUpOnce();
// Reads the named string tables of the source tree's English support folder; ends the run when one
// is missing, since a run without its strings would test texts the program never shows.
void FuzzLoadSourceStrings(std::initializer_list<const char*> files);
