// The GPS retrieval dialog's logic: the kind shown, the rows over the names, the selection and OK.
#include "dialogs/devices/GGPSGarminRetrieveRemoteDataDlg.h"

#include "collect/gps/SGPSRetrievalChoice.h"
#include "core/GHelpTopics.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/GDialogs.h"

#include <algorithm>

namespace {
const char* const kSourceFile = "GGPSGarminRetrieveRemoteDataDlg";
constexpr uint32_t kHelpTopic = 96;
} // namespace

void GGPSGarminRetrieveRemoteDataDlg::Initialize(SPlatformDialog* dialog, SGPSRetrievalChoice* choice) {
    m_dialog = dialog;
    m_choice = choice;
    m_checkRows.clear();
    m_radioRows.clear();
    for (int32_t row = 0; row < kRows; ++row) {
        m_checkRows.push_back(kIDFirstCheckRow + row);
        m_radioRows.push_back(kIDFirstRadioRow + row);
    }
    if (!Assert(m_choice != nullptr, kSourceFile, "Initialize", __LINE__, L""))
        return;
    const bool waypoints = !m_choice->m_waypointNames.empty();
    const bool routes = !m_choice->m_routeNames.empty();
    const bool tracks = !m_choice->m_trackNames.empty();
    int32_t kind = SGPSRetrievalChoice::kTracks;
    if (m_choice->m_kind == SGPSRetrievalChoice::kRoutes && routes)
        kind = SGPSRetrievalChoice::kRoutes;
    else if (m_choice->m_kind == SGPSRetrievalChoice::kWaypoints && waypoints)
        kind = SGPSRetrievalChoice::kWaypoints;
    else if (tracks)
        kind = SGPSRetrievalChoice::kTracks;
    else if (waypoints)
        kind = SGPSRetrievalChoice::kWaypoints;
    else if (routes)
        kind = SGPSRetrievalChoice::kRoutes;
    else
        Assert(false, kSourceFile, "Initialize", __LINE__, L"");
    const int32_t radios[] = {kIDWaypoints, kIDRoutes, kIDTracks};
    SetRadioGroup(m_dialog, {kIDWaypoints, kIDRoutes, kIDTracks}, radios[kind]);
    OSShowControl(m_dialog, kIDHint, kind == SGPSRetrievalChoice::kWaypoints);
    m_choice->m_kind = kind;
    OSEnableControl(m_dialog, kIDWaypoints, waypoints);
    OSEnableControl(m_dialog, kIDRoutes, routes);
    OSEnableControl(m_dialog, kIDTracks, tracks);
    ResetSelection();
}

bool GGPSGarminRetrieveRemoteDataDlg::IsSingleChoice() const {
    return m_choice != nullptr && m_choice->m_kind != SGPSRetrievalChoice::kWaypoints;
}

void GGPSGarminRetrieveRemoteDataDlg::ResetSelection() {
    if (m_choice == nullptr)
        return;
    switch (m_choice->m_kind) {
    case SGPSRetrievalChoice::kWaypoints:
        m_names = m_choice->m_waypointNames;
        break;
    case SGPSRetrievalChoice::kRoutes:
        m_names = m_choice->m_routeNames;
        break;
    case SGPSRetrievalChoice::kTracks:
        m_names = m_choice->m_trackNames;
        break;
    default:
        Assert(false, kSourceFile, "ResetSelection", __LINE__, L"");
        break;
    }
    m_selection.assign(m_names.size(), false);
    m_scrollOffset = 0;
    const int32_t count = static_cast<int32_t>(m_names.size());
    OSSetScrollRange(m_dialog, kIDScrollBar, 0, std::max(count - 1, 0), kRows);
    OSSetScrollPosition(m_dialog, kIDScrollBar, 0);
    OSEnableControl(m_dialog, kIDOK, false);
    UpdateItemRows();
}

void GGPSGarminRetrieveRemoteDataDlg::UpdateItemRows() {
    const bool single = IsSingleChoice();
    const bool anyName = !m_names.empty();
    OSEnableControl(m_dialog, kIDSelectAll, !single && anyName);
    OSEnableControl(m_dialog, kIDClearSelection, !single && anyName);
    const std::vector<int32_t>& rows = single ? m_radioRows : m_checkRows;
    for (int32_t id : single ? m_checkRows : m_radioRows) {
        OSShowControl(m_dialog, id, false);
        OSEnableControl(m_dialog, id, false);
    }
    for (size_t row = 0; row < rows.size(); ++row) {
        const size_t item = static_cast<size_t>(m_scrollOffset) + row;
        const bool shown = item < m_names.size();
        if (shown) {
            OSSetControlText(m_dialog, rows[row], m_names[item]);
            OSSetCheckState(m_dialog, rows[row], m_selection[item]);
        }
        OSShowControl(m_dialog, rows[row], shown);
        OSEnableControl(m_dialog, rows[row], shown);
    }
    OSShowControl(m_dialog, kIDScrollBar, m_names.size() > static_cast<size_t>(kRows));
}

void GGPSGarminRetrieveRemoteDataDlg::OnScroll() {
    // The largest offset shows the last ten names; fewer names than rows never give a negative one.
    const int32_t largest = std::max(static_cast<int32_t>(m_names.size()) - kRows, 0);
    m_scrollOffset = std::clamp(OSGetScrollPosition(m_dialog, kIDScrollBar), 0, largest);
    UpdateItemRows();
}

void GGPSGarminRetrieveRemoteDataDlg::OnItemCheck(int32_t row) {
    if (row < 0 || row >= kRows)
        return;
    const size_t item = static_cast<size_t>(m_scrollOffset + row);
    if (IsSingleChoice())
        m_selection.assign(m_selection.size(), false);
    if (item < m_selection.size())
        m_selection[item] = !m_selection[item];
    EnableOK();
    UpdateItemRows();
}

void GGPSGarminRetrieveRemoteDataDlg::SetAllSelected(bool selected) {
    if (m_choice == nullptr || m_choice->m_kind != SGPSRetrievalChoice::kWaypoints || m_names.empty())
        return;
    m_selection.assign(m_selection.size(), selected);
    OSEnableControl(m_dialog, kIDOK, selected);
    UpdateItemRows();
}

void GGPSGarminRetrieveRemoteDataDlg::EnableOK() {
    OSEnableControl(m_dialog, kIDOK,
                    std::find(m_selection.begin(), m_selection.end(), true) != m_selection.end());
}

void GGPSGarminRetrieveRemoteDataDlg::ChooseKind(int32_t kind) {
    if (m_choice == nullptr)
        return;
    m_choice->m_kind = kind;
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
    if (m_choice == nullptr)
        return false;
    m_choice->m_chosen.clear();
    for (size_t i = 0; i < m_selection.size(); ++i)
        if (m_selection[i])
            m_choice->m_chosen.push_back(static_cast<int32_t>(i));
    return true;
}

void GGPSGarminRetrieveRemoteDataDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}
