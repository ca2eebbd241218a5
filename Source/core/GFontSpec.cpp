#include "core/GFontSpec.h"

#include "core/GFileIO.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <locale>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>

namespace {

std::mutex gFontFamiliesLock;
std::vector<std::wstring> gFontFamilies;
// Counts the changes of the family list, which can change the names fonts read.
std::atomic<uint64_t> gFontFamiliesGeneration{1};

// Texts every page object's font looks up as it is made or written, looked up again only when the
// string table changes (generation 0: not found, looked up every time).
thread_local std::wstring gCachedTexts[4];
thread_local uint64_t gCachedGenerations[4] = {};
const std::wstring& CachedText(const wchar_t* key, int slot) {
    return GetStringByKeyCached(key, gCachedTexts[slot], gCachedGenerations[slot]);
}
const wchar_t* const kDefaultFontKey = L"IDSX_DEFAULT_FONT_LINUX";
constexpr int kDefaultFontSlot = 1;
const std::wstring& SpaceText() {
    return CachedText(L"IDSX_SPACE", 0);
}

// The prefix of the numbers of a written colour.
const std::wstring& HexPrefixText() {
    return CachedText(L"IDSX_0X", 3);
}

// Every field, the colour's opacity and standard index and the rotation's bits included.
bool SameInEveryField(const GFontSpec& a, const GFontSpec& b) {
    return a == b && a.m_color.red == b.m_color.red && a.m_color.green == b.m_color.green &&
           a.m_color.blue == b.m_color.blue && a.m_color.alpha == b.m_color.alpha &&
           a.m_color.standardIndex == b.m_color.standardIndex &&
           std::memcmp(&a.m_rotation, &b.m_rotation, sizeof a.m_rotation) == 0;
}

// A copy in every field.
void CopyEveryField(GFontSpec& to, const GFontSpec& from) {
    to = from;
    to.m_color.alpha = from.m_color.alpha;
    to.m_color.standardIndex = from.m_color.standardIndex;
}

// The last "Font" elements read on this thread, each with its text up to and including the closing
// tag and the font before and after: a styled text holds a run for every change of style, and its
// runs mostly repeat a few fonts. Reading the same text into the same font gives the same font, as
// long as the names it reads stand as they did (the family list and the default font's name).
struct SReadFont {
    std::wstring text;
    std::wstring closingName;
    GFontSpec before;
    GFontSpec after;
    uint64_t families = 0;
    uint64_t defaultName = 0;
};
constexpr size_t kReadFontsKept = 8;
struct SReadFonts {
    SReadFont fonts[kReadFontsKept];
    size_t next = 0;
};
thread_local SReadFonts gReadFonts;
// The last "Font" elements written on this thread, with the font, the depth and the texts they were
// written with: a styled text writes one for every run, and its runs mostly repeat a few fonts.
struct SWrittenFont {
    GFontSpec font;
    int32_t depth = 0;
    std::wstring space;
    std::wstring prefix;
    std::wstring text;
};
constexpr size_t kWrittenFontsKept = 8;
struct SWrittenFonts {
    SWrittenFont fonts[kWrittenFontsKept];
    size_t next = 0;
    size_t kept = 0;
};
thread_local SWrittenFonts gWrittenFonts;

// Set while a font is read when an element took a way that depends on more than its text.
thread_local bool gReadBeyondText = false;
// Elements longer than this are not kept.
constexpr size_t kLongestKeptFont = 4096;

} // namespace

// ---- the system's font families and the default style ----

void SetSystemFontFamilies(const std::vector<std::wstring>& families) {
    std::lock_guard<std::mutex> guard(gFontFamiliesLock);
    gFontFamilies = families;
    ++gFontFamiliesGeneration;
}

std::wstring OSDefaultFontName() {
    const std::wstring& preferred = CachedText(kDefaultFontKey, kDefaultFontSlot);
    std::lock_guard<std::mutex> guard(gFontFamiliesLock);
    if (gFontFamilies.empty() ||
        std::find(gFontFamilies.begin(), gFontFamilies.end(), preferred) != gFontFamilies.end())
        return preferred;
    return gFontFamilies.front();
}

bool OSIsFontAvailable(const std::wstring& name) {
    std::lock_guard<std::mutex> guard(gFontFamiliesLock);
    return gFontFamilies.empty() ||
           std::find(gFontFamilies.begin(), gFontFamilies.end(), name) != gFontFamilies.end();
}

void InitDefaultTextStyle(GFontSpec& font, bool familyOne) {
    font.m_size = 12;
    const std::wstring& justification = CachedText(L"IDSX_TEXT_JUSTIFICATION_DEFAULT", 2);
    font.m_justification = justification == L"center" ? 1 : justification == L"right" ? 2 : 0;
    font.m_verticalJustification = 0;
    std::fill(std::begin(font.m_styles), std::end(font.m_styles), false);
    font.m_family = familyOne ? 1 : 3;
    font.SetFontName(OSDefaultFontName());
}

// ---- value semantics ----

GFontSpec::GFontSpec() {
    InitDefaultTextStyle(*this, false);
}

