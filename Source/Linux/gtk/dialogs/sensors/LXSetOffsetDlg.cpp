// The motion detector's offset window: the prompt, the entry and its units.
#include "Linux/gtk/dialogs/sensors/LXSetOffsetDlg.h"

#include "dialogs/sensors/SValueWithUnitRecord.h"

// Builds the offset window and passes edits of its entry to the logic, which receives the caller's
// record only once the controls are placed and connected. The destructor detaches the logic while
// that member still exists.
LXSetOffsetDlg::LXSetOffsetDlg(SValueWithUnitRecord& record) : LXDialog(true) {
    using D = GSetOffsetDlg;
    BeginLayout(m_fixed, L"IDD_SET_OFFSET");
    AddLabel(m_fixed, m_prompt, 0, L"IDC_STATICIDD_SET_OFFSET159", Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_offset, D::kOffsetEdit, L"IDC_SET_OFFSET");
    AddLabel(m_fixed, m_units, D::kUnitsLabel, L"IDC_SET_OFFSET_UNITS");
    SetHelpTopic(D::kHelpPage);
    AddActionButtons(true, true, true);
    m_offset.signal_changed().connect(sigc::mem_fun(*this, &LXSetOffsetDlg::OnOffsetChanged));
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

LXSetOffsetDlg::~LXSetOffsetDlg() {
    SetLogic(nullptr);
}

void LXSetOffsetDlg::OnOffsetChanged() {
    // Text put in by the program emits the same signal as typing and is dropped here.
    if (!IsSuppressingEvents())
        m_logic.OnValueChanged();
}
