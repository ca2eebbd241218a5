// The graph page of the histogram graph options dialog: filling, reading and its handlers.
#include "dialogs/graph/GGraphHistogramOptsPanel.h"

#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "dialogs/GDialogs.h"
#include "page/graph/GUIGraphHistogram.h"

namespace {

using P = GGraphHistogramOptsPanel;

// The shortList value has to be the same when filling, when selecting and in the colour handlers:
// the title uses false, both tick colours use true.
void FillColor(SPlatformDialog* dialog, int32_t popup, int32_t swatch, bool set, const GXColor& color,
               bool shortList) {
    FillColorPopup(dialog, popup, false, shortList);
    // The list is filled even for an undecided colour so that one can be picked; only the swatch
    // and the selection are left alone.
    if (!set)
        return;
    OSSetColorButtonColor(dialog, swatch, color);
    SelectColorInPopup(dialog, popup, color, false, shortList);
}

// The style is a position in the string range, and -1 stands for undecided, the counterpart of the
// test in ReadTickStyle.
void FillTickStyles(SPlatformDialog* dialog, int32_t popup, bool set, int32_t style) {
    FillPopupFromStringRange(dialog, popup, GetStringIndexByKey(L"IDSX_GRAPH_TICK_NONE"),
                             GetStringIndexByKey(L"IDSX_GRAPH_TICK_LAST"), L"", set ? style : -1);
}

// A negative index marks the style undecided and leaves the old style value in place. Index 0, the
// first entry, counts as a decided choice.
void ReadTickStyle(SPlatformDialog* dialog, int32_t popup, bool& set, int32_t& style) {
    const int32_t index = OSGetPopupIndex(dialog, popup);
    set = index >= 0;
    if (set)
        style = index;
}

} // namespace

// Fills the page from the record without changing it. Controls of undecided settings get no value,
// so graphs that differ are not shown with one graph's setting.
void GGraphHistogramOptsPanel::SetControls() {
    if (fRecord == nullptr)
        return;
    const SGUIGraphHistogramOptions& r = *fRecord;
    OSTriStateSetState(m_dialog, kLegendCheck, r.m_applyShowLegend, r.m_showLegend);
    OSTriStateSetState(m_dialog, kAddNewDataCheck, r.m_applyAddNewData, r.m_addNewData);
    if (r.m_applyTitle)
        OSSetControlText(m_dialog, kTitleEdit, r.m_title);
    FillColor(m_dialog, kTitleColorPopup, kTitleColorSwatch, r.m_applyTitleColor, r.m_titleColor, false);
    FillTickStyles(m_dialog, kMajorTickStylePopup, r.m_applyMajorTickStyle, r.m_majorTickStyle);
    FillColor(m_dialog, kMajorTickColorPopup, kMajorTickColorSwatch, r.m_applyMajorTickColor,
              r.m_majorTickColor, true);
    FillTickStyles(m_dialog, kMinorTickStylePopup, r.m_applyMinorTickStyle, r.m_minorTickStyle);
    FillColor(m_dialog, kMinorTickColorPopup, kMinorTickColorSwatch, r.m_applyMinorTickColor,
              r.m_minorTickColor, true);
}

// Tick styles get their decided flags here, from the popups. The title and the three colours do
// not: their flags are set by the handlers as the user makes changes.
void GGraphHistogramOptsPanel::GetControls() {
    if (fRecord == nullptr)
        return;
    SGUIGraphHistogramOptions& r = *fRecord;
    OSTriStateGetState(m_dialog, kLegendCheck, &r.m_applyShowLegend, &r.m_showLegend);
    OSTriStateGetState(m_dialog, kAddNewDataCheck, &r.m_applyAddNewData, &r.m_addNewData);
    // The text is read even when the title is undecided. m_applyTitle alone tells whether it
    // counts, so an untouched empty field does not become a decided empty title.
    OSGetControlText(m_dialog, kTitleEdit, r.m_title);
    // The colour is read whether or not it is decided, so m_titleColor is meaningful only together
    // with m_applyTitleColor. The same holds for the two tick colours below.
    GetColor(m_dialog, kTitleColorPopup, kTitleColorSwatch, &r.m_titleColor, nullptr);
    ReadTickStyle(m_dialog, kMajorTickStylePopup, r.m_applyMajorTickStyle, r.m_majorTickStyle);
    GetColor(m_dialog, kMajorTickColorPopup, kMajorTickColorSwatch, &r.m_majorTickColor, nullptr);
    ReadTickStyle(m_dialog, kMinorTickStylePopup, r.m_applyMinorTickStyle, r.m_minorTickStyle);
    GetColor(m_dialog, kMinorTickColorPopup, kMinorTickColorSwatch, &r.m_minorTickColor, nullptr);
}

// Any edit decides the title, including one that empties it; the text itself is read later in
// GetControls.
void GGraphHistogramOptsPanel::OnTitleChanged() {
    if (fRecord != nullptr)
        fRecord->m_applyTitle = true;
}

void GGraphHistogramOptsPanel::OnInsertSymbolClick(int32_t x, int32_t y) {
    SetupInsertSymbolPopup(kInsertSymbolButton, x, y, kTitleEdit);
}

// A colour's setting is decided only when the swatch took a colour (a cancelled chooser leaves it).
void GGraphHistogramOptsPanel::OnTitleColorPopup() {
    // The record is tested first, so without one the popup change is not processed at all. The
    // flag is only ever raised here: a colour already decided stays so when no new one is taken.
    if (fRecord != nullptr && OnColorPopupChanged(m_dialog, kTitleColorPopup, kTitleColorSwatch, false))
        fRecord->m_applyTitleColor = true;
}

void GGraphHistogramOptsPanel::OnTitleColorSwatch() {
    if (fRecord != nullptr && ChooseCustomColor(m_dialog, kTitleColorPopup, kTitleColorSwatch, false))
        fRecord->m_applyTitleColor = true;
}

void GGraphHistogramOptsPanel::OnMajorTickColorPopup() {
    // The final true selects the short colour list, matching how SetControls filled this popup.
    if (fRecord != nullptr &&
        OnColorPopupChanged(m_dialog, kMajorTickColorPopup, kMajorTickColorSwatch, false, true))
        fRecord->m_applyMajorTickColor = true;
}

void GGraphHistogramOptsPanel::OnMajorTickColorSwatch() {
    if (fRecord != nullptr &&
        ChooseCustomColor(m_dialog, kMajorTickColorPopup, kMajorTickColorSwatch, false, true))
        fRecord->m_applyMajorTickColor = true;
}

void GGraphHistogramOptsPanel::OnMinorTickColorPopup() {
    if (fRecord != nullptr &&
        OnColorPopupChanged(m_dialog, kMinorTickColorPopup, kMinorTickColorSwatch, false, true))
        fRecord->m_applyMinorTickColor = true;
}

void GGraphHistogramOptsPanel::OnMinorTickColorSwatch() {
    if (fRecord != nullptr &&
        ChooseCustomColor(m_dialog, kMinorTickColorPopup, kMinorTickColorSwatch, false, true))
        fRecord->m_applyMinorTickColor = true;
}

// The click's result may be undecided again, so the flag is assigned rather than just raised as
// for the title and colours.
void GGraphHistogramOptsPanel::OnLegendClick() {
    if (fRecord != nullptr)
        fRecord->m_applyShowLegend = OSTriStateOnClick(m_dialog, kLegendCheck);
}

void GGraphHistogramOptsPanel::OnAddNewDataClick() {
    if (fRecord != nullptr)
        fRecord->m_applyAddNewData = OSTriStateOnClick(m_dialog, kAddNewDataCheck);
}
