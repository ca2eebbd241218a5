#pragma once
// The curve-fit box (type 'Y'): a function model fitted to its trace over its range, or set by hand.
// The model lives in the document's hidden curve-fit data set and is plotted by the owner graph; the
// box shows the equation with its coefficients, their uncertainties, the correlation of a line and
// the root-mean-square error, or the fit's error text.
//
// In the automatic method the box fits at every recalculation: a least-squares line for the linear
// equation, otherwise Levenberg-Marquardt from the best of many random trial coefficient vectors
// ranked on at most a few hundred points. A box read from a document keeps the fit it was saved
// with until what it fits changes; a valid fit is kept as well while what it fitted stays the same. In the
// manual method the coefficients are the user's: the adjustment keys step the selected one and an editor in
// place takes a typed value.
//
// Sources: GUIHelperDataCurveFit.cpp (set-up, options, messages, document),
// GUIHelperDataCurveFit_Update.cpp (the recalculation), GUIHelperDataCurveFit_Calculate.cpp (the fit),
// GUIHelperDataCurveFit_Text.cpp (content lines, fit column, drawing), GUIHelperDataCurveFit_Keys.cpp
// (coefficient selection, keys, editing in place).
//
// GUI thread only.

#include "page/analysis/GUIHelperData.h"
#include "page/analysis/SGUIHelperDataCurveFitDlgOptions.h"
#include "page/draw/GXEdit.h"

#include <cstdint>
#include <string>
#include <vector>

class GFunctionModel;

// Error codes a fit leaves in its model; each is an entry of the run from IDSX_CURVEFIT_ERROR0.
enum : int32_t {
    kFitErrorNone = 0,
    kFitErrorTooFewPoints = 2,
    kFitErrorCannotEvaluate = 3,
    kFitErrorEqualX = 4,
    kFitErrorSineTooFast = 5,
    kFitErrorSineArgument = 6,
    kFitErrorNotFinite = 7,
    kFitErrorNotConverged = 8,
    kFitErrorCannotMove = 9,
};

// Messages of the curve-fit box.
enum : int32_t {
    kMsgCurveFitKey = 595,         // data: int32_t* a key code
    kMsgCurveFitRecalculate = 210, // no data
    kMsgCurveFitRefresh = 211,     // no data
    kMsgCurveFitVariableName = 84, // no data
};

// Whether a sine of angular frequency b (in the document's angle unit) sampled every period passes
// the Nyquist frequency; always for a period of 0, never for a NaN.
bool IsAboveNyquistFrequency(double b, double period);

class GUIHelperDataCurveFit : public GUIHelperData {
public:
    explicit GUIHelperDataCurveFit(GStdObject* parent);
    ~GUIHelperDataCurveFit() override;

    // ---- Model access and set-up.
    // The model of that ID in the curve-fit data set, or null.
    static GFunctionModel* GetCurveFitFunctionModel(uint32_t id);
    // On the worker of a fit, the copy of the model that the fit works on.
    GFunctionModel* GetModel() const {
        return fWork != nullptr ? fWork->model : GetCurveFitFunctionModel(mFunctionModelID);
    }
    // A new linear model, plotted by the owner graph against the trace's X column, and fitted.
    void InitializeLinearFit();
    // The same with an exponential model, A*10^(B*x).
    void InitializeExponentialFit();
    // A new model of the type, named by the text of the key; the function names the caller in reports.
    void InitializeFit(const wchar_t* nameKey, int32_t modelType, const char* function);
    bool IsLinearFit() const;
    // Makes the model the built-in equation and, unless told not to (a window that fits on its own
    // command), fits it.
    void SetFitFunction(int32_t type, double n, bool fit = true);
    // Makes the model the user's equation, read in variableName (the stored form's variable) and from
    // then on written in the box's own variable, as a fit writes it.
    bool SetCustomFitEquation(const std::wstring& equation, const std::wstring& variableName);
    void SetFitMode(int32_t method);
    int32_t GetFitMode() const { return mFitMethod; }
    std::wstring GetShortVariableName() const;
    // Whether the name can stand as the variable of a fit equation: exactly one character, and no
    // coefficient name of the built-in equations in either case (a column named "a" or "C" would give
    // "Aa" or "AC^2+BC+C1"; the default variable stands then).
    static bool OSIsUsableVariableName(const std::wstring& name);
    void AddFitTraceToGraph(GUIGraph2D* graph);
    void SetCoefficientsAndRefresh(const std::vector<double>& coefficients);
    std::vector<std::wstring> GetCoefficientValueTexts() const;
    // The fit's name and its column's full name in the text of "IDSX_INTERPCALC_DISPLAY": the
    // equation's entry of the name run, or the user-equation name. Asserts the model and the column
    // (GUIHelperDataCurveFit_DisplayName.cpp); a part that is missing stays empty.
    std::wstring GetCurveFitAndColumnDisplayName() const;