GFontSpec::GFontSpec(const GFontSpec& other) {
    CopyFields(other);
}

GFontSpec& GFontSpec::operator=(const GFontSpec& other) {
    if (this != &other)
        CopyFields(other);
    return *this;
}

GFontSpec::GFontSpec(GFontSpec&& other) noexcept {
    MoveFields(other);
}

GFontSpec& GFontSpec::operator=(GFontSpec&& other) noexcept {
    if (this != &other)
        MoveFields(other);
    return *this;
}

void GFontSpec::MoveFields(GFontSpec& other) {
    std::wstring name = std::move(other.m_name);
    other.m_name.clear();
    CopyFields(other);
    m_name = std::move(name);
}

void GFontSpec::CopyFields(const GFontSpec& other) {
    m_size = other.m_size;
    m_justification = other.m_justification;
    m_verticalJustification = other.m_verticalJustification;
    std::copy(std::begin(other.m_styles), std::end(other.m_styles), std::begin(m_styles));
    m_family = other.m_family;
    m_color.red = other.m_color.red;
    m_color.green = other.m_color.green;
    m_color.blue = other.m_color.blue;
    m_name = other.m_name;
    m_extra = other.m_extra;
    m_rotation = other.m_rotation;
}

bool GFontSpec::operator==(const GFontSpec& other) const {
    return m_size == other.m_size && m_justification == other.m_justification &&
           m_verticalJustification == other.m_verticalJustification && m_family == other.m_family &&
           m_name == other.m_name && AreColorsEqual(m_color, other.m_color) &&
           std::equal(std::begin(m_styles), std::end(m_styles), std::begin(other.m_styles)) &&
           m_extra == other.m_extra && m_rotation == other.m_rotation;
}

void GFontSpec::SetFontName(const std::wstring& name) {
    m_name = name.empty() || OSIsFontAvailable(name) ? name : OSDefaultFontName();
}

std::vector<std::pair<std::wstring, std::wstring>> GFontSpec::GetHTMLStyleTags() const {
    std::vector<std::pair<std::wstring, std::wstring>> tags;
    if (m_styles[kStyleBold])
        tags.emplace_back(GetStringByKey(L"IDSX_HTML_BOLD_BEGIN"), GetStringByKey(L"IDSX_HTML_BOLD_END"));
    if (m_styles[kStyleItalic])
        tags.emplace_back(GetStringByKey(L"IDSX_HTML_ITALIC_BEGIN"), GetStringByKey(L"IDSX_HTML_ITALIC_END"));
    if (m_styles[kStyleUnderline])
        tags.emplace_back(GetStringByKey(L"IDSX_HTML_UNDERLINE_BEGIN"),
                          GetStringByKey(L"IDSX_HTML_UNDERLINE_END"));
    return tags;
}

// ---- the "Font" element ----

void GFontSpec::WriteToXKDXStream(std::wostream& stream) const {
    StMarkupWriter writer(stream);
    AppendElements(writer.Text());
}

void GFontSpec::AppendElements(std::wstring& out) const {
    const std::wstring& space = SpaceText();
    const std::wstring& prefix = HexPrefixText();
    const int32_t depth = gTagIndentLevel;
    SWrittenFonts& written = gWrittenFonts;
    for (size_t i = 0; i < written.kept; ++i) {
        const SWrittenFont& font = written.fonts[i];
        if (font.depth == depth && SameInEveryField(*this, font.font) && font.space == space &&
            font.prefix == prefix) {
            out.append(font.text);
            return;
        }
    }
    const size_t at = out.size();
    AppendStartTag(out, kTagFont, true);
    auto integer = [&out, &space](int tag, int32_t value) {
        AppendPaddedIntegerElement(out, tag, value, space);
    };
    integer(kTagSize, m_size);
    integer(kTagJustification, m_justification);
    integer(kTagVerticalJustification, m_verticalJustification);
    AppendValueElementWith(out, kTagStyles, [&](std::wstring& text) {
        text += space;
        for (bool style : m_styles) {
            text += style ? L'1' : L'0';
            text += space;
        }
    });
    integer(kTagFamily, m_family);
    AppendValueElementWith(out, kTagColor, [this](std::wstring& text) { AppendColorText(text, m_color); });
    AppendValueElementWith(out, kTagName,
                           [this](std::wstring& text) { AppendWithCharactersEscaped(text, m_name, true); });
    AppendValueElementWith(out, kTagRotation,
                           [this](std::wstring& text) { AppendRealText(text, m_rotation); });
    AppendEndTag(out, kTagFont, true);
    if (gTagIndentLevel != depth || m_name.size() > kLongestKeptFont)
        return;
    SWrittenFont& kept = written.fonts[written.next];
    written.next = (written.next + 1) % kWrittenFontsKept;
    written.kept = std::max(written.kept, written.next == 0 ? kWrittenFontsKept : written.next);
    CopyEveryField(kept.font, *this);
    kept.depth = depth;
    kept.space = space;
    kept.prefix = prefix;
    kept.text.assign(out, at, std::wstring::npos);
}

