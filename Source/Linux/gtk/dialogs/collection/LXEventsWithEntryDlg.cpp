// The events-with-entry prompt's window: the information text, the three rows and Help, Cancel, OK.
#include "Linux/gtk/dialogs/collection/LXEventsWithEntryDlg.h"

namespace {

// The layout names of each row's controls, in column order.
struct SRowNames {
    const wchar_t* name;
    const wchar_t* value;
    const wchar_t* units;
};
constexpr SRowNames kRowNames[SEventEntryValues::kMaxEntries] = {
    {L"IDC_EVENTSWITHENTRY_COLUMN_NAME1_ST", L"IDC_EVENTSWITHENTRY_COLUMN_VALUE1_ET",
     L"IDC_EVENTSWITHENTRY_COLUMN_UNITS1_ST"},
    {L"IDC_EVENTSWITHENTRY_COLUMN_NAME2_ST", L"IDC_EVENTSWITHENTRY_COLUMN_VALUE2_ET",
     L"IDC_EVENTSWITHENTRY_COLUMN_UNITS2_ST"},
    {L"IDC_EVENTSWITHENTRY_COLUMN_NAME3_ST", L"IDC_EVENTSWITHENTRY_COLUMN_VALUE3_ET",
     L"IDC_EVENTSWITHENTRY_COLUMN_UNITS3_ST"},
};

struct SRowIDs {
    int32_t name, value, units;
};
constexpr SRowIDs kRowIDs[SEventEntryValues::kMaxEntries] = {
    {GEventsWithEntryDlg::kName1, GEventsWithEntryDlg::kValue1, GEventsWithEntryDlg::kUnits1},
    {GEventsWithEntryDlg::kName2, GEventsWithEntryDlg::kValue2, GEventsWithEntryDlg::kUnits2},
    {GEventsWithEntryDlg::kName3, GEventsWithEntryDlg::kValue3, GEventsWithEntryDlg::kUnits3},
};

} // namespace

LXEventsWithEntryDlg::LXEventsWithEntryDlg(SEventEntryValues& record) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_EVENTSWITHENTRY");
    AddLabel(m_fixed, m_info, GEventsWithEntryDlg::kInfoText, L"IDC_EVENTSWITHENTRY_INFO_TEXT");
    for (size_t i = 0; i < m_rows.size(); ++i) {
        SRow& row = m_rows[i];
        AddLabel(m_fixed, row.name, kRowIDs[i].name, kRowNames[i].name);
        AddEntry(m_fixed, row.value, kRowIDs[i].value, kRowNames[i].value);
        AddLabel(m_fixed, row.units, kRowIDs[i].units, kRowNames[i].units);
    }
    SetHelpTopic(GEventsWithEntryDlg::kHelpPage);
    AddActionButtons(true, true, true);
    SetLogic(&m_logic);
    // Shown before the logic fills the rows, so that the rows it hides stay hidden.
    show_all_children();
    m_logic.Initialize(GetHandle(), &record);
}

LXEventsWithEntryDlg::~LXEventsWithEntryDlg() {
    SetLogic(nullptr);
}
