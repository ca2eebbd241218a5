// The autosave's binary cell records and a column's cell block. A record is a 32-bit status, a
// 32-bit kind, then by kind an 8-byte double or the text as 32-bit characters ending in a zero word,
// all in the machine's byte order; a block is the 32-bit row count and the records, row 0 first.
//
// Blocks go through a buffer of whole records, so stdio is called once per buffer rather than once
// per field. Reading never takes bytes past the end of the block: each remaining record is at least
// 8 bytes long, so asking for no more than that leaves the next block in the file for its reader.

#include "data/GCell.h"
#include "data/GColumn.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr size_t kBufferBytes = 1024 * 1024;
constexpr size_t kHeaderBytes = 8;         // status and kind
constexpr size_t kNumberRecordBytes = 16;  // and the value
constexpr size_t kShortestRecordBytes = 8; // a kind that carries nothing
constexpr size_t kCharacterBytes = 4;

template <typename T> void Put(unsigned char*& out, T value) {
    std::memcpy(out, &value, sizeof value);
    out += sizeof value;
}

template <typename T> T Get(const unsigned char* in) {
    T value;
    std::memcpy(&value, in, sizeof value);
    return value;
}

size_t RecordBytes(const GCell& cell) {
    if (cell.m_cellKind == kCellNumber)
        return kNumberRecordBytes;
    if (cell.m_cellKind == kCellText)
        return kHeaderBytes + kCharacterBytes * (cell.m_cellText.size() + 1);
    return kHeaderBytes;
}

// Writes the record into out, which has room for RecordBytes(cell); answers the end of it.
unsigned char* EncodeRecord(const GCell& cell, unsigned char* out) {
    Put(out, cell.m_cellStatus);
    Put(out, cell.m_cellKind);
    if (cell.m_cellKind == kCellNumber) {
        Put(out, cell.m_cellValue);
    } else if (cell.m_cellKind == kCellText) {
        for (wchar_t c : cell.m_cellText.str())
            Put(out, static_cast<uint32_t>(c));
        Put(out, uint32_t{0});
    }
    return out;
}

// Reads the record at the start of the size bytes into the cell: the bytes it took, or 0 when it
// does not end within them. scanned carries, from one call to the next on the same record, how far
// a text has been searched for its end.
size_t DecodeRecord(const unsigned char* in, size_t size, GCell& cell, size_t& scanned) {
    if (size < kHeaderBytes)
        return 0;
    const auto kind = Get<int32_t>(in + 4);
    if (kind == kCellNumber) {
        if (size < kNumberRecordBytes)
            return 0;
        cell.m_cellValue = Get<double>(in + kHeaderBytes);
    } else if (kind == kCellText) {
        size_t end = std::max(scanned, kHeaderBytes);
        for (;; end += kCharacterBytes) {
            if (end + kCharacterBytes > size) {
                scanned = end;
                return 0;
            }
            if (Get<uint32_t>(in + end) == 0)
                break;
        }
        std::wstring text((end - kHeaderBytes) / kCharacterBytes, L'\0');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<wchar_t>(Get<uint32_t>(in + kHeaderBytes + i * kCharacterBytes));
        cell.m_cellText = text;
        scanned = 0;
        cell.m_cellStatus = Get<int32_t>(in);
        cell.m_cellKind = kind;
        return end + kCharacterBytes;
    }
    cell.m_cellStatus = Get<int32_t>(in);
    cell.m_cellKind = kind;
    return kind == kCellNumber ? kNumberRecordBytes : kHeaderBytes;
}

// Gathers records and hands them to the file a buffer at a time.
class RecordWriter {
public:
    // expectedBytes: what is about to be written, which a smaller buffer holds whole.
    RecordWriter(FILE* file, size_t expectedBytes)
        : fFile(file), fBuffer(std::min(kBufferBytes, std::max(expectedBytes, kNumberRecordBytes))) {}

