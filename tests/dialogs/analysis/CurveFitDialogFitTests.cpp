// The curve-fit dialog's trial fits: Try Fit, manual coefficients and their steps, the power, the
// fit type, a failed fit, the time offset and the six coefficient rows.

#include "CurveFitDialogTestSupport.h"

#include "app/GTypedField.h"

using namespace curvefitdialog;

// Automatic fits: choosing an equation keeps OK off until Try Fit gives a valid fit, whose
// coefficients come back into the rows; the line shows its correlation, others their RMSE.
TEST_F(CurveFitDialog, TryFitWritesTheCoefficientsBackAndOKHandsTheBoxToTheGraph) {
    PlotLine();
    const size_t temporaryBefore = TemporaryChildren();
    GFunctionModel* fitted = nullptr;
    const int32_t answer = RunCommand(
        kMsgGraphCurveFit, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& record) {
            dlg.OnEquationRow(1); // m*x+b
            EXPECT_FALSE(Enabled(store, D::kOKButton));
            EXPECT_FALSE(PressOK(dlg, store));
            dlg.OnTryFit();
            EXPECT_TRUE(dlg.IsCalculated());
            EXPECT_TRUE(Enabled(store, D::kOKButton));
            fitted = record.m_box->GetModel();
            EXPECT_NE(fitted, nullptr);
            if (fitted == nullptr)
                return false;
            EXPECT_NEAR(fitted->GetCoefficients()[0], 3, 0.05);
            const std::vector<std::wstring> texts = record.m_box->GetCoefficientValueTexts();
            EXPECT_EQ(Text(store, D::kCoefficient0), texts[0]);
            EXPECT_EQ(Text(store, D::kCoefficient0 + 1), texts[1]);
            EXPECT_EQ(Text(store, D::kErrorCaption), GetStringByKey(L"IDSX_CURVE_FIT_CORRELATION"));
            EXPECT_EQ(Text(store, D::kErrorValue),
                      FormatNumberWithPrecision(record.m_box->mCorrelation, 6, false));
            EXPECT_GT(record.m_box->mCorrelation, 0.99);

            // Another equation drops the curve and the OK button until the next Try Fit.
            dlg.OnEquationRow(2);
            EXPECT_FALSE(Enabled(store, D::kOKButton));
            EXPECT_FALSE(dlg.IsCalculated());
            dlg.OnTryFit();
            EXPECT_EQ(Text(store, D::kErrorCaption), GetStringByKey(L"IDSX_CURVE_FIT_RMSE"));
            EXPECT_EQ(Text(store, D::kErrorValue), FormatNumberWithPrecision(record.m_box->mRMSE, 6, false));
            dlg.OnEquationRow(1);
            dlg.OnTryFit();
            return PressOK(dlg, store);
        });
    EXPECT_EQ(answer, 1);
    const std::vector<GUIHelperDataCurveFit*> boxes = BoxesOnGraph();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->GetParent(), fPage);
    EXPECT_EQ(boxes[0]->GetModel(), fitted);
    const std::vector<uint32_t> traces = fGraph->GetFunctionModelTraceIDs();
    EXPECT_NE(std::find(traces.begin(), traces.end(), fitted->GetID()), traces.end());
    EXPECT_EQ(TemporaryChildren(), temporaryBefore);
    EXPECT_EQ(D::RememberedChoice(), 1); // the next showing starts on the line
}

