#include "core/GFileIO.h"

#include "core/GUtils.h"
#include "core/GXColor.h"

#include <algorithm>
#include <charconv>
#include <cwchar>
#include <iterator>
#include <locale>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string_view>
#include <vector>

int32_t gTagIndentLevel = 0;

namespace {

// The name of a tag to write. The writers take only numbers of the table: another number is a
// programming error, reported, and gives no name.
std::wstring_view NameToWrite(int tag) {
    std::wstring_view name = GetTagNameView(tag);
    if (name.empty())
        GASSERT(false, L"tag outside the table");
    return name;
}

// Gathers the pieces of a tag line and hands them to the stream's buffer in one call (more only for
// very deep indentation). A stream that has failed gets nothing, as with any output operation; a
// buffer that takes less than it is given fails the stream.
class STagLine {
public:
    explicit STagLine(std::wostream& stream) : m_stream(stream) {}
    ~STagLine() { Hand(); }
    STagLine(const STagLine&) = delete;
    STagLine& operator=(const STagLine&) = delete;

    void Append(std::wstring_view piece) {
        while (!piece.empty()) {
            if (m_length == kCapacity)
                Hand();
            size_t step = std::min(piece.size(), kCapacity - m_length);
            std::wmemcpy(m_text + m_length, piece.data(), step);
            m_length += step;
            piece.remove_prefix(step);
        }
    }
    void Indent(int32_t depth) {
        static constexpr std::wstring_view kBlanks = L"                                ";
        for (size_t blanks = depth > 0 ? 2 * static_cast<size_t>(depth) : 0; blanks > 0;) {
            size_t step = std::min(blanks, kBlanks.size());
            Append(kBlanks.substr(0, step));
            blanks -= step;
        }
    }

private:
    void Hand() {
        if (m_length > 0 && m_stream.good() &&
            m_stream.rdbuf()->sputn(m_text, static_cast<std::streamsize>(m_length)) !=
                static_cast<std::streamsize>(m_length))
            m_stream.setstate(std::ios_base::badbit);
        m_length = 0;
    }

    static constexpr size_t kCapacity = 256;
    std::wostream& m_stream;
    wchar_t m_text[kCapacity];
    size_t m_length = 0;
};

void WriteTag(std::wostream& stream, int32_t depth, bool closing, std::wstring_view name, bool lineEnd) {
    if (!stream.good() || !stream.rdbuf())
        return;
    STagLine line(stream);
    line.Indent(depth);
    static constexpr std::wstring_view kOpen = L"<", kOpenEnd = L"</", kClose = L">", kCloseLine = L">\n";
    line.Append(closing ? kOpenEnd : kOpen);
    line.Append(name);
    line.Append(lineEnd ? kCloseLine : kClose);
}

} // namespace

void WriteStartTag(std::wostream& stream, int tag, bool lineBreak) {
    std::wstring_view name = NameToWrite(tag);
    if (name.empty())
        return;
    WriteTag(stream, gTagIndentLevel, false, name, lineBreak);
    if (lineBreak)
        ++gTagIndentLevel;
}

