// The data-collection set-up dialog's selected-events page: its controls and their handlers.
#include "Linux/gtk/dialogs/collection/LXCollectionSEPage.h"

#include <cstdint>

namespace {

// The event column's texts, in the order of the page: layout names, control ids and the command
// base of the insert-symbol menu (continuing the events-with-entry page's series).
struct SFieldControls {
    // Each control has its layout name followed by the id it is entered under in the dialog.
    const wchar_t* caption;
    int32_t captionID;
    const wchar_t* entry;
    int32_t entryID;
    const wchar_t* symbol;
    int32_t symbolID;
    // Stored per row here, where the events-with-entry page computes it from the row's index; a
    // row may therefore move without changing its menu.
    int32_t symbolMenu;
};

// The events-with-entry page's last base is 5137, so this series goes on at 5137 + 99 = 5236, then
// 5335 and 5434. A new field on either page must keep the bases distinct.
constexpr SFieldControls kFields[LXCollectionSEPage::kFieldCount] = {
    {L"IDC_DATACOLLECT_SELECT_NAME_ST", kSEPanelNameCaption, L"IDC_DATACOLLECT_SELECT_NAME_ET", kSEPanelName,
     L"IDC_GENERIC_INSERT_SYMBOL10", kSEPanelNameSymbol, 5236},
    {L"IDC_DATACOLLECT_SELECT_SHORTNAME_ST", kSEPanelShortNameCaption, L"IDC_DATACOLLECT_SELECT_SHORTNAME_ET",
     kSEPanelShortName, L"IDC_GENERIC_INSERT_SYMBOL11", kSEPanelShortNameSymbol, 5335},
    {L"IDC_DATACOLLECT_SELECT_UNITS_ST", kSEPanelUnitsCaption, L"IDC_DATACOLLECT_SELECT_UNITS_ET",
     kSEPanelUnits, L"IDC_GENERIC_INSERT_SYMBOL12", kSEPanelUnitsSymbol, 5434},
};

} // namespace

// Works in the same two passes as the events-with-entry page: controls first, then signals. The
// panel is held by reference in the handlers and must outlive them.
void LXCollectionSEPage::Build(LXDialog& dialog, GDataCollectionSEPanel& panel,
                               std::function<void()> modeChanged) {
    // Selects the layout that the control names below belong to, so it precedes every Add call.
    BeginPage(dialog, L"IDD_COLLECTION_PAGE2");
    Gtk::Fixed& area = Area();
    dialog.AddLabel(area, m_caption, 0, L"IDC_STATICIDD_COLLECTION_PAGE2142");
    // The id must equal the one LXDataCollectionDlg::ChangeMode works out for this mode, since the
    // new mode is read through it.
    dialog.AddFixedHeight(area, m_modeCombo, kSEPanelModePopup, L"IDC_PAGE2_COLLECTION_MODE_COMBO");
    dialog.AddButton(area, m_useTime, kSEPanelUseTime, L"IDC_DATACOLLECT_SELECT_USETIME_CB");
    dialog.AddLabel(area, m_timeUnitsCaption, kSEPanelTimeUnitsCaption,
                    L"IDC_DATACOLLECT_SELECT_TIMEUNITS_ST");
    // Picking a time unit makes no call into the panel: no signal of this combo is connected
    // below.
    dialog.AddFixedHeight(area, m_timeUnits, kSEPanelTimeUnits, L"IDC_DATACOLLECT_SELECT_TIMEUNITS_COMBO");
    for (int i = 0; i < kFieldCount; ++i) {
        SField& field = m_fields[i];
        dialog.AddLabel(area, field.caption, kFields[i].captionID, kFields[i].caption, Gtk::JUSTIFY_RIGHT);
        dialog.AddEntry(area, field.entry, kFields[i].entryID, kFields[i].entry);
        dialog.AddSized(area, field.symbol, kFields[i].symbolID, kFields[i].symbol);
        // After the size request: the picture is scaled to it.
        LXDialog::SetButtonImage(field.symbol, field.symbolImage, L"downarrow.png");
    }
    // Placed on the area first, because ScrollInPlace takes over the position and size request the
    // label has there.
    dialog.AddLabel(area, m_info, kSEPanelInfo, L"IDC_SELECTED_EVENTS_INFO_TEXT");
    // Each connected interface may add its notes.
    ScrollInPlace(m_info, m_infoScroll);
    dialog.AddButton(area, m_average, kSEPanelAverage, L"IDC_DATACOLLECT_SELECT_AVERAGE_CB");

    m_modeCombo.signal_changed().connect(UserAction(dialog, modeChanged), true);
    m_useTime.signal_clicked().connect(UserAction(dialog, [&panel] { panel.OnUseTimeCheck(); }), true);
    for (int i = 0; i < kFieldCount; ++i) {
        // Copies for the handler, which outlives the loop. The target is the entry in the same row
        // as the button, so the panel is told which text the symbol is for.
        const int32_t menu = kFields[i].symbolMenu;
        const int32_t target = kFields[i].entryID;
        m_fields[i].symbol.signal_clicked().connect(
            UserAction(dialog, [&panel, menu, target] { panel.SetupInsertSymbolPopup(menu, 0, 0, target); }),
            true);
    }
}
