#pragma once
// Stream buffer of GKRXStream: wide characters in memory, UTF-8 bytes in the file, with a gzip layer
// underneath that reads plain and compressed files alike.

#include <cstdint>
#include <cwchar>
#include <ios>
#include <memory>
#include <streambuf>
#include <string>

struct gzFile_s;

class GKRXStreambuf : public std::basic_streambuf<wchar_t> {
public:
    static constexpr uint32_t kDefaultChunkLength = 65536;
    static constexpr uint32_t kMinChunkLength = 8; // room for the longest encoded character
    static constexpr int32_t kUTF8Encoding = 1;

    // chunkLength: how many bytes reading converts at a time, and how many bytes writing gathers
    // before it hands them to the file or the compressor (16 at the least).
    explicit GKRXStreambuf(uint32_t chunkLength = kDefaultChunkLength);
    ~GKRXStreambuf() override;

    GKRXStreambuf(const GKRXStreambuf&) = delete;
    GKRXStreambuf& operator=(const GKRXStreambuf&) = delete;

    // Set before Open. Compression applies to writing only; reading takes either form.
    void SetCompress(bool compress) { m_compress = compress; }
    // Input encoding: 0 ISO 8859-1, 1 UTF-8, 2 Windows-1252. Output is always UTF-8. Changed while
    // reading, it applies to every character not yet taken from the buffer.
    void SetEncoding(int32_t encoding);
    int32_t GetEncoding() const { return m_encoding; }
    // Call after Open: a writer then begins the file with the byte-order mark EF BB BF; a reader
    // passes over a leading mark and reads the rest as UTF-8. Otherwise nothing is written, and a
    // leading mark reads as the character U+FEFF.
    void ExpectByteOrderMark() { m_markPending = true; }

    // Opens for reading (in) or writing (out, truncating). Refuses append, at-end, in|out, neither,
    // and a buffer already open.
    bool Open(const std::wstring& path, std::ios_base::openmode mode);
    // The same on a file descriptor that is already open for the mode; the buffer owns it from now
    // on and closes it, also when this fails.
    bool OpenDescriptor(int fd, std::ios_base::openmode mode);
    // 0 when the file closed cleanly (everything written), -1 otherwise or when it was not open.
    int Close();
    bool IsOpen() const { return m_gzFile != nullptr || m_fd >= 0; }
    // Writes n ASCII bytes (each below 0x80), after the characters already put: they are their own
    // UTF-8, so they go out as they stand. n when all were taken, 0 otherwise (as xsputn answers).
    std::streamsize PutASCII(const char* s, std::streamsize n);

    // Reading UTF-8 text by its bytes, for content that is taken as bytes anyway. PeekBytes answers
    // the bytes that follow the characters taken so far, none at the end of the file (characters
    // converted and not yet taken go back to their bytes); false when the buffer is not reading
    // UTF-8. The bytes stay valid until the next call on the buffer. TakeBytes takes count of them,
    // which are then never converted.
    bool PeekBytes(const char*& first, const char*& last);
    // Whether PeekBytes would hand over bytes now.
    bool CanPeekBytes() const {
        return m_gzFile != nullptr && !m_writing && !m_markPending && m_encoding == kUTF8Encoding;
    }
    void TakeBytes(size_t count);
    // The cause of the first write that failed since the buffer opened (an errno value), 0 while
    // every write went through; kept after Close.
    int GetWriteError() const { return m_writeError; }
    // Whether reading has met bytes that are no UTF-8 (each read as U+FFFD) since the buffer opened.
    bool SawInvalidBytes() const { return m_sawInvalid; }

protected:
    int_type underflow() override;
    std::streamsize xsgetn(char_type* s, std::streamsize n) override;
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char_type* s, std::streamsize n) override;
    int sync() override;

private:
    // Writing: characters become UTF-8 in the byte buffer, which goes to the file when full.
    bool ConvertPending();
    bool Encode(const wchar_t* from, const wchar_t* end);
    bool WriteOutBytes();
    bool WriteBytes(const char* bytes, size_t count);
    // Marks writing failed, keeping the first cause.
    void NoteWriteFailure(int error);
    int GzipError() const;
    uint32_t PutAreaLength() const;
    // Reading: the next characters, at most room, into out; 0 at the end of the text.
    size_t Produce(wchar_t* out, size_t room);
    void FillChunk();
    // How many bytes from offset start decode to count characters.
    uint32_t BytesForCharacters(uint32_t start, size_t count);
    // Converted characters not yet taken go back to their bytes.
    void UnconvertRest();

    gzFile_s* m_gzFile = nullptr; // reading, and compressed writing
    int m_fd = -1;                // plain writing
    bool m_writing = false;
    bool m_writeFailed = false;
    int m_writeError = 0;
    bool m_atEnd = false; // the file has no more bytes to give
    bool m_markPending = false;
    bool m_sawInvalid = false;
    uint32_t m_chunkLength;
    // Reading: bytes read; writing: bytes converted and not yet written. Left uninitialised: a short
    // file touches only the start of it.
    std::unique_ptr<char[]> m_chunk;
    size_t m_chunkCapacity;
    uint32_t m_chunkFill = 0;
    // The characters decoded from offset m_decodeStart on: first m_decodedBeforeGet that were handed
    // out straight to a reader, then those of the get area. Their bytes end at m_decodeEnd; what
    // follows waits for the next conversion.
    uint32_t m_decodeStart = 0;
    uint32_t m_decodeEnd = 0;
    size_t m_decodedBeforeGet = 0;
    // m_chunkLength characters: the get area, or the put area in its first 4096 at most.
    std::unique_ptr<wchar_t[]> m_wide;
    int32_t m_encoding = 1;
    bool m_compress = false;
};
