// Utility windows: the show, hide, toggle and minimise messages, keeping the window inside the page
// view, and the 16-bit byte sum.
#include "PageTestSupport.h"

#include "page/GUtilityWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stands in for a platform window: a test can switch minimising off through fCanMinimize, and
// fUpdates counts the calls of OSUpdateWindow.
class ToolWindow : public GUtilityWindow {
public:
    ToolWindow() : GUtilityWindow(kTypeTimerMessageObj, nullptr) {}
    bool CanMinimize() const override { return fCanMinimize; }
    void OSUpdateWindow() override { ++fUpdates; }
    bool fCanMinimize = true;
    int fUpdates = 0;
};

} // namespace

TEST(UtilityWindowTest, MessagesShowHideToggleAndMinimize) {
    struct SCase {
        int32_t message;
        bool visibleBefore;
        bool canMinimize;
        bool visibleAfter;
        bool minimizedAfter;
    };
    // As the rows show, 164 and 575 show the window, 165 and 576 hide it, and 166 flips its
    // visibility. Repeating a show or a hide changes nothing. A window minimised by 167 or 171
    // still counts as visible, and 171 leaves it unminimised when CanMinimize returns false.
    const SCase cases[] = {
        {164, false, true, true, false}, {164, true, true, true, false},  {575, false, true, true, false},
        {165, true, true, false, false}, {576, true, true, false, false}, {165, false, true, false, false},
        {166, true, true, false, false}, {166, false, true, true, false}, {167, true, true, true, true},
        {171, true, true, true, true},   {171, true, false, true, false},
    };
    for (const SCase& k : cases) {
        // A new window for each row keeps one message's state out of the next; rows with
        // visibleBefore false rely on a window starting hidden.
        ToolWindow window;
        window.fCanMinimize = k.canMinimize;
        if (k.visibleBefore)
            window.OSShow();
        EXPECT_EQ(window.Message(k.message, nullptr), 0) << k.message;
        EXPECT_EQ(window.OSIsWindowVisible(), k.visibleAfter) << k.message;
        EXPECT_EQ(window.IsMinimized(), k.minimizedAfter) << k.message;
    }
    ToolWindow window;
    window.Message(167, nullptr);
    window.Message(168, nullptr);
    EXPECT_FALSE(window.IsMinimized());
    window.Message(338, nullptr);
    // The total of one also shows that 167 and 168 did not call OSUpdateWindow.
    EXPECT_EQ(window.fUpdates, 1);
}

TEST(UtilityWindowTest, WindowsStayInsideThePageViewKeepingTheirSize) {
    std::vector<std::wstring> calls;
    RecordingPageViews views(calls, GIntRect(0, 0, 800, 600));
    PageWorld world;
    struct SCase {
        GIntRect asked;
        bool resizable;
        GIntRect expected;
    };
    // A window past an edge is moved, not shrunk. Asked for 700 to 1000 in a view 800 wide, it is
    // 200 over, so it lands at 500 to 800. The fourth row is over by 100 across and 50 down, and
    // both corrections apply. In the last row the fixed 250 by 150 replaces the asked size first:
    // 700 + 250 is 150 over, so left becomes 550.
    const SCase cases[] = {
        {GIntRect(100, 100, 400, 300), true, GIntRect(100, 100, 400, 300)},
        {GIntRect(700, 100, 1000, 300), true, GIntRect(500, 100, 800, 300)}, // moved left by the overlap
        {GIntRect(100, 500, 400, 700), true, GIntRect(100, 400, 400, 600)},
        {GIntRect(700, 550, 900, 650), true, GIntRect(600, 500, 800, 600)},
        {GIntRect(100, 100, 200, 150), false, GIntRect(100, 100, 350, 250)}, // its fixed 250 by 150
        {GIntRect(700, 100, 750, 150), false, GIntRect(550, 100, 800, 250)},
    };
    for (const SCase& k : cases) {
        ToolWindow window;
        // The fixed size has to be set before the position, since the position is worked out with
        // it.
        if (!k.resizable)
            window.SetFixedSize(false, GIntRect(0, 0, 250, 150));
        window.SetWindowPosition(k.asked);
        const GIntRect r = window.GetWindowPosition();
        EXPECT_EQ(r.left, k.expected.left);
        EXPECT_EQ(r.top, k.expected.top);
        EXPECT_EQ(r.right, k.expected.right);
        EXPECT_EQ(r.bottom, k.expected.bottom);
    }
}

TEST(UtilityWindowTest, WithoutAPageViewAWindowStaysWhereItIsPut) {
    PageWorld world; // a page, but no platform views
    ToolWindow window;
    // The same rectangle is moved to 600, 500 in the test above, where a view of 800 by 600 bounds
    // it.
    window.SetWindowPosition(GIntRect(700, 550, 900, 650));
    const GIntRect r = window.GetWindowPosition();
    EXPECT_EQ(r.left, 700);
    EXPECT_EQ(r.top, 550);
    EXPECT_EQ(r.right, 900);
    EXPECT_EQ(r.bottom, 650);
}

TEST(UtilityWindowTest, ByteSum16IsASigned16BitSum) {
    const std::vector<uint8_t> ones(200, 255);
    const uint8_t pair[] = {255, 1};
    // 200 * 255 = 51000, which is above 32767 and so reads as 51000 - 65536 = -14536.
    EXPECT_EQ(ByteSum16(ones.data(), 200), -14536);
    EXPECT_EQ(ByteSum16(pair, 2), 256);
    EXPECT_EQ(ByteSum16(pair, 0), 0);
    // Bytes are added as unsigned values: 255 counts as 255, not as -1.
    EXPECT_EQ(ByteSum16(pair, 1), 255);
    const std::vector<uint8_t> many(65535, 255); // the longest count
    // 65535 * 255 = 16711425, whose low 16 bits are 65281, or -255 when signed. The unsigned
    // operands keep the expected value's arithmetic defined.
    EXPECT_EQ(ByteSum16(many.data(), 65535), static_cast<int16_t>(static_cast<uint16_t>(65535u * 255u)));
}
