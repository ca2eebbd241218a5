// Typing into the windows that stay open over 3,000,000 rows, key by key through the X server as a
// person types: every key arrives, in order, whatever work a key starts (the curve-fit window's
// preview of coefficients set by hand fits all the rows each time), and what the typing leaves is
// what was typed: a number, or a text that is none, which the window tells in plain words.
#include "GuiCurveFitWorld.h"
#include "GuiDialogSupport.h"
#include "LongWorkTestSupport.h"

#include "Linux/gtk/LXProgressWindowHost.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitDlg.h"
#include "Linux/gtk/dialogs/analysis/LXCustomCurveFitDlg.h"
#include "Linux/gtk/dialogs/columns/LXCalcColumnOptsDlg.h"
#include "Linux/gtk/dialogs/columns/LXManualColumnOptsDlg.h"
#include "app/GMenuDispatcher.h"
#include "core/GLongWork.h"
#include "core/GProgressMonitor.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GDataWorld.h"
#include "page/analysis/GUIHelperDataCurveFit.h"

#include <gtkmm/clipboard.h>
#include <gtkmm/textview.h>

#include <cmath>
#include <string>
#include <vector>

#include "GuiKeyboard.h"

using namespace guidialog;
using namespace guikeyboard;

namespace {

using D = GCurveFitDlg;
constexpr size_t kLongRows = 3000000;
// A person's quick typing, and one key at a time as the issue saw it.
constexpr int kQuickMS = 60;

GUIHelperDataCurveFit* TrialBox() {
    for (GStdObject* child : GetApplicationBrain()->GetTemporaryObjects()->GetChildList())
        if (auto* box = dynamic_cast<GUIHelperDataCurveFit*>(child))
            return box;
    return nullptr;
}

// The main loop runs until no work runs and nothing waits.
void Settle() {
    for (int i = 0; i < 2000 && (GLongWork::IsRunning() || GProgressMonitor::IsAnyMonitorShown()); ++i)
        RunMainLoopFor(10);
    RunMainLoopFor(300);
}

class LongWorkTypingTest : public testing::Test {
protected:
    void SetUp() override {
        shell.Start();
        // The program's own progress windows, main loop's pump and hold of the open windows.
        previousHost = SetProgressWindowHost(&progressWindows);
        previousPump = SetEventPump(PumpPendingEvents);
        previousHook = GLongWork::SetHoldHook(HoldDialogsForLongWork);
    }
    void TearDown() override {
        GLongWork::SetHoldHook(previousHook);
        SetEventPump(previousPump);
        SetProgressWindowHost(previousHost);
        shell.Stop();
    }
    GuiCurveFitShell shell;
    std::unique_ptr<GuiCurveFitWorld>& world = shell.world;
    LXProgressWindowHost progressWindows;
    GProgressWindowHost* previousHost = nullptr;
    EventPump previousPump;
    GLongWork::HoldHook previousHook;
};

TEST_F(LongWorkTypingTest, EveryKeyTypedIntoACurveFitCoefficientOverThreeMillionRowsArrivesInOrder) {
    std::vector<double> t(kLongRows);
    for (size_t i = 0; i < kLongRows; ++i)
        t[i] = static_cast<double>(i) / 3000.0;
    world->PlotTrace(t, [](double v) { return std::sin(18.85 * v); });
    // A straight line: its coefficients m and b, each a row.
    GCurveFitDlg::RememberedChoice() = 1;
    const std::string pasted(10000, '7');
    struct Case {
        const char* what;
        std::vector<SKey> keys;
        std::string expected;
        bool number; // the text is a number the preview takes
        int pauseMS;
    };
    const std::vector<Case> cases = {
        {"a number typed quickly", Keys("18.85"), "18.85", true, kQuickMS},
        {"a number typed a key every 400 ms", Keys("18.85"), "18.85", true, 400},
        {"keys after a move of the caret", {'2', '5', SKey::Special(XK_End), '7'}, "257", true, kQuickMS},
        {"a number beyond the doubles", Keys("1e400"), "1e400", false, kQuickMS},
        {"a sign alone", Keys("-"), "-", false, kQuickMS},
        {"a point alone", Keys("."), ".", false, kQuickMS},
        {"a long text pasted, then a key",
         {SKey::Special(XK_v, XK_Control_L), '1'},
         pasted + "1",
         false,
         kQuickMS},
    };
    bool shown = false;
    WhenShown<LXCurveFitDlg>([&](LXCurveFitDlg& dialog) {
        shown = true;
        Gtk::Clipboard::get()->set_text(pasted);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            auto* field = ControlAs<Gtk::Entry>(dialog, D::kCoefficient0);
            ASSERT_NE(field, nullptr);
            FocusForTyping(*field);
            field->select_region(0, -1);
            TypeKeys(c.keys, c.pauseMS);
            Settle();
            EXPECT_EQ(field->get_text(), c.expected);
            EXPECT_TRUE(ControlAs<Gtk::RadioButton>(dialog, D::kManual)->get_active());
            GUIHelperDataCurveFit* box = TrialBox();
            ASSERT_NE(box, nullptr);
            ASSERT_NE(box->GetModel(), nullptr);
            if (c.number) {
                // The preview fitted what the field holds at the end, not a key of the way there.
                const std::vector<std::wstring> fitted = box->GetCoefficientValueTexts();
                ASSERT_FALSE(fitted.empty());
                EXPECT_NEAR(std::stod(WideToUTF8String(fitted[0])), std::stod(c.expected), 1e-9);
                EXPECT_TRUE(Sensitive(dialog, LXDialog::kOKButtonID));
            } else {
                // A plain message in the status line, and the last number's curve.
                const auto* status = ControlAs<Gtk::Label>(dialog, D::kStatus);
                ASSERT_NE(status, nullptr);
                EXPECT_FALSE(status->get_text().empty());
                EXPECT_NE(UTF8ToWideString(status->get_text()),
                          GetStringByKey(L"IDSX_CURVEFIT_DEFAULTSTATUS"));
                const std::vector<std::wstring> fitted = box->GetCoefficientValueTexts();
                ASSERT_FALSE(fitted.empty());
                EXPECT_TRUE(std::isfinite(std::stod(WideToUTF8String(fitted[0]))));
            }
            EXPECT_FALSE(GLongWork::IsRunning());
        }
        // Every coefficient's row the equation shows takes the number typed.
        size_t rows = 0;
        for (int32_t row = 0; row < D::kRows; ++row) {
            auto* field = ControlAs<Gtk::Entry>(dialog, D::kCoefficient0 + row);
            if (field == nullptr || !field->get_visible())
                continue;
            SCOPED_TRACE("row " + std::to_string(row));
            ++rows;
            FocusForTyping(*field);
            field->select_region(0, -1);
            TypeKeys(Keys("18.85"), kQuickMS);
            Settle();
            EXPECT_EQ(field->get_text(), "18.85");
        }
        EXPECT_EQ(rows, 2u);
        Click(dialog, LXDialog::kCancelButtonID);
    });
    world->graph->DoCurveFit(true);
    DeliverAllPendingMessages();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown());
}

