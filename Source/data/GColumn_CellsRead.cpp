// Reading the column's ColumnCells element: whole lines gathered into blocks, read into cells by the
// worker pool, appended in order. A line that is no row the writer writes (a number with anything
// after it, a marker that does not begin its line) is damage, reported to the reader, and the column
// takes no rows of its block: the document is not used.

#include "data/GColumn.h"

#include "core/GCodecvtUTF8.h"
#include "core/GFileIO.h"
#include "core/GTextUtils.h"
#include "core/GWorkerPool.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <future>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The characters of UTF-8 text as the document stream reads them: an invalid sequence, and one cut
// short by the end, give U+FFFD.
std::wstring DecodeUTF8(const char* p, const char* end) {
    std::wstring text(static_cast<size_t>(end - p), L'\0');
    bool invalid = false;
    const size_t count =
        GCodecvtUTF8::DecodeText(GCodecvtUTF8::kModeUTF8, p, end, &text[0], text.size(), invalid);
    text.resize(count);
    if (p < end)
        text.push_back(static_cast<wchar_t>(0xFFFD));
    return text;
}

bool IsBlankCharacter(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number at the start of a row line, as a classic-locale stream reads it: leading blanks, an
// optional sign, digits with an optional decimal point and exponent; what follows is not looked at.
// NaN when the line does not begin with a number. The value is the one strtod gives.
double ParseRowNumber(const char* p, const char* end) {
    while (p < end && IsBlankCharacter(*p))
        ++p;
    const char* const start = p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    // Only digits or a point may follow the sign: no second sign, no "inf" or "nan".
    if (p == end || !(IsDigit(*p) || *p == '.'))
        return kNaN;
    double value = kNaN;
    std::from_chars_result result = std::from_chars(p, end, value);
    if (result.ec == std::errc::result_out_of_range)
        return ClassicStrtod(std::string(start, result.ptr));
    if (result.ec != std::errc())
        return kNaN;
    return negative ? -value : value;
}

// Whether a plain row line is a number alone, as the writer writes it: a line of blanks only is
// passed as it always was, but a number with anything after it but blanks, or a line that begins
// with no number, is no cell of the file.
bool IsNumberAlone(const char* p, const char* end) {
    while (p < end && IsBlankCharacter(*p))
        ++p;
    if (p == end)
        return true;
    if (*p == '+' || *p == '-')
        ++p;
    const char* const digits = p;
    int points = 0;
    while (p < end && (IsDigit(*p) || *p == '.'))
        points += *p++ == '.';
    if (points > 1 || p - digits == points)
        return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end && (*p == '+' || *p == '-'))
            ++p;
        const char* const exponent = p;
        while (p < end && IsDigit(*p))
            ++p;
        if (p == exponent)
            return false;
    }
    while (p < end && IsBlankCharacter(*p))
        ++p;
    return p == end;
}

