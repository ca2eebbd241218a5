// The wireless sensor's run retrieval window: its layout, its relays and its launcher's record.
#include "Linux/gtk/dialogs/devices/LXWendrixRetrieveRemoteDataDlg.h"

#include <string>

namespace {
using D = GWendrixRetrieveRemoteDataDlg;

// Rows count from 0 in the layout's names: stem IDC_WENDRIX_REMOTE_RETRIEVE_RUN with row 2 gives
// IDC_WENDRIX_REMOTE_RETRIEVE_RUN2. Counting from 1 would ask for the wrong entries.
std::wstring Row(const wchar_t* stem, size_t row) {
    return stem + std::to_wstring(row);
}

// A wrapped label stands at the left whatever its justification: the one-line headers and cells
// are unwrapped so that they stand where they are justified to.
void Unwrap(Gtk::Label& label, Gtk::Justification justify) {
    label.set_line_wrap(false);
    // Right gives 1.0, centre 0.5 and any other justification 0.0, the left edge; the second value
    // centres the text vertically in its place.
    label.set_alignment(justify == Gtk::JUSTIFY_RIGHT    ? 1.0f
                        : justify == Gtk::JUSTIFY_CENTER ? 0.5f
                                                         : 0.0f,
                        0.5f);
}
} // namespace

// The window has a fixed set of kRows rows, each made of two check boxes and one label per column.
// The logic finds a cell by its column's first id plus the row, so the kRows ids after each first
// id belong to that column and must not overlap another's. The record is passed by address and
// must outlive the dialog.
LXWendrixRetrieveRemoteDataDlg::LXWendrixRetrieveRemoteDataDlg(SWendrixRetrieveDlgRecord& record)
    : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_WENDRIX_RETRIEVE_REMOTE_DATA");
    AddFrame(m_fixed, m_group, L"IDC_STATIC_GROUPIDD_WENDRIX_RETRIEVE_REMOTE_DATA112");
    // Makes one column: its header, then kRows cells whose ids and layout names advance together.
    // For the run column, row 2 gets the id kIDFirstRun + 2 and the name ending in RUN2. Header
    // text is centred even where the cells are not.
    const auto column = [this](Gtk::Label& header, const wchar_t* headerName, Column& labels, int32_t first,
                               const wchar_t* stem, Gtk::Justification justify) {
        // The column headers are static texts without an id.
        AddLabel(m_fixed, header, 0, headerName, Gtk::JUSTIFY_CENTER);
        Unwrap(header, Gtk::JUSTIFY_CENTER);
        for (size_t row = 0; row < kRows; ++row) {
            AddLabel(m_fixed, labels[row], first + static_cast<int32_t>(row), Row(stem, row), justify);
            // Has to follow AddLabel, since it replaces the wrapping and alignment the label was
            // set up with.
            Unwrap(labels[row], justify);
        }
    };
    AddLabel(m_fixed, m_deleteText, D::kIDDeleteText, L"IDC_WENDRIX_REMOTE_RETRIEVE_DELETE_TEXT",
             Gtk::JUSTIFY_CENTER);
    Unwrap(m_deleteText, Gtk::JUSTIFY_CENTER);
    for (size_t row = 0; row < kRows; ++row)
        AddButton(m_fixed, m_deletes[row], D::kIDFirstDelete + static_cast<int32_t>(row),
                  Row(L"IDC_WENDRIX_REMOTE_RETRIEVE_DELETE", row));
    AddLabel(m_fixed, m_retrieveText, D::kIDRetrieveText, L"IDC_WENDRIX_REMOTE_RETRIEVE_RETRIEVE_TEXT",
             Gtk::JUSTIFY_CENTER);
    Unwrap(m_retrieveText, Gtk::JUSTIFY_CENTER);
    for (size_t row = 0; row < kRows; ++row)
        AddButton(m_fixed, m_retrieves[row], D::kIDFirstRetrieve + static_cast<int32_t>(row),
                  Row(L"IDC_WENDRIX_REMOTE_RETRIEVE_RETRIEVE", row));
    // The one column set to the right, which lines the counts up at their last digit; the other
    // label columns are centred.
    column(m_numPointsText, L"IDC_STATICIDD_WENDRIX_RETRIEVE_REMOTE_DATA206", m_numPoints,
           D::kIDFirstNumPoints, L"IDC_WENDRIX_REMOTE_RETRIEVE_NUMPOINTS", Gtk::JUSTIFY_RIGHT);
    column(m_forceText, L"IDC_STATICIDD_WENDRIX_RETRIEVE_REMOTE_DATA207", m_forces, D::kIDFirstForce,
           L"IDC_WENDRIX_REMOTE_RETRIEVE_FORCE", Gtk::JUSTIFY_CENTER);
    AddSized(m_fixed, m_scroll, D::kIDScrollBar, L"IDC_WENDRIX_REMOTE_RETRIEVE_SCROLL");
    AddLabel(m_fixed, m_sourceName, D::kIDSourceName, L"IDC_WENDRIX_REMOTE_RETRIEVE_SOURCE_NAME",
             Gtk::JUSTIFY_RIGHT);
    AddLabel(m_fixed, m_memoryLevel, D::kIDMemoryLevel, L"IDC_WENDRIX_REMOTE_RETRIEVE_MEMORY_LEVEL");
    column(m_runText, L"IDC_STATICIDD_WENDRIX_RETRIEVE_REMOTE_DATA208", m_runs, D::kIDFirstRun,
           L"IDC_WENDRIX_REMOTE_RETRIEVE_RUN", Gtk::JUSTIFY_CENTER);
    column(m_accelerationXText, L"IDC_STATICIDD_WENDRIX_RETRIEVE_REMOTE_DATA209", m_accelerationsX,
           D::kIDFirstAccelerationX, L"IDC_WENDRIX_REMOTE_RETRIEVE_ACCX", Gtk::JUSTIFY_CENTER);
    column(m_accelerationYText, L"IDC_STATICIDD_WENDRIX_RETRIEVE_REMOTE_DATA210", m_accelerationsY,
           D::kIDFirstAccelerationY, L"IDC_WENDRIX_REMOTE_RETRIEVE_ACCY", Gtk::JUSTIFY_CENTER);
    column(m_accelerationZText, L"IDC_STATICIDD_WENDRIX_RETRIEVE_REMOTE_DATA211", m_accelerationsZ,
           D::kIDFirstAccelerationZ, L"IDC_WENDRIX_REMOTE_RETRIEVE_ACCZ", Gtk::JUSTIFY_CENTER);
    column(m_altitudeText, L"IDC_STATICIDD_WENDRIX_RETRIEVE_REMOTE_DATA212", m_altitudes, D::kIDFirstAltitude,
           L"IDC_WENDRIX_REMOTE_RETRIEVE_ALTITUDE", Gtk::JUSTIFY_CENTER);

    SetHelpTopic(D::kHelpTopic); // "RetrieveData.html"
    // Help alone is made here, and Cancel and OK only after the two command buttons, so the row is
    // built in two calls.
    AddActionButtons(true, false, false);
    AddCommandButton(m_retrieveAll, D::kIDRetrieveAll, L"IDC_WENDRIX_REMOTE_RETRIEVE_RETRIEVE_ALL");
    AddCommandButton(m_deleteAll, D::kIDDeleteAll, L"IDC_WENDRIX_REMOTE_RETRIEVE_DELETE_ALL");
    AddActionButtons(false, true, true);
    // From the left: Help, Retrieve All/None, Delete All/None, Cancel, OK.
    get_action_area()->reorder_child(m_deleteAll, 2);
    // Positions count from 0, so Help keeps place 0 and this button takes the one next to it.
    get_action_area()->reorder_child(m_retrieveAll, 1);

    for (size_t row = 0; row < kRows; ++row) {
        const int32_t r = static_cast<int32_t>(row);
        // The row is captured by value, as the loop variable is gone by the time of a click. It is
        // the box's place on screen, 0 to kRows - 1, and not the number of a run: once the list is
        // scrolled the two differ.
        m_deletes[row].signal_clicked().connect([this, r] { OnDeleteCheck(r); });
    }
    m_deleteAll.signal_clicked().connect(
        sigc::mem_fun(*this, &LXWendrixRetrieveRemoteDataDlg::OnDeleteAllButton));
    for (size_t row = 0; row < kRows; ++row) {
        const int32_t r = static_cast<int32_t>(row);
        m_retrieves[row].signal_clicked().connect([this, r] { OnRetrieveCheck(r); });
    }
    m_retrieveAll.signal_clicked().connect(
        sigc::mem_fun(*this, &LXWendrixRetrieveRemoteDataDlg::OnRetrieveAllButton));
    // Before GTK's own handler, and reported as handled, so that GTK does not move the bar again.
    m_scroll.signal_change_value().connect(
        sigc::mem_fun(*this, &LXWendrixRetrieveRemoteDataDlg::OnRunScrollBar), false);
    // Shows the widgets before the logic starts, so that anything Initialize hides stays hidden.
    show_all_children();
    SetLogic(&m_logic);
    // Comes last because the logic may reach any control from here on, and each needs its id
    // registered by then.
    m_logic.Initialize(GetHandle(), &record);
}

