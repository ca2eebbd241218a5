// The options windows of the analysis boxes under Xvfb, run through their launchers and the page's own
// option edits with the shell's dialog responder: undecided settings on several boxes, the precision
// pop-up, the statistics precision override, and boxes a document brought without their data.
#include "GuiBoxOptionsSupport.h"

#include "core/GTextUtils_Resources.h"

using namespace guidialog;
using namespace guiboxoptions;

namespace {

// ---- Curve-fit and linear-fit boxes.

struct SFitForm {
    // Goes into the scoped trace, so a failure names the window it came from.
    const char* name;
    // Picks the dialog class the test waits for and is also passed to the launcher, so the two
    // agree on which window opens.
    bool linear;
    // Control IDs, filled by position in kFitForms. They all have the same type, so a swapped pair
    // still compiles and makes a case read or click another control.
    int32_t popup, decimalPlaces, sigFigs, uncertainty, showObject, entireRange;
};
// Both windows offer the same settings under different control IDs, which lets one list of cases
// run on each of them.
const SFitForm kFitForms[] = {
    {"curve fit", false, 1697, 1694, 1699, 1700, 1698, 1701},
    {"linear fit", true, 2190, 2189, 2193, 2192, 2191, 2194},
};

// What one showing of a fit form saw when it opened.
struct SFitShown {
    // Where a case expects a grey box or a disabled one, the starting value is the opposite, so a
    // window that never opened fails the check.
    bool decimalOn = false, sigFigsOn = false, showObjectDefinite = true, uncertaintyEnabled = true;
    // GTK reports -1 for no active row, so -2 can only mean that nothing was read.
    int32_t popupRow = -2;
    std::string popupText;
};

// Only sets up the wait and returns; the caller opens the window afterwards. The form and the
// snapshot are held by reference and must outlive the showing, while play is copied, so a
// temporary may be passed. The snapshot is taken before play runs, so it holds the opening state
// and not the effect of the clicks.
template <class TDialog>
void PlayFit(const SFitForm& form, SFitShown& shown, const std::function<void(LXDialog&)>& play) {
    WhenShown<TDialog>([&form, &shown, play](TDialog& dialog) {
        shown.decimalOn = ControlAs<Gtk::RadioButton>(dialog, form.decimalPlaces)->get_active();
        shown.sigFigsOn = ControlAs<Gtk::RadioButton>(dialog, form.sigFigs)->get_active();
        shown.showObjectDefinite = ControlAs<LXWidgetTriStateCheck>(dialog, form.showObject)->IsDefinite();
        shown.uncertaintyEnabled = ControlAs<Gtk::Widget>(dialog, form.uncertainty)->is_sensitive();
        // One control is read in two ways: the row tells whether anything is chosen, the text
        // tells which digits the user sees.
        shown.popupRow = ControlAs<Gtk::ComboBox>(dialog, form.popup)->get_active_row_number();
        shown.popupText = ControlAs<Gtk::ComboBoxText>(dialog, form.popup)->get_active_text();
        play(dialog);
    });
}

// Each case changes a default record, acts in the window, presses OK and then checks two things:
// what the window showed on opening and what OK wrote back into the record.
TEST_F(BoxOptionsTest, FitFormsShowUndecidedSettingsAndKeepThemUntouched) {
    // One scenario: prepare runs before the window opens, play inside it and check after the
    // launcher has returned.
    struct Case {
        const char* name;
        std::function<void(SGUIHelperDataCurveFitDlgOptions&)> prepare;
        std::function<void(LXDialog&, const SFitForm&)> play; // before OK
        std::function<void(const SFitShown&, const SGUIHelperDataCurveFitDlgOptions&, const SFitForm&)> check;
    };
    const Case cases[] = {
        {"a mixed record: grey boxes, no precision radio, untouched settings stay undecided",
         [](SGUIHelperDataCurveFitDlgOptions& r) {
             // A cleared "Given" flag marks a setting as undecided. The 3 is still stored beneath
             // its flag, and OK has to leave both the flag and the number alone.
             r.m_bVisibleGiven = false;
             r.m_bDecimalGiven = false;
             r.m_bPrecisionGiven = false;
             r.m_precision = 3;
         },
         [](LXDialog&, const SFitForm&) {},
         [](const SFitShown& s, const SGUIHelperDataCurveFitDlgOptions& r, const SFitForm&) {
             EXPECT_FALSE(s.decimalOn || s.sigFigsOn);
             EXPECT_FALSE(s.showObjectDefinite);
             // With the kind and the digits both undecided, the pop-up has no active row.
             EXPECT_EQ(s.popupRow, -1);
             EXPECT_FALSE(r.m_bVisibleGiven);
             EXPECT_FALSE(r.m_bDecimalGiven);
             EXPECT_FALSE(r.m_bPrecisionGiven);
             EXPECT_EQ(r.m_precision, 3);
         }},
        {"kind undecided, precision decided: OK without a chosen row keeps the precision",
         [](SGUIHelperDataCurveFitDlgOptions& r) {
             // Only the kind is open here. The pop-up shows no row although the precision is
             // decided, so OK must not read the empty choice as a new precision: 5 stays 5 and
             // stays decided.
             r.m_bDecimalGiven = false;
             r.m_precision = 5;
         },
         [](LXDialog&, const SFitForm&) {},
         [](const SFitShown& s, const SGUIHelperDataCurveFitDlgOptions& r, const SFitForm&) {
             EXPECT_EQ(s.popupRow, -1);
             EXPECT_TRUE(r.m_bPrecisionGiven);
             EXPECT_EQ(r.m_precision, 5);
             EXPECT_FALSE(r.m_bDecimalGiven);
         }},
        {"the user's kind and row are stored and decided",
         [](SGUIHelperDataCurveFitDlgOptions& r) {
             r.m_bDecimalGiven = false;
             r.m_bPrecisionGiven = false;
         },
         [](LXDialog& d, const SFitForm& f) {
             // The kind is chosen first because that refills the pop-up; the row then counts in
             // the new list, where row 2 of the decimal places is the value 2.
             Click(d, f.decimalPlaces);
             ControlAs<Gtk::ComboBox>(d, f.popup)->set_active(2); // "2" of 0, 1, 2...
         },
         [](const SFitShown&, const SGUIHelperDataCurveFitDlgOptions& r, const SFitForm&) {
             EXPECT_TRUE(r.m_bDecimalGiven && r.m_bDecimal);
             EXPECT_TRUE(r.m_bPrecisionGiven);
             EXPECT_EQ(r.m_precision, 2);
         }},
        {"a kind chosen alone leaves the digits undecided",
         [](SGUIHelperDataCurveFitDlgOptions& r) {
             // The click on the significant figures decides the kind and refills the pop-up, but
             // no row is chosen by hand, so the precision flag has to stay cleared.
             r.m_bDecimalGiven = false;
             r.m_bPrecisionGiven = false;
             r.m_precision = 3;
         },
         [](LXDialog& d, const SFitForm& f) { Click(d, f.sigFigs); },
         [](const SFitShown&, const SGUIHelperDataCurveFitDlgOptions& r, const SFitForm&) {
             EXPECT_TRUE(r.m_bDecimalGiven);
             EXPECT_FALSE(r.m_bDecimal);
             EXPECT_FALSE(r.m_bPrecisionGiven) << "the refilled pop-up is the program's, not the user's";
         }},
        {"a grey box clicked becomes decided and toggled",
         [](SGUIHelperDataCurveFitDlgOptions& r) {
             // The stored value beneath the grey state is false, so one click has to give true as
             // well as set the flag. Starting from true would not show that the box toggled.
             r.m_bVisibleGiven = false;
             r.m_bVisible = false;
         },
         [](LXDialog& d, const SFitForm& f) { Click(d, f.showObject); },
         [](const SFitShown&, const SGUIHelperDataCurveFitDlgOptions& r, const SFitForm&) {
             EXPECT_TRUE(r.m_bVisibleGiven);
             EXPECT_TRUE(r.m_bVisible);
         }},
        {"uncertainty unavailable greys the box of the curve-fit form only",
         [](SGUIHelperDataCurveFitDlgOptions& r) { r.m_bUncertaintyUnavailable = true; },
         [](LXDialog&, const SFitForm&) {},
         [](const SFitShown& s, const SGUIHelperDataCurveFitDlgOptions&, const SFitForm& f) {
             // The form's own flag serves as the expected value: true for the linear window, whose
             // box stays enabled, and false for the curve-fit window, whose box is greyed.
             EXPECT_EQ(s.uncertaintyEnabled, f.linear);
         }},
    };
    // Two forms times six cases make twelve windows, opened one after another.
    for (const SFitForm& form : kFitForms)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(form.name) + ": " + c.name);
            // A new record for each window, so that flags decided in one case cannot reach the
            // next.
            SGUIHelperDataCurveFitDlgOptions record;
            // Cleared before prepare runs, so that only the last case, which sets it again, sees
            // the uncertainty as unavailable.
            record.m_bUncertaintyUnavailable = false;
            c.prepare(record);
            SFitShown shown;
            // The references to the case and the form hold because the launcher below returns
            // within the same iteration. OK is pressed here for every case, so a case's own play
            // must leave the window open.
            const auto play = [&c, &form](LXDialog& d) {
                c.play(d, form);
                // The picture is tied to the word "mixed" in the case's name; renaming that case
                // would silently stop the screenshots.
                if (std::string(c.name).find("mixed") != std::string::npos)
                    Shoot(form.linear ? "linearfit-options" : "curvefit-options");
                Click(d, LXDialog::kOKButtonID);
            };
            // The type waited for has to be the window the launcher opens for the same flag, and
            // the wait has to be in place before the launcher runs.
            if (form.linear)
                PlayFit<LXHelperLinearFitOptionsDlg>(form, shown, play);
            else
                PlayFit<LXHelperCurveFitOptionsDlg>(form, shown, play);
            // Returns once play has pressed OK, so the snapshot and the record are both complete
            // when check reads them.
            EXPECT_TRUE(OSHelperFitOptionsDialog(record, form.linear));
            c.check(shown, record, form);
        }
}

