// The sort window of a data set: its controls from the layout and the handlers of the column
// buttons, the scroll bar and the order radios.
#include "Linux/gtk/dialogs/columns/LXSortDataSetDlg.h"

#include "data/SDataSetDlgOptions.h"
#include "dialogs/GDialogs.h"

#include <string>

LXSortDataSetDlg::LXSortDataSetDlg(SSortDataSetRecord& record) : LXDialog(true) {
    using G = GSortDataSetDlg;
    BeginLayout(m_fixed, L"IDD_SORT_DATASET");
    // The box around the column buttons, captioned with what they choose: a frame, which draws on the
    // area under the buttons (an entry's own window would cover them).
    m_box.set_shadow_type(Gtk::SHADOW_IN);
    AddFrame(m_fixed, m_box, L"IDC_STATICIDD_SORT_DATASET33");
    for (int32_t row = 0; row < G::kRows; ++row)
        AddSized(m_fixed, m_columns[static_cast<size_t>(row)], G::kFirstRow + row,
                 L"IDC_DATASET_SORT" + std::to_wstring(row) + L"_RB");
    AddSized(m_fixed, m_scroll, G::kScrollBar, L"IDC_DATASET_SORT_SCROLL");

    SetHelpTopic(G::kHelpTopic);
    AddActionButtons(true, true, true);
    const int32_t order = NewRadioGroup();
    Gtk::RadioButton& ascending = AddRadio(m_fixed, order, G::kAscending, L"IDC_SORT_DATASET_ASCENDING");
    Gtk::RadioButton& descending = AddRadio(m_fixed, order, G::kDescending, L"IDC_SORT_DATASET_DESCENDING");

    ascending.signal_clicked().connect([this] { OnOrderClicked(GSortDataSetDlg::kAscending); });
    descending.signal_clicked().connect([this] { OnOrderClicked(GSortDataSetDlg::kDescending); });
    for (int32_t row = 0; row < G::kRows; ++row)
        m_columns[static_cast<size_t>(row)].signal_clicked().connect([this, row] { OnSortButton(row); });
    m_scroll.signal_change_value().connect(sigc::mem_fun(*this, &LXSortDataSetDlg::OnColumnScroll), false);
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

LXSortDataSetDlg::~LXSortDataSetDlg() {
    SetLogic(nullptr);
}

void LXSortDataSetDlg::OnOrderClicked(int32_t id) {
    if (!IsSuppressingEvents())
        SetRadioGroup(GetHandle(), {GSortDataSetDlg::kAscending, GSortDataSetDlg::kDescending}, id);
}

void LXSortDataSetDlg::OnSortButton(int32_t row) {
    // A click on the chosen column's button lets it up; the logic presses it again.
    if (!IsSuppressingEvents())
        m_logic.SelectSortOption(row);
}

bool LXSortDataSetDlg::OnColumnScroll(Gtk::ScrollType kind, double value) {
    OnScroll(&m_scroll, kind, value);
    if (!IsSuppressingEvents())
        m_logic.OnScroll();
    return true;
}
