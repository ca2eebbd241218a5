// Graph match: section lengths, random targets with a fixed seed, the start slope of a curved
// section, the time grid, and the score against numpy (tests/fixtures/math/make_graph_match.py).
#include "NumberTestSupport.h"
#include "data/GGraphMatch.h"

#include "DataTestWorldSupport.h"

#include "core/GMessenger.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

namespace {

// With `sections` left at 0 the settings ask for no fixed number of sections, and the generator
// draws their durations itself. The calls with 0 below therefore check a range of lengths, not a
// number of sections.
SGraphMatchSettings Kinds(bool constant, bool linear, bool quadratic, uint32_t sections = 0) {
    SGraphMatchSettings settings;
    settings.m_bUseConstant = constant;
    settings.m_bUseLinear = linear;
    settings.m_bUseQuadratic = quadratic;
    settings.m_numSections = sections;
    return settings;
}

} // namespace

TEST(GraphMatch, FourSectionsOverAHundredPointsBreakNearTheQuarters) {
    const SGraphMatchSettings settings = Kinds(true, true, true, 4);
    for (unsigned seed = 1; seed <= 300; ++seed) {
        // Seeding std::rand on each pass makes the random lengths repeatable, so the seed printed
        // with a failure is enough to run that case again.
        std::srand(seed);
        const std::vector<uint32_t> lengths = MakeGraphMatchSectionLengths(settings, 0.05, 100);
        ASSERT_EQ(lengths.size(), 4u) << seed;
        EXPECT_EQ(std::accumulate(lengths.begin(), lengths.end(), 0u), 100u) << seed;
        uint32_t boundary = 0;
        for (size_t i = 0; i < 3; ++i) {
            boundary += lengths[i];
            // Four sections over 100 points have ideal breaks at 25, 50 and 75. The running sum
            // may fall up to 3 points before or 2 after each one: 22 to 27, then 47 to 52, then 72
            // to 77. The last section has no bound of its own because the exact total of 100 fixes
            // its end.
            EXPECT_GE(boundary, 22 + 25 * i) << seed;
            EXPECT_LE(boundary, 27 + 25 * i) << seed;
        }
    }
}

TEST(GraphMatch, RandomSectionDurationsAndOddSettingsStayBounded) {
    std::srand(11);
    const std::vector<uint32_t> lengths = MakeGraphMatchSectionLengths(Kinds(true, true, true), 0.1, 500);
    // With random durations the last section may run past the 500 points, so only a lower bound
    // holds for the sum. A caller has to cut the surplus itself.
    EXPECT_GE(std::accumulate(lengths.begin(), lengths.end(), 0u), 500u);
    for (uint32_t length : lengths) {
        EXPECT_GE(length, 10u);
        EXPECT_LE(length, 30u);
    }
    struct {
        const char* name;
        double dt;
        uint32_t count, sections;
    } const odd[] = {
        {"dt 0", 0, 50, 0},       {"dt negative", -1, 50, 0},
        {"dt NaN", NAN, 50, 0},   {"more sections than points", 0.1, 3, 10},
        {"no points", 0.1, 0, 4},
    };
    for (const auto& c : odd) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> cut =
            MakeGraphMatchSectionLengths(Kinds(true, true, true, c.sections), c.dt, c.count);
        // Unusable steps and counts must still give sections that cover the points. Since each
        // length is at least 1, the list stays finite: at most 50 entries for the three bad steps,
        // 13 for ten sections over 3 points, and 4 when there are no points.
        EXPECT_GE(std::accumulate(cut.begin(), cut.end(), 0u), c.count);
        EXPECT_LE(cut.size(), size_t{c.count} + c.sections);
        for (uint32_t length : cut)
            EXPECT_GE(length, 1u);
    }
}