void GFontSpec::ReadFromFile(GFileIO& reader) {
    const std::wstring_view ahead = reader.PeekBuffered();
    uint64_t families = 0, defaultName = 0;
    if (!ahead.empty()) {
        families = gFontFamiliesGeneration.load(std::memory_order_acquire);
        CachedText(kDefaultFontKey, kDefaultFontSlot);
        defaultName = gCachedGenerations[kDefaultFontSlot];
        for (const SReadFont& font : gReadFonts.fonts)
            if (!font.text.empty() && font.text.size() < ahead.size() && font.families == families &&
                font.defaultName == defaultName && defaultName != 0 &&
                ahead.compare(0, font.text.size(), font.text) == 0 && SameInEveryField(*this, font.before)) {
                reader.TakeBuffered(font.text.size(), font.closingName);
                CopyEveryField(*this, font.after);
                return;
            }
    }
    // The font as it was, for keeping the element read into it.
    std::optional<GFontSpec> before;
    if (!ahead.empty() && defaultName != 0) {
        before.emplace();
        CopyEveryField(*before, *this);
    }
    const uint32_t start = reader.GetCharactersRead();
    gReadBeyondText = false;
    bool handled = true;
    int tag;
    for (;;) {
        tag = reader.GetNextTag();
        if (!ProcessTag(reader, tag)) {
            handled = false;
            reader.FlushTag(tag);
        }
        if (tag == kTagClose || tag == kTagEndOfFile)
            break;
    }
    // Kept only when every element was read from its text alone and the whole element lay in the
    // buffer seen at the start (so that it was not refilled meanwhile).
    const size_t taken = reader.GetCharactersRead() - start;
    if (!before || !handled || gReadBeyondText || tag != kTagClose || taken >= ahead.size() ||
        taken > kLongestKeptFont || !reader.GetDamage().empty() ||
        families != gFontFamiliesGeneration.load(std::memory_order_acquire))
        return;
    SReadFont& kept = gReadFonts.fonts[gReadFonts.next];
    gReadFonts.next = (gReadFonts.next + 1) % kReadFontsKept;
    kept.text.assign(ahead.substr(0, taken));
    kept.closingName = reader.GetCurrentTagName();
    CopyEveryField(kept.before, *before);
    CopyEveryField(kept.after, *this);
    kept.families = families;
    kept.defaultName = defaultName;
}

bool GFontSpec::ProcessTag(GFileIO& reader, int32_t tag) {
    switch (tag) {
    case kTagSize:
        m_size = reader.GetTagInteger(tag);
        return true;
    case kTagJustification:
        m_justification = reader.GetTagInteger(tag);
        return true;
    case kTagVerticalJustification:
        m_verticalJustification = reader.GetTagInteger(tag);
        return true;
    case kTagStyles: {
        const std::wstring_view text = reader.GetTagContentView(tag);
        // Flags written as plain 0s and 1s read without the stream.
        const wchar_t* at = text.data();
        const wchar_t* end = at + text.size();
        bool plain = true;
        for (bool& style : m_styles) {
            int32_t value = 0;
            if (!ReadPlainDigits(at, end, value) || value > 1) {
                plain = false;
                break;
            }
            style = value == 1;
        }
        if (plain)
            return true;
        // One stream per thread, given each text afresh: making a stream costs more than the flags.
        thread_local std::wistringstream in = [] {
            std::wistringstream classic;
            classic.imbue(std::locale::classic());
            return classic;
        }();
        in.str(std::wstring(text));
        in.clear();
        for (bool& style : m_styles) {
            bool value = false;
            style = (in >> value) && value;
        }
        return true;
    }
    case kTagFamily:
        m_family = reader.GetTagInteger(tag);
        return true;
    case kTagColor: {
        GXColor color = StringToColor(reader.GetTagContentView(tag));
        m_color.red = color.red;
        m_color.green = color.green;
        m_color.blue = color.blue;
        return true;
    }
    case kTagName: {
        const std::wstring_view text = reader.GetTagContentView(tag);
        // A name without escapes (the most) is taken as it stands, in a text kept per thread.
        if (text.find(L"&#") != std::wstring_view::npos) {
            // An unknown escape is traced as it is met.
            gReadBeyondText = true;
            SetFontName(CopyWithCharacterEscapesReplaced(std::wstring(text)));
            return true;
        }
        thread_local std::wstring name;
        name.assign(text);
        SetFontName(name);
        return true;
    }
    case kTagRotation: {
        const std::wstring_view text = reader.GetTagContentView(tag);
        // A plain whole number (mostly "0") reads exactly without the stream, whatever the decimal point.
        const wchar_t* at = text.data();
        int32_t whole = 0;
        if (!text.empty() && text.size() <= 9 && ReadPlainDigits(at, at + text.size(), whole) &&
            at == text.data() + text.size() && text.front() >= L'0' && text.front() <= L'9')
            m_rotation = whole;
        else {
            // Read as the user's settings read numbers.
            m_rotation = StringToDouble(std::wstring(text));
            gReadBeyondText = true;
        }
        return true;
    }
    case kTagClose:
        return true;
    default:
        return false;
    }
}
