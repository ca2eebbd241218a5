// The interpolation calculator's options dialog, run by the page's own option edit: a responder plays
// the user through the dialog's logic on a control store.

#include "HelperBoxOptionsTestSupport.h"

using namespace helperboxoptions;

namespace {

// ---- Interpolation calculator ----

TEST(HelperInterpCalcOptionsTest, TypingOneValueFillsTheOtherWithoutEchoAndOKStoresBoth) {
    BoxWorld world;
    GUIHelperDataCurveFit* fit = world.AddLinearFit();
    GUIHelperDataInterpCalc* calc = world.AddCalc(fit);
    // On the line y = 2x + 1 this is x = 2, the value each case expects in the X field when the
    // dialog opens.
    calc->mYValue = 5.0;
    const std::wstring badValue = GetStringByKey(L"IDSX_INTERPCALC_BAD_VALUE");
    struct {
        const char* what;
        int32_t field; // the field typed in
        const wchar_t* typed;
        // A Y of 7 gives (7 - 1) / 2 = 3 and an X of 4 gives 2 * 4 + 1 = 9. A Y of 100 would need
        // x = 49.5, outside the range 0 to 10, so it has no answer.
        double other; // NaN: the other field holds the bad-value text
        // OK depends on the typed text being a number and not on a result: 100 and 12 keep it
        // enabled though the other field shows the bad-value text, while "12abc" does not.
        bool okEnabled;
    } const cases[] = {
        {"Y inside", I::kYValueEdit, L"7", 3.0, true},
        {"X inside", I::kXValueEdit, L"4", 9.0, true},
        {"Y never reached", I::kYValueEdit, L"100", NAN, true},
        {"X outside the range", I::kXValueEdit, L"12", NAN, true},
        {"Y cleared", I::kYValueEdit, L"", NAN, false},
        {"Y with a tail", I::kYValueEdit, L"12abc", NAN, false},
        {"X no number", I::kXValueEdit, L"abc", NAN, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world.w.brain->ClearUndoAndRedo();
        const bool fromY = c.field == I::kYValueEdit;
        const int32_t other = fromY ? I::kXValueEdit : I::kYValueEdit;
        EXPECT_TRUE(EditCalc(world, calc, [&](I& dlg, const Store& store) {
            EXPECT_EQ(store[I::kCurveFitPopup].items,
                      std::vector<std::wstring>{L"Linear fit of " + world.y->GetFullName()});
            EXPECT_EQ(store[I::kCurveFitPopup].popupIndex, 0);
            EXPECT_EQ(store[I::kYNameLabel].text, world.y->GetFullNameForDisplay());
            EXPECT_EQ(store[I::kXUnitsLabel].text, L"s");
            EXPECT_NEAR(StringToDouble(store[I::kXValueEdit].text), 2.0, 1e-9) << "opened from Y = 5";
            store.Type(c.field, c.typed);
            // The handler of the typed field decides the direction: it computes the other field
            // and leaves its own text alone.
            fromY ? dlg.OnValueY() : dlg.OnValueX();
            EXPECT_EQ(store[c.field].text, c.typed) << "the typed field is not rewritten";
            if (std::isnan(c.other))
                EXPECT_EQ(store[other].text, badValue);
            else
                EXPECT_NEAR(StringToDouble(store[other].text), c.other, 1e-9);
            EXPECT_EQ(store[I::kOKButton].enabled, c.okEnabled);
            return true;
        }));
        // Even the cases without a usable number leave a step, because the responder confirms them
        // and NaN replaces the stored value.
        EXPECT_EQ(world.w.brain->GetUndoCount(), 1u);
        EXPECT_EQ(calc->mComputeXFromY, fromY);
        // The typed value is stored as read: a text that is no number as NaN.
        const double typed = c.okEnabled ? StringToDouble(c.typed) : NAN;
        const double stored = fromY ? calc->mYValue : calc->mXValue;
        // NaN is not equal to itself, so the two NaNs need a test of their own.
        EXPECT_TRUE(stored == typed || (std::isnan(stored) && std::isnan(typed))) << stored;
        // Put the calculator back on Y = 5 for the next case.
        calc->mYValue = 5.0;
        calc->mComputeXFromY = true;
    }
}

// A calculator last given its X opens on that X with the Y computed from it: the value typed stays.
TEST(HelperInterpCalcOptionsTest, ACalculatorGivenItsXOpensOnThatX) {
    BoxWorld world;
    GUIHelperDataCurveFit* fit = world.AddLinearFit();
    GUIHelperDataInterpCalc* calc = world.AddCalc(fit);
    calc->mYValue = 5.0;
    calc->mXValue = 4.0;
    // Makes X the given value, so the Y of 5 set above is not shown: the dialog computes 2 * 4 + 1
    // = 9 in its place.
    calc->mComputeXFromY = false;
    EXPECT_TRUE(EditCalc(world, calc, [&](I&, const Store& store) {
        EXPECT_NEAR(StringToDouble(store[I::kXValueEdit].text), 4.0, 1e-9);
        EXPECT_NEAR(StringToDouble(store[I::kYValueEdit].text), 9.0, 1e-9);
        return true;
    }));
    // Exact, because the given value must come through the dialog without being rounded to its
    // displayed text.
    EXPECT_EQ(calc->mXValue, 4.0);
    EXPECT_FALSE(calc->mComputeXFromY);
}

// A new calculator has no Y value: its Y field starts from the trace's last value, never "NaN", and
// stays empty while the trace has none.
TEST(HelperInterpCalcOptionsTest, ANewCalculatorStartsFromTheTracesLastValue) {
    BoxWorld world;
    GUIHelperDataCurveFit* fit = world.AddLinearFit();
    GUIHelperDataInterpCalc* calc = world.AddCalc(fit);
    const std::wstring badValue = GetStringByKey(L"IDSX_INTERPCALC_BAD_VALUE");
    const struct {
        const char* what;
        double yValue;    // the calculator's own
        double lastValue; // the trace's
        // The trace has two decimal places. A value taken over from it is shown with one more, as
        // "9.000", while the calculator's own 5 appears as "5.00".
        const wchar_t* y; // the Y field as it opens
        double x;         // NaN: the X field holds the bad-value text
        bool okEnabled;
    } cases[] = {
        {"new, the trace has values", NAN, 9.0, L"9.000", 4.0, true},
        {"new, the trace is empty", NAN, NAN, L"", NAN, false},
        {"a Y value of its own", 5.0, 9.0, L"5.00", 2.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calc->mYValue = c.yValue;
        calc->mComputeXFromY = true;
        // The last value is set directly and the column's data stays as it is, so the fit and its
        // results, x = 4 for 9 and x = 2 for 5, are the same in each case.
        world.y->m_cachedValue = c.lastValue;
        world.y->m_precision = 2;
        world.y->m_bPrecisionDecimal = true;
        // The responder cancels, so the edit returns false and the calculator is not written: the
        // opening state is the whole subject here.
        EXPECT_FALSE(EditCalc(world, calc, [&](I&, const Store& store) {
            EXPECT_EQ(store[I::kYValueEdit].text, c.y);
            EXPECT_EQ(store[I::kYValueEdit].text.find(L"NaN"), std::wstring::npos);
            if (std::isnan(c.x))
                EXPECT_EQ(store[I::kXValueEdit].text, badValue);
            else
                EXPECT_NEAR(StringToDouble(store[I::kXValueEdit].text), c.x, 1e-9);
            EXPECT_EQ(store[I::kOKButton].enabled, c.okEnabled);
            return false;
        }));
    }
}

TEST(HelperInterpCalcOptionsTest, TheFitChoicesNameEachFitsEquationAndColumnInTheGraphsOrder) {
    BoxWorld world;
    GUIHelperDataCurveFit* linear = world.AddLinearFit();
    // The other two are set by hand, so that no slow fit runs: only their names matter here.
    GUIHelperDataCurveFit* sine = world.AddLinearFit();
    sine->SetFitMode(1);
    sine->GetModel()->SetModelType(16, 0.0, L"x");
    GUIHelperDataCurveFit* user = world.AddLinearFit();
    user->SetFitMode(1);
    user->GetModel()->SetCustomEquation(L"A*x^3+B", L"x");
    // The calculator names the second of three fits, so the popup must open on row 1 and not
    // simply on the first row.
    GUIHelperDataInterpCalc* calc = world.AddCalc(sine);
    const std::wstring column = world.y->GetFullName();
    EXPECT_TRUE(EditCalc(world, calc, [&](I& dlg, const Store& store) {
        EXPECT_EQ(store[I::kCurveFitPopup].items,
                  (std::vector<std::wstring>{L"Linear fit of " + column, L"Sine fit of " + column,
                                             L"User-defined fit of " + column}));
        EXPECT_EQ(store[I::kCurveFitPopup].popupIndex, 1);
        // Setting the row changes the control alone; OnCurveFit is what makes the logic take up
        // the new fit, and OK then stores the linear fit's id.
        OSSetPopupIndex(store.Dialog(), I::kCurveFitPopup, 0);
        dlg.OnCurveFit();
        return true;
    }));
    EXPECT_EQ(calc->mCurveFitHelperID, static_cast<int32_t>(linear->GetID()));
}

TEST(HelperInterpCalcOptionsTest, ATimeOfDayXIsReadInItsColumnsFormat) {
    BoxWorld world;
    // In minutes, 00:04:30 is 4.5, which gives Y = 10. The column is made a time of day before the
    // fit is created.
    world.x->SetUnits(L"min");
    world.x->m_timeOfDayFormat = L"hh:mm:ss";
    world.x->m_startTime = 0;
    world.x->m_dataType = kColumnTimeOfDay1;
    GUIHelperDataCurveFit* fit = world.AddLinearFit();
    GUIHelperDataInterpCalc* calc = world.AddCalc(fit);
    // The empty text differs from an empty number field: it reads as time 0, gives Y = 1 and
    // leaves OK enabled.
    for (const auto& time : {std::pair<const wchar_t*, double>{L"00:04:30", 4.5}, {L"", 0.0}}) {
        const wchar_t* typed = time.first;
        const double x = time.second;
        SCOPED_TRACE(typed);
        EXPECT_TRUE(EditCalc(world, calc, [&](I& dlg, const Store& store) {
            store.Type(I::kXValueEdit, typed);
            dlg.OnValueX();
            EXPECT_NEAR(StringToDouble(store[I::kYValueEdit].text), 2 * x + 1, 1e-9);
            EXPECT_TRUE(store[I::kOKButton].enabled) << "an empty time reads as 0";
            return true;
        }));
        EXPECT_DOUBLE_EQ(calc->mXValue, x);
        EXPECT_FALSE(calc->mComputeXFromY);
    }
}

TEST(HelperInterpCalcOptionsTest, WithoutAnOfferedFitNothingIsComputedAndOKKeepsTheRecord) {
    BoxWorld world;
    // A fit box whose model a document lost is not offered; the calculator still names it.
    auto* lost = world.Add<GUIHelperDataCurveFit>();
    // No model has this id, so the box stays on the graph but is left out of the popup.
    lost->mFunctionModelID = 999999;
    GUIHelperDataInterpCalc* calc = world.AddCalc(lost);
    calc->mYValue = 6.0;
    calc->mXValue = 2.5;
    StRecordAssertions assertions;
    TraceCapture trace;
    EXPECT_TRUE(EditCalc(world, calc, [&](I& dlg, const Store& store) {
        EXPECT_TRUE(store[I::kCurveFitPopup].items.empty());
        EXPECT_FALSE(store[I::kOKButton].enabled);
        store.Type(I::kYValueEdit, L"7");
        // Both handlers are run without a fit to show that neither computes, enables OK or raises
        // an assertion.
        dlg.OnValueY();
        dlg.OnCurveFit();
        EXPECT_TRUE(store[I::kXValueEdit].text.empty()) << "nothing computed";
        EXPECT_FALSE(store[I::kOKButton].enabled);
        return true;
    }));
    EXPECT_EQ(assertions.Count(), 0u);
    EXPECT_NE(trace.Text().find(L"not offered"), std::wstring::npos);
    // OK was confirmed with "7" typed, yet the id and both values are still the old ones: without
    // a fit the record is not written.
    EXPECT_EQ(calc->mCurveFitHelperID, static_cast<int32_t>(lost->GetID()));
    EXPECT_EQ(calc->mYValue, 6.0);
    EXPECT_EQ(calc->mXValue, 2.5);

    // A record whose graph is gone opens as one without a fit.
    {
        SGUIHelperDataInterpCalcDlgOptions record = calc->GetSGUIHelperDataInterpCalcDlgOptions();
        // The record is a copy, so cutting its link to the graph does not touch the calculator
        // that is used again below.
        record.m_graphID = 0;
        Store store(kInterpControls);
        I dlg;
        dlg.Initialize(store.Dialog(), &record);
        EXPECT_TRUE(store[I::kCurveFitPopup].items.empty());
        EXPECT_FALSE(store[I::kOKButton].enabled);
        EXPECT_TRUE(dlg.OnOK());
        EXPECT_EQ(record.m_yValue, 6.0);
        EXPECT_EQ(assertions.Count(), 0u);
    }

    // Once the graph has a fit, the calculator that names another one opens with no fit chosen.
    GUIHelperDataCurveFit* fit = world.AddLinearFit();
    EXPECT_TRUE(EditCalc(world, calc, [&](I& dlg, const Store& store) {
        EXPECT_EQ(store[I::kCurveFitPopup].items.size(), 1u);
        // The single fit offered is not preselected, because the calculator still holds the id of
        // the lost one.
        EXPECT_EQ(store[I::kCurveFitPopup].popupIndex, -1);
        OSSetPopupIndex(store.Dialog(), I::kCurveFitPopup, 0);
        // These are set after the opening and before OnCurveFit, so the 9 shown can come from the
        // handler alone. It takes the place of the calculator's 6, and X becomes (9 - 1) / 2 = 4.
        world.y->m_cachedValue = 9.0;
        world.y->m_precision = 2;
        world.y->m_bPrecisionDecimal = true;
        dlg.OnCurveFit();
        EXPECT_EQ(store[I::kYValueEdit].text, L"9.000") << "the cached value, one place more";
        EXPECT_NEAR(StringToDouble(store[I::kXValueEdit].text), 4.0, 1e-9);
        EXPECT_TRUE(store[I::kOKButton].enabled);
        return true;
    }));
    EXPECT_EQ(calc->mCurveFitHelperID, static_cast<int32_t>(fit->GetID()));
    EXPECT_EQ(calc->mYValue, 9.0);
}

TEST(HelperInterpCalcOptionsTest, TheAppearanceGoesWithTheRecordAndHelpOpensItsPage) {
    BoxWorld world;
    GUIHelperDataInterpCalc* calc = world.AddCalc(world.AddLinearFit());
    const int32_t size = calc->GetTextStyle().m_size;
    // The cancelled round comes first, while the box still has its original size; the confirmed
    // one then changes it to 20.
    for (bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed);
        AppearanceAnswer answer;
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            if (name == "OSAppearanceDialog")
                return AnswerAppearance(answer, record);
            Store store(kInterpControls);
            I dlg;
            dlg.Initialize(store.Dialog(), std::any_cast<SGUIHelperDataInterpCalcDlgOptions*>(record));
            // The appearance dialog is accepted in both rounds, so its change waits in the options
            // record until OnOK. In the first round the && skips OnOK and the change is dropped.
            dlg.OnAppearance();
            dlg.OnHelp();
            return confirmed && dlg.OnOK();
        });
        EXPECT_EQ(world.page->EditHelperDataInterpCalcOptions({calc}, true), confirmed);
        EXPECT_EQ(answer.layout, 2);
        EXPECT_EQ(calc->GetTextStyle().m_size, confirmed ? 20 : size);
        EXPECT_EQ(OSLastHelpTopic(), I::kHelpPage);
    }
}

} // namespace
