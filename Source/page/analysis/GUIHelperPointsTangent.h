#pragma once
// The examine and tangent readout box (type 'T') of a graph, made while examine or tangent is on: for
// the examined X it lists the X value and every trace's value there (and its slope with tangent on),
// or the fitted functions' values when the graph interpolates fits, each line in its column's colour.
// It passes the examined values on to the plotted columns and the page's objects.
//
// GUI thread only.

#include "core/GFontSpec.h"
#include "core/GXColor.h"
#include "page/analysis/GUIHelper.h"

#include <cstdint>
#include <string>
#include <vector>

class GUIGraph2D;

struct SGUIHelperPointsTangentDlgOptions {
    // Both flags set, the default font's name and the box text size.
    SGUIHelperPointsTangentDlgOptions();

    bool m_useFontName = true;
    std::wstring m_fontName;
    bool m_useSize = true;
    int32_t m_size = 9;
};

// Messages the readout box handles.
enum : int32_t {
    kMsgExamineRebuild = 561,         // data: GRealPoint* (the examined point) or none
    kMsgExamineFromGraph = 247,       // data: SExamineInfo*
    kMsgExamineBroadcastValues = 250, // data: double* an X value
    kMsgExamineValuesToColumn = 249,  // to the plotted columns; data: double*
    kMsgExamineRowsToPage = 208,      // to the page's objects; data: SSelectedRows*
};

class GUIHelperPointsTangent : public GUIHelper {
public:
    explicit GUIHelperPointsTangent(GStdObject* parent);
    ~GUIHelperPointsTangent() override;

    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void DebugTrace() override;
    void CopyFromMostRecentlyCreated(GUIObject* source) override;
    std::wstring GetRMBMenuName() const override;
    // Beside its graph's top-left corner, below the title when there is one.
    void SetInitialBounds() override;
    void RebuildContent(const double* x) override;
    GRealPoint XComputeNewExtents(GXDrawingContext& context) override;
    void XDrawContent(GXDrawingContext& context) override;

    // The lines for the examined x (NaN: nothing examined yet).
    void RebuildPointTangentStrings(double x);
    // Tells the page's objects the rows of every trace nearest to x.
    void BroadcastExaminedValues(double x);

    void SetSGUIHelperPointsTangentDlgOptions(const SGUIHelperPointsTangentDlgOptions& record);
    SGUIHelperPointsTangentDlgOptions GetSGUIHelperPointsTangentDlgOptions() const;

    std::vector<GXColor> mLineColors;
    std::vector<double> mExaminedValues;
    double mExaminedX;
    // The x the lines were last asked for (NaN: nothing examined, as when read).
    double fLinesX;

private:
    // A box read shows its lines at no position examined, where the box written showed the position
    // examined, which the document does not keep: it keeps the bounds it was read with while its lines
    // and their style stay the ones it was first laid out with after reading.
    bool fKeepsReadBounds = false;
    bool fReadLinesKnown = false;
    // Read, and the document still being read: its lines lack what the rest of the document gives
    // them (the slope), so a view drawing meanwhile (a page's information shown at the open) lays
    // the box out at its read bounds without taking these lines for the ones it was read with.
    bool fReadLinesPending = false;
    GRect fReadBounds;
    std::vector<std::wstring> fReadLines;
    GFontSpec fReadStyle;
    // Whether the box keeps its read bounds, its lines taking the size given.
    bool KeepsReadBounds(const GRealPoint& linesSize);
    // The lines for x from the graph's columns as they stand, without a redraw asked for.
    void BuildLines(double x);
    // Where the lines are built again when the graph's columns change: the position it examines,
    // unless the lines show nothing examined, as they go on doing.
    double LinesXAfterChange(const GUIGraph2D& graph) const;
    void AddLine(const std::wstring& line, const GXColor& color);
    void BuildTraceLines(GUIGraph2D& graph, double x);
    void BuildFitLines(GUIGraph2D& graph, const std::vector<uint32_t>& fits, double x);
};
