#pragma once
// The interpolation calculator's options dialog logic: the user picks one of the graph's curve fits,
// types an X or a Y value and sees the other coordinate at once, and may change the box's text
// appearance, on an SGUIHelperDataInterpCalcDlgOptions record.
//
// Only the curve-fit boxes of the graph that have their model and column are offered: a fit box that
// a document brought without them is left out and traced, and so is a missing graph. Without any fit
// the pop-up is empty, nothing is computed, OK stays disabled and the record keeps its fit and values.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "dialogs/GDialogs.h"

#include <cstdint>
#include <string>
#include <vector>

struct SGUIHelperDataInterpCalcDlgOptions;
class GUIGraph2D;

class GHelperInterpCalcOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kAppearanceButton = 2165,
        kXNameLabel = 2166,
        kYNameLabel = 2167,
        kXUnitsLabel = 2168,
        kYUnitsLabel = 2169,
        kCurveFitPopup = 2170,
        kXValueEdit = 2171,
        kYValueEdit = 2172,
        kOKButton = 10000,
    };
    static constexpr uint32_t kHelpPage = 22;

    void Initialize(SPlatformDialog* dialog, SGUIHelperDataInterpCalcDlgOptions* record);
    bool OnOK() override;
    void OnHelp() override;

    void OnValueX();
    void OnValueY();
    void OnCurveFit();
    void OnAppearance();

    // The text read as a value of the column: a time of day in a time-of-day column's own format (an
    // empty text is 0), any other column as a number when the whole text is one (else NaN).
    static double ColumnValueFromString(const std::wstring& text, uint32_t columnID);
    double GetRealValueFromXControl();
    double GetRealValueFromYControl();
    // The column of the chosen fit; 0 when no fit is chosen.
    uint32_t GetTraceID(const char* function);
    // The X column the graph plots the trace column against; 0 when none.
    uint32_t GetBaseID(const char* function);

private:
    GUIGraph2D* Graph(const char* function) const;
    // The IDs of the graph's curve-fit boxes with a model and a column, in the graph's order.
    std::vector<uint32_t> GetFits(const GUIGraph2D& graph, bool traceSkipped) const;
    uint32_t ChosenFit(const char* function);
    void ShowColumns(uint32_t traceID, uint32_t baseID);
    // One computation: from the typed Y (fromY) or X, the other field filled.
    void Compute(bool fromY, const char* function);

    SGUIHelperDataInterpCalcDlgOptions* fRecord = nullptr; // not owned
    bool fLastTypedY = true;
    bool fIdle = true; // false while a computation runs: the change it raises computes nothing
    // The values the window opened on, as their fields show them.
    GShownNumbers fShown;
};
