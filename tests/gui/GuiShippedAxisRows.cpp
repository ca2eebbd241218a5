// The rows of the build-all dialog test for the thermometer options and the X and Y axis options
// windows: each also checks its fixed area (W by H less the button row) and its 28-pixel popups.
#include "GuiShippedAxisRows.h"

#include "GuiDialogSupport.h"

#include "Linux/gtk/dialogs/displays/LXThermometerOptionsDlg.h"
#include "Linux/gtk/dialogs/graph/LXXOptionsDlg.h"
#include "Linux/gtk/dialogs/graph/LXYOptionsDlg.h"

#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/fixed.h>

namespace guidialog {

namespace {

// The control kinds of the dialog, after checking its area's size and its popups' height.
std::map<int32_t, std::string> CheckedKinds(LXDialog& dialog, const std::wstring& layout,
                                            std::initializer_list<int32_t> popups) {
    // The first Gtk::Fixed among the children of the dialog's box is taken as its area; the null
    // test inside the loop keeps a later one from replacing it.
    Gtk::Fixed* area = nullptr;
    for (Gtk::Widget* child : dialog.get_vbox()->get_children())
        if (area == nullptr)
            area = dynamic_cast<Gtk::Fixed*>(child);
    // An ASSERT would need a function returning void and this one returns a map, so a missing area
    // is recorded as a failure and the run goes on.
    EXPECT_NE(area, nullptr);
    // Keeps a null area from being dereferenced after the failure above. The size keys are joined
    // from the layout name, as in LINUXSX_IDD_XAXISOPTIONS_W, and the 40 taken off the height is
    // the button row.
    if (area != nullptr)
        EXPECT_EQ(SizeRequest(*area),
                  std::make_pair(LXDialog::LayoutNumber(L"LINUXSX_" + layout + L"_W"),
                                 LXDialog::LayoutNumber(L"LINUXSX_" + layout + L"_H") - 40));
    // Each id passed must belong to a control of this dialog, because its widget is dereferenced
    // at once. Only the height is compared, and a failure prints the id.
    for (int32_t id : popups)
        EXPECT_EQ(SizeRequest(*dialog.GetControlWidget(id)).second, LXDialog::ComboHeight()) << id;
    return ControlKinds(dialog);
}

} // namespace

// Each row holds a name, a function that builds the dialog and returns its control kinds, and the
// kinds expected by id. A dialog is built when its function is called, not while this table is
// filled.
std::vector<SShippedDialog> AxisAndThermometerRows() {
    std::vector<SShippedDialog> dialogs;
    dialogs.push_back({"thermometer options",
                       [] {
                           SGUIThermometerDlgOptions record;
                           record.m_ColumnNames = {L"Temperature"};
                           LXThermometerOptionsDlg dialog(record);
                           // 2762 is the one combo in the list below. The popup ids are given by
                           // hand, so a combo added to the window needs its id here as well as in
                           // that list.
                           return CheckedKinds(dialog, L"IDD_THERMOMETER_OPTIONS", {2762});
                       },
                       {{2762, "combo"},
                        {2763, "check"},
                        {2765, "entry"},
                        {2770, "label"},
                        {2766, "entry"},
                        {2771, "label"},
                        {2764, "check"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"},
                        {2769, "radio"},
                        {2768, "radio"},
                        {2767, "radio"}}});
    dialogs.push_back({"X axis options",
                       [] {
                           SXAxisDlgOptions record;
                           record.m_ColumnNames = {L"Time (s)"};
                           // The chosen column is the one name offered above, so the record agrees
                           // with itself.
                           record.m_XColumn = L"Time (s)";
                           LXXOptionsDlg dialog(record);
                           return CheckedKinds(dialog, L"IDD_XAXISOPTIONS", {2866, 2865, 2872});
                       },
                       {{2866, "combo"},
                        {2865, "combo"},
                        {2871, "label"},
                        {2869, "label"},
                        {2870, "entry"},
                        {2868, "entry"},
                        {2872, "combo"},
                        {2867, "check"},
                        {2873, "check"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"}}});
    dialogs.push_back({"Y axis options",
                       [] {
                           // This record keeps its defaults; no column names are filled in, unlike
                           // the two rows above.
                           SYAxisDlgOptions record;
                           LXYOptionsDlg dialog(record);
                           return CheckedKinds(dialog, L"IDD_YAXISOPTIONS", {2874});
                       },
                       {{2877, "entry"},
                        {2875, "other"},
                        {2878, "check"},
                        {2874, "combo"},
                        {2879, "entry"},
                        {2880, "entry"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"}}});
    return dialogs;
}

} // namespace guidialog
