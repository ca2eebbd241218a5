// The left Y-axis options window: layout and the relays to its logic.
#include "Linux/gtk/dialogs/graph/LXYOptionsDlg.h"

// Runs the left Y-axis window: the constructor places the controls, connects their signals and
// starts the logic on the caller's options, which must outlive the window. The autoscale, log and
// limit handlers pass the event to m_logic, and the label handler marks the label as defined in
// the options. Each handler does nothing while IsSuppressingEvents is true, so values set by code
// are not taken for the user's.
LXYOptionsDlg::LXYOptionsDlg(SGUIGraphCartesianMultiDlgOptions& record) : LXYOptionsDlg(record.m_YAxis) {}

LXYOptionsDlg::LXYOptionsDlg(SYAxisDlgOptions& options) : LXDialog(true), m_options(options) {
    using G = GYOptionsDlg;
    BeginLayout(m_fixed, L"IDD_YAXISOPTIONS");
    AddFrame(m_fixed, m_frame, L"IDC_STATIC_GROUPIDD_YAXISOPTIONS28");
    AddLabel(m_fixed, m_labelCaption, 0, L"IDC_STATICIDD_YAXISOPTIONS37");
    AddEntry(m_fixed, m_label, G::kLabelEdit, L"IDC_YAXIS_LABEL_ED");
    AddLabel(m_fixed, m_columnsCaption, 0, L"IDC_STATICIDD_YAXISOPTIONS38");
    // The tree gets an id but no handler in this class, so checking a column calls nothing here.
    AddSized(m_fixed, m_columns, G::kColumnTree, L"IDC_YAXIS_DATA_BROWSER");
    AddButton(m_fixed, m_log, G::kLogCheck, L"IDC_YAXIS_LOG_CB");
    AddLabel(m_fixed, m_autoscaleCaption, 0, L"IDC_STATICIDD_YAXISOPTIONS39");
    AddFixedHeight(m_fixed, m_autoscale, G::kAutoscalePopup, L"IDC_YAXIS_AUTOSCALE_COMBO");
    AddLabel(m_fixed, m_maxCaption, 0, L"IDC_STATICIDD_YAXISOPTIONS40");
    AddEntry(m_fixed, m_max, G::kMaxEdit, L"IDC_YAXIS_MAX_ED");
    AddLabel(m_fixed, m_minCaption, 0, L"IDC_STATICIDD_YAXISOPTIONS41");
    AddEntry(m_fixed, m_min, G::kMinEdit, L"IDC_YAXIS_MIN_ED");
    AddActionButtons(true, true, true);
    SetHelpTopic(G::kHelpPage);

    using Self = LXYOptionsDlg;
    m_autoscale.signal_changed().connect(sigc::mem_fun(*this, &Self::OnAutoscaleChanged));
    m_label.signal_changed().connect(sigc::mem_fun(*this, &Self::OnLabelChanged));
    m_log.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnLogClicked));
    m_min.signal_changed().connect(sigc::mem_fun(*this, &Self::OnMinChanged));
    m_max.signal_changed().connect(sigc::mem_fun(*this, &Self::OnMaxChanged));
    show_all_children();
    SetLogic(&m_logic);
    // Last, because the logic works on the window through its handle and needs the controls in
    // place.
    m_logic.Initialize(GetHandle(), &options);
}

LXYOptionsDlg::~LXYOptionsDlg() {
    // Detaches the logic while it still exists, because members are destroyed before the base
    // class.
    SetLogic(nullptr);
}

void LXYOptionsDlg::OnAutoscaleChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnAutoscalePopup();
}

void LXYOptionsDlg::OnLabelChanged() {
    // Typing "a" and deleting it again still leaves the flag true, as nothing here clears it.
    if (!IsSuppressingEvents())
        m_options.m_LabelDefined = true;
}

void LXYOptionsDlg::OnLogClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnLogCheck();
}

void LXYOptionsDlg::OnMinChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnMinEdit();
}

void LXYOptionsDlg::OnMaxChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnMaxEdit();
}
