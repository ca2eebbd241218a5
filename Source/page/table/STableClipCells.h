#pragma once
// A block of table cells as a copy holds them: what a copy pasted back within the program restores
// exactly (blanks as blanks, struck-out cells struck out, numbers at their own value), beside the plain
// tab-separated text that other programs get. Pasted text is read into the same form.
//
// A copy of a whole table is as large as the table, so the cells are kept compact: a byte a cell for
// its kind and strike, a number a cell, and a text only for the cells that hold one. Rows of the same
// width follow one another in one run (a rectangular block is a single run). Cells are added a row at
// a time; the cells left alone at a row's end are not kept.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct STableClipCell {
    enum Kind : int8_t { kNone, kNumber, kText, kBlank };
    Kind m_kind = kNone;  // kNone: the target cell is left alone (unselected, or past the column's end)
    int8_t m_struck = -1; // 1 struck out, 0 not, -1 as the target row already is
    double m_value = 0.0;
    // A text cell's text; for a number, the number as written when it is told (empty otherwise).
    std::wstring m_text;
};

struct STableClipCells {
    // The clipboard text these cells went out with, known by its length and digest: a paste of the
    // same text takes the cells, and the text itself stays only on the clipboard.
    size_t m_textLength = 0;
    uint64_t m_textDigest = 0;
    void SetText(const std::wstring& text) {
        m_textLength = text.size();
        m_textDigest = DigestOf(text);
    }
    bool WentOutWith(const std::wstring& text) const {
        return text.size() == m_textLength && DigestOf(text) == m_textDigest;
    }
    // FNV-1a over the text's characters, a character at a time from kDigestStart.
    static constexpr uint64_t kDigestStart = 14695981039346656037ull;
    static uint64_t Digested(uint64_t digest, wchar_t c) {
        return (digest ^ static_cast<uint32_t>(c)) * 1099511628211ull;
    }
    // The same for text as UTF-8: whether it decodes to the text these cells went out with (text that
    // is not valid UTF-8 never does).
    bool WentOutWithUTF8(const std::string& text) const;
    static uint64_t DigestOf(const std::wstring& text) {
        uint64_t digest = kDigestStart;
        for (wchar_t c : text)
            digest = Digested(digest, c);
        return digest;
    }
    // When whole columns were copied, each one's length: pasted onto whole columns, they replace them.
    std::vector<uint32_t> m_wholeLengths;

    // Room for this many cells, when the block's size is known before it is read.
    void Reserve(size_t cells);
    // The next cell of the row being added, from the anchor column on; EndRow ends the row.
    void AddCell(const STableClipCell& cell);
    void EndRow();

    size_t GetRowCount() const { return fRows; }
    // The row's cells from the anchor column to its last one not left alone.
    size_t GetWidth(size_t row) const;
    // The row's cell; within its width.
    STableClipCell GetCell(size_t row, size_t column) const;
    // Whether any cell holds something a paste writes: a number, a text, a blank or a strike.
    bool HoldsAnyCell() const;

private:
    struct SRun {
        size_t firstRow;
        size_t firstCell;
        size_t width;
    };
    const SRun& RunOf(size_t row) const;
    // A cell's state byte: its kind in the low two bits, its strike plus one in the next two, and
    // kHasText when it has a text.
    static constexpr uint8_t kHasText = 0x10;

    std::vector<SRun> fRuns;
    size_t fRows = 0;
    std::vector<uint8_t> fStates;
    std::vector<double> fValues;
    // The cells with a text, in cell order, and their texts.
    std::vector<size_t> fTextCells;
    std::vector<std::wstring> fTexts;
    // The row being added: where its cells start, and the cells left alone not yet kept.
    size_t fRowStart = 0;
    size_t fPendingNone = 0;
};
