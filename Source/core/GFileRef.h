#pragma once
// A reference to a file or folder, owning at most one open text stream on it, and the path helpers
// that live with it.

#include <cstdint>
#include <cstdio>
#include <ios>
#include <iosfwd>
#include <string>
#include <vector>

class GKRXStream;

class GFileRef {
public:
    GFileRef();
    // SetPath(path, kind).
    GFileRef(const std::wstring& path, int32_t kind = 0);
    // Copies never share a stream: the copy holds none and has the platform's native kind.
    GFileRef(const GFileRef& other);
    GFileRef& operator=(const GFileRef& other);
    // Deletes a stream still held (deleting it closes the file).
    virtual ~GFileRef();

    // Platform hook run when the reference is reset, assigned or destroyed.
    virtual void OSReset();
    // Replaces the path and nothing else.
    virtual void SetPathName(const std::wstring& path);

    // Points the reference at a new path: closes any stream it holds, stores the kind, clears the
    // stationery mark and notes whether the path names a folder.
    GFileRef& SetPath(const std::wstring& path, int32_t kind);
    // Closes and drops the stream, empties the path and clears kind and flags.
    void Reset();

    std::wstring GetPathName() const { return m_path; }
    // Up to and including the last '/' or '\'; empty when there is none.
    std::wstring GetFolderPath() const;
    // After the last '/' or '\'; the whole path when there is none.
    std::wstring GetFileName() const;

    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    // Whether the path named an existing folder when it was last set.
    bool IsFolder() const { return m_bIsFolder; }
    void SetIsFolder(bool isFolder) { m_bIsFolder = isFolder; }
    // A template: opening it gives an untitled document, and the save chooser does not start from
    // its folder and name.
    bool IsStationery() const { return m_bStationery; }
    void SetStationery(bool stationery) { m_bStationery = stationery; }
    // Encoding handed to the stream when it opens: 0 ISO 8859-1, 1 UTF-8 (the default), 2 Windows-1252.
    int32_t GetEncoding() const { return m_bUTF8; }
    void SetEncoding(int32_t encoding) { m_bUTF8 = encoding; }

    // The open stream, or nullptr.
    GKRXStream* GetStream() const { return m_stream; }
    // Whether a stream is held and its file is open.
    bool IsStreamOpen() const;

    // Platform side (Source/Linux).
    // False for an empty path, else whether anything exists at the path (a dangling link too).
    bool OSExists() const;
    // False for an empty path, else whether the path is a folder (a link to a folder counts).
    bool OSIsFolder() const;
    // Size in bytes of the entry itself (a link is not followed); 0 for an empty path or an entry
    // that cannot be examined; sizes past the 32-bit range give the largest 32-bit value.
    uint32_t OSGetFileSize() const;
    // What shows a change of the file's contents (at the end of its links): its size and the time
    // of its last modification, as a text to compare; empty when there is no such file. A mode or a
    // link count changed leaves it as it was.
    std::string OSGetDiskStamp() const;
    // The file's entry: its device, number and the time its entry last changed (a mode, a link, the
    // file replaced), as a text to compare; empty when there is no such file. Where the entry changed
    // but the disk stamp did not, only the contents tell whether they changed.
    std::string OSGetDiskEntryStamp() const;
    // A digest of the file's bytes (at the end of its links); empty when it cannot be read whole.
    std::string OSGetContentDigest() const;
    // Creates the folder (mode 0777 before the umask); true on success.
    bool OSCreateFolder() const;
    // Deletes the file, or the folder with everything below it; links are removed, never followed.
    // False for an empty path or when the entry could not be removed.
    bool OSDeleteFile() const;
    // Names of the folder's entries in directory order, without "." and ".."; empty when the path is
    // not a folder or cannot be opened.
    std::vector<std::wstring> OSGetFolderItems() const;
    // Creates the file with a file type on platforms that need one; on Linux does nothing, true.
    bool OSCreateFile(int32_t fileType);
    // Opens the file as a GKRXStream held by the reference. Compression cannot be combined with the
    // append, at-end or read/write modes. On failure the reference holds no stream.
    bool OSOpenFStream(std::ios_base::openmode mode, bool compress);
    // Closes (writing out what is pending) and deletes the held stream.
    void OSCloseFStream();
    // Called after a reference is copied, opened or saved; nothing to do on Linux.
    void OSSyncNativeRef();

private:
    int32_t m_kind = 0;
    int32_t m_bUTF8 = 1;
    GKRXStream* m_stream = nullptr;
    std::wstring m_path;
    bool m_bIsFolder = false;
    bool m_bStationery = false;
};

// The kind a copied reference takes: 0 on Linux.
int32_t OSGetNativeFileKind();

// Opens the path as a C file: "wb" (created or emptied) for writing, "rb" for reading; nullptr on failure.
std::FILE* OSOpenCFile(const std::wstring& path, bool forWriting);

// Switches the encoding of a document text stream being read from the document's "charset" text:
// UTF-8 when it names the Unicode encoding, Windows-1252 when it names the narrow one, else ISO
// 8859-1. Any other stream is left alone.
void SetStreamEncodingFromText(std::wistream& stream, const std::wstring& text);

// Path helpers.

// The target written relative to the base (normally a document's path, whose file name does not
// count as a folder): "../" for each folder of the base below the common folder, then the rest of
// the target. Letter case is ignored in the comparison.
std::wstring GetRelativePath(const std::wstring& basePath, const std::wstring& targetPath);
// The absolute path that a relative path made by GetRelativePath names, seen from the base; empty
// when the base has no '/'.
std::wstring ResolveRelativePath(const std::wstring& basePath, const std::wstring& relativePath);
// A reference to the first of path, folder + stem + N + extension, N + 1, ... that does not exist,
// where N is the number that ends the file name (1 when none does).
GFileRef GetUniqueFileRef(const std::wstring& path);
// The default file name with the extension of a file type: 0 document, 1 text export, 2 handheld
// interface file, 5 CSV export; any other type ends with the '.'.
std::wstring GetDefaultFileName(int32_t fileType);
// Deletes everything inside the folder and keeps the folder. Links inside are removed, not followed.
void DeleteFolderContents(const std::wstring& folderPath);
// The media paths a document file names: on each line that holds the start tag of the element
// QTAbsolutePath, the text from that tag to its end tag (or to the end of the line). Reading stops
// at the end of the file; a file that does not open gives an empty list.
std::vector<std::wstring> GetDocumentMediaPaths(const std::wstring& documentPath);

// The names of the folder's entries that match the wildcard pattern (core/GWildcardMatch.h), each
// after the folder's path when withFolder is set; empty when the reference is not a folder.
std::vector<std::wstring> GetMatchingFileNames(const GFileRef& folder, const std::wstring& pattern,
                                               bool withFolder);
