#pragma once
// The peak summary table at the bottom of a chromatogram graph: one row for each listed peak box, with
// its number, compound name, retention time, area and share of the total area. Deleting the table
// deletes its peaks unless it is tagged.
//
// GUI thread only.

#include "core/GXColor.h"
#include "page/analysis/GUIHelper.h"

#include <cstdint>
#include <string>
#include <vector>

class GUIHelperDataGCPeakIntegral;

struct SGUIHelperGCPeakIntegralSummaryDlgOptions {
    // The default text style's font name, size 14, standard colour 46, two decimal places.
    SGUIHelperGCPeakIntegralSummaryDlgOptions();

    bool m_fontNameGiven = true;
    std::wstring m_fontName;
    bool m_fontSizeGiven = true;
    int32_t m_fontSize = 14;
    bool m_styleSwitches[10] = {true, false, true, false, true, false, true, false, true, false};
    bool m_textColorGiven = true;
    GXColor m_textColor;
    bool m_secondColorFlag = true;
    GXColor m_secondColor{0, 0, 0};
    bool m_precisionGiven = true;
    int32_t m_precision = 2;
    bool m_precisionKindGiven = true;
    bool m_precisionDecimal = true;
    std::vector<uint32_t> m_unused;
};

// The areas of the table's five columns.
extern const wchar_t* const kAreaPeakTableNumColumn;
extern const wchar_t* const kAreaPeakTableCompoundNameColumn;
extern const wchar_t* const kAreaPeakTableRetentionTimeColumn;
extern const wchar_t* const kAreaPeakTableAreaColumn;
extern const wchar_t* const kAreaPeakTableAreaPercentageColumn;

class GUIHelperGCPeakIntegralSummary : public GUIHelper {
public:
    explicit GUIHelperGCPeakIntegralSummary(GStdObject* parent);

    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    std::wstring GetRMBMenuName() const override;

    // Replaces the list, listens to every listed peak box and rebuilds the rows.
    void SetPeakIntegralIDs(const std::vector<uint32_t>& ids);
    std::vector<uint32_t> GetPeakIntegralIDs() const { return mPeakIntegralIDs; }
    // The next layout puts the table at the bottom of its graph.
    void SetInitialBounds() override { mPlaceBelowGraph = true; }
    void RebuildContent(const double* x) override;
    // The rows, built again: title, header, then one tab-separated row a listed peak box.
    void RebuildContent() { RebuildContent(nullptr); }
    GRealPoint XComputeNewExtents(GXDrawingContext& context) override;
    void ResizeElementAreas(GXDrawingContext& context) override;
    void XDrawContent(GXDrawingContext& context) override;

    std::vector<uint32_t> mPeakIntegralIDs;
    int32_t mPrecision = 2;
    bool mPrecisionDecimal = true;
    bool mPlaceBelowGraph = false;

private:
    GUIHelperDataGCPeakIntegral* PeakBox(uint32_t id) const;
};
