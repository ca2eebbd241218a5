// The column's document element: its settings, one element a line, and its rows in the ColumnCells
// element, one line a row. Free texts are written escaped (the angle brackets, the ampersand and
// line breaks among them) and read back unescaped; texts of older documents hold no escapes and
// read as they stand.
//
// Numbers are written in their shortest form that reads back to the same double, in the "C" form
// whatever the user's decimal point; the rows go through a buffer of their own and are parsed by
// hand, so large columns cost little more than the characters they take.

#include "data/GColumn.h"

#include "core/GFileIO.h"
#include "core/GKRXStreambuf.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <deque>
#include <future>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* const kSourceFile = "GColumn";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

SColumnDocumentLink gDocumentLink;

// The shortest text of x that reads back to x; "nan", "inf" and "-inf" for the others. The buffer
// holds at least 32 characters; the length is answered.
size_t FormatRealChars(double x, char* buffer) {
    std::to_chars_result result = std::to_chars(buffer, buffer + 32, x);
    return static_cast<size_t>(result.ptr - buffer);
}

std::wstring FormatReal(double x) {
    char buffer[32];
    size_t length = FormatRealChars(x, buffer);
    return std::wstring(buffer, buffer + length);
}

// The free text as the document holds it: the document escapes, and line breaks as escapes too, so
// that the text stays on its line.
std::wstring EscapeText(const std::wstring& text) {
    std::wstring escaped = CopyWithCharactersEscaped(text, true);
    if (escaped.find_first_of(L"\r\n") == std::wstring::npos)
        return escaped;
    std::wstring result;
    result.reserve(escaped.size() + 8);
    for (wchar_t c : escaped) {
        if (c == L'\r' || c == L'\n')
            result += MakeCharacterEscape(static_cast<uint16_t>(c), false);
        else
            result += c;
    }
    return result;
}

void WriteValueElement(std::wostream& out, int tag, const std::wstring& content) {
    WriteStartTag(out, tag, false);
    out << content;
    WriteEndTag(out, tag, false);
}

const wchar_t* FlagText(bool flag) {
    return flag ? L"1" : L"0";
}

bool ReadFlag(GFileIO& reader, int32_t tag) {
    return StringToInt(reader.GetTagContent(tag)) == 1;
}

const wchar_t* const kGeoRoleTexts[] = {L"n-a", L"lat", L"lon", L"alt", L"spd", L"dir"};

// Gathers the row lines and hands them to the stream's buffer in large pieces. A stream that has
// failed gets nothing; a buffer that takes less than it is given fails the stream.
class SRowWriter {
public:
    explicit SRowWriter(std::wostream& stream)
        : fStream(stream), fDocumentBuffer(dynamic_cast<GKRXStreambuf*>(stream.rdbuf())) {}
    ~SRowWriter() { Flush(); }
    SRowWriter(const SRowWriter&) = delete;
    SRowWriter& operator=(const SRowWriter&) = delete;

    void Reserve(size_t count) {
        if (fLength + count > kCapacity)
            Flush();
    }
    void Put(wchar_t c) { fText[fLength++] = c; }
    void PutNarrow(const char* text, size_t length) {
        for (size_t i = 0; i < length; ++i)
            fText[fLength++] = static_cast<unsigned char>(text[i]);
    }
    void PutInteger(int32_t value) {
        char buffer[16];
        std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
        PutNarrow(buffer, static_cast<size_t>(result.ptr - buffer));
    }
    // ASCII texts of any length. A document stream takes them as they stand, after what is gathered.
    void PutNarrowText(const char* text, size_t length) {
        if (fDocumentBuffer && length > 0) {
            Flush();
            if (fStream.good() && fStream.rdbuf() == fDocumentBuffer &&
                fDocumentBuffer->PutASCII(text, static_cast<std::streamsize>(length)) !=
                    static_cast<std::streamsize>(length))
                fStream.setstate(std::ios_base::badbit);
            return;
        }
        for (size_t done = 0; done < length;) {
            if (fLength == kCapacity)
                Flush();
            size_t step = std::min(length - done, kCapacity - fLength);
            wchar_t* to = fText + fLength;
            for (size_t i = 0; i < step; ++i)
                to[i] = static_cast<unsigned char>(text[done + i]);
            fLength += step;
            done += step;
        }
    }
    // Texts of any length.
    void PutText(const std::wstring& text) {
        for (size_t done = 0; done < text.size();) {
            if (fLength == kCapacity)
                Flush();
            size_t step = std::min(text.size() - done, kCapacity - fLength);
            std::wmemcpy(fText + fLength, text.data() + done, step);
            fLength += step;
            done += step;
        }
    }
    void Flush() {
        if (fLength > 0 && fStream.good() && fStream.rdbuf() &&
            fStream.rdbuf()->sputn(fText, static_cast<std::streamsize>(fLength)) !=
                static_cast<std::streamsize>(fLength))
            fStream.setstate(std::ios_base::badbit);
        fLength = 0;
    }

