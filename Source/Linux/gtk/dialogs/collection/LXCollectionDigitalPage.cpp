// The data-collection set-up dialog's digital-events page: its controls and their handlers.
#include "Linux/gtk/dialogs/collection/LXCollectionDigitalPage.h"

#include <cstdint>

// Fills the digital-events page with its controls and connects them to a panel and a callback
// owned outside the page. The two end radios call the panel, while a new mode goes to modeChanged,
// so the caller decides what follows from it. The handlers hold the panel by reference, so it must
// outlive the connections.
void LXCollectionDigitalPage::Build(LXDialog& dialog, GDataCollectionDigitalPanel& panel,
                                    std::function<void()> modeChanged) {
    BeginPage(dialog, L"IDD_COLLECTION_PAGE3");
    Gtk::Fixed& area = Area();
    dialog.AddLabel(area, m_caption, 0, L"IDC_STATICIDD_COLLECTION_PAGE3143");
    dialog.AddFixedHeight(area, m_modeCombo, kDigitalPanelModePopup, L"IDC_PAGE3_COLLECTION_MODE_COMBO");
    dialog.AddLabel(area, m_endCaption, kDigitalPanelEndCaption, L"IDC_DATACOLLECT_DIGITAL_END_ST");
    dialog.AddEntry(area, m_numEvents, kDigitalPanelNumEvents, L"IDC_DATACOLLECT_DIGITAL_NUMEVENTS_ET");
    dialog.AddLabel(area, m_eventsCaption, kDigitalPanelEventsCaption, L"IDC_DATACOLLECT_DIGITAL_EVENTS_ST");
    dialog.AddLabel(area, m_info, kDigitalPanelInfo, L"IDC_DATACOLLECT_DIGITAL_INFO_ST");
    // Each connected interface may add its notes.
    ScrollInPlace(m_info, m_infoScroll);
    // Its hidden member stays on until the panel sets the end choice.
    const int32_t group = dialog.NewRadioGroup();
    // The radios come back from AddRadio as references, and the page keeps only their addresses.
    m_endOnStop = &dialog.AddRadio(area, group, kDigitalPanelEndOnStop, L"IDC_DATACOLLECT_DIGITAL_STOP_RB");
    m_endAfter = &dialog.AddRadio(area, group, kDigitalPanelEndAfter, L"IDC_DATACOLLECT_DIGITAL_AFTER_RB");

    // The true connects the handler after GTK's default one, which is also what gtkmm does when
    // the argument is left out.
    m_modeCombo.signal_changed().connect(UserAction(dialog, modeChanged), true);
    m_endOnStop->signal_clicked().connect(UserAction(dialog, [&panel] { panel.OnEndOnStopRadio(); }), true);
    m_endAfter->signal_clicked().connect(UserAction(dialog, [&panel] { panel.OnEndAfterRadio(); }), true);
}