// m_logic goes before the base does, so the base's pointer to it is cleared while both still
// exist.
LXWendrixRetrieveRemoteDataDlg::~LXWendrixRetrieveRemoteDataDlg() {
    SetLogic(nullptr);
}

// GTK emits clicked for a check box set from code as well as for one the user presses. Without the
// guard, boxes filled in while events are suppressed would come back to the logic as the user's
// choices.
void LXWendrixRetrieveRemoteDataDlg::OnDeleteCheck(int32_t row) {
    if (!IsSuppressingEvents())
        m_logic.OnRunDeleteCheck(row);
}

void LXWendrixRetrieveRemoteDataDlg::OnRetrieveCheck(int32_t row) {
    if (!IsSuppressingEvents())
        m_logic.OnRunCheck(row);
}

void LXWendrixRetrieveRemoteDataDlg::OnDeleteAllButton() {
    if (!IsSuppressingEvents())
        m_logic.OnDeleteAll();
}

void LXWendrixRetrieveRemoteDataDlg::OnRetrieveAllButton() {
    if (!IsSuppressingEvents())
        m_logic.OnRetrieveAll();
}

bool LXWendrixRetrieveRemoteDataDlg::OnRunScrollBar(Gtk::ScrollType kind, double value) {
    // The base handles the movement first, even while events are suppressed, because OnRunScroll
    // gets no position and has to find the bar already dealt with. Calling the logic first would
    // leave it working from the position before the move.
    LXDialog::OnScroll(&m_scroll, kind, value);
    if (!IsSuppressingEvents())
        m_logic.OnRunScroll();
    return true;
}
