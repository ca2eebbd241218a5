// The graph page of the Cartesian graph options dialog over the platform's controls.
#include "dialogs/graph/GGraphCartesianOptsPanel.h"

#include "app/GApplicationBrain.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/GDialogs.h"

namespace {

using Record = SGUIGraphCartesianMultiDlgOptions;
using P = GGraphCartesianOptsPanel;

// A tri-state box and the set flag and value it shows, in the order the page fills and reads them.
struct STriStateRow {
    // Also the key OnTriStateClick looks up to find the row for the clicked box.
    int32_t id;
    // Pointers to members let one loop fill and read every setting in the table. While the set
    // flag is false the value means nothing, and the box shows its mixed state.
    bool Record::*set;
    bool Record::*value;
};
// A row added here is filled by SetControls, read by GetControls and handled by OnTriStateClick
// with no further code. Each box belongs in one row only, since the click handler acts on every
// row whose id matches and would click the box twice.
constexpr STriStateRow kTriStates[] = {
    {P::kInterpolateBox, &Record::m_InterpolateDefined, &Record::m_Interpolate},
    {P::kCursorStatusBox, &Record::m_CursorReadoutsDefined, &Record::m_CursorReadouts},
    {P::kLegendBox, &Record::m_LegendDefined, &Record::m_Legend},
    {P::kTraceErrorBarsBox, &Record::m_TraceErrorBarsDefined, &Record::m_TraceErrorBars},
    {P::kBaseErrorBarsBox, &Record::m_BaseErrorBarsDefined, &Record::m_BaseErrorBars},
    {P::kPointProtectorsBox, &Record::m_PointProtectorsDefined, &Record::m_PointProtectors},
    {P::kConnectingLinesBox, &Record::m_ConnectLinesDefined, &Record::m_ConnectLines},
    {P::kBarGraphBox, &Record::m_BarGraphDefined, &Record::m_BarGraph},
    {P::kAddNewDataBox, &Record::m_AddNewDataDefined, &Record::m_AddNewData},
    {P::kRainbowBox, &Record::m_RainbowDefined, &Record::m_Rainbow},
};

// A colour popup with its swatch and the colour and set flag they show.
struct SColorRow {
    int32_t popup;
    int32_t swatch;
    // Goes unchanged into the fill, select, change and chooser calls, so that they all work on the
    // same list of popup entries.
    bool shortList;
    bool Record::*set;
    GXColor Record::*color;
};
// The order matters. SetControls takes row 0 for the title and row i + 1 for the tick style at
// kStyles[i], so kStyles[1] (minor ticks) is paired with kColors[2] (minor ticks).
constexpr SColorRow kColors[] = {
    {P::kTitleColorPopup, P::kTitleColorSwatch, false, &Record::m_TitleColorDefined, &Record::m_TitleColor},
    {P::kMajorTickColorPopup, P::kMajorTickColorSwatch, true, &Record::m_MajorTickColorDefined,
     &Record::m_MajorTickColor},
    {P::kMinorTickColorPopup, P::kMinorTickColorSwatch, true, &Record::m_MinorTickColorDefined,
     &Record::m_MinorTickColor},
};

// The style is stored as the popup's row number, without any mapping: choosing row 2 stores 2.
struct SStyleRow {
    int32_t popup;
    bool Record::*set;
    int32_t Record::*style;
};
constexpr SStyleRow kStyles[] = {
    {P::kMajorTickStylePopup, &Record::m_MajorTickStyleDefined, &Record::m_MajorTickStyle},
    {P::kMinorTickStylePopup, &Record::m_MinorTickStyleDefined, &Record::m_MinorTickStyle},
};

// Either control of a pair finds the row, so the popup and swatch handlers share this lookup. An
// id that belongs to no colour gives null, which both handlers treat as nothing to do.
const SColorRow* ColorRowOf(int32_t id) {
    for (const SColorRow& row : kColors)
        if (row.popup == id || row.swatch == id)
            return &row;
    return nullptr;
}

// The popup has to be filled before a colour can be selected in it. An undecided colour leaves the
// swatch untouched and the popup without a chosen row.
void ShowColor(SPlatformDialog* dialog, const Record& o, const SColorRow& row) {
    FillColorPopup(dialog, row.popup, false, row.shortList);
    if (o.*row.set) {
        OSSetColorButtonColor(dialog, row.swatch, o.*row.color);
        SelectColorInPopup(dialog, row.popup, o.*row.color, false, row.shortList);
    } else {
        OSSetPopupIndex(dialog, row.popup, -1);
    }
}

} // namespace

void GGraphCartesianOptsPanel::Initialize(SPlatformDialog* dialog,
                                          SGUIGraphCartesianMultiDlgOptions* options) {
    m_dialog = dialog;
    mOptions = options;
    Assert(dialog != nullptr && options != nullptr, "GGraphCartesianOptsPanel", "Initialize", __LINE__,
           L"No dialog or no options");
}

