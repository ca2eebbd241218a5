// Photogate timing built-ins: the time from a chosen state change of one gate to the next chosen
// state change of another (or the midpoint of that interval), and the period of a pendulum
// swinging through one gate. A gate's state rows hold 1 while it is blocked and 0 while unblocked.

#include "data/GMathEngine.h"

#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct SPhotogateRule {
    double startState;
    double endState;
    bool elapsed;       // the interval's length, else its midpoint time
    int32_t passOver;   // end events passed over before one counts
    const wchar_t* key; // the function's name key, for messages
};

} // namespace

GTreeValue CalculatePhotogateTimes(double startState, double endState, bool elapsed, int32_t passOver,
                                   const GTreeValue& time, const GTreeValue& startStates,
                                   const GTreeValue& endStates, const wchar_t* functionKey) {
    if (!CheckArgumentIsColumn(time, 1, functionKey) || !CheckArgumentIsColumn(startStates, 2, functionKey) ||
        !CheckArgumentIsColumn(endStates, 3, functionKey))
        return NaNScalarValue();
    GTreeValue result = ColumnValue({});
    const std::vector<double>& t = time.values;
    const std::vector<double>& starts = startStates.values;
    const std::vector<double>& ends = endStates.values;
    if (t.empty() || starts.empty() || ends.empty())
        return result;

    // Each row looked at appends one entry, so a value stands at the row that ends its interval;
    // the first start appends its own NaN, and every later start stands on the row that ended the
    // interval before it, whose extra NaN takes its place.
    std::vector<double>& rows = result.values;
    bool lookingForStart = true;
    bool firstStart = true;
    double startTime = 0.0;
    int32_t countdown = passOver;
    size_t i = 0;
    for (;;) {
        if (lookingForStart) {
            if (i >= t.size() || i >= starts.size())
                break;
            if (starts[i] == startState) {
                startTime = t[i];
                lookingForStart = false;
                if (firstStart) {
                    rows.push_back(kNaN);
                    firstStart = false;
                }
            } else {
                rows.push_back(kNaN);
            }
            ++i;
        } else {
            if (i >= t.size() || i >= ends.size())
                break;
            if (ends[i] != endState) {
                rows.push_back(kNaN);
                ++i;
            } else if (countdown > 0) {
                rows.push_back(kNaN);
                --countdown;
                ++i;
            } else {
                rows.push_back(elapsed ? t[i] - startTime : (t[i] + startTime) * 0.5);
                countdown = passOver;
                lookingForStart = true; // the same row may start the next interval
            }
        }
    }
    return result;
}

namespace {

GTreeValue Photogate(const SPhotogateRule& rule, const GTreeValue& time, const GTreeValue& startStates,
                     const GTreeValue& endStates) {
    return CalculatePhotogateTimes(rule.startState, rule.endState, rule.elapsed, rule.passOver, time,
                                   startStates, endStates, rule.key);
}

} // namespace

GTreeValue tv_BlockedToBlocked(const GTreeValue& t, const GTreeValue& a, const GTreeValue& b) {
    return Photogate({1, 1, true, 0, L"IDSX_BlockedToBlocked"}, t, a, b);
}
GTreeValue tv_BlockedToUnblocked(const GTreeValue& t, const GTreeValue& a, const GTreeValue& b) {
    return Photogate({1, 0, true, 0, L"IDSX_BlockedToUnblocked"}, t, a, b);
}
GTreeValue tv_UnblockedToBlocked(const GTreeValue& t, const GTreeValue& a, const GTreeValue& b) {
    return Photogate({0, 1, true, 0, L"IDSX_UnblockedToBlocked"}, t, a, b);
}
GTreeValue tv_UnblockedToUnblocked(const GTreeValue& t, const GTreeValue& a, const GTreeValue& b) {
    return Photogate({0, 0, true, 0, L"IDSX_UnblockedToUnblocked"}, t, a, b);
}
GTreeValue tv_BlockedMidTimes(const GTreeValue& t, const GTreeValue& a, const GTreeValue& b) {
    return Photogate({1, 1, false, 0, L"IDSX_BlockedMidTimes"}, t, a, b);
}
GTreeValue tv_BlockedToUnblockedMidTimes(const GTreeValue& t, const GTreeValue& a, const GTreeValue& b) {
    return Photogate({1, 0, false, 0, L"IDSX_BlockedToUnblockedMidTimes"}, t, a, b);
}
GTreeValue tv_UnblockedToBlockedMidTimes(const GTreeValue& t, const GTreeValue& a, const GTreeValue& b) {
    return Photogate({0, 1, false, 0, L"IDSX_UnblockedToBlockedMidTimes"}, t, a, b);
}
GTreeValue tv_UnblockedMidTimes(const GTreeValue& t, const GTreeValue& a, const GTreeValue& b) {
    return Photogate({0, 0, false, 0, L"IDSX_UnblockedMidTimes"}, t, a, b);
}
GTreeValue tv_PendulumPeriod(const GTreeValue& t, const GTreeValue& states) {
    return Photogate({1, 1, true, 1, L"IDSX_PendulumPeriod"}, t, states, states);
}