// Two boxes are edited in one window through the page. Whatever differs between them opens
// undecided, and OK without a change must give each box its own values back.
TEST_F(BoxOptionsTest, FitBoxesDifferingInVisibilityKeepTheirsThroughTheRealEdit) {
    for (const SFitForm& form : kFitForms) {
        SCOPED_TRACE(form.name);
        // The model type follows the form: type 1, a line, for the linear window and type 2, a
        // quadratic, for the curve-fit window.
        GUIHelperDataCurveFit* a = AddFit(form.linear ? 1 : 2);
        GUIHelperDataCurveFit* b = AddFit(form.linear ? 1 : 2);
        // Visibility and digits are made to differ, while the kind of precision is left the same
        // for both boxes.
        b->SetVisible(false);
        a->SetPrecision(3);
        b->SetPrecision(5);
        SFitShown shown;
        const auto ok = [](LXDialog& d) { Click(d, LXDialog::kOKButtonID); };
        if (form.linear)
            PlayFit<LXHelperLinearFitOptionsDlg>(form, shown, ok);
        else
            PlayFit<LXHelperCurveFitOptionsDlg>(form, shown, ok);
        EXPECT_TRUE(world->page->EditHelperDataCurveFitOptions({a, b}, form.linear, true));
        EXPECT_FALSE(shown.showObjectDefinite);
        // The kind is shared, so the pop-up shows the first box's digits; they are undecided all the
        // same, and OK gives neither box the other's.
        EXPECT_EQ(shown.popupText, "3");
        EXPECT_TRUE(a->IsVisible());
        EXPECT_FALSE(b->IsVisible());
        EXPECT_EQ(a->GetPrecision(), 3);
        EXPECT_EQ(b->GetPrecision(), 5);
    }
}

