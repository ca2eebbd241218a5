#pragma once
// The legend box (type 'Z') a graph shows while its legend switch is on: a line for each visible
// column the graph plots and for each plotted curve fit whose column is visible, in the trace's
// colour, with a line sample and the trace's marker in front; on an FFT graph showing the peak
// frequency each column adds a line with the frequency range of its highest bin. It is bound to no
// trace; it places itself at the top right of the graph's plot area, and keeps that place through
// every later layout until it is dragged. The lines are rebuilt on every drawing and never saved.
//
// GUI thread only.

#include "core/GXColor.h"
#include "page/STextAppearance.h"
#include "page/analysis/GUIHelper.h"

#include <string>
#include <utility>
#include <vector>

class GColumn;

// How one line of the legend is drawn.
struct SLegendEntry {
    GXColor m_color;
    int32_t m_symbolKind = 0;
    double m_symbolSize = 0.1;
    bool m_drawSample = true;
};

struct SGUIHelperLegendDlgOptions {
    bool m_fontNameGiven = true;
    std::wstring m_fontName;
    bool m_fontSizeGiven = true;
    int32_t m_fontSize = 9;
    STextStyleChoice m_styles;
};

class GUIHelperLegend : public GUIHelper {
public:
    explicit GUIHelperLegend(GStdObject* parent);

    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    std::wstring GetRMBMenuName() const override;
    void CopyFromMostRecentlyCreated(GUIObject* source) override;
    // The next layout puts the box at the graph's top right.
    void SetInitialBounds() override;
    // A legend the program placed is placed again at every layout; a dragged one keeps its place.
    void SetXBoundsForSubordinate(GXDrawingContext& context) override;
    void XBoundsChangedByMouse(const GRect& oldBounds, const GRect& newBounds) override;
    void RebuildContent(const double* x) override;
    // The widest and the sum of the heights of the lines as drawn.
    GRealPoint XComputeNewExtents(GXDrawingContext& context) override;
    void ResizeElementAreas(GXDrawingContext& context) override;
    void XDrawContent(GXDrawingContext& context) override;

    // The visible plotted columns, then the plotted fits whose fitted column is visible.
    std::vector<uint32_t> GetLegendDataObjects() const;
    bool IsOwnerFFTGraph() const;
    bool IsShowingFFTPeakFrequency() const;
    // The lower and upper frequency of the column's highest bin; (0, 0) when there is none.
    std::pair<double, double> GetFFTPeakFrequency(GColumn& column) const;
    std::wstring GetPeakFrequencyText(GColumn& column) const;

    // The place the program gives a legend of the given size: its offset from the graph's corner.
    GRealPoint GetPlacedOffset(const GRealPoint& size) const;

    std::vector<SLegendEntry> mLegendEntries;
    bool mPlaceTopRight = false;
    bool mUserPositioned = false;
    // Read from a document: whether the user had placed it is told by its place at the next layout.
    bool fPlaceUnchecked = false;
};

SGUIHelperLegendDlgOptions GetSGUIHelperLegendDlgOptions(const GUIHelperLegend& legend);
void SetSGUIHelperLegendDlgOptions(GUIHelperLegend& legend, const SGUIHelperLegendDlgOptions& options);
