#pragma once
// A block of table cells as a copy holds them: what a copy pasted back within the program restores
// exactly (blanks as blanks, struck-out cells struck out, numbers at their own value), beside the plain
// tab-separated text that other programs get. Pasted text is read into the same form.

#include <cstddef>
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
    // FNV-1a over the text's characters.
    static uint64_t DigestOf(const std::wstring& text) {
        uint64_t digest = 14695981039346656037ull;
        for (wchar_t c : text) {
            digest ^= static_cast<uint32_t>(c);
            digest *= 1099511628211ull;
        }
        return digest;
    }
    // Each row's cells, from the anchor column on.
    std::vector<std::vector<STableClipCell>> m_rows;
    // When whole columns were copied, each one's length: pasted onto whole columns, they replace them.
    std::vector<uint32_t> m_wholeLengths;
};