// Manual fits: a typed coefficient (with the focus) switches to manual and recalculates at once; the
// step buttons add the row's step to a number and ignore anything else; the step dialog sets it.
TEST_F(CurveFitDialog, ManualCoefficientsRecalculateAtOnceAndStep) {
    PlotLine();
    SCurveFitDlgRecord record = Record();
    std::vector<std::string> asked;
    StScriptDialogs script([&](const std::string& name, std::any r) {
        asked.push_back(name);
        auto* delta = std::any_cast<SSetDeltaRecord*>(r);
        EXPECT_EQ(delta->m_coefficientName, fNames.front());
        EXPECT_EQ(delta->m_step, asked.size() == 1 ? 0.1 : 0.5);
        delta->m_step = asked.size() == 1 ? 0.5 : 7.0;
        return asked.size() == 1; // OK first, then Cancel
    });
    RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& r) {
        dlg.OnEquationRow(1);
        GFunctionModel* model = r.m_box->GetModel();
        EXPECT_NE(model, nullptr);
        if (model == nullptr)
            return false;
        fNames = model->GetCoefficientNames();
        // A change made by the program (no focus) does nothing.
        OSSetControlText(store, D::kCoefficient0, L"2");
        dlg.OnParameterEdit(0);
        EXPECT_TRUE(Checked(store, D::kAutomatic));
        Type(store, D::kCoefficient0, L"2");
        dlg.OnParameterEdit(0);
        EXPECT_TRUE(Checked(store, D::kManual));
        EXPECT_FALSE(Checked(store, D::kAutomatic));
        EXPECT_FALSE(Enabled(store, D::kTryFit));
        EXPECT_EQ(model->GetCoefficients(), (std::vector<double>{2, 1}));
        EXPECT_TRUE(Enabled(store, D::kOKButton));
        EXPECT_EQ(Text(store, D::kErrorCaption), GetStringByKey(L"IDSX_CURVE_FIT_RMSE"));

        struct Step {
            const wchar_t* before;
            bool up;
            const wchar_t* after;
        };
        for (const Step& s :
             {Step{L"1", true, L"1.1"}, Step{L"1", false, L"0.9"}, Step{L"-0.05", true, L"0.05"},
              Step{L"abc", true, L"abc"}, Step{L"12abc", true, L"12abc"}}) {
            OSSetControlText(store, D::kCoefficient0 + 1, s.before);
            dlg.OnSpinUpDown(1, s.up);
            EXPECT_EQ(Text(store, D::kCoefficient0 + 1), s.after) << s.before;
        }
        OSSetControlText(store, D::kCoefficient0 + 1, L"1.5");
        dlg.OnSpinUpDown(1, true);
        EXPECT_EQ(model->GetCoefficients()[1], 1.6);

        dlg.OnDelta(0);
        EXPECT_EQ(dlg.GetStep(0), 0.5);
        EXPECT_EQ(model->GetCoefficients()[0], 2); // the coefficient stays
        dlg.OnDelta(0);                            // cancelled this time
        EXPECT_EQ(dlg.GetStep(0), 0.5);
        dlg.OnSpinUpDown(0, true);
        EXPECT_EQ(Text(store, D::kCoefficient0), L"2.5");
        // A new equation starts its rows at 1 with steps of 0.1.
        dlg.OnEquationRow(2);
        EXPECT_EQ(dlg.GetStep(0), 0.1);
        EXPECT_EQ(model->GetCoefficients(), (std::vector<double>{1, 1, 1}));
        EXPECT_TRUE(Enabled(store, D::kOKButton)); // manual: drawn at once
        return false;
    });
    EXPECT_EQ(asked.size(), 2u);
}

// A power equation shows the power; a power that does not read turns OK and Try Fit off.
TEST_F(CurveFitDialog, APowerThatDoesNotReadDisablesOKAndTryFit) {
    PlotLine();
    SCurveFitDlgRecord record = Record();
    const bool ok = RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
        Choose(dlg, store, D::kPowerEquation);
        EXPECT_TRUE(Shown(store, D::kPowerEdit));
        EXPECT_EQ(OSFocusedControl(store), D::kPowerEdit);
        for (const wchar_t* text : {L"12abc", L"", L"3"}) {
            Type(store, D::kPowerEdit, text);
            dlg.OnPowerEdit();
            const bool reads = std::wstring(text) == L"3";
            EXPECT_EQ(Enabled(store, D::kTryFit), reads) << text;
            EXPECT_FALSE(Enabled(store, D::kOKButton)) << text;
        }
        dlg.OnTryFit();
        return PressOK(dlg, store);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(D::RememberedPower(), 3.0);
    if (ok)
        delete record.m_box; // the caller's to keep or delete
}