// The range 0.5 to 2.5 spans 2, and targets keep a tenth of that, 0.2, away from both ends, which
// gives the band 0.7 to 2.3. A curve may overshoot the band by 0.002. The smallest counts are
// special: one point gives two values, but only one for a photogate, and no points gives an empty
// trace.
TEST(GraphMatch, TraceSizesAndRanges) {
    struct {
        const char* name;
        SGraphMatchSettings settings;
        uint32_t count;
        bool photogate;
        size_t size;
        double low, high; // where every value lies
    } const cases[] = {
        {"one point", Kinds(true, true, true), 1, false, 2, 0.5, 2.5},
        {"one photogate point", Kinds(true, true, true), 1, true, 1, 0, 1},
        {"no points", Kinds(true, true, true), 0, false, 0, 0, 0},
        {"lines and steps stay in the band", Kinds(true, true, false, 5), 200, false, 200, 0.7, 2.3},
        {"curves reach just past the band", Kinds(false, false, true, 6), 300, false, 300, 0.698, 2.302},
        {"no kind allowed: constant", Kinds(false, false, false, 3), 90, false, 90, 0.7, 2.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (unsigned seed = 1; seed <= 20; ++seed) {
            std::srand(seed);
            const std::vector<double> values =
                MakeGraphMatchTrace(c.settings, 0.5, 2.5, 0.05, c.count, c.photogate);
            ASSERT_EQ(values.size(), c.size) << seed;
            // Photogate traces hold NaN between their events. NaN compares false with everything,
            // so it would fail both bounds if it were not skipped.
            for (double v : values)
                if (!std::isnan(v)) {
                    EXPECT_GE(v, c.low - 1e-9) << seed;
                    EXPECT_LE(v, c.high + 1e-9) << seed;
                }
        }
    }
}

TEST(GraphMatch, ConstantSectionsMakeAStaircaseAndNeverFollowEachOther) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        // The first section continues at the start value; each later one jumps to a new level.
        const std::vector<size_t> stairs =
            FlatRuns(MakeGraphMatchTrace(Kinds(true, false, false, 4), 0, 10, 0.1, 100, false));
        // Exactly four runs also proves that neighbouring sections never share a level, since two
        // equal levels would merge into one run. The assertion must stop the test here because the
        // loop below indexes the runs.
        ASSERT_EQ(stairs.size(), 4u);
        size_t boundary = 0;
        for (size_t i = 0; i < 3; ++i) {
            boundary += stairs[i];
            // The extra 1 is the start point, which has the same value as the first section and so
            // lengthens the first run. The first break then lies at 23 to 28 instead of 22 to 27.
            EXPECT_GE(boundary, 1 + 22 + 25 * i);
            EXPECT_LE(boundary, 1 + 27 + 25 * i);
        }

        // Sections of 18 to 22 points: a flat run of 30 would be two constant sections in a row.
        std::srand(seed);
        for (size_t run : FlatRuns(MakeGraphMatchTrace(Kinds(true, true, false, 10), 0, 10, 0.1, 200, false)))
            EXPECT_LT(run, 30u);
    }
}

TEST(GraphMatch, PhotogateTargetsReadOneZeroThenNaN) {
    std::srand(3);
    // A photogate trace of 100 points has 99 values. Each section opens with a 1 followed by a 0,
    // and the rest of it is NaN, so counting the ones counts the sections.
    const std::vector<double> gate = MakeGraphMatchTrace(Kinds(true, true, true, 4), 0, 1, 0.05, 100, true);
    ASSERT_EQ(gate.size(), 99u);
    size_t sections = 0;
    for (size_t i = 0; i < gate.size(); ++i) {
        if (gate[i] == 1) {
            ++sections;
            ASSERT_LT(i + 1, gate.size());
            EXPECT_EQ(gate[i + 1], 0);
        } else if (gate[i] != 0) {
            EXPECT_TRUE(std::isnan(gate[i])) << i;
        }
    }
    EXPECT_EQ(gate[0], 1);
    EXPECT_EQ(gate[1], 0);
    EXPECT_TRUE(std::isnan(gate[2]));
    EXPECT_EQ(sections, 4u);
}

