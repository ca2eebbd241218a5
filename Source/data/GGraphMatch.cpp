// Graph match: section lengths, random target traces, the target column and the score.
#include "data/GGraphMatch.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GRealPoint.h"
#include "core/GTextUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Draws of a target far enough from the present value before the band's farther edge is taken.
constexpr int kMostTargetDraws = 1000;
// Kind choices after a constant section before the first other kind is taken.
constexpr int kMostKindChoices = 1000;

// A number from 0 to 1 inclusive.
double Draw() {
    return static_cast<double>(std::rand()) / 2147483647.0;
}

// The band of a value range: lo + b*R to hi - b*R.
struct SBand {
    double low;
    double width;
    double Point() const { return low + Draw() * width; }
};

} // namespace

// Kinds are 0 constant, 1 linear and 2 quadratic, pushed in that order. The list is never empty,
// which the modulo by its size in MakeGraphMatchTrace needs, and its last entry is 0 only when
// constant is the sole kind.
std::vector<int32_t> SGraphMatchSettings::AllowedKinds() const {
    std::vector<int32_t> kinds;
    if (m_bUseConstant)
        kinds.push_back(0);
    if (m_bUseLinear)
        kinds.push_back(1);
    if (m_bUseQuadratic)
        kinds.push_back(2);
    if (kinds.empty())
        kinds.push_back(0);
    return kinds;
}

SGraphMatchSettings SGraphMatchSettings::FromResources(bool useConstant, bool useLinear, bool useQuadratic,
                                                       uint32_t numSections) {
    SGraphMatchSettings settings;
    settings.m_bUseConstant = useConstant;
    settings.m_bUseLinear = useLinear;
    settings.m_bUseQuadratic = useQuadratic;
    // Zero makes MakeGraphMatchSectionLengths draw lengths between the minimum and maximum; any
    // other count spreads that many sections evenly and uses only the variation.
    settings.m_numSections = numSections;
    settings.m_topAndBottom = GetStringNumberByKey(L"IDSX_GRAPH_MATCH_TOP_AND_BOTTOM_BOUNDS", 0.1);
    settings.m_minSectionLength = GetStringNumberByKey(L"IDSX_GRAPH_MATCH_MINIMUM_SECTION_LENGTH", 1.0);
    settings.m_maxSectionLength = GetStringNumberByKey(L"IDSX_GRAPH_MATCH_MAXIMUM_SECTION_LENGTH", 3.0);
    settings.m_sectionVariation = GetStringNumberByKey(L"IDSX_GRAPH_MATCH_SECTION_VARIATION", 0.2);
    settings.m_minTraceDifference = GetStringNumberByKey(L"IDSX_GRAPH_MATCH_MINIMUM_TRACE_DIFFERENCE", 0.1);
    return settings;
}

// Lengths are in samples and each is at least 1. Drawn lengths may add up to more than count, so
// the consumer has to stop at count itself.
std::vector<uint32_t> MakeGraphMatchSectionLengths(const SGraphMatchSettings& settings, double dt,
                                                   uint32_t count) {
    std::vector<uint32_t> lengths;
    if (count == 0)
        return lengths;
    // A whole number of samples from 1 to count.
    const auto clampLength = [count](double x) -> uint32_t {
        // The negated test also catches NaN. A length of 0 would keep the drawing loop from ever
        // ending and would later be divided by.
        if (!(x >= 1.0))
            return 1;
        return x >= count ? count : static_cast<uint32_t>(x);
    };
    uint64_t sum = 0;
    if (settings.m_numSections == 0) {
        while (sum < count) {
            const double span = settings.m_maxSectionLength - settings.m_minSectionLength;
            // With limits 1 and 3, dt 0.1 and a draw of 0.5 this is (0.5 * 2 + 1) / 0.1 = 20
            // samples. A dt of zero gives no finite length, and one section then takes the whole
            // count.
            const double length = (Draw() * span + settings.m_minSectionLength) / dt;
            lengths.push_back(std::isfinite(length) ? clampLength(std::trunc(length)) : count);
            sum += lengths.back();
        }
        return lengths;
    }
    // Each boundary lands at its nominal place plus its own variation; the last section has none
    // and ends at the last point. Whole boundaries keep the lengths adding up to the count exactly.
    // More sections than points are not drawn.
    const uint32_t sections = std::min(settings.m_numSections, count);
    const double nominal = static_cast<double>(count) / sections;
    const double variation = settings.m_sectionVariation;
    uint32_t previous = 0;
    for (uint32_t i = 1; i <= sections; ++i) {
        const double u = Draw();
        uint32_t boundary = count;
        if (i < sections) {
            // For 100 points in 4 sections with variation 0.2, nominal is 25 and the shift runs
            // from -2.5 to 2.5, so the first boundary falls from 22 to 27. The shift is taken from
            // the nominal place, not from the previous boundary, so variations do not accumulate.
            const double place = std::trunc(i * nominal + (u * variation - variation / 2) * nominal);
            boundary = place > 0 ? static_cast<uint32_t>(std::min<double>(place, count)) : 0;
        }
        // Keeps a section from being empty: with 5 points in 5 sections a low draw truncates 0.9
        // to boundary 0, which is raised to 1.
        boundary = std::max(boundary, previous + 1);
        lengths.push_back(boundary - previous);
        previous = boundary;
    }
    return lengths;
}

