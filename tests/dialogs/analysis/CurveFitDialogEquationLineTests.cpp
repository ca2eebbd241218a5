// The curve-fit dialog's equation line and list rows: the formula text the parser reads, the same
// under either decimal preference, and a user equation named in one variable from its first showing.

#include "CurveFitDialogTestSupport.h"

using namespace curvefitdialog;

namespace {

// Every equation of the table as the list row and the equation line show it once chosen.
struct SShownEquation {
    std::wstring row;
    std::wstring line;
};

std::vector<SShownEquation> ShowEveryEquation(GCurveFitDlg& dlg, SPlatformDialog* store) {
    std::vector<SShownEquation> shown;
    const int32_t count = static_cast<int32_t>(dlg.GetBuiltInCount());
    for (int32_t e = 0; e < count; ++e) {
        Choose(dlg, store, e);
        const int32_t row = e - static_cast<int32_t>(dlg.GetTopRow());
        shown.push_back({OSControlState(store, D::kEquationRow0 + row)->text,
                         OSControlState(store, D::kEquationText)->text});
    }
    return shown;
}

} // namespace

// A formula is program text: its constants keep the point whatever the decimal preference, so that
// the line reads as the formula it is (a comma separates a function's arguments). The coefficients
// typed and shown as numbers follow the preference.
TEST_F(CurveFitDialog, EveryEquationReadsTheSameUnderEitherDecimalPreference) {
    PlotLine();
    const auto showAll = [&] {
        std::vector<SShownEquation> shown;
        SCurveFitDlgRecord record = Record();
        RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
            shown = ShowEveryEquation(dlg, store);
            return false;
        });
        return shown;
    };
    const std::vector<SShownEquation> point = showAll();
    std::vector<SShownEquation> comma;
    {
        StCommaDecimalPoint preference;
        comma = showAll();
    }
    ASSERT_EQ(point.size(),
              static_cast<size_t>(GetStringIndexByKey(L"IDSX_LAST_EQU") - GetStringIndexByKey(L"IDSX_EQ1")));
    ASSERT_EQ(comma.size(), point.size());
    for (size_t e = 0; e < point.size(); ++e) {
        SCOPED_TRACE(WideToUTF8String(point[e].row));
        EXPECT_FALSE(point[e].line.empty());
        EXPECT_EQ(comma[e].row, point[e].row);
        EXPECT_EQ(comma[e].line, point[e].line);
        // No built-in equation calls a function of two arguments: a comma would be a decimal point.
        EXPECT_EQ(comma[e].line.find(L','), std::wstring::npos) << WideToUTF8String(comma[e].line);
    }
    const std::wstring gaussian = comma[17].line;
    EXPECT_NE(gaussian.find(L"2*3.14159265358979"), std::wstring::npos) << WideToUTF8String(gaussian);
}

// A user equation typed in the trace's variable reads in that variable on the line from the moment
// it is chosen, as after Try Fit, and as its row in the list.
TEST_F(CurveFitDialog, AUserEquationIsShownInTheTracesVariableBeforeAndAfterTryFit) {
    std::vector<double> t;
    for (int i = 0; i <= 40; ++i)
        t.push_back(0.25 * i);
    PlotTrace(t, [](double v) { return 2 * std::sin(1.5 * v) + 0.5 * v + 1; });
    StScriptDialogs script([&](const std::string& name, std::any r) {
        auto* custom = std::any_cast<SCustomCurveFitRecord*>(r);
        if (name != "OSCustomCurveFitDialog" || custom->m_variableName != L"t")
            return false;
        custom->m_equation = L"A*sin(B*t)+C*t+D";
        custom->m_description = L"Wave on a slope";
        return true;
    });
    SCurveFitDlgRecord record = Record();
    RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
        dlg.OnDefineFunction();
        EXPECT_EQ(dlg.GetSelectedEquation(), D::kUserEquation);
        const std::wstring chosen = Text(store, D::kEquationText);
        EXPECT_EQ(chosen, L"A*sin(B*t) + Ct + D");
        const int32_t row = D::RememberedChoice() - static_cast<int32_t>(dlg.GetTopRow());
        EXPECT_EQ(Text(store, D::kEquationRow0 + row), L"A*sin(B*t)+Ct+D");
        dlg.OnTryFit();
        EXPECT_TRUE(Enabled(store, D::kOKButton));
        EXPECT_EQ(Text(store, D::kEquationText), chosen);
        // Chosen again from the list, the line keeps the variable too.
        const int32_t user = D::RememberedChoice();
        Choose(dlg, store, 0);
        Choose(dlg, store, user);
        EXPECT_EQ(Text(store, D::kEquationText), chosen);
        return false;
    });
}
