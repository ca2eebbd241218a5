// The oval and rectangle options dialog logic over the platform's controls.
#include "dialogs/pages/GOvalAndRectOptionsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/GDialogs.h"
#include "dialogs/pages/GTextAnnotationOptionsDlg.h"

// Shows a record's interior, edge colour and thickness in the dialog's controls and writes them
// back at OK. Initialize stores the dialog and the record that the handlers use, so it has to run
// before them. A setting whose set flag is clear appears as a pop-up with index -1. The handlers
// only raise set flags as the user chooses; the colours, the transparency and the thickness reach
// the record in OnOK.
void GOvalAndRectOptionsDlg::Initialize(SPlatformDialog* dialog, SGUIOvalAndRectDlgOptions* options) {
    m_dialog = dialog;
    fOptions = options;
    if (!GASSERT(dialog != nullptr && options != nullptr, L"No dialog or no options"))
        return;
    OSSetDialogTitle(
        dialog, GetStringByKey(options->m_bIsRectangle ? L"IDSX_RECTANGLE_OPTIONS" : L"IDSX_OVAL_OPTIONS"));
    FillColorPopup(dialog, kContentColorPopup, true);
    if (options->m_bSetContent) {
        OSSetColorButtonColor(dialog, kContentColorSwatch, options->m_contentColor);
        SelectColorInPopup(dialog, kContentColorPopup, options->m_contentColor, true);
        // Transparency wins over a stored colour, so this comes after the colour has been selected
        // and replaces both the pop-up's entry and the swatch.
        if (options->m_bContentTransparent) {
            OSSetPopupIndex(dialog, kContentColorPopup, 0);
            OSSetColorButtonColor(dialog, kContentColorSwatch, GetStandardColor(44));
        }
    } else {
        OSSetPopupIndex(dialog, kContentColorPopup, -1);
    }
    FillColorPopup(dialog, kEdgeColorPopup, false);
    if (options->m_bSetEdgeColor) {
        OSSetColorButtonColor(dialog, kEdgeColorSwatch, options->m_edgeColor);
        SelectColorInPopup(dialog, kEdgeColorPopup, options->m_edgeColor, false);
    } else {
        OSSetPopupIndex(dialog, kEdgeColorPopup, -1);
    }
    // The thickness doubles as the entry index: 0 selects the hairline and 2 selects the entry for
    // 2 points.
    OSSetPopupItems(dialog, kThicknessPopup, GetThicknessPopupTexts(), L"",
                    options->m_bSetThickness ? options->m_thickness : -1);
}

void GOvalAndRectOptionsDlg::OnEdgeColorCombo() {
    // The flag rises only when the helper reports true, so otherwise an undecided edge colour
    // stays undecided.
    if (OnColorPopupChanged(m_dialog, kEdgeColorPopup, kEdgeColorSwatch, false) && fOptions != nullptr)
        fOptions->m_bSetEdgeColor = true;
}

void GOvalAndRectOptionsDlg::OnContentColorCombo() {
    if (OnColorPopupChanged(m_dialog, kContentColorPopup, kContentColorSwatch, true) && fOptions != nullptr)
        fOptions->m_bSetContent = true;
}

void GOvalAndRectOptionsDlg::OnEdgeColorPicker() {
    if (ChooseCustomColor(m_dialog, kEdgeColorPopup, kEdgeColorSwatch, false) && fOptions != nullptr)
        fOptions->m_bSetEdgeColor = true;
}

void GOvalAndRectOptionsDlg::OnContentColorPicker() {
    if (ChooseCustomColor(m_dialog, kContentColorPopup, kContentColorSwatch, true) && fOptions != nullptr)
        fOptions->m_bSetContent = true;
}

void GOvalAndRectOptionsDlg::OnThicknessPopup() {
    if (fOptions != nullptr && OSGetPopupIndex(m_dialog, kThicknessPopup) >= 0)
        fOptions->m_bSetThickness = true;
}

bool GOvalAndRectOptionsDlg::OnOK() {
    if (fOptions == nullptr)
        return true;
    // The interior also hands over its transparency flag; the edge has no transparent choice and
    // passes null below.
    GetColor(m_dialog, kContentColorPopup, kContentColorSwatch, &fOptions->m_contentColor,
             &fOptions->m_bContentTransparent);
    GetColor(m_dialog, kEdgeColorPopup, kEdgeColorSwatch, &fOptions->m_edgeColor, nullptr);
    // With nothing chosen the objects keep their thicknesses.
    const int32_t thickness = OSGetPopupIndex(m_dialog, kThicknessPopup);
    if (thickness >= 0)
        fOptions->m_thickness = thickness;
    return true;
}

void GOvalAndRectOptionsDlg::OnHelp() {
    // Without a record the oval page is shown.
    OSDisplayHTMLHelpPage(fOptions != nullptr && fOptions->m_bIsRectangle ? kRectangleHelpPage
                                                                          : kOvalHelpPage);
}