// Types into every field of the window that the person may type into (its entries, and the text
// views beside them), one after another, and answers the fields whose text is not what was typed;
// fields counts those typed into.
std::vector<std::string> TypeIntoEveryField(LXDialog& dialog, std::vector<Gtk::TextView*> views,
                                            size_t& fields) {
    std::vector<std::string> lost;
    fields = 0;
    const std::string typed = "Ab1.5";
    for (const auto& [id, widget] : dialog.m_controls) {
        auto* entry = dynamic_cast<Gtk::Entry*>(widget);
        if (entry == nullptr || !entry->get_visible() || !entry->is_sensitive() || !entry->get_editable())
            continue;
        FocusForTyping(*entry);
        entry->select_region(0, -1);
        TypeKeys(Keys(typed), kQuickMS);
        Settle();
        ++fields;
        if (entry->get_text() != typed)
            lost.push_back(std::to_string(id) + ": " + entry->get_text());
    }
    for (Gtk::TextView* view : views) {
        FocusForTyping(*view);
        view->get_buffer()->set_text("");
        TypeKeys(Keys(typed), kQuickMS);
        Settle();
        ++fields;
        if (view->get_buffer()->get_text() != typed)
            lost.push_back("text view: " + view->get_buffer()->get_text());
    }
    return lost;
}

TEST_F(LongWorkTypingTest, EveryKeyTypedIntoTheOtherWindowsOpenOverThreeMillionRowsArrivesInOrder) {
    std::vector<double> t(kLongRows);
    for (size_t i = 0; i < kLongRows; ++i)
        t[i] = static_cast<double>(i) / 3000.0;
    world->PlotTrace(t, [](double v) { return std::sin(18.85 * v); });
    GCurveFitDlg::RememberedChoice() = 0;
    // The curve-fit window's own equation window: its equation and name.
    bool shown = false;
    size_t fields = 0;
    WhenShown<LXCurveFitDlg>([&](LXCurveFitDlg& dialog) {
        WhenShown<LXCustomCurveFitDlg>([&](LXCustomCurveFitDlg& custom) {
            shown = true;
            EXPECT_EQ(TypeIntoEveryField(custom, {}, fields), std::vector<std::string>{})
                << "the equation window";
            EXPECT_GE(fields, 2u);
            Click(custom, LXDialog::kCancelButtonID);
        });
        Click(dialog, D::kDefineFunction);
        Click(dialog, LXDialog::kCancelButtonID);
    });
    world->graph->DoCurveFit(true);
    DeliverAllPendingMessages();
    EXPECT_TRUE(shown);
    // The options of the column of 3,000,000 values.
    shown = false;
    sigc::connection wait = WhenShown<LXManualColumnOptsDlg>([&](LXManualColumnOptsDlg& dialog) {
        shown = true;
        EXPECT_EQ(TypeIntoEveryField(dialog, {}, fields), std::vector<std::string>{}) << "Column Options";
        EXPECT_GE(fields, 3u); // the name, the short name and the units at least
        Click(dialog, LXDialog::kCancelButtonID);
    });
    const uint32_t id = world->y->GetID();
    world->app.GetDataWorld()->EditColumn(&id);
    wait.disconnect();
    DeliverAllPendingMessages();
    EXPECT_TRUE(shown);
    // A new calculated column of them: its name and equation.
    shown = false;
    wait = WhenShown<LXCalcColumnOptsDlg>([&](LXCalcColumnOptsDlg& dialog) {
        shown = true;
        EXPECT_EQ(TypeIntoEveryField(dialog, {&dialog.GetEquationView()}, fields), std::vector<std::string>{})
            << "the calculated column";
        EXPECT_GE(fields, 2u);
        Click(dialog, LXDialog::kCancelButtonID);
    });
    GMenuDispatcher dispatcher;
    dispatcher.Dispatch(L"CCol");
    wait.disconnect();
    DeliverAllPendingMessages();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown());
}

} // namespace
