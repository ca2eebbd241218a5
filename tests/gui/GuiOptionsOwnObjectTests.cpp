// An options window changes only the object it edits: the windows of the meters with a scale (the
// thermometer and the gauge), each setting changed and confirmed, leave the graph of their column
// beside them as it was, its axis with it; but for a meter Y-linked to the graph, which shares the
// graph's vertical range both ways, so that a limit or the log scale chosen for it is the graph's too.
#include "GuiOptionWindowControlLaw.h"
#include "GuiOptionWindowTable.h"
#include "TestSupport.h"

#include "dialogs/displays/GGaugeOptionsDlg.h"
#include "dialogs/displays/GThermometerOptionsDlg.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/meters/GUIGauge.h"
#include "page/meters/GUIThermometer.h"

#include <gtest/gtest.h>
#include <gtkmm/entry.h>

#include <functional>
#include <string>
#include <vector>

using namespace optionwindows;

namespace {

struct SChange {
    std::string what;
    std::function<void(LXDialog&)> change;
    bool shared = false; // the vertical range a Y-linked graph shares
};

// The changes of a window's scale and of its other settings, by the window's control ids.
std::vector<SChange> ScaleChanges(int32_t hideName, int32_t log, int32_t max, int32_t min) {
    return {
        {"nothing", [](LXDialog&) {}},
        {"the name hidden", [hideName](LXDialog& d) { Click(d, hideName); }},
        {"a log scale", [log](LXDialog& d) { Click(d, log); }, true},
        {"the upper limit", [max](LXDialog& d) { ControlAs<Gtk::Entry>(d, max)->set_text("150"); }, true},
        {"the lower limit", [min](LXDialog& d) { ControlAs<Gtk::Entry>(d, min)->set_text("-20"); }, true},
    };
}

class OptionsOwnObjectTest : public OptionWindowsWorld {};

TEST_F(OptionsOwnObjectTest, AMetersWindowLeavesTheGraphBesideItButForTheRangeALinkShares) {
    using T = GThermometerOptionsDlg;
    using G = GGaugeOptionsDlg;
    std::vector<SChange> thermometer =
        ScaleChanges(T::kHideNameCheck, T::kLogCheck, T::kMaxEdit, T::kMinEdit);
    thermometer.push_back({"a second scale in °C", [](LXDialog& d) { Click(d, T::kSecondAxisCRadio); }});
    thermometer.push_back({"no second scale", [](LXDialog& d) { Click(d, T::kSecondAxisNoneRadio); }});
    std::vector<SChange> gauge = ScaleChanges(G::kHideNameCheck, G::kLogCheck, G::kMaxEdit, G::kMinEdit);
    const struct {
        const char* layout;
        std::function<GUIMeter*(OptionWindowsWorld&)> meter;
        std::vector<SChange> changes;
    } windows[] = {
        {"IDD_THERMOMETER_OPTIONS",
         [](OptionWindowsWorld& w) { return dynamic_cast<GUIMeter*>(w.Thermometer()); }, thermometer},
        {"IDD_GAUGE_OPTIONS", [](OptionWindowsWorld& w) -> GUIMeter* { return w.AddMeter<GUIGauge>(); },
         gauge},
    };
    double shift = 0.0;
    for (const auto& window : windows) {
        SCOPED_TRACE(window.layout);
        const SWindowSetUp* row = nullptr;
        for (const SWindowSetUp& each : WindowSetUps())
            if (each.layouts.front() == window.layout)
                row = &each;
        ASSERT_NE(row, nullptr);
        GUIMeter* meter = window.meter(*this);
        ASSERT_NE(meter, nullptr);
        const uint32_t id = meter->GetID();
        for (const bool linked : {false, true}) {
            SCOPED_TRACE(linked ? "Y-linked to the graph" : "beside the graph");
            // Linked as a meter put beside the graph of its column is, the graph's axis with more
            // digits than the window shows.
            // Undo may have rebuilt the page: the meter is found again.
            meter = dynamic_cast<GUIMeter*>(GetObjectByID(id));
            ASSERT_NE(meter, nullptr);
            if (linked)
                meter->LinkToGraphOfColumn();
            shift += 1.0;
            Graph()->SetYAxisMin(19.87654321 + shift, true, false);
            Graph()->SetYAxisMax(25.43219876 + shift, true, false);
            DeliverAllPendingMessages();
            EXPECT_EQ(meter->GetYLinkMin() == 19.87654321 + shift, linked)
                << "the meter follows a linked graph";
            app->ClearUndoAndRedo();
            for (const SChange& c : window.changes) {
                SCOPED_TRACE(c.what);
                const std::wstring graphBefore = Written(Graph());
                const std::wstring meterBefore = Written(GetObjectByID(id));
                const size_t undo = app->GetUndoCount();
                bool closed = false;
                EXPECT_TRUE(OpenWindow(*this, *row, id, [&](LXDialog& d) {
                    c.change(d);
                    closed = PressOK(d);
                    if (!closed)
                        Click(d, LXDialog::kCancelButtonID);
                }));
                DeliverAllPendingMessages();
                EXPECT_TRUE(closed);
                if (linked && c.shared)
                    EXPECT_FALSE(Written(Graph()) == graphBefore) << "the linked graph shares the range";
                else
                    EXPECT_TRUE(Written(Graph()) == graphBefore)
                        << "the graph: " << FirstDifference(Written(Graph()), graphBefore);
                if (c.what != "nothing")
                    EXPECT_NE(Written(GetObjectByID(id)), meterBefore) << "the meter took the change";
                while (app->GetUndoCount() > undo) {
                    app->DoAppUndo();
                    DeliverAllPendingMessages();
                }
                EXPECT_TRUE(Written(Graph()) == graphBefore) << "Undo gives the graph back";
                Refresh();
            }
        }
    }
}

} // namespace