void GGraphCartesianOptsPanel::SetControls() {
    if (mOptions == nullptr)
        return;
    Record& o = *mOptions;
    for (const STriStateRow& row : kTriStates) {
        OSTriStateSetState(m_dialog, row.id, o.*row.set, o.*row.value);
        if (row.id == kAddNewDataBox) {
            // Under a manual sensor configuration the user does not choose where new data go.
            const GApplicationBrain* application = GetApplicationBrain();
            if (application != nullptr && application->GetManualSensorConfig())
                OSEnableControl(m_dialog, kAddNewDataBox, false);
        }
    }
    // An undecided title is not written, so the edit does not suggest one graph's title as common
    // to all.
    if (o.m_TitleDefined)
        OSSetControlText(m_dialog, kTitleEdit, o.m_Title);
    ShowColor(m_dialog, o, kColors[0]);
    // Each tick style, then its colour.
    const uint32_t firstStyle = GetStringIndexByKey(L"IDSX_GRAPH_TICK_NONE");
    const uint32_t endStyle = GetStringIndexByKey(L"IDSX_GRAPH_TICK_LAST");
    for (size_t i = 0; i < 2; ++i) {
        const SStyleRow& row = kStyles[i];
        // Passing -1 leaves no row chosen. GetControls reads that back as undecided, so a style
        // the user never touches is not forced on graphs that differ.
        FillPopupFromStringRange(m_dialog, row.popup, firstStyle, endStyle, L"",
                                 o.*row.set ? o.*row.style : -1);
        ShowColor(m_dialog, o, kColors[i + 1]);
    }
}

// The flags of the boxes and tick styles come from the controls themselves. Those of the title and
// the colours are raised only by the change handlers, so an untouched mixed title stays undecided
// even though the edit's text is stored here.
void GGraphCartesianOptsPanel::GetControls() {
    if (mOptions == nullptr)
        return;
    Record& o = *mOptions;
    for (const STriStateRow& row : kTriStates)
        OSTriStateGetState(m_dialog, row.id, &(o.*row.set), &(o.*row.value));
    OSGetControlText(m_dialog, kTitleEdit, o.m_Title);
    GetColor(m_dialog, kTitleColorPopup, kTitleColorSwatch, &o.m_TitleColor, nullptr);
    for (const SStyleRow& row : kStyles) {
        const int32_t index = OSGetPopupIndex(m_dialog, row.popup);
        // Row 0 is a real choice, hence the test against zero inclusive. With no row chosen (-1)
        // the flag drops and the old style number stays in the record.
        o.*row.set = index >= 0;
        if (index >= 0)
            o.*row.style = index;
    }
    GetColor(m_dialog, kMajorTickColorPopup, kMajorTickColorSwatch, &o.m_MajorTickColor, nullptr);
    GetColor(m_dialog, kMinorTickColorPopup, kMinorTickColorSwatch, &o.m_MinorTickColor, nullptr);
}

void GGraphCartesianOptsPanel::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}

void GGraphCartesianOptsPanel::OnTriStateClick(int32_t id) {
    if (mOptions == nullptr)
        return;
    for (const STriStateRow& row : kTriStates)
        if (row.id == id) {
            // The click is applied to the box first; reading the state before it would store the
            // old setting.
            OSTriStateOnClick(m_dialog, id);
            OSTriStateGetState(m_dialog, id, &(mOptions->*row.set), &(mOptions->*row.value));
        }
    // Tests the value just stored, so only switching bars on goes further. Switching them off
    // again does not bring back the lines or point markers.
    if (id != kBarGraphBox || !mOptions->m_BarGraph)
        return;
    // Bars are drawn without lines or point markers: both switch off, decided for every graph.
    for (int32_t other : {kConnectingLinesBox, kPointProtectorsBox})
        OSTriStateSetState(m_dialog, other, true, false);
    // Box and record are changed together, so that the two agree even before GetControls runs.
    mOptions->m_ConnectLinesDefined = mOptions->m_PointProtectorsDefined = true;
    mOptions->m_ConnectLines = mOptions->m_PointProtectors = false;
}

void GGraphCartesianOptsPanel::OnTitleChanged() {
    if (mOptions != nullptr)
        mOptions->m_TitleDefined = true;
}

// The call below needs its leading "::", because this member hides the global function of the same
// name.
void GGraphCartesianOptsPanel::OnColorPopupChanged(int32_t popup) {
    const SColorRow* row = ColorRowOf(popup);
    if (mOptions == nullptr || row == nullptr)
        return;
    // A Custom entry whose chooser was cancelled leaves the colour as it was.
    if (::OnColorPopupChanged(m_dialog, row->popup, row->swatch, false, row->shortList))
        mOptions->*row->set = true;
}

void GGraphCartesianOptsPanel::OnColorSwatchClick(int32_t swatch) {
    const SColorRow* row = ColorRowOf(swatch);
    if (mOptions == nullptr || row == nullptr)
        return;
    // The flag goes up only when a colour was taken, so a cancelled chooser leaves a mixed colour
    // undecided.
    if (ChooseCustomColor(m_dialog, row->popup, row->swatch, false, row->shortList))
        mOptions->*row->set = true;
}
