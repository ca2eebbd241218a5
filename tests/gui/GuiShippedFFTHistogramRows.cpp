// The build-all test's rows of the FFT column options, the FFT graph options, the histogram graph
// options (its frame's buttons and its two pages) and the manual-fit options windows. Each build
// also checks the sizes only it knows: the layout area W x (H - 40), the pages W x H, and every
// pop-up 28 pixels high.
#include "GuiShippedFFTHistogramRows.h"

#include "GuiDialogSupport.h"
#include "Linux/gtk/dialogs/analysis/LXManualCurveFitOptsDlg.h"
#include "Linux/gtk/dialogs/columns/LXFFTHistColumnOptsDlg.h"
#include "Linux/gtk/dialogs/graph/LXGraphFFTOptionsDlg.h"
#include "Linux/gtk/dialogs/graph/LXGraphHistogramOptsDlg.h"
#include "core/GTextUtils_Convert.h"
#include "data/SColumnDisplayOptions.h"
#include "page/analysis/SGUIHelperDataCurveFitDlgOptions.h"
#include "page/graph/GUIGraphFFT.h"
#include "page/graph/GUIGraphHistogram.h"

#include <gtkmm/fixed.h>

namespace guidialog {

namespace {

// The fixed area directly in the dialog's box.
Gtk::Fixed* LayoutArea(LXDialog& dialog) {
    // Takes the first Gtk::Fixed among the box's direct children. get_children does not descend,
    // so a fixed area nested in another container is not found here.
    for (Gtk::Widget* child : dialog.get_vbox()->get_children())
        if (auto* fixed = dynamic_cast<Gtk::Fixed*>(child))
            return fixed;
    // Null is a valid answer for the callers to pass on: they hand it to CheckSizes, which turns
    // it into a test failure.
    return nullptr;
}

// The area's size against the layout's keys (the dialog's "_W" by "_H" less the button row, or a
// page's keys unchanged), and every pop-up 28 pixels high.
void CheckSizes(LXDialog& dialog, Gtk::Widget* area, const std::wstring& layout, bool buttonRow) {
    // EXPECT_NE only records the failure and lets the function run on, so the return below is what
    // keeps SizeRequest and is_ancestor from dereferencing a null area. The layout's name is
    // streamed because all rows share this check.
    EXPECT_NE(area, nullptr) << WideToUTF8String(layout);
    if (area == nullptr)
        return;
    // The layout name becomes the stem of two keys: IDD_GRAPH_FFT_OPTIONS is looked up as
    // LINUXSX_IDD_GRAPH_FFT_OPTIONS_W and LINUXSX_IDD_GRAPH_FFT_OPTIONS_H.
    const std::wstring key = L"LINUXSX_" + layout;
    // Width and height are compared as one pair, so a failure prints both. The casts give the
    // expected pair int members, dropping any fraction. buttonRow decides whether the button row
    // comes off the height: with _H at 300 the area is expected to be 260 high with it and 300
    // without.
    EXPECT_EQ(SizeRequest(*area),
              std::make_pair(static_cast<int>(LXDialog::LayoutNumber(key + L"_W")),
                             static_cast<int>(LXDialog::FixedAreaHeight(key + L"_H", buttonRow))))
        << WideToUTF8String(layout);
    // m_controls holds the controls of the whole window, so is_ancestor (true when the widget lies
    // somewhere inside the area) narrows the check to this area's combos. For the histogram
    // window, a combo on the axes page is therefore measured in that page's row and not in the
    // graph page's.
    for (const auto& [id, widget] : dialog.m_controls)
        if (dynamic_cast<Gtk::ComboBox*>(widget) != nullptr && widget->is_ancestor(*area))
            EXPECT_EQ(SizeRequest(*widget).second, LXDialog::ComboHeight()) << id;
}

// Used in two ways: as the complete table of the histogram frame's row, and merged into the tables
// of the windows that are described by a single row.
const std::map<int32_t, std::string> kFrameButtons = {{2153, "button"}, {10001, "button"}, {10000, "button"}};

// The table is taken by value, so the caller's map stays as it was and the copy is extended and
// returned. The six column-option controls, for example, come back as nine.
std::map<int32_t, std::string> WithFrameButtons(std::map<int32_t, std::string> controls) {
    // A range insert leaves ids that are already present alone, so a table naming 2153 itself
    // would keep its own kind for it.
    controls.insert(kFrameButtons.begin(), kFrameButtons.end());
    return controls;
}

} // namespace

// Answers six rows: column options, FFT graph options, the histogram window's frame, graph page
// and axes page, and the manual-fit options. No dialog is constructed here; each row stores a
// lambda that makes a fresh record and dialog whenever it is called, so builds share no state.
std::vector<SShippedDialog> FFTHistogramRows() {
    std::vector<SShippedDialog> rows;
    rows.push_back({"FFT and histogram column options",
                    [] {
                        // The record is declared before the dialog built on it, so it is destroyed
                        // after it. The other builds keep the same order.
                        SColumnDisplayOptions record{};
                        LXFFTHistColumnOptsDlg dialog(record);
                        // The sizes are checked while the dialog still exists. What leaves the
                        // lambda is a map of ids and kind names, which needs no widget to stay
                        // alive.
                        CheckSizes(dialog, LayoutArea(dialog), L"IDD_FFT_HIST_COLUMN_OPTIONS_DIALOG", true);
                        return ControlKinds(dialog);
                    },
                    WithFrameButtons({{1957, "combo"},
                                      {1958, "button"},
                                      {1959, "radio"},
                                      {1960, "check"},
                                      {1961, "combo"},
                                      {1962, "radio"}})});
    // The ids run from 1948 to 1985 with gaps: 1957 to 1962 belong to the column options' row
    // above, and 1967 and 1976 are in neither table. 2037 also appears on the histogram's graph
    // page, which does no harm as each row has its own table.
    rows.push_back({"FFT graph options",
                    [] {
                        SGUIGraphFFTOptions record;
                        LXGraphFFTOptionsDlg dialog(record);
                        CheckSizes(dialog, LayoutArea(dialog), L"IDD_GRAPH_FFT_OPTIONS", true);
                        return ControlKinds(dialog);
                    },
                    WithFrameButtons({{1948, "label"},  {1949, "entry"}, {1950, "entry"}, {1951, "entry"},
                                      {1952, "combo"},  {1953, "entry"}, {1954, "entry"}, {1955, "entry"},
                                      {1956, "combo"},  {1963, "check"}, {1964, "combo"}, {1965, "other"},
                                      {1966, "entry"},  {1968, "check"}, {1969, "check"}, {1970, "combo"},
                                      {1971, "button"}, {1972, "combo"}, {1973, "combo"}, {1974, "button"},
                                      {1975, "combo"},  {1977, "check"}, {1978, "check"}, {1979, "entry"},
                                      {1980, "entry"},  {1981, "check"}, {1982, "combo"}, {1983, "button"},
                                      {1984, "check"},  {1985, "label"}, {2037, "button"}})});

    // The histogram window, one row for its frame and one per page with the controls placed there.
    const auto histogramPage = [](int32_t page) {
        // The page is captured by value because the returned lambda runs after histogramPage has
        // returned; a captured reference would dangle. -1 selects the frame, 0 the graph page and
        // 1 the axes page.
        return [page] {
            SGUIGraphHistogramOptions record;
            LXGraphHistogramOptsDlg dialog(L"Histogram", record);
            // The negative case must be caught before the call, since GTK takes -1 as the last
            // page and would answer the axes page for the frame. A page that does not exist comes
            // back null, which CheckSizes reports and which leaves the row's map empty.
            Gtk::Widget* area = page < 0 ? nullptr : dialog.GetNotebook().get_nth_page(page);
            if (page >= 0)
                CheckSizes(dialog, area,
                           page == 0 ? L"IDD_GRAPH_HISTOGRAM_OPTIONS" : L"IDD_GRAPH_HISTOGRAM_AXIS_OPTIONS",
                           false);
            std::map<int32_t, std::string> kinds;
            // The whole window is built for each of the three rows, then its controls are sorted
            // by place. Control 2141 lies on page 0 and is kept for that row alone; 2153 lies
            // outside the notebook and is kept only for page -1.
            for (const auto& [id, kind] : ControlKinds(dialog)) {
                Gtk::Widget* widget = dialog.GetControlWidget(id);
                // The null test comes first so that the area is not dereferenced for the frame's
                // row.
                const bool onPage = area != nullptr && widget->is_ancestor(*area);
                if (onPage || (page < 0 && !widget->is_ancestor(dialog.GetNotebook())))
                    kinds[id] = kind;
            }
            return kinds;
        };
    };
    // The three rows split the window into 3, 12 and 12 controls. A control on a further notebook
    // page would fall into none of them, so a new page needs a row of its own.
    rows.push_back({"histogram graph options frame", histogramPage(-1), kFrameButtons});
    rows.push_back({"histogram graph options graph page",
                    histogramPage(0),
                    {{2037, "button"},
                     {2141, "check"},
                     {2142, "entry"},
                     {2143, "combo"},
                     {2144, "button"},
                     {2145, "combo"},
                     {2146, "combo"},
                     {2147, "button"},
                     {2148, "combo"},
                     {2149, "check"},
                     {2150, "combo"},
                     {2151, "button"}}});
    rows.push_back({"histogram graph options axes page",
                    histogramPage(1),
                    {{1416, "combo"},
                     {1417, "entry"},
                     {1418, "entry"},
                     {1419, "entry"},
                     {1420, "entry"},
                     {1421, "entry"},
                     {1526, "combo"},
                     {1527, "entry"},
                     {1528, "other"},
                     {1529, "entry"},
                     {1530, "entry"},
                     {1531, "check"}}});

    // Holds the ten controls outside the numbered rows; the loop below adds 18 more, making 28.
    std::map<int32_t, std::string> manual = WithFrameButtons({{2287, "button"},
                                                              {2288, "radio"},
                                                              {2289, "combo"},
                                                              {2308, "check"},
                                                              {2309, "check"},
                                                              {2310, "radio"},
                                                              {2311, "check"}});
    // Six rows fill three adjoining blocks: entries 2290 to 2295, entries 2296 to 2301 and labels
    // 2302 to 2307. Row 2, for instance, gives 2292, 2298 and 2304. The blocks touch, so a seventh
    // row would run into the next block and need new base ids.
    for (int32_t row = 0; row < 6; ++row) {
        manual[2290 + row] = "entry";
        manual[2296 + row] = "entry";
        manual[2302 + row] = "label";
    }
    rows.push_back({"manual curve fit options",
                    [] {
                        SGUIHelperDataCurveFitDlgOptions record;
                        LXManualCurveFitOptsDlg dialog(record);
                        CheckSizes(dialog, LayoutArea(dialog), L"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", true);
                        return ControlKinds(dialog);
                    },
                    manual});
    return rows;
}

} // namespace guidialog
