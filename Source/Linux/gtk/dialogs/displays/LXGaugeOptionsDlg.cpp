// The gauges' options window: its controls from the layout and their handlers.
#include "Linux/gtk/dialogs/displays/LXGaugeOptionsDlg.h"

namespace {

using L = GGaugeOptionsDlg;

} // namespace

// Builds the gauges' options window and passes its events to m_logic, which edits the caller's
// record. The relays carry no values: each just tells the logic which control changed. Initialize
// comes last, when the controls exist, their signals are connected and the base knows the logic.
LXGaugeOptionsDlg::LXGaugeOptionsDlg(SGUIGaugeDlgOptions& record) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_GAUGE_OPTIONS");
    AddLabel(m_fixed, m_columnCaption, 0, L"IDC_STATICIDD_GAUGE_OPTIONS112", Gtk::JUSTIFY_RIGHT);
    AddFixedHeight(m_fixed, m_column, L::kColumnPopup, L"IDC_GAUGE_OPTIONS_COLUMNNAME");
    AddButton(m_fixed, m_hideName, L::kHideNameCheck, L"IDC_GAUGE_OPTIONS_HIDENAME");
    AddFrame(m_fixed, m_scaleFrame, L"IDC_STATIC_GROUPIDD_GAUGE_OPTIONS62");
    AddButton(m_fixed, m_autoscale, L::kAutoscaleCheck, L"IDC_GAUGE_OPTIONS_AUTOSCALE");
    AddLabel(m_fixed, m_minCaption, 0, L"IDC_STATICIDD_GAUGE_OPTIONS113", Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_min, L::kMinEdit, L"IDC_GAUGE_OPTIONS_MIN");
    AddLabel(m_fixed, m_maxCaption, 0, L"IDC_STATICIDD_GAUGE_OPTIONS114", Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_max, L::kMaxEdit, L"IDC_GAUGE_OPTIONS_MAX");
    AddButton(m_fixed, m_log, L::kLogCheck, L"IDC_GAUGE_OPTIONS_LOG");
    AddActionButtons(true, true, true);
    SetHelpTopic(L::kHelpPage);

    using D = LXGaugeOptionsDlg;
    m_hideName.signal_clicked().connect(sigc::mem_fun(*this, &D::OnHideNameButton));
    m_autoscale.signal_clicked().connect(sigc::mem_fun(*this, &D::OnAutoscaleButton));
    m_log.signal_clicked().connect(sigc::mem_fun(*this, &D::OnLogButton));
    // An entry emits changed on each edit, not when typing ends, so the logic is also called for
    // unfinished text: typing 1e3 passes through 1 and 1e.
    m_min.signal_changed().connect(sigc::mem_fun(*this, &D::OnMinChanged));
    m_max.signal_changed().connect(sigc::mem_fun(*this, &D::OnMaxChanged));
    m_column.signal_changed().connect(sigc::mem_fun(*this, &D::OnColumnNameChanged));
    // Comes before the logic fills the window, so that a control it hides is not shown again.
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

LXGaugeOptionsDlg::~LXGaugeOptionsDlg() {
    // The base outlives m_logic during destruction, so its pointer is cleared while the logic
    // still exists.
    SetLogic(nullptr);
}

void LXGaugeOptionsDlg::OnHideNameButton() {
    if (!IsSuppressingEvents())
        m_logic.OnHideName();
}

void LXGaugeOptionsDlg::OnAutoscaleButton() {
    if (!IsSuppressingEvents())
        m_logic.OnAutoscale();
}

void LXGaugeOptionsDlg::OnLogButton() {
    if (!IsSuppressingEvents())
        m_logic.OnLog();
}

// Setting an entry's text from code emits changed too; without the guard, a limit written under
// suppression would reach the logic as if typed.
void LXGaugeOptionsDlg::OnMinChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnMinChanged();
}

void LXGaugeOptionsDlg::OnMaxChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnMaxChanged();
}

void LXGaugeOptionsDlg::OnColumnNameChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnColumn();
}
