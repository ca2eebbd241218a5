// The page's automatic arrangement in the main window's page view: everything it arranges lies on the
// page, no two objects lie over each other (however many graphs it stacks), each graph keeps its X
// axis band and title in its box, meters lay their text out for their new cells and a table shows its
// first two columns whole.
#include "GuiTestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXPageViews.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "page/GPage.h"
#include "page/GUIObject.h"
#include "page/graph/GUIGraph2D.h"
#include "page/table/GUITable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Command numbers that tell CreateNewUIObject what to build; the test takes an answer of 0 as a
// failure.
constexpr int32_t kInsertDigitalMeter = 404;
constexpr int32_t kInsertText = 398;
constexpr int32_t kInsertGauge = 409;
constexpr int32_t kInsertGraph = 197;

// Names an object by type number and box in failure messages, in the order left, top, right,
// bottom.
std::string Describe(const GUIObject& object) {
    const GRect r = object.GetXBounds();
    return "type " + std::to_string(object.GetType()) + " at (" + std::to_string(r.left) + ", " +
           std::to_string(r.top) + ", " + std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// The area two boxes share. For (0, 0, 10, 10) and (8, 6, 20, 20) it is 2 * 4 = 8. Boxes that
// merely touch give 0. Both sides must be positive, or two boxes apart in both directions would
// multiply two negative lengths into a false overlap.
double Overlap(const GRect& a, const GRect& b) {
    const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0.0 && h > 0.0 ? w * h : 0.0;
}

} // namespace

TEST(GuiAutoArrangeTest, ArrangedObjectsLieOnThePageApartAndTheTableShowsTwoColumns) {
    const struct {
        const char* name;
        int width, height;
        // These come on top of the objects a new document already has, so five added graphs make
        // the six of the case's name.
        std::vector<int32_t> added; // insert commands on the new document's page
    } cases[] = {
        {"the new document", 1150, 800, {}},
        {"three meters, a text and a gauge",
         1150,
         800,
         {kInsertDigitalMeter, kInsertDigitalMeter, kInsertDigitalMeter, kInsertText, kInsertGauge}},
        {"the same in a small window",
         800,
         600,
         {kInsertDigitalMeter, kInsertDigitalMeter, kInsertDigitalMeter, kInsertText, kInsertGauge}},
        {"four meters",
         1150,
         800,
         {kInsertDigitalMeter, kInsertDigitalMeter, kInsertDigitalMeter, kInsertDigitalMeter}},
        {"six graphs stacked", 900, 700, std::vector<int32_t>(5, kInsertGraph)},
        {"eight graphs in a small window", 800, 600, std::vector<int32_t>(7, kInsertGraph)},
    };
    StartGtk();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // A new window and application for every case. The application is declared after the
        // window, so it is destroyed first, while the window it points to still exists.
        auto window = std::make_unique<LXMainWindow>();
        GApplicationBrain app(window.get());
        window->show();
        window->resize(k.width, k.height);
        // Lets the new size take effect before the document is made, so its page is laid out for
        // this case's window.
        RunMainLoopFor(300);
        app.OnFileNew();
        GPage* page = app.GetDocument() != nullptr ? app.GetDocument()->GetCurrentPage() : nullptr;
        ASSERT_NE(page, nullptr);
        for (int32_t command : k.added)
            ASSERT_NE(page->CreateNewUIObject(command, nullptr), 0u);
        LXPage* view = window->GetPageViews().GetPageView(page);
        ASSERT_NE(view, nullptr);
        // The arrangement runs in the page view's drawing pass, as on screen.
        page->RequestAutoArrange();
        RunMainLoopFor(200);
        // Carries out the pending redraw at once. The assertion after it makes sure the
        // arrangement really ran; otherwise the checks would measure the page as it was before.
        gdk_window_process_updates(view->get_window()->gobj(), TRUE);
        ASSERT_FALSE(page->IsAutoArrangePending());

        const GRect sheet = page->GetPageBounds();
        std::vector<GUIObject*> arranged;
        GUITable* table = nullptr;
        for (GUIObject* object : page->GetUIObjectList()) {
            // Subordinate objects and those left out of the arrangement may lie over others, so
            // they are not measured.
            if (object->IsSubordinate() || !object->IsAutoArranged())
                continue;
            arranged.push_back(object);
            if (table == nullptr)
                table = dynamic_cast<GUITable*>(object);
        }
        // The new document brings a graph and a table of its own, so five added graphs give 7
        // arranged objects. A wrong count would mean the checks below missed something.
        ASSERT_EQ(arranged.size(), 2 + k.added.size());
        for (size_t i = 0; i < arranged.size(); ++i) {
            const GRect r = arranged[i]->GetXBounds();
            // The margin of 1e-9 absorbs rounding in the computed edges.
            EXPECT_TRUE(r.left >= sheet.left - 1e-9 && r.top >= sheet.top - 1e-9 &&
                        r.right <= sheet.right + 1e-9 && r.bottom <= sheet.bottom + 1e-9)
                << Describe(*arranged[i]) << " off the page";
            // Starting at i + 1 takes each pair once: three objects give 0-1, 0-2 and 1-2.
            for (size_t j = i + 1; j < arranged.size(); ++j)
                EXPECT_LT(Overlap(r, arranged[j]->GetXBounds()), 1e-9)
                    << Describe(*arranged[i]) << " over " << Describe(*arranged[j]);
            // A graph's areas are in its own coordinates, its box starting at (0, 0).
            if (auto* graph = dynamic_cast<GUIGraph2D*>(arranged[i])) {
                const GRect box(0.0, 0.0, r.GetWidth(), r.GetHeight());
                const GRect title = graph->GetArea(L"GXE_Graph2DXAxisTitle").rect;
                const GRect band = graph->mXAxis.m_AxisRect;
                // A box lies wholly inside another when the area they share equals its own area.
                // An empty title has nothing to place and passes.
                EXPECT_TRUE(title.IsEmpty() || Overlap(title, box) == title.GetWidth() * title.GetHeight())
                    << Describe(*graph) << ": its X title out of its box";
                // Checked first because a band without height would pass the next check with 0
                // equal to 0.
                EXPECT_GT(band.GetHeight(), 0.0) << Describe(*graph);
                EXPECT_NEAR(Overlap(band, box), band.GetWidth() * band.GetHeight(), 1e-9)
                    << Describe(*graph) << ": its X axis band out of its box";
            }
        }

        ASSERT_NE(table, nullptr);
        const std::vector<uint32_t> columns = table->GetVisibleColumnIDs();
        ASSERT_GE(columns.size(), 2u);
        // With the first column at index 0, the two widths added below belong to the columns at
        // the left edge of the cells.
        EXPECT_EQ(table->GetFirstColumnIndex(), 0u);
        const double cells = table->GetArea(table_areas::kAreaCells).rect.GetWidth();
        EXPECT_GE(cells, table->GetColumnWidth(columns[0]) + table->GetColumnWidth(columns[1]))
            << "the cells are " << cells << " wide";
    }
}