// Finds the start slope r of a parabola that leaves y, reaches target after n samples and has its
// extreme at level. Eliminating the curvature leaves h*r*r + n*r - (target - y) = 0. With y 2, n
// 6, target 5 and level 1, h is 9 and d is 144; the first root 1/3 turns at -6, outside the
// section, so the other root, -1, is returned and turns at 2. When y and target lie on opposite
// sides of level, d is negative and the result is NaN, which the caller must check.
double SolveSectionStartSlope(double y, double n, double target, double level) {
    const double h = n * n / (4 * (y - level));
    const double d = n * n + 4 * h * (target - y);
    const double r1 = (std::sqrt(d) - n) / (2 * h);
    const double a1 = 2 * ((target - y) - n * r1) / (n * n);
    const double vertex = -r1 / a1;
    if (vertex < 0 || vertex > n)
        return (-n - std::sqrt(d)) / (2 * h);
    return r1;
}

std::vector<double> MakeGraphMatchTrace(const SGraphMatchSettings& settings, double lo, double hi, double dt,
                                        uint32_t count, bool photogate) {
    std::vector<double> values;
    if (count == 0)
        return values;
    const double range = hi - lo;
    const double b = settings.m_topAndBottom;
    // For a range of 0 to 10 and b of 0.1 the band starts at 1 and is 8 wide, so targets fall
    // between 1 and 9.
    const SBand band{lo + b * range, (1 - 2 * b) * range};
    const std::vector<int32_t> kinds = settings.AllowedKinds();
    const bool constantOnly = kinds.size() == 1 && kinds.front() == 0;
    const double leastChange = range * settings.m_minTraceDifference;

    double y = band.Point();
    // Starting at y itself makes the first drawTarget see no change and draw a fresh target.
    double target = y;
    if (!photogate)
        values.push_back(y);
    // The start point counts as the first sample, so the sections supply count - 1 more and the
    // last one is cut short.
    uint32_t generated = 1;
    const std::vector<uint32_t> lengths = MakeGraphMatchSectionLengths(settings, dt, count);

    // A new target far enough from y; the band's farther edge when no draw gets there.
    const auto drawTarget = [&] {
        for (int i = 0; i < kMostTargetDraws && std::fabs(y - target) < leastChange; ++i)
            target = band.Point();
        if (std::fabs(y - target) < leastChange)
            target = std::fabs(y - band.low) > std::fabs(band.low + band.width - y) ? band.low
                                                                                    : band.low + band.width;
    };

    // State carried from sample to sample and across sections: slope is the slope at the end of
    // the last section, step the change per sample, a the change of step per sample, and flat
    // tells that the last section was constant.
    double slope = 0.0;
    double a = 0.0;
    double step = 0.0;
    bool flat = false;
    bool finished = false;
    for (size_t j = 0; j < lengths.size() && !finished; ++j) {
        const double n = lengths[j];
        int32_t kind = kinds[static_cast<size_t>(std::rand()) % kinds.size()];
        if (!constantOnly && kind == 0 && flat) {
            // Two constant sections never follow each other.
            for (int i = 0; i < kMostKindChoices && kind == 0; ++i)
                kind = kinds[static_cast<size_t>(std::rand()) % kinds.size()];
            // The last allowed kind cannot be constant here, because constantOnly is false.
            if (kind == 0)
                kind = kinds.back();
        }
        if (kind == 1) {
            drawTarget();
            step = (target - y) / n;
            a = 0;
            flat = false;
        } else if (kind == 2) {
            drawTarget();
            // Starting with the slope the previous section ended on joins the two without a
            // corner; a is then whatever curvature lands on target after n samples.
            double start = slope;
            a = 2 * ((target - y) - start * n) / (n * n);
            const double vertex = -start / a;
            const double extreme = y - start * start / (2 * a);
            // A zero curvature makes the vertex infinite or NaN; both fail this test, so a
            // straight section is left as it is.
            const bool inside = vertex >= 0 && vertex <= n;
            double level = kNaN;
            // A curve that turns outside the band is refitted to turn just past its edge, at 0.99
            // or 9.01 for a range of 0 to 10 and b of 0.1. The small margin keeps y - level from
            // being zero when y sits exactly on the edge. The refit gives up the smooth joint.
            if (inside && extreme < lo + b * range)
                level = lo + (b - 0.001) * range;
            else if (inside && extreme > lo + (1 - b) * range)
                level = lo + (1.001 - b) * range;
            if (!std::isnan(level)) {
                const double solved = SolveSectionStartSlope(y, n, target, level);
                if (std::isfinite(solved)) {
                    start = solved;
                    a = 2 * ((target - y) - start * n) / (n * n);
                }
            }
            // The loop adds a before moving y, so half of it is taken off first; after k samples
            // the sum is exactly start*k + a*k*k/2. From 2 with start -1 and a 0.5, six steps of
            // -0.75 up to 1.75 end at 5.
            step = start - a / 2;
            flat = false;
        } else {
            a = 0;
            step = 0;
            // With constant sections only, each one after the first jumps to a new level;
            // otherwise a constant section holds the value reached.
            if (constantOnly && flat)
                y = band.Point();
            flat = true;
        }

        if (photogate) {
            values.push_back(1);
            values.push_back(0);
        }
        for (uint32_t i = 0; i < lengths[j]; ++i) {
            step += a;
            y += step;
            values.push_back(photogate ? kNaN : y);
            if (++generated >= count) {
                finished = true;
                break;
            }
        }
        // The 1 and 0 take the place of two blanks, so a section fills as many rows as it has
        // samples: 5 samples give 1, 0 and three NaN. A one-sample section keeps just the 1.
        if (photogate)
            values.resize(values.size() - 2);
        // Undoes the half step taken off at the start, giving the true end slope: 1.75 + 0.25 = 2
        // in the example above.
        slope = step + a / 2;
    }
    return values;
}

