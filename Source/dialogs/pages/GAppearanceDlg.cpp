// The text appearance dialog logic over the platform's controls.
#include "dialogs/pages/GAppearanceDlg.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/GDialogs.h"

#include <vector>

namespace {

// The sizes the size pop-up offers.
constexpr int32_t kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The swatch of a transparent background (dark gray).
constexpr int32_t kTransparentSwatchColor = 44;

} // namespace

// Shows a text appearance record in the dialog and writes the user's choices back to it. Each
// attribute has a value and a flag saying whether it is decided, so texts with mixed formatting
// can be shown without forcing one value on them. The click and pop-up handlers mostly just raise
// these flags, while OnOK reads the values from the controls. Initialize must have run with a
// valid record first: it leaves the members unset if either argument is null, and the handlers
// then do nothing.
void GAppearanceDlg::Initialize(SPlatformDialog* dialog, STextAppearance* record) {
    if (!GASSERT(dialog != nullptr && record != nullptr, L"No dialog or no appearance record"))
        return;
    m_dialog = dialog;
    fRecord = record;
    const STextAppearance& r = *record;

    // The separate family and size pop-ups: this platform lists no font names, the font button
    // carries the font.
    OSSetPopupItems(m_dialog, kFontPopup, {}, r.m_bFontSet ? r.m_fontName : std::wstring(), -1);
    // An undecided font has no entry to select, so the selection is cleared. The size pop-up below
    // follows the same rule.
    if (!r.m_bFontSet)
        OSSetPopupIndex(m_dialog, kFontPopup, -1);
    std::vector<std::wstring> sizes;
    for (int32_t size : kFontSizes)
        sizes.push_back(LongToString(size));
    OSSetPopupItems(m_dialog, kSizePopup, sizes, r.m_bSizeSet ? LongToString(r.m_fontSize) : std::wstring(),
                    -1);
    if (!r.m_bSizeSet)
        OSSetPopupIndex(m_dialog, kSizePopup, -1);

    // The separate style boxes are used just for layout kind 0, and OnOK reads them back under the
    // same condition. The two tests must stay alike.
    if (r.m_layoutKind == 0) {
        OSTriStateSetState(m_dialog, kBoldCheck, r.m_bBoldSet, r.m_bBold);
        OSTriStateSetState(m_dialog, kUnderlineCheck, r.m_bUnderlineSet, r.m_bUnderline);
        OSTriStateSetState(m_dialog, kItalicCheck, r.m_bItalicSet, r.m_bItalic);
    }

    // The font button receives each attribute with its decided flag, so a mixed font can be told
    // from a definite one. A record with a decided size of 12 but mixed bold passes sizeDefinite
    // true and boldDefinite false.
    SFontButtonFont font;
    font.familyDefinite = r.m_bFontSet;
    font.family = r.m_fontName;
    font.sizeDefinite = r.m_bSizeSet;
    font.size = r.m_fontSize;
    font.boldDefinite = r.m_bBoldSet;
    font.bold = r.m_bBold;
    font.italicDefinite = r.m_bItalicSet;
    font.italic = r.m_bItalic;
    font.underlineDefinite = r.m_bUnderlineSet;
    font.underline = r.m_bUnderline;
    OSSetFontButtonFont(m_dialog, kFontButton, font);

    FillColorPopup(m_dialog, kColorPopup, false);
    // An undecided text colour leaves the swatch and the pop-up without a colour from the record,
    // so the dialog does not suggest one.
    if (r.m_bTextColorSet) {
        OSSetColorButtonColor(m_dialog, kColorSwatch, r.m_textColor);
        SelectColorInPopup(m_dialog, kColorPopup, r.m_textColor, false);
    }

    // The background controls are left alone when HasBackground says no; OnOK makes the same test
    // before reading them.
    if (!HasBackground())
        return;
    // Filled before the undecided case returns, so that the user can still choose a background
    // from the list.
    FillColorPopup(m_dialog, kBackColorPopup, true);
    if (!r.m_bBackgroundSet)
        return;
    if (r.m_bBackgroundTransparent) {
        OSSetPopupIndex(m_dialog, kBackColorPopup, 0);
        OSSetColorButtonColor(m_dialog, kBackColorSwatch, GetStandardColor(kTransparentSwatchColor));
    } else {
        OSSetColorButtonColor(m_dialog, kBackColorSwatch, r.m_backgroundColor);
        SelectColorInPopup(m_dialog, kBackColorPopup, r.m_backgroundColor, true);
    }
}

// The flag is raised only when OnColorPopupChanged reports success. The colour value is not stored
// here; OnOK reads it from the controls.
void GAppearanceDlg::OnColorCombo() {
    if (fRecord != nullptr && OnColorPopupChanged(m_dialog, kColorPopup, kColorSwatch, false))
        fRecord->m_bTextColorSet = true;
}

