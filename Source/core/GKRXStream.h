#pragma once
// Wide-character stream over a file that holds UTF-8 text, plain or gzip-compressed.

#include <istream>
#include <string>

#include "core/GKRXStreambuf.h"

// Reading takes plain and gzip-compressed files alike; writing produces a gzip file when the stream
// was made with compression on, plain UTF-8 text otherwise (no byte-order mark either way).
class GKRXStream : public std::basic_iostream<wchar_t> {
public:
    explicit GKRXStream(bool compress = false);
    ~GKRXStream() override;

    GKRXStream(const GKRXStream&) = delete;
    GKRXStream& operator=(const GKRXStream&) = delete;

    // Opens the file for reading (in) or writing (out, truncating); append, at-end and in|out are
    // refused. False when the file does not open; the stream then accepts no text.
    bool Open(const std::wstring& path, std::ios_base::openmode mode);
    // Closes the file, writing out what is pending; a failed close sets the bad bit.
    void Close();
    bool IsOpen() const;

    GKRXStreambuf* GetStreambuf() { return &m_streambuf; }

private:
    GKRXStreambuf m_streambuf;
};
