// The GPS retrieval dialog's logic: the kind shown, the rows over the names, the selection and OK.
#include "dialogs/devices/GGPSGarminRetrieveRemoteDataDlg.h"

#include "collect/gps/SGPSRetrievalChoice.h"
#include "core/GHelpTopics.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/GDialogs.h"

#include <algorithm>

namespace {
// Keeps the selection as one flag per name and redraws ten row controls from it, so a row control
// never holds state of its own. Initialize comes first: it fills the row id lists and settles the
// kind. Each change of kind then runs through ResetSelection, which copies that kind's names,
// drops all flags and scrolls to the top. Scrolling and clicking change the offset or the flags
// and end in UpdateItemRows. The flags reach the caller's record in OnOK, while the kind is
// written there as soon as it changes.
const char* const kSourceFile = "GGPSGarminRetrieveRemoteDataDlg";
constexpr uint32_t kHelpTopic = 96;
} // namespace

void GGPSGarminRetrieveRemoteDataDlg::Initialize(SPlatformDialog* dialog, SGPSRetrievalChoice* choice) {
    m_dialog = dialog;
    fChoice = choice;
    // Emptied first, so that a second Initialize does not append the ids twice.
    fCheckRows.clear();
    fRadioRows.clear();
    for (int32_t row = 0; row < kRows; ++row) {
        // Row 9 gives check box 2105 and radio button 2115. The ids run without a gap, 2106 being
        // the first radio row and 2116 the routes button, so kRows cannot grow past 10 without new
        // ids.
        fCheckRows.push_back(kIDFirstCheckRow + row);
        fRadioRows.push_back(kIDFirstRadioRow + row);
    }
    if (!Assert(fChoice != nullptr, kSourceFile, "Initialize", __LINE__, L""))
        return;
    const bool waypoints = !fChoice->m_waypointNames.empty();
    const bool routes = !fChoice->m_routeNames.empty();
    const bool tracks = !fChoice->m_trackNames.empty();
    // The record's kind wins only if it has items. With routes asked for, no routes, no tracks and
    // 5 waypoints, the chain ends at waypoints. With no items at all it asserts and stays at
    // tracks, with all three kinds disabled below.
    int32_t kind = SGPSRetrievalChoice::kTracks;
    if (fChoice->m_kind == SGPSRetrievalChoice::kRoutes && routes)
        kind = SGPSRetrievalChoice::kRoutes;
    else if (fChoice->m_kind == SGPSRetrievalChoice::kWaypoints && waypoints)
        kind = SGPSRetrievalChoice::kWaypoints;
    else if (tracks)
        kind = SGPSRetrievalChoice::kTracks;
    else if (waypoints)
        kind = SGPSRetrievalChoice::kWaypoints;
    else if (routes)
        kind = SGPSRetrievalChoice::kRoutes;
    else
        Assert(false, kSourceFile, "Initialize", __LINE__, L"");
    // Indexed by the kind's value, so the order here must follow the values of the record's kind
    // constants.
    const int32_t radios[] = {kIDWaypoints, kIDRoutes, kIDTracks};
    SetRadioGroup(m_dialog, {kIDWaypoints, kIDRoutes, kIDTracks}, radios[kind]);
    OSShowControl(m_dialog, kIDHint, kind == SGPSRetrievalChoice::kWaypoints);
    // Stored before ResetSelection, which picks the names by the record's kind, as IsSingleChoice
    // picks the row type.
    fChoice->m_kind = kind;
    OSEnableControl(m_dialog, kIDWaypoints, waypoints);
    OSEnableControl(m_dialog, kIDRoutes, routes);
    OSEnableControl(m_dialog, kIDTracks, tracks);
    ResetSelection();
}

bool GGPSGarminRetrieveRemoteDataDlg::IsSingleChoice() const {
    return fChoice != nullptr && fChoice->m_kind != SGPSRetrievalChoice::kWaypoints;
}

void GGPSGarminRetrieveRemoteDataDlg::ResetSelection() {
    if (fChoice == nullptr)
        return;
    switch (fChoice->m_kind) {
    case SGPSRetrievalChoice::kWaypoints:
        fNames = fChoice->m_waypointNames;
        break;
    case SGPSRetrievalChoice::kRoutes:
        fNames = fChoice->m_routeNames;
        break;
    case SGPSRetrievalChoice::kTracks:
        fNames = fChoice->m_trackNames;
        break;
    default:
        Assert(false, kSourceFile, "ResetSelection", __LINE__, L"");
        break;
    }
    // One flag per name, in the same order: UpdateItemRows reads both lists with one index and
    // checks it against the names alone.
    fSelection.assign(fNames.size(), false);
    fScrollOffset = 0;
    const int32_t count = static_cast<int32_t>(fNames.size());
    // The range counts names and the page is the rows shown. 25 names give 0 to 24 with a page of
    // 10, and OnScroll lets the offset reach 15, where the last row shows item 24.
    OSSetScrollRange(m_dialog, kIDScrollBar, 0, std::max(count - 1, 0), kRows);
    OSSetScrollPosition(m_dialog, kIDScrollBar, 0);
    // No flag is set at this point, so OK waits for the first choice.
    OSEnableControl(m_dialog, kIDOK, false);
    UpdateItemRows();
}

