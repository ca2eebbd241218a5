// The step buttons beside each coefficient of the curve-fit window, in both forms: an up arrow, a
// down arrow and the Set Delta caption, each with its tooltip, and each still acting on its row.
#include "GuiCurveFitWorld.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitDlg.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitSmallDlg.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>
#include <gtkmm/arrow.h>
#include <gtkmm/label.h>

#include <memory>
#include <string>

using namespace guidialog;

namespace {

using D = GCurveFitDlg;

// The window and world members are references to the shell's own pointers, bound when the fixture
// is built, so they follow whatever the shell holds at the time of use and own nothing themselves.
class CurveFitStepButtonsTest : public testing::Test {
protected:
    void SetUp() override { shell.Start(); }
    void TearDown() override { shell.Stop(); }
    GuiCurveFitShell shell;
    std::unique_ptr<LXMainWindow>& window = shell.window;
    std::unique_ptr<GuiCurveFitWorld>& world = shell.world;
};

// Gives the resource text as UTF-8, the form GTK returns its strings in, so the two compare
// directly. It serves the Set Delta caption as well as the tooltips.
std::string Tooltip(const wchar_t* key) {
    return WideToUTF8String(GetStringByKey(key));
}

// What a person sees on every row's three buttons.
void ExpectDecoratedRows(LXDialog& dialog) {
    // All six rows are checked, including those the chosen equation leaves hidden. Control IDs run
    // consecutively by row, so row 2's down button is kSpinDown0 + 2. A failed ASSERT returns from
    // this function only: the remaining rows go unchecked, but the caller carries on and still
    // closes the window.
    for (int32_t row = 0; row < 6; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const struct {
            int32_t id;
            Gtk::ArrowType arrow; // ARROW_NONE: a caption instead
            const wchar_t* tooltip;
        } buttons[] = {
            {D::kSpinUp0 + row, Gtk::ARROW_UP, L"IDSX_CURVEFIT_TOOLTIP_STEP_UP"},
            {D::kSpinDown0 + row, Gtk::ARROW_DOWN, L"IDSX_CURVEFIT_TOOLTIP_STEP_DOWN"},
            {D::kDelta0 + row, Gtk::ARROW_NONE, L"IDSX_CURVEFIT_TOOLTIP_DELTA"},
        };
        for (const auto& b : buttons) {
            auto* button = ControlAs<Gtk::Button>(dialog, b.id);
            ASSERT_NE(button, nullptr) << b.id;
            EXPECT_EQ(button->get_tooltip_text(), Tooltip(b.tooltip)) << b.id;
            // Two empty strings would pass the comparison above, so the text must also be
            // non-empty.
            EXPECT_FALSE(button->get_tooltip_text().empty());
            Gtk::Widget* child = button->get_child();
            ASSERT_NE(child, nullptr) << b.id << " is blank";
            EXPECT_TRUE(child->get_visible());
            if (b.arrow == Gtk::ARROW_NONE) {
                auto* label = dynamic_cast<Gtk::Label*>(child);
                ASSERT_NE(label, nullptr) << b.id;
                EXPECT_EQ(label->get_text(), Tooltip(L"IDSX_CURVEFIT_DELTA_BUTTON"));
                EXPECT_FALSE(label->get_text().empty());
            } else {
                auto* arrow = dynamic_cast<Gtk::Arrow*>(child);
                ASSERT_NE(arrow, nullptr) << b.id;
                GtkArrowType type = GTK_ARROW_NONE;
                g_object_get(arrow->gobj(), "arrow-type", &type, nullptr);
                EXPECT_EQ(static_cast<Gtk::ArrowType>(type), b.arrow) << b.id;
                // The arrow has room inside its small button, on the rows the equation shows.
                if (gtk_widget_get_mapped(GTK_WIDGET(button->gobj()))) {
                    // GTK starts a widget at 1 by 1 until its parent gives it a place, so a size
                    // above 2 shows that the layout really made room for the arrow.
                    Gtk::Allocation a = arrow->get_allocation();
                    EXPECT_GT(a.get_width(), 2) << b.id;
                    EXPECT_GT(a.get_height(), 2) << b.id;
                }
            }
        }
    }
}

} // namespace

TEST_F(CurveFitStepButtonsTest, EveryCoefficientsStepButtonsShowWhatTheyDoInEitherForm) {
    world->PlotLine();
    LXDialog::LoadResources(L"IDD_CURVE_FIT");
    const int32_t w = LXDialog::LayoutNumber(L"LINUXSX_IDD_CURVE_FIT_W");
    const int32_t h = LXDialog::LayoutNumber(L"LINUXSX_IDD_CURVE_FIT_H");
    // Both window widths below derive from w; a zero would make them 100 and -1.
    ASSERT_GT(w, 0);
    const struct {
        const char* form;
        int width;
        bool small;
    } forms[] = {{"full", w + 100, false}, {"small", w - 1, true}};
    // The height stays at h + 100 in both cases, so the width alone picks the form: w - 1 is one
    // pixel too narrow for the full one.
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        window->resize(f.width, h + 100);
        RunMainLoopFor(200);
        // The choice outlives a window, so each form is put back to equation 0, whose coefficient
        // A occupies the row 0 stepped below.
        D::RememberedChoice() = 0;
        bool shown = false;
        // Must be set up before DoCurveFit, which does not return until the window is answered.
        // Asking for the base type LXDialog lets either form match.
        WhenShown<LXDialog>([&](LXDialog& dialog) {
            shown = true;
            EXPECT_EQ(dynamic_cast<LXCurveFitSmallDlg*>(&dialog) != nullptr, f.small);
            RunMainLoopFor(100);
            ExpectDecoratedRows(dialog);
            EXPECT_TRUE(
                gtk_widget_get_mapped(GTK_WIDGET(ControlAs<Gtk::Button>(dialog, D::kSpinUp0)->gobj())));
            // The buttons still step their row: manual mode, then up and down once each.
            Click(dialog, D::kManual);
            // Read after the switch to manual, so that any difference seen later comes from the
            // step alone.
            const std::wstring before = [&] {
                std::wstring text;
                dialog.GetControlText(D::kCoefficient0, text);
                return text;
            }();
            Click(dialog, D::kSpinUp0);
            std::wstring text;
            dialog.GetControlText(D::kCoefficient0, text);
            EXPECT_NE(text, before);
            Click(dialog, D::kSpinDown0);
            dialog.GetControlText(D::kCoefficient0, text);
            // The texts are compared, not the numbers: one step up and one down must restore the
            // same characters.
            EXPECT_EQ(text, before);
            if (!f.small)
                SaveScreenShot("curve-fit-step-buttons");
            // Ends the window's run, and cancelling leaves no fit on the graph for the next form
            // to meet.
            Click(dialog, LXDialog::kCancelButtonID);
        });
        // True asks for fit mode; model mode hides the Manual button the steps rely on.
        world->graph->DoCurveFit(true);
        DeliverAllPendingMessages();
        // Without this, a window that never opened would skip every check above and still pass.
        EXPECT_TRUE(shown);
    }
    window->resize(1024, 768);
}
