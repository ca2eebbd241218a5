// The curve-fit dialog run by the graph's curve-fit and model commands: its first showing, the model
// mode, the Nyquist question at OK, Cancel, and the user-defined equations.

#include "CurveFitDialogTestSupport.h"

using namespace curvefitdialog;

TEST_F(CurveFitDialog, AFirstShowingOffersTheFirstEquationAndPowerTwoWithOKAfterTryFitOnly) {
    PlotLine();
    const size_t n = GetStringIndexByKey(L"IDSX_LAST_EQU") - GetStringIndexByKey(L"IDSX_EQ1");
    RunCommand(kMsgGraphCurveFit, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
        EXPECT_EQ(dlg.GetBuiltInCount(), n);
        EXPECT_EQ(OSDialogTitle(store), GetStringByKey(L"IDSX_CURVE_FIT_DIALOG_TITLE"));
        EXPECT_EQ(dlg.GetSelectedEquation(), 0);
        EXPECT_TRUE(Checked(store, D::kEquationRow0));
        EXPECT_FALSE(Checked(store, D::kEquationRow0 + 1));
        EXPECT_EQ(Text(store, D::kEquationDescription0), GetStringByKey(L"IDSX_NAME_EQ1"));
        EXPECT_EQ(Text(store, D::kPowerEdit), L"2");
        EXPECT_FALSE(Shown(store, D::kPowerEdit)); // only the power equations show it
        EXPECT_TRUE(Checked(store, D::kAutomatic));
        EXPECT_FALSE(Enabled(store, D::kOKButton));
        EXPECT_TRUE(Enabled(store, D::kTryFit));
        EXPECT_FALSE(Enabled(store, D::kDeleteFunction));
        EXPECT_EQ(OSControlState(store, D::kEquationScroll)->scrollMaximum, static_cast<int32_t>(n) - 1);
        // One coefficient row for A*x.
        EXPECT_TRUE(Shown(store, D::kCoefficient0));
        EXPECT_FALSE(Shown(store, D::kCoefficient0 + 1));
        return false;
    });
}

// Model mode: no fit-type controls, OK from the start, every change drawn at once.
TEST_F(CurveFitDialog, ModelModeHidesTheFitControlsAndKeepsOKEnabled) {
    PlotLine();
    const int32_t answer = RunCommand(
        kMsgGraphModel, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& record) {
            EXPECT_FALSE(record.m_bFitMode);
            EXPECT_EQ(OSDialogTitle(store), GetStringByKey(L"IDSX_MODEL_DIALOG_TITLE"));
            for (int32_t id :
                 {D::kFitTypeGroup, D::kAutomatic, D::kManual, D::kTryFit, D::kErrorCaption, D::kErrorValue})
                EXPECT_FALSE(Shown(store, id)) << id;
            EXPECT_TRUE(Enabled(store, D::kOKButton));
            EXPECT_FALSE(dlg.IsAutomaticFit());
            dlg.OnEquationRow(1);
            EXPECT_TRUE(Enabled(store, D::kOKButton));
            Type(store, D::kCoefficient0, L"3");
            dlg.OnParameterEdit(0);
            EXPECT_EQ(record.m_box->GetModel()->GetCoefficients(), (std::vector<double>{3, 1}));
            EXPECT_TRUE(record.m_box->mFitValid);
            return PressOK(dlg, store);
        });
    EXPECT_EQ(answer, 1);
    const std::vector<GUIHelperDataCurveFit*> boxes = BoxesOnGraph();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->GetModel()->GetCoefficients(), (std::vector<double>{3, 1}));
}

// OK without a fit to keep says why and leaves the window open; it is no failed check.
TEST_F(CurveFitDialog, OKWithoutAValidFitSaysWhyAndKeepsTheWindowOpen) {
    PlotLine();
    StScriptMessageBoxes boxes;
    const int32_t answer = RunCommand(
        kMsgGraphModel, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& record) {
            record.m_box->mFitValid = false;
            EXPECT_FALSE(dlg.OnOK());
            EXPECT_EQ(boxes.Requests().size(), 1u);
            EXPECT_FALSE(boxes.Requests().empty() || boxes.Requests().front().message.empty());
            record.m_box->mFitValid = true;
            return PressOK(dlg, store);
        });
    EXPECT_EQ(answer, 1);
}