// ---- Integral and statistics boxes.

struct SBoxForm {
    const char* name;
    // Filled by position in BoxForms, like the fit forms' IDs, so the order there has to match
    // this one.
    int32_t popup, decimalPlaces, sigFigs, showObject, entireRange, appearance;
    // Runs the form's launcher on the record: true on OK.
    std::function<bool(SHelperDataBoxOptions&)> run;
    // Chooses the record type the form is run on and the result expected when the precision
    // override is on.
    bool isStatistics;
};

// Restores the record's own type before wrapping its address. A std::any gives up its content only
// under the exact type stored, so a pointer to the base would not be found by a cast to the
// derived pointer.
template <class TRecord> bool RunBoxForm(const char* dialog, SHelperDataBoxOptions& options) {
    // The cast is unchecked: the record must really be a TRecord, which the test ensures by
    // creating it from the same form's isStatistics flag.
    auto& record = static_cast<TRecord&>(options);
    return AnswerDialog(dialog, std::any(&record));
}

std::vector<SBoxForm> BoxForms() {
    return {{"integral", 2159, 2158, 2161, 2160, 2162, 2157,
             [](SHelperDataBoxOptions& r) {
                 return RunBoxForm<SGUIHelperDataIntegralDlgOptions>("OSHelperIntegralOptionsDialog", r);
             },
             false},
            {"statistics", 2725, 2724, 2727, 2726, 2728, 2723,
             [](SHelperDataBoxOptions& r) {
                 return RunBoxForm<SGUIHelperDataStatisticsDlgOptions>("OSHelperStatisticsOptionsDialog", r);
             },
             true}};
}

// Returns the base pointer for either record type, so that both branches of the conditional that
// picks a record have one common type.
template <class TRecord> std::unique_ptr<SHelperDataBoxOptions> NewBoxRecord() {
    return std::make_unique<TRecord>();
}

