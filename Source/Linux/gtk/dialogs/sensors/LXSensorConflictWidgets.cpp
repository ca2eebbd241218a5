// The shared widgets of the sensor conflict forms: layout, control ids and the handlers into the logic.
#include "Linux/gtk/dialogs/sensors/LXSensorConflictWidgets.h"

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/sensors/GSensorConflictDialog.h"

#include <gtkmm/fixed.h>
#include <gtkmm/stock.h>
#include <gtkmm/treeselection.h>

// Places the controls common to both conflict forms and ties them to the logic. The constructor
// makes the missing-sensor list with one read-only column and single selection; Build then enters
// each control under its id and connects the signals. Captions and frames take their resource
// names from the caller because these differ between the two layouts, while the other names serve
// both. The handlers keep the addresses of the logic and the dialog, so both must exist whenever a
// signal fires.
LXSensorConflictWidgets::LXSensorConflictWidgets() : m_missingSensors(1, false, Gtk::SELECTION_SINGLE) {}

void LXSensorConflictWidgets::Build(LXDialog& dialog, Gtk::Fixed& area, const SNames& names,
                                    GSensorConflictDialog& logic) {
    using D = GSensorConflictDialog;
    dialog.AddLabel(area, m_caption1, 0, names.caption1);
    // Straight on the area, without a scrolled window.
    m_missingSensors.set_headers_visible(false);
    dialog.AddSized(area, m_missingSensors, D::kMissingSensorsList, L"IDC_LOCATE_SENSORS_MISSING_SENSORS");
    dialog.AddFrame(area, m_locationGroup, names.locationGroup);
    dialog.AddLabel(area, m_caption2, 0, names.caption2);
    dialog.AddFixedHeight(area, m_interfaceAndChannel, D::kInterfaceAndChannelPopup,
                          L"IDC_LOCATE_SENSORS_INTERFACE_AND_CHANNEL");
    dialog.AddLabel(area, m_caption3, 0, names.caption3);
    dialog.AddFixedHeight(area, m_sensor, D::kSensorPopup, L"IDC_LOCATE_SENSORS_SENSOR");
    dialog.AddButton(area, m_connect, D::kConnectButton, L"IDC_LOCATE_SENSORS_CONNECT");
    dialog.AddLabel(area, m_wirelessText, D::kWirelessConnectText, L"IDC_STATIC_Skylo_CONNECT_TEXT");
    dialog.AddButton(area, m_scan, D::kScanForWirelessButton, L"IDC_LOCATE_SENSORS_SCAN_FOR_Skylo");
    dialog.AddFrame(area, m_foundGroup, names.foundGroup);
    dialog.AddLabel(area, m_foundText, D::kFoundText, L"IDC_LOCATE_SENSORS_FOUND_TEXT");
    dialog.AddButton(area, m_continue, D::kContinueWithoutCollectionButton,
                     L"IDC_SENSOR_CONFLICT_CONTINUE_NO_COLLECTION");
    // GTK accepts a widget as the default only if it can be one, so this comes before
    // grab_default, and both come after the button is placed.
    m_continue.set_can_default(true);
    m_continue.grab_default();

    // Help in the row of Continue; it opens the help page even while the program changes controls.
    dialog.AddStockButton(area, m_help, Gtk::Stock::HELP, D::kHelpButton, L"IDC_HELP_BUTTON");
    m_help.signal_clicked().connect([&logic] { logic.OnHelp(); });

    // Each lambda copies this pointer, so nothing refers to a local of Build after it returns.
    GSensorConflictDialog* const l = &logic;
    // The selection object reports the change of row, not the list itself. GTK may emit the signal
    // with no real change, so the handler must bear being called again for the same row.
    // UserAction wraps the handlers that must stay quiet while the program changes controls.
    m_missingSensors.get_selection()->signal_changed().connect(
        dialog.UserAction([l] { l->UpdatePopupsForSelection(); }));
    m_sensor.signal_changed().connect(dialog.UserAction([l] { l->OnSensorType(); }));
    m_interfaceAndChannel.signal_changed().connect(dialog.UserAction([l] { l->OnInterfaceAndChannel(); }));
    m_scan.signal_clicked().connect(dialog.UserAction([l] { l->OnScanForWirelessSensors(); }));
    m_connect.signal_clicked().connect(dialog.UserAction([l] { l->OnConnect(); }));
    // Continuing without collecting is the dialog's Cancel.
    m_continue.signal_clicked().connect([&dialog] { dialog.OnCancelButton(); });
}
