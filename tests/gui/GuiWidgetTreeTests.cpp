// The column tree widget: which data sets and columns get rows, refills, and lists it refuses.
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXWidgetTree.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <gtkmm/window.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class WidgetTreeTest : public testing::Test {
protected:
    Gtk::TreeView& View() { return dynamic_cast<Gtk::TreeView&>(*fTree.get_child()); }
    // A left-button press on the row's title, as the view receives it.
    void Click(const Gtk::TreeModel::Path& path) {
        // Works only once the view is realized, since it has no bin window before that.
        // get_cell_area answers in bin-window coordinates, so the event names that window, and the
        // press goes straight to the widget's handler.
        Gdk::Rectangle cell;
        View().get_cell_area(path, *View().get_column(1), cell);
        GdkEventButton press{};
        press.type = GDK_BUTTON_PRESS;
        press.window = View().get_bin_window()->gobj();
        press.button = 1;
        press.x = cell.get_x() + cell.get_width() / 2.0;
        press.y = cell.get_y() + cell.get_height() / 2.0;
        fTree.on_event(reinterpret_cast<GdkEvent*>(&press));
    }
    GDataSet* AddSet(const wchar_t* name, std::vector<const wchar_t*> columns) {
        auto* set = new GDataSet(&fWorld);
        set->m_setName = name;
        fWorld.InsertObject(set);
        for (const wchar_t* columnName : columns) {
            auto* column = new GColumn(set);
            column->SetName(columnName, false);
            set->InsertObject(column);
        }
        return set;
    }
    // Each row as its title, children indented.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const Gtk::TreeRow& set : View().get_model()->children()) {
            Glib::ustring title;
            set.get_value(1, title);
            rows.push_back(title);
            for (const Gtk::TreeRow& column : set.children()) {
                column.get_value(1, title);
                rows.push_back("  " + title);
            }
        }
        return rows;
    }

    // GTK runs before the tree is made.
    struct SGtk {
        SGtk() { StartGtk(); }
    } fGtk;
    // Members are made in this order and destroyed in reverse, so GTK is started before the tree
    // is built, and the tree goes before the world whose data sets it shows.
    GDataWorld fWorld{nullptr};
    LXWidgetTree fTree;
};

TEST_F(WidgetTreeTest, VisibleDataSetsGetARowEachWithTheirColumnsAndARefillReplacesThem) {
    GDataSet* run1 = AddSet(L"Run 1", {L"Time", L"Position"});
    GDataSet* hidden = AddSet(L"Hidden", {L"Time", L"Force"});
    GDataSet* run3 = AddSet(L"Run 3", {L"Time"});
    hidden->SetVisible(false);
    // The rows follow the order of the list and not the order of creation. A hidden data set is
    // left out without refusing the rest, unlike the bad ids in the next test.
    fTree.SetDatSetIDs({run3->GetID(), hidden->GetID(), run1->GetID()});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Run 3", "  Time", "Run 1", "  Time", "  Position"}));

    fTree.SetDatSetIDs({run1->GetID()});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Run 1", "  Time", "  Position"}));
}

TEST_F(WidgetTreeTest, AListNamingSomethingElseLeavesTheTreeAsItWasAndIsTraced) {
    GDataSet* run1 = AddSet(L"Run 1", {L"Time"});
    GDataSet* run2 = AddSet(L"Run 2", {L"Force"});
    fTree.SetDatSetIDs({run1->GetID()});
    const uint32_t columnID = run2->GetColumnIDs(true).front();
    for (uint32_t bad : {424242u, columnID}) {
        TraceCapture trace;
        // The good id comes first, so a widget that replaced its rows while still reading the list
        // would show Run 2; the whole list has to be checked before the old rows go.
        fTree.SetDatSetIDs({run2->GetID(), bad});
        EXPECT_EQ(Rows(), (std::vector<std::string>{"Run 1", "  Time"})) << bad;
        EXPECT_NE(trace.Text().find(std::to_wstring(bad)), std::wstring::npos) << trace.Text();
    }
}

