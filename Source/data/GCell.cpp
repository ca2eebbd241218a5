#include "data/GCell.h"

#include <cmath>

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
