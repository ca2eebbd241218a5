#pragma once
// New files of the temporary folder. Platform side (Source/Linux).

#include <string>

// Creates a new empty file of that name in the temporary folder (OSGetTempFolder), or, while a file of
// the name exists, of the name with "-2", "-3"... added; created exclusively, never through a link,
// readable by the user only. Its path, or empty (traced) when none could be made.
std::wstring OSCreateTemporaryFile(const std::wstring& name);
