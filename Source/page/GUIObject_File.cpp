// The page-object elements of the document: writing and reading the elements every page object
// shares.
#include "page/GUIObject.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/GXColor.h"
#include "core/StLowerBroadcastLevel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwchar>
#include <locale.h>
#include <sstream>
#include <wchar.h>

namespace {

// The blank-separated numbers of an element, count of them at most; a word that reads as no number
// gives 0, missing words give 0. False when a number read is not finite (inf, nan, overflow).
// Numbers are read in the "C" locale whatever the process's numeric locale is.
const locale_t& ClassicLocale() {
    // Turns the shared state of a page object into document elements and back. WriteCommonElements
    // writes them in a fixed order, while ProcessTag takes them one at a time as the reader meets
    // them and passes tags it does not know to GStdObject. Bounds and offsets are read through
    // ReadNumbers, which splits the text into words and has each converted under the one "C"
    // locale made here on first use, so a decimal comma in the user's settings cannot change a
    // document's meaning. Links and owners are stored as bare IDs, to be checked after loading.
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

// A word's number as wcstod_l in the "C" locale reads it: plain decimal words through from_chars,
// which gives the same double, anything else through wcstod_l. False when the word reads as none.
bool ReadWord(const wchar_t* word, size_t length, double& value) {
    char narrow[64];
    // The word must hold at least one character, which ReadNumbers sees to. A leading "+" is left
    // to wcstod_l, since from_chars does not take it, and so are hexadecimal numbers, inf and nan,
    // whose letters fail the test below.
    bool plain = length < sizeof narrow && (word[0] == L'-' || (word[0] >= L'0' && word[0] <= L'9'));
    for (size_t i = 0; plain && i < length; ++i) {
        const wchar_t c = word[i];
        plain = (c >= L'0' && c <= L'9') || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E';
        narrow[i] = static_cast<char>(c);
    }
    if (plain) {
        // A number out of range, such as 1e400, is an error for from_chars and falls through to
        // wcstod_l, which gives infinity; ReadNumbers then refuses it.
        const std::from_chars_result result = std::from_chars(narrow, narrow + length, value);
        if (result.ec == std::errc() && result.ptr != narrow)
            return true;
    }
    // The word is a stretch of a longer text with no terminator of its own, and wcstod_l needs
    // one, hence the copy.
    const std::wstring copy(word, length);
    wchar_t* end = nullptr;
    value = wcstod_l(copy.c_str(), &end, ClassicLocale());
    // When no number could be read, end is left at the start of the word.
    return end != copy.c_str();
}

bool IsASCIISpace(wchar_t c) {
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

bool ReadNumbers(const std::wstring& text, double* values, size_t count) {
    // Text with a null or non-ASCII character takes the slower way through a stream below, which
    // knows more kinds of blanks.
    const bool ascii = std::all_of(text.begin(), text.end(), [](wchar_t c) { return c > 0 && c < 0x80; });
    if (ascii) {
        // Words split at the blanks of the "C" locale, as a stream in that locale splits them.
        size_t at = 0;
        for (size_t i = 0; i < count; ++i) {
            // Zero is stored first, so a missing or unreadable word needs no further handling: "1
            // x 3" read for four values gives 1, 0, 3, 0.
            values[i] = 0.0;
            while (at < text.size() && IsASCIISpace(text[at]))
                ++at;
            if (at == text.size())
                continue;
            const size_t begin = at;
            while (at < text.size() && !IsASCIISpace(text[at]))
                ++at;
            double value = 0.0;
            if (!ReadWord(text.data() + begin, at - begin, value))
                continue;
            // On this return the current value is 0 and the later ones are not set at all, so
            // callers must not use the array after false.
            if (!std::isfinite(value))
                return false;
            values[i] = value;
        }
        return true;
    }
    // One stream per thread, given the text afresh: making a stream costs more than the numbers.
    thread_local std::wistringstream in;
    in.str(text);
    // The last call usually left the stream at its end; without clearing that state each
    // extraction here would fail and all values would be 0.
    in.clear();
    std::wstring word;
    for (size_t i = 0; i < count; ++i) {
        values[i] = 0.0;
        if (!(in >> word))
            continue;
        wchar_t* end = nullptr;
        const double value = wcstod_l(word.c_str(), &end, ClassicLocale());
        if (end == word.c_str())
            continue;
        if (!std::isfinite(value))
            return false;
        values[i] = value;
    }
    return true;
}

bool ReadFlag(GFileIO& reader, int32_t tag) {
    // The number 1 alone means set; any other number reads as false.
    return StringToInt(reader.GetTagContent(tag)) == 1;
}

} // namespace

void GUIObject::WriteToXKDXStream(std::wostream& out) {
    GStdObject::WriteToXKDXStream(out);
    WriteCommonElements(out);
}

void GUIObject::WriteIDList(std::wostream& out, int32_t tag, std::vector<uint32_t> ids) {
    WriteValueElement(out, tag, IDVectorToString(ids, true, false));
}

void GUIObject::WriteCommonElements(std::wostream& out) {
    // The text and its generation are kept between calls, one pair for each thread, so that
    // objects written one after another can share the lookup.
    thread_local std::wstring spaceText;
    thread_local uint64_t spaceGeneration = 0;
    const std::wstring& space = GetStringByKeyCached(L"IDSX_SPACE", spaceText, spaceGeneration);
    const GRect b = GetDrawingBounds();
    WriteValueElementWith(out, kTagBounds, [&](std::wstring& text) {
        for (const double value : {b.left, b.top, b.right, b.bottom}) {
            AppendRealText(text, value);
            text += space;
        }
    });
    WriteValueElementWith(out, kTagSubordinateToID,
                          [this](std::wstring& text) { AppendIntegerText(text, fOwnerID); });
    const auto offset = GetSubordinateOffset();
    WriteValueElementWith(out, kTagSubordinateOffset, [&offset](std::wstring& text) {
        AppendRealText(text, offset.x);
        text += L' ';
        AppendRealText(text, offset.y);
    });
    WriteValueElementText(out, kTagBackgroundTransparent, FlagToDocumentText(GetTransparent()));
    WriteValueElementWith(out, kTagBackgroundColor,
                          [this](std::wstring& text) { AppendColorText(text, fBackgroundColor); });
    WriteValueElementText(out, kTagAddNewData, FlagToDocumentText(fAddNewData));
    WriteValueElementText(out, kTagLocked, FlagToDocumentText(fLocked));
    WriteValueElementText(out, kTagAutoCreated, FlagToDocumentText(fAutoCreated));
    WriteIDList(out, kTagGraphLinkedIDs, fXLinkIDs);
    // Vanished and repeated IDs are left out of the written text, while fYLinkIDs itself stays as
    // it is.
    WriteIDList(out, kTagYLinkedIDs, NormalizeIDVector(fYLinkIDs));
    fTextStyle.WriteToXKDXStream(out);
}

bool GUIObject::ProcessTag(GFileIO& reader, int32_t tag) {
    // The guard lives until the function returns and so spans all the setters called below.
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagBounds: {
        double v[4];
        // One number that is not finite, as in "1 2 inf 4", refuses the whole element and the
        // object keeps the bounds it had. The tag still counts as handled, so reading goes on with
        // the next.
        if (ReadNumbers(reader.GetTagContent(tag), v, 4))
            SetXBounds(GRect(v[0], v[1], v[2], v[3]));
        else
            Trace(L"GUIObject: bounds that are no finite numbers are passed over");
        return true;
    }
    case kTagSubordinateToID: {
        const int32_t owner = StringToInt(reader.GetTagContent(tag));
        // The owner is not looked up here, since it may come later in the document. Until it
        // exists GetOwner gives null, and ValidateLinks then clears an ID that still leads
        // nowhere, so that call belongs after the loading.
        SetOwnerID(static_cast<uint32_t>(owner));
        return true;
    }
    case kTagSubordinateOffset: {
        double v[2];
        if (ReadNumbers(reader.GetTagContent(tag), v, 2))
            SetSubordinateOffset(GRealPoint(v[0], v[1]));
        else
            Trace(L"GUIObject: an offset that is no finite number is passed over");
        return true;
    }
    case kTagBackgroundTransparent:
        SetTransparent(ReadFlag(reader, tag));
        return true;
    case kTagBackgroundColor:
        fBackgroundColor = StringToColor(reader.GetTagContent(tag));
        return true;
    case kTagAddNewData:
        fAddNewData = ReadFlag(reader, tag);
        return true;
    case kTagLocked:
        fLocked = ReadFlag(reader, tag);
        return true;
    case kTagAutoCreated:
        fAutoCreated = ReadFlag(reader, tag);
        return true;
    case kTagFont:
        fTextStyle.ReadFromFile(reader);
        return true;
    case kTagGraphLinkedIDs:
        // The setter stores IDs without asking whether their objects exist, so a graph can name
        // one that is read after it. AddXLinkIDs would pass over such an ID.
        SetXLinkIDs(ParseIDList(reader.GetTagContent(tag)));
        return true;
    case kTagYLinkedIDs:
        SetYLinkIDs(ParseIDList(reader.GetTagContent(tag)));
        return true;
    default:
        return GStdObject::ProcessTag(reader, tag);
    }
}