    // A marker line's beginning: "Z", the status, a blank, the kind and ":".
    void PutMarker(int32_t status, int32_t kind) {
        Reserve(32);
        Put(L'Z');
        PutInteger(status);
        Put(L' ');
        PutInteger(kind);
        Put(L':');
    }

    static constexpr size_t kCapacity = 16384;

private:
    std::wostream& fStream;
    GKRXStreambuf* const fDocumentBuffer; // the stream's buffer when it is a document stream's
    wchar_t fText[kCapacity];
    size_t fLength = 0;
};

// A valid finite number: its row is the number alone.
bool IsPlainRow(const GCell& cell) {
    return cell.m_cellStatus == kCellValid && cell.m_cellKind == kCellNumber &&
           std::isfinite(cell.m_cellValue);
}

void WriteCellLine(SRowWriter& writer, const GCell& cell) {
    const bool number = cell.m_cellKind == kCellNumber;
    const bool finite = std::isfinite(cell.m_cellValue);
    if (IsPlainRow(cell)) {
        writer.Reserve(40);
        char buffer[32];
        writer.PutNarrow(buffer, FormatRealChars(cell.m_cellValue, buffer));
        writer.Put(L'\n');
        return;
    }
    writer.PutMarker(cell.m_cellStatus, cell.m_cellKind);
    if (cell.m_cellStatus == kCellBlank) {
        // A blank row's content is not read back.
    } else if (number) {
        // A number that is not finite is written as "#", which reads back as a number holding NaN
        // (an empty value text would read back as a text row).
        writer.Reserve(40);
        if (finite) {
            char buffer[32];
            writer.PutNarrow(buffer, FormatRealChars(cell.m_cellValue, buffer));
        } else {
            writer.Put(L'#');
        }
    } else {
        writer.PutText(EscapeText(cell.m_cellText));
    }
    writer.Reserve(1);
    writer.Put(L'\n');
}

// The lines of the plain rows of a block of cells and, for each row, where its line ends in text; a
// row that is not plain ends where the row before it ended. Blocks are used over and over, so that
// their memory is set up once.
struct SRowBlock {
    static constexpr size_t kRows = 16384;
    static constexpr size_t kRoom = 32; // the longest number and its line break, with room to spare

    std::unique_ptr<char[]> text{new char[kRows * kRoom]};
    std::unique_ptr<uint32_t[]> ends{new uint32_t[kRows]};
    size_t rows = 0;
    std::future<void> formatted;

    void Format(const GCell* first, const GCell* last) {
        char* const start = text.get();
        char* out = start;
        rows = static_cast<size_t>(last - first);
        for (size_t i = 0; i < rows; ++i) {
            if (IsPlainRow(first[i])) {
                out += FormatRealChars(first[i].m_cellValue, out);
                *out++ = '\n';
            }
            ends[i] = static_cast<uint32_t>(out - start);
        }
    }
};