// A sine fitted where the spacing gives no Nyquist limit asks first; No keeps the dialog open with
// the box still among the temporary objects (a later Cancel deletes it with them), Yes hands it over.
TEST_F(CurveFitDialog, ASineWithSpacingZeroAsksTheNyquistQuestionAndNoKeepsTheBox) {
    std::vector<double> t;
    for (int i = 0; i <= 60; ++i)
        t.push_back(0.1 * i);
    PlotTrace(t, [](double v) { return 2 * std::sin(1.5 * v + 0.3) + 0.5; });
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        SCurveFitDlgRecord record = Record();
        record.m_xSpacing = 0;
        StScriptMessageBoxes boxes({answer == 1 ? -8 : -9}); // Yes, No
        GUIHelperDataCurveFit* handed = nullptr;
        const bool ok =
            RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& r) {
                Choose(dlg, store, D::kSineEquation);
                EXPECT_EQ(dlg.GetSelectedEquation(), D::kSineEquation);
                dlg.OnTryFit();
                EXPECT_TRUE(Enabled(store, D::kOKButton));
                OSSetCheckState(store, D::kCreateColumn, true);
                const bool accepted = PressOK(dlg, store);
                EXPECT_EQ(boxes.Requests().size(), 1u);
                EXPECT_TRUE(r.m_bCreateColumn); // stored whatever the answer
                const GStdObject* temporary = GetApplicationBrain()->GetTemporaryObjects();
                EXPECT_EQ(temporary->FindChildByID(r.m_box->GetID()) != nullptr, !accepted);
                if (accepted)
                    handed = r.m_box;
                return accepted;
            });
        EXPECT_EQ(ok, answer == 0 ? false : true);
        if (ok) {
            ASSERT_NE(handed, nullptr);
            delete handed; // the caller's to keep or delete
        }
    }
}

// User equations: Define Function with an existing entry's text and description chooses that entry;
// another description adds one at the end; deleting user equation 0 chooses the last built-in, a later
// one the user equation before it; Delete does nothing on a built-in equation.
TEST_F(CurveFitDialog, UserEquationsAreChosenAddedAndDeleted) {
    PlotLine();
    SCurveFitDlgRecord record = Record();
    record.m_userEquations = {L"A*x^3", L"A*sin(x)"};
    record.m_userDescriptions = {L"Cubic only", L"Wave"};
    const size_t n = GetStringIndexByKey(L"IDSX_LAST_EQU") - GetStringIndexByKey(L"IDSX_EQ1");
    const int32_t N = static_cast<int32_t>(n);
    struct Definition {
        const wchar_t* equation;
        const wchar_t* description;
        int32_t chosen; // index after the definition
        size_t users;   // user equations after it
    };
    const Definition definitions[] = {
        {L"A*x^2+B*x+C", L"Quadratic", 2, 2}, // a built-in one
        {L"A*x^3", L"Cubic only", N, 2},      // a user one
        {L"A*x^3", L"Another", N + 2, 3},     // same text, another description
        {L"B*x^4+A", L"Quartic", N + 3, 4},   // a new one
        {L"A*(", L"Broken", N + 3, 4},        // does not parse: nothing added
    };
    std::vector<SCustomCurveFitRecord> offered;
    size_t next = 0;
    StScriptDialogs script([&](const std::string& name, std::any r) {
        EXPECT_EQ(name, "OSCustomCurveFitDialog");
        auto* custom = std::any_cast<SCustomCurveFitRecord*>(r);
        offered.push_back(*custom);
        if (next >= std::size(definitions))
            return false;
        // Written in the trace's variable, as the user sees it.
        custom->m_equation = ReplaceAllInString(definitions[next].equation, L"x", custom->m_variableName);
        custom->m_description = definitions[next].description;
        ++next;
        return true;
    });
    RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& r) {
        EXPECT_EQ(dlg.GetDisplayedEquations().size(), n + 2);
        for (const Definition& d : definitions) {
            SCOPED_TRACE(d.description);
            dlg.OnDefineFunction();
            EXPECT_EQ(D::RememberedChoice(), d.chosen);
            EXPECT_EQ(r.m_userEquations.size(), d.users);
            EXPECT_EQ(r.m_userDescriptions.size(), d.users);
            EXPECT_EQ(Enabled(store, D::kDeleteFunction), d.chosen >= N);
            // The chosen entry is in the rows and checked.
            const int32_t row = d.chosen - static_cast<int32_t>(dlg.GetTopRow());
            EXPECT_TRUE(row >= 0 && row < D::kRows);
            if (row >= 0 && row < D::kRows)
                EXPECT_TRUE(Checked(store, D::kEquationRow0 + row));
        }
        EXPECT_EQ(r.m_userDescriptions.back(), L"Quartic");
        // The dialog is offered the chosen entry with the function form before it.
        EXPECT_GE(offered.size(), 2u);
        if (offered.size() < 2)
            return false;
        EXPECT_EQ(offered[0].m_equation,
                  L"f(" + offered[0].m_variableName + L")=" + dlg.GetDisplayedEquations()[0]);
        EXPECT_EQ(offered[0].m_description, GetStringByKey(L"IDSX_NAME_EQ1"));
        EXPECT_EQ(offered[0].m_variableName, r.m_box->GetShortVariableName());
        // The last six entries fill the rows when the choice is near the end.
        EXPECT_EQ(dlg.GetTopRow(), n + 4 - 6);

        // A cancelled definition changes nothing.
        dlg.OnDefineFunction();
        EXPECT_EQ(r.m_userEquations.size(), 4u);
        EXPECT_EQ(D::RememberedChoice(), N + 3);

        struct Deletion {
            int32_t from;
            int32_t chosen;
            size_t users;
        };
        for (const Deletion& d :
             {Deletion{N + 2, N + 1, 3}, Deletion{N, N - 1, 2}, Deletion{N - 1, N - 1, 2}}) {
            D::RememberedChoice() = d.from;
            dlg.OnDeleteFunction();
            EXPECT_EQ(D::RememberedChoice(), d.chosen) << d.from;
            EXPECT_EQ(r.m_userEquations.size(), d.users) << d.from;
        }
        EXPECT_EQ(r.m_userDescriptions, (std::vector<std::wstring>{L"Wave", L"Quartic"}));
        return false;
    });
}

