#include "core/GKRXStreambuf.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "core/GCodecvtUTF8.h"
#include "core/GUtils.h"

namespace {

constexpr wchar_t kReplacementCharacter = 0xFFFD;
// Writing converts into the byte buffer; it must hold a byte-order mark and the longest character.
constexpr size_t kMinByteBuffer = 16;

// One facet converts every stream's output; it is always in UTF-8 and keeps no state of its own.
const GCodecvtUTF8& WriterFacet() {
    static const GCodecvtUTF8 facet;
    return facet;
}

void ReportOpenFailure(int error) {
    std::printf("gzstreambuf::open: gzopen failed errno:%d\n", error);
}

// Reading or writing, not both, and neither appending nor starting at the end.
bool IsPlainMode(std::ios_base::openmode mode) {
    const bool reading = (mode & std::ios_base::in) != 0;
    const bool writing = (mode & std::ios_base::out) != 0;
    return (mode & (std::ios_base::app | std::ios_base::ate)) == 0 && reading != writing;
}

} // namespace

GKRXStreambuf::GKRXStreambuf(uint32_t chunkLength)
    : m_chunkLength(std::max(chunkLength, kMinChunkLength)),
      m_chunkCapacity(std::max<size_t>(m_chunkLength, kMinByteBuffer)), m_wide(new wchar_t[m_chunkLength]),
      m_state() {
    m_chunk.reset(new char[m_chunkCapacity]);
    GCodecvtUTF8::SetStateFlag(m_state, 1); // documents carry no byte-order mark
    setg(m_wide.get(), m_wide.get(), m_wide.get());
}

GKRXStreambuf::~GKRXStreambuf() {
    if (IsOpen())
        Close();
}

