#pragma once
// One row of one column: a number or a text and a status saying whether the row holds a value, is
// blank or is struck out. Struck-out rows keep their kind and content, so restoring them gives the
// old value back. Cells also carry the fixed binary record of the autosave's column file and the two
// orders in which a data set sorts its rows by a column.

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

enum : int32_t {
    kCellValid = 1,
    kCellBlank = 2,
    kCellStruckOut = 3,
};

enum : int32_t {
    kCellNumber = 1,
    kCellText = 2,
};

// The text of a cell. Most cells hold numbers, so the text lives out of line and an empty text costs
// one null pointer (a column's text array, once it has one, costs a word a row). It reads as a
// std::wstring.
class GCellText {
public:
    GCellText() = default;
    GCellText(const std::wstring& text) { *this = text; }
    GCellText(const GCellText& other) : fText(other.fText ? new std::wstring(*other.fText) : nullptr) {}
    GCellText(GCellText&& other) noexcept : fText(other.fText) { other.fText = nullptr; }
    ~GCellText() { delete fText; }
    GCellText& operator=(const GCellText& other) {
        if (this != &other)
            *this = other.str();
        return *this;
    }
    GCellText& operator=(GCellText&& other) noexcept {
        std::swap(fText, other.fText);
        return *this;
    }
    GCellText& operator=(const std::wstring& text) {
        if (text.empty())
            clear();
        else if (fText)
            *fText = text;
        else
            fText = new std::wstring(text);
        return *this;
    }

    const std::wstring& str() const { return fText ? *fText : Empty(); }
    operator const std::wstring&() const { return str(); }
    bool empty() const { return !fText || fText->empty(); }
    size_t size() const { return fText ? fText->size() : 0; }
    void clear() {
        delete fText;
        fText = nullptr;
    }
    void push_back(wchar_t c) {
        if (!fText)
            fText = new std::wstring;
        fText->push_back(c);
    }

private:
    static const std::wstring& Empty() {
        static const std::wstring empty;
        return empty;
    }
    std::wstring* fText = nullptr;
};

inline bool operator==(const GCellText& a, const GCellText& b) {
    return a.str() == b.str();
}
inline bool operator==(const GCellText& a, const std::wstring& b) {
    return a.str() == b;
}
inline bool operator==(const std::wstring& a, const GCellText& b) {
    return a == b.str();
}
inline bool operator!=(const GCellText& a, const std::wstring& b) {
    return a.str() != b;
}

class GCell {
public:
    GCell() = default;
    GCell(double value, int32_t status, int32_t kind)
        : m_cellValue(value), m_cellStatus(status), m_cellKind(kind) {}

    // Status and kind as 4-byte integers, then by kind the 8-byte value or the text as 32-bit
    // characters ending in a zero; true when every write transferred all its bytes.
    bool WriteBinaryRecord(FILE* file) const;
    // Reads a record written by WriteBinaryRecord into this cell; false on a short read (also a
    // text that ends before its zero character).
    bool ReadBinaryRecord(FILE* file);

    // Ascending: texts first (reverse character order), then numbers from small to large, then blank
    // rows. Descending: numbers from large to small, then texts in character order, then blank rows.
    // Struck-out rows sort with the valid ones. Both are strict weak orders for every value: numbers
    // holding NaN come after texts and numbers, then cells of unknown kinds, then blank rows.
    bool PrecedesAscending(const GCell& other) const;
    bool PrecedesDescending(const GCell& other) const;

    bool HasData() const { return m_cellStatus == kCellValid || m_cellStatus == kCellStruckOut; }

    double m_cellValue = 0.0;
    GCellText m_cellText;
    int32_t m_cellStatus = kCellBlank;
    int32_t m_cellKind = kCellNumber;
};

bool CompareCellsAscending(const GCell& a, const GCell& b);
bool CompareCellsDescending(const GCell& a, const GCell& b);