    // The records of the rows in order; stops early once a write has failed.
    void AddCells(const GCellStore& cells) {
        const size_t end = cells.size();
        const uint8_t* codes = cells.Codes();
        const double* numbers = cells.Numbers();
        size_t row = 0;
        while (row != end && !fFailed) {
            // Runs of number records of a known status, by far the most, straight into the buffer.
            const size_t room = (fBuffer.size() - fFill) / kNumberRecordBytes;
            const size_t runEnd = row + std::min(room, end - row);
            unsigned char* out = fBuffer.data() + fFill;
            for (; row != runEnd && (codes[row] & GCellStore::kKindBits) == GCellStore::kNumberKind &&
                   (codes[row] & GCellStore::kStatusBits) != 0;
                 ++row) {
                Put(out, int32_t{codes[row] & GCellStore::kStatusBits});
                Put(out, int32_t{kCellNumber});
                Put(out, numbers[row]);
            }
            fFill = static_cast<size_t>(out - fBuffer.data());
            if (row == end)
                break;
            if (row == runEnd)
                Flush();
            else
                Add(cells.Get(row++));
        }
    }
    void Add(const GCell& cell) {
        const size_t bytes = RecordBytes(cell);
        if (fBuffer.size() - fFill < bytes) {
            Flush();
            if (fBuffer.size() < bytes)
                fBuffer.resize(bytes);
        }
        fFill = static_cast<size_t>(EncodeRecord(cell, fBuffer.data() + fFill) - fBuffer.data());
    }
    void AddCount(uint32_t count) {
        unsigned char* out = fBuffer.data() + fFill;
        Put(out, count);
        fFill += sizeof count;
    }
    // True when every byte so far reached the file.
    bool Flush() {
        if (fFill > 0 && !fFailed)
            fFailed = std::fwrite(fBuffer.data(), 1, fFill, fFile) != fFill;
        fFill = 0;
        return !fFailed;
    }
    bool Failed() const { return fFailed; }

private:
    FILE* fFile;
    std::vector<unsigned char> fBuffer;
    size_t fFill = 0;
    bool fFailed = false;
};

// Takes the records of one block from the file, never more bytes than the block can still hold.
class RecordReader {
public:
    // Starts with room for that many number records, up to the usual buffer; longer records make room.
    RecordReader(FILE* file, uint32_t records)
        : fFile(file),
          fBuffer(std::min<uint64_t>(kBufferBytes, kNumberRecordBytes * std::max<uint64_t>(records, 1))),
          fRecordsLeft(records) {}

    // Number records, by far the most, straight from the buffer: store(status, value) for each of
    // at most most records, up to the first of another kind or the end of what the buffer holds.
    // Answers how many were taken.
    template <typename Store> size_t TakeNumbers(size_t most, Store store) {
        const size_t whole = std::min(most, (fEnd - fBegin) / kNumberRecordBytes);
        const unsigned char* in = fBuffer.data() + fBegin;
        size_t taken = 0;
        for (; taken < whole && Get<int32_t>(in + 4) == kCellNumber; ++taken, in += kNumberRecordBytes)
            store(Get<int32_t>(in), Get<double>(in + kHeaderBytes));
        fBegin += taken * kNumberRecordBytes;
        fRecordsLeft -= taken;
        return taken;
    }

    // The next record of any kind into the cell, reading on as needed; false when the file ends or
    // fails first.
    bool Next(GCell& cell) {
        for (;;) {
            const size_t used = DecodeRecord(fBuffer.data() + fBegin, fEnd - fBegin, cell, fScanned);
            if (used > 0) {
                fBegin += used;
                --fRecordsLeft;
                return true;
            }
            if (!Fill())
                return false;
        }
    }

private:
    // The fewest bytes the record begun in the buffer still lacks (8 when none is begun).
    size_t MissingBytes() const {
        const size_t have = fEnd - fBegin;
        if (have < kHeaderBytes)
            return kHeaderBytes - have;
        if (Get<int32_t>(fBuffer.data() + fBegin + 4) == kCellNumber)
            return kNumberRecordBytes - have;
        // A text lacks at least the rest of its last character, or else a whole word (its zero end).
        return kCharacterBytes - (have - kHeaderBytes) % kCharacterBytes;
    }

