// The curve-fit step window: the coefficient's name, the step's entry and the instructions.
#include "Linux/gtk/dialogs/analysis/LXSetDeltaDlg.h"

#include "dialogs/analysis/SSetDeltaRecord.h"

// Builds the step window, registers its logic and initializes it from the record; each later edit
// of the entry is passed to the logic, which judges the text.
LXSetDeltaDlg::LXSetDeltaDlg(SSetDeltaRecord& record) : LXDialog(true) {
    using D = GSetDeltaDlg;
    BeginLayout(m_fixed, L"IDD_SET_DELTA");
    AddLabel(m_fixed, m_coefficient, D::kCoefficientLabel, L"IDC_SET_DELTA_COEFFICIENT");
    AddEntry(m_fixed, m_delta, D::kDeltaEdit, L"IDC_SET_DELTA_DELTA");
    AddLabel(m_fixed, m_instructions, D::kInstructionsLabel, L"IDC_SET_DELTA_INSTRUCTIONS");
    // The first argument is false, which leaves out Help.
    AddActionButtons(false, true, true);
    m_delta.signal_changed().connect(sigc::mem_fun(*this, &LXSetDeltaDlg::OnDeltaChanged));
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

LXSetDeltaDlg::~LXSetDeltaDlg() {
    SetLogic(nullptr);
}

// Text set by code also emits changed, so edits made under suppression are ignored.
void LXSetDeltaDlg::OnDeltaChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnDeltaEdit();
}
