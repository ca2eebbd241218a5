// The oval and rectangle options dialog logic over the platform's controls.
#include "dialogs/pages/GOvalAndRectOptionsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/GDialogs.h"
#include "dialogs/pages/GTextAnnotationOptionsDlg.h"

void GOvalAndRectOptionsDlg::Initialize(SPlatformDialog* dialog, SGUIOvalAndRectDlgOptions* options) {
    m_dialog = dialog;
    m_options = options;
    if (!GASSERT(dialog != nullptr && options != nullptr, L"No dialog or no options"))
        return;
    OSSetDialogTitle(
        dialog, GetStringByKey(options->m_bIsRectangle ? L"IDSX_RECTANGLE_OPTIONS" : L"IDSX_OVAL_OPTIONS"));
    FillColorPopup(dialog, kContentColorPopup, true);
    if (options->m_bSetContent) {
        OSSetColorButtonColor(dialog, kContentColorSwatch, options->m_contentColor);
        SelectColorInPopup(dialog, kContentColorPopup, options->m_contentColor, true);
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
    OSSetPopupItems(dialog, kThicknessPopup, GetThicknessPopupTexts(), L"",
                    options->m_bSetThickness ? options->m_thickness : -1);
}

void GOvalAndRectOptionsDlg::OnEdgeColorCombo() {
    if (OnColorPopupChanged(m_dialog, kEdgeColorPopup, kEdgeColorSwatch, false) && m_options != nullptr)
        m_options->m_bSetEdgeColor = true;
}

void GOvalAndRectOptionsDlg::OnContentColorCombo() {
    if (OnColorPopupChanged(m_dialog, kContentColorPopup, kContentColorSwatch, true) && m_options != nullptr)
        m_options->m_bSetContent = true;
}

void GOvalAndRectOptionsDlg::OnEdgeColorPicker() {
    if (ChooseCustomColor(m_dialog, kEdgeColorPopup, kEdgeColorSwatch, false) && m_options != nullptr)
        m_options->m_bSetEdgeColor = true;
}

void GOvalAndRectOptionsDlg::OnContentColorPicker() {
    if (ChooseCustomColor(m_dialog, kContentColorPopup, kContentColorSwatch, true) && m_options != nullptr)
        m_options->m_bSetContent = true;
}

void GOvalAndRectOptionsDlg::OnThicknessPopup() {
    if (m_options != nullptr && OSGetPopupIndex(m_dialog, kThicknessPopup) >= 0)
        m_options->m_bSetThickness = true;
}

bool GOvalAndRectOptionsDlg::OnOK() {
    if (m_options == nullptr)
        return true;
    GetColor(m_dialog, kContentColorPopup, kContentColorSwatch, &m_options->m_contentColor,
             &m_options->m_bContentTransparent);
    GetColor(m_dialog, kEdgeColorPopup, kEdgeColorSwatch, &m_options->m_edgeColor, nullptr);
    // With nothing chosen the objects keep their thicknesses.
    const int32_t thickness = OSGetPopupIndex(m_dialog, kThicknessPopup);
    if (thickness >= 0)
        m_options->m_thickness = thickness;
    return true;
}

void GOvalAndRectOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(m_options != nullptr && m_options->m_bIsRectangle ? kRectangleHelpPage
                                                                            : kOvalHelpPage);
}
