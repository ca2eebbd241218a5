// The text annotation options dialog logic over the platform's controls.
#include "dialogs/pages/GTextAnnotationOptionsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/GDialogs.h"
#include "dialogs/pages/GTextOptionsDlg.h"

namespace {

// Moves text, edge and arrowhead settings between a record shared by the selected annotations and
// the dialog's controls. Initialize shows them, with undecided settings as index -1 or a mixed
// box, and OnOK reads them back. Font display and reading are shared with GTextOptionsDlg, and the
// thickness texts also serve the oval and rectangle dialog. The edge controls depend on both the
// Show edge box and the arrowhead count, so a change to either leads to UpdateEdgeControls.
constexpr uint32_t kThicknessEntries = 7;

// The pointer-type names: the string table's texts from the first pointer key up to the last one.
std::vector<std::wstring> PointerTypeTexts() {
    std::vector<std::wstring> texts;
    const uint32_t first = GetStringIndexByKey(L"IDSX_ARROWHEAD_POINTER_NONE");
    const uint32_t last = GetStringIndexByKey(L"IDSX_ARROWHEAD_POINTER_LAST");
    // The last key itself is left out: indices 10 and 14 would give the four texts 10 to 13. The
    // second test caps the list at 100 entries, and a last index not above the first gives an
    // empty list.
    for (uint32_t i = first; i < last && i - first < 100; ++i)
        texts.push_back(GetStringByIndex(i));
    return texts;
}

} // namespace

std::vector<std::wstring> GetThicknessPopupTexts() {
    std::vector<std::wstring> texts;
    // Only the first text is looked up by key; the other six must follow it directly in the string
    // table, in order of thickness.
    const uint32_t first = GetStringIndexByKey(L"IDSX_HAIRLINE_THICKNESS");
    for (uint32_t i = 0; i < kThicknessEntries; ++i)
        texts.push_back(GetStringByIndex(first + i));
    return texts;
}

