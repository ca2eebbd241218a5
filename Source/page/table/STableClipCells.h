#pragma once
// A block of table cells as a copy holds them: what a copy pasted back within the program restores
// exactly (blanks as blanks, struck-out cells struck out, numbers at their own value), beside the plain
// tab-separated text that other programs get. Pasted text is read into the same form.

#include <cstdint>
#include <string>
#include <vector>

struct STableClipCell {
    enum Kind : int8_t { kNone, kNumber, kText, kBlank };
    Kind m_kind = kNone;  // kNone: the target cell is left alone (unselected, or past the column's end)
    int8_t m_struck = -1; // 1 struck out, 0 not, -1 as the target row already is
    double m_value = 0.0;
    std::wstring m_text;
};

struct STableClipCells {
    std::wstring m_text; // the clipboard text these cells went out with
    // Each row's cells, from the anchor column on.
    std::vector<std::vector<STableClipCell>> m_rows;
    // When whole columns were copied, each one's length: pasted onto whole columns, they replace them.
    std::vector<uint32_t> m_wholeLengths;
};