TEST(GraphMatch, UnreachableTargetsEndOnTheFartherEdge) {
    SGraphMatchSettings settings = Kinds(false, true, false, 5);
    // No two values between 0 and 1 differ by 5, so the generator cannot meet this demand. It has
    // to settle for an edge of the band, 0.1 or 0.9, rather than search forever or leave the band.
    settings.m_minTraceDifference = 5; // more than the whole range
    std::srand(9);
    const std::vector<double> trace = MakeGraphMatchTrace(settings, 0, 1, 0.1, 50, false);
    ASSERT_EQ(trace.size(), 50u);
    for (double v : trace) {
        EXPECT_GE(v, 0.1 - 1e-9);
        EXPECT_LE(v, 0.9 + 1e-9);
    }
    const auto onEdge = [](double v) { return std::fabs(v - 0.1) < 1e-9 || std::fabs(v - 0.9) < 1e-9; };
    EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), onEdge));
}

TEST(GraphMatch, StartSlopePutsTheExtremeOnTheLevelAndEndsOnTheTarget) {
    struct {
        double y, n, target, level;
    } const cases[] = {
        {1.0, 20, 1.5, 0.3},
        {2.0, 10, 1.0, 2.6},
        {0.5, 40, 0.9, 0.2},
        {1.2, 7, 1.1, 1.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const double s = SolveSectionStartSlope(c.y, c.n, c.target, c.level);
        // The curve is y + s*t + a/2*t*t, and a follows from s because the curve must reach the
        // target at t = n. For the first case s is about -0.1617 and a about 0.01867, so the
        // lowest point, 0.3, comes at t = 8.66.
        const double a = 2 * ((c.target - c.y) - s * c.n) / (c.n * c.n);
        const auto at = [&](double t) { return c.y + s * t + a / 2 * t * t; };
        EXPECT_NEAR(at(c.n), c.target, 1e-12);
        const double vertex = -s / a;
        // Two slopes reach the level, and only one has its extreme inside the section. In the
        // first case the other root, about 0.0217, puts the vertex near t = -65, so these bounds
        // catch a solver that picks the wrong sign.
        EXPECT_GE(vertex, 0);
        EXPECT_LE(vertex, c.n);
        EXPECT_NEAR(at(vertex), c.level, 1e-9);
    }
}

TEST(GraphMatch, TimeTargetsAreAGrid) {
    GStdObject app(kTypeAppBrain, nullptr);
    GDataWorld world(nullptr);
    GDataSet* set = world.CreateDataSet(L"Run 1");
    GColumn* time = AddNumberColumn(set, L"Time", {});
    time->m_matchTag = L"Time";
    // Six old values are more than the four generated below, so a leftover 9 would show that the
    // column was not replaced as a whole.
    GColumn* target = AddNumberColumn(set, L"Target", {9, 9, 9, 9, 9, 9});
    // The first flag after the count decides whether the grid starts at 0 or one step later, at
    // 0.5; both give four values. The range 0 to 10 and the allowed kinds leave no trace in the
    // result.
    GenerateGraphMatchColumn(*time, *target, 0, 10, 0.5, 4, true, false, Kinds(true, true, true));
    EXPECT_EQ(target->GetValuesWithNANs(), (std::vector<double>{0, 0.5, 1, 1.5}));
    GenerateGraphMatchColumn(*time, *target, 0, 10, 0.5, 4, false, false, Kinds(true, true, true));
    EXPECT_EQ(target->GetValuesWithNANs(), (std::vector<double>{0.5, 1, 1.5, 2}));
    GenerateGraphMatchColumn(*time, *target, 0, 10, 0.5, 0, true, false, Kinds(true, true, true));
    EXPECT_EQ(target->GetNumRows(), 0u);
    DeleteAllPendingMessages();
}

namespace {

struct SScoreCase {
    std::vector<double> mx, my, tx, ty;
    double rmse = 0;
};

std::map<std::string, SScoreCase> ReadScoreCases() {
    std::map<std::string, SScoreCase> cases;
    std::ifstream in(FixturePath("math/graph_match_rmse.txt"));
    std::string line;
    SScoreCase* current = nullptr;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string label;
        fields >> label;
        if (label == "case") {
            fields >> label;
            // The pointer stays valid while later cases are added, because std::map does not move
            // its elements on insertion.
            current = &cases[label];
            continue;
        }
        if (current == nullptr)
            continue;
        // An unknown label, and "rmse" too, leaves this null, so the number loop below reads
        // nothing for that line.
        std::vector<double>* target = label == "mx"   ? &current->mx
                                      : label == "my" ? &current->my
                                      : label == "tx" ? &current->tx
                                      : label == "ty" ? &current->ty
                                                      : nullptr;
        if (label == "rmse")
            fields >> current->rmse;
        for (double v; target != nullptr && fields >> v;)
            target->push_back(v);
    }
    return cases;
}

} // namespace