    // ---- Precision: the model's.
    void SetPrecision(int32_t precision) override;
    int32_t GetPrecision() const override;
    void SetPrecisionDecimal(bool decimal) override;
    bool IsPrecisionDecimal() const override;
    std::wstring FormatWithBoxPrecision(double x) const;

    // ---- Options.
    SGUIHelperDataCurveFitDlgOptions GetSGUIHelperDataCurveFitDlgOptions() const;
    void SetSGUIHelperDataCurveFitDlgOptions(const SGUIHelperDataCurveFitDlgOptions& options);

    // ---- Replaced operations of the boxes.
    void SetTextColor(uint16_t red, uint16_t green, uint16_t blue) override;
    bool IsDataReady() const override;
    bool IsInRange(double x) const override;
    void SetRangeAndTrace(double from, double to, uint32_t columnID) override;
    void UpdateCalculation() override;
    void CenterAndConstrainBounds() override;
    void ResizeElementAreas(GXDrawingContext& context) override;
    void XDrawContent(GXDrawingContext& context) override;
    // The point of the curve at the middle of the range, when it lies within the axes' limits.
    bool GetEndPointForHelperLine(GRealPoint* point) const override;
    std::wstring GetRMBMenuName() const override;
    // The options of the selected boxes of this box's kind: linear or not, automatic or manual.
    bool HandleDoubleClick(const GXMouseEvent& event) override;
    void DebugTrace() override;
    int32_t Message(int32_t messageID, void* data) override;
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;

    // ---- The calculation (GUIHelperDataCurveFit_Calculate.cpp).
    // The trace's points in range that the model's invalid-data flags keep, and their extremes.
    void GetCurveFitData(const GUIGraph2D* graph, double& minX, double& maxX, std::vector<double>& xs,
                         double& minY, double& maxY, std::vector<double>& ys) const;
    bool DoLinearFit(const std::vector<double>& xs, const std::vector<double>& ys);
    void ComputeManualRMSE(const std::vector<double>& xs, const std::vector<double>& ys);
    bool DoIterativeFit(double minX, double maxX, const std::vector<double>& xs, double minY, double maxY,
                        const std::vector<double>& ys);
    // The fit of the points as UpdateCalculation runs it once they are gathered: the attempts of a
    // non-linear fit, the line, or the manual RMSE. Sets the model's error code and mFitValid.
    bool FitPoints(std::vector<double> xs, std::vector<double> ys, double minX, double maxX, double minY,
                   double maxY);
    // FitPoints on a worker over a copy of the model, with the progress window past a moment; the
    // model takes the result on this thread once the fit is whole. False when it was cancelled or
    // failed: the model and the box stay as they were.
    bool FitPointsOffThread(std::vector<double> xs, std::vector<double> ys, double minX, double maxX,
                            double minY, double maxY, bool& valid);
    bool GetBestStartingCoefficientsForCurveFit(double minX, double maxX, const std::vector<double>& xs,
                                                double minY, double maxY, const std::vector<double>& ys,
                                                std::vector<double>& a);
    double GetDominantFrequency(const std::vector<double>& xs, const std::vector<double>& ys) const;
    // The sine's phase and offset fitted to the points at the given frequency (cycles per unit of x),
    // its amplitude held.
    bool EstimateSinePhaseAndOffset(const std::vector<double>& xs, const std::vector<double>& ys,
                                    double frequency, std::vector<double>& c);
    void AdjustCurveFitCoefficientsByFunctionType(const std::vector<double>& xs,
                                                  std::vector<double>& a) const;
    bool IsNonSinFitOrSinFitOK(const std::vector<double>& xs) const;
    void InitializeParameterIncrements();

