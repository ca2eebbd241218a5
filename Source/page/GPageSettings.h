#pragma once
// A page's own settings, with their accessors: its title and colour, the page information and
// whether it is offered when the page is first shown, the graph paper, the predict mode, and where
// the replay window stands while the page is shown. The page options dialog edits them as one record
// (SGPageDlgOptions). GPage (GPage.h) holds the operations on them; nothing else derives from it.
//
// GUI thread only.

#include "core/GIntRect.h"
#include "core/GXColor.h"
#include "page/SGPageDlgOptions.h"

#include <cstdint>
#include <string>

class GPageSettings {
public:
    // The record with page number 0: the page does not know its number, its document does.
    SGPageDlgOptions GetPageOptions() const;
    // Every field but the page number.
    void SetPageOptions(const SGPageDlgOptions& options);
    const std::wstring& GetTitle() const { return m_strTitle; }
    // The page information is offered once, the first time the page is shown; a page an undo step
    // reads back keeps whether it was offered already.
    bool IsPageInfoPending() const { return m_bPageInfoPending; }
    void SetPageInfoPending(bool pending) { m_bPageInfoPending = pending; }
    // Set and cleared by kMsgPagePredictOn and kMsgPagePredictOff.
    bool GetPredictMode() const { return m_bPredictMode; }

    // ---- The replay window's place while this page is shown (pixels).
    bool GetReplayWindowShown() const { return m_bReplayWindowShown; }
    const GIntRect& GetReplayWindowRect() const { return m_replayWindowRect; }
    void SetReplayWindowRect(bool shown, const GIntRect& rect) {
        m_bReplayWindowShown = shown;
        m_replayWindowRect = rect;
    }

protected:
    GPageSettings() = default;
    ~GPageSettings() = default;

    bool m_bReplayWindowShown = false;
    GIntRect m_replayWindowRect;
    std::wstring m_strTitle;
    GXColor m_pageColor;
    bool m_bDisplayPageInfo = false;
    std::wstring m_strPageInfo;
    bool m_bGraphPaper = false;
    double m_graphPaperSpacing = 0.25;
    GXColor m_graphPaperLineColor;
    bool m_bPageInfoPending = true;
    bool m_bPredictMode = false;
};
