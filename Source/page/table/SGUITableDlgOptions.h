#pragma once
// The data table's options as one record: the options dialog edits it and tables exchange it. Each
// value has its flag: whether the tables edited together share it and, when the record is applied,
// whether it is applied.

#include <cstdint>
#include <string>
#include <vector>

struct SGUITableDlgOptions {
    bool m_setColumns = true;
    std::vector<uint32_t> m_columnIDs; // the shown columns in order
    bool m_setFontName = true;
    std::wstring m_fontName;
    bool m_setFontSize = true;
    int32_t m_fontSize = 12; // points
    bool m_setBold = true;
    bool m_bold = false;
    bool m_setItalic = true;
    bool m_italic = false;
    bool m_setBlackAndWhite = true;
    bool m_blackAndWhite = false;
    bool m_setAddNewData = true;
    bool m_addNewData = true;
};