    // ---- Text (GUIHelperDataCurveFit_Text.cpp).
    std::vector<std::wstring> BuildContentLines() const;
    std::vector<std::wstring> GetEquationAndCoefficientLines() const;
    void RefreshContent();
    void RefreshVariableName();
    void RefreshFitColumn();
    int32_t GetFirstCoefficientIndex() const;
    int32_t GetLastCoefficientLineIndex() const;
    bool IsCoefficientLine(int32_t line) const;

    // ---- Coefficient selection, keys and editing in place (GUIHelperDataCurveFit_Keys.cpp).
    // A press on a coefficient line selects it at the release; a release over its value opens the
    // editor.
    void XMouseDown(const GXMouseEvent& event) override;
    int32_t XMouseMoveWhileDown(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start,
                                bool firstMove) override;
    void XMouseUp(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start) override;
    int32_t XGetCursorType(const GXMouseEvent& event) override;
    // The mouse areas over the coefficient lines and values drawn last.
    void UpdateCoefficientAreas();
    bool AcceptsKeyCommands() const override { return true; }
    void XHandleKeyCommand(int32_t command) override;
    void HandleEditKey(int32_t code);
    bool ActivateLocalEdit(const std::wstring& text) override;
    void DeactivateLocalEdit(bool accept) override;
    // The adjustment keys; false when no coefficient is selected or it has no increment.
    bool HandleAdjustmentKey(int32_t code);
    bool IsEditing() const { return mEdit.IsOpen(); }

    GXEdit mEdit;
    uint32_t mFunctionModelID = 0;
    double mRMSE = 0.0;
    double mCorrelation = 0.0;
    bool mFitValid = false;
    bool mFitTraceAdded = false;
    int32_t mFitMethod = 1;
    uint32_t mFitColumnID = 0;
    int32_t mNumTrialVectors = 130;
    int32_t mNumTrialIterations = 40;
    int32_t mMaxFitIterations = 100;
    int32_t mMaxNoImprovementIterations = 15;
    int32_t mTrialVectorDataThreshold = 300;
    double mMinChangeForImprovement = 0.00001;
    int32_t mTrialMaxNoChangeIterations = 4;
    double mTrialMaxChiSqr = 1e10;
    bool mHasFitError = false;
    bool mShowUncertainty = true;
    int32_t mSelectedCoefficient = -1;
    int32_t mArrowCoefficient = -1;
    std::vector<double> mManualIncrements;
    bool mShowRMSE = true;
    int32_t mLastKeyCommand = 0;
    int32_t mMouseDownHit = 0;
    std::vector<GRect> mCoefficientLineRects;
    std::vector<GRect> mCoefficientValueRects;
    int32_t mMouseDownIndex = -1;

    // ---- A fit read from a document: its coefficients, uncertainties and RMSE are shown and written
    // as read until the points, the equation or the range it was fitted to change.
    // The digest of what a fit fits: the method, the equation and its offset, the points, and what
    // else decides the result (the coefficients by hand, the held ones and the limits of the search).
    size_t FitInputDigest(const std::vector<double>& xs, const std::vector<double>& ys) const;
    bool fHoldsReadFit = false;
    bool fReadFitInputKnown = false;
    size_t fReadFitInput = 0;
    // ---- The last fit worked out (or kept): the digest of its input and the coefficients it left.
    // While both stand, a valid fit is kept when the box recalculates.
    bool fFitInputKnown = false;
    size_t fFitInput = 0;
    std::vector<double> fFittedCoefficients;

private:
    // What a fit on a worker works on and finds: a copy of the model, and its figures.
    struct SFitWork {
        GFunctionModel* model;
        double rmse;
        double correlation;
        // The dominant frequency of the points, once a sine's start has needed it: every attempt of
        // the fit starts from the same spectrum.
        bool frequencyKnown = false;
        double frequency = 0.0;
    };
    static thread_local SFitWork* fWork;
    double& FitRMSE() { return fWork != nullptr ? fWork->rmse : mRMSE; }
    double& FitCorrelation() { return fWork != nullptr ? fWork->correlation : mCorrelation; }
};
