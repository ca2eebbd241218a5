// The replay window's speed table and its helpers.
#include "app/GReplayWindow.h"

#include <algorithm>
#include <cmath>

namespace {

// Multiples of real time by slider position; the step from real time to the next speed is larger
// than the steps around it.
constexpr double kSpeeds[kReplaySpeedCount] = {
    0.001,  0.0012, 0.0013, 0.0014, 0.0015, 0.0016, 0.0018, 0.0019, 0.0021, 0.0023, // 0
    0.0025, 0.0028, 0.003,  0.0033, 0.0035, 0.0038, 0.0042, 0.0045, 0.0049, 0.0053, // 10
    0.0057, 0.0062, 0.0067, 0.0072, 0.0078, 0.0085, 0.0091, 0.0099, 0.0106, 0.0115, // 20
    0.0124, 0.0133, 0.0144, 0.0155, 0.0167, 0.018,  0.0194, 0.0209, 0.0225, 0.0242, // 30
    0.026,  0.028,  0.03,   0.033,  0.035,  0.038,  0.041,  0.044,  0.047,  0.051,  // 40
    0.055,  0.059,  0.063,  0.068,  0.073,  0.079,  0.085,  0.091,  0.098,  0.105,  // 50
    0.113,  0.122,  0.131,  0.141,  0.152,  0.164,  0.176,  0.189,  0.204,  0.219,  // 60
    0.235,  0.253,  0.272,  0.293,  0.315,  0.339,  0.365,  0.392,  0.422,  0.454,  // 70
    0.488,  0.525,  0.565,  0.607,  0.653,  0.702,  0.755,  0.812,  0.874,  0.94,   // 80
    1,      1.152,  1.175,  1.202,  1.233,  1.268,  1.309,  1.356,  1.411,  1.474,  // 90
    1.546,  1.629,  1.725,  1.835,  1.963,  2.11,   2.279,  2.474,  2.698,  2.957,  // 100
    3.256,  3.6,    3.996,  4.452,  4.979,  5.585,  6.284,  7.089,  8.017,  9.087,  // 110
    10.31,  11.73,  13.37,  15.26,  17.43,  19.94,  22.82,  26.15,  29.98,  34.4,   // 120
    39.49,  45.36,  52.12,  59.91,  68.88,  79.23,  91.15,  104.8,  120.7,  138.9,  // 130
    159.9,  184.11, 212.01, 244.15, 281.19, 323.87, 373.05, 429.72, 495.03, 570.29, // 140
    657,    756.93, 872.08, 1004.7, 1157.6, 1333.8, 1536.8, 1770.8, 2040.4, 2351.1, // 150
    2709,   3121.6, 3596.9, 4144.7, 4775.9, 5503.2, 6341.3, 7307.1, 8420,   9702.5, // 160
    11180,  12883,  14845,  17106,  19712,  22714,  26174,  30161,  34755,  40049,  // 170
    46150,                                                                          // 180
};

} // namespace

// Takes whatever number a slider or a caller hands over: -5 gives 0.001 and 500 gives 46150, so no
// caller has to check the range first.
double GetReplaySpeedAt(int32_t index) {
    // Both bounds of std::clamp can be returned, hence the count less one: 181 itself would read
    // past the table.
    return kSpeeds[std::clamp(index, 0, kReplaySpeedCount - 1)];
}

// Both comparisons are false for NaN, which therefore falls through to the last return. An
// infinity ends at the top speed, a negative one at the lowest.
double ClampReplaySpeed(double x) {
    if (x < kSpeeds[0])
        return kSpeeds[0];
    if (x > kSpeeds[kReplaySpeedCount - 1])
        return kSpeeds[kReplaySpeedCount - 1];
    return x;
}

// The binary search needs the table in ascending order, so a changed speed must stay between its
// neighbours.
int32_t GetReplaySpeedIndex(double x) {
    // Written with negations so that NaN, which fails every comparison, leaves here too. The top
    // speed 46150 also gives 181, not 180; GetReplaySpeedAt clamps that back to 46150.
    if (!(x >= kSpeeds[0]) || !(x < kSpeeds[kReplaySpeedCount - 1]))
        return kReplaySpeedCount;
    // The first speed greater than x, so the slot before it holds x: for 1.1 that is 1.152 at
    // index 91, which gives 90. The test above guarantees that such a speed exists and is not the
    // first one.
    const double* above = std::upper_bound(kSpeeds, kSpeeds + kReplaySpeedCount, x);
    return static_cast<int32_t>(above - kSpeeds) - 1;
}