// Writes the rows of cells. Formatting the numbers costs far more than writing them: a long column
// has its plain rows formatted a block at a time on worker threads, a few blocks ahead of the
// writing, which stays here and in order. The workers only read the cells and fill their own block.
void WriteCellLines(SRowWriter& writer, const std::vector<GCell>& cells) {
    const size_t count = cells.size();
    const size_t blocks = (count + SRowBlock::kRows - 1) / SRowBlock::kRows;
    const size_t ahead = std::min<size_t>(std::thread::hardware_concurrency(), 8);
    if (blocks < 4 || ahead < 2) {
        for (const GCell& cell : cells)
            WriteCellLine(writer, cell);
        return;
    }
    std::vector<SRowBlock> ring(ahead);
    auto launch = [&](size_t b) {
        const GCell* first = cells.data() + b * SRowBlock::kRows;
        const GCell* last = cells.data() + std::min(count, (b + 1) * SRowBlock::kRows);
        SRowBlock& block = ring[b % ahead];
        // Without a thread to spare the block is formatted when it is waited for.
        block.formatted = std::async(std::launch::async | std::launch::deferred,
                                     [&block, first, last]() { block.Format(first, last); });
    };
    for (size_t b = 0; b < blocks && b < ahead; ++b)
        launch(b);
    for (size_t b = 0; b < blocks; ++b) {
        SRowBlock& block = ring[b % ahead];
        block.formatted.get();
        const GCell* first = cells.data() + b * SRowBlock::kRows;
        uint32_t runStart = 0;
        uint32_t done = 0;
        for (size_t i = 0; i < block.rows; ++i) {
            if (block.ends[i] != done) {
                done = block.ends[i];
                continue;
            }
            writer.PutNarrowText(block.text.get() + runStart, done - runStart);
            runStart = done;
            WriteCellLine(writer, first[i]);
        }
        writer.PutNarrowText(block.text.get() + runStart, done - runStart);
        if (b + ahead < blocks)
            launch(b + ahead);
    }
}

bool IsBlankCharacter(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\v' || c == L'\f';
}

// The number at the start of a row line, as a classic-locale stream reads it: leading blanks, an
// optional sign, digits with an optional decimal point and exponent; what follows is not looked at.
// NaN when the line does not begin with a number. The value is the one strtod gives.
double ParseRowNumber(const wchar_t* p, const wchar_t* end) {
    while (p < end && IsBlankCharacter(*p))
        ++p;
    const wchar_t* const start = p;
    char buffer[80];
    size_t length = 0;
    if (p < end && (*p == L'+' || *p == L'-')) {
        if (*p == L'-')
            buffer[length++] = '-';
        ++p;
    }
    bool anyDigit = false;
    auto takeDigits = [&]() {
        while (p < end && *p >= L'0' && *p <= L'9' && length < sizeof buffer - 1) {
            buffer[length++] = static_cast<char>(*p++);
            anyDigit = true;
        }
    };
    takeDigits();
    if (p < end && *p == L'.' && length < sizeof buffer - 1) {
        buffer[length++] = '.';
        ++p;
        takeDigits();
    }
    if (!anyDigit)
        return kNaN;
    if (p < end && (*p == L'e' || *p == L'E') && length < sizeof buffer - 3) {
        const wchar_t* exponent = p + 1;
        size_t saved = length;
        buffer[length++] = 'e';
        if (exponent < end && (*exponent == L'+' || *exponent == L'-'))
            buffer[length++] = static_cast<char>(*exponent++);
        p = exponent;
        bool exponentDigits = false;
        while (p < end && *p >= L'0' && *p <= L'9' && length < sizeof buffer - 1) {
            buffer[length++] = static_cast<char>(*p++);
            exponentDigits = true;
        }
        if (!exponentDigits)
            length = saved;
    }
    // A number too long for the buffer is read from the line as it stands.
    if (p < end && *p >= L'0' && *p <= L'9')
        return std::wcstod(std::wstring(start, end).c_str(), nullptr);
    double value = kNaN;
    std::from_chars_result result = std::from_chars(buffer, buffer + length, value);
    if (result.ec == std::errc::result_out_of_range) {
        buffer[length] = '\0';
        value = std::strtod(buffer, nullptr);
    } else if (result.ec != std::errc()) {
        return kNaN;
    }
    return value;
}

// Reads "Z", the status and the kind of a marker line; a missing number keeps 1.
void ParseMarker(const wchar_t* p, const wchar_t* end, int32_t& status, int32_t& kind) {
    status = 1;
    kind = 1;
    while (p < end && IsBlankCharacter(*p))
        ++p;
    if (p < end)
        ++p; // the marker character
    auto readInteger = [&](int32_t& value) {
        while (p < end && IsBlankCharacter(*p))
            ++p;
        const wchar_t* start = p;
        bool negative = false;
        if (p < end && (*p == L'+' || *p == L'-')) {
            negative = *p == L'-';
            ++p;
        }
        int64_t read = 0;
        const wchar_t* digits = p;
        while (p < end && *p >= L'0' && *p <= L'9') {
            if (read < (int64_t{1} << 32))
                read = read * 10 + (*p - L'0');
            ++p;
        }
        if (p == digits) {
            p = start;
            return false;
        }
        if (negative)
            read = -read;
        if (read >= std::numeric_limits<int32_t>::min() && read <= std::numeric_limits<int32_t>::max())
            value = static_cast<int32_t>(read);
        return true;
    };
    if (readInteger(status))
        readInteger(kind);
}