TEST(GraphMatch, ScoreEqualsNumpysInterpolatedDifference) {
    const std::map<std::string, SScoreCase> cases = ReadScoreCases();
    // A fixture that cannot be opened yields an empty map. Without this check the loop would then
    // pass without comparing anything.
    ASSERT_EQ(cases.size(), 3u);
    for (const auto& [name, c] : cases) {
        SCOPED_TRACE(name);
        // The tolerance is absolute for small scores and grows with large ones: a score of 100
        // allows 1.01e-10.
        EXPECT_NEAR(GraphMatchRMSE(c.mx, c.my, c.tx, c.ty), c.rmse, 1e-12 * (1 + c.rmse));
    }
    EXPECT_TRUE(std::isnan(GraphMatchRMSE({5, 6}, {1, 1}, {0, 1}, {0, 0})))
        << "nothing within the target's times";
    EXPECT_TRUE(std::isnan(GraphMatchRMSE({}, {}, {0, 1}, {0, 0})));
}

TEST(GraphMatch, ScoreTextNamesTheMeasuredColumnsUnits) {
    GStdObject app(kTypeAppBrain, nullptr);
    GDataWorld world(nullptr);
    GDataSet* target = world.CreateDataSet(L"Graph Match");
    target->m_bGraphMatch = true;
    AddNumberColumn(target, L"Time", {0, 1, 2})->SetUnits(L"s");
    GColumn* goal = AddNumberColumn(target, L"Position", {1, 1, 3});
    goal->SetUnits(L"m");
    EXPECT_EQ(GetGraphMatchRMSEString(goal), L"RMSE:  ") << "no latest run yet";

    GDataSet* run = world.CreateDataSet(L"Run 1");
    run->m_bLatest = true;
    // The target at 0.5 s is interpolated between its points at 0 and 1 s, which gives 1 against
    // the measured 3. The score is sqrt((1 + 4 + 0) / 3) = 1.291.
    GColumn* time = AddNumberColumn(run, L"Time", {0, 0.5, 2, 3});
    time->SetUnits(L"s");
    time->m_matchTag = L"Time";
    GColumn* position = AddNumberColumn(run, L"Position", {2, 3, 3, 7});
    position->SetUnits(L"m");
    // Differences 1, 2 and 0; the point at 3 s lies past the target.
    EXPECT_EQ(GetGraphMatchRMSEString(goal), L"RMSE: 1.291 m");
    // The name still matches, so only the changed unit makes the score disappear; centimetres are
    // not converted to metres.
    position->SetUnits(L"cm");
    EXPECT_EQ(GetGraphMatchRMSEString(goal), L"RMSE:  ") << "no column of that name with units";
    DeleteAllPendingMessages();
}
