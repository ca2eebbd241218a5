// The data-collection set-up dialog's events-with-entry page: its controls and their handlers.
#include "Linux/gtk/dialogs/collection/LXCollectionEWEPage.h"

#include <cstdint>
#include <string>

namespace {

// Each text of the three columns, in the order of the page: its layout names and control ids.
struct SFieldControls {
    // Layout names and control ids travel in pairs: the name finds the control's place in the
    // page's layout, and the id is the one it is entered under in the dialog.
    const wchar_t* caption;
    int32_t captionID;
    const wchar_t* entry;
    int32_t entryID;
    const wchar_t* symbol;
    int32_t symbolID;
};

// Row i describes m_fields[i], and its position also decides the button's menu base, so moving a
// row changes which menu its button opens. A row too many does not compile, but a row too few does
// and leaves null names at the end.
constexpr SFieldControls kFields[LXCollectionEWEPage::kFieldCount] = {
    {L"IDC_DATACOLLECT_EWE_COL1_NAME_ST", kEWEPanelCol1NameCaption, L"IDC_DATACOLLECT_EWE_COL1_NAME_ET",
     kEWEPanelCol1Name, L"IDC_GENERIC_INSERT_SYMBOL1", kEWEPanelSymbol1},
    {L"IDC_DATACOLLECT_EWE_COL1_SHORTNAME_ST", kEWEPanelCol1ShortNameCaption,
     L"IDC_DATACOLLECT_EWE_COL1_SHORTNAME_ET", kEWEPanelCol1ShortName, L"IDC_GENERIC_INSERT_SYMBOL2",
     kEWEPanelSymbol2},
    {L"IDC_DATACOLLECT_EWE_COL1_UNITS_ST", kEWEPanelCol1UnitsCaption, L"IDC_DATACOLLECT_EWE_COL1_UNITS_ET",
     kEWEPanelCol1Units, L"IDC_GENERIC_INSERT_SYMBOL3", kEWEPanelSymbol3},
    {L"IDC_DATACOLLECT_EWE_COL2_NAME_ST", kEWEPanelCol2NameCaption, L"IDC_DATACOLLECT_EWE_COL2_NAME_ET",
     kEWEPanelCol2Name, L"IDC_GENERIC_INSERT_SYMBOL4", kEWEPanelSymbol4},
    {L"IDC_DATACOLLECT_EWE_COL2_SHORTNAME_ST", kEWEPanelCol2ShortNameCaption,
     L"IDC_DATACOLLECT_EWE_COL2_SHORTNAME_ET", kEWEPanelCol2ShortName, L"IDC_GENERIC_INSERT_SYMBOL5",
     kEWEPanelSymbol5},
    {L"IDC_DATACOLLECT_EWE_COL2_UNITS_ST", kEWEPanelCol2UnitsCaption, L"IDC_DATACOLLECT_EWE_COL2_UNITS_ET",
     kEWEPanelCol2Units, L"IDC_GENERIC_INSERT_SYMBOL6", kEWEPanelSymbol6},
    {L"IDC_DATACOLLECT_EWE_COL3_NAME_ST", kEWEPanelCol3NameCaption, L"IDC_DATACOLLECT_EWE_COL3_NAME_ET",
     kEWEPanelCol3Name, L"IDC_GENERIC_INSERT_SYMBOL7", kEWEPanelSymbol7},
    {L"IDC_DATACOLLECT_EWE_COL3_SHORTNAME_ST", kEWEPanelCol3ShortNameCaption,
     L"IDC_DATACOLLECT_EWE_COL3_SHORTNAME_ET", kEWEPanelCol3ShortName, L"IDC_GENERIC_INSERT_SYMBOL8",
     kEWEPanelSymbol8},
    {L"IDC_DATACOLLECT_EWE_COL3_UNITS_ST", kEWEPanelCol3UnitsCaption, L"IDC_DATACOLLECT_EWE_COL3_UNITS_ET",
     kEWEPanelCol3Units, L"IDC_GENERIC_INSERT_SYMBOL9", kEWEPanelSymbol9},
};

// The insert-symbol menus' command bases step by 99 from the first button's.
constexpr int32_t kFirstSymbolMenu = 4345;
// Field 0 gets 4345, field 1 gets 4444 and field 8 gets 4345 + 8 * 99 = 5137. The next step, 5236,
// is where the selected-events page's own table begins, so a tenth field here would collide with
// it.
constexpr int32_t kSymbolMenuStep = 99;

} // namespace