bool GKRXStreambuf::Open(const std::wstring& path, std::ios_base::openmode mode) {
    if (IsOpen() || !IsPlainMode(mode))
        return false;
    if (path.find(L'\0') != std::wstring::npos) // the system would open a shorter name
        return false;

    std::string narrowPath;
    GCodecvtUTF8().ConvertToUTF8(narrowPath, path);

    int fd = -1;
    if ((mode & std::ios_base::in) != 0) {
        fd = ::open(narrowPath.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
            ::close(fd);
            fd = -1;
            errno = EISDIR;
        }
    } else {
        fd = ::open(narrowPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    }
    if (fd < 0) {
        ReportOpenFailure(errno);
        return false;
    }
    return OpenDescriptor(fd, mode);
}

bool GKRXStreambuf::OpenDescriptor(int fd, std::ios_base::openmode mode) {
    if (fd < 0)
        return false;
    if (IsOpen() || !IsPlainMode(mode)) {
        ::close(fd);
        return false;
    }
    const bool writing = (mode & std::ios_base::out) != 0;
    if (writing && !m_compress) {
        m_fd = fd;
    } else {
        m_gzFile = ::gzdopen(fd, writing ? "wb1" : "rb");
        if (m_gzFile == nullptr) {
            ReportOpenFailure(errno);
            ::close(fd);
            return false;
        }
    }
    m_writing = writing;
    m_writeFailed = false;
    m_atEnd = false;
    m_markPending = false;
    m_chunkFill = 0;
    m_decodeStart = 0;
    m_decodeEnd = 0;
    m_state = std::mbstate_t();
    GCodecvtUTF8::SetStateFlag(m_state, 1);
    setg(m_wide.get(), m_wide.get(), m_wide.get());
    if (writing)
        setp(m_wide.get(), m_wide.get() + m_chunkLength);
    else
        setp(nullptr, nullptr);
    return true;
}

int GKRXStreambuf::Close() {
    if (!IsOpen())
        return -1;
    bool closed = !m_writing || ConvertPending();
    if (m_gzFile != nullptr) {
        closed = ::gzclose(m_gzFile) == Z_OK && closed;
        m_gzFile = nullptr;
    }
    if (m_fd >= 0) {
        closed = ::close(m_fd) == 0 && closed;
        m_fd = -1;
    }
    closed = closed && !m_writeFailed;
    m_chunkFill = 0;
    m_decodeStart = 0;
    m_decodeEnd = 0;
    setg(m_wide.get(), m_wide.get(), m_wide.get());
    setp(nullptr, nullptr);
    return closed ? 0 : -1;
}

void GKRXStreambuf::SetEncoding(int32_t encoding) {
    if (encoding == m_encoding)
        return;
    if (IsOpen() && !m_writing && gptr() < egptr()) {
        // Characters already converted and not yet taken are converted again from their bytes.
        m_decodeEnd = BytesForCharacters(m_decodeStart, static_cast<size_t>(gptr() - eback()));
        setg(m_wide.get(), m_wide.get(), m_wide.get());
    }
    m_encoding = encoding;
}

// Writing. Characters gather in the put area; each overflow, flush and close converts the whole
// run at once and hands the bytes to the file or the compressor in large blocks.

bool GKRXStreambuf::WriteBytes(const char* bytes, size_t count) {
    if (m_writeFailed)
        return false;
    if (m_gzFile != nullptr) {
        if (::gzwrite(m_gzFile, bytes, static_cast<unsigned>(count)) != static_cast<int>(count))
            m_writeFailed = true;
        return !m_writeFailed;
    }
    while (count > 0) {
        const ssize_t written = ::write(m_fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_writeFailed = true;
            return false;
        }
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

bool GKRXStreambuf::ConvertPending() {
    const wchar_t* from = pbase();
    const wchar_t* const end = pptr();
    if (m_markPending && from != end) {
        GCodecvtUTF8::SetStateFlag(m_state, 0);
        m_markPending = false;
    }
    char* const bytes = m_chunk.get();
    while (from != end && !m_writeFailed) {
        const wchar_t* fromNext = nullptr;
        char* toNext = nullptr;
        WriterFacet().out(m_state, from, end, fromNext, bytes, bytes + m_chunkCapacity, toNext);
        if (fromNext == from) { // cannot happen with room for the longest character
            m_writeFailed = true;
            break;
        }
        auto count = static_cast<size_t>(toNext - bytes);
        // The character 0 has no place in text and writes nothing; no other character encodes a 0 byte.
        if (std::memchr(bytes, 0, count) != nullptr)
            count = static_cast<size_t>(std::remove(bytes, toNext, '\0') - bytes);
        if (count > 0)
            WriteBytes(bytes, count);
        from = fromNext;
    }
    setp(m_wide.get(), m_wide.get() + m_chunkLength);
    return !m_writeFailed;
}

GKRXStreambuf::int_type GKRXStreambuf::overflow(int_type ch) {
    if (!IsOpen() || !m_writing || !ConvertPending())
        return traits_type::eof();
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

int GKRXStreambuf::sync() {
    if (!IsOpen() || !m_writing)
        return 0;
    // Plain text reaches the file on every flush. Compressed output is left to the compressor, since
    // a flush there would cost compression on every line; it is complete once the stream is closed.
    return ConvertPending() ? 0 : -1;
}

// Reading.

void GKRXStreambuf::FillChunk() {
    // Keep the bytes not yet converted (the start of a sequence cut by the chunk's end).
    const uint32_t kept = m_chunkFill - m_decodeEnd;
    std::memmove(m_chunk.get(), m_chunk.get() + m_decodeEnd, kept);
    m_chunkFill = kept;
    m_decodeStart = 0;
    m_decodeEnd = 0;
    while (!m_atEnd && m_chunkFill < m_chunkLength) {
        const int got = ::gzread(m_gzFile, m_chunk.get() + m_chunkFill, m_chunkLength - m_chunkFill);
        if (got <= 0) {
            if (got < 0)
                GTRACE(L"Read error");
            m_atEnd = true;
            break;
        }
        m_chunkFill += static_cast<uint32_t>(got);
    }
}

namespace {

// Converts bytes into at most room characters; an invalid sequence becomes U+FFFD and converting
// goes on. Stops before a sequence that the bytes cut short. Returns the characters written; from
// ends after the bytes they took.
size_t DecodeBytes(const GCodecvtUTF8& facet, const char*& from, const char* end, wchar_t* out, size_t room,
                   bool& invalid) {
    wchar_t* to = out;
    wchar_t* const outEnd = out + room;
    while (from != end && to != outEnd) {
        std::mbstate_t state{};
        const char* fromNext = from;
        wchar_t* toNext = to;
        const auto result = facet.in(state, from, end, fromNext, to, outEnd, toNext);
        to = toNext;
        if (result == std::codecvt_base::error) {
            // The facet stopped with room left: the replacement fits.
            invalid = true;
            *to++ = kReplacementCharacter;
        } else if (fromNext == from) {
            break; // an incomplete sequence
        }
        from = fromNext;
    }
    return static_cast<size_t>(to - out);
}

} // namespace

void GKRXStreambuf::Decode(uint32_t start) {
    GCodecvtUTF8 facet;
    facet.SetMode(m_encoding);
    const char* from = m_chunk.get() + start;
    bool invalid = false;
    // Each character takes at least one byte, and so does each replacement: the wide buffer, as long
    // as the chunk, always has room.
    const size_t count =
        DecodeBytes(facet, from, m_chunk.get() + m_chunkFill, m_wide.get(), m_chunkLength, invalid);
    if (invalid)
        GTRACE(L"BAD conversion: invalid UTF-8 read as U+FFFD");
    // A decoded value that reads as the end-of-file mark would end the text early. Only the lead byte
    // 0xFF of a six-byte sequence makes one.
    wchar_t* const wideEnd = m_wide.get() + count;
    if (m_encoding == GCodecvtUTF8::kModeUTF8 &&
        std::memchr(m_chunk.get() + start, 0xFF, static_cast<size_t>(from - (m_chunk.get() + start))) !=
            nullptr)
        std::replace(m_wide.get(), wideEnd, traits_type::to_char_type(traits_type::eof()),
                     kReplacementCharacter);
    m_decodeStart = start;
    m_decodeEnd = static_cast<uint32_t>(from - m_chunk.get());
    setg(m_wide.get(), m_wide.get(), wideEnd);
}

uint32_t GKRXStreambuf::BytesForCharacters(uint32_t start, size_t count) {
    GCodecvtUTF8 facet;
    facet.SetMode(m_encoding);
    std::vector<wchar_t> scratch(count);
    const char* from = m_chunk.get() + start;
    bool invalid = false;
    DecodeBytes(facet, from, m_chunk.get() + m_chunkFill, scratch.data(), count, invalid);
    return static_cast<uint32_t>(from - m_chunk.get());
}

GKRXStreambuf::int_type GKRXStreambuf::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (m_gzFile == nullptr || m_writing)
        return traits_type::eof();

    for (;;) {
        FillChunk();
        if (m_chunkFill == 0)
            return traits_type::eof();
        uint32_t start = 0;
        if (m_markPending) {
            m_markPending = false;
            if (m_chunkFill >= 3 && std::memcmp(m_chunk.get(), "\xEF\xBB\xBF", 3) == 0) {
                start = 3;
                m_encoding = 1;
            }
        }
        Decode(start);
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (m_atEnd) {
            // The file ends inside a sequence.
            GTRACE(L"BAD conversion: invalid UTF-8 read as U+FFFD");
            m_wide[0] = kReplacementCharacter;
            m_decodeEnd = m_chunkFill;
            setg(m_wide.get(), m_wide.get(), m_wide.get() + 1);
            return traits_type::to_int_type(*gptr());
        }
        if (start == 0 && m_chunkFill == m_chunkLength)
            return traits_type::eof(); // bytes this encoding cannot convert
        // Otherwise a short chunk ended inside a sequence: read on.
    }
}
