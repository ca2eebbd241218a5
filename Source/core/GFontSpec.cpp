#include "core/GFontSpec.h"

#include "core/GFileIO.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"

#include <algorithm>
#include <locale>
#include <mutex>
#include <ostream>
#include <sstream>

namespace {

std::mutex gFontFamiliesLock;
std::vector<std::wstring> gFontFamilies;

// Texts every page object's font looks up as it is made or written, looked up again only when the
// string table changes.
const std::wstring& CachedText(const wchar_t* key, int slot) {
    thread_local std::wstring texts[3];
    thread_local uint64_t generations[3] = {};
    return GetStringByKeyCached(key, texts[slot], generations[slot]);
}
const std::wstring& SpaceText() {
    return CachedText(L"IDSX_SPACE", 0);
}

} // namespace

// ---- the system's font families and the default style ----

void SetSystemFontFamilies(const std::vector<std::wstring>& families) {
    std::lock_guard<std::mutex> guard(gFontFamiliesLock);
    gFontFamilies = families;
}

std::wstring OSDefaultFontName() {
    const std::wstring& preferred = CachedText(L"IDSX_DEFAULT_FONT_LINUX", 1);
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
}

void GFontSpec::ReadFromFile(GFileIO& reader) {
    for (;;) {
        int tag = reader.GetNextTag();
        if (!ProcessTag(reader, tag))
            reader.FlushTag(tag);
        if (tag == kTagClose || tag == kTagEndOfFile)
            return;
    }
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
        else
            m_rotation = StringToDouble(std::wstring(text));
        return true;
    }
    case kTagClose:
        return true;
    default:
        return false;
    }
}