// Places every control first and connects the signals last. The handlers keep a reference to the
// panel, so the panel must live as long as they can fire.
void LXCollectionEWEPage::Build(LXDialog& dialog, GDataCollectionEWEPanel& panel,
                                std::function<void()> modeChanged) {
    // Has to come first: it switches the dialog to this page's layout, in which the names below
    // are looked up.
    BeginPage(dialog, L"IDD_COLLECTION_PAGE1");
    Gtk::Fixed& area = Area();
    dialog.AddLabel(area, m_caption, 0, L"IDC_STATICIDD_COLLECTION_PAGE1141");
    // LXDataCollectionDlg::ChangeMode finds this combo by an id worked out from the mode number,
    // so the id given here must match that sum.
    dialog.AddFixedHeight(area, m_modeCombo, kEWEPanelModePopup, L"IDC_PAGE1_COLLECTION_MODE_COMBO");
    dialog.AddLabel(area, m_numColumnsCaption, kEWEPanelNumColumnsCaption, L"IDC_DATACOLLECT_EWE_NUMCOLS_ST",
                    Gtk::JUSTIFY_RIGHT);
    dialog.AddFixedHeight(area, m_numColumns, kEWEPanelNumColumns, L"IDC_DATACOLLECT_EWE_NUMCOLS_COMBO");
    for (int i = 0; i < kFieldCount; ++i) {
        SField& field = m_fields[i];
        dialog.AddLabel(area, field.caption, kFields[i].captionID, kFields[i].caption);
        dialog.AddEntry(area, field.entry, kFields[i].entryID, kFields[i].entry);
        dialog.AddSized(area, field.symbol, kFields[i].symbolID, kFields[i].symbol);
        // After the size request: the picture is scaled to it.
        LXDialog::SetButtonImage(field.symbol, field.symbolImage, L"downarrow.png");
    }
    // The label must be on the area before ScrollInPlace runs, which reads its position and size
    // there and then moves it into the scroll.
    dialog.AddLabel(area, m_info, kEWEPanelInfo, L"IDC_EVENT_INFO_TEXT");
    // Each connected interface may add its notes.
    ScrollInPlace(m_info, m_infoScroll);
    // No signal of this box is connected below, so a click on it makes no call into the panel.
    dialog.AddButton(area, m_average, kEWEPanelAverage, L"IDC_DATACOLLECT_EWE_AVERAGE_CB");

    // The true is gtkmm's "after" flag: the handler runs after the widget's own default handling.
    m_modeCombo.signal_changed().connect(UserAction(dialog, modeChanged), true);
    m_numColumns.signal_changed().connect(UserAction(dialog, [&panel] { panel.OnNumColumnsChanged(); }),
                                          true);
    for (int i = 0; i < kFieldCount; ++i) {
        // Menu and target are copied into the handler, as the loop variable is gone when the click
        // comes. For i = 4 the menu is 4345 + 396 = 4741 and the target is the second column's
        // short name.
        const int32_t menu = kFirstSymbolMenu + kSymbolMenuStep * i;
        const int32_t target = kFields[i].entryID;
        m_fields[i].symbol.signal_clicked().connect(
            UserAction(dialog, [&panel, menu, target] { panel.SetupInsertSymbolPopup(menu, 0, 0, target); }),
            true);
    }
}
