#pragma once
// A page's own settings as one record: the page options dialog edits a copy and the page applies it.

#include "core/GXColor.h"

#include <cstdint>
#include <string>

struct SGPageDlgOptions {
    // Title and page information are the "IDSX_BLANK" text, the colours standard colours 29 and 30.
    SGPageDlgOptions();

    std::wstring m_title;
    GXColor m_pageColor;
    bool m_bDisplayPageInfo = false;
    std::wstring m_pageInfo;
    bool m_bGraphPaper = false;
    double m_graphPaperSpacing = 0.25;
    GXColor m_graphPaperLineColor;
    uint32_t m_pageNumber = 0; // shown by the dialog only
};
