#pragma once
// What a graph's curve-fit command hands the curve-fit dialog and reads back: the trace to fit, the
// trial box the dialog makes and fits, and what to make of it afterwards.

#include <cstdint>
#include <string>
#include <vector>

class GUIHelperDataCurveFit;

struct SCurveFitRequest {
    int32_t m_graphID = 0;
    int32_t m_columnID = 0;
    // The trial box the dialog creates and fits; the graph takes it over on OK.
    GUIHelperDataCurveFit* m_box = nullptr;
    bool m_bCreateColumn = false;
    bool m_bPlotColumn = false;
    bool m_bShowFit = true;
    bool m_bRightAxis = false;
    int32_t m_automaticFitAllowed = 1;
    bool m_bAutomatic = true; // the curve-fit title, else the model title
    std::vector<std::wstring> m_userEquations;
    std::vector<std::wstring> m_userEquationNames;
    // The distance between the first two valid X values of the trace's X column; 0 with fewer.
    double m_xSpacing = 0.0;
};

// The curve-fit dialog. Until its window exists the request goes to the dialog responder (tests play
// the user through it; without one the dialog is cancelled). True on OK.
bool OSDoCurveFitDialog(SCurveFitRequest& request);