// The same idea as the fit forms' test, on records that share a base. Here the opening state is
// checked inside play, while the window is open, and not through a snapshot.
TEST_F(BoxOptionsTest, IntegralAndStatisticsFormsKeepUndecidedSettings) {
    struct Case {
        const char* name;
        // Replaces two resource texts for the duration of the case; the integral form runs under
        // them too, to show that it is not affected.
        bool overrideOn;
        std::function<void(SHelperDataBoxOptions&)> prepare;
        std::function<void(LXDialog&, const SBoxForm&)> play;
        std::function<void(const SHelperDataBoxOptions&, const SBoxForm&)> check;
    };
    const Case cases[] = {
        {"a mixed record: untouched settings stay undecided", false,
         [](SHelperDataBoxOptions& r) {
             r.m_visibleGiven = false;
             r.m_entireRangeGiven = false;
             r.m_precisionKindGiven = false;
             r.m_precisionGiven = false;
             r.m_precision = 3;
         },
         [](LXDialog& d, const SBoxForm& f) {
             EXPECT_FALSE(ControlAs<LXWidgetTriStateCheck>(d, f.showObject)->IsDefinite());
             EXPECT_FALSE(ControlAs<LXWidgetTriStateCheck>(d, f.entireRange)->IsDefinite());
             EXPECT_FALSE(ControlAs<Gtk::RadioButton>(d, f.decimalPlaces)->get_active());
             EXPECT_FALSE(ControlAs<Gtk::RadioButton>(d, f.sigFigs)->get_active());
             EXPECT_EQ(ControlAs<Gtk::ComboBox>(d, f.popup)->get_active_row_number(), -1);
         },
         [](const SHelperDataBoxOptions& r, const SBoxForm&) {
             EXPECT_FALSE(r.m_visibleGiven || r.m_entireRangeGiven || r.m_precisionKindGiven ||
                          r.m_precisionGiven);
             EXPECT_EQ(r.m_precision, 3);
         }},
        {"kind undecided, precision decided: OK without a chosen row keeps the precision", false,
         [](SHelperDataBoxOptions& r) {
             // The record still holds decimal places beneath the undecided kind. Neither radio
             // button shows it, but the pop-up does offer the digits, unlike in the fit forms,
             // which show no row in this state.
             r.m_precisionKindGiven = false;
             r.m_precisionDecimal = true;
             r.m_precision = 3;
         },
         [](LXDialog& d, const SBoxForm& f) {
             EXPECT_FALSE(ControlAs<Gtk::RadioButton>(d, f.decimalPlaces)->get_active());
             EXPECT_EQ(ControlAs<Gtk::ComboBoxText>(d, f.popup)->get_active_text(), "3");
         },
         [](const SHelperDataBoxOptions& r, const SBoxForm&) {
             EXPECT_FALSE(r.m_precisionKindGiven);
             EXPECT_TRUE(r.m_precisionGiven);
             EXPECT_EQ(r.m_precision, 3);
         }},
        {"a chosen kind and row are stored", false,
         [](SHelperDataBoxOptions& r) {
             r.m_precisionKindGiven = false;
             r.m_precisionGiven = false;
         },
         [](LXDialog& d, const SBoxForm& f) {
             // Significant figures begin at 1 and decimal places at 0, so row 0 means 1 here,
             // whereas a row of the decimal places equals its value.
             Click(d, f.sigFigs);
             ControlAs<Gtk::ComboBox>(d, f.popup)->set_active(0); // "1" for significant figures
         },
         [](const SHelperDataBoxOptions& r, const SBoxForm&) {
             EXPECT_TRUE(r.m_precisionKindGiven);
             EXPECT_FALSE(r.m_precisionDecimal);
             EXPECT_TRUE(r.m_precisionGiven);
             EXPECT_EQ(r.m_precision, 1);
         }},
        {"with the precision override the statistics kind and row are ignored", true,
         [](SHelperDataBoxOptions& r) {
             // Starts from significant figures and 4, so that the later choice of decimal places
             // and row 1 differs from the record in both the kind and the digits.
             r.m_precisionDecimal = false;
             r.m_precision = 4;
             r.m_visibleGiven = false;
         },
         [](LXDialog& d, const SBoxForm& f) {
             Click(d, f.decimalPlaces);
             ControlAs<Gtk::ComboBox>(d, f.popup)->set_active(1);
             Click(d, f.showObject);
         },
         [](const SHelperDataBoxOptions& r, const SBoxForm& f) {
             // The integral form stores the choice, decimal places with 1. The statistics form
             // keeps significant figures with 4, yet still takes the visibility, so the override
             // covers the precision only.
             EXPECT_EQ(r.m_precisionDecimal, !f.isStatistics);
             EXPECT_EQ(r.m_precision, f.isStatistics ? 4 : 1);
             EXPECT_TRUE(r.m_visibleGiven);
         }},
    };
    for (const SBoxForm& form : BoxForms())
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(form.name) + ": " + c.name);
            // Both stay null unless the case asks for the override. They live to the end of the
            // iteration, past the window's closing and the check.
            std::unique_ptr<StReplaceKeyText> ignore, places;
            if (c.overrideOn) {
                ignore = std::make_unique<StReplaceKeyText>(L"IDSX_IGNORE_STATISTICS_OPTIONS", L"1");
                places = std::make_unique<StReplaceKeyText>(L"IDSX_STATISTICS_OPTIONS_DLG_PRECISION", L"3");
            }
            std::unique_ptr<SHelperDataBoxOptions> record =
                form.isStatistics ? NewBoxRecord<SGUIHelperDataStatisticsDlgOptions>()
                                  : NewBoxRecord<SGUIHelperDataIntegralDlgOptions>();
            c.prepare(*record);
            bool shown = false;
            // Waits for the common base class, so one wait serves both windows.
            WhenShown<LXDialog>([&](LXDialog& d) {
                shown = true;
                c.play(d, form);
                if (std::string(c.name).find("mixed") != std::string::npos)
                    Shoot(std::string(form.name) + "-options");
                Click(d, LXDialog::kOKButtonID);
            });
            EXPECT_TRUE(form.run(*record));
            // Shows that the callback ran; without it, the expectations inside play could have
            // been skipped unnoticed.
            EXPECT_TRUE(shown);
            c.check(*record, form);
        }
}