// The time offset starts the model at the left edge of the preview graph's selection, shown with one
// place more than the X column's precision (at most five); without a selection it is 0. It
// recalculates only while a trial curve is current.
TEST_F(CurveFitDialog, TheTimeOffsetTakesTheSelectionsLeftEdgeWithOnePlaceMore) {
    PlotLine();
    struct Case {
        int32_t precision;
        bool selection;
        double left;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {0, true, 2.375, L"2.4"},
        {2, true, 2.375, L"2.375"},
        {7, true, 2.375, L"2.37500"},
        {2, false, 2.375, L"0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precision);
        fX->m_precision = c.precision;
        SCurveFitDlgRecord record = Record();
        RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& r) {
            GUIGraph2D* preview = dynamic_cast<GUIGraph2D*>(r.m_box->GetOwner());
            EXPECT_NE(preview, nullptr);
            if (preview == nullptr)
                return false;
            preview->mHasSelection = c.selection;
            preview->mSelectionRect = GRect(c.left, 0, c.left + 3, 1);
            EXPECT_EQ(Text(store, D::kTimeOffset), GetStringByKey(L"IDSX_CURVE_FIT_TIME_OFFSET_NO_VALUE"));
            Choose(dlg, store, D::kLinearEquation);
            // No trial curve yet: switching it on shows the offset but fits nothing.
            OSSetCheckState(store, D::kTimeOffset, true);
            dlg.OnTimeOffset();
            const std::wstring label = Text(store, D::kTimeOffset);
            EXPECT_NE(label.find(c.shown), std::wstring::npos) << label;
            EXPECT_NE(label.find(L" s"), std::wstring::npos) << label; // the X column's units
            GFunctionModel* model = r.m_box->GetModel();
            EXPECT_TRUE(model->UsesTimeOffset());
            EXPECT_EQ(model->GetTimeOffset(), c.selection ? c.left : 0.0);
            EXPECT_FALSE(dlg.IsCalculated());
            EXPECT_FALSE(Enabled(store, D::kOKButton));
            // With a current curve a selection change (reported by the hosted graph) refits.
            dlg.OnTryFit();
            EXPECT_TRUE(dlg.IsCalculated());
            preview->mSelectionRect.left = c.left + 1;
            r.m_box->mFitValid = false;
            GXMouseEvent event;
            event.kind = GXMouseEvent::kMove; // still dragging: nothing yet
            dlg.HandleHostedPageElementMouseEvent(event, preview);
            EXPECT_FALSE(r.m_box->mFitValid);
            event.kind = GXMouseEvent::kUp;
            dlg.HandleHostedPageElementMouseEvent(event, preview);
            EXPECT_TRUE(r.m_box->mFitValid);
            EXPECT_EQ(model->GetTimeOffset(), c.selection ? c.left + 1 : 0.0);
            return false;
        });
    }
}

// Only six coefficient rows exist: a user equation with more coefficients never reaches a seventh.
TEST_F(CurveFitDialog, AUserEquationWithSevenNamesUsesNoSeventhRow) {
    PlotLine();
    SCurveFitDlgRecord record = Record();
    record.m_userEquations = {L"A+B*x+C*x^2+D*x^3+E*x^4+F*x^5+G*x^6"};
    record.m_userDescriptions = {L"Sextic"};
    StRecordAssertions assertions;
    RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& r) {
        Choose(dlg, store, static_cast<int32_t>(dlg.GetBuiltInCount()));
        EXPECT_EQ(dlg.GetSelectedEquation(), D::kUserEquation);
        GFunctionModel* model = r.m_box->GetModel();
        EXPECT_EQ(model->GetCoefficientCount(), 6u); // the parser keeps six
        for (int32_t i = 0; i < D::kRows; ++i)
            EXPECT_EQ(Shown(store, D::kCoefficient0 + i),
                      static_cast<size_t>(i) < model->GetCoefficientCount());
        EXPECT_EQ(dlg.GetCoefficientValues().size(), model->GetCoefficientCount());
        return false;
    });
}

// Switching the fit type: Manual draws at once and turns Try Fit off; Automatic drops the curve and
// the OK button until the next Try Fit.
TEST_F(CurveFitDialog, SwitchingTheFitTypeRedrawsOrDropsTheCurve) {
    PlotLine();
    SCurveFitDlgRecord record = Record();
    RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& r) {
        auto* preview = dynamic_cast<GUIGraph2D*>(r.m_box->GetOwner());
        EXPECT_NE(preview, nullptr);
        if (preview == nullptr)
            return false;
        const auto plotted = [&] {
            const std::vector<uint32_t> traces = preview->GetFunctionModelTraceIDs();
            return std::find(traces.begin(), traces.end(), r.m_box->mFunctionModelID) != traces.end();
        };
        Choose(dlg, store, D::kLinearEquation);
        EXPECT_FALSE(plotted());
        dlg.OnManual();
        EXPECT_TRUE(Checked(store, D::kManual));
        EXPECT_FALSE(Enabled(store, D::kTryFit));
        EXPECT_TRUE(Enabled(store, D::kOKButton));
        EXPECT_TRUE(plotted());
        EXPECT_EQ(r.m_box->GetFitMode(), 0);
        EXPECT_EQ(r.m_box->GetModel()->GetCoefficients(), (std::vector<double>{1, 1})); // as typed
        EXPECT_EQ(Text(store, D::kErrorCaption), GetStringByKey(L"IDSX_CURVE_FIT_RMSE"));
        dlg.OnAutomatic();
        EXPECT_TRUE(Checked(store, D::kAutomatic));
        EXPECT_FALSE(Checked(store, D::kManual));
        EXPECT_TRUE(Enabled(store, D::kTryFit));
        EXPECT_FALSE(Enabled(store, D::kOKButton));
        EXPECT_FALSE(plotted());
        EXPECT_EQ(Text(store, D::kErrorValue), L"");
        EXPECT_EQ(Text(store, D::kErrorCaption), GetStringByKey(L"IDSX_CURVE_FIT_CORRELATION"));
        dlg.OnTryFit();
        EXPECT_TRUE(plotted());
        EXPECT_TRUE(Enabled(store, D::kOKButton));
        return false;
    });
}

