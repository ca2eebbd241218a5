// The double Y axis window: layout and the relays to its logic.
#include "Linux/gtk/dialogs/graph/LXDoubleYOptionsDlg.h"

// Builds the double Y axis window over two axis blocks and relays its events to m_Logic. This
// constructor only picks the blocks out of a graph's record and delegates. Both parameters have
// the same type, so swapping them would compile and make the window edit the left axis: the right
// one goes first.
LXDoubleYOptionsDlg::LXDoubleYOptionsDlg(SGUIGraphCartesianMultiDlgOptions& record)
    : LXDoubleYOptionsDlg(record.m_RightYAxis, record.m_YAxis) {}

// Does the whole construction for both constructors. The blocks are held by reference and their
// addresses go to the logic, so the caller must keep both alive while the dialog is in use.
LXDoubleYOptionsDlg::LXDoubleYOptionsDlg(SYAxisDlgOptions& rightAxis, SYAxisDlgOptions& leftAxis)
    : LXDialog(true) {
    using G = GDoubleYOptionsDlg;
    BeginLayout(m_Fixed, L"IDD_DOUBLEYAXISOPTIONS");
    AddFrame(m_Fixed, m_frame, L"IDC_STATIC_GROUPIDD_DOUBLEYAXISOPTIONS104");
    AddButton(m_Fixed, m_doubleY, G::kDoubleYCheck, L"IDC_DOUBLEYAXIS_CHECK");
    AddLabel(m_Fixed, m_labelCaption, 0, L"IDC_STATICIDD_DOUBLEYAXISOPTIONS179");
    AddEntry(m_Fixed, m_label, G::kLabelEdit, L"IDC_DOUBLEYAXIS_LABEL_ED");
    AddLabel(m_Fixed, m_columnsCaption, 0, L"IDC_STATICIDD_DOUBLEYAXISOPTIONS180");
    AddSized(m_Fixed, m_columns, G::kColumnTree, L"IDC_DOUBLEYAXIS_DATA_BROWSER");
    AddButton(m_Fixed, m_log, G::kLogCheck, L"IDC_RIGHTYAXIS_LOG_CB");
    AddLabel(m_Fixed, m_autoscaleCaption, 0, L"IDC_STATICIDD_DOUBLEYAXISOPTIONS181");
    AddFixedHeight(m_Fixed, m_autoscale, G::kAutoscalePopup, L"IDC_DOUBLEYAXIS_AUTOSCALE_COMBO");
    AddLabel(m_Fixed, m_maxCaption, 0, L"IDC_STATICIDD_DOUBLEYAXISOPTIONS182");
    AddEntry(m_Fixed, m_max, G::kMaxEdit, L"IDC_DOUBLEYAXIS_MAX_ED");
    AddLabel(m_Fixed, m_minCaption, 0, L"IDC_STATICIDD_DOUBLEYAXISOPTIONS183");
    AddEntry(m_Fixed, m_min, G::kMinEdit, L"IDC_DOUBLEYAXIS_MIN_ED");
    AddActionButtons(true, true, true);
    SetHelpTopic(G::kHelpPage);
    // The label entry and the column tree are not connected, so edits there cause no call from
    // this class.
    m_autoscale.signal_changed().connect(sigc::mem_fun(*this, &LXDoubleYOptionsDlg::OnAutoscaleChanged));
    m_min.signal_changed().connect(sigc::mem_fun(*this, &LXDoubleYOptionsDlg::OnMinChanged));
    m_max.signal_changed().connect(sigc::mem_fun(*this, &LXDoubleYOptionsDlg::OnMaxChanged));
    m_doubleY.signal_clicked().connect(sigc::mem_fun(*this, &LXDoubleYOptionsDlg::OnDoubleYClicked));
    m_log.signal_clicked().connect(sigc::mem_fun(*this, &LXDoubleYOptionsDlg::OnLogClicked));
    // Precedes Initialize so that controls the logic hides stay hidden.
    show_all_children();
    SetLogic(&m_Logic);
    m_Logic.Initialize(GetHandle(), &rightAxis, &leftAxis);
}

LXDoubleYOptionsDlg::~LXDoubleYOptionsDlg() {
    // Clears the base's pointer before m_Logic, a member, is destroyed ahead of it.
    SetLogic(nullptr);
}

void LXDoubleYOptionsDlg::OnDoubleYClicked() {
    if (!IsSuppressingEvents())
        m_Logic.OnDoubleYClick();
}

void LXDoubleYOptionsDlg::OnLogClicked() {
    if (!IsSuppressingEvents())
        m_Logic.OnLogClick();
}

// A new autoscale mode leads straight to a refresh of the limit controls; the logic is not passed
// the mode.
void LXDoubleYOptionsDlg::OnAutoscaleChanged() {
    if (!IsSuppressingEvents())
        m_Logic.UpdateLimitControls();
}

// Runs for each edit of the entry, so the text may be empty or half typed when the logic is
// called.
void LXDoubleYOptionsDlg::OnMaxChanged() {
    if (!IsSuppressingEvents())
        m_Logic.OnMaxChanged();
}

void LXDoubleYOptionsDlg::OnMinChanged() {
    if (!IsSuppressingEvents())
        m_Logic.OnMinChanged();
}