// Whether the number needs the automatic display precision looked at (AppendValue's quick test).
void NoteValueForPrecision(GColumn& column, double x) {
    if (column.m_bAutomaticDecimal && column.m_bPrecisionDecimal && column.m_precision <= 8)
        column.UpdateAutomaticPrecision(x);
}

// Appends the rows of a ColumnCells element's content, taken in runs as the reader hands them over:
// whole lines are read where they stand, and only a line cut by the end of a run is gathered.
class SCellReader {
public:
    explicit SCellReader(GColumn& column)
        : fColumn(column), fDefaultKind(column.m_dataType == kColumnText ? kCellText : kCellNumber) {}

    void Take(const wchar_t* p, size_t length) {
        const wchar_t* const end = p + length;
        if (!fCarry.empty()) {
            const wchar_t* lineEnd = FindLineEnd(p, end);
            fCarry.append(p, lineEnd);
            if (lineEnd == end)
                return;
            ReadLine(fCarry.data(), fCarry.data() + fCarry.size());
            fCarry.clear();
            p = lineEnd + 1;
        }
        while (p < end) {
            const wchar_t* lineEnd = FindLineEnd(p, end);
            if (lineEnd == end) {
                fCarry.assign(p, end);
                return;
            }
            if (lineEnd != p)
                ReadLine(p, lineEnd);
            p = lineEnd + 1;
        }
    }
    // The last line, which ends without a line break.
    void Finish() {
        if (!fCarry.empty())
            ReadLine(fCarry.data(), fCarry.data() + fCarry.size());
        fCarry.clear();
        MoveRowsToColumn();
    }

private:
    static const wchar_t* FindLineEnd(const wchar_t* p, const wchar_t* end) {
        while (p < end && *p != L'\n' && *p != L'\r')
            ++p;
        return p;
    }

    void ReadLine(const wchar_t* line, const wchar_t* lineEnd) {
        GCell cell;
        const wchar_t* marker = std::wmemchr(line, L'Z', static_cast<size_t>(lineEnd - line));
        if (!marker) {
            double x = ParseRowNumber(line, lineEnd);
            if (!std::isnan(x))
                x = ClampToValidRange(x);
            cell = GCell(x, kCellValid, kCellNumber);
            NoteValueForPrecision(fColumn, x);
        } else {
            int32_t status = 1;
            int32_t kind = 1;
            ParseMarker(line, lineEnd, status, kind);
            const wchar_t* colon = std::wmemchr(line, L':', static_cast<size_t>(lineEnd - line));
            std::wstring valueText = colon ? std::wstring(colon + 1, lineEnd) : std::wstring(line, lineEnd);
            if (fDefaultKind == kCellText || kind == kCellText) {
                cell = GCell(0.0, kCellValid, kCellText);
                cell.m_cellText = CopyWithCharacterEscapesReplaced(valueText);
            } else if (!valueText.empty() && valueText[0] == L'#') {
                cell = GCell(kNaN, kCellValid, kCellNumber);
            } else {
                double x = StringToDouble(valueText);
                if (std::isfinite(x)) {
                    cell = GCell(x, kCellValid, kCellNumber);
                    NoteValueForPrecision(fColumn, x);
                } else {
                    cell = GCell(0.0, kCellValid, kCellText);
                    cell.m_cellText = CopyWithCharacterEscapesReplaced(valueText);
                }
            }
            cell.m_cellStatus = status;
        }

        if (cell.m_cellStatus == kCellBlank) {
            ++fPendingBlanks;
            return;
        }
        if (fPendingBlanks > 0) {
            MoveRowsToColumn();
            for (; fPendingBlanks > 0; --fPendingBlanks)
                fColumn.AppendValue(kNaN);
        }
        if (fRows.empty() || fRows.back().size() == kRowsPerPiece) {
            fRows.emplace_back();
            fRows.back().reserve(kRowsPerPiece);
        }
        fRows.back().push_back(std::move(cell));
    }

