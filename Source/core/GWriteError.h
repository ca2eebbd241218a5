#pragma once
// Writing bytes to the system and what it says when it refuses: the one loop that writes a buffer to
// a descriptor, the cause of a refused write in words a person reads ("The disk is full."), and the
// seam through which tests make the system refuse.

#include <cstddef>
#include <string>

// Writes every byte to the descriptor, again after an interruption. False when a write failed or
// wrote nothing; *error (when given) then holds the cause (an errno value, EIO for a write that
// took no byte).
bool WriteAllBytes(int fd, const char* data, size_t size, int* error = nullptr);

// The cause of a refused write in words, from the resource files for the errors a person's machine
// gives (a full or size-limited disk, a quota, a folder that may not be written, a read-only disk, a
// name too long, a folder that is gone), else the system's own description. Empty for 0.
std::wstring DescribeWriteError(int error);
// The message with "{CAUSE}" replaced by the cause's words.
std::wstring WithWriteCause(const std::wstring& message, int error);

// Whether another place may take what this one refused: a folder one may not write, a read-only or
// full disk, a used-up quota, a name too long, a folder that is gone. A file size limit or a failing
// disk follows the file wherever it goes.
bool AnotherPlaceMayTake(int error);
// A refused file told whole: the file that was not written, the cause, whether the file on disk
// stays as it was or none was written, and where another place may take it, the advice to choose one.
std::wstring DescribeRefusedFile(const std::wstring& fileName, int error, bool fileStays);

// For tests: the error with which the system refuses to make a new file or folder for writing
// (kCreate), or to take bytes (kWrite), as long as it is set; 0 lets the system answer.
enum class EWriteStep { kCreate, kWrite };
void SetForcedWriteError(EWriteStep step, int error);
// The forced error of the step (0 when none). A writer that finds one fails the step with it.
int ForcedWriteError(EWriteStep step);
