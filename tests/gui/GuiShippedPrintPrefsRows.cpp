// The build-all test's rows of the print options and preferences windows: each from its shipped
// layout file, its fixed area the layout's width by its height less the button row, its pop-ups as high
// as the dialog base makes pop-ups.
#include "GuiShippedPrintPrefsRows.h"

#include "GuiDialogSupport.h"

#include "Linux/gtk/dialogs/preferences/LXPrefsDlg.h"
#include "Linux/gtk/dialogs/preferences/LXPrintOptionsDlg.h"
#include "app/GPreferences.h"
#include "app/SPrintOptions.h"

#include <gtest/gtest.h>
#include <gtkmm/fixed.h>

#include <string>

namespace guidialog {
namespace {

// The fixed area holding the control is the layout's width by its height less the button row.
void ExpectAreaFromLayout(LXDialog& dialog, int32_t anyControl, const std::wstring& layout) {
    auto* area = dynamic_cast<Gtk::Fixed*>(dialog.GetControlWidget(anyControl)->get_parent());
    ASSERT_NE(area, nullptr);
    const std::wstring key = L"LINUXSX_" + layout;
    EXPECT_EQ(SizeRequest(*area), std::make_pair(int(LXDialog::LayoutNumber(key + L"_W")),
                                                 int(LXDialog::LayoutNumber(key + L"_H") - 40)));
    EXPECT_GT(SizeRequest(*area).second, 0);
}

} // namespace

std::vector<SShippedDialog> PrintAndPrefsRows() {
    std::vector<SShippedDialog> dialogs;
    dialogs.push_back({"print options",
                       [] {
                           SPrintOptions options;
                           LXPrintOptionsDlg dialog(options);
                           ExpectAreaFromLayout(dialog, 1989, L"IDD_PRINT_OPTIONS");
                           return ControlKinds(dialog);
                       },
                       {{1989, "check"},
                        {1990, "entry"},
                        {1986, "entry"},
                        {1987, "check"},
                        {1992, "check"},
                        {1991, "check"},
                        {1988, "check"},
                        {2433, "check"},
                        {2434, "check"},
                        {2435, "check"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"}}});
    dialogs.push_back(
        {"preferences",
         [] {
             GPreferences prefs;
             LXPrefsDlg dialog(prefs);
             ExpectAreaFromLayout(dialog, 2423, L"IDD_USER_PREFERENCES");
             for (int32_t popup : {2411, 2430})
                 EXPECT_EQ(SizeRequest(*dialog.GetControlWidget(popup)).second, LXDialog::ComboHeight())
                     << popup;
             return ControlKinds(dialog);
         },
         {{2425, "label"},  {2404, "button"}, {2427, "check"},  {2424, "check"},   {2409, "label"},
          {2405, "button"}, {2399, "check"},  {2431, "label"},  {2411, "combo"},   {2416, "check"},
          {2428, "check"},  {2420, "check"},  {2417, "check"},  {2429, "check"},   {2401, "check"},
          {2402, "check"},  {2412, "check"},  {2421, "check"},  {2407, "check"},   {2403, "check"},
          {2400, "check"},  {2781, "label"},  {2430, "combo"},  {2423, "check"},   {2419, "label"},
          {2426, "label"},  {2410, "label"},  {2153, "button"}, {10001, "button"}, {10000, "button"},
          {2408, "radio"},  {2422, "radio"},  {2406, "radio"},  {2418, "radio"},   {2413, "radio"},
          {2414, "radio"}}});
    return dialogs;
}

} // namespace guidialog
