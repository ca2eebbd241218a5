// The X-axis options window: layout and the relays to its logic.
#include "Linux/gtk/dialogs/graph/LXXOptionsDlg.h"

#include "core/OSDialogControls.h"

// Builds the X-axis window in the constructor: the controls are placed, their signals connected,
// and last the logic is started on the caller's options. From then on GTK signals drive it. The
// autoscale, log and limit handlers hand the event to m_logic, while the angle and all-values
// handlers write a flag into the options themselves. Handlers that act check IsSuppressingEvents
// first, since GTK sends the same signals when code sets a control. The options are held by
// reference and must outlive the window.
LXXOptionsDlg::LXXOptionsDlg(SGUIGraphCartesianMultiDlgOptions& record) : LXXOptionsDlg(record.m_XAxis) {}

LXXOptionsDlg::LXXOptionsDlg(SXAxisDlgOptions& options) : LXDialog(true), m_options(options) {
    using G = GXOptionsDlg;
    BeginLayout(m_fixed, L"IDD_XAXISOPTIONS");
    AddFrame(m_fixed, m_frame, L"IDC_STATIC_GROUPIDD_XAXISOPTIONS29");
    AddFixedHeight(m_fixed, m_column, G::kColumnPopup, L"IDC_XAXIS_COLUMN");
    AddLabel(m_fixed, m_autoscaleCaption, 0, L"IDC_STATICIDD_XAXISOPTIONS42", Gtk::JUSTIFY_RIGHT);
    AddFixedHeight(m_fixed, m_autoscale, G::kAutoscalePopup, L"IDC_XAXIS_AUTOSCALE");
    // The captions of the two limits have ids, unlike those passed 0, which gives the logic a way
    // to address them.
    AddLabel(m_fixed, m_minLabel, G::kMinLabel, L"IDC_XAXIS_MIN_TEXT");
    AddLabel(m_fixed, m_maxLabel, G::kMaxLabel, L"IDC_XAXIS_MAX_TEXT");
    AddEntry(m_fixed, m_min, G::kMinEdit, L"IDC_XAXIS_MIN");
    AddEntry(m_fixed, m_max, G::kMaxEdit, L"IDC_XAXIS_MAX");
    AddLabel(m_fixed, m_angleCaption, 0, L"IDC_STATICIDD_XAXISOPTIONS43");
    AddFixedHeight(m_fixed, m_angle, G::kAngleCombo, L"IDC_XAXIS_ROTATED_ANGLE_COMBO");
    AddLabel(m_fixed, m_scaleCaption, 0, L"IDC_STATICIDD_XAXISOPTIONS44");
    AddButton(m_fixed, m_log, G::kLogCheck, L"IDC_XAXIS_LOG_CB");
    AddButton(m_fixed, m_showAll, G::kShowAllCheck, L"IDC_XAXIS_SHOW_ALL_CB");
    AddActionButtons(true, true, true);
    SetHelpTopic(G::kHelpPage);

    using Self = LXXOptionsDlg;
    m_column.signal_changed().connect(sigc::mem_fun(*this, &Self::OnColumnChanged));
    m_autoscale.signal_changed().connect(sigc::mem_fun(*this, &Self::OnAutoscaleChanged));
    m_angle.signal_changed().connect(sigc::mem_fun(*this, &Self::OnAngleChanged));
    m_showAll.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnShowAllClicked));
    m_log.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnLogClicked));
    m_min.signal_changed().connect(sigc::mem_fun(*this, &Self::OnMinChanged));
    m_max.signal_changed().connect(sigc::mem_fun(*this, &Self::OnMaxChanged));
    // Comes before Initialize because it shows all children, and a later call would bring back a
    // control the logic had hidden.
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &options);
}

LXXOptionsDlg::~LXXOptionsDlg() {
    // m_logic is a member, destroyed before the LXDialog base, so the base must let go of it here.
    SetLogic(nullptr);
}

void LXXOptionsDlg::OnColumnChanged() {
    // The chosen column counts only when OK reads it.
}

void LXXOptionsDlg::OnAutoscaleChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnAutoscalePopup();
}

void LXXOptionsDlg::OnAngleChanged() {
    // Written to the caller's options at once, not at OK. Going to another angle and back leaves
    // it true.
    if (!IsSuppressingEvents())
        m_options.m_LabelAngleDefined = true;
}

void LXXOptionsDlg::OnShowAllClicked() {
    if (IsSuppressingEvents())
        return;
    // A mixed box the user clicks becomes definite.
    OSTriStateOnClick(GetHandle(), GXOptionsDlg::kShowAllCheck);
    // Set after the box has become definite, so the flag stands for a plain yes or no.
    m_options.m_AllValuesAsTicksDefined = true;
}

void LXXOptionsDlg::OnLogClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnLogCheck();
}

void LXXOptionsDlg::OnMinChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnMinEdit();
}

void LXXOptionsDlg::OnMaxChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnMaxEdit();
}
