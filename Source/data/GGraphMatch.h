#pragma once
// Graph match: the random target a student tries to match with the next run, and the score of a run
// against it. A target trace wanders through constant, straight and curved sections inside the band
// of a value range that leaves a share free at the top and the bottom; a photogate target reads 1, 0
// and then NaN values in each section. The score is the root-mean-square difference between the
// latest run's column and the target, the target interpolated linearly at the run's times.
//
// Draws come from the C library generator (rand), which the application seeds once at start.
//
// GUI thread only.

#include <cstdint>
#include <string>
#include <vector>

class GColumn;

// The document's graph-match settings and the resource numbers read at each generation.
struct SGraphMatchSettings {
    bool m_bUseConstant = true;
    bool m_bUseLinear = true;
    bool m_bUseQuadratic = true;
    uint32_t m_numSections = 0; // 0: random section durations
    double m_topAndBottom = 0.1;
    double m_minSectionLength = 1.0;
    double m_maxSectionLength = 3.0;
    double m_sectionVariation = 0.2;
    double m_minTraceDifference = 0.1;

    // The kinds that may be drawn (0 constant, 1 linear, 2 quadratic), in that order; constant alone
    // when every kind is off.
    std::vector<int32_t> AllowedKinds() const;
    // The same kind settings with the resource numbers (their defaults when missing).
    static SGraphMatchSettings FromResources(bool useConstant, bool useLinear, bool useQuadratic,
                                             uint32_t numSections);
};

// Section lengths in samples for count points at the time step dt: random durations, or the count
// cut into numSections sections whose boundaries vary by the variation setting. Each length is at
// least 1; the lengths cover count points.
std::vector<uint32_t> MakeGraphMatchSectionLengths(const SGraphMatchSettings& settings, double dt,
                                                   uint32_t count);

// The start slope s for which y + s*t + (a/2)*t^2 reaches target at t = n with its extreme exactly at
// level.
double SolveSectionStartSlope(double y, double n, double target, double level);

// A random trace between lo and hi: count values (two when count is 1), or in photogate mode count - 1
// values (one when count is 1) reading 1, 0 and NaN in each section. Empty without points.
std::vector<double> MakeGraphMatchTrace(const SGraphMatchSettings& settings, double lo, double hi, double dt,
                                        uint32_t count, bool photogate);

// The target column's values: a time grid when the source is a time column (lo + i*dt, shifted by dt
// without a sample at zero), else a random trace; the target's cells are replaced.
void GenerateGraphMatchColumn(const GColumn& source, GColumn& target, double lo, double hi, double dt,
                              uint32_t count, bool sampleAtZero, bool photogate,
                              const SGraphMatchSettings& settings);

// The root-mean-square difference of the measured points (x ascending or not) from the target points
// (x ascending), the target interpolated linearly; measured points past the last target time do not
// count, nor do those before the first target time. NaN when nothing counts.
double GraphMatchRMSE(const std::vector<double>& measuredX, const std::vector<double>& measuredY,
                      const std::vector<double>& targetX, const std::vector<double>& targetY);

// The legend's score text for a target column: the template with the score and the measured
// column's units, or the template with both placeholders removed when no score can be made.
std::wstring GetGraphMatchRMSEString(GColumn* target);