    // The rows gathered so far go to the column in one allocation, so that a long column is not
    // copied over and over as it grows.
    void MoveRowsToColumn() {
        size_t count = 0;
        for (const std::vector<GCell>& piece : fRows)
            count += piece.size();
        if (count == 0)
            return;
        std::vector<GCell>& cells = fColumn.m_cells;
        if (cells.capacity() - cells.size() < count)
            cells.reserve(cells.size() + std::max(count, cells.size()));
        for (std::vector<GCell>& piece : fRows)
            std::move(piece.begin(), piece.end(), std::back_inserter(cells));
        fRows.clear();
    }

    static constexpr size_t kRowsPerPiece = 32768;

    GColumn& fColumn;
    const int32_t fDefaultKind;
    uint32_t fPendingBlanks = 0;
    std::wstring fCarry;                   // the start of a line that the next run continues
    std::vector<std::vector<GCell>> fRows; // rows read and not yet in the column, in pieces
};

void ReadCells(GColumn& column, GFileIO& reader, int32_t tag) {
    SCellReader cells(column);
    reader.ReadTagContent(tag, [&cells](const wchar_t* text, size_t length) { cells.Take(text, length); });
    cells.Finish();
}

// The point interval offered nearest to a value: the entries of the interval run that read as
// integers; ties go to the later entry, and a value farther than 10000 from all of them gives 1.
int32_t NearestPointInterval(int32_t value) {
    const uint32_t first = GetStringIndexByKey(L"IDSX_PP_INTERVAL_AUTOMATIC");
    const uint32_t last = GetStringIndexByKey(L"IDSX_PP_INTERVAL_LAST");
    int64_t best = 10000;
    int32_t answer = 1;
    for (uint32_t index = first + 1; index < last; ++index) {
        int32_t candidate = StringToInt(GetStringByIndex(index));
        int64_t distance = std::llabs(static_cast<int64_t>(candidate) - value);
        if (distance <= best) {
            best = distance;
            answer = candidate;
            if (distance == 0)
                break;
        }
    }
    return answer;
}

double FiniteOrZero(double x) {
    return std::isfinite(x) ? x : 0.0;
}

} // namespace

void SetColumnDocumentLink(const SColumnDocumentLink& link) {
    gDocumentLink = link;
}

const SColumnDocumentLink& GetColumnDocumentLink() {
    return gDocumentLink;
}

std::wstring GeoDisplayToText(int32_t displayType) {
    if (displayType == kGeoDegreesMinutes)
        return L"DM";
    if (displayType == kGeoUTM)
        return L"UTM";
    return L"DD";
}

int32_t GeoDisplayFromText(const std::wstring& text) {
    if (text == L"DM")
        return kGeoDegreesMinutes;
    if (text == L"UTM")
        return kGeoUTM;
    return kGeoDecimalDegrees;
}

std::wstring GeoRoleToText(int32_t role) {
    return kGeoRoleTexts[role >= kGeoLatitude && role <= kGeoDirection ? role : 0];
}

int32_t GeoRoleFromText(const std::wstring& text) {
    for (int32_t role = kGeoLatitude; role <= kGeoDirection; ++role)
        if (text == kGeoRoleTexts[role])
            return role;
    return kGeoNone;
}

