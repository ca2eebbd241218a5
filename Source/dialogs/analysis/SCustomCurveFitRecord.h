#pragma once
// What the user-equation dialog edits: the whole function on entry (left-hand side up to "=", then the
// right-hand side), the right-hand side on OK; the independent variable it must use (read only); the
// equation's description.

#include <string>

struct SCustomCurveFitRecord {
    std::wstring m_equation;
    std::wstring m_variableName;
    std::wstring m_description;
};

// The user-equation dialog; true on OK. Until its window exists the dialog responder answers
// ("OSCustomCurveFitDialog").
bool OSCustomCurveFitDialog(SCustomCurveFitRecord& record);
