/*
 * Parses XML text into trees of GXMLElement, tolerating some damage. ReadDocument loads the whole
 * stream and reads one top-level element after another; for each, ReadStart takes the tag, has
 * ParseTagText split it and collects the text in front of the first child. Before each further
 * child the innermost open element is checked for its closing tag. The only state shared between
 * the steps is the position in the stream's buffer, so each step must leave it exactly where the
 * next one expects it.
 */
#include "core/GXMLReader.h"

#include "core/GTextUtils_Escapes.h"
#include "core/GUtils.h"

#include <iterator>
#include <sstream>

namespace {

const char* const kSourceFile = "GXMLReader";
constexpr wint_t kEnd = std::char_traits<wchar_t>::eof();

bool IsSpace(wint_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

// Printable: neither a C0 nor a C1 control character, nor DEL. Fixed, so that reading does not depend
// on the process locale.
bool IsPrintable(wint_t c) {
    return c != kEnd && c >= 0x20 && !(c >= 0x7F && c < 0xA0);
}

// Decides whether a "<" inside character data begins a tag; only ASCII letters and the underscore
// count.
bool IsNameStart(wint_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_';
}

// Character access straight on the stream's buffer.
class SInput {
public:
    // Reading past the stream object leaves its state flags alone, so the end shows only as kEnd
    // and not through the stream's eof state.
    explicit SInput(std::wistream& stream) : fBuffer(stream.rdbuf()) {}
    bool IsValid() const { return fBuffer != nullptr; }
    wint_t Peek() { return fBuffer->sgetc(); }
    wint_t Get() { return fBuffer->sbumpc(); }
    // Steps back over the character just taken by Get; the callers need one step at most.
    void PutBack() { fBuffer->sungetc(); }
    bool AtEnd() { return Peek() == kEnd; }
    void SkipSpace() {
        while (IsSpace(Peek()))
            Get();
    }

private:
    std::wstreambuf* fBuffer;
};

// One tag, comments included.
bool ReadOneTag(SInput& in, std::wstring& text) {
    text.clear();
    // Tested before the blanks are skipped, so the trace appears only when nothing at all is left;
    // input ending in blanks fails at the next test without it.
    if (in.AtEnd()) {
        Trace(L"end of file detected", kSourceFile, "ReadTag", __LINE__);
        return false;
    }
    in.SkipSpace();
    if (in.Peek() != L'<')
        return false;
    in.Get();
    const wint_t kind = in.Peek();
    // The character that must stand before the ending ">": a question mark for declarations, a
    // hyphen for tags starting with an exclamation mark, 0 for ordinary tags, which end at the
    // first ">" outside quotes.
    const wchar_t closer = kind == L'?' ? L'?' : kind == L'!' ? L'-' : 0;
    bool inQuotes = false;
    for (;;) {
        const wint_t c = in.Get();
        if (c == kEnd)
            return false;
        if (c == L'>') {
            // A ">" inside a quoted value, as in a b="x>y", is part of an ordinary tag's text. In
            // a comment quotes mean nothing and only "->" ends it.
            if (closer == 0 ? !inQuotes : !text.empty() && text.back() == closer)
                return true;
        } else if (c == L'"' && closer == 0) {
            // A quote behind a backslash does not close the value. ParseTagText follows the same
            // rule; if they differed, the two would disagree on where a value ends.
            if (!(inQuotes && !text.empty() && text.back() == L'\\'))
                inQuotes = !inQuotes;
        }
        text += static_cast<wchar_t>(c);
    }
}

bool IsComment(const std::wstring& tagText) {
    return tagText.compare(0, 3, L"!--") == 0;
}

bool ReadTagFrom(SInput& in, std::wstring& text) {
    while (ReadOneTag(in, text)) {
        if (!IsComment(text))
            return true;
    }
    return false;
}

// True means the whole closing tag has been consumed. When some other tag follows, the input is
// left in front of its "<" for the next read.
bool PeekForClosingTagFrom(SInput& in, const std::wstring& name) {
    in.SkipSpace();
    if (in.Peek() != L'<')
        return false;
    in.Get();
    if (in.Peek() != L'/') {
        // Only the "<" was taken, the character behind it just peeked at, so one step back
        // restores the tag for ReadStart.
        in.PutBack();
        return false;
    }
    in.Get();
    std::wstring closing;
    for (wint_t c = in.Peek(); c != kEnd && c != L'>' && !IsSpace(c); c = in.Peek())
        closing += static_cast<wchar_t>(in.Get());
    if (closing != name) {
        // A damaged file: the element ends here, and the rest of this tag fails as the next tag.
        Trace(L"Closing tag </" + closing + L"> does not close <" + name + L">", kSourceFile,
              "PeekForClosingTag", __LINE__);
        return false;
    }
    // Whatever stands between the name and ">" is skipped, and the end of the input closes the
    // element too.
    for (wint_t c = in.Get(); c != kEnd && c != L'>'; c = in.Get()) {
    }
    return true;
}

// Character data in front of the first child, as it stands.
void ReadText(SInput& in, std::wstring& text) {
    // Only leading blanks and control characters are dropped; blanks at the end of the text stay
    // in it.
    for (wint_t c = in.Peek(); c != kEnd && (IsSpace(c) || !IsPrintable(c)); c = in.Peek())
        in.Get();
    const wint_t first = in.Peek();
    if (first == kEnd || first == L'<')
        return;
    for (;;) {
        const wint_t c = in.Get();
        if (c == kEnd)
            return;
        if (c == L'<') {
            const wint_t next = in.Peek();
            // Any other "<" is kept as text, so "a < b" survives whole. A comment behind the first
            // text character is therefore kept as text too, while one directly after the start tag
            // is left for ReadTagFrom to skip.
            if (IsNameStart(next) || next == L'/') {
                in.PutBack();
                return;
            }
        }
        text += static_cast<wchar_t>(c);
    }
}

enum class EStart {
    kFailed,  // no element: the tag did not read or parse
    kDone,    // a self-closing element
    kOpen,    // its children follow
    kClosing, // a closing tag came where a child was due (behind a comment)
};

// The start tag of one element, its name and attributes and its text.
EStart ReadStart(std::wistream& stream, SInput& in, GXMLElement& element, std::wstring& tag, bool asChild) {
    if (!ReadTagFrom(in, tag)) {
        std::wstring word;
        // This takes the word off the input rather than just looking at it, so later reading goes
        // on behind it.
        stream >> word;
        Trace(L"ReadTag() failed!  Next string:", kSourceFile, "ReadElement", __LINE__);
        Trace(word, kSourceFile, "ReadElement", __LINE__);
        return EStart::kFailed;
    }
    if (asChild && !tag.empty() && tag[0] == L'/')
        return EStart::kClosing;
    std::wstring name;
    std::vector<GXMLAttribute> attributes;
    bool selfClosing = false;
    const bool parsed = ParseTagText(tag, name, attributes, selfClosing);
    // Name and attributes are set even when parsing failed, so a caller's top-level element may
    // hold partial content after a false result. A failed child is discarded.
    element.SetName(name);
    for (const auto& attribute : attributes)
        element.AppendAttribute(attribute.first, attribute.second);
    if (!parsed)
        return EStart::kFailed;
    if (selfClosing)
        return EStart::kDone;
    std::wstring text;
    ReadText(in, text);
    element.SetText(text);
    return EStart::kOpen;
}

// Elements are read with a stack of open elements, not by recursion, so that nesting depth is bounded
// only by the input.
bool ReadElementFrom(std::wistream& stream, GXMLElement& element) {
    SInput in(stream);
    if (!in.IsValid())
        return false;
    std::wstring tag;
    switch (ReadStart(stream, in, element, tag, false)) {
    case EStart::kFailed:
        return false;
    case EStart::kDone:
        return true;
    default:
        break;
    }
    // The pointers are not owned: each child belongs to its parent before it is pushed, and the
    // top element belongs to the caller.
    std::vector<GXMLElement*> open{&element};
    while (!open.empty()) {
        GXMLElement* parent = open.back();
        if (PeekForClosingTagFrom(in, parent->GetName())) {
            open.pop_back();
            continue;
        }
        auto child = std::make_unique<GXMLElement>();
        switch (ReadStart(stream, in, *child, tag, true)) {
        case EStart::kFailed:
            // A child that cannot be read ends its parent instead of failing the whole element.
            // Input that stops early thus closes the open elements one by one, and the result is
            // still true.
            open.pop_back();
            break;
        case EStart::kClosing: {
            // For "/item " the blank is at 5, so 4 characters from position 1 give "item". Without
            // a blank the count is huge and substr takes the rest.
            const std::wstring closing = tag.substr(1, tag.find_first_of(L" \t\n\r\v\f") - 1);
            if (closing != parent->GetName())
                Trace(L"Closing tag </" + closing + L"> does not close <" + parent->GetName() + L">",
                      kSourceFile, "ReadElement", __LINE__);
            // The innermost element is closed whatever the name says; a mismatch is only traced.
            open.pop_back();
            break;
        }
        case EStart::kDone:
            // Not pushed on the stack, since no closing tag will follow.
            parent->AddChild(std::move(child));
            break;
        case EStart::kOpen:
            open.push_back(parent->AddChild(std::move(child)));
            break;
        }
    }
    return true;
}

// Question marks count as blanks here, so the one that ends a declaration is not taken for an
// attribute name.
void SkipSpaceAndQuestionMarks(const std::wstring& text, size_t& at) {
    while (at < text.size() && (IsSpace(text[at]) || text[at] == L'?'))
        ++at;
}

} // namespace

bool ReadTag(std::wistream* stream, std::wstring* tagText) {
    if (!Assert(stream != nullptr && tagText != nullptr, kSourceFile, "ReadTag", __LINE__))
        return false;
    tagText->clear();
    // A new SInput for each call loses nothing, as the position lives in the stream's buffer.
    // Callers can mix these functions on one stream.
    SInput in(*stream);
    return in.IsValid() && ReadTagFrom(in, *tagText);
}

bool PeekForClosingTag(std::wistream* stream, const std::wstring& name) {
    if (!Assert(stream != nullptr, kSourceFile, "PeekForClosingTag", __LINE__))
        return false;
    SInput in(*stream);
    return in.IsValid() && PeekForClosingTagFrom(in, name);
}

bool ReadElement(std::wistream* stream, GXMLElement* element) {
    if (!Assert(stream != nullptr && element != nullptr, kSourceFile, "ReadElement", __LINE__))
        return false;
    return ReadElementFrom(*stream, *element);
}

bool ParseTagText(const std::wstring& tagText, std::wstring& name, std::vector<GXMLAttribute>& attributes,
                  bool& selfClosing) {
    // The output arguments keep their former contents in this case.
    if (tagText.empty())
        return false;
    const size_t size = tagText.size();
    size_t at = 0;
    while (at < size && !IsSpace(tagText[at]))
        ++at;
    // The name runs to the first blank, so a declaration keeps its question mark and is named
    // "?xml".
    name = tagText.substr(0, at);
    bool result = !name.empty();
    SkipSpaceAndQuestionMarks(tagText, at);
    // A slash where an attribute name would start ends the list.
    while (at < size && tagText[at] != L'/') {
        const size_t nameStart = at;
        while (at < size && !IsSpace(tagText[at]) && tagText[at] != L'=')
            ++at;
        std::wstring attributeName = tagText.substr(nameStart, at - nameStart);
        SkipSpaceAndQuestionMarks(tagText, at);
        while (at < size && tagText[at++] != L'=') {
        }
        while (at < size && IsSpace(tagText[at]))
            ++at;
        std::wstring value;
        // A value is taken only from double quotes; without them the attribute gets an empty text.
        if (at < size && tagText[at] == L'"') {
            // An opening quote as the last character has no value behind it. Parsing stops, and
            // the attributes found so far stay in the list.
            if (at + 1 == size) {
                result = false;
                break;
            }
            ++at;
            while (at < size) {
                const wchar_t c = tagText[at++];
                if (c == L'"')
                    break;
                value += c;
                // The backslash and the quote both go into the value, so this quote does not end
                // it; escapes are replaced once the value is complete.
                if (c == L'\\' && at < size && tagText[at] == L'"')
                    value += tagText[at++];
            }
            ReplaceCharacterEscapesWithCharacters(value);
        }
        attributes.emplace_back(std::move(attributeName), std::move(value));
        SkipSpaceAndQuestionMarks(tagText, at);
    }
    // A declaration ends in a question mark and so counts as a complete element without children.
    const wchar_t last = tagText.back();
    selfClosing = last == L'/' || last == L'?';
    return result;
}

bool ReadDocument(std::wistream* stream, GXMLElementList* list) {
    if (!Assert(stream != nullptr && list != nullptr, kSourceFile, "ReadDocument", __LINE__))
        return false;
    list->clear();
    if (stream->rdbuf() == nullptr)
        return false;
    // With all the text in memory, stepping back one character does not depend on how the caller's
    // stream buffers its input.
    std::wstring text{std::istreambuf_iterator<wchar_t>(*stream), std::istreambuf_iterator<wchar_t>()};
    std::wistringstream in(std::move(text));
    SInput input(in);
    while (!input.AtEnd()) {
        auto element = std::make_unique<GXMLElement>();
        // On failure the elements read before stay in the list. A declaration in front of the root
        // is an element of its own, so the root is then the second entry.
        if (!ReadElementFrom(in, *element))
            return false;
        list->push_back(std::move(element));
        // Without this, a line break after the last element would count as more input and make the
        // document fail.
        for (wint_t c = input.Peek(); IsSpace(c) || c == L'?'; c = input.Peek())
            input.Get();
    }
    return !list->empty();
}
