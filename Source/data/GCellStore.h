#pragma once
// The rows of a column kept as arrays rather than as an array of cells: the numbers in one contiguous
// array, status and kind packed into one code byte per row, texts out of line only for the rows that
// have one. A column of numbers costs nine bytes a row.
//
// A row reads as a GCell by value and is written from one. Statuses and kinds other than the known
// ones (the autosave's binary record holds any 32-bit value) are kept exactly in a side table, so every
// cell written reads back the same. The loops over many rows read and write the arrays directly.

#include "data/GCell.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A status and kind both among the known values.
constexpr bool IsKnownCellPair(int32_t status, int32_t kind) {
    return status >= kCellValid && status <= kCellStruckOut && (kind == kCellNumber || kind == kCellText);
}

// The code byte of a row: the status in the low two bits, the kind in the next two. Bits 0 stand for a
// status (or kind) outside the known values, which the store's side table holds with the other half.
constexpr uint8_t CellCodeOf(int32_t status, int32_t kind) {
    return static_cast<uint8_t>((status >= kCellValid && status <= kCellStruckOut ? status : 0) |
                                ((kind == kCellNumber || kind == kCellText ? kind : 0) << 2));
}

class GCellStore {
public:
    static constexpr uint8_t kStatusBits = 0x3;
    static constexpr uint8_t kKindBits = 0xC;
    static constexpr uint8_t CodeOf(int32_t status, int32_t kind) { return CellCodeOf(status, kind); }
    static constexpr bool IsKnownPair(int32_t status, int32_t kind) { return IsKnownCellPair(status, kind); }
    static constexpr uint8_t kValidNumber = CellCodeOf(kCellValid, kCellNumber);
    static constexpr uint8_t kStruckOutNumber = CellCodeOf(kCellStruckOut, kCellNumber);
    static constexpr uint8_t kValidText = CellCodeOf(kCellValid, kCellText);
    static constexpr uint8_t kNumberKind = CellCodeOf(0, kCellNumber);
    static constexpr uint8_t kStruckOutStatus = kCellStruckOut;

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = GCell;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = GCell;

        const_iterator(const GCellStore* store, size_t row) : fStore(store), fRow(row) {}
        GCell operator*() const { return fStore->Get(fRow); }
        const_iterator& operator++() {
            ++fRow;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++fRow;
            return before;
        }
        bool operator==(const const_iterator& other) const { return fRow == other.fRow; }
        bool operator!=(const const_iterator& other) const { return fRow != other.fRow; }

    private:
        const GCellStore* fStore;
        size_t fRow;
    };

    // ---- Size.
    size_t size() const { return fNumbers.size(); }
    bool empty() const { return fNumbers.empty(); }
    size_t capacity() const { return fNumbers.capacity(); }
    void reserve(size_t rows);
    // No rows; the memory is kept for rows to come.
    void clear();
    // No rows and no memory.
    void Release();

    // ---- Rows read.
    GCell Get(size_t row) const;
    GCell operator[](size_t row) const { return Get(row); }
    GCell back() const { return Get(size() - 1); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }
    double Value(size_t row) const { return fNumbers[row]; }
    uint8_t Code(size_t row) const { return fCodes[row]; }
    int32_t Status(size_t row) const {
        const int32_t status = fCodes[row] & kStatusBits;
        return status != 0 ? status : fOthers.at(static_cast<uint32_t>(row)).first;
    }
    int32_t Kind(size_t row) const {
        const int32_t kind = (fCodes[row] & kKindBits) >> 2;
        return kind != 0 ? kind : fOthers.at(static_cast<uint32_t>(row)).second;
    }
    const std::wstring& Text(size_t row) const;
    bool HasText(size_t row) const { return !fTexts.empty() && !fTexts[row].empty(); }
    // Whether the store keeps a text slot for every row (once any row has had a text).
    bool HasTexts() const { return !fTexts.empty(); }
    // Whether any of rows first .. last (both in the store) is struck out, or with struckOut false
    // is not: one pass over the codes, a million rows in a few milliseconds.
    bool AnyRowStruckOutOrNot(size_t first, size_t last, bool struckOut) const {
        const uint8_t* codes = fCodes.data();
        for (size_t row = first; row <= last; ++row)
            if (((codes[row] & kStatusBits) == kStruckOutStatus) == struckOut)
                return true;
        return false;
    }
    // Every row the same as the other store's: status, kind, text and the value's bits (so a NaN
    // equals a NaN).
    bool SameCells(const GCellStore& other) const;
    // The same, but that a row struck out in the other store may hold any known status here (the rows
    // of a computed column worked out again, which the other store holds with rows struck out of them).
    bool SameCellsStruckOutAside(const GCellStore& other) const;
    // A digest of every row as SameCells compares them: equal stores give equal digests, and a store
    // kept only as its digest is compared with a later one without a copy of its rows.
    uint64_t Digest() const;

    // ---- Rows written.
    void Set(size_t row, const GCell& cell);
    void Set(size_t row, GCell&& cell);
    void SetValue(size_t row, double x) { fNumbers[row] = x; }
    void SetStatus(size_t row, int32_t status) { SetStatusAndKind(row, status, Kind(row)); }
    void SetKind(size_t row, int32_t kind) { SetStatusAndKind(row, Status(row), kind); }
    void SetStatusAndKind(size_t row, int32_t status, int32_t kind);
    void SetText(size_t row, const std::wstring& text);
    void SetText(size_t row, std::wstring&& text);
    void ClearText(size_t row) {
        if (!fTexts.empty())
            fTexts[row].clear();
    }
    // Drops the texts of rows whose kind is not text (the texts a number row keeps for its display).
    void ClearTextsOfNonTextRows();

    // ---- Rows added and removed.
    void push_back(const GCell& cell);
    void push_back(GCell&& cell);
    void emplace_back(double value, int32_t status, int32_t kind);
    // Grows with copies of fill or shrinks to that many rows.
    void resize(size_t rows, const GCell& fill);
    void insert(size_t row, const GCell& cell);
    // Removes rows first .. end - 1.
    void erase(size_t first, size_t end);
    // The rows of order (an index past the rows gives a default cell), then the rows from order's
    // length on.
    void Reorder(const std::vector<uint32_t>& order);

    // ---- The arrays, for loops over many rows. A row whose code has a zero status or kind part
    // is in the side table; writing a number row over such rows goes through ForgetOthers first.
    const double* Numbers() const { return fNumbers.data(); }
    double* Numbers() { return fNumbers.data(); }
    const uint8_t* Codes() const { return fCodes.data(); }
    uint8_t* Codes() { return fCodes.data(); }
    // Rows first .. end - 1 leave the side table as number rows, keeping their status when it is a
    // known one.
    void ForgetOthers(size_t first, size_t end);
    // Clears the texts of rows first .. end - 1.
    void ClearTexts(size_t first, size_t end);

private:
    void EnsureTexts();
    // Moves the side table's rows from `from` on by delta rows (rows dropped by erase are gone).
    void ShiftOthers(size_t from, std::ptrdiff_t delta);
    // The values' bits and the texts of every row the same as the other store's (of as many rows).
    bool SameNumbersAndTexts(const GCellStore& other) const;

    std::vector<double> fNumbers;
    std::vector<uint8_t> fCodes;
    // Empty while no row has a text, else one per row.
    std::vector<GCellText> fTexts;
    // Rows whose status or kind is none of the known values: their status and kind.
    std::map<uint32_t, std::pair<int32_t, int32_t>> fOthers;
};
