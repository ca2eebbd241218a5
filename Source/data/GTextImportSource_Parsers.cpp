// The text import's layouts, which cut the text into blocks, and the row reader, which fills a
// block's columns from its rows.
#include "data/GTextImportSource.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "data/GColumn.h"
#include "data/STextImportReport.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <system_error>

namespace {

bool IsLineBreak(wchar_t c) {
    return c == L'\r' || c == L'\n';
}

// The lines of a text: blank lines are passed over, and an empty line means the text has ended.
class LineReader {
public:
    LineReader(const std::wstring& text, size_t position) : fText(text), fPosition(position) { SkipBreaks(); }

    // The next line; false at the end of the text. lineStart receives where it began.
    bool Next(std::wstring& line, size_t* lineStart = nullptr) {
        if (lineStart)
            *lineStart = fPosition;
        if (!TakeLine(line))
            return false;
        SkipBreaks();
        return true;
    }
    // The next line when it may be empty: only its own line end (CR LF, CR or LF) is passed over.
    bool NextKeepingEmpty(std::wstring& line) {
        if (!TakeLine(line))
            return false;
        const size_t size = fText.size();
        if (fPosition < size && fText[fPosition] == L'\r')
            ++fPosition;
        if (fPosition < size && fText[fPosition] == L'\n')
            ++fPosition;
        return true;
    }
    size_t Position() const { return fPosition; }

private:
    // The text up to the next line break (or the end), and the position moved onto that break; false
    // at the end of the text.
    bool TakeLine(std::wstring& line) {
        line.clear();
        const size_t size = fText.size();
        if (fPosition >= size)
            return false;
        size_t end = fPosition;
        while (end < size && !IsLineBreak(fText[end]))
            ++end;
        line.assign(fText, fPosition, end - fPosition);
        fPosition = end;
        return true;
    }
    void SkipBreaks() {
        const size_t size = fText.size();
        fPosition = std::min(fPosition, size);
        while (fPosition < size && IsLineBreak(fText[fPosition]))
            ++fPosition;
    }