void GTextAnnotationOptionsDlg::Initialize(SPlatformDialog* dialog, SGUITextAnnotationDlgOptions* options) {
    m_dialog = dialog;
    fOptions = options;
    // The order left, centre, right gives the justification values 0, 1 and 2; Initialize and OnOK
    // both use the position in this list as the value.
    m_radioIDs = {kLeftRadio, kCenterRadio, kRightRadio};
    if (!GASSERT(dialog != nullptr && options != nullptr, L"No dialog or no options"))
        return;
    const SGUITextDlgOptions& text = options->m_text;
    // With an undecided justification no radio button is touched here.
    if (text.m_bSetJustification)
        for (int32_t i = 0; i < 3; ++i)
            OSSetCheckState(dialog, m_radioIDs[static_cast<size_t>(i)], text.m_justification == i);
    // The item list passed is empty; only the record's font name is given, with index 0 when it is
    // decided and -1 when the annotations differ.
    OSSetPopupItems(dialog, kFontNamePopup, {}, text.m_fontName, text.m_bSetFontName ? 0 : -1);
    GTextOptionsDlg::ShowFont(dialog, kFontButton, text);

    FillColorPopup(dialog, kBackgroundPopup, true);
    // Undecided is tested first, because the transparency flag and the colour count only when the
    // background is set. Entry 0 stands for transparent.
    if (!text.m_bSetBackground) {
        OSSetPopupIndex(dialog, kBackgroundPopup, -1);
    } else if (text.m_bTransparent) {
        OSSetPopupIndex(dialog, kBackgroundPopup, 0);
        OSSetColorButtonColor(dialog, kBackgroundSwatch, GetStandardColor(44));
    } else {
        OSSetColorButtonColor(dialog, kBackgroundSwatch, text.m_backgroundColor);
        SelectColorInPopup(dialog, kBackgroundPopup, text.m_backgroundColor, true);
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
    OSTriStateSetState(dialog, kShowEdgeBox, options->m_bSetShowEdge, options->m_bShowEdge);

    std::vector<std::wstring> counts;
    for (int32_t i = 0; i <= kMostArrowheadChoices; ++i)
        counts.push_back(UnsignedLongToString(static_cast<uint32_t>(i)));
    // The entry's index equals the count, from 0 to 9. The selection is made by text, so a
    // recorded count of 12 has no matching entry.
    OSSetPopupItems(dialog, kArrowheadPopup, counts,
                    options->m_bSetArrowheadCount ? LongToString(options->m_arrowheadCount) : std::wstring(),
                    -1);

    const SGUIArrowheadOptions& heads = options->m_arrowheads;
    OSTriStateSetState(dialog, kRightYAxisBox, heads.m_bSetRightYAxis, heads.m_bRightYAxis);
    // The axis box is usable only when the graph has a right Y axis, and it is shown only when the
    // owner is a graph.
    OSEnableControl(dialog, kRightYAxisBox, heads.m_bGraphHasRightYAxis);
    OSShowControl(dialog, kRightYAxisBox, heads.m_bOwnerIsGraph);
    OSSetPopupItems(dialog, kPointerPopup, PointerTypeTexts(), L"",
                    heads.m_bSetPointerType ? heads.m_pointerType : -1);
    // Comes last because it reads the Show edge box and the arrowhead pop-up filled above.
    UpdateEdgeControls();
}

void GTextAnnotationOptionsDlg::UpdateEdgeControls() {
    bool definite = true;
    bool checked = false;
    OSTriStateGetState(m_dialog, kShowEdgeBox, &definite, &checked);
    // No count chosen (the selected annotations differ): some may have arrowheads.
    const int32_t count = OSGetPopupIndex(m_dialog, kArrowheadPopup);
    // A chosen entry decides by itself: 3 means pointers, 0 means none. With index -1 the record
    // decides, so an undecided count or a recorded 12 still counts as having pointers.
    const bool pointers = count > 0 || (count < 0 && fOptions != nullptr &&
                                        (!fOptions->m_bSetArrowheadCount || fOptions->m_arrowheadCount > 0));
    // A mixed box counts as drawn, since some of the annotations may show their edge. Only a
    // definitely unticked box without pointers disables the controls.
    const bool drawn = !definite || checked || pointers;
    for (int32_t id : {kEdgeColorPopup, kEdgeColorSwatch, kThicknessPopup})
        OSEnableControl(m_dialog, id, drawn);
}

void GTextAnnotationOptionsDlg::OnBackgroundPopup() {
    // As with the edge colour, the set flag rises only when the helper reports true; the colour
    // itself is read in OnOK.
    if (OnColorPopupChanged(m_dialog, kBackgroundPopup, kBackgroundSwatch, true) && fOptions != nullptr)
        fOptions->m_text.m_bSetBackground = true;
}

void GTextAnnotationOptionsDlg::OnBackgroundSwatch() {
    if (ChooseCustomColor(m_dialog, kBackgroundPopup, kBackgroundSwatch, true) && fOptions != nullptr)
        fOptions->m_text.m_bSetBackground = true;
}

void GTextAnnotationOptionsDlg::OnEdgeColorPopup() {
    if (OnColorPopupChanged(m_dialog, kEdgeColorPopup, kEdgeColorSwatch, false) && fOptions != nullptr)
        fOptions->m_bSetEdgeColor = true;
}

void GTextAnnotationOptionsDlg::OnEdgeColorSwatch() {
    if (ChooseCustomColor(m_dialog, kEdgeColorPopup, kEdgeColorSwatch, false) && fOptions != nullptr)
        fOptions->m_bSetEdgeColor = true;
}

void GTextAnnotationOptionsDlg::OnShowEdge() {
    if (fOptions != nullptr)
        OnTriStateClick(m_dialog, kShowEdgeBox, fOptions->m_bSetShowEdge);
    // Follows the click handling, because it reads the box's new state.
    UpdateEdgeControls();
}

void GTextAnnotationOptionsDlg::OnArrowheadCount() {
    // No flag is raised here; OnOK works out the count and its flag from the pop-up's index.
    UpdateEdgeControls();
}

void GTextAnnotationOptionsDlg::OnRightYAxis() {
    if (fOptions != nullptr)
        OnTriStateClick(m_dialog, kRightYAxisBox, fOptions->m_arrowheads.m_bSetRightYAxis);
}

void GTextAnnotationOptionsDlg::OnJustification(int32_t radio) {
    // Only the buttons change; OnOK sets the justification and its flag from whichever one is
    // ticked.
    SetRadioGroup(m_dialog, m_radioIDs, radio);
}

bool GTextAnnotationOptionsDlg::OnOK() {
    if (fOptions == nullptr)
        return true;
    SGUITextDlgOptions& text = fOptions->m_text;
    std::wstring name;
    OSGetControlText(m_dialog, kFontNamePopup, name);
    // An empty name leaves the recorded name and its flag as they are.
    if (!name.empty()) {
        text.m_bSetFontName = true;
        text.m_fontName = name;
    }
    // Runs after the font pop-up has been read and is given the same name and flag to fill, so
    // what the button reports comes last.
    GTextOptionsDlg::ReadFont(m_dialog, kFontButton, text);
    GetColor(m_dialog, kBackgroundPopup, kBackgroundSwatch, &text.m_backgroundColor, &text.m_bTransparent);
    // Cleared first and raised again only by a ticked button, so with none ticked the
    // justification stays undecided.
    text.m_bSetJustification = false;
    for (int32_t i = 0; i < 3; ++i)
        if (OSGetCheckState(m_dialog, m_radioIDs[static_cast<size_t>(i)])) {
            text.m_justification = i;
            text.m_bSetJustification = true;
        }
    GetColor(m_dialog, kEdgeColorPopup, kEdgeColorSwatch, &fOptions->m_edgeColor, nullptr);
    const int32_t thickness = OSGetPopupIndex(m_dialog, kThicknessPopup);
    // With no entry chosen both the thickness and its flag keep their recorded state; the
    // arrowhead count below follows the same rule.
    if (thickness >= 0) {
        fOptions->m_thickness = thickness;
        fOptions->m_bSetThickness = true;
    }
    OSTriStateGetState(m_dialog, kShowEdgeBox, &fOptions->m_bSetShowEdge, &fOptions->m_bShowEdge);
    const int32_t count = OSGetPopupIndex(m_dialog, kArrowheadPopup);
    if (count >= 0) {
        fOptions->m_arrowheadCount = count;
        fOptions->m_bSetArrowheadCount = true;
    }
    SGUIArrowheadOptions& heads = fOptions->m_arrowheads;
    OSTriStateGetState(m_dialog, kRightYAxisBox, &heads.m_bSetRightYAxis, &heads.m_bRightYAxis);
    const int32_t pointer = OSGetPopupIndex(m_dialog, kPointerPopup);
    // Here the flag follows the pop-up both ways: no selection clears it, and the recorded type
    // then stays unchanged.
    heads.m_bSetPointerType = pointer >= 0;
    if (pointer >= 0)
        heads.m_pointerType = pointer;
    return true;
}

void GTextAnnotationOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
