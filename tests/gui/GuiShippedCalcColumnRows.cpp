// The build-all test's rows of the calculated-column window: its frame's buttons and its two pages,
// each with the controls placed there.
#include "GuiShippedCalcColumnRows.h"

#include "GuiDialogSupport.h"
#include "Linux/gtk/dialogs/columns/LXCalcColumnOptsDlg.h"
#include "data/SCalcColumnDlgOptions.h"

namespace guidialog {

std::vector<SShippedDialog> CalcColumnRows() {
    std::vector<SShippedDialog> rows;
    // Built as an edit, which needs no data set to offer.
    const auto calcColumnPage = [](int32_t page) {
        // The page number is captured by value because the returned function runs after
        // calcColumnPage has ended, when a reference to its parameter would dangle.
        return [page] {
            SCalcColumnDlgOptions record;
            record.m_bEdit = true;
            LXCalcColumnOptsDlg dialog(L"Calculated Column", record);
            // Pages count from 0, and -1 stands for the frame, which has no page widget. GTK also
            // gives null for a page that does not exist; the map then stays empty and cannot match
            // a row's list.
            Gtk::Widget* area = page < 0 ? nullptr : dialog.GetNotebook().get_nth_page(page);
            std::map<int32_t, std::string> kinds;
            for (const auto& [id, kind] : ControlKinds(dialog)) {
                Gtk::Widget* widget = dialog.GetControlWidget(id);
                // The null test comes first, so the area is dereferenced only when there is one.
                const bool onPage = area != nullptr && widget->is_ancestor(*area);
                // For page 0, entry 1441 lies under the page and is kept, while button 2153 does
                // not and is dropped. For page -1 the second half decides: 2153 is outside the
                // notebook and is kept, 1441 is inside and is dropped.
                if (onPage || (page < 0 && !widget->is_ancestor(dialog.GetNotebook())))
                    kinds[id] = kind;
            }
            return kinds;
        };
    };
    rows.push_back({"calculated column frame",
                    calcColumnPage(-1),
                    {{2153, "button"}, {10001, "button"}, {10000, "button"}}});
    rows.push_back({"calculated column definition",
                    calcColumnPage(0),
                    {{1441, "entry"},
                     {2037, "button"},
                     {1442, "entry"},
                     {2041, "button"},
                     {1443, "entry"},
                     {2042, "button"},
                     {1445, "label"},
                     {1446, "combo"},
                     {1444, "check"},
                     {1439, "textview"},
                     {1440, "button"},
                     {1437, "button"},
                     {1438, "button"},
                     {1447, "check"}}});
    // These ids and kinds are the same as those of the "manual column options page" row in the
    // data-window table.
    rows.push_back({"column options page",
                    calcColumnPage(1),
                    {{1521, "combo"}, {1518, "combo"},  {1519, "label"}, {1523, "combo"}, {1506, "combo"},
                     {1507, "check"}, {1504, "button"}, {1503, "combo"}, {1509, "check"}, {1510, "entry"},
                     {1512, "label"}, {1515, "combo"},  {1520, "combo"}, {1517, "radio"}, {1522, "radio"},
                     {1505, "radio"}, {1508, "radio"},  {1514, "radio"}, {1513, "radio"}, {1511, "radio"},
                     {1516, "radio"}}});
    return rows;
}

} // namespace guidialog
