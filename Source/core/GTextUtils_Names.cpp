/*
 * Takes names, paths and short texts apart and puts them together, tells the format of imported
 * text from its first lines, and prepares texts for display. Functions that need a wording, a
 * separator or a marker read it by key from the string resources. The import functions share a
 * line reader that works on the stream's buffer and afterwards puts the position back, so a caller
 * can probe a stream before reading it. The text block estimate calls a width measure repeatedly
 * while it searches for a block shape that fits.
 */
#include "core/GTextUtils_Names.h"

#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <utility>

namespace {

// Both separators count on every platform, so a path written elsewhere is split as well.
const wchar_t kFolderSeparators[] = L"/\\";

std::wstring ReplaceEvery(const std::wstring& text, const std::wstring& find,
                          const std::wstring& replacement) {
    return ReplaceAllInString(text, find, replacement, L"", L"");
}

// The tokens of a text split at any of the delimiters, a run of delimiters counting as one, up to the
// first empty token (so a text that begins with a delimiter has none).
std::vector<std::wstring> FieldsUpToFirstEmpty(const std::wstring& text, const std::wstring& delimiters) {
    std::vector<std::wstring> fields;
    const auto isDelimiter = [&](wchar_t c) { return delimiters.find(c) != std::wstring::npos; };
    size_t i = 0;
    while (true) {
        size_t j = i;
        while (j < text.size() && !isDelimiter(text[j]))
            ++j;
        // Past the first token this is reached only at the end of the text, since the loop below
        // skips whole runs of delimiters: "12,,7" gives "12" and "7", and a trailing comma adds no
        // field.
        if (j == i)
            break;
        fields.push_back(text.substr(i, j - i));
        while (j < text.size() && isDelimiter(text[j]))
            ++j;
        i = j;
    }
    return fields;
}

// Reads the stream's buffer directly (its state flags are neither read nor set) and puts the read
// position back where it was when it is done, if the buffer can seek.
class StLineReader {
public:
    explicit StLineReader(std::wistream& stream) : fBuffer(stream.rdbuf()) {
        // A buffer that cannot seek reports -1, the same value fStart begins with, and the
        // destructor then leaves the position alone.
        if (fBuffer != nullptr)
            fStart = fBuffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    }
    ~StLineReader() {
        if (fBuffer != nullptr && fStart != std::wstreambuf::pos_type(std::wstreambuf::off_type(-1)))
            fBuffer->pubseekpos(fStart, std::ios_base::in);
    }
    // A copy would move the same buffer back a second time when it is destroyed.
    StLineReader(const StLineReader&) = delete;
    StLineReader& operator=(const StLineReader&) = delete;

    // The text up to the next carriage return or line feed; the run of line ends after it is consumed.
    std::wstring NextLine() {
        std::wstring line;
        if (fBuffer == nullptr)
            return line;
        std::wint_t c;
        // sgetc only looks at the character and sbumpc consumes it, so the line end that stops
        // this loop is still there for the next one.
        while ((c = fBuffer->sgetc()) != WEOF && !IsLineEnd(c)) {
            line += static_cast<wchar_t>(c);
            fBuffer->sbumpc();
        }
        // Takes "\r\n" as one line end and skips blank lines between two texts. A stream that
        // begins with a line end still gives an empty first line, and so does one that has no text
        // left.
        while ((c = fBuffer->sgetc()) != WEOF && IsLineEnd(c))
            fBuffer->sbumpc();
        return line;
    }

private:
    static bool IsLineEnd(std::wint_t c) { return c == L'\n' || c == L'\r'; }

    std::wstreambuf* fBuffer;
    std::wstreambuf::pos_type fStart = std::wstreambuf::pos_type(std::wstreambuf::off_type(-1));
};

bool AllFieldsAreDigits(const std::vector<std::wstring>& fields) {
    // True for an empty list as well; DetectTextImportFormat relies on knowing this when the
    // second line is blank or absent.
    return std::all_of(fields.begin(), fields.end(), [](const std::wstring& f) { return IsAllDigits(f); });
}

int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(value, INT32_MIN), INT32_MAX));
}

} // namespace

// ---- Paths and file names

std::wstring GetFileNameFromPath(const std::wstring& path) {
    // A path that ends with a separator gives an empty name, as nothing follows the last one.
    const size_t pos = path.find_last_of(kFolderSeparators);
    return pos == std::wstring::npos ? path : path.substr(pos + 1);
}

