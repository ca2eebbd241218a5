// The page's right-button menus: which menu a right press asks for where, the column menus of a
// Cartesian graph's axis titles and what choosing one of their entries does.
#include "table/TableTestSupport.h"

#include "core/GTextUtils_Resources.h"
#include "page/draw/GXMouseEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A page with a graph of Position against Time (Velocity not plotted) and a table beside it.
struct MenuWorld {
    MenuWorld() {
        GDataSet* set = world.AddDataSet(L"Run 1", true);
        time = world.AddColumn(set, L"Time", L"s", Ramp(5));
        position = world.AddColumn(set, L"Position", L"m", Ramp(5, 0.0, 2.0));
        velocity = world.AddColumn(set, L"Velocity", L"m/s", Ramp(5, 2.0, 0.0));
        graph = world.AddGraph(GRect(0.5, 0.5, 4.5, 4.0));
        graph->SetXColumn(time->GetID(), true);
        graph->AddYColumn(position->GetID(), 0);
        world.GraphWorld::LayOut(graph);
        table = world.AddTable({time, position}, GRect(5.0, 0.5, 7.5, 4.0));
    }
    // The middle of one of the graph's areas, on the page.
    GRealPoint GraphArea(const std::wstring& name) {
        const GRect r = graph->LocalRectToPage(graph->GetArea(name).rect);
        return GRealPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void Press(const GRealPoint& point, int32_t button) {
        GXMouseEvent event;
        event.kind = GXMouseEvent::kDown;
        event.point = point;
        event.button = button;
        world.Page().Page()->XHandleMouseEvent(event);
    }
    GPage* Page() { return world.Page().Page(); }

    TableWorld world;
    GColumn* time = nullptr;
    GColumn* position = nullptr;
    GColumn* velocity = nullptr;
    GUIGraphCartesian* graph = nullptr;
    GUITable* table = nullptr;
};

// The menus asked for among the calls.
std::vector<std::wstring> Menus(const std::vector<std::wstring>& calls) {
    std::vector<std::wstring> menus;
    for (const std::wstring& call : calls)
        if (call.rfind(L"menu:", 0) == 0 || call.rfind(L"axismenu:", 0) == 0)
            menus.push_back(call);
    return menus;
}

std::wstring Text(const wchar_t* key) {
    return GetStringByKey(key);
}

} // namespace

TEST(PageContextMenuTest, ARightPressAsksForTheMenuOfWhatLiesUnderIt) {
    std::vector<std::wstring> calls;
    RecordingPageViews views(calls);
    MenuWorld w;
    const std::wstring all = Text(L"IDSX_ALL"), more = Text(L"IDSX_MORE");
    const struct {
        const char* what;
        GRealPoint point;
        std::wstring call;
        GUIObject* selected; // alone selected afterwards; null: nothing
    } cases[] = {
        {"the graph's plot", w.GraphArea(L"GXE_Graph2DDataArea"),
         L"menu:" + Text(L"IDSX_RMB_GRAPH_CARTESIAN"), w.graph},
        {"the left Y axis title", w.GraphArea(L"GXE_Graph2DYAxisTitle"),
         L"axismenu:1:Position|Velocity|" + all + L"|Time|" + more, w.graph},
        {"the X axis title", w.GraphArea(L"GXE_Graph2DXAxisTitle"),
         L"axismenu:0:Time|Position|Velocity|" + more, w.graph},
        {"the table", GRealPoint(6.0, 2.0), L"menu:" + Text(L"IDSX_RMB_TABLE"), w.table},
        {"the empty page", GRealPoint(4.0, 5.5), L"menu:" + Text(L"IDSX_RMB_PAGE"), nullptr},
    };
    for (const auto& c : cases) {
        calls.clear();
        w.Press(c.point, 3);
        EXPECT_EQ(Menus(calls), std::vector<std::wstring>{c.call}) << c.what;
        const std::vector<GUIObject*> selected = w.Page()->GetListOfSelected();
        if (c.selected != nullptr)
            EXPECT_EQ(selected, std::vector<GUIObject*>{c.selected}) << c.what;
        else
            EXPECT_TRUE(selected.empty()) << c.what;
    }
    // The names are readable texts, not keys.
    EXPECT_NE(Text(L"IDSX_RMB_PAGE"), L"IDSX_RMB_PAGE");
    EXPECT_EQ(views.fAxisMenuGraphID, w.graph->GetID());

    // A left click on an axis title offers its columns too; the plot itself opens no menu.
    calls.clear();
    w.Press(w.GraphArea(L"GXE_Graph2DYAxisTitle"), 1);
    w.Press(w.GraphArea(L"GXE_Graph2DDataArea"), 1);
    ASSERT_EQ(Menus(calls).size(), 1u);
    EXPECT_EQ(Menus(calls)[0].substr(0, 11), L"axismenu:1:");
}

TEST(PageContextMenuTest, ChoosingAnAxisEntryPlotsThatColumnUnderOneUndoStep) {
    std::vector<std::wstring> calls;
    RecordingPageViews views(calls);
    MenuWorld w;
    auto& undo = w.world.Page().Host().fUndoSteps;
    // Entry 1 of the left axis' menu is Velocity.
    w.graph->HandlePopupSelection(SPopupSelection{1, 1});
    EXPECT_EQ(w.graph->GetYColumnIDs(false), std::vector<uint32_t>{w.velocity->GetID()});
    EXPECT_EQ(w.graph->GetXColumnID(), w.time->GetID());
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(undo[0].first, L"IDSX_ONGRAPHCARTESIANOPTIONS");
    // Entry 1 of the X axis' menu is Position.
    w.graph->OSAxisColumnMenuChosen(0, 1);
    EXPECT_EQ(w.graph->GetXColumnID(), w.position->GetID());
    // Entries and axes that no menu has change nothing.
    const std::vector<uint32_t> plotted = w.graph->GetYColumnIDs(false);
    for (const SPopupSelection& odd :
         {SPopupSelection{1, 99}, SPopupSelection{1, -1}, SPopupSelection{7, 0}, SPopupSelection{-1, 0}})
        w.graph->HandlePopupSelection(odd);
    EXPECT_EQ(w.graph->GetYColumnIDs(false), plotted);
    EXPECT_EQ(w.graph->GetXColumnID(), w.position->GetID());
    EXPECT_EQ(undo.size(), 2u);
}

TEST(PageContextMenuTest, AGraphShownInADialogOffersNoAxisMenu) {
    std::vector<std::wstring> calls;
    RecordingPageViews views(calls);
    MenuWorld w;
    int widget = 0;
    w.graph->SetHost(nullptr, reinterpret_cast<SPlatformWidget*>(&widget));
    w.graph->OSShowAxisColumnMenu(1);
    w.Press(w.GraphArea(L"GXE_Graph2DYAxisTitle"), 3);
    EXPECT_TRUE(Menus(calls).empty());
    w.graph->SetHost(nullptr, nullptr);
}

TEST(PageContextMenuTest, WithoutAViewHostNothingIsAskedFor) {
    MenuWorld w;
    EXPECT_EQ(w.Page()->OSGetContextMenu(), nullptr);
    w.Press(GRealPoint(4.0, 5.5), 3); // no host: nothing to pop up, nothing fails
    w.Press(w.GraphArea(L"GXE_Graph2DYAxisTitle"), 3);
    EXPECT_TRUE(w.graph->IsSelected());
}
