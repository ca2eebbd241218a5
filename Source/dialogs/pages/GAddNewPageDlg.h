#pragma once
// The add-page dialog logic: what the new page holds (blank, the standard default layout or a copy of
// the current page), whether it goes before or after the current page, and its settings (title,
// background colour, graph paper, page information), on the caller's SAddPageRequest.
//
// Handlers write the kind, the position and the title into the request while the dialog runs; the
// caller acts on the request only when the dialog ends with OK.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <vector>

struct SAddPageRequest;
struct SGPageDlgOptions;

class GAddNewPageDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kAfterRadio = 1309,
        kBeforeRadio = 1310,
        kBlankRadio = 1311,
        kBackColorPopup = 1312,
        kBackColorPicker = 1313,
        kCopyCurrentRadio = 1314,
        kDisplayPageInfoBox = 1315,
        kLineColorPopup = 1316,
        kLineColorPicker = 1317,
        kGraphPaperBox = 1318,
        kSpacingPopup = 1319,
        kLineColorLabel = 1320,
        kSpacingLabel = 1321,
        kPageInfoText = 1322,
        kStandardDefaultRadio = 1323,
        kTitleText = 1324,
        kPageNumberLabel = 2380,
        kInsertSymbolButton = 2037,
    };
    static constexpr uint32_t kHelpPage = 31;
    static constexpr size_t kMaxTitleLength = 128;

    GAddNewPageDlg() = default;

    void Initialize(SPlatformDialog* dialog, SAddPageRequest* request);
    bool OnOK() override;
    void OnHelp() override;

    void OnBlank();
    void OnStandardDefault();
    // Shows the current page's settings (its title marked as a copy) and locks them.
    void OnCopyCurrent();
    void OnBefore();
    void OnAfter();
    // Reads the title; a title over 128 characters is reported (and kept) at every change.
    void OnTitleChanged();
    void OnGraphPaper();
    void OnShowPageInfo();
    void OnBackColorCombo();
    void OnLineColorCombo();
    void OnBackColorPicker();
    void OnLineColorPicker();

private:
    void ShowPageSettings(const SGPageDlgOptions& page);
    void EnableEditing(bool editable);
    void ShowPageNumber();
    void SetKind(int32_t radio);
    void SetPosition(int32_t radio);
    // Reads the title into the request; false, after the warning and with the title focused, when it is
    // too long.
    bool ReadTitle();

    SAddPageRequest* fRequest = nullptr; // not owned
    std::vector<int32_t> m_kindRadios;
    std::vector<int32_t> m_positionRadios;
};