TEST_F(WidgetTreeTest, SelectingIdsNotInTheTreeChangesNothing) {
    GDataSet* run1 = AddSet(L"Run 1", {L"Time", L"Position"});
    GDataSet* other = AddSet(L"Other", {L"Force"});
    fTree.SetDatSetIDs({run1->GetID()});
    const uint32_t position = run1->GetColumnIDs(true).back();
    fTree.SelectIDs({other->GetID(), other->GetColumnIDs(true).front(), 424242u});
    EXPECT_TRUE(fTree.GetSelectedIDs().empty());
    fTree.SelectIDs({position});
    // Ids without a row are passed over, and the tick already there stays: SelectIDs adds ticks
    // and does not clear others.
    fTree.SelectIDs({other->GetID()});
    EXPECT_EQ(fTree.GetSelectedIDs(), std::vector<uint32_t>{position});
}

TEST_F(WidgetTreeTest, PressesFlipTicksAndOnlyTheUsersExpansionsFlipADataSet) {
    GDataSet* run1 = AddSet(L"Run 1", {L"Time", L"Position"});
    GDataSet* run2 = AddSet(L"Run 2", {L"Force"});
    const uint32_t position = run1->GetColumnIDs(true).back();
    Gtk::Window window;
    window.set_default_size(240, 160);
    window.add(fTree);
    fTree.SetDatSetIDs({run1->GetID(), run2->GetID()});
    // ExpandIDs opens the row without a flip, while expand_row on the view, used below, counts as
    // the user's and flips.
    fTree.ExpandIDs({run1->GetID()});
    EXPECT_TRUE(fTree.GetSelectedIDs().empty()) << "the caller's expansion ticks nothing";
    EXPECT_TRUE(View().row_expanded(Gtk::TreeModel::Path("0")));
    EXPECT_FALSE(View().row_expanded(Gtk::TreeModel::Path("1")));
    window.show_all();
    RunMainLoopFor(100);

    // Path 0:1 is the second child of the first row, the Position column of Run 1.
    Click(Gtk::TreeModel::Path("0:1"));
    EXPECT_EQ(fTree.GetSelectedIDs(), std::vector<uint32_t>{position});
    Click(Gtk::TreeModel::Path("0:1"));
    EXPECT_TRUE(fTree.GetSelectedIDs().empty()) << "a second press unticks";

    // A click on the expander: a press, then the expansion; the tick stays as it was.
    Click(Gtk::TreeModel::Path("1"));
    // The press before this ticked Run 2 and the expansion flips it back, two flips that cancel
    // out. The collapse below comes without a press, so its single flip leaves Run 2 ticked.
    View().expand_row(Gtk::TreeModel::Path("1"), false);
    EXPECT_TRUE(fTree.GetSelectedIDs().empty());
    // Collapsing it from the keyboard flips it.
    View().collapse_row(Gtk::TreeModel::Path("1"));
    EXPECT_EQ(fTree.GetSelectedIDs(), std::vector<uint32_t>{run2->GetID()});
    // A press of another button flips nothing.
    fTree.SelectIDs({position});
    // Run 2 keeps the tick from the collapse. The ids come in row order, Position under row 0
    // before Run 2 in row 1.
    EXPECT_EQ(fTree.GetSelectedIDs(), (std::vector<uint32_t>{position, run2->GetID()}));
    if (const char* folder = std::getenv("DP_GUI_SHOTS")) {
        RunMainLoopFor(100);
        if (GdkPixbuf* shot =
                gdk_pixbuf_get_from_drawable(nullptr, window.get_window()->gobj(), nullptr, 0, 0, 0, 0,
                                             window.get_width(), window.get_height())) {
            gdk_pixbuf_save(shot, (std::string(folder) + "/column-tree.png").c_str(), "png", nullptr,
                            nullptr);
            g_object_unref(shot);
        }
    }

    // Rows in another order (as a drag leaves them) report in that order.
    auto store = Glib::RefPtr<Gtk::TreeStore>::cast_dynamic(View().get_model());
    // The swap moves each top row along with its children, so Run 2 now comes before Position
    // although no tick has changed.
    store->iter_swap(store->children()[0], store->children()[1]);
    EXPECT_EQ(fTree.GetSelectedIDs(), (std::vector<uint32_t>{run2->GetID(), position}));
    // The tree belongs to the fixture and outlives this window, so it is taken out before the
    // window is destroyed.
    window.remove();
}

} // namespace