// A fit that fails keeps OK off, writes nothing back and shows the error of the model's code; a fit
// that works shows the default status.
TEST_F(CurveFitDialog, AFailedFitShowsItsErrorAndKeepsOKOff) {
    PlotTrace({1.0}, [](double v) { return v; });
    SCurveFitDlgRecord record = Record();
    record.m_xSpacing = 0;
    RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& r) {
        Choose(dlg, store, D::kLinearEquation);
        OSSetControlText(store, D::kCoefficient0, L"7");
        dlg.OnTryFit();
        EXPECT_FALSE(r.m_box->mFitValid);
        EXPECT_FALSE(dlg.IsCalculated());
        EXPECT_FALSE(Enabled(store, D::kOKButton));
        EXPECT_EQ(Text(store, D::kCoefficient0), L"7");
        const int32_t code = r.m_box->GetModel()->GetFitError();
        EXPECT_NE(code, 0);
        const std::wstring reason =
            GetStringByIndex(GetStringIndexByKey(L"IDSX_CURVEFIT_ERROR0") + static_cast<uint32_t>(code));
        EXPECT_EQ(Text(store, D::kStatus),
                  ReplaceAllInString(GetStringByKey(L"IDSX_CURVEFIT_ERROR"),
                                     GetStringByKey(L"IDSX_CURVEFIT_ERROR_SUB"), reason));
        return false;
    });
    PlotLine();
    SCurveFitDlgRecord line = Record();
    RunShowing(line, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
        dlg.OnTryFit();
        EXPECT_EQ(Text(store, D::kStatus), GetStringByKey(L"IDSX_CURVEFIT_DEFAULTSTATUS"));
        return false;
    });
}

// A coefficient typed in a manual fit is taken as typed or refused on OK naming its row; the trial
// curve never stands on a value other than the one typed: while the row holds no number it stays the
// curve of the last coefficient taken, no error is shown, and the status line says what OK says.
TEST_F(CurveFitDialog, ATypedCoefficientIsTakenAsTypedOrRefusedNamingItsRow) {
    PlotLine();
    const struct {
        const wchar_t* typed;
        bool taken;
    } cases[] = {{L"abc", false}, {L"", false},      {L"1e400", false},
                 {L"2,5", false}, {L"5e100", false}, {L"-2.5", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.typed));
        SCurveFitDlgRecord record = Record();
        const bool ok =
            RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& r) {
                dlg.OnEquationRow(1);
                GFunctionModel* model = r.m_box->GetModel();
                if (model == nullptr)
                    return false;
                const std::wstring name = Text(store, D::kCoefficientName0);
                for (const wchar_t* typed : {L"4", c.typed}) {
                    Type(store, D::kCoefficient0, typed);
                    dlg.OnParameterEdit(0);
                }
                EXPECT_EQ(model->GetCoefficients()[0], c.taken ? -2.5 : 4.0);
                const std::wstring status = Text(store, D::kStatus);
                if (c.taken)
                    EXPECT_EQ(status, GetStringByKey(L"IDSX_CURVEFIT_DEFAULTSTATUS"));
                else
                    EXPECT_EQ(status.find(FieldNameOfCaption(name)), 0u) << WideToUTF8String(status);
                EXPECT_EQ(Text(store, D::kErrorValue).empty(), !c.taken)
                    << "the error shown: " << WideToUTF8String(Text(store, D::kErrorValue));
                StScriptMessageBoxes boxes;
                const bool pressed = PressOK(dlg, store);
                EXPECT_EQ(pressed, c.taken);
                EXPECT_EQ(Text(store, D::kCoefficient0), c.typed) << "the row keeps what was typed";
                if (c.taken) {
                    EXPECT_TRUE(boxes.Requests().empty());
                    EXPECT_EQ(model->GetCoefficients()[0], -2.5);
                    return pressed;
                }
                EXPECT_EQ(boxes.Requests().size(), 1u);
                if (!boxes.Requests().empty())
                    EXPECT_EQ(boxes.Requests()[0].message.find(FieldNameOfCaption(name)), 0u)
                        << WideToUTF8String(boxes.Requests()[0].message);
                EXPECT_EQ(OSFocusedControl(store), D::kCoefficient0);
                return false;
            });
        if (ok)
            delete record.m_box; // the caller's to keep or delete
    }
}
