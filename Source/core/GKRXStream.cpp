/*
 * Turns the member buffer's open and close results into stream state.
 */
#include "core/GKRXStream.h"

GKRXStream::GKRXStream(bool compress) : std::basic_iostream<wchar_t>(nullptr) {
    m_streambuf.SetCompress(compress);
    // The base is built before m_streambuf, so it starts on null; rdbuf attaches the buffer and
    // clears the resulting bad bit.
    rdbuf(&m_streambuf);
}

GKRXStream::~GKRXStream() = default;

bool GKRXStream::Open(const std::wstring& path, std::ios_base::openmode mode) {
    if (!m_streambuf.Open(path, mode)) {
        setstate(std::ios_base::failbit);
        return false;
    }
    clear();
    return true;
}

void GKRXStream::Close() {
    if (m_streambuf.IsOpen() && m_streambuf.Close() != 0)
        setstate(std::ios_base::badbit);
}

bool GKRXStream::IsOpen() const {
    return m_streambuf.IsOpen();
}