// Equations defined in a showing that is then cancelled stay in the document, are written with it,
// and the next showing offers them; a remembered user equation that is gone starts at equation 0.
TEST_F(CurveFitDialog, UserEquationsOfACancelledShowingStayInTheDocument) {
    PlotLine();
    StScriptMessageBoxes boxes;
    auto define = [](const std::string& name, std::any r) {
        if (name != "OSCustomCurveFitDialog")
            return false;
        auto* custom = std::any_cast<SCustomCurveFitRecord*>(r);
        custom->m_equation = L"A*exp(" + custom->m_variableName + L")+B";
        custom->m_description = L"Growth";
        return true;
    };
    size_t n = 0;
    RunCommand(
        kMsgGraphCurveFit,
        [&](GCurveFitDlg& dlg, SPlatformDialog*, SCurveFitDlgRecord&) {
            n = dlg.GetBuiltInCount();
            dlg.OnDefineFunction();
            return false;
        },
        define);
    GDocument* document = fApp.GetDocument();
    ASSERT_EQ(document->GetCustomCurveFits().size(), 1u);
    EXPECT_EQ(document->GetCustomCurveFitDescriptions(), std::vector<std::wstring>{L"Growth"});
    std::wostringstream out;
    document->WriteToXKDXStream(out);
    EXPECT_NE(out.str().find(L"<CustomCurveFit>"), std::wstring::npos);
    EXPECT_EQ(D::RememberedChoice(), static_cast<int32_t>(n));

    // Offered again, and chosen as it was left.
    RunCommand(kMsgGraphCurveFit, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& record) {
        EXPECT_EQ(dlg.GetSelectedEquation(), D::kUserEquation);
        EXPECT_EQ(record.m_box->GetModel()->GetModelType(), D::kUserEquation);
        EXPECT_TRUE(Enabled(store, D::kDeleteFunction));
        dlg.OnDeleteFunction();
        return false;
    });
    EXPECT_EQ(fOffered, std::vector<std::wstring>{MakeEquationStorageText(L"A*exp(x)+B", L"x")});
    EXPECT_TRUE(document->GetCustomCurveFits().empty());

    // The remembered choice points past the list now: the next showing starts at 0.
    D::RememberedChoice() = static_cast<int32_t>(n) + 3;
    RunCommand(kMsgGraphCurveFit, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
        EXPECT_EQ(dlg.GetSelectedEquation(), 0);
        EXPECT_TRUE(Checked(store, D::kEquationRow0));
        return false;
    });
}

// Lists from a document of unequal length keep the common length, traced.
TEST_F(CurveFitDialog, UserListsOfUnequalLengthKeepTheCommonLength) {
    PlotLine();
    SCurveFitDlgRecord record = Record();
    record.m_userEquations = {L"A*x^3", L"A*sin(x)", L"A+x"};
    record.m_userDescriptions = {L"Cubic only"};
    TraceCapture trace;
    RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog*, SCurveFitDlgRecord& r) {
        EXPECT_EQ(dlg.GetDisplayedEquations().size(), dlg.GetBuiltInCount() + 1);
        EXPECT_EQ(r.m_userEquations, std::vector<std::wstring>{L"A*x^3"});
        return false;
    });
    EXPECT_NE(trace.Text().find(L"unequal length"), std::wstring::npos);
}