// The two boxes start with different kinds, so the kind opens undecided. An explicit choice has to
// reach both boxes, while the visibility, which also differs, is left alone.
TEST_F(BoxOptionsTest, IntegralBoxesTakeAChosenPrecisionThroughTheRealEdit) {
    auto* a = AddBox<GUIHelperDataIntegral>();
    auto* b = AddBox<GUIHelperDataIntegral>();
    a->SetPrecisionDecimal(true);
    b->SetPrecisionDecimal(false);
    b->SetVisible(false);
    WhenShown<LXHelperIntegralOptionsDlg>([](LXHelperIntegralOptionsDlg& d) {
        // The integral form's decimal places button, then its pop-up, where row 3 is the value 3.
        Click(d, 2158);
        ControlAs<Gtk::ComboBox>(d, 2159)->set_active(3);
        Click(d, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(world->page->EditHelperDataIntegralOptions({a, b}));
    for (GUIHelperDataIntegral* box : {a, b}) {
        EXPECT_TRUE(box->IsPrecisionDecimal());
        EXPECT_EQ(box->GetPrecision(), 3);
    }
    EXPECT_TRUE(a->IsVisible());
    EXPECT_FALSE(b->IsVisible()) << "the undecided visibility stays each box's";
    // One edit of two boxes records one undo step, not one for each box.
    EXPECT_EQ(world->host.undoSteps, std::vector<std::wstring>{L"IDSX_ONHELPERINTEGRALOPTIONS"});
}

// Changes the kind and the row before leaving the window, so that a setting written early, before
// OK, would show up in the box.
TEST_F(BoxOptionsTest, CancelAndClosingLeaveTheBoxesAsTheyWere) {
    auto* box = AddBox<GUIHelperDataStatistics>();
    // Differs from the 1 that row 1 of the decimal places would give.
    box->SetPrecision(4);
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "closed" : "cancelled");
        WhenShown<LXHelperStatisticsOptionsDlg>([close](LXHelperStatisticsOptionsDlg& d) {
            Click(d, 2724);
            ControlAs<Gtk::ComboBox>(d, 2725)->set_active(1);
            // The response GTK sends when the user closes the window by its frame instead of
            // pressing a button.
            if (close)
                d.response(Gtk::RESPONSE_DELETE_EVENT);
            else
                Click(d, LXDialog::kCancelButtonID);
        });
        EXPECT_FALSE(world->page->EditHelperDataStatisticsOptions({box}));
        EXPECT_EQ(box->GetPrecision(), 4);
        // An edit that was given up must not leave an undo step that restores nothing.
        EXPECT_TRUE(world->host.undoSteps.empty());
    }
}

// The windows are built directly and not run through their launchers, so the Help button can be
// clicked without a callback waiting for the window.
TEST_F(BoxOptionsTest, HelpOpensEachWindowsPageAndLeavesItOpen) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<LXDialog>()> build;
        uint32_t topic;
    };
    // Declared ahead of the cases, whose builders refer to them; the curve-fit and linear-fit
    // windows share one record type and this one record.
    SGUIHelperDataCurveFitDlgOptions fit;
    SGUIHelperDataIntegralDlgOptions integral;
    SGUIHelperDataStatisticsDlgOptions statistics;
    SGUIHelperDataInterpCalcDlgOptions calc;
    const Case cases[] = {
        {"curve fit", [&] { return std::make_unique<LXHelperCurveFitOptionsDlg>(fit); }, 25},
        {"linear fit", [&] { return std::make_unique<LXHelperLinearFitOptionsDlg>(fit); }, 24},
        {"integral", [&] { return std::make_unique<LXHelperIntegralOptionsDlg>(integral); }, 21},
        {"statistics", [&] { return std::make_unique<LXHelperStatisticsOptionsDlg>(statistics); }, 23},
        {"interpolation", [&] { return std::make_unique<LXHelperInterpCalcOptionsDlg>(calc); }, 22},
    };
    // An opener that does nothing keeps a real help page from appearing during the test. The loop
    // below uses only EXPECT checks, so a failure still reaches the line that puts the previous
    // opener back.
    const HelpPageOpener before = SetHelpPageOpener([](const std::wstring&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<LXDialog> dialog = c.build();
        int responses = 0;
        // Connected before the click, to count any response Help might send; a response is what
        // would end a running window.
        dialog->signal_response().connect([&responses](int) { ++responses; });
        Click(*dialog, LXDialog::kHelpButtonID);
        EXPECT_EQ(OSLastHelpTopic(), c.topic);
        EXPECT_EQ(responses, 0);
    }
    SetHelpPageOpener(before);
}

