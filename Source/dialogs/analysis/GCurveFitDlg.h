#pragma once
// The logic of the curve-fit dialog. The user picks a built-in or user-defined equation from a list
// shown six rows at a time, fits it to one trace (automatically with Try Fit, or by typing and
// stepping the coefficients), watches the trial curve on the dialog's preview graph and confirms.
// In model mode the coefficients are only set by hand and the fit-type controls are hidden.
//
// The dialog works on a curve-fit box it makes among the objects that belong to no page, shown on
// the preview graph, and on that box's trial model in the hidden curve-fit data set. OK hands the box
// back through the record; Cancel deletes the trial model at once (the box goes with the preview
// graph). While it is the window's trial the box hears no broadcasts: it fits when the window asks,
// and a fit whose progress was cancelled leaves the trial without a fit.
//
// The last equation chosen and the last power confirmed are kept for the rest of the program run.
//
// Sources: GCurveFitDlg_Equations.cpp (set-up, equation list, user equations, confirmation),
// GCurveFitDlg_Fit.cpp (trial fit, coefficient rows, power, time offset).
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GFunctionModel;
class GUIGraph2D;
class GXPageElement;
struct GXMouseEvent;
struct SCurveFitDlgRecord;

class GCurveFitDlg : public GXPlatformDlg {
public:
    // Control ids.
    enum : int32_t {
        kDefineFunction = 1695,
        kDeleteFunction = 1696,
        kAutomatic = 1702,
        kAutoscale = 1703,
        kCreateColumn = 1704,
        kEquationRow0 = 1705,         // to 1710
        kEquationDescription0 = 1711, // to 1716
        kEquationScroll = 1717,
        kEquationText = 1718,
        kErrorValue = 1719,
        kFitTypeGroup = 1720,
        kGraph = 1721,
        kManual = 1722,
        kCoefficient0 = 1723,     // to 1728
        kDelta0 = 1729,           // to 1734
        kCoefficientName0 = 1735, // to 1740
        kSpinDown0 = 1741,        // to 1746
        kSpinUp0 = 1747,          // to 1752
        kPlotColumn = 1753,
        kPowerEdit = 1755,
        kPowerLabel = 1756,
        kErrorCaption = 1757,
        kShowCurveFit = 1758,
        kStatus = 1759,
        kTimeOffset = 1760,
        kTryFit = 1761,
        kZoomIn = 1762,
        kZoomOut = 1763,
        kOKButton = 10000,
        kHelpButton = 2153,
    };
    static constexpr int32_t kRows = 6;
    // Model type of a user-defined equation, and built-in equations with rules of their own.
    static constexpr int32_t kUserEquation = 1000;
    static constexpr int32_t kLinearEquation = 1;
    static constexpr int32_t kPowerEquation = 7;
    static constexpr int32_t kInversePowerEquation = 10;
    static constexpr int32_t kSineEquation = 16;

    GCurveFitDlg();
    ~GCurveFitDlg() override = default;

    // Sets the dialog up for one showing; fitMode true for a curve fit, false for a model.
    void Initialize(SPlatformDialog* dialog, SCurveFitDlgRecord* record, GUIGraph2D* previewGraph,
                    bool fitMode);
    bool OnOK() override;
    void OnCancel() override;
    void OnHelp() override;
    // A mouse event of the hosted preview graph: a release, which ends a selection change, re-seeds
    // the time offset.
    void HandleHostedPageElementMouseEvent(const GXMouseEvent& event, GXPageElement* element) override;

    // ---- Equations and confirmation (GCurveFitDlg_Equations.cpp).
    int32_t GetSelectedEquation() const;
    GFunctionModel* GetFunctionModelPtr() const;
    uint32_t CreateFunctionModel(int32_t equation, double power);
    void OnEquationRow(int32_t row);
    void OnEquationScroll();
    void ScrollToSelectedEquation();
    void Refresh();
    void OnGeneralEquations();
    void OnDefineFunction();
    void OnDeleteFunction();
    void OnCreateColumn();
    void OnZoomIn();
    void OnZoomOut();
    void OnAutoscale();

    // ---- Trial fit and coefficients (GCurveFitDlg_Fit.cpp).
    bool IsAutomaticFit() const;
    void ShowCoefficientRows(size_t count, const std::vector<std::wstring>& names);
    double GetPowerValue() const;
    std::vector<double> GetCoefficientValues() const;
    // The first coefficient row shown that holds no number a coefficient keeps, with what OK tells of
    // it; -1 (told emptied) when every row holds one.
    int32_t RefusedCoefficientRow(std::wstring& told) const;
    void UpdateStatusText();
    void UpdateEquationText();
    void UpdateDialogAfterCalculation();
    void CalculateFunction();
    void OnTimeOffset();
    void OnTryFit();
    void UpdateFitTypeDisplay();
    void OnAutomatic();
    void OnManual();
    void UpdateAfterEquationChange(bool ok);
    void OnPowerEdit();
    void OnParameterEdit(int32_t row);
    void OnSpinUpDown(int32_t row, bool up);
    void OnDelta(int32_t row);

    // The program-run memory of the equation chosen and the power confirmed.
    static int32_t& RememberedChoice();
    static double& RememberedPower();

    size_t GetBuiltInCount() const { return m_builtInCount; }
    uint32_t GetTopRow() const { return m_topRow; }
    bool IsCalculated() const { return m_bCalculated; }
    double GetStep(int32_t row) const;
    const std::vector<std::wstring>& GetDisplayedEquations() const { return m_displayedEquations; }
    const std::vector<std::wstring>& GetDisplayedDescriptions() const { return m_displayedDescriptions; }

private:
    void InitControlIDs();
    size_t EquationCount() const;
    size_t UserEquationCount() const;
    void SetEquationScrollRange();
    // The OK button on in model mode, off in curve-fit mode (a fit is due first).
    void EnableOKForMode();
    void RemoveModelTrace();
    // Redraws the preview graph whole: its traces changed.
    void RedrawPreview();
    std::wstring ShortVariableName() const;

    SCurveFitDlgRecord* m_record = nullptr;
    GUIGraph2D* m_previewGraph = nullptr;
    size_t m_builtInCount = 0;
    std::array<double, kRows> m_steps{};
    uint32_t m_topRow = 0;
    std::vector<std::wstring> m_builtInEquations;
    std::vector<std::wstring> m_builtInNames;
    std::vector<std::wstring> m_displayedEquations;
    std::vector<std::wstring> m_displayedDescriptions;
    std::vector<int32_t> m_fitTypeRadios;
    std::vector<int32_t> m_coefficientEdits;
    std::vector<int32_t> m_coefficientNames;
    std::vector<int32_t> m_spinUps;
    std::vector<int32_t> m_spinDowns;
    std::vector<int32_t> m_deltas;
    std::vector<int32_t> m_equationRows;
    std::vector<int32_t> m_equationDescriptions;
    bool m_bCalculated = false;
    bool m_bFitMode = true;
    bool m_bWorking = false; // a trial fit has started and not yet been shown
    // Try Fit pressed over a fit of the same trial, offered for OK: a Cancel of its progress keeps it.
    bool fFitShownBeforeTry = false;
};