// Reads "Z", the status and the kind of a marker line; a missing number keeps 1.
void ParseMarker(const char* p, const char* end, int32_t& status, int32_t& kind) {
    status = 1;
    kind = 1;
    while (p < end && IsBlankCharacter(*p))
        ++p;
    if (p < end) {
        // The marker character, with the rest of its encoding.
        ++p;
        while (p < end && IsContinuationByte(*p))
            ++p;
    }
    auto readInteger = [&](int32_t& value) {
        while (p < end && IsBlankCharacter(*p))
            ++p;
        const char* start = p;
        bool negative = false;
        if (p < end && (*p == '+' || *p == '-')) {
            negative = *p == '-';
            ++p;
        }
        int64_t read = 0;
        const char* digits = p;
        while (p < end && IsDigit(*p)) {
            if (read < (int64_t{1} << 32))
                read = read * 10 + (*p - '0');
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

// What a block of row lines is read with, taken from the column before the reading begins.
struct SRowReading {
    int32_t defaultKind = kCellNumber;
    wchar_t decimalPoint = L'.';
    // The column's display precision while it follows the values, -1 when it does not.
    int32_t automaticPrecision = -1;
};

// A row as a worker reads it: a cell without its text, which is kept apart (few rows have one), so
// that handing rows to the column moves plain values.
struct SReadRow {
    double value;
    int32_t status;
    int32_t kind;
};

// A piece of the element's content: whole lines, each ending in '\n', and, once read, their rows.
struct SRowLines {
    std::unique_ptr<char[]> text;
    size_t length = 0;
    size_t capacity = 0;
    std::vector<SReadRow> rows;
    std::vector<std::pair<size_t, std::wstring>> texts; // the texts of text rows, by row
    // The values at which the display precision rose, in order: the column sees them again.
    std::vector<double> precisionSteps;
    // A row line that holds no cell the writer writes: a plain line that is not one number alone, or
    // a marker that does not begin its line. Its rows are not used.
    bool damaged = false;
    // The first such line, as the file holds it.
    std::string damagedLine;
    std::future<void> read;

    // Room for count more bytes.
    void Reserve(size_t count) {
        if (length + count <= capacity)
            return;
        size_t wanted = std::max(length + count, 2 * capacity);
        std::unique_ptr<char[]> grown(new char[wanted]);
        if (length > 0)
            std::memcpy(grown.get(), text.get(), length);
        text = std::move(grown);
        capacity = wanted;
    }

    void Read(const SRowReading& how) {
        rows.clear();
        texts.clear();
        precisionSteps.clear();
        damaged = false;
        damagedLine.clear();
        // An element with nothing between its tags has no text at all, not even a buffer.
        if (length == 0)
            return;
        int32_t precision = how.automaticPrecision;
        char* const begin = text.get();
        const char* const end = begin + length;
        // '\r' ends a line as '\n' does.
        for (char* r = begin; (r = static_cast<char*>(std::memchr(r, '\r', static_cast<size_t>(end - r))));)
            *r++ = '\n';
        const char* p = begin;
        while (p < end) {
            const char* lineEnd =
                static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (!lineEnd)
                lineEnd = end;
            if (lineEnd != p)
                ReadLine(how, p, lineEnd, precision);
            // The rows after the first damaged line are of no use.
            if (damaged) {
                damagedLine.assign(p, lineEnd);
                return;
            }
            p = lineEnd + 1;
        }
    }

private:
    void ReadLine(const SRowReading& how, const char* line, const char* lineEnd, int32_t& precision) {
        auto noteValue = [&](double x) {
            if (precision < 0)
                return;
            int32_t after = GColumn::AutomaticPrecisionAfter(x, precision);
            if (after != precision) {
                precision = after;
                precisionSteps.push_back(x);
            }
        };
        auto textRow = [&](int32_t status, std::wstring rowText) {
            if (!rowText.empty())
                texts.emplace_back(rows.size(), std::move(rowText));
            rows.push_back({0.0, status, kCellText});
        };
        const size_t lineLength = static_cast<size_t>(lineEnd - line);
        if (!std::memchr(line, 'Z', lineLength)) {
            if (!IsNumberAlone(line, lineEnd)) {
                damaged = true;
                return;
            }
            const double x = KeepInColumnRange(ParseRowNumber(line, lineEnd));
            noteValue(x);
            rows.push_back({x, kCellValid, kCellNumber});
            return;
        }
        const char* first = line;
        while (first < lineEnd && IsBlankCharacter(*first))
            ++first;
        if (*first != 'Z') {
            damaged = true;
            return;
        }
        int32_t status = 1;
        int32_t kind = 1;
        ParseMarker(line, lineEnd, status, kind);
        // A blank row stays blank, of the kind it was written with; its value is not written.
        if (status == kCellBlank) {
            rows.push_back(
                {kNaN, status, how.defaultKind == kCellText || kind == kCellText ? kCellText : kCellNumber});
            return;
        }
        const char* colon = static_cast<const char*>(std::memchr(line, ':', lineLength));
        const char* value = colon ? colon + 1 : line;
        if (how.defaultKind == kCellText || kind == kCellText) {
            textRow(status, CopyWithCharacterEscapesReplaced(DecodeUTF8(value, lineEnd)));
        } else if (value < lineEnd && *value == '#') {
            rows.push_back({kNaN, status, kCellNumber});
        } else {
            std::wstring valueText = DecodeUTF8(value, lineEnd);
            double x = StringToDoubleWithPoint(valueText, how.decimalPoint);
            // The reading keeps a number beyond the range at its edge: the column's rule decides.
            double unranged = x;
            if ((std::fabs(x) == kTinyValue || std::fabs(x) == kHugeValue) &&
                ReadNumberBeforeRange(valueText, unranged))
                x = KeepInColumnRange(unranged);
            if (std::isfinite(x)) {
                rows.push_back({x, status, kCellNumber});
                noteValue(x);
            } else {
                textRow(status, CopyWithCharacterEscapesReplaced(valueText));
            }
        }
    }
};

// Appends the rows of a ColumnCells element's content, taken as UTF-8 bytes in runs as the reader
// hands them over. The runs are gathered into blocks of whole lines, which the worker pool reads
// while the reading of the document goes on; the last block is read here. Each block's rows go to
// the column in order as soon as it is read, and the column sees the values that raised its
// precision: memory holds the column's cells and the few blocks under way, whatever the element's
// length. A line longer than kLongestRowLine is damage, reported to the reader at once.
class SCellReader {
public:
    SCellReader(GColumn& column, GFileIO& reader) : fColumn(column), fReader(reader) {
        fHow.defaultKind = column.m_dataType == kColumnText ? kCellText : kCellNumber;
        fHow.decimalPoint = GetReadingDecimalPoint();
        if (column.m_bAutomaticDecimal && column.m_bPrecisionDecimal)
            fHow.automaticPrecision = column.m_precision;
        fCurrent = TakeSpareBlock();
    }
    ~SCellReader() {
        for (const std::unique_ptr<SRowLines>& block : fBlocks)
            if (block->read.valid())
                block->read.wait();
    }
    SCellReader(const SCellReader&) = delete;
    SCellReader& operator=(const SCellReader&) = delete;

    void Take(const char* p, size_t length) {
        if (fHead.size() < kHeadLength)
            fHead.append(p, std::min(length, kHeadLength - fHead.size()));
        fTaken += length;
        while (length > 0 && !fDamaged) {
            const size_t step = std::min(length, kPieceLength);
            if (!NoteLineLength(p, step))
                return;
            const size_t before = fCurrent->length;
            fCurrent->Reserve(step);
            std::memcpy(fCurrent->text.get() + before, p, step);
            fCurrent->length += step;
            p += step;
            length -= step;
            if (fCurrent->length >= kBlockLength) {
                // The block's last line break: the first time the whole block is searched, then
                // only what each piece adds (a line longer than a block is gathered on).
                const size_t from = before >= kBlockLength ? before : 0;
                const char* text = fCurrent->text.get();
                const size_t searched = fCurrent->length - from;
                const void* lastBreak = memrchr(text + from, '\n', searched);
                if (!lastBreak)
                    lastBreak = memrchr(text + from, '\r', searched);
                if (lastBreak)
                    SendCurrentBlock(static_cast<size_t>(static_cast<const char*>(lastBreak) - text) + 1);
            }
        }
    }

    void Finish() {
        // A damaged element, or a read stopped before its end, gives no more rows: the document is
        // not used.
        if (fDamaged || fReader.IsStopped())
            return;
        if (fBlocks.empty()) {
            fCurrent->Read(fHow);
            Adopt(*fCurrent);
            return;
        }
        // A long column's last block goes to the pool too, and the blocks still under way (twice as
        // many as the pool has threads) are adopted one at a time with the window redrawn between,
        // as while the element was read, however far the workers lag behind.
        SRowLines* last = fCurrent.get();
        last->read = Pool().Run([last, how = fHow]() { last->Read(how); });
        fBlocks.push_back(std::move(fCurrent));
        while (!fBlocks.empty()) {
            SRowLines& oldest = *fBlocks.front();
            WaitFor(oldest);
            // A Cancel heard meanwhile ends the read here.
            if (fReader.IsStopped())
                return;
            Adopt(oldest);
            fBlocks.pop_front();
            fReader.RefreshProgressIfDue();
        }
    }

    // Whether the element held the one line a column without rows writes, whatever the rows it read
    // as: in a column of texts that line reads as a blank text row.
    bool HeldNoRows() const {
        if (fTaken > kHeadLength)
            return false;
        const size_t first = fHead.find_first_not_of(" \t\r\n");
        const size_t last = fHead.find_last_not_of(" \t\r\n");
        const std::string noRows =
            "Z" + std::to_string(int32_t{kCellBlank}) + " " + std::to_string(int32_t{kCellNumber}) + ":";
        return first != std::string::npos && fHead.compare(first, last + 1 - first, noRows) == 0;
    }

private:
    // The first bytes of the element are kept for HeldNoRows.
    static constexpr size_t kHeadLength = 32;
    // Runs are gathered a piece at a time, so that a block grows by a bounded amount between checks.
    static constexpr size_t kPieceLength = 65536;
    static constexpr size_t kBlockLength = 256 * 1024;
    // No row's line is longer: the longest text a row holds, and more.
    static constexpr size_t kLongestRowLine = size_t{1} << 20;

    // The pool is asked for only once a block is sent: short columns, most of them, are read here
    // and start no threads.
    static GWorkerPool& Pool() { return GWorkerPool::Shared(); }

    // Follows the length of the line under way through the bytes that come next; false (the damage
    // reported) when it passes the longest row line.
    bool NoteLineLength(const char* p, size_t length) {
        const char* lastBreak = static_cast<const char*>(memrchr(p, '\n', length));
        const char* from = lastBreak ? lastBreak + 1 : p;
        if (const void* r = memrchr(from, '\r', static_cast<size_t>(p + length - from)))
            lastBreak = static_cast<const char*>(r);
        fLineLength = lastBreak ? static_cast<size_t>(p + length - lastBreak - 1) : fLineLength + length;
        if (fLineLength <= kLongestRowLine)
            return true;
        fDamaged = true;
        fReader.ReportDamage(L"<" + fReader.GetCurrentTagName() + L">");
        return false;
    }

    // The rows of a long column are read by the pool's threads (and by this one, when they are
    // busy): the progress window redraws, and a Cancel is heard, while this thread waits for them.
    void WaitFor(SRowLines& block) {
        Pool().Wait(block.read, [this] { fReader.RefreshProgressIfDue(); });
    }

    // The rows of a block read go to the column, when the read's memory budget takes the storage they need.
    void Adopt(SRowLines& block) {
        if (!fDamaged && block.damaged) {
            fDamaged = true;
            const std::string& line = block.damagedLine;
            fReader.ReportDamage(L"<" + fReader.GetCurrentTagName() + L">",
                                 DecodeUTF8(line.data(), line.data() + line.size()));
        }
        if (!fDamaged && !ChargeStorage(block)) {
            fDamaged = true;
            block.rows = std::vector<SReadRow>();
            block.texts.clear();
        }
        if (fDamaged)
            return;
        GCellStore& cells = fColumn.m_cells;
        for (double x : block.precisionSteps)
            fColumn.UpdateAutomaticPrecision(x);
        const size_t first = cells.size();
        for (const SReadRow& row : block.rows)
            cells.emplace_back(row.value, row.status, row.kind);
        for (std::pair<size_t, std::wstring>& text : block.texts)
            cells.SetText(first + text.first, std::move(text.second));
        block.rows = std::vector<SReadRow>();
        block.texts.clear();
        block.precisionSteps.clear();
    }

    // Charges the storage the column needs for the block's rows to the read's budget, and makes it
    // that large: the storage grows as a vector does (to twice its rows), its texts apart. False when
    // the budget does not take it.
    bool ChargeStorage(const SRowLines& block) {
        GCellStore& cells = fColumn.m_cells;
        const size_t rows = block.rows.empty() ? 0 : cells.size() + block.rows.size();
        uint64_t bytes = 0;
        for (const std::pair<size_t, std::wstring>& text : block.texts)
            bytes += sizeof(std::wstring) + text.second.capacity() * sizeof(wchar_t);
        const bool texts = !block.texts.empty() || cells.HasTexts();
        const size_t rowBytes = sizeof(double) + sizeof(uint8_t) + (texts ? sizeof(GCellText) : 0);
        const size_t capacity = cells.capacity();
        // The first text gives every row a text slot.
        if (!block.texts.empty() && !cells.HasTexts())
            bytes += capacity * sizeof(GCellText);
        size_t grown = capacity;
        if (rows > capacity) {
            grown = std::max(rows, 2 * capacity);
            bytes += (grown - capacity) * rowBytes;
        }
        if (bytes > 0 && !fReader.ChargeMemory(bytes))
            return false;
        if (grown > capacity)
            cells.reserve(grown);
        return true;
    }

    std::unique_ptr<SRowLines> TakeSpareBlock() {
        if (fSpare.empty())
            return std::make_unique<SRowLines>();
        std::unique_ptr<SRowLines> block = std::move(fSpare.back());
        fSpare.pop_back();
        block->length = 0;
        return block;
    }

    // Hands the first whole bytes of the current block, its whole lines, to a worker; the line they
    // cut starts the next block.
    void SendCurrentBlock(size_t whole) {
        const char* text = fCurrent->text.get();
        std::unique_ptr<SRowLines> next = TakeSpareBlock();
        const size_t rest = fCurrent->length - whole;
        next->Reserve(rest + kBlockLength);
        std::memcpy(next->text.get(), text + whole, rest);
        next->length = rest;
        fCurrent->length = whole;
        SRowLines* block = fCurrent.get();
        block->read = Pool().Run([block, how = fHow]() { block->Read(how); });
        fBlocks.push_back(std::move(fCurrent));
        fCurrent = std::move(next);
        // Bound the text waiting for the workers: the oldest block is waited for, its rows go to the
        // column, and its text memory is used again.
        if (fBlocks.size() > 2 * std::max<size_t>(Pool().GetThreadCount(), 1)) {
            std::unique_ptr<SRowLines> oldest = std::move(fBlocks.front());
            fBlocks.pop_front();
            WaitFor(*oldest);
            Adopt(*oldest);
            oldest->read = std::future<void>();
            fSpare.push_back(std::move(oldest));
        }
    }

    GColumn& fColumn;
    GFileIO& fReader;
    SRowReading fHow;
    std::unique_ptr<SRowLines> fCurrent;
    std::deque<std::unique_ptr<SRowLines>> fBlocks; // sent to the workers and not yet adopted, in order
    std::vector<std::unique_ptr<SRowLines>> fSpare; // blocks adopted, kept for their text memory
    size_t fLineLength = 0;                         // the bytes of the line under way
    bool fDamaged = false;
    std::string fHead; // the element's first bytes
    size_t fTaken = 0; // and how many it held
};

} // namespace

void GColumn::ReadCellsElement(GFileIO& reader, int32_t tag) {
    const size_t before = m_cells.size();
    bool heldNoRows = false;
    {
        SCellReader cells(*this, reader);
        reader.ReadTagContentBytes(tag,
                                   [&cells](const char* bytes, size_t length) { cells.Take(bytes, length); });
        cells.Finish();
        heldNoRows = cells.HeldNoRows();
    }
    // One blank number row alone is how a column without rows is written; a column of texts reads
    // that line as a blank text row.
    if (m_cells.size() == before + 1 && m_cells.Status(before) == kCellBlank &&
        (m_cells.Kind(before) == kCellNumber || heldNoRows))
        m_cells.erase(before, before + 1);
    TakeLatestValueFromCells();
}