    bool Fill() {
        if (fBegin > 0) {
            std::memmove(fBuffer.data(), fBuffer.data() + fBegin, fEnd - fBegin);
            fEnd -= fBegin;
            fBegin = 0; // fScanned counts from the record's start and stays
        }
        if (fEnd == fBuffer.size())
            fBuffer.resize(fBuffer.size() * 2); // one record longer than the buffer
        const size_t bound = MissingBytes() + kShortestRecordBytes * (fRecordsLeft - 1);
        const size_t want = std::min(fBuffer.size() - fEnd, bound);
        const size_t got = std::fread(fBuffer.data() + fEnd, 1, want, fFile);
        fEnd += got;
        return got > 0;
    }

    FILE* fFile;
    std::vector<unsigned char> fBuffer;
    size_t fBegin = 0;
    size_t fEnd = 0;
    size_t fScanned = 0;
    uint64_t fRecordsLeft;
};

// The bytes from the file's position to its end, or -1 when the file cannot tell.
long RemainingBytes(FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(file);
    if (std::fseek(file, here, SEEK_SET) != 0 || end < here)
        return -1;
    return end - here;
}

} // namespace

// ---- One cell.

bool GCell::WriteBinaryRecord(FILE* file) const {
    std::vector<unsigned char> record(RecordBytes(*this));
    EncodeRecord(*this, record.data());
    return std::fwrite(record.data(), 1, record.size(), file) == record.size();
}

bool GCell::ReadBinaryRecord(FILE* file) {
    RecordReader reader(file, 1);
    return reader.Next(*this);
}

// ---- A column's block.

bool GColumn::WriteCellsBinary(FILE* file) const {
    return WriteCellsBinary(file, m_cells);
}

bool GColumn::WriteCellsBinary(FILE* file, const GCellStore& cells) {
    RecordWriter writer(file, sizeof(uint32_t) + kNumberRecordBytes * cells.size());
    writer.AddCount(static_cast<uint32_t>(cells.size()));
    writer.AddCells(cells);
    return writer.Flush();
}

bool GColumn::ReadCellsBinary(FILE* file) {
    uint32_t count = 0;
    bool complete = std::fread(&count, sizeof count, 1, file) == 1;
    if (complete) {
        // Rows the block keeps are read in place: a record stores only its kind's part, and the cell
        // keeps the other. Rows beyond them start as default cells. The count comes from the file: it
        // sizes nothing beyond what the rest of the file can hold.
        const size_t kept = std::min<size_t>(count, m_cells.size());
        m_cells.erase(kept, m_cells.size());
        const long remaining = RemainingBytes(file);
        if (count > kept && remaining > 0)
            m_cells.reserve(
                kept + std::min<size_t>(count - kept, static_cast<size_t>(remaining) / kShortestRecordBytes));
        RecordReader reader(file, count);
        size_t row = 0;
        while (row < count) {
            // Runs of numbers in bulk, then one record of whatever kind comes next, which reads on.
            if (row < kept) {
                size_t at = row;
                row += reader.TakeNumbers(kept - row, [this, &at](int32_t status, double value) {
                    m_cells.SetStatusAndKind(at, status, kCellNumber);
                    m_cells.SetValue(at, value);
                    ++at;
                });
            } else {
                row += reader.TakeNumbers(count - row, [this](int32_t status, double value) {
                    m_cells.emplace_back(value, status, kCellNumber);
                });
            }
            if (row == count)
                break;
            if (row >= m_cells.size())
                m_cells.emplace_back(0.0, kCellBlank, kCellNumber);
            GCell cell = m_cells.Get(row);
            complete = reader.Next(cell);
            if (!complete)
                break;
            m_cells.Set(row, std::move(cell));
            ++row;
        }
    }
    if (!complete)
        m_cells.clear();
    ResetCachedInfo();
    TakeLatestValueFromCells();
    return complete;
}
