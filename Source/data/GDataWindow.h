#pragma once
// A read window sliding along two parallel value lists (x ascending, y a periodic signal). It finds
// the low and high extremes of the signal inside the window, so that the mean period can be
// measured one window position after another.
//
// The lists are not owned: they must outlive the window and stay unchanged while it is used.

#include <cstddef>
#include <vector>

class GDataWindow {
public:
    // Start 0, width a tenth of the x span. Both lists must hold the same number of values, at
    // least one.
    GDataWindow(const std::vector<double>& y, const std::vector<double>& x);

    void SetWidth(double width);
    double GetWidth() const { return m_width; }
    // Back to the first point.
    void Reset();
    // One point further.
    void Next();
    // Whether the window would reach past the last x.
    bool IsAtEnd() const;

    // The indices of the low and high extremes inside the window: a zone starts where y falls to
    // the low threshold (rises to the high one) and ends where it leaves it; a zone's extreme is
    // recorded unless it is the point where the zone began, and a zone still open at the end of
    // the window is not recorded. The thresholds lie the fractions' share of the extremes' absolute
    // values inside the minimum and maximum.
    void FindExtremes(std::vector<size_t>& minima, std::vector<size_t>& maxima, double lowFraction,
                      double highFraction) const;
    // The mean x distance between consecutive maxima (or minima when there are at least as many);
    // NaN with fewer than two.
    double GetMeanPeriod(double lowFraction, double highFraction) const;

    size_t GetStart() const { return m_start; }
    // The window's last point; below start when the window is empty.
    ptrdiff_t GetEnd() const { return m_end; }
    double GetMinimum() const { return m_minimum; }
    double GetMaximum() const { return m_maximum; }

private:
    void Compute();

    const std::vector<double>& m_x;
    const std::vector<double>& m_y;
    size_t m_count; // points both lists hold
    double m_width = 0.0;
    double m_maximum = -1e99;
    double m_minimum = 1e99;
    size_t m_start = 0;
    ptrdiff_t m_end = -1;
};
