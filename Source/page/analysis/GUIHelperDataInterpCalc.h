#pragma once
// The interpolation calculator (type 'W'): bound to a curve-fit box on the same graph, it shows the
// fit's Y value at a given X, or the X where the fit first reaches a given Y within the box's range.
//
// GUI thread only.

#include "core/GXColor.h"
#include "page/STextAppearance.h"
#include "page/analysis/GUIHelperData.h"

#include <cstdint>
#include <string>

class GUIGraph2D;

struct SGUIHelperDataInterpCalcDlgOptions {
    // The default text style's font name, the box text size, standard colour 46, no graph or fit,
    // NaN values and range, X computed from Y.
    SGUIHelperDataInterpCalcDlgOptions();

    int32_t m_version = 1;
    bool m_fontNameGiven = true;
    std::wstring m_fontName;
    bool m_fontSizeGiven = true;
    int32_t m_fontSize = 9;
    bool m_styleSwitches[10] = {true, false, true, false, true, false, true, false, true, false};
    STextStyleChoice m_styles;
    bool m_textColorGiven = true;
    GXColor m_textColor;
    bool m_secondColorFlag = true;
    GXColor m_secondColor{0, 0, 0};
    bool m_reserved = false;
    int32_t m_graphID = 0;
    int32_t m_curveFitHelperID = 0;
    double m_yValue;
    double m_xValue;
    bool m_computeXFromY = true;
    double m_rangeStart;
    double m_rangeEnd;
};

// Where the record keeps the font name, size and text colour for the appearance dialog.
STextAppearanceFields GetTextAppearanceFields(SGUIHelperDataInterpCalcDlgOptions& record);

// The most steps the X-from-Y scan takes: the range in 2000 steps and one beyond its end.
constexpr int32_t kInterpCalcMaxSteps = 2001;

// The fit's value at x, NaN when x lies outside a set range or the fit cannot be found. A given text
// holds the line template and receives the finished line (the bad-value text for a non-finite result;
// emptied when the fit cannot be found).
double CalculateYFromXFunctionModel(std::wstring* text, uint32_t columnID, uint32_t fitBoxID,
                                    const GUIGraph2D* graph, double x, double rangeStart, double rangeEnd);
// The X of the first step of the range where the fit reaches y, interpolated within the step; NaN when
// no step does. The text, for the X column of the graph, as above.
double CalculateXFromYFunctionModel(std::wstring* text, uint32_t yColumnID, uint32_t fitBoxID,
                                    const GUIGraph2D* graph, double y, double rangeStart, double rangeEnd);

class GUIHelperDataInterpCalc : public GUIHelperData {
public:
    explicit GUIHelperDataInterpCalc(GStdObject* parent);

    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void CopyFromMostRecentlyCreated(GUIObject* source) override;
    std::wstring GetRMBMenuName() const override;
    // Title, fit name, Y line, X line; the invalid line without graph, columns, fit or model.
    void UpdateCalculation() override;
    void CenterAndConstrainBounds() override;
    // The trace point at the X value, inside the axis limits.
    bool GetEndPointForHelperLine(GRealPoint* point) const override;

    // Stores the ID and listens to that fit box.
    void SetCurveFitHelperID(int32_t id);
    double CalculateYFromX(std::wstring* text) const;
    double CalculateXFromY(std::wstring* text) const;

    void SetSGUIHelperDataInterpCalcDlgOptions(const SGUIHelperDataInterpCalcDlgOptions& record);
    SGUIHelperDataInterpCalcDlgOptions GetSGUIHelperDataInterpCalcDlgOptions() const;

    double mYValue;
    double mXValue;
    bool mComputeXFromY = true;
    int32_t mCurveFitHelperID = 0;
    // Values read from a document, whose mode the first calculation with the fit at hand infers.
    bool fModeToInfer = false;
};
