#include "core/GFileIO.h"

#include "core/GCodecvtUTF8.h"
#include "core/GKRXStreambuf.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSThreads.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <istream>
#include <streambuf>
#include <string_view>

namespace {

// A read longer than this shows a progress window.
constexpr uint32_t kProgressThreshold = 50000;
// Between the bar's steps, a long read looks at the clock after this many characters, and redraws
// its window (and hears a Cancel) when this long has passed since the last redraw.
constexpr uint32_t kPollCharacters = 65536;
constexpr uint32_t kRefreshMilliseconds = 100;
// The trace of a dropped element shows this much of its content.
constexpr size_t kTracedContent = 200;

FileIOProgressMaker& ProgressMaker() {
    static FileIOProgressMaker maker;
    return maker;
}

// Reaches the get area of any wide stream buffer, so that the reader can search the characters the
// buffer already holds and take them in runs rather than one call per character.
class SGetArea : public std::wstreambuf {
public:
    static const wchar_t* Next(std::wstreambuf& buffer) { return (buffer.*&SGetArea::gptr)(); }
    static const wchar_t* End(std::wstreambuf& buffer) { return (buffer.*&SGetArea::egptr)(); }
    static void Take(std::wstreambuf& buffer, int count) { (buffer.*&SGetArea::gbump)(count); }
};

// The first c in [begin, end), or end. Markup runs between tags are mostly short: those are
// searched in place, longer ones by the library.
const wchar_t* FindCharacter(const wchar_t* begin, const wchar_t* end, wchar_t c) {
    constexpr ptrdiff_t kShortRun = 16;
    const wchar_t* shortEnd = end - begin > kShortRun ? begin + kShortRun : end;
    for (const wchar_t* at = begin; at < shortEnd; ++at)
        if (*at == c)
            return at;
    if (shortEnd == end)
        return end;
    const wchar_t* found = std::wmemchr(shortEnd, c, static_cast<size_t>(end - shortEnd));
    return found ? found : end;
}

// An unknown name that still names a device source: "KDX", anything, "Source".
bool IsSourceName(const std::wstring& name) {
    static constexpr std::wstring_view kPrefix = L"KDX";
    static constexpr std::wstring_view kSuffix = L"Source";
    return name.size() >= kPrefix.size() + kSuffix.size() && name.compare(0, kPrefix.size(), kPrefix) == 0 &&
           name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

} // namespace

// ---- The progress window ----

std::unique_ptr<GFileIOProgress> MakeFileIOProgress() {
    const FileIOProgressMaker& maker = ProgressMaker();
    return maker ? maker() : nullptr;
}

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

// The characters of the window are taken as they are consumed (m_pending counts them) and handed
// back to the stream's buffer as taken when the window is refilled and before each read operation
// returns, so that between operations the buffer stands exactly after what the reader consumed.
class GFileIO::StReadScope {
public:
    explicit StReadScope(GFileIO& reader) : m_reader(reader) { m_reader.m_next = m_reader.m_end = nullptr; }
    ~StReadScope() {
        m_reader.Sync();
        m_reader.m_next = m_reader.m_end = nullptr;
    }
    StReadScope(const StReadScope&) = delete;
    StReadScope& operator=(const StReadScope&) = delete;

private:
    GFileIO& m_reader;
};

// Makes [m_next, m_end) the characters the stream's buffer holds, asking it for more when it holds
// none. False when the stream has failed or has no more: the stream is then marked as a character
// read would mark it.
bool GFileIO::FillWindow() {
    Sync();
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

// Takes count characters of the window.
void GFileIO::Consume(size_t count) {
    m_next += count;
    m_pending += count;
    m_charactersRead += static_cast<uint32_t>(count);
}

// Hands the characters taken from the window to the stream's buffer.
void GFileIO::Sync() {
    if (m_pending == 0)
        return;
    std::wstreambuf* buffer = m_stream->rdbuf();
    if (m_singleLent) {
        buffer->sbumpc();
        m_singleLent = false;
        m_pending = 0;
        return;
    }
    while (m_pending > 0) {
        int step = m_pending > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(m_pending);
        SGetArea::Take(*buffer, step);
        m_pending -= static_cast<size_t>(step);
    }
}

// Takes characters up to and including the next ">", appending all but the ">" to name, which grows
// to no more than longest characters: kTooLong once a longer name is certain (what was taken stays
// in name), kCut when the stream failed first.
GFileIO::ENameEnd GFileIO::ReadNameUpTo(std::wstring& name, size_t longest) {
    for (;;) {
        if (m_next == m_end && !FillWindow())
            return ENameEnd::kCut;
        // One character past the room tells a name that is too long.
        const size_t room = longest > name.size() ? longest - name.size() : 0;
        const size_t searched = std::min(static_cast<size_t>(m_end - m_next), room + 1);
        const wchar_t* close = FindCharacter(m_next, m_next + searched, L'>');
        if (close == m_next + searched) {
            const size_t taken = std::min(searched, room);
            name.append(m_next, taken);
            Consume(taken);
            if (searched > room)
                return ENameEnd::kTooLong;
            continue;
        }
        name.append(m_next, static_cast<size_t>(close - m_next));
        Consume(static_cast<size_t>(close - m_next) + 1);
        return ENameEnd::kClosed;
    }
}

void GFileIO::ReportDamage(const std::wstring& description, const std::wstring& damagedLine) {
    if (m_damage.empty()) {
        m_damage = description.empty() ? std::wstring(L"?") : description;
        m_damagedLine = damagedLine;
    }
    GTRACE(L"Damaged document text: " + m_damage);
    if (m_stream != nullptr)
        m_stream->setstate(std::ios_base::badbit);
}

void GFileIO::AllowCancel() {
    m_cancelAllowed = true;
    if (m_progress)
        m_progress->SetCancellable(true);
}

bool GFileIO::ChargeMemory(uint64_t bytes) {
    if (m_budget.Charge(bytes))
        return true;
    GTRACE(L"The read passes its memory limit");
    Stop();
    return false;
}

void GFileIO::Stop() {
    if (m_stream != nullptr)
        m_stream->setstate(std::ios_base::badbit);
}

int GFileIO::GetNextTag() {
    if (m_stream == nullptr) {
        GASSERT(false, std::wstring());
        return kTagEndOfFile;
    }
    StReadScope scope(*this);
    for (;;) {
        if (m_next == m_end && !FillWindow())
            return kTagEndOfFile;
        const wchar_t* open = FindCharacter(m_next, m_end, L'<');
        if (open == m_end) {
            Consume(static_cast<size_t>(open - m_next));
            continue;
        }
        Consume(static_cast<size_t>(open - m_next) + 1);
        // "<?" opens a declaration, which is passed over; the "?" is looked at, not taken.
        if ((m_next < m_end || FillWindow()) && *m_next == L'?')
            continue;
        break;
    }
    m_tagName.clear();
    // The "/" of a closing tag comes before the name.
    if (ReadNameUpTo(m_tagName, GetLongestTagNameLength() + 1) == ENameEnd::kTooLong) {
        ReportDamage(L"<" + m_tagName + L"\u2026");
        return kTagEndOfFile;
    }
    if (!m_tagName.empty() && m_tagName[0] == L'/')
        return kTagClose;
    int tag = FindTagNumber(m_tagName);
    if (tag >= 0)
        return tag;
    return IsSourceName(m_tagName) ? kTagKDXOmbrixSource : kTagUnknown;
}

std::wstring GFileIO::GetTagContent(int tag) {
    return std::wstring(GetTagContentView(tag));
}

std::wstring_view GFileIO::GetTagContentView(int tag) {
    if (m_stream == nullptr) {
        GASSERT(false, std::wstring());
        return {};
    }
    // Most elements are short and lie whole in the buffer: plain text, then the element's own end
    // tag. Those are handed out where they stand. Anything else (markup inside, an end tag beyond
    // the buffer, a progress window to refresh, damage) is gathered.
    if (m_damage.empty() && !m_progress) {
        StReadScope scope(*this);
        if (FillWindow()) {
            const wchar_t* open = FindCharacter(m_next, m_end, L'<');
            const size_t name = m_tagName.size();
            const size_t length = static_cast<size_t>(open - m_next);
            if (static_cast<size_t>(m_end - open) >= name + 3 && open[1] == L'/' && open[name + 2] == L'>' &&
                std::wmemcmp(open + 2, m_tagName.data(), name) == 0 && length <= kLongestElementText) {
                const std::wstring_view content(m_next, length);
                Consume(length + name + 3);
                return content;
            }
        }
    }
    m_content.clear();
    ReadTagContent(tag, [this](const wchar_t* text, size_t length) { m_content.append(text, length); });
    // What a damaged text holds is not handed on.
    if (!m_damage.empty())
        m_content.clear();
    return m_content;
}

std::wstring_view GFileIO::PeekBuffered() {
    if (m_stream == nullptr || m_progress || !m_damage.empty() || !m_stream->good())
        return {};
    std::wstreambuf* buffer = m_stream->rdbuf();
    if (!buffer)
        return {};
    const wchar_t* next = SGetArea::Next(*buffer);
    const wchar_t* end = SGetArea::End(*buffer);
    return next < end ? std::wstring_view(next, static_cast<size_t>(end - next)) : std::wstring_view();
}

void GFileIO::TakeBuffered(size_t count, std::wstring_view closingName) {
    if (m_stream == nullptr) {
        GASSERT(false, std::wstring());
        return;
    }
    StReadScope scope(*this);
    const bool held = FillWindow() && static_cast<size_t>(m_end - m_next) >= count;
    if (!GASSERT(held, L"taking more than the buffer holds"))
        return;
    Consume(count);
    m_tagName.assign(closingName);
}

int32_t GFileIO::GetTagInteger(int tag) {
    const std::wstring_view content = GetTagContentView(tag);
    const wchar_t* at = content.data();
    int32_t value = 0;
    if (ReadPlainDigits(at, at + content.size(), value))
        return value;
    return StringToInt(std::wstring(content));
}

void GFileIO::ReadTagContent(int /*tag*/, const ContentSink& sink) {
    // The content is counted as it goes to sink, which gets no more than the longest text.
    size_t length = 0;
    ReadContent(
        [this, &sink, &length](const wchar_t* text, size_t count) {
            if (!m_damage.empty())
                return;
            const size_t taken = std::min(count, kLongestElementText - length);
            length += taken;
            if (taken > 0)
                sink(text, taken);
            if (taken < count)
                ReportDamage(L"<" + m_tagName + L">");
        },
        nullptr);
}

void GFileIO::ReadTagContentBytes(int /*tag*/, const ByteSink& sink) {
    // Characters are encoded a piece at a time: a run can be as long as a whole text in memory.
    static constexpr size_t kPiece = 16384;
    std::string encoded;
    auto encode = [&sink, &encoded](const wchar_t* text, size_t length) {
        while (length > 0) {
            const size_t step = std::min(length, kPiece);
            encoded.resize(step * 6); // room for the longest encoding of every character
            const wchar_t* from = text;
            const size_t written = GCodecvtUTF8::EncodeText(from, text + step, &encoded[0], encoded.size());
            sink(encoded.data(), written);
            text += step;
            length -= step;
        }
    };
    ReadContent(encode, &sink);
}

void GFileIO::TakeBytesUpToMarkup(const ByteSink& sink) {
    auto* buffer = dynamic_cast<GKRXStreambuf*>(m_stream->rdbuf());
    if (!buffer || !buffer->CanPeekBytes() || !m_stream->good())
        return;
    Sync();
    m_next = m_end = nullptr;
    const char* first = nullptr;
    const char* last = nullptr;
    while (m_stream->good() && buffer->PeekBytes(first, last) && first < last) {
        const char* open =
            static_cast<const char*>(std::memchr(first, '<', static_cast<size_t>(last - first)));
        const size_t count = static_cast<size_t>((open ? open : last) - first);
        if (count > 0) {
            sink(first, count);
            buffer->TakeBytes(count);
            m_charactersRead += static_cast<uint32_t>(count);
            UpdateProgressIfDue();
        }
        if (open)
            return;
    }
}

void GFileIO::ReadContent(const ContentSink& sink, const ByteSink* bytes) {
    static constexpr wchar_t kOpen[] = L"<";
    static constexpr wchar_t kEndOpen[] = L"</";
    static constexpr wchar_t kClose[] = L">";
    if (!GASSERT(m_stream != nullptr, std::wstring()))
        return;
    StReadScope scope(*this);
    bool reachedEnd = false;
    for (;;) {
        // Damage ends the element where it was found.
        if (!m_damage.empty())
            return;
        // The text up to the next markup, as bytes where the stream can hand them over.
        if (bytes)
            TakeBytesUpToMarkup(*bytes);
        if (m_next == m_end && !FillWindow()) {
            reachedEnd = true;
            break;
        }
        const wchar_t* open = FindCharacter(m_next, m_end, L'<');
        TakeRun(sink, static_cast<size_t>(open - m_next));
        if (open == m_end)
            continue;
        Consume(1); // the "<"
        if (m_next == m_end && !FillWindow()) {
            sink(kOpen, 1);
            UpdateProgressIfDue();
            reachedEnd = true;
            break;
        }
        const wchar_t markup[2] = {L'<', *m_next};
        Consume(1);
        if (markup[1] != L'/') {
            sink(markup, 2);
            UpdateProgressIfDue();
            continue;
        }
        // The name of an end tag: compared where it stands when the buffer holds all of it.
        const wchar_t* close = m_next < m_end ? FindCharacter(m_next, m_end, L'>') : m_end;
        if (close < m_end) {
            std::wstring_view name(m_next, static_cast<size_t>(close - m_next));
            if (name == m_tagName) {
                Consume(name.size() + 1);
                break;
            }
            sink(kEndOpen, 2);
            sink(name.data(), name.size());
            sink(kClose, 1);
            Consume(name.size() + 1);
            UpdateProgressIfDue();
            continue;
        }
        // Only a name as long as the element's own is gathered: the rest of a longer one, up to its
        // ">", goes to the content as it stands.
        m_candidate.clear();
        const ENameEnd nameEnd = ReadNameUpTo(m_candidate, m_tagName.size());
        if (nameEnd != ENameEnd::kTooLong && m_candidate == m_tagName) {
            reachedEnd = nameEnd == ENameEnd::kCut;
            break;
        }
        sink(kEndOpen, 2);
        sink(m_candidate.data(), m_candidate.size());
        bool closed = nameEnd == ENameEnd::kClosed;
        if (nameEnd == ENameEnd::kTooLong)
            closed = TakeNameRest(sink);
        if (nameEnd != ENameEnd::kTooLong || !closed)
            sink(kClose, 1);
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
}

// Hands the characters up to and including the next ">" to sink; false when the input ended first.
bool GFileIO::TakeNameRest(const ContentSink& sink) {
    for (;;) {
        if (m_next == m_end && !FillWindow())
            return false;
        const wchar_t* close = FindCharacter(m_next, m_end, L'>');
        const bool found = close != m_end;
        TakeRun(sink, static_cast<size_t>(close - m_next) + (found ? 1 : 0));
        if (found)
            return true;
    }
}

void GFileIO::FlushTag(int tag) {
    std::wstring traced;
    size_t length = 0;
    ReadTagContent(tag, [&traced, &length](const wchar_t* text, size_t count) {
        if (traced.size() < kTracedContent)
            traced.append(text, std::min(count, kTracedContent - traced.size()));
        length += count;
    });
    if (length > traced.size())
        traced += L"\u2026";
    if (tag != kTagEndOfFile)
        GTRACE(L"Ignoring tag " + std::to_wstring(tag) + L" <" + m_tagName + L"> contents: " + traced);
}

// Hands count characters of the window to sink and takes them. With a progress window the run
// is cut where a refresh falls due, so the window shows the count at the character that made it due.
void GFileIO::TakeRun(const ContentSink& sink, size_t count) {
    while (m_progress && count > 0) {
        size_t step = 1;
        if (m_progressUpdated) {
            uint32_t since = m_charactersRead - m_charactersAtLastUpdate;
            uint32_t tenth = m_expectedLength / 10;
            if (since <= tenth)
                step = std::min<size_t>(count, static_cast<size_t>(tenth - since) + 1);
        }
        sink(m_next, step);
        Consume(step);
        UpdateProgressIfDue();
        count -= step;
    }
    if (count > 0) {
        sink(m_next, count);
        Consume(count);
    }
}

void GFileIO::UpdateProgressIfDue() {
    if (!m_progress)
        return;
    if (m_progressUpdated && m_charactersRead - m_charactersAtLastUpdate <= m_expectedLength / 10) {
        if (m_charactersRead - m_charactersAtLastPoll < kPollCharacters)
            return;
        m_charactersAtLastPoll = m_charactersRead;
        if (OSGetTickCountMS() - m_lastRefreshTime < kRefreshMilliseconds)
            return;
        RefreshProgress();
        return;
    }
    m_progress->SetValue(m_charactersRead);
    m_progress->SetMessage(ReplaceAllInString(GetStringByKey(L"IDSX_FILE_OPEN_SUBSTRING"),
                                              GetStringByKey(L"IDSX_FILE_OPEN_SUBSTRING_SUB"), m_tagName));
    RefreshProgress();
    m_charactersAtLastUpdate = m_charactersRead;
    m_progressUpdated = true;
}

void GFileIO::RefreshProgressIfDue() {
    if (m_progress && !m_cancelled && OSGetTickCountMS() - m_lastRefreshTime >= kRefreshMilliseconds)
        RefreshProgress();
}

// Redraws the window, letting the events waiting run, and stops the read when the user asked to.
void GFileIO::RefreshProgress() {
    m_progress->OSUpdateMonitor();
    m_lastRefreshTime = OSGetTickCountMS();
    m_charactersAtLastPoll = m_charactersRead;
    if (m_cancelAllowed && !m_cancelled && m_progress->IsCancelRequested()) {
        GTRACE(L"The read was cancelled");
        m_cancelled = true;
        Stop();
    }
}
