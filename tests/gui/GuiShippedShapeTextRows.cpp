// The rows of the build-all dialog test for the options windows of shapes, pages, page information,
// text annotations and texts: each built on a record of its own from its shipped layout file, its
// layout area W by H - 40 and its popups and font buttons as high as the dialog base makes them.
#include "GuiShippedShapeTextRows.h"

#include "GuiDialogSupport.h"

#include "Linux/gtk/dialogs/pages/LXOvalAndRectOptionsDlg.h"
#include "Linux/gtk/dialogs/pages/LXPageOptionsDlg.h"
#include "Linux/gtk/dialogs/pages/LXPageShowInfoDlg.h"
#include "Linux/gtk/dialogs/pages/LXTextAnnotOptionsDlg.h"
#include "Linux/gtk/dialogs/pages/LXTextOptionsDlg.h"

#include <gtest/gtest.h>
#include <gtkmm/fixed.h>

#include <initializer_list>
#include <string>

namespace guidialog {

namespace {

// The layout area holds the control under the id and has the size of the layout's keys; every popup
// and font button listed is as high as the dialog base makes pop-ups.
void ExpectFrame(LXDialog& dialog, const std::wstring& layout, int32_t anyControl,
                 std::initializer_list<int32_t> fixedHeight) {
    Gtk::Widget* control = dialog.GetControlWidget(anyControl);
    ASSERT_NE(control, nullptr);
    auto* area = dynamic_cast<Gtk::Fixed*>(control->get_parent());
    ASSERT_NE(area, nullptr);
    const std::wstring key = L"LINUXSX_" + layout;
    EXPECT_EQ(SizeRequest(*area), std::make_pair(int(LXDialog::LayoutNumber(key + L"_W")),
                                                 int(LXDialog::LayoutNumber(key + L"_H")) - 40));
    for (int32_t id : fixedHeight) {
        ASSERT_NE(dialog.GetControlWidget(id), nullptr) << id;
        EXPECT_EQ(SizeRequest(*dialog.GetControlWidget(id)).second, LXDialog::ComboHeight()) << id;
    }
}

} // namespace

std::vector<SShippedDialog> ShapeAndTextOptionRows() {
    std::vector<SShippedDialog> dialogs;
    dialogs.push_back({"oval and rectangle options",
                       [] {
                           SGUIOvalAndRectDlgOptions record;
                           LXOvalAndRectOptionsDlg dialog(record);
                           ExpectFrame(dialog, L"IDD_OVAL_AND_RECT_OPTIONS", 2344, {2344, 2345, 2347});
                           return ControlKinds(dialog);
                       },
                       {{2348, "button"},
                        {2347, "combo"},
                        {2344, "combo"},
                        {2346, "button"},
                        {2345, "combo"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"}}});
    dialogs.push_back({"page options",
                       [] {
                           SGPageDlgOptions record;
                           LXPageOptionsDlg dialog(record);
                           ExpectFrame(dialog, L"IDD_PAGE_OPTIONS", 2381, {2372, 2375, 2378});
                           return ControlKinds(dialog);
                       },
                       {{2380, "label"},
                        {2381, "entry"},
                        {2037, "button"},
                        {2373, "button"},
                        {2372, "combo"},
                        {2377, "check"},
                        {2370, "label"},
                        {2376, "button"},
                        {2375, "combo"},
                        {2371, "label"},
                        {2378, "combo"},
                        {2374, "check"},
                        {2379, "textview"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"}}});
    dialogs.push_back({"page information",
                       [] {
                           LXPageShowInfoDlg dialog(L"Read this first.");
                           ExpectFrame(dialog, L"IDD_PAGE_SHOWINFO", 2369, {});
                           return ControlKinds(dialog);
                       },
                       {{2369, "textview"}, {2153, "button"}, {10000, "button"}}});
    dialogs.push_back(
        {"text annotation options",
         [] {
             SGUITextAnnotationDlgOptions record;
             LXTextAnnotOptionsDlg dialog(record);
             ExpectFrame(dialog, L"IDD_TEXTANNOTATION_OPTIONS", 2746, {2746, 2740, 2742, 2744, 2737, 2747});
             return ControlKinds(dialog);
         },
         {{2746, "button"},
          {2761, "label"},
          {2741, "button"},
          {2740, "combo"},
          {2743, "button"},
          {2742, "combo"},
          {2744, "combo"},
          {2750, "check"},
          {2737, "combo"},
          {2749, "check"},
          {2747, "combo"},
          {2153, "button"},
          {10001, "button"},
          {10000, "button"},
          {2739, "radio"},
          {2738, "radio"},
          {2748, "radio"}}});
    dialogs.push_back({"text options",
                       [] {
                           SGUITextDlgOptions record;
                           LXTextOptionsDlg dialog(record);
                           ExpectFrame(dialog, L"IDD_TEXT_OPTIONS", 2755, {2755, 2752});
                           return ControlKinds(dialog);
                       },
                       {{2755, "button"},
                        {2761, "label"},
                        {2753, "button"},
                        {2752, "combo"},
                        {2757, "check"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"},
                        {2756, "radio"},
                        {2751, "radio"},
                        {2758, "radio"}}});
    return dialogs;
}

} // namespace guidialog
