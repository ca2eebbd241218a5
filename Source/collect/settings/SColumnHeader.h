#pragma once
// The names and units of a column the collection creates (an event mode's entered or selected column).

#include <string>

struct SColumnHeader {
    std::wstring m_name;
    std::wstring m_shortName;
    std::wstring m_units;
};
