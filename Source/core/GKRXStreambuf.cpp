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
#include "core/GWriteError.h"

namespace {

constexpr wchar_t kReplacementCharacter = 0xFFFD;
// The byte buffer holds a byte-order mark and the longest character at the least; writing makes room
// for the longest character before each conversion.
constexpr size_t kMinByteBuffer = 16;
constexpr size_t kLongestCharacter = 6;
// Writing gathers at most this many characters before it converts them: the put area then stays in
// the processor's nearest cache.
constexpr uint32_t kMaxPutArea = 4096;
// Runs at least this long go straight between the caller's memory and the byte buffer; shorter ones
// pass through the wide buffer, where they convert together with their neighbours.
constexpr std::streamsize kDirectRun = 256;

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
      m_chunkCapacity(std::max<size_t>(m_chunkLength, kMinByteBuffer)), m_wide(new wchar_t[m_chunkLength]) {
    m_chunk.reset(new char[m_chunkCapacity]);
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
        // Only a regular file is read: a FIFO would block the opening (hence O_NONBLOCK, which
        // changes nothing for a regular file), a device such as /dev/zero never ends.
        fd = ::open(narrowPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat info {};
        if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
            ::close(fd);
            fd = -1;
            errno = EINVAL;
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
    m_writeError = 0;
    m_atEnd = false;
    m_markPending = false;
    m_sawInvalid = false;
    m_chunkFill = 0;
    m_decodeStart = 0;
    m_decodeEnd = 0;
    m_decodedBeforeGet = 0;
    setg(m_wide.get(), m_wide.get(), m_wide.get());
    if (writing)
        setp(m_wide.get(), m_wide.get() + PutAreaLength());
    else
        setp(nullptr, nullptr);
    return true;
}

int GKRXStreambuf::Close() {
    if (!IsOpen())
        return -1;
    bool closed = !m_writing || (ConvertPending() && WriteOutBytes());
    if (m_gzFile != nullptr) {
        const int result = ::gzclose(m_gzFile);
        if (result != Z_OK && m_writing)
            NoteWriteFailure(result == Z_ERRNO ? errno : EIO);
        closed = result == Z_OK && closed;
        m_gzFile = nullptr;
    }
    if (m_fd >= 0) {
        if (::close(m_fd) != 0) {
            NoteWriteFailure(errno);
            closed = false;
        }
        m_fd = -1;
    }
    closed = closed && !m_writeFailed;
    m_chunkFill = 0;
    m_decodeStart = 0;
    m_decodeEnd = 0;
    m_decodedBeforeGet = 0;
    setg(m_wide.get(), m_wide.get(), m_wide.get());
    setp(nullptr, nullptr);
    return closed ? 0 : -1;
}

void GKRXStreambuf::SetEncoding(int32_t encoding) {
    if (encoding == m_encoding)
        return;
    // Characters already converted and not yet taken are converted again from their bytes.
    if (IsOpen() && !m_writing)
        UnconvertRest();
    m_encoding = encoding;
}

void GKRXStreambuf::UnconvertRest() {
    if (gptr() >= egptr())
        return;
    const size_t taken = m_decodedBeforeGet + static_cast<size_t>(gptr() - eback());
    // Text that is ASCII up to there has a byte a character.
    const char* first = m_chunk.get() + m_decodeStart;
    bool ascii = m_decodeStart + taken <= m_chunkFill;
    for (size_t i = 0; ascii && i < taken; ++i)
        ascii = static_cast<unsigned char>(first[i]) < 0x80;
    m_decodeEnd =
        ascii ? m_decodeStart + static_cast<uint32_t>(taken) : BytesForCharacters(m_decodeStart, taken);
    m_decodedBeforeGet = 0;
    setg(m_wide.get(), m_wide.get(), m_wide.get());
}

static_assert(GKRXStreambuf::kUTF8Encoding == GCodecvtUTF8::kModeUTF8, "one number for UTF-8");

bool GKRXStreambuf::PeekBytes(const char*& first, const char*& last) {
    if (!CanPeekBytes())
        return false;
    UnconvertRest();
    if (m_decodeEnd == m_chunkFill && !m_atEnd)
        FillChunk();
    first = m_chunk.get() + m_decodeEnd;
    last = m_chunk.get() + m_chunkFill;
    return true;
}

void GKRXStreambuf::TakeBytes(size_t count) {
    m_decodeEnd += static_cast<uint32_t>(std::min<size_t>(count, m_chunkFill - m_decodeEnd));
    m_decodeStart = m_decodeEnd;
}

// Writing. Characters gather in the put area, or come in long runs from the caller; either way they
// are converted a whole run at a time into the byte buffer, which goes to the file or the compressor
// in large blocks.

bool GKRXStreambuf::WriteBytes(const char* bytes, size_t count) {
    if (m_writeFailed)
        return false;
    if (m_gzFile != nullptr) {
        const int forced = ForcedWriteError(EWriteStep::kWrite);
        if (forced != 0 ||
            ::gzwrite(m_gzFile, bytes, static_cast<unsigned>(count)) != static_cast<int>(count))
            NoteWriteFailure(forced != 0 ? forced : GzipError());
        return !m_writeFailed;
    }
    int error = 0;
    if (!WriteAllBytes(m_fd, bytes, count, &error))
        NoteWriteFailure(error);
    return !m_writeFailed;
}

int GKRXStreambuf::GzipError() const {
    int code = Z_OK;
    ::gzerror(m_gzFile, &code);
    return code == Z_ERRNO && errno != 0 ? errno : EIO;
}

void GKRXStreambuf::NoteWriteFailure(int error) {
    if (!m_writeFailed)
        m_writeError = error != 0 ? error : EIO;
    m_writeFailed = true;
}

uint32_t GKRXStreambuf::PutAreaLength() const {
    return std::min(m_chunkLength, kMaxPutArea);
}

bool GKRXStreambuf::WriteOutBytes() {
    const uint32_t count = m_chunkFill;
    m_chunkFill = 0;
    return count == 0 ? !m_writeFailed : WriteBytes(m_chunk.get(), count);
}

bool GKRXStreambuf::Encode(const wchar_t* from, const wchar_t* end) {
    if (m_markPending && from != end) {
        if (m_chunkCapacity - m_chunkFill < 3)
            WriteOutBytes();
        std::memcpy(m_chunk.get() + m_chunkFill, "\xEF\xBB\xBF", 3);
        m_chunkFill += 3;
        m_markPending = false;
    }
    while (from != end && !m_writeFailed) {
        if (m_chunkCapacity - m_chunkFill < kLongestCharacter && !WriteOutBytes())
            break;
        m_chunkFill += static_cast<uint32_t>(
            GCodecvtUTF8::EncodeText(from, end, m_chunk.get() + m_chunkFill, m_chunkCapacity - m_chunkFill));
    }
    return !m_writeFailed;
}

bool GKRXStreambuf::ConvertPending() {
    const bool converted = Encode(pbase(), pptr());
    setp(m_wide.get(), m_wide.get() + PutAreaLength());
    return converted;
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

std::streamsize GKRXStreambuf::xsputn(const char_type* s, std::streamsize n) {
    if (!IsOpen() || !m_writing || m_writeFailed || n <= 0)
        return 0;
    if (n < kDirectRun && n <= epptr() - pptr()) {
        std::memcpy(pptr(), s, static_cast<size_t>(n) * sizeof(wchar_t));
        pbump(static_cast<int>(n));
        return n;
    }
    return ConvertPending() && Encode(s, s + n) ? n : 0;
}

std::streamsize GKRXStreambuf::PutASCII(const char* s, std::streamsize n) {
    if (!IsOpen() || !m_writing || m_writeFailed || n <= 0 || !ConvertPending())
        return 0;
    const std::streamsize total = n;
    if (m_markPending) {
        // The byte-order mark goes before the first character.
        const wchar_t first = static_cast<unsigned char>(*s);
        if (!Encode(&first, &first + 1))
            return 0;
        ++s;
        if (--n == 0)
            return total;
    }
    for (std::streamsize done = 0; done < n;) {
        if (m_chunkFill == m_chunkCapacity && !WriteOutBytes())
            return 0;
        const size_t step = std::min(static_cast<size_t>(n - done), m_chunkCapacity - m_chunkFill);
        std::memcpy(m_chunk.get() + m_chunkFill, s + done, step);
        m_chunkFill += static_cast<uint32_t>(step);
        done += static_cast<std::streamsize>(step);
    }
    return m_writeFailed ? 0 : total;
}

int GKRXStreambuf::sync() {
    if (!IsOpen() || !m_writing)
        return 0;
    // Plain text reaches the file on every flush. Compressed output is left to the compressor, since
    // a flush there would cost compression on every line; it is complete once the stream is closed.
    return ConvertPending() && WriteOutBytes() ? 0 : -1;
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

size_t GKRXStreambuf::Produce(wchar_t* out, size_t room) {
    for (;;) {
        if (m_markPending) {
            if (m_chunkFill - m_decodeEnd < 3 && !m_atEnd)
                FillChunk();
            m_markPending = false;
            if (m_chunkFill - m_decodeEnd >= 3 &&
                std::memcmp(m_chunk.get() + m_decodeEnd, "\xEF\xBB\xBF", 3) == 0) {
                m_decodeEnd += 3;
                m_encoding = GCodecvtUTF8::kModeUTF8;
            }
        }
        const uint32_t start = m_decodeEnd;
        if (start < m_chunkFill) {
            const char* from = m_chunk.get() + start;
            bool invalid = false;
            // Each character takes at least one byte, and so does each replacement.
            const size_t count =
                GCodecvtUTF8::DecodeText(m_encoding, from, m_chunk.get() + m_chunkFill, out, room, invalid);
            if (invalid) {
                m_sawInvalid = true;
                GTRACE(L"BAD conversion: invalid UTF-8 read as U+FFFD");
            }
            if (count > 0) {
                m_decodeStart = start;
                m_decodeEnd = static_cast<uint32_t>(from - m_chunk.get());
                return count;
            }
            if (m_atEnd) {
                // The file ends inside a sequence.
                m_sawInvalid = true;
                GTRACE(L"BAD conversion: invalid UTF-8 read as U+FFFD");
                out[0] = kReplacementCharacter;
                m_decodeStart = start;
                m_decodeEnd = m_chunkFill;
                return 1;
            }
            if (start == 0 && m_chunkFill == m_chunkLength)
                return 0; // bytes this encoding cannot convert
            // Otherwise what is left is the start of a sequence cut by the chunk's end: read on.
        } else if (m_atEnd) {
            return 0;
        }
        FillChunk();
    }
}

uint32_t GKRXStreambuf::BytesForCharacters(uint32_t start, size_t count) {
    std::vector<wchar_t> scratch(count);
    const char* from = m_chunk.get() + start;
    bool invalid = false;
    GCodecvtUTF8::DecodeText(m_encoding, from, m_chunk.get() + m_chunkFill, scratch.data(), count, invalid);
    return static_cast<uint32_t>(from - m_chunk.get());
}

GKRXStreambuf::int_type GKRXStreambuf::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (m_gzFile == nullptr || m_writing)
        return traits_type::eof();
    const size_t count = Produce(m_wide.get(), m_chunkLength);
    m_decodedBeforeGet = 0;
    setg(m_wide.get(), m_wide.get(), m_wide.get() + count);
    return count > 0 ? traits_type::to_int_type(*gptr()) : traits_type::eof();
}

std::streamsize GKRXStreambuf::xsgetn(char_type* s, std::streamsize n) {
    std::streamsize got = 0;
    while (got < n) {
        const std::streamsize available = egptr() - gptr();
        if (available > 0) {
            const std::streamsize count = std::min(available, n - got);
            std::memcpy(s + got, gptr(), static_cast<size_t>(count) * sizeof(wchar_t));
            gbump(static_cast<int>(count));
            got += count;
        } else if (n - got >= kDirectRun && m_gzFile != nullptr && !m_writing) {
            // A long run is decoded straight into the caller's memory. The last character stays in
            // the get area as the one that can be put back.
            const size_t count = Produce(s + got, static_cast<size_t>(n - got));
            if (count == 0)
                break;
            got += static_cast<std::streamsize>(count);
            m_decodedBeforeGet = count - 1;
            m_wide[0] = s[got - 1];
            setg(m_wide.get(), m_wide.get() + 1, m_wide.get() + 1);
        } else if (traits_type::eq_int_type(underflow(), traits_type::eof())) {
            break;
        }
    }
    return got;
}
