/*
 * Pairs four mode pages with the control table each should produce, so that a test can run a row's
 * builder and compare two maps of control id to widget kind. CollectionPageRows only stores the
 * builders, as instances of one function template. No dialog is made until a caller invokes build,
 * so GTK has to be ready by then and not when the rows are listed. The expected maps are written
 * out by hand from numeric ids, apart from the nine repeated entry groups of the events-with-entry
 * page, which a loop fills in.
 */
#pragma once
// The collection set-up window's events-with-entry, selected-events, digital-events and full-spectrum
// pages for the shipped-dialog table: each page alone in a tabbed dialog without a button row, built
// from its shipped layout, and the control table its ids and widget kinds should make.

#include "GuiDialogSupport.h"

#include "Linux/gtk/dialogs/LXTabbedDialog.h"
#include "Linux/gtk/dialogs/collection/LXCollectionDigitalPage.h"
#include "Linux/gtk/dialogs/collection/LXCollectionEWEPage.h"
#include "Linux/gtk/dialogs/collection/LXCollectionFullSpectrumPage.h"
#include "Linux/gtk/dialogs/collection/LXCollectionSEPage.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace collectionpages {

// The actual table comes from calling build and the expected one is controls; name only tells the
// rows apart.
struct SCollectionPageRow {
    const char* name;
    std::function<std::map<int32_t, std::string>()> build;
    std::map<int32_t, std::string> controls;
};

// The page's control table once built into a dialog of its own.
template <class TPage, class TPanel> std::map<int32_t, std::string> CollectionPageControls() {
    // The map is returned by value, so it outlives these three locals. They go in reverse order:
    // the page first, then the panel it was built with, and the dialog last.
    LXTabbedDialog dialog;
    TPanel panel;
    TPage page;
    // The callback takes the place of the window's reaction to a mode choice. It can be empty
    // because nothing is chosen here.
    page.Build(dialog, panel, [] {});
    dialog.GetNotebook().append_page(page.Area(), page.TabLabel());
    return guidialog::ControlKinds(dialog);
}

inline std::vector<SCollectionPageRow> CollectionPageRows() {
    std::vector<SCollectionPageRow> dialogs;
    std::map<int32_t, std::string> ewe = {
        {2350, "combo"}, {1804, "label"}, {1803, "combo"}, {1945, "label"}, {1784, "check"}};
    // Each triple is caption, entry and insert-symbol button: {1786, 1785, 2037} adds 1786 as a
    // label, 1785 as an entry and 2037 as a button. Nine triples and the five controls above make
    // 32 entries, with no id used twice.
    const int32_t eweFields[9][3] = {{1786, 1785, 2037}, {1788, 1787, 2041}, {1790, 1789, 2042},
                                     {1792, 1791, 2043}, {1794, 1793, 2044}, {1796, 1795, 2045},
                                     {1798, 1797, 2046}, {1800, 1799, 2047}, {1802, 1801, 2048}};
    for (const auto& field : eweFields) {
        ewe[field[0]] = "label";
        ewe[field[1]] = "entry";
        ewe[field[2]] = "button";
    }
    dialogs.push_back({"events-with-entry page",
                       CollectionPageControls<LXCollectionEWEPage, GDataCollectionEWEPanel>, ewe});
    dialogs.push_back({"selected-events page",
                       CollectionPageControls<LXCollectionSEPage, GDataCollectionSEPanel>,
                       {{2351, "combo"},
                        {1814, "check"},
                        {1811, "label"},
                        {1810, "combo"},
                        {1807, "label"},
                        {1806, "entry"},
                        {2038, "button"},
                        {1809, "label"},
                        {1808, "entry"},
                        {2039, "button"},
                        {1813, "label"},
                        {1812, "entry"},
                        {2040, "button"},
                        {2482, "label"},
                        {1805, "check"}}});
    dialogs.push_back({"digital-events page",
                       CollectionPageControls<LXCollectionDigitalPage, GDataCollectionDigitalPanel>,
                       {{2352, "combo"},
                        {1779, "label"},
                        {1782, "entry"},
                        {1780, "label"},
                        {1781, "label"},
                        {1783, "radio"},
                        {1778, "radio"}}});
    dialogs.push_back({"full-spectrum page",
                       CollectionPageControls<LXCollectionFullSpectrumPage, GDataCollectFullSpectrumPanel>,
                       {{2353, "combo"}, {2001, "entry"}, {2000, "label"}}});
    return dialogs;
}

} // namespace collectionpages
