// The curve-fit box's text under C and under a decimal-comma desktop (de_DE): the equation is a formula
// and keeps the point, the coefficients are numbers shown as numbers and follow the preference.
#include "analysis/FitFixtureSupport.h"

#include "TestSupport.h"

#include "core/GTextUtils_Convert.h"
#include "data/GFunctionModel.h"
#include "page/analysis/GUIHelperDataCurveFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> FittedLines(int32_t type) {
    std::vector<double> x, y;
    for (int i = 1; i <= 12; ++i) {
        x.push_back(0.5 * i);
        y.push_back(2.25 + 0.75 * x.back() + 0.125 * std::sin(3.0 * x.back()));
    }
    std::srand(7); // the fit's trial starts
    FitWorld w(x, y);
    w.model->SetModelType(type, 2, L"t");
    return w.Fit();
}

TEST(CurveFitBoxText, TheEquationKeepsThePointAndTheCoefficientsFollowThePreference) {
    size_t fitted = 0;
    bool gaussianFitted = false;
    for (int32_t type = 0; type < kBuiltInModelTypes; ++type) {
        SCOPED_TRACE(type);
        const std::vector<std::wstring> point = FittedLines(type);
        std::vector<std::wstring> comma;
        {
            const StDesktopLocale desktop("de_DE.UTF-8");
            comma = FittedLines(type);
        }
        ASSERT_EQ(comma.size(), point.size());
        if (point.size() < 3)
            continue; // no fit of these points: the line that says so
        ++fitted;
        // The title, then the equation as the parser reads it.
        EXPECT_EQ(comma[1], point[1]);
        EXPECT_EQ(comma[1].find(L','), std::wstring::npos) << WideToUTF8String(comma[1]);
        if (type == 17)
            gaussianFitted = true;
        if (type == 17)
            EXPECT_NE(comma[1].find(L"2*3.14159265358979"), std::wstring::npos) << WideToUTF8String(comma[1]);
        for (size_t i = 2; i < point.size(); ++i) {
            std::wstring expected = point[i];
            for (wchar_t& c : expected)
                if (c == L'.')
                    c = L',';
            // The preference's grouping (a "." between digits under de_DE) aside.
            std::wstring shown = comma[i];
            for (size_t at = 1; at + 1 < shown.size(); ++at)
                if (shown[at] == L'.' && std::iswdigit(shown[at - 1]) && std::iswdigit(shown[at + 1]))
                    shown.erase(at, 1);
            EXPECT_EQ(shown, expected) << WideToUTF8String(point[i]);
        }
    }
    EXPECT_GE(fitted, 10u);
    EXPECT_TRUE(gaussianFitted) << "the normal Gaussian, whose equation holds a number, is fitted";
}

} // namespace
