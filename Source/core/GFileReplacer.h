#pragma once
// Writing a file so that it is replaced whole or not at all. The text goes to a new temporary file
// beside the target, created exclusively and never through a link. Commit writes out everything,
// checking every step, brings the file to the disk and renames it over the target. Until then, and
// whenever a step fails, the target stays as it was; the temporary file is removed unless committed.

#include <string>

class GKRXStream;

class GFileReplacer {
public:
    explicit GFileReplacer(const std::wstring& targetPath);
    ~GFileReplacer();

    GFileReplacer(const GFileReplacer&) = delete;
    GFileReplacer& operator=(const GFileReplacer&) = delete;

    // Creates the temporary file and opens a text stream on it, gzip-compressed when asked. False
    // (traced) when the file cannot be created.
    bool Open(bool compress);
    // The stream while open, else nullptr.
    GKRXStream* GetStream() const { return m_stream; }
    // Closes the stream and puts the file in the target's place. False (traced) when anything failed:
    // a write, the close, the flush to disk or the rename; the target is then unchanged.
    bool Commit();
    // Drops the temporary file; the target is unchanged.
    void Discard();

    const std::wstring& GetTargetPath() const { return m_targetPath; }

private:
    std::wstring m_targetPath;
    std::string m_temporaryPath; // UTF-8, empty while there is no temporary file
    int m_syncDescriptor = -1;   // a second descriptor of the temporary file, to flush it to disk
    GKRXStream* m_stream = nullptr;
};

// Replaces the file at the UTF-8 path with the bytes, in the same way. False (traced) on failure.
bool ReplaceFileWithBytes(const std::string& path, const std::string& bytes);
