#pragma once
// The text appearance dialog logic: one logic for the three layouts (full, simple text, one colour)
// that edit a text's font, size, styles, text colour and background colour. Each setting whose set
// flag is clear shows undecided; touching a control raises its flag. OK reads the controls into the
// record and refuses a text colour equal to the background colour.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "page/STextAppearance.h"

#include <cstdint>

class GAppearanceDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kBoldCheck = 1378,
        kColorPopup = 1379,
        kBackColorPopup = 1380,
        kColorSwatch = 1381,
        kBackColorSwatch = 1382,
        kFontPopup = 1383,
        kFontButton = 1384,
        kItalicCheck = 1385,
        kSizePopup = 1386,
        kUnderlineCheck = 1387,
        kColorLabel = 2759,
        kBackColorLabel = 2760,
    };

    GAppearanceDlg() = default;
    // Fills the controls from the record, which the dialog edits in place.
    void Initialize(SPlatformDialog* dialog, STextAppearance* record);

    void OnColorCombo();
    void OnColorPicker();
    void OnBackColorCombo();
    void OnBackColorPicker();
    void OnBoldClick();
    void OnItalicClick();
    void OnUnderlineClick();
    void OnFontPopup();
    void OnSizePopup();
    bool OnOK() override;
    void OnHelp() override;

private:
    bool HasBackground() const { return fRecord->m_layoutKind != 2; }
    void StyleClicked(int32_t id, bool& set);

    STextAppearance* fRecord = nullptr; // not owned
};
