// The GPS receiver's retrieval window: its layout, its two radio groups and its relays.
#include "Linux/gtk/dialogs/devices/LXGPSGarminRetrieveRemoteDataDlg.h"

#include "core/GHelpTopics.h"

#include <gtkmm/radiobutton.h>

#include <string>

namespace {
using D = GGPSGarminRetrieveRemoteDataDlg;
constexpr uint32_t kHelpTopic = 96; // "GPS.html"
} // namespace

// The logic is not attached through SetLogic here. Help and OK are wired to this class's own
// handlers instead, and the destructor has nothing to detach.
LXGPSGarminRetrieveRemoteDataDlg::LXGPSGarminRetrieveRemoteDataDlg(SGPSRetrievalChoice* choice)
    : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_GPSGARMIN_RETRIEVE_REMOTE_DATA");
    AddFrame(m_fixed, m_kindFrame, L"IDC_STATIC_GROUPIDD_GPSGARMIN_RETRIEVE_REMOTE_DATA110");
    AddButton(m_fixed, m_selectAll, D::kIDSelectAll, L"IDC_GPS_REMOTE_RETRIEVE_SELECT_ALL_BUTTON");
    AddButton(m_fixed, m_clearSelection, D::kIDClearSelection,
              L"IDC_GPS_REMOTE_RETRIEVE_CLEAR_SELECTION_BUTTON");
    AddFrame(m_fixed, m_itemFrame, L"IDC_STATIC_GROUPIDD_GPSGARMIN_RETRIEVE_REMOTE_DATA111");
    AddLabel(m_fixed, m_prompt, D::kIDHint, L"IDC_GPS_REMOTE_RETRIEVE_SELECT_TEXT");
    for (int32_t row = 0; row < kRows; ++row) {
        // Control ids and layout names both count from row 0: row 3 gets kIDFirstCheckRow + 3 and
        // the layout item ending in ITEM3. The ids from kIDFirstCheckRow on must stay consecutive
        // for this to hold.
        AddButton(m_fixed, m_checks[row], D::kIDFirstCheckRow + row,
                  L"IDC_GPS_REMOTE_RETRIEVE_ITEM" + std::to_wstring(row));
        // The rows show the receiver's names: an underscore in a name is a character, not a mnemonic.
        m_checks[row].set_use_underline(false);
    }
    AddSized(m_fixed, m_scroll, D::kIDScrollBar, L"IDC_GPS_REMOTE_RETRIEVE_SCROLL");
    // Only Help and OK are given handlers from this class; OK needs one because the logic may
    // refuse to end the run.
    AddOwnActionButtons(
        m_help, m_cancel, m_ok, [this] { OnHelpButton(); }, [this] { OnOKButton(); });

    const int32_t kinds = NewRadioGroup();
    Gtk::RadioButton& waypoints =
        AddRadio(m_fixed, kinds, D::kIDWaypoints, L"IDC_GPS_REMOTE_RETRIEVE_WAYPOINTS");
    Gtk::RadioButton& tracks = AddRadio(m_fixed, kinds, D::kIDTracks, L"IDC_GPS_REMOTE_RETRIEVE_TRACKS");
    Gtk::RadioButton& routes = AddRadio(m_fixed, kinds, D::kIDRoutes, L"IDC_GPS_REMOTE_RETRIEVE_ROUTES");
    // A second group, so that choosing a route or track row does not clear the chosen kind above.
    const int32_t rowGroup = NewRadioGroup();
    // Holds the buttons' addresses only until their signals are connected below.
    Gtk::RadioButton* radios[kRows];
    for (int32_t row = 0; row < kRows; ++row)
        radios[row] = &AddRadio(m_fixed, rowGroup, D::kIDFirstRadioRow + row,
                                L"IDC_GPS_REMOTE_RETRIEVE_ITEM_RB" + std::to_wstring(row));

    using Self = LXGPSGarminRetrieveRemoteDataDlg;
    waypoints.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnWaypointsClicked));
    tracks.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnTracksClicked));
    routes.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnRoutesClicked));
    m_selectAll.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnSelectAllClicked));
    m_clearSelection.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnClearSelectionClicked));
    // The position in this table must equal the row its handler passes on: entry 3 is
    // OnItem3Clicked, which calls OnItemClicked(3). A larger kRows would leave null entries at the
    // end, so the table and the handlers must grow with it.
    void (Self::*const items[kRows])() = {&Self::OnItem0Clicked, &Self::OnItem1Clicked, &Self::OnItem2Clicked,
                                          &Self::OnItem3Clicked, &Self::OnItem4Clicked, &Self::OnItem5Clicked,
                                          &Self::OnItem6Clicked, &Self::OnItem7Clicked, &Self::OnItem8Clicked,
                                          &Self::OnItem9Clicked};
    for (int32_t row = 0; row < kRows; ++row)
        m_checks[row].signal_clicked().connect(sigc::mem_fun(*this, items[row]));
    // A row's radio button shares the handler of its check box. The logic is told the row but not
    // which of the two was clicked.
    for (int32_t row = 0; row < kRows; ++row)
        radios[row]->signal_clicked().connect(sigc::mem_fun(*this, items[row]));
    // Before GTK's own handler, and reported as handled, so that GTK does not move the bar again.
    m_scroll.signal_change_value().connect(sigc::mem_fun(*this, &Self::OnScrollBarChange), false);
    show_all_children();
    // Runs after every control is added and connected, as the logic reaches them through the
    // window's handle.
    m_logic.Initialize(GetHandle(), choice);
}

LXGPSGarminRetrieveRemoteDataDlg::~LXGPSGarminRetrieveRemoteDataDlg() = default;

void LXGPSGarminRetrieveRemoteDataDlg::OnWaypointsClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnWaypointsChosen();
}

void LXGPSGarminRetrieveRemoteDataDlg::OnRoutesClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnRoutesChosen();
}

void LXGPSGarminRetrieveRemoteDataDlg::OnTracksClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnTracksChosen();
}

void LXGPSGarminRetrieveRemoteDataDlg::OnSelectAllClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnSelectAll();
}

void LXGPSGarminRetrieveRemoteDataDlg::OnClearSelectionClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnClearSelection();
}

// The row is the place on screen, 0 to 9 from the top, not an index into the names. No scroll
// position is added here; relating the row to a name is left to the logic.
void LXGPSGarminRetrieveRemoteDataDlg::OnItemClicked(int32_t row) {
    if (!IsSuppressingEvents())
        m_logic.OnItemCheck(row);
}

bool LXGPSGarminRetrieveRemoteDataDlg::OnScrollBarChange(Gtk::ScrollType kind, double value) {
    // The bar moves first, so that the logic finds the new position when it is called. It moves
    // even while events are suppressed; only the call to the logic is held back.
    LXDialog::OnScroll(&m_scroll, kind, value);
    if (!IsSuppressingEvents())
        m_logic.OnScroll();
    return true;
}

void LXGPSGarminRetrieveRemoteDataDlg::OnHelpButton() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

void LXGPSGarminRetrieveRemoteDataDlg::OnOKButton() {
    // When the logic's OnOK returns false no response is sent, so the window stays open and the
    // user can go on choosing.
    if (m_logic.OnOK())
        response(Gtk::RESPONSE_OK);
}
