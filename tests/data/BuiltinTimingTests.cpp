// The photogate timings and the event counts over time.

#include "BuiltinTestSupport.h"

using namespace builtin_test;

namespace {

using GateFunction = GTreeValue (*)(const GTreeValue&, const GTreeValue&, const GTreeValue&);

class BuiltinTimingTest : public ::testing::Test {
protected:
    ArgumentMessages fMessages;
};

TEST_F(BuiltinTimingTest, OneGateAlternatingBlockedAndUnblocked) {
    const GTreeValue t = Col({0, 1, 3, 4, 6});
    const GTreeValue s = Col({1, 0, 1, 0, 1});
    struct SCase {
        const char* name;
        GateFunction function;
        std::vector<double> expected;
    };
    const SCase cases[] = {
        {"unblocked to blocked: the ending row starts nothing, one NaN more",
         tv_UnblockedToBlocked,
         {kNaN, kNaN, 2, kNaN, 2, kNaN}},
        {"blocked to unblocked midpoints", tv_BlockedToUnblockedMidTimes, {kNaN, 0.5, kNaN, 3.5, kNaN}},
        {"blocked to blocked: each blocking ends one and starts the next",
         tv_BlockedToBlocked,
         {kNaN, kNaN, 3, kNaN, 3}},
        {"unblocked to unblocked", tv_UnblockedToUnblocked, {kNaN, kNaN, kNaN, 3, kNaN}},
        {"blocked midpoints", tv_BlockedMidTimes, {kNaN, kNaN, 1.5, kNaN, 4.5}},
        {"blocked to unblocked", tv_BlockedToUnblocked, {kNaN, 1, kNaN, 1, kNaN}},
        {"unblocked to blocked midpoints", tv_UnblockedToBlockedMidTimes, {kNaN, kNaN, 2, kNaN, 5, kNaN}},
        {"unblocked midpoints", tv_UnblockedMidTimes, {kNaN, kNaN, kNaN, 2.5, kNaN}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(IsColumn(c.function(t, s, s), c.expected));
    }
    EXPECT_TRUE(gEvaluationErrorText.empty());
}

TEST_F(BuiltinTimingTest, PendulumPassesOverTheMiddleBlocking) {
    EXPECT_TRUE(
        IsColumn(tv_PendulumPeriod(Col({0, 1, 2, 3, 4}), Col({1, 0, 1, 0, 1})), {kNaN, kNaN, kNaN, kNaN, 4}));
    EXPECT_TRUE(
        IsColumn(tv_PendulumPeriod(Col({0, 1, 2, 3, 4, 5, 6, 7, 8}), Col({1, 0, 1, 0, 1, 0, 1, 0, 1})),
                 {kNaN, kNaN, kNaN, kNaN, 4, kNaN, kNaN, kNaN, 4}));
}

TEST_F(BuiltinTimingTest, OnlyExactStatesCountAndShortColumnsEndTheWalk) {
    const GTreeValue t = Col({0, 1, 2, 3, 4, 5});
    // Two gates: the start gate blocks at 1 (0.9 and NaN before it never start); the end gate at 4.
    const GTreeValue first = Col({0.9, 1, kNaN, 0, 0, 0});
    const GTreeValue second = Col({1, kNaN, 0.9, 0, 1, 0});
    EXPECT_TRUE(IsColumn(tv_BlockedToBlocked(t, first, second), {kNaN, kNaN, kNaN, kNaN, 3, kNaN, kNaN}));
    // The walk stops at the shorter of the time column and the column searched at that moment.
    EXPECT_TRUE(IsColumn(tv_BlockedToBlocked(Col({0, 1, 2}), first, second), {kNaN, kNaN, kNaN}));
    EXPECT_TRUE(IsColumn(tv_BlockedToBlocked(t, first, Col({1, 0, 0})), {kNaN, kNaN, kNaN}));
    EXPECT_TRUE(IsColumn(tv_BlockedToBlocked(t, Col({0, 0}), second), {kNaN, kNaN}));
    EXPECT_TRUE(IsColumn(tv_BlockedToBlocked(Col({}), first, second), {}));
    EXPECT_TRUE(IsColumn(tv_BlockedToBlocked(t, first, Col({})), {}));
    EXPECT_TRUE(gEvaluationErrorText.empty());
}

TEST_F(BuiltinTimingTest, EventsCountedInBinsFromTheFirstEvent) {
    const GTreeValue t = Col({0.2, 0.5, 0.9, 1.0, 1.1, 1.3, 1.7, 2.0, 3.1});
    const GTreeValue e = Col({1, 1, 0, 2, 0.999, kNaN, 1, 1.0000001, 1});
    EXPECT_TRUE(IsColumn(tv_CountEventsOverTimeY(t, e, Num(1)), {2, 1, 1}));
    EXPECT_TRUE(IsColumn(tv_CountEventsOverTimeX(t, e, Num(1)), {0.2, 1.2, 2.2}));
    // A NaN time is no event; bins without events between hold 0.
    EXPECT_TRUE(IsColumn(tv_CountEventsOverTimeY(Col({kNaN, 0, 3.5}), Col({1, 1, 1}), Num(1)), {1, 0, 0, 1}));
    // A single event; no events.
    EXPECT_TRUE(IsColumn(tv_CountEventsOverTimeY(Col({4, 5}), Col({0, 1}), Num(2)), {1}));
    EXPECT_TRUE(IsColumn(tv_CountEventsOverTimeX(Col({4, 5}), Col({0, 1}), Num(2)), {5}));
    EXPECT_TRUE(IsColumn(tv_CountEventsOverTimeY(Col({4, 5}), Col({0, 0}), Num(2)), {}));
    EXPECT_TRUE(IsColumn(tv_CountEventsOverTimeX(Col({4, 5}), Col({0, 0}), Num(2)), {}));
    // A NaN width: every event in bin 0, and the earliest time alone.
    EXPECT_TRUE(IsColumn(tv_CountEventsOverTimeY(t, e, Num(kNaN)), {4}));
    EXPECT_TRUE(IsColumn(tv_CountEventsOverTimeX(t, e, Num(kNaN)), {0.2}));
    // Times that fall back: less than a width before the first event counts in bin 0, a whole width
    // or more does not count; X starts at the earliest event.
    const GTreeValue back = Col({5, 4.5, 3.9, 6});
    EXPECT_TRUE(IsColumn(tv_CountEventsOverTimeY(back, Col({1, 1, 1, 1}), Num(1)), {2, 1}));
    EXPECT_TRUE(IsColumn(tv_CountEventsOverTimeX(back, Col({1, 1, 1, 1}), Num(1)), {3.9, 4.9, 5.9}));
    EXPECT_TRUE(gEvaluationErrorText.empty());
}

TEST_F(BuiltinTimingTest, BinsStopAtTheRowCap) {
    const GTreeValue t = Col({0, 1e300, 1});
    const GTreeValue e = Col({1, 1, 1});
    // The far event has no bin; the near ones keep theirs.
    EXPECT_TRUE(IsColumn(tv_CountEventsOverTimeY(t, e, Num(0.5)), {1, 0, 1}));
    // A width too small to move past the first time.
    EXPECT_EQ(tv_CountEventsOverTimeX(Col({1e20, 2e20}), Col({1, 1}), Num(1e-3)).values.size(),
              kMaxGeneratedRows);
}

TEST_F(BuiltinTimingTest, ArgumentChecksInOrder) {
    const GTreeValue c = Col({1, 2}), n = Num(1);
    ExpectArgumentErrors({
        {[&] { return tv_UnblockedToBlocked(n, c, c); }, L"UnblockedToBlocked: 1st column"},
        {[&] { return tv_UnblockedToBlocked(c, n, c); }, L"UnblockedToBlocked: 2nd column"},
        {[&] { return tv_BlockedMidTimes(c, c, n); }, L"BlockedMidTimes: 3rd column"},
        {[&] { return tv_PendulumPeriod(c, n); }, L"PendulumPeriod: 2nd column"},
        {[&] { return tv_CountEventsOverTimeY(n, c, n); }, L"CountEventsOverTimeY: 1st column"},
        {[&] { return tv_CountEventsOverTimeX(c, n, n); }, L"CountEventsOverTimeX: 2nd column"},
        {[&] { return tv_CountEventsOverTimeY(c, c, c); }, L"CountEventsOverTimeY: 3rd real"},
        {[&] { return tv_CountEventsOverTimeY(c, c, Num(0)); }, L"CountEventsOverTimeY: 3rd positive"},
        {[&] { return tv_CountEventsOverTimeX(c, c, Num(-1)); }, L"CountEventsOverTimeX: 3rd positive"},
        {[&] { return tv_CountEventsOverTimeX(c, c, Num(1e-100)); }, L"CountEventsOverTimeX: 3rd positive"},
    });
}

} // namespace