void GColumn::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagDataColumn, true);
    GKRXData::WriteToXKDXStream(out);
    WriteValueElement(out, kTagColumnUnits, EscapeText(GetUnits()));
    if (m_collectionTimeUnit != -1)
        WriteValueElement(out, kTagColumnCollectionTimeUnit, LongToString(m_collectionTimeUnit));
    WriteValueElement(out, kTagColumnProtected, FlagText(m_bProtected));
    WriteValueElement(out, kTagColumnUserEditable, FlagText(m_bUserEditable));
    WriteValueElement(out, kTagColumnTreatAsText, FlagText(m_dataType == kColumnText));
    WriteValueElement(out, kTagColumnDataType, LongToString(m_dataType));
    WriteValueElement(out, kTagStartTime, LongToString(m_startTime));
    WriteValueElement(out, kTagTimeOfDayFormat, EscapeText(m_timeOfDayFormat));
    WriteValueElement(out, kTagColumnGeoRole, GeoRoleToText(m_geoRole));
    WriteValueElement(out, kTagColumnGeoDisplay, GeoDisplayToText(m_geoDisplay));
    WriteValueElement(out, kTagColumnUserCreated, FlagText(m_bUserCreated));
    WriteValueElement(out, kTagColumnPPStyle, LongToString(m_pointStyle));
    WriteValueElement(out, kTagColumnPPSize, LongToString(m_pointSize));
    WriteValueElement(out, kTagColumnDisplayPPInterval, LongToString(m_pointInterval));
    WriteValueElement(out, kTagColumnDisplayPPIntervalAuto, FlagText(m_bPointIntervalAuto));
    WriteValueElement(out, kTagColumnDisplayPPFromColumn, FlagText(m_bPointIntervalFromColumn));
    WriteValueElement(out, kTagColumnDisplayPPColumnID, UnsignedLongToString(m_pointColumnID));
    WriteValueElement(out, kTagColumnUseErrorCalculations, FlagText(m_bUseErrorCalculations));
    WriteValueElement(out, kTagColumnErrorFixed, FlagText(m_bErrorFixed));
    WriteValueElement(out, kTagColumnErrorConstant, FlagText(m_bErrorConstant));
    WriteValueElement(out, kTagColumnErrorValue, FormatReal(m_errorValue));
    WriteValueElement(out, kTagColumnErrorColumnID, UnsignedLongToString(m_errorColumnID));
    WriteValueElement(out, kTagColumnForceScientific, FlagText(m_bForceScientific));
    WriteValueElement(out, kTagColumnSensorColumn, FlagText(m_bSensorColumn));
    WriteValueElement(out, kTagColumnSensorInputColumn, FlagText(m_bSensorInputColumn));
    WriteValueElement(out, kTagColumnAllowUserDelete, FlagText(m_bAllowUserDelete));
    WriteValueElement(out, kTagColumnMatchTag, EscapeText(m_matchTag));
    WriteValueElement(out, kTagColumnStartCollectTime, LongToString(m_startCollectTime));
    WriteValueElement(out, kTagColumnGenerateValues, FlagText(m_bGenerateValues));
    WriteValueElement(out, kTagColumnGenerateType, LongToString(m_generateType));
    WriteValueElement(out, kTagColumnStart, FormatReal(m_generateStart));
    WriteValueElement(out, kTagColumnEnd, FormatReal(m_generateEnd));
    WriteValueElement(out, kTagColumnIncrement, FormatReal(m_generateIncrement));
    WriteValueElement(out, kTagColumnNameStart, LongToString(m_nameStart));
    WriteValueElement(out, kTagColumnNumber, LongToString(m_number));
    WriteValueElement(out, kTagColumnShowLiveReadout, FlagText(GetShowLiveReadout()));
    WriteValueElement(out, kTagColumnLastDataCollectedMode, LongToString(m_lastDataCollectedMode));
    WriteValueElement(out, kTagColumnGroupID, LongToString(m_groupID));

    const int32_t saveMode = gDocumentLink.saveMode ? gDocumentLink.saveMode() : kSaveOrdinary;
    const bool computed =
        IsFromCalcColumnSource(this) || IsFromFFTSource(this) || IsFromHistogramSource(this);
    if (saveMode != kSaveAutomatic && (!computed || saveMode == kSaveHandheld) && m_bStoreCells) {
        if (gDocumentLink.advanceProgress)
            gDocumentLink.advanceProgress(static_cast<uint32_t>(m_cells.size()));
        WriteStartTag(out, kTagColumnCells, false);
        {
            SRowWriter writer(out);
            writer.Reserve(1);
            writer.Put(L'\n');
            if (m_cells.empty()) {
                writer.PutMarker(kCellBlank, kCellNumber);
                writer.Put(L'\n');
            }
            WriteCellLines(writer, m_cells);
        }
        WriteEndTag(out, kTagColumnCells, false);
    }
    WriteEndTag(out, kTagDataColumn, true);
}