void GenerateGraphMatchColumn(const GColumn& source, GColumn& target, double lo, double hi, double dt,
                              uint32_t count, bool sampleAtZero, bool photogate,
                              const SGraphMatchSettings& settings) {
    std::vector<double> values;
    if (source.m_matchTag == kMatchTagTime) {
        values.reserve(count);
        // With lo 0 and dt 0.5 the times begin at 0 when sampling at zero, else at 0.5.
        const double shift = sampleAtZero ? 0.0 : dt;
        for (uint32_t i = 0; i < count; ++i)
            values.push_back(lo + i * dt + shift);
    } else {
        values = MakeGraphMatchTrace(settings, lo, hi, dt, count, photogate);
    }
    // The old rows go even when no values were made, so a count of 0 leaves the column empty.
    target.DeleteRows(0, kNoRow);
    if (!values.empty())
        target.SetNumbers(0, values.data(), values.size());
}

// Root mean square of measured minus target, with the target interpolated linearly at each
// measured x. targetX must ascend for the binary search. Measured points outside the target's
// times are left out of both sum and count; if none remain the result is NaN.
double GraphMatchRMSE(const std::vector<double>& measuredX, const std::vector<double>& measuredY,
                      const std::vector<double>& targetX, const std::vector<double>& targetY) {
    double sum = 0.0;
    size_t counted = 0;
    const size_t measured = std::min(measuredX.size(), measuredY.size());
    const size_t targets = std::min(targetX.size(), targetY.size());
    const auto xEnd = targetX.begin() + static_cast<std::ptrdiff_t>(targets);
    for (size_t k = 0; k < measured; ++k) {
        const double x = measuredX[k];
        const size_t i = static_cast<size_t>(std::lower_bound(targetX.begin(), xEnd, x) - targetX.begin());
        if (i == targets)
            continue; // past the last target time
        double difference;
        if (std::fabs(targetX[i] - x) < 1e-99) {
            difference = measuredY[k] - targetY[i];
        } else if (i > 0) {
            // lower_bound puts x above targetX[i - 1] and not above targetX[i], so the divisor is
            // not zero even with repeated times. Targets 10 at 1 and 20 at 2 give 15 at 1.5.
            const double t = (x - targetX[i - 1]) / (targetX[i] - targetX[i - 1]);
            difference = measuredY[k] - (targetY[i - 1] + t * (targetY[i] - targetY[i - 1]));
        } else {
            continue; // before the first target time
        }
        sum += difference * difference;
        ++counted;
    }
    return counted > 0 ? std::sqrt(sum / static_cast<double>(counted)) : kNaN;
}

