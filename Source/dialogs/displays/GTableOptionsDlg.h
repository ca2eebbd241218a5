#pragma once
// The data table options dialog logic: which columns the selected tables show, their font, whether
// their columns are drawn black and white and whether they add new data, edited in the caller's
// record. A check box whose value the tables do not share shows mixed until it is clicked.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "page/table/SGUITableDlgOptions.h"

#include <cstdint>

class GTableOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kAddNewData = 2729,
        kBold = 2730,
        kBlackAndWhite = 2731,
        kColumnTree = 2732,
        kFontSizePopup = 2733,
        kFontButton = 2734,
        kFontNamePopup = 2735,
        kItalic = 2736,
    };
    static constexpr uint32_t kHelpPage = 11;

    GTableOptionsDlg() : GXPlatformDlg(nullptr) {}
    void Initialize(SPlatformDialog* dialog, SGUITableDlgOptions* options);

    // A click on one of the four check boxes: it leaves its mixed state and its value is applied.
    void OnTriStateClicked(int32_t id);
    // Reads the controls into the record; the font button has the last word on the font.
    void GetControls() override;
    // False, with the column tree focused, when the user does not want a table without columns.
    bool OnOK() override;
    void OnHelp() override;

private:
    SGUITableDlgOptions* fOptions = nullptr; // not owned
};