void GGPSGarminRetrieveRemoteDataDlg::UpdateItemRows() {
    const bool single = IsSingleChoice();
    const bool anyName = !fNames.empty();
    OSEnableControl(m_dialog, kIDSelectAll, !single && anyName);
    OSEnableControl(m_dialog, kIDClearSelection, !single && anyName);
    const std::vector<int32_t>& rows = single ? fRadioRows : fCheckRows;
    // Check boxes and radio buttons are separate sets of controls; the set not in use is hidden
    // and disabled, or both would show after a change of kind.
    for (int32_t id : single ? fCheckRows : fRadioRows) {
        OSShowControl(m_dialog, id, false);
        OSEnableControl(m_dialog, id, false);
    }
    for (size_t row = 0; row < rows.size(); ++row) {
        // The row's item is the offset plus the row: at offset 15, row 3 shows item 18. Rows past
        // the last name are hidden and keep their old text.
        const size_t item = static_cast<size_t>(fScrollOffset) + row;
        const bool shown = item < fNames.size();
        if (shown) {
            OSSetControlText(m_dialog, rows[row], fNames[item]);
            // The mark is set again at every redraw, because after scrolling the same control
            // stands for another item.
            OSSetCheckState(m_dialog, rows[row], fSelection[item]);
        }
        OSShowControl(m_dialog, rows[row], shown);
        OSEnableControl(m_dialog, rows[row], shown);
    }
    OSShowControl(m_dialog, kIDScrollBar, fNames.size() > static_cast<size_t>(kRows));
}

void GGPSGarminRetrieveRemoteDataDlg::OnScroll() {
    // The largest offset shows the last ten names; fewer names than rows never give a negative one.
    const int32_t largest = std::max(static_cast<int32_t>(fNames.size()) - kRows, 0);
    // The clamp keeps the offset from going negative or past the last full page, which
    // UpdateItemRows relies on when it converts it to an unsigned index.
    fScrollOffset = std::clamp(OSGetScrollPosition(m_dialog, kIDScrollBar), 0, largest);
    UpdateItemRows();
}

// Works from the flags and does not read the control's own mark; the redraw at the end brings the
// controls into line with the flags.
void GGPSGarminRetrieveRemoteDataDlg::OnItemCheck(int32_t row) {
    if (row < 0 || row >= kRows)
        return;
    const size_t item = static_cast<size_t>(fScrollOffset + row);
    // Clearing first makes the flip below always set the clicked item, so a second click on a
    // chosen radio button leaves it chosen. A waypoint's flag is just flipped, which lets a second
    // click take it back.
    if (IsSingleChoice())
        fSelection.assign(fSelection.size(), false);
    if (item < fSelection.size())
        fSelection[item] = !fSelection[item];
    EnableOK();
    UpdateItemRows();
}

void GGPSGarminRetrieveRemoteDataDlg::SetAllSelected(bool selected) {
    if (fChoice == nullptr || fChoice->m_kind != SGPSRetrievalChoice::kWaypoints || fNames.empty())
        return;
    fSelection.assign(fSelection.size(), selected);
    // The names are not empty here, so all or none selected answers at once what EnableOK would
    // have to search for.
    OSEnableControl(m_dialog, kIDOK, selected);
    UpdateItemRows();
}

void GGPSGarminRetrieveRemoteDataDlg::EnableOK() {
    OSEnableControl(m_dialog, kIDOK,
                    std::find(fSelection.begin(), fSelection.end(), true) != fSelection.end());
}

void GGPSGarminRetrieveRemoteDataDlg::ChooseKind(int32_t kind) {
    if (fChoice == nullptr)
        return;
    // The kind must change before ResetSelection reads it. Choosing the kind already shown also
    // drops the selection.
    fChoice->m_kind = kind;
    OSShowControl(m_dialog, kIDHint, kind == SGPSRetrievalChoice::kWaypoints);
    ResetSelection();
}

void GGPSGarminRetrieveRemoteDataDlg::OnWaypointsChosen() {
    ChooseKind(SGPSRetrievalChoice::kWaypoints);
}

void GGPSGarminRetrieveRemoteDataDlg::OnRoutesChosen() {
    ChooseKind(SGPSRetrievalChoice::kRoutes);
}

void GGPSGarminRetrieveRemoteDataDlg::OnTracksChosen() {
    ChooseKind(SGPSRetrievalChoice::kTracks);
}

bool GGPSGarminRetrieveRemoteDataDlg::OnOK() {
    if (fChoice == nullptr)
        return false;
    // Indexes left from an earlier use of the record go first. Flags of false, true, false, true
    // give 1 and 3, which count within the list of the record's current kind.
    fChoice->m_chosen.clear();
    for (size_t i = 0; i < fSelection.size(); ++i)
        if (fSelection[i])
            fChoice->m_chosen.push_back(static_cast<int32_t>(i));
    return true;
}

void GGPSGarminRetrieveRemoteDataDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}