// ---- Boxes from a document that lost their data.

TEST_F(BoxOptionsTest, BoxesOfADocumentWithoutTheirDataOpenWithoutAnAssertion) {
    ReadFixturePage();
    // Starts after the page has been read, so the count at the end concerns the windows and not
    // the reading.
    StRecordAssertions assertions;
    auto* calc = First<GUIHelperDataInterpCalc>();
    auto* integral = First<GUIHelperDataIntegral>();
    auto* stats = First<GUIHelperDataStatistics>();
    // An ASSERT inside ReadFixturePage leaves only that function, so the test goes on after a
    // failed read; this check stops it before the pointers are used.
    ASSERT_TRUE(calc && integral && stats);

    // The calculator's fit names no box of its graph: no row, OK off, the values kept.
    const double y = calc->mYValue;
    // Both start as the opposite of what is expected, so a window that never opened fails.
    int32_t row = 0;
    bool okSensitive = true;
    WhenShown<LXHelperInterpCalcOptionsDlg>([&](LXHelperInterpCalcOptionsDlg& d) {
        row = ControlAs<Gtk::ComboBox>(d, 2170)->get_active_row_number();
        // A valid number in the Y field must not enable OK while no fit is chosen.
        ControlAs<Gtk::Entry>(d, 2172)->set_text("7");
        okSensitive = ControlAs<Gtk::Widget>(d, LXDialog::kOKButtonID)->is_sensitive();
        Shoot("interpcalc-no-fit");
        Click(d, LXDialog::kCancelButtonID);
    });
    EXPECT_FALSE(world->page->EditHelperDataInterpCalcOptions({calc}, true));
    EXPECT_EQ(row, -1);
    EXPECT_FALSE(okSensitive);
    EXPECT_EQ(calc->mYValue, y);

    // Both boxes go through the same steps; only the page's edit differs, chosen by comparing the
    // pointer.
    for (GUIHelperData* box : std::vector<GUIHelperData*>{integral, stats}) {
        const int32_t precision = box->GetPrecision();
        WhenShown<LXDialog>([](LXDialog& d) { Click(d, LXDialog::kOKButtonID); });
        EXPECT_TRUE(box == integral ? world->page->EditHelperDataIntegralOptions({box})
                                    : world->page->EditHelperDataStatisticsOptions({box}));
        EXPECT_EQ(box->GetPrecision(), precision) << "OK without a change applies nothing new";
    }
    EXPECT_EQ(assertions.Count(), 0u);
}

// ---- Interpolation calculators.