std::wstring GetFileNameWithoutExtension(const std::wstring& path) {
    const std::wstring name = GetFileNameFromPath(path);
    // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".txt" gives an empty name.
    const size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring GetFileExtension(const std::wstring& path) {
    const size_t dot = path.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : path.substr(dot);
}

std::wstring GetFolderFromPath(const std::wstring& path) {
    const size_t pos = path.find_last_of(kFolderSeparators);
    // The separator stays with the folder, so this result followed by GetFileNameFromPath's is the
    // whole path again.
    return pos == std::wstring::npos ? std::wstring() : path.substr(0, pos + 1);
}

std::string SplitCommonFolder(std::vector<std::string>& paths) {
    std::string common;
    for (const std::string& path : paths) {
        const size_t pos = path.rfind('\\');
        const std::string folder = pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
        if (common.empty())
            common = folder;
        // Nothing has been cut off yet at this point, so differing folders leave the paths as they
        // came.
        if (folder != common)
            return std::string();
    }
    if (!common.empty()) {
        // Runs only after every folder has been compared: "C:\d\a.txt" and "C:\d\b.txt" become
        // "a.txt" and "b.txt", with "C:\d\" returned.
        for (std::string& path : paths) {
            const size_t pos = path.rfind('\\');
            if (pos != std::string::npos)
                path.erase(0, pos + 1);
        }
    }
    return common;
}

double VersionFromFileName(const std::wstring& fileName, const std::wstring& pattern) {
    const std::wstring name = GetFileNameWithoutExtension(fileName);
    const std::wstring reduced = GetFileNameWithoutExtension(pattern);
    // The star's position in the pattern is used as a position in the name; the characters before
    // it are not compared. With "Data*.txt" and "Data123456.txt" the star is at 4, the digits are
    // "123456" and the version is 1.23456.
    const size_t star = reduced.find(L'*');
    // A pattern without a star gives npos, which is never below the name's size, so this test also
    // covers that case.
    const std::wstring digits = star < name.size() ? name.substr(star) : std::wstring();
    return static_cast<double>(StringToInt(digits)) / 100000.0;
}

// ---- Names

std::wstring MakeValidName(const std::wstring& name) {
    const std::wstring separator = GetStringByKey(L"IDSX_SEPARATOR");
    std::wstring result = name;
    // Removing one may bring the pieces of another together: go on until neither is left.
    do {
        // With the separator "::", the text :": holds none at first; taking out the quote makes
        // one, and the second pass removes it.
        if (!separator.empty())
            result = ReplaceEvery(result, separator, L"");
        result.erase(std::remove(result.begin(), result.end(), L'"'), result.end());
    } while (!separator.empty() && result.find(separator) != std::wstring::npos);
    // Names made up of nothing but quotes and separators end here, as does an empty name.
    if (result.empty())
        result = GetStringByKey(L"IDSX_BLANK_NAME");
    return result;
}

bool ContainsSeparatorOrQuote(const std::wstring& text) {
    if (text.find(L'"') != std::wstring::npos)
        return true;
    const std::wstring separator = GetStringByKey(L"IDSX_SEPARATOR");
    // The empty test is needed because find reports an empty string as present in every text.
    return !separator.empty() && text.find(separator) != std::wstring::npos;
}

std::wstring SplitTrailingNumber(const std::wstring& name, int32_t* number) {
    std::wstring stem = name;
    int32_t value = 0;
    // Only a number after a blank is split off: "Layer 12" gives "Layer" and 12, while "Layer12"
    // stays whole with 0. "Layer 0" also gives 0, so a caller must compare the stem to tell the
    // two cases apart.
    const size_t blank = name.rfind(L' ');
    if (blank != std::wstring::npos) {
        const std::wstring tail = name.substr(blank + 1);
        if (!tail.empty() && IsIntegerString(tail, nullptr)) {
            stem = name.substr(0, blank);
            value = static_cast<int32_t>(StringToInt(tail));
        }
    }
    if (number != nullptr)
        *number = value;
    return stem;
}

std::wstring ExtractPlaceholderValue(const std::wstring& name, const std::wstring& pattern,
                                     const std::wstring& placeholder) {
    const size_t at = pattern.find(placeholder);
    if (at == std::wstring::npos)
        return std::wstring();
    const std::wstring prefix = pattern.substr(0, at);
    const std::wstring suffix = pattern.substr(at + placeholder.size());
    // The prefix is searched from the front and the suffix from the back, so the value may itself
    // contain the suffix. With the pattern "Copy # of it", the placeholder "#" and the name "Copy
    // 12 of it", the value starts at 5, the suffix at 7, and "12" is returned. An empty suffix is
    // found at the end of the name.
    const size_t prefixAt = name.find(prefix);
    const size_t suffixAt = name.rfind(suffix);
    if (prefixAt == std::wstring::npos || suffixAt == std::wstring::npos)
        return std::wstring();
    const size_t start = prefixAt + prefix.size();
    if (suffixAt < start)
        return name.substr(start);
    return name.substr(start, suffixAt - start);
}

std::wstring ParenthesizeString(const std::wstring& text) {
    // Keeps an empty text from turning into a bare pair of parentheses.
    if (text.empty())
        return std::wstring();
    return ReplaceEvery(GetStringByKey(L"IDSX_PARENTHESIZE_STRING"),
                        GetStringByKey(L"IDSX_PARENTHESIZE_STRING_SUB"), text);
}

std::string ParenthesizeNarrowString(const std::string& text) {
    return text.empty() ? std::string() : "(" + text + ")";
}

// ---- Resource texts

std::wstring FormatFileSize(double bytes, bool allowGigabytes) {
    // Units are powers of 1000, not 1024.
    const double megabytes = bytes / 1000.0 / 1000.0;
    const wchar_t* key;
    double number;
    if (megabytes < 1.0) {
        key = L"IDSX_FILE_SIZE_KB";
        number = bytes / 1000.0;
    } else if (!allowGigabytes || megabytes / 1000.0 < 1.0) {
        key = L"IDSX_FILE_SIZE_MB";
        // One is added before the fraction is cut off: 1,500,000 bytes give 1.5 + 1 = 2.5, shown
        // as 2.
        number = megabytes + 1.0;
    } else {
        key = L"IDSX_FILE_SIZE_GB";
        number = megabytes / 1000.0;
    }
    // Kept within the unsigned 32-bit range, so that no size can make the conversion undefined.
    number = std::trunc(number);
    // Stays 0 for a negative or NaN size, since neither passes the comparisons below.
    uint32_t whole = 0;
    if (number >= 4294967295.0)
        whole = 4294967295u;
    else if (number > 0.0)
        whole = static_cast<uint32_t>(number);
    return ReplaceEvery(GetStringByKey(key), GetStringByKey(L"IDSX_FILE_SIZE_SUB"),
                        UnsignedLongToString(whole));
}

// ---- Text import

int CountFieldsInFirstLine(std::wistream& stream) {
    StLineReader reader(stream);
    const std::wstring line = reader.NextLine();
    // The count is taken before the reader's destructor puts the stream back. A line that starts
    // with a delimiter counts as 0 fields.
    return static_cast<int>(FieldsUpToFirstEmpty(line, L"\t,\r\n").size());
}

int DetectTextImportFormat(std::wistream& stream) {
    StLineReader reader(stream);
    const std::wstring line = reader.NextLine();
    const std::wstring ownExport = GetStringByKey(L"IDSX_KESTROM_FORMAT2");
    // Without the empty test a missing marker text would match every first line. The markers are
    // tried before the fields, so a marked line is never judged by its digits.
    if (!ownExport.empty() && line.find(ownExport) != std::wstring::npos)
        return 1;
    const std::wstring olderExport = GetStringByKey(L"IDSX_NW_CONFIGURATION");
    if (!olderExport.empty() && line.find(olderExport) != std::wstring::npos)
        return 3;
    const std::vector<std::wstring> fields = FieldsUpToFirstEmpty(line, L"\t,");
    if (fields.size() != 2 || !AllFieldsAreDigits(fields))
        return 4;
    // Two digit fields decide nothing alone; the next line does. "12,40" followed by "a,b" gives
    // 2, followed by "1,2" it gives 4. A following line without fields also gives 4.
    return AllFieldsAreDigits(FieldsUpToFirstEmpty(reader.NextLine(), L"\t,")) ? 4 : 2;
}

// ---- Text cleaning and lists

void TrimCharacter(std::wstring& text, wchar_t character) {
    const size_t first = text.find_first_not_of(character);
    // Covers an empty text and one made up of the character alone; the code below needs at least
    // one other character.
    if (first == std::wstring::npos) {
        text.clear();
        return;
    }
    const size_t last = text.find_last_not_of(character);
    text = text.substr(first, last - first + 1);
}

std::wstring KeepPrintableASCII(const std::wstring& text) {
    std::wstring result;
    for (wchar_t c : text)
        if (c >= 32 && c <= 126)
            result += c;
    return result;
}

std::wstring RemoveCharactersInSet(const std::wstring& text, const std::wstring& set) {
    std::wstring result;
    for (wchar_t c : text)
        if (set.find(c) == std::wstring::npos)
            result += c;
    return result;
}

std::wstring JoinWithCommas(const std::vector<std::wstring>& texts) {
    std::wstring result;
    for (size_t i = 0; i < texts.size(); ++i) {
        // The texts are not escaped, and the blank after the comma is not removed by the splitting
        // functions: "a, b" splits into "a" and " b".
        if (i > 0)
            result += L", ";
        result += texts[i];
    }
    return result;
}

namespace {
template <typename String> void SplitAtCommasInto(const String& text, std::vector<String>* pieces) {
    if (pieces == nullptr)
        return;
    // The pieces are cleared before the text is read, so the text must not be an element of the
    // same vector.
    pieces->clear();
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        if (comma == String::npos) {
            // Runs for every text, so there is at least one piece: an empty text gives one empty
            // piece, "a," gives "a" and an empty one, and "a,,b" gives three.
            pieces->push_back(text.substr(start));
            return;
        }
        pieces->push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}
} // namespace

void SplitAtCommas(const std::string& text, std::vector<std::string>* pieces) {
    SplitAtCommasInto(text, pieces);
}

void SplitWideAtCommas(const std::wstring& text, std::vector<std::wstring>* pieces) {
    SplitAtCommasInto(text, pieces);
}

// ---- Display

short GetLargeTextFontSize(short size, bool apply, void* target) {
    short result = size;
    if (GetAppLargeText()) {
        // The tests run upwards and the first match wins, so 9 and 10 both become 12. Sizes above
        // 14 match none and stay as they are.
        if (size < 7)
            result = 8;
        else if (size == 7)
            result = 9;
        else if (size == 8)
            result = 10;
        else if (size <= 10)
            result = 12;
        else if (size <= 12)
            result = 14;
        else if (size <= 14)
            result = 16;
    }
    // The target is used only here, so a caller that just wants the size passes apply as false.
    if (apply)
        OSApplyTextSize(result, target);
    return result;
}

GIntRect EstimateTextBlockRect(const std::wstring& text, const GIntRect& bounds, int32_t lineHeight,
                               int32_t minWidth) {
    return EstimateTextBlockRect(text, bounds, lineHeight, minWidth, &OSGetTextLength);
}

GIntRect EstimateTextBlockRect(const std::wstring& text, const GIntRect& bounds, int32_t lineHeight,
                               int32_t minWidth, const TextWidthMeasure& measure) {
    if (text.empty())
        return GIntRect();
    const int64_t boundsWidth = bounds.GetWidth();
    // The width of the first count characters; a negative measure counts as wider than the bounds.
    const auto widthOf = [&](int64_t count) -> int64_t {
        const int64_t width = measure(text.substr(0, static_cast<size_t>(count)));
        // Mapping a failed measure to a too large width makes the loops below go on to shorter
        // texts.
        return width < 0 ? boundsWidth + 1 : width;
    };
    const int64_t n = static_cast<int64_t>(text.size());
    int64_t width = widthOf(n);

    int64_t lineFeeds = 0;
    int64_t run = 0;
    int64_t longestRun = 0;
    for (wchar_t c : text) {
        if (c == L'\n') {
            ++lineFeeds;
            longestRun = std::max(longestRun, run);
            run = 0;
        } else {
            ++run;
        }
    }

    // Stays 0 when the text has no line feed, because longestRun is updated only at one; the
    // branch below then starts from the whole text.
    int64_t kept = longestRun;
    int64_t lineWidth = 0;
    if (kept > 0) {
        width = widthOf(kept);
        lineWidth = width;
    } else {
        kept = n;
        // Stops at one character even when that is too wide, so kept can be used as a divisor
        // below.
        while (kept > 1 && boundsWidth < width)
            width = widthOf(--kept);
    }
    const int64_t extraLines = lineFeeds > 0 ? lineFeeds - 1 : 1;
    const int64_t h = lineHeight;
    // Example without line feeds: 40 characters of width 10, bounds 200 wide, line height 12. The
    // loop above stops at kept 20 and width 200, so the height is 12 * (40 / 20 + 1) = 36 and the
    // right edge 225.
    int64_t bottom = h * (n / kept + extraLines);
    int64_t right = width + 25;

    // Narrow the block while it is much wider than tall.
    while (width > 3 * std::llabs(bottom)) {
        // Continuing with a minWidth of 0: 200 exceeds 3 * 36, so characters are dropped until 13
        // are kept. The width is then 130 and the height 12 * (3 + 1) = 48, and 130 no longer
        // exceeds 144.
        width = widthOf(--kept);
        // Must come before the divisions by kept and width below.
        if (kept == 0 || width == 0)
            break;
        right = width + 25;
        // The last term adds the lines that the longest run wraps into once the block is narrower
        // than it.
        bottom = h * (n / kept + extraLines + lineWidth / width);
        if (right < minWidth)
            break;
    }

    if (width <= 0)
        return GIntRect();
    // The extra line is added after the loop, so it plays no part in the width to height test. The
    // example above ends with a bottom of 60.
    bottom += h;
    // The sums are made in 64 bits and brought into range only here, so a large line height cannot
    // overflow on the way.
    return GIntRect(std::max<int32_t>(0, bounds.left), std::max<int32_t>(0, bounds.top),
                    std::min(ClampToInt32(right), bounds.right),
                    std::min(ClampToInt32(bottom), bounds.bottom));
}

std::wstring GetPlainTextForCharacter(uint16_t code) {
    static const struct {
        uint16_t code;
        const wchar_t* text;
    } kPlainTexts[] = {
        {176, L"x"},  {181, L"x"},  {177, L"x"},  {188, L"1/4"}, {189, L"1/2"}, {190, L"3/4"}, {221, L"Y^"},
        {253, L"y^"}, {352, L"S^"}, {353, L"s^"}, {178, L"^2"},  {62, L">"},    {60, L"<"},    {171, L"x"},
        {187, L"x"},  {183, L"x"},  {960, L"x"},  {169, L"x"},   {174, L"x"},
    };
    for (const auto& entry : kPlainTexts)
        if (entry.code == code)
            return entry.text;
    // An empty result means that the character has no plain form here.
    return std::wstring();
}

namespace {
// Marks that belong to the character before them: combining marks of the common scripts, the
// variation selectors and the zero-width joiner.
bool JoinsPreviousCharacter(wchar_t c) {
    static const std::pair<wchar_t, wchar_t> kRanges[] = {
        {0x0300, 0x036F}, {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05C7}, {0x0610, 0x061A},
        {0x064B, 0x065F}, {0x0670, 0x0670},   {0x06D6, 0x06ED},   {0x0900, 0x0903}, {0x093A, 0x094F},
        {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},   {0x200D, 0x200D},   {0x20D0, 0x20FF}, {0xFE00, 0xFE0F},
        {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0100, 0xE01EF},
    };
    // Both ends of a range belong to it. The search compares a single wchar_t, so the entries
    // above 0xFFFF can match only where that type is wider than 16 bits.
    for (const auto& [first, last] : kRanges)
        if (c >= first && c <= last)
            return true;
    return false;
}
} // namespace

std::wstring QuotedInMessage(const std::wstring& text) {
    size_t kept = text.size();
    if (kept > kQuotedTextLength) {
        kept = kQuotedTextLength;
        // The cut moves past marks that belong to the last kept character, so the quoted text may
        // be longer than kQuotedTextLength.
        while (kept < text.size() && JoinsPreviousCharacter(text[kept]))
            ++kept;
    }
    // U+2068 and the closing U+2069 isolate the text's direction, so that a right-to-left name
    // does not reorder the message around it.
    std::wstring quoted = L"\u2068" + text.substr(0, kept);
    // Tested against the final cut: when the loop above has reached the end, nothing was dropped
    // and no ellipsis is added.
    if (kept < text.size())
        quoted += L"\u2026";
    return quoted + L"\u2069";
}
