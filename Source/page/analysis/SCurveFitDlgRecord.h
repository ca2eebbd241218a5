#pragma once
// What a graph's curve-fit and model commands hand the curve-fit dialog and read back: the trace to
// fit, the trial box the dialog makes and fits, the document's user equations, and what to make of
// the box afterwards.

#include <cstdint>
#include <string>
#include <vector>

class GUIHelperDataCurveFit;

// The dialog's modes: fitting a trace (automatic or manual), or a model set by hand only.
enum : int32_t {
    kCurveFitDialogModel = 0,
    kCurveFitDialogFit = 1,
};

struct SCurveFitDlgRecord {
    int32_t m_graphID = 0;
    int32_t m_yColumnID = 0;
    // The trial box the dialog creates and fits; the graph takes it over on OK.
    GUIHelperDataCurveFit* m_box = nullptr;
    bool m_bCreateColumn = false;
    bool m_bPlotColumn = false;
    bool m_bShowCurveFit = true;
    bool m_bRightAxis = false;
    bool m_bAutomaticAllowed = true;
    // The document's user equations in stored form (written in the default variable) and one
    // description each.
    std::vector<std::wstring> m_userEquations;
    std::vector<std::wstring> m_userDescriptions;
    // The distance between the first two valid X values of the trace's X column; 0 with fewer.
    double m_xSpacing = 0.0;
    // Set by the launcher from its mode: true fitting a trace, false for a model.
    bool m_bFitMode = true;
};

// The curve-fit dialog in the mode (kCurveFitDialogFit or kCurveFitDialogModel). Until its window
// exists the record goes to the dialog responder (tests play the user through it; without one the
// dialog is cancelled). True when it was confirmed and the record's box holds a valid fit.
bool OSCurveFitDialog(SCurveFitDlgRecord& record, int32_t mode);