TEST_F(BoxOptionsTest, TheCalculatorRecomputesWhatBelongsToTheFitAndTheTypedValue) {
    // The line is added before the curve, which puts it in row 0 of the calculator's pop-up and
    // the curve in row 1.
    GUIHelperDataCurveFit* line = AddFit(1);
    GUIHelperDataCurveFit* curve = AddFit(2);
    auto* calc = AddBox<GUIHelperDataInterpCalc>();
    calc->SetCurveFitHelperID(static_cast<int32_t>(line->GetID()));
    // On y = 2x + 1 this gives x = (9 - 1) / 2 = 4, the value the window has to open with.
    calc->mYValue = 9.0;
    struct Seen {
        int32_t row = -2;
        std::string x, y;
        bool ok = false;
    };
    Seen opened, afterX, afterBadX, afterFit;
    // Reads the row, both fields and the state of OK at one moment, so that the steps in the
    // window can be compared after it has closed.
    const auto look = [](LXDialog& d) {
        Seen seen;
        seen.row = ControlAs<Gtk::ComboBox>(d, 2170)->get_active_row_number();
        seen.x = ControlAs<Gtk::Entry>(d, 2171)->get_text();
        seen.y = ControlAs<Gtk::Entry>(d, 2172)->get_text();
        seen.ok = ControlAs<Gtk::Widget>(d, LXDialog::kOKButtonID)->is_sensitive();
        return seen;
    };
    // The order matters: the second round opens the box as the first left it, with X typed last.
    // Choosing the other fit then has to turn the calculation back to finding X from Y.
    for (bool chooseCurve : {false, true}) {
        SCOPED_TRACE(chooseCurve ? "another fit chosen" : "an X typed");
        WhenShown<LXHelperInterpCalcOptionsDlg>([&](LXHelperInterpCalcOptionsDlg& d) {
            opened = look(d);
            Shoot("interpcalc-options");
            // Text that is no number has to disable OK, and the 4 typed next has to enable it
            // again.
            ControlAs<Gtk::Entry>(d, 2171)->set_text("abc");
            afterBadX = look(d);
            ControlAs<Gtk::Entry>(d, 2171)->set_text("4");
            afterX = look(d);
            if (chooseCurve) {
                ControlAs<Gtk::ComboBox>(d, 2170)->set_active(1);
                afterFit = look(d);
            }
            Click(d, LXDialog::kOKButtonID);
        });
        EXPECT_TRUE(world->page->EditHelperDataInterpCalcOptions({calc}, true));
        if (!chooseCurve) {
            EXPECT_EQ(opened.row, 0);
            EXPECT_TRUE(opened.ok);
            EXPECT_NEAR(std::stod(opened.x), 4.0, 1e-6) << "the X of y = 9 on y = 2x + 1";
            EXPECT_FALSE(afterBadX.ok) << "a typed X that is no number";
            EXPECT_TRUE(afterX.ok);
            // The typed 4 gives 2 * 4 + 1 = 9 on the line.
            EXPECT_NEAR(std::stod(afterX.y), 9.0, 1e-6);
            EXPECT_EQ(calc->mCurveFitHelperID, static_cast<int32_t>(line->GetID()));
            EXPECT_DOUBLE_EQ(calc->mXValue, 4.0);
            EXPECT_FALSE(calc->mComputeXFromY) << "the X was typed last";
        } else {
            // The new fit takes the trace's latest value as its Y and computes its X again.
            EXPECT_EQ(afterFit.row, 1);
            EXPECT_TRUE(afterFit.ok);
            // The trace ends at 21, while the X typed on the line gave 9, so the two texts differ
            // only if the new fit replaced the Y.
            EXPECT_NE(afterFit.y, afterX.y);
            EXPECT_EQ(calc->mCurveFitHelperID, static_cast<int32_t>(curve->GetID()));
            EXPECT_TRUE(calc->mComputeXFromY);
            EXPECT_DOUBLE_EQ(calc->mYValue, std::stod(afterFit.y));
        }
    }
}

// ---- Examine boxes and legends.

