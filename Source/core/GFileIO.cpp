#include "core/GFileIO.h"

#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GXColor.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string_view>

int32_t gTagIndentLevel = 0;

namespace {

// A read longer than this shows a progress window.
constexpr uint32_t kProgressThreshold = 50000;

FileIOProgressMaker& ProgressMaker() {
    static FileIOProgressMaker maker;
    return maker;
}

// ---- Writing ----

// Composes indentation, "<", an optional "/", the name, ">" and an optional line feed, and hands the
// stream as few pieces as possible.
class STagComposer {
public:
    explicit STagComposer(std::wostream& stream) : m_stream(stream) {}
    ~STagComposer() { Flush(); }

    void Indent(int32_t depth) {
        for (int32_t level = 0; level < depth; ++level) {
            Put(L' ');
            Put(L' ');
        }
    }
    void Put(wchar_t c) {
        if (m_length == kCapacity)
            Flush();
        m_buffer[m_length++] = c;
    }
    void Put(std::wstring_view text) {
        for (wchar_t c : text)
            Put(c);
    }

private:
    void Flush() {
        if (m_length > 0)
            m_stream.write(m_buffer, static_cast<std::streamsize>(m_length));
        m_length = 0;
    }

    static constexpr size_t kCapacity = 256;
    std::wostream& m_stream;
    wchar_t m_buffer[kCapacity];
    size_t m_length = 0;
};

void WriteTag(std::wostream& stream, int32_t depth, bool closing, std::wstring_view name, bool lineEnd) {
    STagComposer tag(stream);
    tag.Indent(depth);
    tag.Put(L'<');
    if (closing)
        tag.Put(L'/');
    tag.Put(name);
    tag.Put(L'>');
    if (lineEnd)
        tag.Put(L'\n');
}

// ---- Reading ----

// Reaches the get area of any wide stream buffer, so that the reader can search the characters the
// buffer already holds and take them in runs rather than one call per character.
class SGetArea : public std::wstreambuf {
public:
    static const wchar_t* Next(std::wstreambuf& buffer) { return (buffer.*&SGetArea::gptr)(); }
    static const wchar_t* End(std::wstreambuf& buffer) { return (buffer.*&SGetArea::egptr)(); }
    static void Take(std::wstreambuf& buffer, int count) { (buffer.*&SGetArea::gbump)(count); }
};

// An unknown name that still names a device source: "KDX", anything, "Source".
bool IsSourceName(const std::wstring& name) {
    static constexpr std::wstring_view kPrefix = L"KDX";
    static constexpr std::wstring_view kSuffix = L"Source";
    return name.size() >= kPrefix.size() + kSuffix.size() && name.compare(0, kPrefix.size(), kPrefix) == 0 &&
           name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

} // namespace

// ---- Writing ----

void WriteStartTag(std::wostream& stream, int tag, bool lineBreak) {
    std::wstring_view name = GetTagNameView(tag);
    if (!GASSERT(!name.empty(), L"tag outside the table"))
        return;
    WriteTag(stream, gTagIndentLevel, false, name, lineBreak);
    if (lineBreak)
        ++gTagIndentLevel;
}

void WriteEndTag(std::wostream& stream, int tag, bool lineBreak) {
    std::wstring_view name = GetTagNameView(tag);
    if (!GASSERT(!name.empty(), L"tag outside the table"))
        return;
    if (lineBreak)
        --gTagIndentLevel;
    WriteTag(stream, lineBreak ? gTagIndentLevel : 0, true, name, true);
}

void WriteStartTag(std::wostream* stream, int tag, bool lineBreak) {
    if (GASSERT(stream != nullptr, std::wstring()))
        WriteStartTag(*stream, tag, lineBreak);
}

void WriteEndTag(std::wostream* stream, int tag, bool lineBreak) {
    if (GASSERT(stream != nullptr, std::wstring()))
        WriteEndTag(*stream, tag, lineBreak);
}

std::wstring GetStartTagString(int tag) {
    std::wstring_view name = GetTagNameView(tag);
    if (!GASSERT(!name.empty(), L"tag outside the table"))
        return std::wstring();
    std::wstring text = L"<";
    text.append(name);
    text += L'>';
    return text;
}

std::wstring GetEndTagString(int tag) {
    std::wstring_view name = GetTagNameView(tag);
    if (!GASSERT(!name.empty(), L"tag outside the table"))
        return std::wstring();
    std::wstring text = L"</";
    text.append(name);
    text += L'>';
    return text;
}

// ---- Colours ----

GXColor StringToColor(const std::wstring& text) {
    GXColor color; // black, opaque, standard index 0
    std::wistringstream stream(text);
    stream.imbue(std::locale::classic());
    ColorFromStream(stream, color);
    return color;
}

std::wstring ColorToString(const GXColor& color) {
    std::wostringstream stream;
    stream.imbue(std::locale::classic());
    ColorToStream(stream, color);
    return stream.str();
}

// ---- The progress window ----

FileIOProgressMaker SetFileIOProgressMaker(FileIOProgressMaker maker) {
    FileIOProgressMaker previous = std::move(ProgressMaker());
    ProgressMaker() = std::move(maker);
    return previous;
}

// ---- Reading ----

GFileIO::GFileIO(std::wistream& stream, uint32_t expectedLength, const std::wstring& fileName)
    : GFileIO(&stream, expectedLength, fileName) {}

GFileIO::GFileIO(std::wistream* stream, uint32_t expectedLength, const std::wstring& fileName)
    : m_stream(stream) {
    gTagIndentLevel = 0;
    if (expectedLength <= kProgressThreshold || !ProgressMaker())
        return;
    m_progress = ProgressMaker()();
    if (!m_progress)
        return;
    m_expectedLength = expectedLength;
    m_progress->SetName(ReplaceAllInString(GetStringByKey(L"IDSX_FILE_OPEN"),
                                           GetStringByKey(L"IDSX_FILE_OPEN_SUB"), fileName));
    m_progress->ShowMonitor();
    m_progress->SetMaxValue(expectedLength);
    m_progress->OSUpdateMaxValue();
    m_progress->OSUpdateMonitor();
}

GFileIO::~GFileIO() {
    m_progress.reset();
    if (m_ownsStream)
        delete m_stream;
    m_stream = nullptr;
}

// Makes [m_next, m_end) the characters the stream's buffer holds, asking it for more when it holds
// none. False when the stream has failed or has no more: the stream is then marked as a character
// read would mark it.
bool GFileIO::FillWindow() {
    m_next = m_end = nullptr;
    if (!m_stream->good())
        return false;
    std::wstreambuf* buffer = m_stream->rdbuf();
    if (!buffer) {
        m_stream->setstate(std::ios_base::badbit);
        return false;
    }
    m_next = SGetArea::Next(*buffer);
    m_end = SGetArea::End(*buffer);
    if (m_next < m_end)
        return true;
    std::wstreambuf::int_type next;
    try {
        next = buffer->sgetc();
    } catch (...) {
        m_next = m_end = nullptr;
        m_stream->setstate(std::ios_base::badbit);
        return false;
    }
    if (std::wstreambuf::traits_type::eq_int_type(next, std::wstreambuf::traits_type::eof())) {
        m_next = m_end = nullptr;
        m_stream->setstate(std::ios_base::eofbit | std::ios_base::failbit);
        return false;
    }
    m_next = SGetArea::Next(*buffer);
    m_end = SGetArea::End(*buffer);
    if (m_next < m_end)
        return true;
    // A buffer without a get area: lend the one character it showed.
    m_single = std::wstreambuf::traits_type::to_char_type(next);
    m_singleLent = true;
    m_next = &m_single;
    m_end = m_next + 1;
    return true;
}

// Takes count characters (at most those of the window) from the stream.
void GFileIO::Consume(size_t count) {
    m_charactersRead += static_cast<uint32_t>(count);
    std::wstreambuf* buffer = m_stream->rdbuf();
    if (m_singleLent) {
        buffer->sbumpc();
        m_singleLent = false;
        m_next = m_end = nullptr;
        return;
    }
    m_next += count;
    while (count > 0) {
        int step = count > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
        SGetArea::Take(*buffer, step);
        count -= static_cast<size_t>(step);
    }
}

// Takes characters up to and including the next ">", appending all but the ">" to name. False when
// the stream failed first.
bool GFileIO::ReadNameUpTo(std::wstring& name) {
    while (FillWindow()) {
        size_t available = static_cast<size_t>(m_end - m_next);
        const wchar_t* close = std::wmemchr(m_next, L'>', available);
        if (!close) {
            name.append(m_next, available);
            Consume(available);
            continue;
        }
        size_t length = static_cast<size_t>(close - m_next);
        name.append(m_next, length);
        Consume(length + 1);
        return true;
    }
    return false;
}

int GFileIO::GetNextTag() {
    if (!GASSERT(m_stream != nullptr, std::wstring()))
        return kTagEndOfFile;
    for (;;) {
        if (!FillWindow())
            return kTagEndOfFile;
        size_t available = static_cast<size_t>(m_end - m_next);
        const wchar_t* open = std::wmemchr(m_next, L'<', available);
        if (!open) {
            Consume(available);
            continue;
        }
        Consume(static_cast<size_t>(open - m_next) + 1);
        // "<?" opens a declaration, which is passed over; the "?" is looked at, not taken.
        if (FillWindow() && *m_next == L'?')
            continue;
        break;
    }
    m_tagName.clear();
    ReadNameUpTo(m_tagName);
    if (!m_tagName.empty() && m_tagName[0] == L'/')
        return kTagClose;
    int tag = FindTagNumber(m_tagName);
    if (tag >= 0)
        return tag;
    return IsSourceName(m_tagName) ? kTagKDXOmbrixSource : kTagUnknown;
}

std::wstring GFileIO::GetTagContent(int tag) {
    std::wstring content;
    if (!GASSERT(m_stream != nullptr, std::wstring()))
        return content;
    bool reachedEnd = false;
    for (;;) {
        if (!FillWindow()) {
            reachedEnd = true;
            break;
        }
        size_t available = static_cast<size_t>(m_end - m_next);
        const wchar_t* open = std::wmemchr(m_next, L'<', available);
        if (!open) {
            TakeRun(content, available);
            continue;
        }
        TakeRun(content, static_cast<size_t>(open - m_next));
        Consume(1); // the "<"
        if (!FillWindow()) {
            content += L'<';
            UpdateProgressIfDue();
            reachedEnd = true;
            break;
        }
        wchar_t next = *m_next;
        Consume(1);
        if (next != L'/') {
            content += L'<';
            content += next;
            UpdateProgressIfDue();
            continue;
        }
        m_candidate.clear();
        bool closed = ReadNameUpTo(m_candidate);
        if (m_candidate == m_tagName) {
            reachedEnd = !closed;
            break;
        }
        content += L"</";
        content += m_candidate;
        content += L'>';
        UpdateProgressIfDue();
        if (!closed) {
            reachedEnd = true;
            break;
        }
    }
    // The first end of input is the normal one: the element loop of a complete document meets it
    // once. A second one means the text was cut off.
    if (reachedEnd && ++m_endOfInputCount == 2)
        GLOG(L"Unexpected eof in GFileIO::GetTagContent");
    return content;
}

void GFileIO::FlushTag(int tag) {
    std::wstring content = GetTagContent(tag);
    if (tag != kTagEndOfFile)
        GTRACE(L"Ignoring tag " + std::to_wstring(tag) + L" <" + m_tagName + L"> contents: " + content);
}

// Appends count characters of the window to content and takes them. With a progress window the run
// is cut where a refresh falls due, so the window shows the count at the character that made it due.
void GFileIO::TakeRun(std::wstring& content, size_t count) {
    while (m_progress && count > 0) {
        size_t step = 1;
        if (m_progressUpdated) {
            uint32_t since = m_charactersRead - m_charactersAtLastUpdate;
            uint32_t tenth = m_expectedLength / 10;
            if (since <= tenth)
                step = std::min<size_t>(count, static_cast<size_t>(tenth - since) + 1);
        }
        content.append(m_next, step);
        Consume(step);
        UpdateProgressIfDue();
        count -= step;
    }
    if (count > 0) {
        content.append(m_next, count);
        Consume(count);
    }
}

void GFileIO::UpdateProgressIfDue() {
    if (!m_progress)
        return;
    if (m_progressUpdated && m_charactersRead - m_charactersAtLastUpdate <= m_expectedLength / 10)
        return;
    m_progress->SetValue(m_charactersRead);
    m_progress->SetMessage(ReplaceAllInString(GetStringByKey(L"IDSX_FILE_OPEN_SUBSTRING"),
                                              GetStringByKey(L"IDSX_FILE_OPEN_SUBSTRING_SUB"), m_tagName));
    m_progress->OSUpdateMonitor();
    m_charactersAtLastUpdate = m_charactersRead;
    m_progressUpdated = true;
}