bool GColumn::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagColumnUnits: {
        // The columns computed from this one are read with their own units: nothing is passed on,
        // which keeps reading a document linear in its number of columns.
        ChangeText(m_units, CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag)));
        return true;
    }
    case kTagColumnCollectionTimeUnit:
        m_collectionTimeUnit = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagStartTime: {
        // Clock times before 1970 cannot be shown or parsed: such a start time is refused.
        int32_t startTime = StringToInt(reader.GetTagContent(tag));
        if (startTime >= 0)
            m_startTime = startTime;
        else
            GTRACE(L"Negative StartTime refused: " + LongToString(startTime));
        return true;
    }
    case kTagTimeOfDayFormat:
        m_timeOfDayFormat = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagColumnProtected:
        m_bProtected = ReadFlag(reader, tag);
        return true;
    case kTagColumnUserEditable:
        m_bUserEditable = ReadFlag(reader, tag);
        return true;
    case kTagColumnTreatAsText:
        if (ReadFlag(reader, tag))
            SetDataType(kColumnText);
        return true;
    case kTagColumnDataType:
        SetDataType(StringToInt(reader.GetTagContent(tag)));
        return true;
    case kTagColumnPPStyle:
        m_pointStyle = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagColumnPPSize:
        m_pointSize = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagColumnDisplayPPInterval:
        m_pointInterval = NearestPointInterval(StringToInt(reader.GetTagContent(tag)));
        m_bPointIntervalAuto = false;
        return true;
    case kTagColumnDisplayPPIntervalAuto:
        m_bPointIntervalAuto = ReadFlag(reader, tag);
        return true;
    case kTagColumnDisplayPPFromColumn:
        m_bPointIntervalFromColumn = ReadFlag(reader, tag);
        return true;
    case kTagColumnDisplayPPColumnID:
        SetPointColumnID(static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag))));
        return true;
    case kTagColumnUseErrorCalculations:
        m_bUseErrorCalculations = ReadFlag(reader, tag);
        return true;
    case kTagColumnErrorFixed:
        m_bErrorFixed = ReadFlag(reader, tag);
        return true;
    case kTagColumnErrorConstant:
        m_bErrorConstant = ReadFlag(reader, tag);
        return true;
    case kTagColumnErrorValue:
        m_errorValue = StringToDouble(reader.GetTagContent(tag));
        return true;
    case kTagColumnErrorColumnID:
        SetErrorColumnID(static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag))));
        return true;
    case kTagColumnCells:
        ReadCells(*this, reader, tag);
        ResetCachedInfo();
        PostAsyncMessageNoData(m_dataSourceID, kMsgRecomputeAfterRead, kSourceFile, "ProcessTag", __LINE__);
        return true;
    case kTagColumnUserCreated:
        m_bUserCreated = ReadFlag(reader, tag);
        return true;
    case kTagColumnAutoIDSensorColumn:
    case kTagColumnSensorColumn:
        m_bSensorColumn = ReadFlag(reader, tag);
        return true;
    case kTagColumnAutoIDSensorInputColumn:
    case kTagColumnSensorInputColumn:
        m_bSensorInputColumn = ReadFlag(reader, tag);
        return true;
    case kTagColumnAutoIDAllowUserDelete:
    case kTagColumnAllowUserDelete:
        m_bAllowUserDelete = ReadFlag(reader, tag);
        return true;
    case kTagColumnAutoIDInstanceID:
    case kTagColumnMatchTag:
        m_matchTag = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagColumnStartCollectTime:
        m_startCollectTime = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagColumnGenerateValues:
        m_bGenerateValues = ReadFlag(reader, tag);
        return true;
    case kTagColumnGenerateType:
        m_generateType = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagColumnStart:
        m_generateStart = FiniteOrZero(StringToDouble(reader.GetTagContent(tag)));
        return true;
    case kTagColumnEnd:
        m_generateEnd = FiniteOrZero(StringToDouble(reader.GetTagContent(tag)));
        return true;
    case kTagColumnIncrement:
        m_generateIncrement = FiniteOrZero(StringToDouble(reader.GetTagContent(tag)));
        return true;
    case kTagColumnNameStart:
        m_nameStart = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagColumnNumber:
        m_number = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagColumnShowLiveReadout:
        SetShowLiveReadout(ReadFlag(reader, tag));
        if (Assert(GetObjectByID(kTypeDocument) != nullptr, kSourceFile, "ProcessTag", __LINE__, L"") &&
            gDocumentLink.clearNoLiveReadoutSettings)
            gDocumentLink.clearNoLiveReadoutSettings();
        return true;
    case kTagColumnForceScientific:
        m_bForceScientific = ReadFlag(reader, tag);
        return true;
    case kTagColumnLastDataCollectedMode:
        m_lastDataCollectedMode = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagColumnGeoRole:
        m_geoRole = GeoRoleFromText(reader.GetTagContent(tag));
        return true;
    case kTagColumnGeoDisplay:
        SetGPSColumnNames(GeoDisplayFromText(reader.GetTagContent(tag)));
        return true;
    case kTagColumnGroupID:
        m_groupID = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagSorvadaCalcEquation:
        m_oldCalcEquation = reader.GetTagContent(tag);
        return true;
    default:
        return GKRXData::ProcessTag(reader, tag);
    }
}
