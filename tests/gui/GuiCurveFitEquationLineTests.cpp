// The curve-fit window's equation line under Xvfb: every equation of the program's table, and a long
// equation of the user's, chosen in the full form as the program opens it, shows whole on one line in
// its place at the layouts' own font and at a 16-point desktop font, over none of the controls beside
// and below it.
#include "GuiCurveFitWorld.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitDlg.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitDlgRelays.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "page/analysis/SCurveFitDlgRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

using D = GCurveFitDlg;

// The equation line's text laid out in its place: what it needs against what it has, empty when it
// fits.
std::string CutText(Gtk::Label& label) {
    int width = 0, height = 0;
    label.get_layout()->get_pixel_size(width, height);
    int xpad = 0, ypad = 0;
    label.get_padding(xpad, ypad);
    const Gtk::Allocation place = label.get_allocation();
    if (width <= place.get_width() - 2 * xpad && height <= place.get_height() - 2 * ypad &&
        label.get_layout()->get_line_count() == 1)
        return "";
    return "needs " + std::to_string(width) + "x" + std::to_string(height) + " in " +
           std::to_string(label.get_layout()->get_line_count()) + " lines, has " +
           std::to_string(place.get_width()) + "x" + std::to_string(place.get_height());
}

bool Overlap(Gtk::Widget& a, Gtk::Widget& b) {
    const Gtk::Allocation p = a.get_allocation(), q = b.get_allocation();
    return p.get_x() < q.get_x() + q.get_width() && q.get_x() < p.get_x() + p.get_width() &&
           p.get_y() < q.get_y() + q.get_height() && q.get_y() < p.get_y() + p.get_height();
}

class CurveFitEquationLine : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        StartGtk();
        font = std::make_unique<StDesktopFont>("Sans " + std::to_string(GetParam()), 100);
        shell.Start();
    }
    void TearDown() override { shell.Stop(); }

    std::unique_ptr<StDesktopFont> font;
    GuiCurveFitShell shell;
};

TEST_P(CurveFitEquationLine, EveryEquationShowsWhole) {
    shell.world->PlotLine();
    const int32_t builtIn =
        static_cast<int32_t>(GetStringIndexByKey(L"IDSX_LAST_EQU") - GetStringIndexByKey(L"IDSX_EQ1"));
    ASSERT_GT(builtIn, 0);
    SCurveFitDlgRecord record;
    record.m_graphID = static_cast<int32_t>(shell.world->graph->GetID());
    record.m_yColumnID = static_cast<int32_t>(shell.world->y->GetID());
    record.m_bFitMode = true;
    record.m_userEquations = {L"A*exp(-B*x)*sin(C*x+D)+E*x^2+F*sqrt(abs(x))+A*B*C*D*E*F*ln(1+x^2)"};
    record.m_userDescriptions = {L"Long"};
    const int32_t count = builtIn + 1;
    bool shown = false;
    WhenShown<LXCurveFitDlg>([&](LXCurveFitDlg& dialog) {
        shown = true;
        RunMainLoopFor(100);
        auto* line = ControlAs<Gtk::Label>(dialog, D::kEquationText);
        auto* bar = ControlAs<Gtk::VScrollbar>(dialog, D::kEquationScroll);
        ASSERT_NE(line, nullptr);
        ASSERT_NE(bar, nullptr);
        std::vector<Gtk::Widget*> beside;
        for (int32_t id : {int32_t(D::kErrorCaption), int32_t(D::kErrorValue), int32_t(D::kCoefficientName0),
                           D::kCoefficientName0 + 1, D::kCoefficientName0 + 2, int32_t(D::kCoefficient0),
                           D::kCoefficient0 + 1})
            if (Gtk::Widget* widget = dialog.GetControlWidget(id))
                beside.push_back(widget);
        for (int32_t e = 0; e < count; ++e) {
            // The list scrolled to the equation, as far as it goes, and its row clicked.
            const int32_t top = std::min(e, count - D::kRows);
            gboolean handled = FALSE;
            g_signal_emit_by_name(bar->gobj(), "change-value", GTK_SCROLL_JUMP, double(top), &handled);
            Click(dialog, D::kEquationRow0 + e - top);
            RunMainLoopFor(30);
            const std::string text = line->get_text();
            SCOPED_TRACE(text);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(CutText(*line), "") << "the equation line of equation " << e;
            for (Gtk::Widget* widget : beside)
                EXPECT_FALSE(Overlap(*line, *widget)) << WidgetKind(widget);
            if (e == 17)
                SaveScreenShot("curve-fit-equation-line-" + std::to_string(GetParam()));
        }
        Click(dialog, LXDialog::kCancelButtonID);
    });
    RunCurveFitWindow(record);
    DeliverAllPendingMessages();
    EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(Fonts, CurveFitEquationLine, testing::Values(10, 16),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Sans" + std::to_string(info.param);
                         });

} // namespace
