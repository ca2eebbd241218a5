// The name a curve-fit box goes by in the interpolation calculator: the fit's name and its column.
#include "analysis/AnalysisTestSupport.h"

#include "TestSupport.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GDataSet.h"
#include "data/GFunctionModel.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperDataInterpCalc.h"

#include <gtest/gtest.h>

namespace {

std::wstring Expected(const std::wstring& name, const std::wstring& column) {
    const std::wstring text = ReplaceAllInString(GetStringByKey(L"IDSX_INTERPCALC_DISPLAY"),
                                                 GetStringByKey(L"IDSX_INTERPCALC_DISPLAY_NAME_SUB"), name);
    return ReplaceAllInString(text, GetStringByKey(L"IDSX_INTERPCALC_DISPLAY_COLUMN_SUB"), column);
}

} // namespace

TEST(CurveFitDisplayNameTest, NamesTheEquationAndTheTraceColumn) {
    AnalysisWorld w({0, 1, 2, 3}, {1, 3, 5, 7});
    auto* fit = w.Add<GUIHelperDataCurveFit>(0.0, 3.0);
    GFunctionModel* model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
    fit->mFunctionModelID = model->GetID();
    auto* calc = w.Add<GUIHelperDataInterpCalc>(0.0, 3.0);
    SGUIHelperDataInterpCalcDlgOptions record = calc->GetSGUIHelperDataInterpCalcDlgOptions();
    record.m_curveFitHelperID = static_cast<int32_t>(fit->GetID());
    calc->SetSGUIHelperDataInterpCalcDlgOptions(record);

    struct Case {
        int32_t type; // 1000: a user equation; -1: a model without an equation
        std::wstring name;
    } cases[] = {
        {0, GetStringByKey(L"IDSX_NAME_EQ1")},
        {1, GetStringByKey(L"IDSX_NAME_EQ2")},
        {16, GetStringByKey(L"IDSX_NAME_EQ17")},
        {18, GetStringByKey(L"IDSX_NAME_EQ19")},
        {1000, GetStringByKey(L"IDSX_INTERPCALC_DISPLAY_CUSTOM_FIT")},
        {-1, L""}, // a type past the names run names no fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        if (c.type == 1000)
            model->SetCustomEquation(L"A*x^2+B", L"x");
        else
            model->SetModelType(c.type, 2.0, L"x");
        ASSERT_EQ(model->GetModelType(), c.type);
        const std::wstring shown = fit->GetCurveFitAndColumnDisplayName();
        EXPECT_EQ(shown, Expected(c.name, w.y->GetFullName()));
        // The calculator's second line is the same text.
        calc->UpdateCalculation();
        ASSERT_EQ(calc->mContentLines.size(), 4u);
        EXPECT_EQ(calc->mContentLines[1], shown);
    }
}

TEST(CurveFitDisplayNameTest, WithoutItsModelOrColumnTheBoxIsNotNamed) {
    AnalysisWorld w({0, 1, 2, 3}, {1, 3, 5, 7});
    auto* fit = w.Add<GUIHelperDataCurveFit>(0.0, 3.0);
    GFunctionModel* model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
    model->SetModelType(1, 1.0, L"x");
    auto* calc = w.Add<GUIHelperDataInterpCalc>(0.0, 3.0);
    SGUIHelperDataInterpCalcDlgOptions record = calc->GetSGUIHelperDataInterpCalcDlgOptions();
    record.m_curveFitHelperID = static_cast<int32_t>(fit->GetID());
    calc->SetSGUIHelperDataInterpCalcDlgOptions(record);

    {
        StRecordAssertions assertions;
        EXPECT_EQ(fit->GetCurveFitAndColumnDisplayName(), Expected(L"", w.y->GetFullName())); // no model yet
        EXPECT_EQ(assertions.Count(), 1u);
    }
    // A fit whose trace column is gone (as a damaged document leaves it): the calculator shows its
    // invalid line and asks the box for no name.
    fit->mFunctionModelID = model->GetID();
    fit->mTraceColumnID = 0;
    calc->UpdateCalculation();
    EXPECT_EQ(calc->mContentLines, std::vector<std::wstring>{GetStringByKey(L"IDSX_INVALID_INTERP_CALC")});
    StRecordAssertions assertions;
    const std::wstring shown = fit->GetCurveFitAndColumnDisplayName();
    EXPECT_EQ(assertions.Count(), 1u);
    EXPECT_EQ(shown, Expected(GetStringByKey(L"IDSX_NAME_EQ2"), L""));
}