std::wstring GetGraphMatchRMSEString(GColumn* target) {
    const std::wstring form = GetStringByKey(L"IDSX_GRAPH_MATCH_RMSE");
    const std::wstring valueSub = GetStringByKey(L"IDSX_GRAPH_MATCH_RMSE_VALUE_SUB");
    const std::wstring unitsSub = GetStringByKey(L"IDSX_GRAPH_MATCH_RMSE_UNITS_SUB");
    // The text without value and units, returned whenever a column needed for the score is not
    // found.
    const std::wstring plain = ReplaceAllInString(ReplaceAllInString(form, valueSub, L""), unitsSub, L"");
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    auto* targetSet = target != nullptr ? dynamic_cast<GDataSet*>(target->GetParent()) : nullptr;
    if (world == nullptr || targetSet == nullptr)
        return plain;

    // The measured column: the last of the latest runs' columns named like the target.
    const std::wstring name = target->GetNameWithUnits();
    GColumn* measured = nullptr;
    for (GStdObject* child : world->GetChildList()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set == nullptr || !set->m_bLatest)
            continue;
        if (GColumn* column = set->GetColumnByNameWithUnits(name))
            measured = column;
    }
    if (measured == nullptr || !measured->HasValidValues())
        return plain;
    auto* measuredSet = dynamic_cast<GDataSet*>(measured->GetParent());
    GColumn* measuredTime = nullptr;
    for (uint32_t id : measuredSet->GetColumnIDs(true)) {
        auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
        if (column != nullptr && column->m_matchTag == kMatchTagTime) {
            measuredTime = column;
            break;
        }
    }
    // The target's time column is found by the measured one's name and units, so the two must
    // match exactly.
    GColumn* targetTime = measuredTime != nullptr
                              ? targetSet->GetColumnByNameWithUnits(measuredTime->GetNameWithUnits())
                              : nullptr;
    if (measuredTime == nullptr || targetTime == nullptr)
        return plain;

    const auto split = [](const std::vector<GRealPoint>& points, std::vector<double>& xs,
                          std::vector<double>& ys) {
        for (const GRealPoint& p : points) {
            xs.push_back(p.x);
            ys.push_back(p.y);
        }
    };
    std::vector<double> mx, my, tx, ty;
    split(world->GetValidPoints(measuredTime->GetID(), measured->GetID(), nullptr, nullptr), mx, my);
    split(world->GetValidPoints(targetTime->GetID(), target->GetID(), nullptr, nullptr), tx, ty);
    // A NaN score, when no times overlap, is still formatted and shown in the full text.
    const double score = GraphMatchRMSE(mx, my, tx, ty);
    const auto places = static_cast<int>(GetStringNumberByKey(L"IDSX_GRAPH_MATCH_RMSE_PRECISION", 3));
    std::wstring text = ReplaceAllInString(form, valueSub, FormatNumber(score, places, 1));
    return ReplaceAllInString(text, unitsSub, measured->GetUnits());
}