    const std::wstring& fText;
    size_t fPosition;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsBlankTail(const char* first, const char* last) {
    for (; first != last; ++first)
        if (!IsBlank(*first))
            return false;
    return true;
}

bool IsSeparator(wchar_t c, const wchar_t* separators) {
    for (; *separators; ++separators)
        if (c == *separators)
            return true;
    return false;
}

// The fields of a line. In merge mode a run of separators counts as one (a line that begins with a
// separator still gives an empty first field); in exact mode two separators give an empty field
// between them. With quotes, a field that begins with a double quote runs to its closing quote,
// separators inside it included, "" inside it standing for one quote; the enclosing quotes go.
std::vector<std::wstring> SplitFields(const std::wstring& line, const wchar_t* separators, bool merge,
                                      bool quotes = false) {
    std::vector<std::wstring> fields;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        std::wstring field;
        if (quotes && line[i] == L'"') {
            ++i;
            while (i < n) {
                if (line[i] == L'"') {
                    if (i + 1 < n && line[i + 1] == L'"') {
                        field += L'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            while (i < n && !IsSeparator(line[i], separators))
                field += line[i++];
        } else {
            const size_t start = i;
            while (i < n && !IsSeparator(line[i], separators))
                ++i;
            field.assign(line, start, i - start);
        }
        fields.push_back(field);
        if (i < n)
            ++i; // the separator
        if (merge)
            while (i < n && IsSeparator(line[i], separators))
                ++i;
    }
    return fields;
}

// Fields split at tabs and commas (merge mode). A line that begins with a separator has an empty
// first field, which counts: the rows, read in exact mode, have it too.
int32_t CountFields(const std::wstring& line) {
    return static_cast<int32_t>(std::min<size_t>(SplitFields(line, L"\t,", true).size(), INT32_MAX));
}

// How many fields SplitFields(line, L"\t", false) gives: one more than the tabs, but a tab at the end
// starts none.
size_t CountTabbedFields(const std::wstring& line) {
    if (line.empty())
        return 0;
    const auto tabs = static_cast<size_t>(std::count(line.begin(), line.end(), L'\t'));
    return tabs + (line.back() == L'\t' ? 0 : 1);
}

std::wstring FieldAt(const std::vector<std::wstring>& fields, size_t index) {
    return index < fields.size() ? fields[index] : std::wstring();
}

// The number a field holds, read as StringToDoubleWithDecimalPoint reads it: blanks around it, the
// reading decimal point as the point, one finite number and nothing else. Plain numbers take a fast
// way; anything unusual goes the general way. The value is not clamped (the column clamps it);
// beyond is set when its magnitude passes what the columns keep.
bool ReadNumber(const wchar_t* first, const wchar_t* last, wchar_t point, double& value, bool& beyond) {
    char buffer[64];
    size_t length = 0;
    bool plain = last - first < static_cast<std::ptrdiff_t>(sizeof buffer);
    for (const wchar_t* p = first; p != last; ++p) {
        wchar_t c = *p;
        if (c == point)
            c = L'.';
        if ((c >= L'0' && c <= L'9') || c == L'.' || c == L'+' || c == L'-' || c == L'e' || c == L'E' ||
            c == L' ' || c == L'\t') {
            if (plain)
                buffer[length++] = static_cast<char>(c);
        } else if (c >= 0 && c < 0x80 && !(c >= L'\v' && c <= L'\r')) {
            return false; // a text: no number, nor a blank around one, holds this character
        } else {
            plain = false;
        }
    }
    if (!plain) {
        double read = 0;
        const std::wstring field(first, last);
        const bool ok = StringToDoubleWithDecimalPoint(field, &read);
        value = read;
        beyond = ok && std::fabs(read) >= kHugeValue && IsBeyondValidRange(field);
        // The reading keeps a number too near zero at the smallest magnitude: the column's rule decides.
        double unranged = read;
        if (ok && std::fabs(read) == kTinyValue && ReadNumberBeforeRange(field, unranged))
            value = unranged;
        return ok;
    }
    // Most fields are one unsigned or negative number: from_chars reads it to the same double as
    // strtod (both round correctly), without the locale and without a call per character.
    const char* const stop = buffer + length;
    const char* begin = buffer;
    while (begin != stop && IsBlank(*begin))
        ++begin;
    double read = 0;
    const std::from_chars_result fast = std::from_chars(begin, stop, read);
    if (fast.ec == std::errc() && fast.ptr != begin && IsBlankTail(fast.ptr, stop) && std::isfinite(read)) {
        value = read;
        beyond = std::fabs(read) > kHugeValue;
        return true;
    }
    // A leading plus, a value beyond the double range or no number at all: strtod decides, with the
    // classic rules whatever the user's locale.
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    buffer[length] = '\0';
    char* end = nullptr;
    read = strtod_l(buffer, &end, classic);
    if (end == buffer || !IsBlankTail(end, stop))
        return false;
    // Beyond the double range the stream refuses the number too.
    if (!std::isfinite(read))
        return false;
    value = read;
    beyond = std::fabs(read) > kHugeValue;
    return true;
}

// What a field gave its column.
enum class EField { kNumber, kBeyond, kNearZero, kBlank, kText, kQuotedText };

// The number as the column's range rule keeps it.
EField AppendNumber(GColumn* column, double value, bool beyond) {
    const bool nearZero = !beyond && IsBeyondColumnRange(value);
    column->AppendValue(KeepInColumnRange(value));
    return beyond ? EField::kBeyond : nearZero ? EField::kNearZero : EField::kNumber;
}

// A clock time in the column's time-of-day format, as the program writes the cells of a time-of-day
// column, makes a column that holds no value yet a time-of-day column, and is a time there.
bool AppendTimeOfDay(GColumn* column, const std::wstring& text) {
    if (!ReadsAsTimeOfDay(text, column->m_timeOfDayFormat))
        return false;
    if (!column->IsTimeOfDay()) {
        if (column->m_dataType != kColumnNumber)
            return false;
        for (uint32_t row = 0; row < column->GetNumRows(); ++row)
            if (column->m_cells.Status(row) != kCellBlank && !column->GetCellTextAt(row).empty())
                return false;
        column->SetDataType(kColumnTimeOfDay1);
    }
    const double value =
        ParseColumnValueText(text, column->GetDisplayFormat(), std::numeric_limits<double>::quiet_NaN());
    if (!std::isfinite(value))
        return false;
    column->AppendValue(value);
    return true;
}

EField AppendField(GColumn* column, const wchar_t* first, const wchar_t* last, const STextImportBlock& block,
                   wchar_t point, bool quoted, std::wstring& scratch) {
    double value = 0;
    bool beyond = false;
    if (!quoted) {
        if (block.swapDecimal) {
            scratch.assign(first, last);
            for (wchar_t& c : scratch)
                if (c == block.decimalFrom)
                    c = block.decimalTo;
            if (ReadNumber(scratch.data(), scratch.data() + scratch.size(), point, value, beyond))
                return AppendNumber(column, value, beyond);
        } else if (ReadNumber(first, last, point, value, beyond)) {
            return AppendNumber(column, value, beyond);
        }
    }
    const wchar_t* text = first;
    while (text != last && (*text == L' ' || *text == L'\t'))
        ++text;
    const wchar_t* textEnd = last;
    while (textEnd != text && (textEnd[-1] == L' ' || textEnd[-1] == L'\t'))
        --textEnd;
    // The text the program writes for a number that is not one (the text export's) reads back as such.
    if (!quoted && text != textEnd && std::wstring(text, textEnd) == GetStringByKey(L"IDSX_NOT_A_NUMBER")) {
        column->AppendEmptyNumber();
        return EField::kNumber;
    }
    if (!quoted && text != textEnd && AppendTimeOfDay(column, std::wstring(text, textEnd)))
        return EField::kNumber;
    if (quoted) {
        column->AppendText(std::wstring(first, last));
        return first == last ? EField::kBlank : EField::kQuotedText;
    }
    // The program's own export writes a row with nothing in it as one blank.
    column->AppendText(text == textEnd && block.blanksAreEmpty ? std::wstring() : std::wstring(first, last));
    return text == textEnd ? EField::kBlank : EField::kText;
}

// The line numbers of row starts, counted lazily from the last one asked for: a carriage return, a
// line feed or the pair ends one line.
class LineCounter {
public:
    explicit LineCounter(const std::wstring& text) : fText(text) {}
    uint64_t LineAt(size_t position) {
        for (; fPosition < position; ++fPosition) {
            const wchar_t c = fText[fPosition];
            if (c == L'\n' ||
                (c == L'\r' && (fPosition + 1 == fText.size() || fText[fPosition + 1] != L'\n')))
                ++fLine;
        }
        return fLine;
    }

private:
    const std::wstring& fText;
    size_t fPosition = 0;
    uint64_t fLine = 1;
};

// The names of a header line, split in merge mode, a quoted name being one field; each is a column's
// name and short name, with the default units. An empty name (a header that begins with a separator,
// as the index column of many programs' files has, or "") is a column of the default name: the rows
// hold a field for it.
void TakeHeaderNames(STextImportBlock& block, const std::wstring& header, const wchar_t* separators) {
    for (std::wstring name : SplitFields(header, separators, true, true)) {
        if (name.empty())
            name = GetStringByKey(L"IDSX_COLUMN");
        block.columnNames.push_back(name);
        block.shortNames.push_back(name);
        block.units.push_back(GetStringByKey(L"IDSX_DEFAULT_UNITS"));
    }
    block.columnCount = static_cast<int32_t>(block.columnNames.size());
}

// A first line holds column names when none of its fields reads as a number and one of them holds a
// character that no number is written with: "1e400" is a number too large to read, not a name.
bool HoldsNames(const std::vector<std::wstring>& fields, wchar_t point) {
    const std::wstring numeric = std::wstring(L"0123456789.+-eE \t") + point;
    bool named = false;
    for (const std::wstring& field : fields) {
        double value = 0;
        bool beyond = false;
        if (ReadNumber(field.data(), field.data() + field.size(), point, value, beyond))
            return false;
        named = named || field.find_first_not_of(numeric) != std::wstring::npos;
    }
    return named;
}

} // namespace

STextImportBlock GTextImportSource::NewBlock() const {
    STextImportBlock block;
    block.commasSeparate = GetReadingDecimalPoint() != L',';
    return block;
}

bool GTextImportSource::ParseOwnExport(const std::wstring& text) {
    const std::wstring marker = GetStringByKey(L"IDSX_KESTROM_FORMAT2");
    LineReader lines(text, 0);
    std::wstring current;
    lines.Next(current);
    std::wstring line;
    while (!current.empty()) {
        STextImportBlock block = NewBlock();
        block.commasSeparate = false;
        block.blanksAreEmpty = true;
        // The export quotes a text that would read as no text.
        block.quotedFields = true;
        // The heading lines may be empty (the units of columns without units): each is one line.
        lines.NextKeepingEmpty(line);
        wchar_t decimal = line.empty() ? L'.' : line.back();
        if (decimal != L'.' && decimal != L',')
            decimal = L'.';
        block.decimalFrom = decimal;
        block.decimalTo = GetReadingDecimalPoint();
        block.swapDecimal = block.decimalFrom != block.decimalTo;
        lines.NextKeepingEmpty(block.name);
        std::wstring names, shortNames, units;
        lines.NextKeepingEmpty(names);
        lines.NextKeepingEmpty(shortNames);
        lines.NextKeepingEmpty(units);
        block.columnCount = CountFields(names);
        const auto nameFields = SplitFields(names, L"\t", true);
        const auto shortFields = SplitFields(shortNames, L"\t", true);
        const auto unitFields = SplitFields(units, L"\t", true);
        for (size_t i = 0; i < static_cast<size_t>(block.columnCount); ++i) {
            block.columnNames.push_back(FieldAt(nameFields, i));
            block.shortNames.push_back(FieldAt(shortFields, i));
            block.units.push_back(FieldAt(unitFields, i));
        }
        block.startPosition = lines.Position();
        current.clear();
        block.endPosition = text.size();
        size_t lineStart = 0;
        while (lines.Next(line, &lineStart)) {
            if (line.find(marker) != std::wstring::npos) {
                block.endPosition = lineStart;
                current = line;
                break;
            }
            block.endPosition = lines.Position();
        }
        m_blocks.push_back(block);
    }
    return true;
}

bool GTextImportSource::ParseCountedTabbed(const std::wstring& text) {
    LineReader lines(text, 0);
    std::wstring first, names, units, line;
    lines.Next(first);
    lines.Next(names);
    lines.Next(units);
    const int32_t blocks = StringToInt(FieldAt(SplitFields(first, L"\t", true), 1));
    const auto nameFields = SplitFields(names, L"\t", true);
    const auto unitFields = SplitFields(units, L"\t", true);
    // The counts come from the file: they stop where the text ends.
    for (int32_t b = 0; b < blocks; ++b) {
        STextImportBlock block = NewBlock();
        block.commasSeparate = false;
        if (!lines.Next(line))
            break;
        block.name = line.substr(0, line.size() - 1);
        if (!lines.Next(line))
            break;
        const auto counts = SplitFields(line, L"\t", true);
        block.columnCount = std::max(StringToInt(FieldAt(counts, 0)), 0);
        const int32_t rows = StringToInt(FieldAt(counts, 1));
        block.columnNames = nameFields;
        block.shortNames = nameFields;
        block.units = unitFields;
        block.startPosition = lines.Position();
        size_t widest = std::max(nameFields.size(), unitFields.size());
        for (int32_t r = 0; r < rows && lines.Next(line); ++r)
            widest = std::max(widest, CountTabbedFields(line));
        block.endPosition = lines.Position();
        // A count no line of the block comes near would only make empty columns.
        block.columnCount =
            std::min(block.columnCount, static_cast<int32_t>(std::min<size_t>(widest, INT32_MAX)));
        m_blocks.push_back(block);
    }
    return true;
}

bool GTextImportSource::ParseDisplayTable(const std::wstring& text) {
    LineReader lines(text, 0);
    std::wstring line;
    bool found = false;
    while (!found && lines.Next(line))
        found = line.find(L"Display: TABLE") != std::wstring::npos;
    found = false;
    while (!found && lines.Next(line))
        found = line == L"Data";
    std::wstring setNames, names, units;
    lines.Next(setNames);
    lines.Next(names);
    lines.Next(units);
    // No data-set name found: nothing to make.
    const auto blockNames = SplitFields(setNames, L"\t", true);
    if (!found || blockNames.empty())
        return true;
    const int32_t total = CountFields(names);
    const auto k = static_cast<int32_t>(blockNames.size());
    const int32_t perBlock = k == 1 ? total : total / k;
    const auto nameFields = SplitFields(names, L"\t", true);
    const auto unitFields = SplitFields(units, L"\t", true);
    const size_t start = lines.Position();
    size_t end = text.size();
    size_t lineStart = 0;
    while (lines.Next(line, &lineStart)) {
        if (line.find(L"EndTable") != std::wstring::npos) {
            end = lineStart;
            break;
        }
        end = lines.Position();
    }
    size_t field = 0;
    for (int32_t j = 0; j < k; ++j) {
        STextImportBlock block = NewBlock();
        block.commasSeparate = false;
        block.name = blockNames[static_cast<size_t>(j)];
        block.columnCount = perBlock;
        block.fieldsToPassOver = k == 1 ? 0 : j * perBlock;
        block.ownsRowEnd = j == k - 1;
        for (int32_t c = 0; c < perBlock; ++c, ++field) {
            block.columnNames.push_back(FieldAt(nameFields, field));
            block.shortNames.push_back(FieldAt(nameFields, field));
            block.units.push_back(FieldAt(unitFields, field));
        }
        block.startPosition = start;
        block.endPosition = end;
        m_blocks.push_back(block);
    }
    return true;
}

bool GTextImportSource::ParsePlainColumns(const std::wstring& text) {
    LineReader lines(text, 0);
    std::wstring first;
    if (!lines.Next(first))
        return false;
    STextImportBlock block = NewBlock();
    block.name = GetFileNameWithoutExtension(m_filePath);
    block.columnCount = CountFields(first);
    block.startPosition = 0;
    block.endPosition = text.size();
    // A field in double quotes is one field, as in a comma-separated file.
    block.quotedFields = true;
    // A first line of names is the header, taken as a comma-separated file's is, split as the rows
    // are.
    const wchar_t* const separators = block.commasSeparate ? L"\t," : L"\t";
    if (HoldsNames(SplitFields(first, separators, true, true), GetReadingDecimalPoint())) {
        TakeHeaderNames(block, first, separators);
        block.startPosition = lines.Position();
    }
    m_blocks.push_back(block);
    return true;
}

bool GTextImportSource::ParseCommaSeparated(const std::wstring& text) {
    STextImportBlock block = NewBlock();
    block.name = GetFileNameWithoutExtension(m_filePath);
    block.quotedFields = true;
    // A file for other programs: commas separate fields and numbers have the point, whatever the
    // user's decimal point.
    block.commasSeparate = true;
    block.classicNumbers = true;
    LineReader lines(text, 0);
    std::wstring header;
    lines.Next(header);
    TakeHeaderNames(block, header, L"\t,");
    // Spreadsheets under a comma-decimal locale write their "CSV" with semicolons between fields: each
    // line of such a file is kept whole as text in one column, its decimal commas too, and the report
    // says so.
    block.semicolonsFound = block.columnCount == 1 && header.find(L';') != std::wstring::npos;
    if (block.semicolonsFound) {
        block.commasSeparate = false;
        block.quotedFields = false;
    }
    block.startPosition = lines.Position();
    block.endPosition = text.size();
    m_blocks.push_back(block);
    return true;
}

bool GTextImportSource::ReadBlockRows(const std::wstring& text, const STextImportBlock& block,
                                      const std::vector<GColumn*>& columns,
                                      const std::function<bool(size_t)>& keepGoing,
                                      STextImportReport* report) {
    const size_t end = std::min(block.endPosition, text.size());
    if (block.startPosition >= end)
        return true;
    const bool commas = block.commasSeparate;
    const auto isSeparator = [commas](wchar_t c) { return c == L'\t' || (commas && c == L','); };
    const wchar_t point = block.classicNumbers ? L'.' : GetReadingDecimalPoint();
    const wchar_t* const textEnd = text.data() + text.size();
    const wchar_t* const rowsEnd = text.data() + end;
    const wchar_t* p = text.data() + block.startPosition;
    std::wstring scratch;
    std::wstring unquoted;
    uint32_t rowsToCheck = kRowsBetweenCancelChecks;
    LineCounter lineCounter(text);
    const wchar_t* rowStart = p;
    auto note = [&](EField field, const wchar_t* first, const wchar_t* last) {
        if (report == nullptr || field == EField::kNumber || field == EField::kBlank)
            return;
        const uint64_t line = lineCounter.LineAt(static_cast<size_t>(rowStart - text.data()));
        if (field == EField::kText || field == EField::kQuotedText) {
            report->unreadable.Note(line);
        } else if (field == EField::kNearZero) {
            report->nearZero.Note(line);
        } else if (report->clamped++ == 0) {
            while (first != last && (*first == L' ' || *first == L'\t'))
                ++first;
            while (last != first && (last[-1] == L' ' || last[-1] == L'\t'))
                --last;
            report->firstClamped.assign(first, last);
            report->firstClampedLine = line;
        }
    };
    for (;;) {
        while (p != textEnd && IsLineBreak(*p))
            ++p;
        if (p >= rowsEnd)
            break;
        if (--rowsToCheck == 0) {
            rowsToCheck = kRowsBetweenCancelChecks;
            if (keepGoing && !keepGoing(static_cast<size_t>(p - text.data())))
                return false;
        }
        rowStart = p;
        const wchar_t* lineEnd = p;
        while (lineEnd != textEnd && !IsLineBreak(*lineEnd))
            ++lineEnd;
        // Fields that belong to other blocks, in merge mode.
        for (int32_t skip = 0; skip < block.fieldsToPassOver && p != lineEnd; ++skip) {
            while (p != lineEnd && !isSeparator(*p))
                ++p;
            while (p != lineEnd && isSeparator(*p))
                ++p;
        }
        bool more = p != lineEnd;
        bool shortRow = false;
        for (GColumn* column : columns) {
            if (!more) {
                column->AppendText(std::wstring());
                shortRow = true;
                continue;
            }
            if (block.quotedFields && *p == L'"') {
                unquoted.clear();
                ++p;
                while (p != lineEnd) {
                    if (*p == L'"') {
                        if (p + 1 != lineEnd && p[1] == L'"') {
                            unquoted += L'"';
                            p += 2;
                            continue;
                        }
                        ++p;
                        break;
                    }
                    unquoted += *p++;
                }
                while (p != lineEnd && !isSeparator(*p))
                    unquoted += *p++;
                note(AppendField(column, unquoted.data(), unquoted.data() + unquoted.size(), block, point,
                                 true, scratch),
                     rowStart, rowStart);
            } else {
                const wchar_t* const fieldStart = p;
                while (p != lineEnd && !isSeparator(*p))
                    ++p;
                note(AppendField(column, fieldStart, p, block, point, false, scratch), fieldStart, p);
            }
            // Exact mode: one separator ends the field; at the end of the line no field follows.
            if (p != lineEnd)
                ++p;
            else
                more = false;
        }
        // A row that ends early, or holds more than blanks and separators after its last field, when
        // no other block's fields follow.
        bool longRow = false;
        if (block.ownsRowEnd)
            for (; !longRow && p != lineEnd; ++p)
                longRow = !isSeparator(*p) && *p != L' ';
        if (report != nullptr && (shortRow || longRow) && !columns.empty())
            report->ragged.Note(lineCounter.LineAt(static_cast<size_t>(rowStart - text.data())));
        p = lineEnd;
    }
    return true;
}