void WriteEndTag(std::wostream& stream, int tag, bool lineBreak) {
    std::wstring_view name = NameToWrite(tag);
    if (name.empty())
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

void WriteValueElement(std::wostream& out, int tag, const std::wstring& text) {
    WriteStartTag(out, tag, false);
    out << text;
    WriteEndTag(out, tag, false);
}

void WriteValueElementText(std::wostream& out, int tag, std::wstring_view text) {
    std::wstring_view name = NameToWrite(tag);
    // A stream with a field width pads the content: that goes the way of the stream operators.
    if (name.empty() || out.width() != 0) {
        WriteValueElement(out, tag, std::wstring(text));
        return;
    }
    if (!out.good() || !out.rdbuf())
        return;
    STagLine line(out);
    line.Indent(gTagIndentLevel);
    line.Append(L"<");
    line.Append(name);
    line.Append(L">");
    line.Append(text);
    line.Append(L"</");
    line.Append(name);
    line.Append(L">\n");
}

// ---- Markup gathered in a text ----

namespace {

// Appends the characters [begin, end) of a number's text, widened in place: appending the narrow
// characters themselves would build a temporary wide text.
void AppendNarrow(std::wstring& text, const char* begin, const char* end) {
    wchar_t wide[64];
    size_t count = 0;
    for (const char* at = begin; at < end && count < std::size(wide); ++at)
        wide[count++] = static_cast<wchar_t>(*at);
    text.append(wide, count);
}

// Appends the indentation of the depth, opener ("<" or "</"), the name and closer (">" or ">\n") with
// one growth of the text: tags are most of what a gathering writer writes.
void AppendTagText(std::wstring& out, int32_t depth, std::wstring_view opener, std::wstring_view name,
                   std::wstring_view closer) {
    const size_t blanks = depth > 0 ? 2 * static_cast<size_t>(depth) : 0;
    const size_t at = out.size();
    out.resize(at + blanks + opener.size() + name.size() + closer.size());
    wchar_t* to = &out[at];
    std::wmemset(to, L' ', blanks);
    to += blanks;
    std::wmemcpy(to, opener.data(), opener.size());
    to += opener.size();
    std::wmemcpy(to, name.data(), name.size());
    to += name.size();
    std::wmemcpy(to, closer.data(), closer.size());
}

constexpr std::wstring_view kMarkupOpen = L"<", kMarkupOpenEnd = L"</", kMarkupClose = L">",
                            kMarkupCloseLine = L">\n";

// The texts of the gathering writers, one per nesting level of this thread, and the writers using them.
struct SMarkupTexts {
    std::vector<std::unique_ptr<std::wstring>> texts;
    std::vector<StMarkupWriter*> writers;
};
thread_local SMarkupTexts gMarkupTexts;

// A text grown past this many characters is given back when its writer ends.
constexpr size_t kLargestKeptText = size_t{1} << 20;

} // namespace

void AppendStartTag(std::wstring& out, int tag, bool lineBreak) {
    std::wstring_view name = NameToWrite(tag);
    if (name.empty())
        return;
    AppendTagText(out, gTagIndentLevel, kMarkupOpen, name, lineBreak ? kMarkupCloseLine : kMarkupClose);
    if (lineBreak)
        ++gTagIndentLevel;
}

void AppendEndTag(std::wstring& out, int tag, bool lineBreak) {
    std::wstring_view name = NameToWrite(tag);
    if (name.empty())
        return;
    if (lineBreak)
        --gTagIndentLevel;
    AppendTagText(out, lineBreak ? gTagIndentLevel : 0, kMarkupOpenEnd, name, kMarkupCloseLine);
}

void AppendValueElementStart(std::wstring& out, int tag) {
    AppendStartTag(out, tag, false);
}

void AppendValueElementEnd(std::wstring& out, int tag) {
    AppendEndTag(out, tag, false);
}

void AppendPaddedIntegerElement(std::wstring& out, int tag, int64_t value, std::wstring_view pad) {
    char digits[24];
    const std::to_chars_result number = std::to_chars(digits, digits + sizeof digits, value);
    const size_t count = static_cast<size_t>(number.ptr - digits);
    std::wstring_view name = NameToWrite(tag);
    if (name.empty()) {
        out.append(pad);
        AppendNarrow(out, digits, number.ptr);
        out.append(pad);
        return;
    }
    // The whole line grows the text once.
    const size_t blanks = gTagIndentLevel > 0 ? 2 * static_cast<size_t>(gTagIndentLevel) : 0;
    const size_t at = out.size();
    out.resize(at + blanks + 2 * name.size() + 2 * pad.size() + count + 6);
    wchar_t* to = &out[at];
    std::wmemset(to, L' ', blanks);
    to += blanks;
    *to++ = L'<';
    to = std::wmemcpy(to, name.data(), name.size()) + name.size();
    *to++ = L'>';
    to = std::wmemcpy(to, pad.data(), pad.size()) + pad.size();
    for (size_t i = 0; i < count; ++i)
        *to++ = static_cast<wchar_t>(digits[i]);
    to = std::wmemcpy(to, pad.data(), pad.size()) + pad.size();
    *to++ = L'<';
    *to++ = L'/';
    to = std::wmemcpy(to, name.data(), name.size()) + name.size();
    *to++ = L'>';
    *to = L'\n';
}

void AppendValueElement(std::wstring& out, int tag, std::wstring_view text) {
    AppendValueElementStart(out, tag);
    out.append(text);
    AppendValueElementEnd(out, tag);
}

StMarkupWriter::StMarkupWriter(std::wostream& out) : m_out(out) {
    SMarkupTexts& texts = gMarkupTexts;
    // What the writers around this one gathered for the same stream comes before what this one
    // gathers.
    for (StMarkupWriter* outer : texts.writers)
        if (&outer->m_out == &out)
            outer->Hand();
    const size_t level = texts.writers.size();
    if (level == texts.texts.size())
        texts.texts.push_back(std::make_unique<std::wstring>());
    m_text = texts.texts[level].get();
    m_text->clear();
    texts.writers.push_back(this);
}

StMarkupWriter::~StMarkupWriter() {
    Hand();
    if (m_text->capacity() > kLargestKeptText)
        std::wstring().swap(*m_text);
    gMarkupTexts.writers.pop_back();
}

void StMarkupWriter::Hand() {
    if (!m_text->empty() && m_out.good() && m_out.rdbuf() &&
        m_out.rdbuf()->sputn(m_text->data(), static_cast<std::streamsize>(m_text->size())) !=
            static_cast<std::streamsize>(m_text->size()))
        m_out.setstate(std::ios_base::badbit);
    m_text->clear();
}

std::wstring RealToDocumentText(double value) {
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::wstring(buffer, result.ptr);
}

void AppendRealText(std::wstring& text, double value) {
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    AppendNarrow(text, buffer, result.ptr);
}

void AppendIntegerText(std::wstring& text, int64_t value) {
    char buffer[24];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    AppendNarrow(text, buffer, result.ptr);
}

std::wstring GetStartTagString(int tag) {
    std::wstring_view name = NameToWrite(tag);
    if (name.empty())
        return std::wstring();
    std::wstring text = L"<";
    text.append(name);
    text += L'>';
    return text;
}

std::wstring GetEndTagString(int tag) {
    std::wstring_view name = NameToWrite(tag);
    if (name.empty())
        return std::wstring();
    std::wstring text = L"</";
    text.append(name);
    text += L'>';
    return text;
}

// ---- Colours ----

// Colours are read through one stream per thread in the classic locale, given its text
// afresh each time: making a stream costs more than a colour, and every page object has several.
GXColor StringToColor(std::wstring_view text) {
    GXColor color; // black, opaque, standard index 0
    if (ColorFromWrittenText(text, color))
        return color;
    thread_local std::wistringstream stream = [] {
        std::wistringstream classic;
        classic.imbue(std::locale::classic());
        return classic;
    }();
    stream.str(std::wstring(text));
    stream.clear();
    ColorFromStream(stream, color);
    return color;
}

std::wstring ColorToString(const GXColor& color) {
    std::wstring text;
    text.reserve(48);
    AppendColorText(text, color);
    return text;
}