void GAppearanceDlg::OnColorPicker() {
    // A cancelled chooser leaves the colour as it was, undecided included.
    if (fRecord != nullptr && ChooseCustomColor(m_dialog, kColorPopup, kColorSwatch, false))
        fRecord->m_bTextColorSet = true;
}

// Works like the text colour, but the last argument is true, as it is wherever the background
// pop-up is filled or its colour selected.
void GAppearanceDlg::OnBackColorCombo() {
    if (fRecord != nullptr && OnColorPopupChanged(m_dialog, kBackColorPopup, kBackColorSwatch, true))
        fRecord->m_bBackgroundSet = true;
}

void GAppearanceDlg::OnBackColorPicker() {
    if (fRecord != nullptr && ChooseCustomColor(m_dialog, kBackColorPopup, kBackColorSwatch, true))
        fRecord->m_bBackgroundSet = true;
}

// A click turns an undecided style into a decided one. The flag is passed by reference into the
// record, which is why callers test fRecord before forming the argument; the test inside would
// come too late for them.
void GAppearanceDlg::StyleClicked(int32_t id, bool& set) {
    if (fRecord == nullptr)
        return;
    OSTriStateOnClick(m_dialog, id);
    set = true;
}

void GAppearanceDlg::OnBoldClick() {
    if (fRecord != nullptr)
        StyleClicked(kBoldCheck, fRecord->m_bBoldSet);
}

void GAppearanceDlg::OnItalicClick() {
    if (fRecord != nullptr)
        StyleClicked(kItalicCheck, fRecord->m_bItalicSet);
}

void GAppearanceDlg::OnUnderlineClick() {
    if (fRecord != nullptr)
        StyleClicked(kUnderlineCheck, fRecord->m_bUnderlineSet);
}

// Choosing an entry makes the font decided. The name is taken from the pop-up's text in OnOK, and
// the size pop-up works the same way.
void GAppearanceDlg::OnFontPopup() {
    if (fRecord != nullptr)
        fRecord->m_bFontSet = true;
}

void GAppearanceDlg::OnSizePopup() {
    if (fRecord != nullptr)
        fRecord->m_bSizeSet = true;
}

bool GAppearanceDlg::OnOK() {
    if (!GASSERT(fRecord != nullptr, L"The appearance dialog was not initialized"))
        return false;
    STextAppearance& r = *fRecord;

    // The separate pop-ups first; where the layout has a font button it decides below.
    OSGetControlText(m_dialog, kFontPopup, r.m_fontName);
    // The text starts as the record's size, so if the control call leaves it untouched, the size
    // survives the conversion: 12 becomes "12" and then 12 again.
    std::wstring sizeText = LongToString(r.m_fontSize);
    OSGetControlText(m_dialog, kSizePopup, sizeText);
    r.m_fontSize = StringToInt(sizeText);
    if (r.m_layoutKind == 0) {
        OSTriStateGetState(m_dialog, kBoldCheck, &r.m_bBoldSet, &r.m_bBold);
        OSTriStateGetState(m_dialog, kUnderlineCheck, &r.m_bUnderlineSet, &r.m_bUnderline);
        OSTriStateGetState(m_dialog, kItalicCheck, &r.m_bItalicSet, &r.m_bItalic);
    }
    // Reads into the same members as the separate controls above, so it must come after them for
    // the font button to have the last word.
    OSGetFontButtonFont(m_dialog, kFontButton, &r.m_bFontSet, &r.m_fontName, &r.m_bSizeSet, &r.m_fontSize,
                        &r.m_bBoldSet, &r.m_bBold, &r.m_bItalicSet, &r.m_bItalic, &r.m_bUnderlineSet,
                        &r.m_bUnderline);

    GetColor(m_dialog, kColorPopup, kColorSwatch, &r.m_textColor, nullptr);
    // Without a background there are no two colours to compare, so the dialog is accepted here.
    if (!HasBackground())
        return true;
    const bool backgroundRead = GetColor(m_dialog, kBackColorPopup, kBackColorSwatch, &r.m_backgroundColor,
                                         &r.m_bBackgroundTransparent);
    // Only colours that are decided can clash: an undecided swatch shows no colour of the texts edited.
    if (backgroundRead && r.m_bTextColorSet && r.m_bBackgroundSet &&
        AreColorsEqual(r.m_textColor, r.m_backgroundColor)) {
        // Text in the colour of its background could not be read, so OK is refused. If the text
        // colour is decided and the background is not, equal values raise no message. The record
        // already holds the values read when false is returned.
        MessageBox(GetStringByKey(L"IDSX_SAME_COLOR_ERROR"));
        return false;
    }
    return true;
}

void GAppearanceDlg::OnHelp() {
    // The dialog has no help page.
}
