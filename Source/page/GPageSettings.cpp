// A page's own settings as the page options dialog's record.
#include "page/GPageSettings.h"

// Seven settings travel both ways between record and members; one added here must be added to
// SetPageOptions too, or editing loses it.
SGPageDlgOptions GPageSettings::GetPageOptions() const {
    SGPageDlgOptions options;
    options.m_title = m_strTitle;
    options.m_pageColor = m_pageColor;
    options.m_bDisplayPageInfo = m_bDisplayPageInfo;
    options.m_pageInfo = m_strPageInfo;
    options.m_bGraphPaper = m_bGraphPaper;
    options.m_graphPaperSpacing = m_graphPaperSpacing;
    options.m_graphPaperLineColor = m_graphPaperLineColor;
    options.m_pageNumber = 0;
    return options;
}

// Values are stored as given, without a redraw. The pending flag, predict mode and replay window
// place are not touched.
void GPageSettings::SetPageOptions(const SGPageDlgOptions& options) {
    m_strTitle = options.m_title;
    m_pageColor = options.m_pageColor;
    m_bDisplayPageInfo = options.m_bDisplayPageInfo;
    m_strPageInfo = options.m_pageInfo;
    m_bGraphPaper = options.m_bGraphPaper;
    m_graphPaperSpacing = options.m_graphPaperSpacing;
    m_graphPaperLineColor = options.m_graphPaperLineColor;
}