TEST_F(BoxOptionsTest, ExamineSizesAreKeptWithinTheStandardRange) {
    // The text typed into the size field, and what the record must hold after OK.
    struct Case {
        const char* typed;
        bool given;
        int32_t size;
    };
    // Sizes run from 8 to 72: 7 is raised, 100 is lowered and 14 is kept. The text "abc" ends at
    // 8, the low end, and not at the 12 the window opened with.
    const Case cases[] = {{"7", true, 8}, {"100", true, 72}, {"14", true, 14}, {"abc", true, 8}};
    auto* box = new GUIHelperPointsTangent(world->page);
    world->page->InsertObject(box);
    // A size kept other than typed is told: the messages are answered.
    StScriptMessageBoxes boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SGUIHelperPointsTangentDlgOptions record;
        record.m_useFontName = true;
        record.m_fontName = L"Sans";
        record.m_useSize = true;
        record.m_size = 12;
        std::string openedSize;
        // Starts at -1, so that the expected 0 can only come from reading the list.
        int32_t fontRows = -1;
        WhenShown<LXHelperExamineOptionsDlg>([&](LXHelperExamineOptionsDlg& d) {
            auto* size = ControlAs<Gtk::ComboBoxEntryText>(d, 1947);
            openedSize = size->get_entry()->get_text();
            fontRows =
                static_cast<int32_t>(ControlAs<Gtk::ComboBox>(d, 1946)->get_model()->children().size());
            if (std::string(c.typed) == "7")
                Shoot("examine-options");
            size->get_entry()->set_text(c.typed);
            Click(d, LXDialog::kOKButtonID);
        });
        EXPECT_TRUE(AnswerDialog("OSHelperExamineOptionsDialog", std::any(&record)));
        EXPECT_EQ(openedSize, "12");
        EXPECT_EQ(fontRows, 0) << "this platform lists no fonts";
        EXPECT_EQ(record.m_useSize, c.given);
        EXPECT_EQ(record.m_size, c.size);
        EXPECT_FALSE(record.m_useFontName) << "no font listed, none chosen";
    }
    // Of the four sizes only 14 is kept as typed and brings no message. The same counter goes on
    // into the next block, which expects a fourth.
    EXPECT_EQ(boxes.Requests().size(), 3u) << "7, 100 and abc are told the size kept";
    // Emptied where it showed the size, the field is refused: the window stays open on it.
    {
        SGUIHelperPointsTangentDlgOptions record;
        record.m_useSize = true;
        record.m_size = 12;
        bool open = false;
        WhenShown<LXHelperExamineOptionsDlg>([&](LXHelperExamineOptionsDlg& d) {
            ControlAs<Gtk::ComboBoxEntryText>(d, 1947)->get_entry()->set_text("");
            Click(d, LXDialog::kOKButtonID);
            // Gives the window time to close if OK had been accepted; only then does its
            // visibility tell that it was refused.
            RunMainLoopFor(50);
            open = d.get_visible();
            // The refused OK leaves the window running, so it has to be ended here for the
            // launcher to return.
            Click(d, LXDialog::kCancelButtonID);
        });
        EXPECT_FALSE(AnswerDialog("OSHelperExamineOptionsDialog", std::any(&record)));
        EXPECT_TRUE(open);
        // An ASSERT, because the next line takes the last request, which an empty list does not
        // have.
        ASSERT_EQ(boxes.Requests().size(), 4u);
        EXPECT_EQ(boxes.Requests().back().message, GetStringByKey(L"IDSX_EXAMINE_SIZE_NEEDED"));
        EXPECT_EQ(record.m_size, 12);
    }
    // Through the page's edit: a size of a document outside the range shows as it is and is brought
    // within it only when OK applies it.
    box->SetSGUIHelperPointsTangentDlgOptions([] {
        SGUIHelperPointsTangentDlgOptions r;
        r.m_useFontName = false;
        r.m_useSize = true;
        // Set directly on the box, past the window's own check, as a document could bring it.
        r.m_size = 200;
        return r;
    }());
    std::string shown;
    WhenShown<LXHelperExamineOptionsDlg>([&](LXHelperExamineOptionsDlg& d) {
        shown = ControlAs<Gtk::ComboBoxEntryText>(d, 1947)->get_entry()->get_text();
        Click(d, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(world->page->EditHelperExamineOptions({box}));
    EXPECT_EQ(shown, "200");
    EXPECT_EQ(box->GetSGUIHelperPointsTangentDlgOptions().m_size, 72);
}

TEST_F(BoxOptionsTest, TheLegendFontRoundTripsThroughItsButton) {
    // A null text for shown means that the button's label is not compared.
    struct Case {
        const char* name;
        bool given;
        const char* shown;
    };
    const Case cases[] = {{"Sans 12 given", true, "Sans 12"}, {"neither given", false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SGUIHelperLegendDlgOptions record;
        record.m_fontNameGiven = c.given;
        // Name and size are filled in both cases, so only the two flags tell whether the font is
        // decided.
        record.m_fontName = L"Sans";
        record.m_fontSizeGiven = c.given;
        record.m_fontSize = 12;
        std::string label;
        WhenShown<LXHelperLegendOptionsDlg>([&](LXHelperLegendOptionsDlg& d) {
            // The button joins the family and the size into one text, such as "Sans 12".
            label = ControlAs<Gtk::FontButton>(d, 2186)->get_font_name();
            if (c.given)
                Shoot("legend-options");
            Click(d, LXDialog::kOKButtonID);
        });
        EXPECT_TRUE(AnswerDialog("OSHelperLegendOptionsDialog", std::any(&record)));
        if (c.shown)
            EXPECT_EQ(label, c.shown);
        // OK without choosing a font must not decide one merely because the button displays some
        // font.
        EXPECT_EQ(record.m_fontNameGiven, c.given);
        EXPECT_EQ(record.m_fontSizeGiven, c.given);
        if (c.given) {
            EXPECT_EQ(record.m_fontName, L"Sans");
            EXPECT_EQ(record.m_fontSize, 12);
        }
    }
}

} // namespace
