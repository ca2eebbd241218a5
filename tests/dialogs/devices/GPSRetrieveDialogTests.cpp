// The GPS retrieval dialog's logic over the in-memory control store: the kind it opens on, the ten
// rows scrolled through the names (the offset never past the names nor below 0), check boxes for
// waypoints and one radio choice for a route or a track, select all and clear, OK's state and the
// ascending chosen list it writes.
#include "collect/gps/SGPSRetrievalChoice.h"
#include "core/GHelpTopics.h"
#include "core/OSDialogControls.h"
#include "dialogs/devices/GGPSGarminRetrieveRemoteDataDlg.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Dlg = GGPSGarminRetrieveRemoteDataDlg;

// Numbers start at 1 while list indexes start at 0: Names(L"WP ", 12)[11] is "WP 12". A count of 0
// gives an empty list, which is how a kind is left without items.
std::vector<std::wstring> Names(const wchar_t* stem, int count) {
    std::vector<std::wstring> names;
    for (int i = 1; i <= count; ++i)
        names.push_back(stem + std::to_wstring(i));
    return names;
}

class GPSRetrieveDialogTest : public ::testing::Test {
protected:
    // The store must hold its controls before Initialize runs on it. The rows are two sets of ten:
    // 2096 to 2105 are the check boxes, 2106 to 2115 the radio buttons. The help opener is
    // replaced by one that does nothing, so OnHelp opens no page.
    GPSRetrieveDialogTest() : dialog(OSNewDialogStore()) {
        for (int32_t id : {2121, 2116, 2120})
            OSAddControl(dialog, id, EControlKind::kTriState);
        for (int32_t id = 2096; id <= 2115; ++id)
            OSAddControl(dialog, id, EControlKind::kTriState);
        OSAddControl(dialog, 2117, EControlKind::kScrollBar);
        OSAddControl(dialog, 2119, EControlKind::kText);
        for (int32_t id : {2118, 2095, 10000})
            OSAddControl(dialog, id, EControlKind::kButton);
        previousOpener = SetHelpPageOpener([](const std::wstring&) {});
    }
    // The opener is shared by the whole process, so it is put back here. The store goes before dlg
    // does, since members are destroyed after this body.
    ~GPSRetrieveDialogTest() override {
        SetHelpPageOpener(previousOpener);
        OSDeleteDialogStore(dialog);
    }
    // The lookup's result is dereferenced unchecked, so an id must be one that the constructor
    // added.
    SControlState& Control(int32_t id) { return *OSControlState(dialog, id); }
    // The rows from the first id: "" for a hidden row, "*" before a checked one.
    std::vector<std::wstring> Rows(int32_t first) {
        std::vector<std::wstring> rows;
        for (int32_t id = first; id < first + 10; ++id)
            rows.push_back(!Control(id).shown ? L"" : (Control(id).checked ? L"*" : L"") + Control(id).text);
        return rows;
    }
    // Both flags must be off on all ten rows: a row that is disabled but still shown makes the set
    // count as not hidden.
    bool RowSetHidden(int32_t first) {
        for (int32_t id = first; id < first + 10; ++id)
            if (Control(id).shown || Control(id).enabled)
                return false;
        return true;
    }
    // The kinds are 0 for waypoints, 1 for routes and 2 for tracks. The choice is filled before
    // Initialize, which gets its address: the dialog later writes the kind and the chosen indexes
    // back into it.
    void Open(int waypoints, int routes, int tracks, int32_t kind = 0) {
        choice.m_kind = kind;
        choice.m_waypointNames = Names(L"WP ", waypoints);
        choice.m_routeNames = Names(L"Route ", routes);
        choice.m_trackNames = Names(L"Track ", tracks);
        dlg.Initialize(dialog, &choice);
    }
    // OnScroll takes no position, so the bar has to be set before it is called.
    void ScrollTo(int32_t position) {
        OSSetScrollPosition(dialog, Dlg::kIDScrollBar, position);
        dlg.OnScroll();
    }

    SPlatformDialog* dialog;
    // Declared before dlg and so destroyed after it, as the dialog is given its address.
    SGPSRetrievalChoice choice;
    Dlg dlg;
    HelpPageOpener previousOpener;
};

} // namespace