// Cancel deletes the trial model; the box goes with the preview graph.
TEST_F(CurveFitDialog, CancelDeletesTheTrialModelAndTheBox) {
    PlotLine();
    const size_t temporaryBefore = TemporaryChildren();
    uint32_t modelID = 0;
    RunCommand(kMsgGraphCurveFit, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& record) {
        modelID = record.m_box->mFunctionModelID;
        dlg.OnTryFit();
        return false;
    });
    EXPECT_NE(modelID, 0u);
    EXPECT_EQ(GUIHelperDataCurveFit::GetCurveFitFunctionModel(modelID), nullptr);
    EXPECT_TRUE(BoxesOnGraph().empty());
    EXPECT_EQ(TemporaryChildren(), temporaryBefore);
}

// Cancel leaves the document as it was, whatever the window did: the trial model and the hidden data
// set made for it are gone when the command goes on (the window's end delivers nothing first), and so
// is the command's undo step.
TEST_F(CurveFitDialog, CancelLeavesTheDocumentItsStepsAndItsModifiedStateAsTheyWere) {
    PlotLine();
    DeliverAllPendingMessages();
    struct SCase {
        const char* name;
        Play play;
    };
    const SCase cases[] = {
        {"opened and cancelled", [](GCurveFitDlg&, SPlatformDialog*, SCurveFitDlgRecord&) { return false; }},
        {"cancelled after Try Fit",
         [](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
             dlg.OnEquationRow(2);
             dlg.OnTryFit();
             EXPECT_TRUE(Enabled(store, D::kOKButton));
             return false;
         }},
        {"cancelled after a typed coefficient",
         [](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
             dlg.OnEquationRow(1);
             Type(store, D::kCoefficient0, L"2");
             dlg.OnParameterEdit(0);
             return false;
         }},
    };
    GDocument* document = fApp.GetDocument();
    for (const SCase& c : cases) {
        fApp.ClearUndoAndRedo();
        document->SetModified(false);
        const std::wstring before = Written(document);
        RunCommand(kMsgGraphCurveFit, c.play);
        EXPECT_EQ(FirstMarkupDifference(before, Written(document)), "") << c.name;
        EXPECT_EQ(fApp.GetUndoCount(), 0u) << c.name;
        EXPECT_FALSE(document->IsModified()) << c.name;
        EXPECT_EQ(GetCurveFitDataSet(false), nullptr) << c.name;
    }
}

// Without the preference for automatic fits the dialog opens manual: no Automatic, no Try Fit, OK on.
// Create Column shows its two companions only while it is checked; Help opens the curve-fit page.
TEST_F(CurveFitDialog, WithoutAutomaticFitsTheDialogOpensManual) {
    PlotLine();
    GApplicationBrain::GetAppPrefs()->m_bAllowAutomaticCurveFit = false;
    RunCommand(kMsgGraphCurveFit, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& record) {
        EXPECT_FALSE(record.m_bAutomaticAllowed);
        EXPECT_FALSE(Enabled(store, D::kAutomatic));
        EXPECT_TRUE(Checked(store, D::kManual));
        EXPECT_FALSE(Enabled(store, D::kTryFit));
        EXPECT_TRUE(Enabled(store, D::kOKButton));
        EXPECT_TRUE(record.m_box->mFitValid); // drawn at once with every coefficient 1
        EXPECT_EQ(record.m_box->GetModel()->GetCoefficients(), std::vector<double>{1});
        for (bool on : {true, false}) {
            OSSetCheckState(store, D::kCreateColumn, on);
            dlg.OnCreateColumn();
            EXPECT_EQ(Shown(store, D::kPlotColumn), on);
            EXPECT_EQ(Shown(store, D::kShowCurveFit), on);
        }
        dlg.OnHelp();
        EXPECT_EQ(OSLastHelpTopic(), 16u);
        return false;
    });
    GApplicationBrain::GetAppPrefs()->m_bAllowAutomaticCurveFit = true;
}

// A sine set by hand in model mode is never questioned: the Automatic button is off.
TEST_F(CurveFitDialog, ASineModelIsNeverQuestioned) {
    PlotLine();
    SCurveFitDlgRecord record = Record(false);
    record.m_xSpacing = 0;
    StScriptMessageBoxes boxes;
    const bool ok = RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
        Choose(dlg, store, D::kSineEquation);
        return PressOK(dlg, store);
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(boxes.Requests().empty());
    if (ok)
        delete record.m_box;
}

