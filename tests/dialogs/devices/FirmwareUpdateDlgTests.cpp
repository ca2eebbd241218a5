// The firmware-update window's logic over the in-memory control store: which rows the four slots
// show for the scroll position, the scroll bar's range and visibility, the bars' fractions (a total
// of 0 included), status updates going to the newest row of their source, and a status update
// reached from inside a redraw drawn once, not nested.
#include "core/GHelpTopics.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "dialogs/devices/GFirmwareUpdateDlg.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class GKDXSource;

namespace {

using Dlg = GFirmwareUpdateDlg;

// Stand-ins for the sources: only their addresses are compared.
GKDXSource* Source(int n) {
    static char sources[32];
    return reinterpret_cast<GKDXSource*>(&sources[n]);
}

SFirmwareProgress Record(int n, uint32_t total, int32_t done, const std::wstring& title = L"") {
    SFirmwareProgress record;
    record.m_source = Source(n);
    record.m_maximum = total;
    record.m_value = done;
    record.m_title = title.empty() ? L"title " + std::to_wstring(n) : title;
    record.m_message = L"message " + std::to_wstring(n);
    return record;
}

class FirmwareUpdateDlgTest : public ::testing::Test {
protected:
    FirmwareUpdateDlgTest() : dialog(OSNewDialogStore()) {
        for (int32_t k = 0; k < 4; ++k) {
            OSAddControl(dialog, Dlg::kStatusFirst + k, EControlKind::kText);
            OSAddControl(dialog, Dlg::kInfoFirst + k, EControlKind::kText);
            OSAddControl(dialog, Dlg::kProgressFirst + k, EControlKind::kProgress);
        }
        OSAddControl(dialog, Dlg::kScrollBar, EControlKind::kScrollBar);
        OSAddControl(dialog, Dlg::kCloseButton, EControlKind::kButton);
        logic.SetWindow(dialog);
    }
    ~FirmwareUpdateDlgTest() override { OSDeleteDialogStore(dialog); }
    SControlState& Control(int32_t id) { return *OSControlState(dialog, id); }
    void AddDevices(int count) {
        for (int n = 0; n < count; ++n)
            logic.AddDevice(Record(n, 100, 0));
    }
    // The titles the four slots show ("" for a hidden slot).
    std::vector<std::wstring> Slots() {
        std::vector<std::wstring> slots;
        for (int32_t k = 0; k < 4; ++k)
            slots.push_back(Control(Dlg::kStatusFirst + k).shown ? Control(Dlg::kStatusFirst + k).text : L"");
        return slots;
    }

    SPlatformDialog* dialog;
    Dlg logic;
};

} // namespace

TEST_F(FirmwareUpdateDlgTest, AttachingDisablesCloseAndSetsTheRange) {
    EXPECT_FALSE(Control(Dlg::kCloseButton).enabled);
    EXPECT_EQ(Control(Dlg::kScrollBar).scrollMinimum, 0);
    EXPECT_EQ(Control(Dlg::kScrollBar).scrollMaximum, 0);
    EXPECT_TRUE(logic.OnOK());
    logic.OnHelp();
    EXPECT_EQ(OSLastHelpTopic(), 111u);
}

TEST_F(FirmwareUpdateDlgTest, TheSlotsFollowTheScrollPosition) {
    struct Case {
        int devices;
        int32_t position;
        std::vector<std::wstring> slots;
        int32_t upper;
        bool scrollBar;
        int32_t positionAfter;
    };
    const Case cases[] = {
        {1, 0, {L"title 0", L"", L"", L""}, 0, false, 0},
        {3, 0, {L"title 0", L"title 1", L"title 2", L""}, 0, false, 0},
        {4, 0, {L"title 0", L"title 1", L"title 2", L"title 3"}, 0, false, 0},
        {5, 2, {L"title 2", L"title 3", L"title 4", L""}, 1, true, 2},
        {7, 2, {L"title 2", L"title 3", L"title 4", L"title 5"}, 3, true, 2},
        // The last position shows the last three rows.
        {7, 4, {L"title 4", L"title 5", L"title 6", L""}, 3, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.devices);
        Dlg fresh;
        fresh.SetWindow(dialog);
        for (int n = 0; n < c.devices; ++n)
            fresh.AddDevice(Record(n, 100, 0));
        fresh.SetScrollRange();
        OSSetScrollPosition(dialog, Dlg::kScrollBar, c.position);
        fresh.UpdateDeviceStatus(Record(0, 100, 10));
        EXPECT_EQ(Slots(), c.slots);
        EXPECT_EQ(Control(Dlg::kScrollBar).scrollMaximum, c.upper);
        EXPECT_EQ(Control(Dlg::kScrollBar).shown, c.scrollBar);
        EXPECT_EQ(OSGetScrollPosition(dialog, Dlg::kScrollBar), c.positionAfter);
        for (int32_t k = 0; k < 4; ++k) {
            const bool shown = !c.slots[static_cast<size_t>(k)].empty();
            EXPECT_EQ(Control(Dlg::kInfoFirst + k).shown, shown);
            EXPECT_EQ(Control(Dlg::kProgressFirst + k).shown, shown);
        }
    }
}

