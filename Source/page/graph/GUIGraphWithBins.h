#pragma once
// The base of the graphs whose plotted data their own bulk source computes from other columns (the
// histogram 'G' and the FFT graph 'H'). The source lives in the source server; the graph holds its
// ID, decides which columns become its inputs (default columns, drops, stored runs, options), keeps
// the outputs' colours and visibility in step with the inputs and plots the outputs two by two as
// bars on bins of equal width.
//
// The output pairs are mirrored into the 2-D graph's trace list whenever the source's outputs may
// have changed (after set-up, new inputs, a recomputation, a redraw), so drawing, autoscale and the
// legend see them as ordinary traces.
//
// Sources: GUIGraphWithBins.cpp (source, inputs, colours, messages), GUIGraphWithBins_File.cpp
// (document elements, copy, drops). GUI thread only.

#include "core/GXColor.h"
#include "data/GBinGraphSettings.h"
#include "page/graph/GUIGraph2D.h"

#include <cstdint>
#include <string>
#include <vector>

class GBulkSource;
class GDataSource;

// The options entries both binned graphs hold, applied alike; each graph's own record adds its kind's
// entries.
struct SBinGraphOptions {
    bool m_applyTitle = true;
    std::wstring m_title;
    bool m_applyTitleColor = true;
    GXColor m_titleColor;
    bool m_applyShowLegend = true;
    bool m_showLegend = false;
    bool m_applyMajorTickStyle = true;
    int32_t m_majorTickStyle = 0;
    bool m_applyMajorTickColor = true;
    GXColor m_majorTickColor;
    bool m_applyMinorTickStyle = true;
    int32_t m_minorTickStyle = 0;
    bool m_applyMinorTickColor = true;
    GXColor m_minorTickColor;
    bool m_applyXAutoscaleMode = true;
    int32_t m_xAutoscaleMode = 0;
    bool m_applyXMin = true;
    double m_xMin = 0.0;
    bool m_applyXMax = true;
    double m_xMax = 100.0;
};

class GUIGraphWithBins : public GUIGraph2D, public GBinGraphSettings {
public:
    GUIGraphWithBins(int32_t typeCode, GStdObject* owner);
    ~GUIGraphWithBins() override = default;

    // ---- Object base.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    bool IsEnabledForMessage(int32_t messageID) override;
    void DebugTrace() override;
    void Copy(GUIObject* source) override;
    void XDrawSelf(GXDrawingContext& context) override;

    // ---- Graph base and 2-D graph.
    double MapXToGraph(double x) const override { return GetBinLowerEdge(x); }
    bool CanShowTangent() const override { return false; }
    bool CanInterpolate() const override { return false; }
    void DependentObjectDeleted(uint32_t id) override;
    // The traces are the source's outputs (and the curve fits drawn over them), each pair with a bin
    // column of its own name: those whose objects exist are kept, whatever their bin column is called.
    void ValidateLinks() override;
    uint32_t GetXColumnID() const override;
    // Curve-fit traces of the graph, then the source's outputs two by two (X, Y).
    std::vector<STraceIDPair> GetTraceIDPairs() const override;
    bool CanSketchPrediction() const override { return false; }
    // Closer than half a bin.
    bool AreAxisValuesEqual(double a, double b) const override;
    void XDrawExamineLine(GXDrawingContext& context) override;
    bool XDragOperationAllowedInArea(const SGraphDragInfo& drag, const std::wstring& areaName) override;
    bool XDragPerformDropInArea(const SGraphDragInfo& drag, const std::wstring& areaName) override;

    // ---- What the sources read (GBinGraphSettings).
    double GetBinSize() const override { return mBinSize; }
    double GetBinDivide() const override { return mBinDivide; }
    bool GetSelectedRegion(double& /*from*/, double& /*to*/) const override { return false; }
    int32_t GetFFTOptions() const override { return 0; }
    bool ShowsColumnBesides(uint32_t first, uint32_t second) const override;

    // ---- The binned graph's own operations.
    virtual void MatchOutputColorsToInputs(uint32_t inputID);
    virtual std::vector<uint32_t> PreProcessDropppedColumns(const std::vector<uint32_t>& ids);
    virtual void AddDataObjects(const std::vector<uint32_t>& ids);
    virtual std::wstring MakeNewBinGraphName();
    virtual GDataSource* NewGraphDataSource() { return nullptr; }
    virtual void AddDefaultColumns();

    void InitGraphDataSource();
    uint32_t GetOutputDataSetID() const;
    std::vector<uint32_t> GetSourceInputIDs() const;
    std::vector<uint32_t> GetSourceOutputIDs() const;
    bool IsSourceInput(uint32_t id) const;
    bool CanAcceptDroppedColumns(int32_t kind, const std::vector<uint32_t>& ids) const;
    void ReplaceSourceInputs(const std::vector<uint32_t>& inputs);
    void AddNewDataObjects(const std::vector<uint32_t>& ids);
    void TakeOverDataObjectColor(const GStdObject* dataObject);
    double GetBinLowerEdge(double x) const;
    double GetBinCenter(double x) const;
    // The source when the ID names a bulk source of the graph's kind; null otherwise.
    GBulkSource* GetBulkSource() const;
    // Sets the 2-D graph's trace list to GetTraceIDPairs.
    void SyncSourceTraces();
    // The visible data sets that are neither FFT nor histogram sets, the latest run first.
    std::vector<uint32_t> GetCandidateDataSetIDs() const;
    // "<text>", "<text> 2", ...: the first that names no data set or data object.
    static std::wstring MakeUniqueGraphName(const std::wstring& text);
    // A bin size or divide from outside: a bin size must be finite and positive, a divide finite;
    // otherwise the fallback, traced.
    static double CheckedBinSize(double size, double fallback);
    static double CheckedBinDivide(double divide, double fallback);

    // ---- The shared options entries.
    // The standard title and tick colours.
    static void SetDefaultBinGraphOptions(SBinGraphOptions& options);
    // Title, colours, tick styles, legend switch and X autoscale mode (not the X limits).
    void GetBinGraphOptions(SBinGraphOptions& options) const;
    // Title (not while initialising), title colour and tick styles, each when its flag is set.
    void SetBinGraphLook(const SBinGraphOptions& options, bool initialising);
    // The legend switch, when its flag is set: stored directly, or through the legend messages.
    void SetBinGraphLegend(const SBinGraphOptions& options, bool direct);
    // The X autoscale mode, then the X limits that are finite, each when its flag is set.
    void SetBinGraphXRange(const SBinGraphOptions& options);

    int32_t mSourceID = 0;
    bool mInitializingSource = false;
    double mBinSize = 1.0;
    double mBinDivide = 0.5;

protected:
    // While its source fills the outputs a document left out.
    bool IsFillingAsRead() const override;
    // A new graph's switches: no axis columns, no points, legend, tangent, interpolation or cursor
    // readouts.
    void ResetNewGraphSwitches();
    // A new graph's unique title, then broadcasts on.
    void NameNewGraph();
    // The page's record of kMsgGraphCollectUsedData.
    void CollectAssociatedObjectIDs(void* data);
    // Element bodies shared by both graphs (inside the concrete graph's element).
    void WriteBinGraphElements(std::wostream& out);
};