// An asked kind without items gives way to another. With 3 waypoints, no routes and 1 track,
// asking for routes opens on tracks, so tracks go before waypoints there. With nothing at all the
// dialog settles on tracks and raises one assertion.
TEST(GPSRetrieveDialogKind, OpensOnTheAskedKindWhenItHasItems) {
    struct Case {
        const char* name;
        int32_t asked;
        int waypoints, routes, tracks;
        int32_t shown;
        size_t assertions;
    };
    const Case cases[] = {
        {"routes asked and present", 1, 3, 2, 1, 1, 0},
        {"waypoints asked and present", 0, 3, 2, 1, 0, 0},
        {"routes asked, none: tracks", 1, 3, 0, 1, 2, 0},
        {"tracks only, waypoints asked", 0, 0, 0, 2, 2, 0},
        {"tracks only, routes asked", 1, 0, 0, 2, 2, 0},
        {"tracks asked, only waypoints", 2, 4, 0, 0, 0, 0},
        {"waypoints asked, only routes", 0, 0, 3, 0, 1, 0},
        {"nothing at all", 0, 0, 0, 0, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SPlatformDialog* dialog = OSNewDialogStore();
        // This store has no rows and no select buttons, so Initialize also runs here with those
        // ids absent. The control kind is the same for all, as just their checked, enabled and
        // shown flags are looked at.
        for (int32_t id : {2121, 2116, 2120, 2119, 2117, 10000})
            OSAddControl(dialog, id, EControlKind::kTriState);
        SGPSRetrievalChoice choice;
        choice.m_kind = c.asked;
        choice.m_waypointNames = Names(L"W", c.waypoints);
        choice.m_routeNames = Names(L"R", c.routes);
        choice.m_trackNames = Names(L"T", c.tracks);
        // Made anew for each case and before Initialize, so that the count holds this case's
        // assertions alone.
        StRecordAssertions assertions;
        Dlg dlg;
        dlg.Initialize(dialog, &choice);
        EXPECT_EQ(assertions.Count(), c.assertions);
        EXPECT_EQ(choice.m_kind, c.shown);
        // Indexed by kind, since the ids do not follow the order of the kinds.
        const int32_t radios[] = {2121, 2116, 2120};
        const int counts[] = {c.waypoints, c.routes, c.tracks};
        for (int32_t kind = 0; kind < 3; ++kind) {
            // Checked and enabled are independent: in the last case the tracks button is checked,
            // yet disabled because there are no tracks.
            EXPECT_EQ(OSControlState(dialog, radios[kind])->checked, kind == c.shown) << kind;
            EXPECT_EQ(OSControlState(dialog, radios[kind])->enabled, counts[kind] > 0) << kind;
        }
        EXPECT_EQ(OSControlState(dialog, 2119)->shown, c.shown == 0) << "the hint shows with waypoints";
        EXPECT_FALSE(OSControlState(dialog, 10000)->enabled);
        OSDeleteDialogStore(dialog);
    }
}

// Twelve names on ten rows leave offsets 0 to 2. The bar's maximum is the last index, 11, and with
// a page of 10 its furthest position is 11 - 10 + 1 = 2.
TEST_F(GPSRetrieveDialogTest, TwelveWaypointsScrollToTheLastTen) {
    Open(12, 0, 0);
    EXPECT_TRUE(Control(2117).shown);
    EXPECT_EQ(Control(2117).scrollMinimum, 0);
    EXPECT_EQ(Control(2117).scrollMaximum, 11);
    EXPECT_EQ(Control(2117).scrollPage, 10);
    EXPECT_EQ(Rows(2096).front(), L"WP 1");
    EXPECT_TRUE(RowSetHidden(2106)) << "waypoints use the check boxes";

    ScrollTo(2);
    EXPECT_EQ(dlg.GetScrollOffset(), 2);
    const std::vector<std::wstring> all = Names(L"WP ", 12);
    EXPECT_EQ(Rows(2096), std::vector<std::wstring>(all.begin() + 2, all.end()));
    // A clicked row is the item at the offset.
    dlg.OnItemCheck(9);
    // Row 9 at offset 2 is item 9 + 2 = 11, the twelfth name.
    EXPECT_TRUE(dlg.IsSelected(11));
    EXPECT_EQ(Rows(2096).back(), L"*WP 12");

    ScrollTo(40);
    EXPECT_EQ(dlg.GetScrollOffset(), 2) << "never past the last ten";
    ScrollTo(-3);
    EXPECT_EQ(dlg.GetScrollOffset(), 0);
}

TEST_F(GPSRetrieveDialogTest, FewNamesHideTheScrollBarAndTheSpareRows) {
    Open(4, 0, 0);
    EXPECT_FALSE(Control(2117).shown);
    // The maximum is still the last index, 4 - 1 = 3, although the bar is hidden.
    EXPECT_EQ(Control(2117).scrollMaximum, 3);
    const std::vector<std::wstring> rows = Rows(2096);
    EXPECT_EQ(rows,
              (std::vector<std::wstring>{L"WP 1", L"WP 2", L"WP 3", L"WP 4", L"", L"", L"", L"", L"", L""}));
    for (int32_t id = 2100; id <= 2105; ++id)
        EXPECT_FALSE(Control(id).enabled) << id;
    // A scroll position from the bar never moves the rows off the names.
    ScrollTo(3);
    // Four names fit on the ten rows, so the largest offset is 0 and position 3 is brought back to
    // it.
    EXPECT_EQ(dlg.GetScrollOffset(), 0);
    EXPECT_EQ(Rows(2096), rows);
    // A click on an empty row chooses nothing.
    dlg.OnItemCheck(7);
    EXPECT_FALSE(Control(10000).enabled);
    // The rows run from 0 to 9, so -1 and 10 are the nearest values outside them.
    dlg.OnItemCheck(-1);
    dlg.OnItemCheck(10);
    EXPECT_FALSE(Control(10000).enabled);
}

TEST_F(GPSRetrieveDialogTest, ARouteOrTrackIsOneRadioChoice) {
    // Waypoints exist too, so it is the asked kind 1 that brings up the radio buttons, not a lack
    // of waypoints.
    Open(3, 6, 0, 1);
    EXPECT_TRUE(RowSetHidden(2096)) << "routes use the radio buttons";
    EXPECT_FALSE(Control(2118).enabled);
    EXPECT_FALSE(Control(2095).enabled);
    EXPECT_FALSE(Control(2119).shown);
    dlg.OnItemCheck(1);
    dlg.OnItemCheck(4);
    EXPECT_EQ(Rows(2106), (std::vector<std::wstring>{L"Route 1", L"Route 2", L"Route 3", L"Route 4",
                                                     L"*Route 5", L"Route 6", L"", L"", L"", L""}));
    EXPECT_TRUE(Control(10000).enabled);
    // The button is disabled, but the handler is called directly: it must ignore the call by
    // itself and leave the chosen route alone.
    dlg.OnSelectAll();
    EXPECT_FALSE(dlg.IsSelected(0)) << "select all is for waypoints";
    ASSERT_TRUE(dlg.OnOK());
    // The indexes count from 0, so "Route 5" is written as 4; the earlier click on row 1 left
    // nothing behind.
    EXPECT_EQ(choice.m_chosen, std::vector<int32_t>{4});
    EXPECT_EQ(choice.m_kind, 1);
}

TEST_F(GPSRetrieveDialogTest, SelectAllAndClearDriveOK) {
    Open(5, 0, 0);
    EXPECT_TRUE(Control(2118).enabled);
    EXPECT_TRUE(Control(2095).enabled);
    EXPECT_FALSE(Control(10000).enabled);
    dlg.OnSelectAll();
    EXPECT_TRUE(Control(10000).enabled);
    EXPECT_EQ(Rows(2096)[4], L"*WP 5");
    dlg.OnClearSelection();
    EXPECT_FALSE(Control(10000).enabled);
    EXPECT_EQ(Rows(2096)[0], L"WP 1");
    // One box ticked and unticked again leaves OK disabled.
    dlg.OnItemCheck(2);
    EXPECT_TRUE(Control(10000).enabled);
    dlg.OnItemCheck(2);
    EXPECT_FALSE(Control(10000).enabled);
}

// The selection belongs to the kind shown. Going from waypoints to tracks and back does not bring
// rows 0, 3 and 5 back, since an index kept across kinds would point into another list of names.
TEST_F(GPSRetrieveDialogTest, ChangingTheKindStartsANewSelection) {
    Open(8, 0, 2);
    for (int32_t row : {0, 3, 5})
        dlg.OnItemCheck(row);
    dlg.OnTracksChosen();
    // The kind reaches the choice as soon as it is changed, before any OK.
    EXPECT_EQ(choice.m_kind, 2);
    EXPECT_FALSE(Control(2119).shown);
    EXPECT_FALSE(Control(10000).enabled);
    EXPECT_EQ(dlg.GetShownNames(), Names(L"Track ", 2));
    dlg.OnWaypointsChosen();
    EXPECT_EQ(choice.m_kind, 0);
    EXPECT_TRUE(Control(2119).shown);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_FALSE(dlg.IsSelected(i)) << i;
    EXPECT_EQ(Rows(2096)[0], L"WP 1");
}

TEST_F(GPSRetrieveDialogTest, OKWritesTheChosenIndexesAscending) {
    Open(9, 1, 1);
    dlg.OnItemCheck(7);
    dlg.OnItemCheck(2);
    // A stale value put in after the clicks: OnOK must replace the list rather than add to it. The
    // clicks came as 7, then 2, and the list is written as 2, 7.
    choice.m_chosen = {5};
    ASSERT_TRUE(dlg.OnOK());
    EXPECT_EQ(choice.m_chosen, (std::vector<int32_t>{2, 7}));

    dlg.OnHelp();
    EXPECT_EQ(OSLastHelpTopic(), 96u);
}
