#include "data/GCell.h"

#include <cmath>

bool GCell::WriteBinaryRecord(FILE* file) const {
    if (std::fwrite(&m_cellStatus, sizeof(int32_t), 1, file) != 1)
        return false;
    if (std::fwrite(&m_cellKind, sizeof(int32_t), 1, file) != 1)
        return false;
    if (m_cellKind == kCellNumber)
        return std::fwrite(&m_cellValue, sizeof(double), 1, file) == 1;
    if (m_cellKind == kCellText) {
        const std::wstring& text = m_cellText;
        std::u32string chars(text.begin(), text.end());
        chars.push_back(0);
        return std::fwrite(chars.data(), sizeof(char32_t), chars.size(), file) == chars.size();
    }
    return true;
}

bool GCell::ReadBinaryRecord(FILE* file) {
    int32_t status = 0;
    int32_t kind = 0;
    if (std::fread(&status, sizeof(int32_t), 1, file) != 1)
        return false;
    if (std::fread(&kind, sizeof(int32_t), 1, file) != 1)
        return false;
    m_cellStatus = status;
    m_cellKind = kind;
    if (kind == kCellNumber)
        return std::fread(&m_cellValue, sizeof(double), 1, file) == 1;
    if (kind == kCellText) {
        m_cellText.clear();
        for (;;) {
            uint32_t code = 0;
            if (std::fread(&code, sizeof(uint32_t), 1, file) != 1)
                return false;
            if (code == 0)
                return true;
            m_cellText.push_back(static_cast<wchar_t>(code));
        }
    }
    return true;
}

namespace {

// Each order puts cells into groups (0 first, blank rows always last); cells of one group are
// compared within it, cells of different groups by their group alone, which keeps both orders
// strict and weak whatever the values. Ascending: texts, numbers, NaN, other kinds, blank rows.
// Descending: numbers, texts, NaN, other kinds, blank rows.
constexpr int kBlanks = 4;

int AscendingGroup(const GCell& c) {
    if (!c.HasData())
        return kBlanks;
    if (c.m_cellKind == kCellText)
        return 0;
    if (c.m_cellKind == kCellNumber)
        return std::isnan(c.m_cellValue) ? 2 : 1;
    return 3;
}

int DescendingGroup(const GCell& c) {
    if (!c.HasData())
        return kBlanks;
    if (c.m_cellKind == kCellNumber)
        return std::isnan(c.m_cellValue) ? 2 : 0;
    if (c.m_cellKind == kCellText)
        return 1;
    return 3;
}

// a before b by value, NaN after every other value and equal to another NaN.
bool ValueBefore(double a, double b, bool ascending) {
    if (std::isnan(a))
        return false;
    if (std::isnan(b))
        return true;
    return ascending ? a < b : a > b;
}

} // namespace

bool GCell::PrecedesAscending(const GCell& other) const {
    int a = AscendingGroup(*this);
    int b = AscendingGroup(other);
    if (a != b)
        return a < b;
    switch (a) {
    case 0:
        return m_cellText.str() > other.m_cellText.str();
    case 1:
    case kBlanks:
        return ValueBefore(m_cellValue, other.m_cellValue, true);
    default:
        return false;
    }
}

bool GCell::PrecedesDescending(const GCell& other) const {
    int a = DescendingGroup(*this);
    int b = DescendingGroup(other);
    if (a != b)
        return a < b;
    switch (a) {
    case 0:
        return ValueBefore(m_cellValue, other.m_cellValue, false);
    case 1:
        return m_cellText.str() < other.m_cellText.str();
    case kBlanks:
        return ValueBefore(m_cellValue, other.m_cellValue, false);
    default:
        return false;
    }
}

bool CompareCellsAscending(const GCell& a, const GCell& b) {
    return a.PrecedesAscending(b);
}

bool CompareCellsDescending(const GCell& a, const GCell& b) {
    return a.PrecedesDescending(b);
}