TEST_F(FirmwareUpdateDlgTest, TitlesGoToTheStatusLabelsAndTheBarShowsTheShareDone) {
    struct Case {
        uint32_t total;
        int32_t done;
        double fraction;
        bool traced;
    };
    const Case cases[] = {
        {200, 50, 0.25, false}, {100, 150, 1.0, false}, // more than the total: full
        {0, 0, 0.0, true},                              // no total: traced, empty
        {0, 5, 1.0, true},                              // no total: traced, full
        {100, -3, 0.0, false},
    };
    AddDevices(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.done);
        TraceCapture traces;
        StRecordAssertions assertions;
        logic.UpdateDeviceStatus(Record(0, c.total, c.done, L"Updating"));
        EXPECT_EQ(Control(Dlg::kStatusFirst).text, L"Updating");
        EXPECT_EQ(Control(Dlg::kInfoFirst).text, L"message 0");
        EXPECT_DOUBLE_EQ(Control(Dlg::kProgressFirst).fraction, c.fraction);
        EXPECT_EQ(traces.Text().find(L"total of 0") != std::wstring::npos, c.traced);
        EXPECT_TRUE(assertions.Failures().empty()) << "a total of 0 is no program fault";
    }
}

TEST_F(FirmwareUpdateDlgTest, AStatusGoesToTheNewestRowOfItsSourceOrNowhere) {
    AddDevices(2);
    // A second run of source 0 appends its row after the earlier ones.
    logic.AddDevice(Record(0, 100, 0, L"second run"));
    logic.UpdateDeviceStatus(Record(0, 100, 40, L"now"));
    ASSERT_EQ(logic.GetRows().size(), 3u);
    EXPECT_EQ(logic.GetRows()[0].m_title, L"title 0") << "the earlier run's row keeps its last state";
    EXPECT_EQ(logic.GetRows()[2].m_title, L"now");
    EXPECT_EQ(logic.GetRows()[2].m_value, 40);

    const std::vector<std::wstring> before = Slots();
    logic.UpdateDeviceStatus(Record(9, 100, 40, L"stranger"));
    EXPECT_EQ(Slots(), before);
    for (const SFirmwareProgress& row : logic.GetRows())
        EXPECT_NE(row.m_title, L"stranger");
}

TEST_F(FirmwareUpdateDlgTest, AStatusReachedInsideARedrawIsDrawnOnceNotNested) {
    AddDevices(2);
    int pumps = 0;
    int depth = 0;
    int deepest = 0;
    EventPump previous = SetEventPump([&] {
        ++pumps;
        ++depth;
        deepest = std::max(deepest, depth);
        if (pumps == 1)
            logic.UpdateDeviceStatus(Record(1, 100, 70, L"from a timer"));
        --depth;
    });
    logic.UpdateDeviceStatus(Record(0, 100, 10, L"first"));
    SetEventPump(previous);
    EXPECT_EQ(pumps, 1) << "the nested update did not run a redraw of its own";
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(Slots(), (std::vector<std::wstring>{L"first", L"from a timer", L"", L""}));
    EXPECT_DOUBLE_EQ(Control(Dlg::kProgressFirst + 1).fraction, 0.7);
}
