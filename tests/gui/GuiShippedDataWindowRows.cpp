// The build-all test's rows of the data-side windows, each built from the shipped layout files with
// the sizes its layout gives: popups as high as the dialog base makes them, a modal window's area its height
// less the button row, notebook pages and the replay window their whole height.
#include "GuiShippedDataWindowRows.h"

#include "GuiDialogSupport.h"
#include "Linux/gtk/dialogs/columns/LXManualColumnOptsDlg.h"
#include "Linux/gtk/dialogs/columns/LXReplayWindowDlg.h"
#include "Linux/gtk/dialogs/columns/LXSortDataSetDlg.h"
#include "Linux/gtk/dialogs/displays/LXTableOptionsDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GReplayWindow.h"
#include "core/GTextUtils_Resources.h"
#include "data/SColumnOptions.h"
#include "data/SDataSetDlgOptions.h"
#include "page/table/SGUITableDlgOptions.h"

#include <gtest/gtest.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/fixed.h>

namespace guidialog {

namespace {

// Reads a layout number as a whole one; the cast drops any fraction, so 299.5 would become 299.
int32_t Number(const std::wstring& key) {
    return static_cast<int32_t>(GetStringNumberByKey(key, 0.0));
}

// Every combo box of the table is as high as the dialog base makes pop-ups.
void ExpectPopupHeights(LXDialog& dialog) {
    // The combos are picked by their kind, so a new one is checked without being listed here. A
    // dialog with no combos passes with nothing compared.
    for (const auto& [id, kind] : ControlKinds(dialog))
        if (kind == "combo")
            EXPECT_EQ(SizeRequest(*dialog.GetControlWidget(id)).second, LXDialog::ComboHeight()) << id;
}

// The fixed area holding the control is W x (H - less) of the layout.
void ExpectAreaSize(LXDialog& dialog, int32_t control, const std::wstring& layout, int32_t less) {
    // The area is found from one of its controls, so that control must sit directly in the
    // Gtk::Fixed, not in a box or frame within it.
    Gtk::Widget* area = dialog.GetControlWidget(control)->get_parent();
    // A parent that is missing or of another type ends this function here, before the area is
    // dereferenced; the caller still carries on. ASSERT_NE returns without a value, which is why
    // the function is void.
    ASSERT_NE(dynamic_cast<Gtk::Fixed*>(area), nullptr) << control;
    // For IDD_REPLAY the keys become LINUXSX_IDD_REPLAY_W and LINUXSX_IDD_REPLAY_H. Callers pass
    // 40 as the part to take off for a modal window's button row, and 0 where the area has the
    // full height.
    EXPECT_EQ(SizeRequest(*area), std::make_pair(Number(L"LINUXSX_" + layout + L"_W"),
                                                 Number(L"LINUXSX_" + layout + L"_H") - less));
}

} // namespace

// Each row pairs a name with a function that builds its window when called and with the control
// kinds expected from it. The windows are locals of those functions, so none outlives its own
// check.
std::vector<SShippedDialog> DataWindowRows() {
    std::vector<SShippedDialog> rows;
    // A new column, so that the data-sets page is in the notebook too; page -1 is the button row.
    const auto manualColumnPage = [](int32_t page) {
        // Captured by value, since this function is called after manualColumnPage has returned and
        // its parameter is gone.
        return [page] {
            SColumnOptions record;
            record.m_bEdit = false;
            LXManualColumnOptsDlg dialog(L"New Column", record);
            // The page count and the sizes below are checked in each of the four manual column
            // rows, whichever page the row is about, as each call builds a new dialog.
            EXPECT_EQ(dialog.GetNotebook().get_n_pages(), 3);
            ExpectPopupHeights(dialog);
            // One control from the definition page and one from the data-sets page lead to the two
            // areas measured. Nothing is taken off their heights, because the button row lies
            // outside the notebook.
            ExpectAreaSize(dialog, GManualColumnDefPanel::kLongName, L"IDD_MANUAL_COLUMN", 0);
            ExpectAreaSize(dialog, GDataSetsPanel::kAddToNew, L"IDD_DATA_SETS", 0);
            // Page -1 leaves this null, and so does a page number the notebook lacks. In the
            // second case no control is kept and the row's list cannot match.
            Gtk::Widget* area = page < 0 ? nullptr : dialog.GetNotebook().get_nth_page(page);
            std::map<int32_t, std::string> kinds;
            for (const auto& [id, kind] : ControlKinds(dialog)) {
                Gtk::Widget* widget = dialog.GetControlWidget(id);
                const bool onPage = area != nullptr && widget->is_ancestor(*area);
                // For page 2, check box 1850 lies under the page and is kept, while frame 2274 is
                // on page 0 and is dropped. For page -1 only controls outside the notebook are
                // kept, such as button 2153.
                if (onPage || (page < 0 && !widget->is_ancestor(dialog.GetNotebook())))
                    kinds[id] = kind;
            }
            return kinds;
        };
    };
    rows.push_back({"manual column frame",
                    manualColumnPage(-1),
                    {{2153, "button"}, {10001, "button"}, {10000, "button"}}});
    rows.push_back({"manual column definition",
                    manualColumnPage(0),
                    {{2274, "frame"}, {2275, "entry"}, {2037, "button"}, {2280, "entry"}, {2041, "button"},
                     {2286, "label"}, {2284, "entry"}, {2042, "button"}, {2285, "combo"}, {2278, "check"},
                     {2281, "check"}, {2270, "combo"}, {2283, "label"},  {2282, "combo"}, {2273, "button"},
                     {2279, "label"}, {2271, "check"}, {2272, "combo"},  {2264, "entry"}, {2265, "label"},
                     {2263, "combo"}, {2267, "label"}, {2266, "entry"},  {2269, "label"}, {2268, "entry"},
                     {2277, "label"}, {2276, "label"}}});
    rows.push_back({"manual column options page",
                    manualColumnPage(1),
                    {{1521, "combo"}, {1518, "combo"},  {1519, "label"}, {1523, "combo"}, {1506, "combo"},
                     {1507, "check"}, {1504, "button"}, {1503, "combo"}, {1509, "check"}, {1510, "entry"},
                     {1512, "label"}, {1515, "combo"},  {1520, "combo"}, {1517, "radio"}, {1522, "radio"},
                     {1505, "radio"}, {1508, "radio"},  {1514, "radio"}, {1513, "radio"}, {1511, "radio"},
                     {1516, "radio"}}});
    // The last of the three pages; if the record were an edit, this row would have no page to look
    // at.
    rows.push_back({"manual column data sets",
                    manualColumnPage(2),
                    {{1870, "other"},
                     {1871, "label"},
                     {1851, "frame"},
                     {1850, "check"},
                     {1853, "label"},
                     {1852, "entry"}}});
    rows.push_back({"table options",
                    [] {
                        SGUITableDlgOptions record;
                        LXTableOptionsDlg dialog(record);
                        ExpectPopupHeights(dialog);
                        // The font button is held to the popup height too. ExpectPopupHeights
                        // skips it because its kind is "button", so it needs a check of its own.
                        EXPECT_EQ(SizeRequest(*dialog.GetControlWidget(GTableOptionsDlg::kFontButton)).second,
                                  LXDialog::ComboHeight());
                        ExpectAreaSize(dialog, GTableOptionsDlg::kColumnTree, L"IDD_TABLE_OPTIONS", 40);
                        return ControlKinds(dialog);
                    },
                    {{2732, "other"},
                     {2731, "check"},
                     {2734, "button"},
                     {2729, "check"},
                     {2153, "button"},
                     {10001, "button"},
                     {10000, "button"}}});
    rows.push_back({"sort data set",
                    [] {
                        SSortDataSetRecord record;
                        // Two column names give the dialog something to sort by. No popup check
                        // follows, as the list below has no combo.
                        record.m_columnNames = {L"Time", L"Position"};
                        LXSortDataSetDlg dialog(record);
                        // The scroll bar serves only to reach the area that holds it.
                        ExpectAreaSize(dialog, GSortDataSetDlg::kScrollBar, L"IDD_SORT_DATASET", 40);
                        return ControlKinds(dialog);
                    },
                    {{1861, "button"},
                     {1862, "button"},
                     {1863, "button"},
                     {1864, "button"},
                     {1865, "button"},
                     {1866, "button"},
                     {1867, "button"},
                     {1868, "button"},
                     {1869, "scrollbar"},
                     {2610, "radio"},
                     {2611, "radio"},
                     {2153, "button"},
                     {10001, "button"},
                     {10000, "button"}}});
    rows.push_back({"replay window",
                    [] {
                        // A window of its own over the logic of a program without the shell's.
                        GApplicationBrain app;
                        // The logic object is reached through the program object, so app is
                        // declared first and is destroyed last, after the window that uses the
                        // logic.
                        GReplayWindow* logic = GetReplayWindow(&app);
                        // Without the logic no window can be built, and the empty map returned
                        // cannot match the nine controls listed. The type is written out so that
                        // both returns of the lambda agree.
                        if (logic == nullptr)
                            return std::map<int32_t, std::string>();
                        LXReplayWindowDlg window(*logic);
                        ExpectPopupHeights(window);
                        // Nothing is taken off here: the replay window's area has the whole layout
                        // height, and the list below has 2153 and 10001 but not the 10000 found in
                        // the modal windows.
                        ExpectAreaSize(window, kReplaySpeedSlider, L"IDD_REPLAY", 0);
                        return ControlKinds(window);
                    },
                    {{2465, "combo"},
                     {2467, "button"},
                     {2471, "entry"},
                     {2469, "check"},
                     {2470, "scrollbar"},
                     {2468, "button"},
                     {2466, "button"},
                     {2153, "button"},
                     {10001, "button"}}});
    return rows;
}

} // namespace guidialog
