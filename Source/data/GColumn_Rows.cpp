// The rows of the column's document element: the ColumnCells element, one line a row. A plain row
// is its number alone, in its shortest form that reads back to the same double; any other row is a
// marker line "Z<status> <kind>:" followed by its value ("#" for a number that is not finite, the
// escaped text for a text). A blank row reads back blank: the only row a column without rows writes
// is one blank number row, which reads back as no row.
//
// Turning numbers into text and back costs far more than moving the characters, so both directions
// hand blocks of rows to the worker pool and keep their order. Writing formats blocks ahead of the
// stream; reading (GColumn_CellsRead.cpp) gathers whole lines into blocks, read into cells by
// workers, appended in order.

#include "data/GColumn.h"

#include "core/GFileIO.h"
#include "core/GKRXStreambuf.h"
#include "core/GLongWork.h"
#include "core/GTextUtils.h"
#include "core/GWorkerPool.h"
#include "data/GDataHost.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <future>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The shortest text of x that reads back to x; "nan", "inf" and "-inf" for the others. The buffer
// holds at least 32 characters; the length is answered.
size_t FormatRealChars(double x, char* buffer) {
    std::to_chars_result result = std::to_chars(buffer, buffer + 32, x);
    return static_cast<size_t>(result.ptr - buffer);
}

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
bool IsPlainRow(const GCellStore& cells, size_t row) {
    return cells.Code(row) == GCellStore::kValidNumber && std::isfinite(cells.Value(row));
}

void WritePlainLine(SRowWriter& writer, double x) {
    writer.Reserve(40);
    char buffer[32];
    writer.PutNarrow(buffer, FormatRealChars(x, buffer));
    writer.Put(L'\n');
}

// A column of texts reads every marker line as a text: a number row in it that takes a marker line
// is written as the text row it reads back as, its number in its shortest form, and none for a
// number that is not finite (such a row shows nothing there).
void WriteCellLine(SRowWriter& writer, const GCellStore& cells, size_t row, bool textColumn) {
    if (IsPlainRow(cells, row)) {
        WritePlainLine(writer, cells.Value(row));
        return;
    }
    const GCell cell = cells.Get(row);
    const bool number = cell.m_cellKind == kCellNumber;
    const bool finite = std::isfinite(cell.m_cellValue);
    if (textColumn && number) {
        writer.PutMarker(cell.m_cellStatus, kCellText);
        writer.Reserve(40);
        if (cell.m_cellStatus != kCellBlank && finite) {
            char buffer[32];
            writer.PutNarrow(buffer, FormatRealChars(cell.m_cellValue, buffer));
        }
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
        writer.PutText(EscapeColumnElementText(cell.m_cellText));
    }
    writer.Reserve(1);
    writer.Put(L'\n');
}

// The lines of the plain rows of a block of cells and, for each row, where its line ends in text; a
// row that is not plain ends where the row before it ended. Blocks are used over and over, so that
// their memory is set up once.
struct SFormattedRows {
    static constexpr size_t kRows = 16384;
    static constexpr size_t kRoom = 32; // the longest number and its line break, with room to spare

    std::unique_ptr<char[]> text{new char[kRows * kRoom]};
    std::unique_ptr<uint32_t[]> ends{new uint32_t[kRows]};
    size_t rows = 0;
    std::future<void> formatted;

    void Format(const GCellStore& cells, size_t first, size_t last) {
        char* const start = text.get();
        char* out = start;
        rows = last - first;
        for (size_t i = 0; i < rows; ++i) {
            if (IsPlainRow(cells, first + i)) {
                out += FormatRealChars(cells.Value(first + i), out);
                *out++ = '\n';
            }
            ends[i] = static_cast<uint32_t>(out - start);
        }
    }
};

// Writes the rows of cells. A long column has its plain rows formatted a block at a time by the
// worker pool, a few blocks ahead of the writing, which stays here and in order. The workers only
// read the cells and fill their own block.
void WriteCellLines(SRowWriter& writer, const GCellStore& cells, bool textColumn) {
    const size_t count = cells.size();
    const size_t blocks = (count + SFormattedRows::kRows - 1) / SFormattedRows::kRows;
    // Short columns are written here: the pool's threads start with the first long one.
    GDataHost& host = GetDataHost();
    if (blocks < 4 || GWorkerPool::Shared().GetThreadCount() == 0) {
        for (size_t row = 0; row < count; ++row) {
            WriteCellLine(writer, cells, row, textColumn);
            if ((row + 1) % SFormattedRows::kRows == 0) {
                host.AdvanceSaveProgress(static_cast<uint32_t>(SFormattedRows::kRows));
                GLongWork::StepSlicesHere(row + 1, count);
            }
        }
        host.AdvanceSaveProgress(static_cast<uint32_t>(count % SFormattedRows::kRows));
        return;
    }
    GWorkerPool& pool = GWorkerPool::Shared();
    const size_t ahead = 2 * pool.GetThreadCount();
    std::vector<SFormattedRows> ring(ahead);
    auto launch = [&](size_t b) {
        const size_t first = b * SFormattedRows::kRows;
        const size_t last = std::min(count, (b + 1) * SFormattedRows::kRows);
        SFormattedRows& block = ring[b % ahead];
        block.formatted = pool.Run([&block, &cells, first, last]() { block.Format(cells, first, last); });
    };
    // Blocks still being formatted are waited for however this ends: they write into the ring.
    struct SWaitForAll {
        std::vector<SFormattedRows>& ring;
        ~SWaitForAll() {
            for (SFormattedRows& block : ring)
                if (block.formatted.valid())
                    block.formatted.wait();
        }
    } waitForAll{ring};
    for (size_t b = 0; b < blocks && b < ahead; ++b)
        launch(b);
    for (size_t b = 0; b < blocks; ++b) {
        SFormattedRows& block = ring[b % ahead];
        block.formatted.get();
        const size_t first = b * SFormattedRows::kRows;
        uint32_t runStart = 0;
        uint32_t done = 0;
        for (size_t i = 0; i < block.rows; ++i) {
            if (block.ends[i] != done) {
                done = block.ends[i];
                continue;
            }
            writer.PutNarrowText(block.text.get() + runStart, done - runStart);
            runStart = done;
            WriteCellLine(writer, cells, first + i, textColumn);
        }
        writer.PutNarrowText(block.text.get() + runStart, done - runStart);
        if (b + ahead < blocks)
            launch(b + ahead);
        // A save, or other writing in slices (a copy), lets the main loop run here, and may end here
        // on a Cancel.
        host.AdvanceSaveProgress(static_cast<uint32_t>(block.rows));
        GLongWork::StepSlicesHere(first + block.rows, count);
    }
}

} // namespace

void GColumn::WriteCellsElement(std::wostream& out) const {
    WriteStartTag(out, kTagColumnCells, false);
    {
        SRowWriter writer(out);
        writer.Reserve(1);
        writer.Put(L'\n');
        if (m_cells.empty() || fStoreNoRows) {
            writer.PutMarker(kCellBlank, kCellNumber);
            writer.Put(L'\n');
        }
        if (!fStoreNoRows)
            WriteCellLines(writer, m_cells, m_dataType == kColumnText);
    }
    WriteEndTag(out, kTagColumnCells, false);
}
