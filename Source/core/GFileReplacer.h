#pragma once
// Writing a file so that it is replaced whole or not at all. The text goes to a new temporary file in
// the target's folder: an unnamed one where the file system offers it, which a killed process leaves
// nowhere, else a named one created exclusively and never through a link. Commit writes out
// everything, checking every step, brings the file to the disk and renames it over the target. Until
// then, and whenever a step fails, the target stays as it was; the temporary file is removed unless
// committed.
//
// The new file keeps the target's mode and, where the system allows it, its group. A target that is a
// symbolic link stays one: the file it names is replaced. A target the process may not write is
// refused, as a folder it may not write into is. Every replacement also removes the named temporary
// files of the same target that saves killed before their end left behind (those that no running
// process holds).

#include <string>

class GKRXStream;

class GFileReplacer {
public:
    explicit GFileReplacer(const std::wstring& targetPath);
    ~GFileReplacer();

    GFileReplacer(const GFileReplacer&) = delete;
    GFileReplacer& operator=(const GFileReplacer&) = delete;

    // Creates the temporary file and opens a text stream on it, gzip-compressed when asked. False
    // (traced) when the file cannot be created or the target may not be written.
    bool Open(bool compress);
    // The stream while open, else nullptr.
    GKRXStream* GetStream() const { return m_stream; }
    // Closes the stream and puts the file in the target's place. False (traced) when anything failed:
    // a write, the close, the flush to disk or the rename; the target is then unchanged.
    bool Commit();
    // Drops the temporary file; the target is unchanged.
    void Discard();

    const std::wstring& GetTargetPath() const { return m_targetPath; }
    // Why the last Open or Commit failed, or why the open stream's writing failed, as the system said
    // it (an errno value: ENOSPC, EFBIG, EACCES...); 0 while nothing failed.
    int GetError() const;

private:
    std::wstring m_targetPath;
    std::string m_replacedPath;  // UTF-8: the file replaced, at the end of the target's links
    std::string m_temporaryPath; // UTF-8, empty while there is no named temporary file
    int m_syncDescriptor = -1;   // a second descriptor of the temporary file: it holds the file's lock,
                                 // flushes it to disk and names an unnamed one
    GKRXStream* m_stream = nullptr;
    int m_error = 0;
};

// Replaces the file at the UTF-8 path with the bytes, in the same way. False (traced) on failure;
// *error (when given) then holds the cause as the system said it, 0 after a success.
bool ReplaceFileWithBytes(const std::string& path, const std::string& bytes, int* error = nullptr);

// For tests: whether unnamed temporary files are used where the file system offers them (the
// default); without them every replacement takes the named temporary files of other file systems.
void SetUnnamedTemporaryFilesAllowed(bool allowed);

// Removes the named temporary files that replacements of the file at the UTF-8 path left behind when
// they were killed before their end (those that no running process holds).
void RemoveLeftoverTemporaries(const std::string& path);