// Define Function and a row's step through their own dialogs' logic: the equation dialog shows the
// chosen entry after the function form and refuses an equation that does not check; the step dialog
// takes a typed step for the up and down buttons.
TEST_F(CurveFitDialog, TheEquationAndStepDialogsPlayedThroughTheirLogic) {
    PlotLine();
    SCurveFitDlgRecord record = Record();
    struct Answer {
        const wchar_t* equation;
        bool accepted;
    };
    std::vector<Answer> answers{{L"A*(", false}, {L"A*t^2+B", true}};
    std::wstring label, shown;
    size_t refusals = 0;
    StScriptDialogs script([&](const std::string& name, std::any r) {
        SPlatformDialog* store = OSNewDialogStore();
        bool ok = false;
        if (name == "OSCustomCurveFitDialog") {
            for (int32_t id : {GCustomCurveFitDlg::kEquationEdit, GCustomCurveFitDlg::kDescriptionEdit,
                               GCustomCurveFitDlg::kFunctionFormLabel})
                OSAddControl(store, id, EControlKind::kText);
            GCustomCurveFitDlg custom;
            custom.Initialize(store, std::any_cast<SCustomCurveFitRecord*>(r));
            label = OSControlState(store, GCustomCurveFitDlg::kFunctionFormLabel)->text;
            shown = OSControlState(store, GCustomCurveFitDlg::kEquationEdit)->text;
            StScriptMessageBoxes boxes;
            for (const Answer& a : answers) {
                OSSetControlText(store, GCustomCurveFitDlg::kEquationEdit, a.equation);
                OSSetControlText(store, GCustomCurveFitDlg::kDescriptionEdit, L"Parabola");
                ok = custom.OnOK();
                EXPECT_EQ(ok, a.accepted) << a.equation;
                if (ok)
                    break;
            }
            refusals = boxes.Requests().size();
        } else if (name == "OSSetDeltaDialog") {
            for (int32_t id : {GSetDeltaDlg::kCoefficientLabel, GSetDeltaDlg::kDeltaEdit,
                               GSetDeltaDlg::kInstructionsLabel})
                OSAddControl(store, id, EControlKind::kText);
            GSetDeltaDlg delta;
            delta.Initialize(store, std::any_cast<SSetDeltaRecord*>(r));
            OSSetControlText(store, GSetDeltaDlg::kDeltaEdit, L"0.25");
            ok = delta.OnOK();
        }
        OSDeleteDialogStore(store);
        return ok;
    });
    RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& r) {
        Choose(dlg, store, 2);
        dlg.OnDefineFunction();
        EXPECT_EQ(label, L"f(t)=");
        EXPECT_EQ(shown, dlg.GetDisplayedEquations()[2]);
        EXPECT_EQ(refusals, 1u);
        EXPECT_EQ(r.m_userEquations, std::vector<std::wstring>{MakeEquationStorageText(L"A*t^2+B", L"t")});
        EXPECT_EQ(r.m_userDescriptions, std::vector<std::wstring>{L"Parabola"});
        EXPECT_EQ(dlg.GetSelectedEquation(), D::kUserEquation);
        EXPECT_EQ(r.m_box->GetModel()->GetCoefficientCount(), 2u);

        dlg.OnDelta(1);
        EXPECT_EQ(dlg.GetStep(1), 0.25);
        OSSetControlText(store, D::kCoefficient0 + 1, L"1");
        dlg.OnSpinUpDown(1, false);
        EXPECT_EQ(Text(store, D::kCoefficient0 + 1), L"0.75");
        return false;
    });
}

// A model chosen in the window takes a name of its own among the data, as one read back by Redo or an
// open does: a second model of the same equation is numbered.
TEST_F(CurveFitDialog, TwoModelsOfOneEquationTakeNamesOfTheirOwn) {
    PlotLine();
    for (int run = 0; run < 2; ++run) {
        const int32_t answer =
            RunCommand(kMsgGraphModel, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
                Choose(dlg, store, 1);
                return PressOK(dlg, store);
            });
        ASSERT_EQ(answer, 1) << run;
    }
    GDataSet* fits = GetCurveFitDataSet(false);
    ASSERT_NE(fits, nullptr);
    std::vector<std::wstring> names;
    for (uint32_t id : fits->GetChildIDsOfType(kTypeFunctionModel))
        if (auto* model = dynamic_cast<GFunctionModel*>(fits->GetGData(id)))
            names.push_back(model->m_name);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(names[0], names[1]);
    EXPECT_EQ(names[1], names[0] + L" 2");
}
