// The curve-fit windows under Xvfb, opened by the graph's curve-fit command through the shell's
// dialog responder as the program opens them: the choice of the form, the equation list's scroll
// bar, a fit that enables OK and ends on the graph, the user-equation window opened nested, the
// Nyquist question refused and then cancelled; and the user-equation window's checks on OK.
#include "GuiCurveFitWorld.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXScreenFit.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/LXWidgetGraph.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitDlg.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitSmallDlg.h"
#include "Linux/gtk/dialogs/analysis/LXCustomCurveFitDlg.h"
#include "core/GHelpTopics.h"
#include "core/GKRXData.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "dialogs/analysis/SCustomCurveFitRecord.h"
#include "page/GPageHost.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <gtkmm/adjustment.h>
#include <gtkmm/scrolledwindow.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

using D = GCurveFitDlg;

std::wstring Text(LXDialog& dialog, int32_t id) {
    std::wstring text;
    dialog.GetControlText(id, text);
    return text;
}

// The user drags or clicks the scroll bar: GTK's change-value with the kind and proposed value.
void ScrollBy(LXDialog& dialog, Gtk::ScrollType kind, double value) {
    auto* bar = ControlAs<Gtk::VScrollbar>(dialog, D::kEquationScroll);
    ASSERT_NE(bar, nullptr);
    gboolean handled = FALSE;
    g_signal_emit_by_name(bar->gobj(), "change-value", static_cast<GtkScrollType>(kind), value, &handled);
    EXPECT_TRUE(handled);
}

// Types into an entry as the user does: with the keyboard focus on it.
void Type(LXDialog& dialog, int32_t id, const std::string& text) {
    auto* entry = ControlAs<Gtk::Entry>(dialog, id);
    ASSERT_NE(entry, nullptr) << id;
    entry->grab_focus();
    entry->set_text(text);
}

class CurveFitWindowTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        // The layouts as drawn, so that the full form fits the main window.
        font = std::make_unique<StDesktopFont>("Sans 10", 100);
        window = std::make_unique<LXMainWindow>();
        window->resize(1024, 768);
        window->show();
        RunMainLoopFor(100);
        world = std::make_unique<GuiCurveFitWorld>();
        // The preview graph's button pictures, as the program's icons folder holds them.
        const std::string icons = WideToUTF8String(OSGetIconsFolder());
        std::filesystem::create_directories(icons);
        for (const char* icon : {"toolbar_zoomin.png", "toolbar_zoomout.png", "toolbar_autoscale.png"})
            std::filesystem::copy_file(SourceDir() + "/Source/Linux/Support/icons/" + icon, icons + icon,
                                       std::filesystem::copy_options::overwrite_existing);
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
    }
    void TearDown() override {
        SetDialogResponder(previous);
        world.reset();
    }

    // Runs the graph's curve-fit command (model mode when asked) with the user played on the window.
    template <class TDialog> void RunCommand(std::function<void(TDialog&)> play, bool fit = true) {
        bool shown = false;
        WhenShown<TDialog>([&](TDialog& dialog) {
            shown = true;
            play(dialog);
        });
        world->graph->DoCurveFit(fit);
        DeliverAllPendingMessages();
        EXPECT_TRUE(shown);
    }

    std::unique_ptr<StDesktopFont> font;
    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GuiCurveFitWorld> world;
    DialogResponder previous;
};

// The full form while the main window holds its layout's size as drawn, whatever the desktop font
// (a larger one grows either form, and a form larger than the screen scrolls); one pixel narrower or
// lower gives the small form, which has no equation text, error value or caption: the logic's writes
// to them do nothing.
TEST_F(CurveFitWindowTest, TheMainWindowsSizeChoosesTheForm) {
    world->PlotLine();
    LXDialog::LoadResources(L"IDD_CURVE_FIT");
    const int32_t w = LXDialog::LayoutNumber(L"LINUXSX_IDD_CURVE_FIT_W");
    const int32_t h = LXDialog::LayoutNumber(L"LINUXSX_IDD_CURVE_FIT_H");
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    const struct {
        int width;
        int height;
        const char* font;
        bool small;
    } cases[] = {{w, h, "Sans 10", false},
                 {w - 1, h, "Sans 10", true},
                 {w, h - 1, "Sans 10", true},
                 {w + 200, h + 100, "Sans 10", false},
                 {w + 200, h + 100, "Sans 16", false},
                 {w, h, "Sans 16", false},
                 {w - 1, h, "Sans 16", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " + c.font);
        const StDesktopFont desktop(c.font, 100);
        window->resize(c.width, c.height);
        RunMainLoopFor(200);
        D::RememberedChoice() = 0;
        int width = 0, height = 0;
        window->get_size(width, height);
        ASSERT_EQ(std::make_pair(width, height), std::make_pair(c.width, c.height));
        bool full = false;
        bool small = false;
        std::string title;
        WhenShown<LXDialog>([&](LXDialog& dialog) {
            full = dynamic_cast<LXCurveFitDlg*>(&dialog) != nullptr;
            small = dynamic_cast<LXCurveFitSmallDlg*>(&dialog) != nullptr;
            title = dialog.get_title();
            if (small) {
                for (int32_t id : {D::kEquationText, D::kErrorValue, D::kErrorCaption}) {
                    EXPECT_EQ(dialog.GetControlWidget(id), nullptr) << id;
                    EXPECT_FALSE(dialog.SetControlText(id, L"written"));
                    OSSetControlText(dialog.GetHandle(), id, L"written");
                }
                // A fit still fills the coefficients and the status line.
                Click(dialog, D::kEquationRow0 + 1);
                Click(dialog, D::kTryFit);
                EXPECT_TRUE(Sensitive(dialog, LXDialog::kOKButtonID));
                EXPECT_NEAR(std::stod(WideToUTF8String(Text(dialog, D::kCoefficient0))), 2.0, 1e-9);
                RunMainLoopFor(100);
                SaveScreenShot("curve-fit-small");
            }
            Click(dialog, LXDialog::kCancelButtonID);
        });
        world->graph->DoCurveFit(true);
        DeliverAllPendingMessages();
        EXPECT_EQ(small, c.small);
        EXPECT_EQ(full, !c.small);
        EXPECT_EQ(title, "Curve Fit") << "the logic's title in either form";
        EXPECT_TRUE(world->BoxesOnGraph().empty());
    }
    window->resize(1024, 768);
}

// Model mode: the fit-type controls, Try Fit and the error texts stay hidden although the window
// showed all its children before the logic set it up; OK is on from the start. Plot Column and Show
// Curve Fit follow Create Column; Help opens the curve fit's page.
TEST_F(CurveFitWindowTest, ModelModeKeepsTheFitControlsHidden) {
    world->PlotLine();
    RunCommand<LXCurveFitDlg>(
        [&](LXCurveFitDlg& dialog) {
            EXPECT_EQ(dialog.get_title(), "Model");
            for (int32_t id : {D::kFitTypeGroup, D::kAutomatic, D::kManual, D::kTryFit, D::kErrorCaption,
                               D::kErrorValue, D::kPlotColumn, D::kShowCurveFit})
                EXPECT_FALSE(dialog.GetControlWidget(id)->get_visible()) << id;
            for (int32_t id : {D::kEquationRow0, D::kCoefficient0, D::kGraph, D::kCreateColumn})
                EXPECT_TRUE(dialog.GetControlWidget(id)->get_visible()) << id;
            EXPECT_TRUE(Sensitive(dialog, LXDialog::kOKButtonID));
            Click(dialog, D::kCreateColumn);
            EXPECT_TRUE(dialog.GetControlWidget(D::kPlotColumn)->get_visible());
            EXPECT_TRUE(dialog.GetControlWidget(D::kShowCurveFit)->get_visible());
            Click(dialog, LXDialog::kHelpButtonID);
            EXPECT_EQ(OSLastHelpTopic(), 16u);
            EXPECT_TRUE(dialog.get_visible());
            dialog.response(Gtk::RESPONSE_DELETE_EVENT);
        },
        false);
    EXPECT_TRUE(world->BoxesOnGraph().empty());
    EXPECT_EQ(GuiCurveFitWorld::TemporaryChildren(), 0u);
}

// "yes" in the resources builds the small form whatever the main window's size. The answer is looked
// up once per run, so a process of its own asks it.
TEST_F(CurveFitWindowTest, TheResourcesCanForceTheSmallForm) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    world->PlotLine();
    EXPECT_EXIT(
        {
            SetStringByIndex(GetStringIndexByKey(L"IDSX_LINUX_FORCE_SMALL_SCREEN"), L"yes");
            bool small = false;
            WhenShown<LXDialog>([&](LXDialog& dialog) {
                small = dynamic_cast<LXCurveFitSmallDlg*>(&dialog) != nullptr;
                Click(dialog, LXDialog::kCancelButtonID);
            });
            world->graph->DoCurveFit(true);
            std::_Exit(small ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Twenty equations (the built-ins and one of the document's own) scroll six at a time: a step moves
// one row, a page six, and no move goes past equation 14 at the top, so row 5 then shows the last.
TEST_F(CurveFitWindowTest, TwentyEquationsScrollToFourteenAtMost) {
    world->PlotLine();
    GetPageHost()->SetUserFitEquations({L"A*x^3+B"}, {L"My cubic"});
    RunCommand<LXCurveFitDlg>([&](LXCurveFitDlg& dialog) {
        auto* bar = ControlAs<Gtk::VScrollbar>(dialog, D::kEquationScroll);
        ASSERT_NE(bar, nullptr);
        Gtk::Adjustment* adjustment = bar->get_adjustment();
        ASSERT_EQ(GCurveFitDlg().GetBuiltInCount() + 1, 20u);
        EXPECT_EQ(adjustment->get_lower(), 0.0);
        EXPECT_EQ(adjustment->get_upper(), 20.0);
        EXPECT_EQ(adjustment->get_page_size(), 6.0);
        const struct {
            Gtk::ScrollType kind;
            double proposed;
            double top;
        } moves[] = {
            {Gtk::SCROLL_STEP_FORWARD, 0, 1},  {Gtk::SCROLL_PAGE_FORWARD, 0, 7},  {Gtk::SCROLL_JUMP, 100, 14},
            {Gtk::SCROLL_STEP_FORWARD, 0, 14}, {Gtk::SCROLL_PAGE_BACKWARD, 0, 8}, {Gtk::SCROLL_START, 0, 0},
            {Gtk::SCROLL_END, 0, 14},
        };
        for (const auto& move : moves) {
            ScrollBy(dialog, move.kind, move.proposed);
            EXPECT_EQ(adjustment->get_value(), move.top) << static_cast<int>(move.kind);
        }
        EXPECT_EQ(Text(dialog, D::kEquationRow0 + 5), L"At^3+B") << "the user's own equation, as displayed";
        EXPECT_EQ(Text(dialog, D::kEquationDescription0 + 5), L"My cubic");
        EXPECT_EQ(Text(dialog, D::kEquationDescription0), GetStringByKey(L"IDSX_NAME_EQ15"));
        // Clearing a row by program leaves no row on, and the hidden member never shows.
        OSSetCheckState(dialog.GetHandle(), D::kEquationRow0, true);
        OSSetCheckState(dialog.GetHandle(), D::kEquationRow0, false);
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_FALSE(ControlAs<Gtk::RadioButton>(dialog, D::kEquationRow0 + i)->get_active()) << i;
        Click(dialog, LXDialog::kCancelButtonID);
    });
}

// The exact line y = 2t + 1: Try Fit finds 2 and 1 and enables OK; a typed coefficient switches to
// manual fitting; OK puts the box on the graph with the fit.
TEST_F(CurveFitWindowTest, AnExactLineFitsTwoAndOneAndEndsOnTheGraph) {
    world->PlotLine();
    const size_t models = GuiCurveFitWorld::FitModels();
    RunCommand<LXCurveFitDlg>([&](LXCurveFitDlg& dialog) {
        EXPECT_FALSE(Sensitive(dialog, LXDialog::kOKButtonID)) << "no fit yet";
        Click(dialog, D::kEquationRow0 + 1);
        EXPECT_TRUE(ControlAs<Gtk::RadioButton>(dialog, D::kEquationRow0 + 1)->get_active());
        Click(dialog, D::kTryFit);
        EXPECT_NEAR(std::stod(WideToUTF8String(Text(dialog, D::kCoefficient0))), 2.0, 1e-9);
        EXPECT_NEAR(std::stod(WideToUTF8String(Text(dialog, D::kCoefficient0 + 1))), 1.0, 1e-9);
        EXPECT_TRUE(Sensitive(dialog, LXDialog::kOKButtonID));
        EXPECT_TRUE(ControlAs<Gtk::RadioButton>(dialog, D::kAutomatic)->get_active());
        // The zoom and autoscale buttons show their pictures, scaled to the buttons less the margin.
        for (int32_t id : {D::kZoomIn, D::kZoomOut, D::kAutoscale}) {
            auto* image = dynamic_cast<Gtk::Image*>(ControlAs<Gtk::Button>(dialog, id)->get_image());
            ASSERT_NE(image, nullptr) << id;
            ASSERT_TRUE(image->get_pixbuf()) << id;
            EXPECT_GT(image->get_pixbuf()->get_width(), 8) << id;
        }
        RunMainLoopFor(100);
        SaveScreenShot("curve-fit");
        Click(dialog, D::kZoomIn);
        Click(dialog, D::kZoomOut);
        Click(dialog, D::kAutoscale);
        EXPECT_TRUE(Sensitive(dialog, LXDialog::kOKButtonID)) << "zooming keeps the fit";
        // The fit's own writes changed nothing else; typing does.
        Type(dialog, D::kCoefficient0, "2.5");
        EXPECT_TRUE(ControlAs<Gtk::RadioButton>(dialog, D::kManual)->get_active());
        EXPECT_FALSE(Sensitive(dialog, D::kTryFit));
        Type(dialog, D::kCoefficient0, "2");
        Click(dialog, LXDialog::kOKButtonID);
    });
    const std::vector<GUIHelperDataCurveFit*> boxes = world->BoxesOnGraph();
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_NE(boxes[0]->GetModel(), nullptr);
    const std::vector<std::wstring> fitted = boxes[0]->GetCoefficientValueTexts();
    ASSERT_EQ(fitted.size(), 2u);
    EXPECT_NEAR(std::stod(WideToUTF8String(fitted[0])), 2.0, 1e-9);
    EXPECT_NEAR(std::stod(WideToUTF8String(fitted[1])), 1.0, 1e-9);
    EXPECT_EQ(GuiCurveFitWorld::FitModels(), models + 1) << "the box's model, kept";
    EXPECT_EQ(GuiCurveFitWorld::TemporaryChildren(), 0u);
}

// What the preview widget shows, pixel by pixel (0xRRGGBB), read back from its own window.
struct SPreviewPixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;
    uint32_t At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height ? rgb[size_t(y) * size_t(width) + size_t(x)]
                                                           : 0xFFFFFFFFu;
    }
};

SPreviewPixels PreviewPixels(LXDialog& dialog) {
    SPreviewPixels pixels;
    auto* widget = ControlAs<LXWidgetGraph>(dialog, D::kGraph);
    if (widget == nullptr || !widget->get_window())
        return pixels;
    widget->queue_draw();
    RunMainLoopFor(100);
    gdk_window_process_all_updates();
    const Gtk::Allocation area = widget->get_allocation();
    GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, widget->get_window()->gobj(), nullptr, 0, 0, 0, 0,
                                                   area.get_width(), area.get_height());
    if (shot == nullptr)
        return pixels;
    pixels.width = gdk_pixbuf_get_width(shot);
    pixels.height = gdk_pixbuf_get_height(shot);
    const int stride = gdk_pixbuf_get_rowstride(shot);
    const int channels = gdk_pixbuf_get_n_channels(shot);
    const guchar* data = gdk_pixbuf_get_pixels(shot);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const guchar* p = data + y * stride + x * channels;
            pixels.rgb.push_back(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    g_object_unref(shot);
    return pixels;
}

// The curve-fit box the window works on, among the temporary objects.
GUIHelperDataCurveFit* TrialBox() {
    for (GStdObject* child : GetApplicationBrain()->GetTemporaryObjects()->GetChildList())
        if (auto* box = dynamic_cast<GUIHelperDataCurveFit*>(child))
            return box;
    return nullptr;
}

uint32_t RGBOf(const GXColor& color) {
    return uint32_t(color.red >> 8) << 16 | uint32_t(color.green >> 8) << 8 | (color.blue >> 8);
}

// Pixels of the colour (each channel within 40) inside the rectangle.
int CountColour(const SPreviewPixels& pixels, const GRect& rect, uint32_t rgb) {
    int count = 0;
    for (int y = int(rect.top); y < int(rect.bottom); ++y)
        for (int x = int(rect.left); x < int(rect.right); ++x) {
            const uint32_t p = pixels.At(x, y);
            bool close = p != 0xFFFFFFFFu;
            for (int shift : {16, 8, 0})
                close = close && std::abs(int((p >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) <= 40;
            count += close ? 1 : 0;
        }
    return count;
}

// The checks of the preview test on the open window.
void CheckPreviewCurves(LXCurveFitDlg& dialog) {
    auto* widget = ControlAs<LXWidgetGraph>(dialog, D::kGraph);
    ASSERT_NE(widget, nullptr);
    GUIGraph2D* preview = widget->GetGraph();
    ASSERT_NE(preview, nullptr);
    Click(dialog, D::kAutoscale);
    Click(dialog, D::kEquationRow0 + 1);
    GUIHelperDataCurveFit* box = TrialBox();
    ASSERT_NE(box, nullptr);
    auto* model = dynamic_cast<GKRXData*>(GetObjectByID(box->mFunctionModelID));
    ASSERT_NE(model, nullptr);
    // Blue, found nowhere else on the preview.
    model->m_color = GXColor(0, 0, 0xFFFF);
    model->m_color.standardIndex = kCustomColor;
    const uint32_t curve = RGBOf(model->m_color);
    const GRect page = preview->GetDataAreaRect();
    const GRect data(page.left * 72 + 2, page.top * 72 + 2, page.right * 72 - 2, page.bottom * 72 - 2);
    // Automatic, before Try Fit: no curve yet.
    EXPECT_EQ(CountColour(PreviewPixels(dialog), data, curve), 0);
    struct {
        const char* step;
        int32_t click;
    } const steps[] = {{"a fit", D::kTryFit}, {"a manual trial", D::kManual}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        Click(dialog, step.click);
        const SPreviewPixels pixels = PreviewPixels(dialog);
        ASSERT_GT(pixels.width, 0);
        EXPECT_GT(CountColour(pixels, data, curve), int(data.GetWidth() / 3)) << "a line across the plot";
        // Nothing of the box's colour between the corner and the middle of the range.
        GRealPoint end;
        ASSERT_TRUE(box->GetEndPointForHelperLine(&end));
        const GRealPoint middle = preview->DataPointToPagePoint(end, false);
        for (double f : {0.05, 0.1, 0.2, 0.3}) {
            const int x = int(std::lround(f * middle.x * 72)), y = int(std::lround(f * middle.y * 72));
            EXPECT_EQ(CountColour(pixels, GRect(x - 1, y - 1, x + 2, y + 2), 0x000000), 0) << f;
        }
    }
}

// The preview draws the model: the trial curve of a manual fit and the fitted curve after Try Fit,
// in the model's colour, and no leader line from the box, which has no place on the
// preview. The trace is the parabola y = t^2, the models lines, so the curve lies apart from it.
TEST_F(CurveFitWindowTest, ThePreviewDrawsTheTrialAndTheFittedCurve) {
    std::vector<double> t;
    for (int i = 0; i <= 20; ++i)
        t.push_back(0.5 * i);
    world->PlotTrace(t, [](double v) { return v * v; });
    RunCommand<LXCurveFitDlg>([&](LXCurveFitDlg& dialog) {
        // A failed assertion ends the checks, not the window.
        CheckPreviewCurves(dialog);
        RunMainLoopFor(100);
        SaveScreenShot("curve-fit-preview");
        Click(dialog, LXDialog::kCancelButtonID);
    });
}

// Every equation's text fits between its row's place and the scroll bar, the normal Gaussian's too, in
// either form.
TEST_F(CurveFitWindowTest, EveryEquationTextFitsItsRow) {
    world->PlotLine();
    LXDialog::LoadResources(L"IDD_CURVE_FIT");
    const int fullWidth = LXDialog::LayoutDrawnNumber(L"LINUXSX_IDD_CURVE_FIT_W");
    ASSERT_GT(fullWidth, 0);
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "small form" : "full form");
        // The small form over a main window too small for the full one.
        window->resize(small ? fullWidth - 1 : 1024, 768);
        RunMainLoopFor(100);
        RunCommand<LXDialog>([&](LXDialog& dialog) {
            RunMainLoopFor(100);
            EXPECT_EQ(dynamic_cast<LXCurveFitSmallDlg*>(&dialog) != nullptr, small);
            auto* bar = ControlAs<Gtk::VScrollbar>(dialog, D::kEquationScroll);
            const int limit = bar->get_allocation().get_x();
            for (double top : {0.0, 6.0, 12.0, 13.0}) {
                ScrollBy(dialog, Gtk::SCROLL_JUMP, top);
                RunMainLoopFor(50);
                for (int32_t r = 0; r < 6; ++r) {
                    auto* row = ControlAs<Gtk::RadioButton>(dialog, D::kEquationRow0 + r);
                    auto* label = row != nullptr ? dynamic_cast<Gtk::Label*>(row->get_child()) : nullptr;
                    if (label == nullptr) {
                        ADD_FAILURE() << "row " << r << " shows no text";
                        continue;
                    }
                    int width = 0, height = 0;
                    label->get_layout()->get_pixel_size(width, height);
                    EXPECT_LE(label->get_allocation().get_x() + width, limit) << label->get_text();
                }
            }
            SaveScreenShot(small ? "curve-fit-small-gaussian" : "curve-fit-gaussian");
            Click(dialog, LXDialog::kCancelButtonID);
        });
    }
    window->resize(1024, 768);
}

// The built-in equations are written with the X column's short name when it can stand as the
// variable, else with the default variable: a name that is a coefficient's would be read as it.
TEST_F(CurveFitWindowTest, TheEquationsUseAVariableNoCoefficientIsNamed) {
    world->PlotLine();
    const struct {
        const wchar_t* shortName;
        std::wstring first;
        std::wstring third;
    } cases[] = {{L"t", L"At", L"At^2+Bt+C"}, {L"a", L"Ax", L"Ax^2+Bx+C"}, {L"C", L"Ax", L"Ax^2+Bx+C"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.shortName));
        world->x->m_shortName = c.shortName;
        RunCommand<LXCurveFitDlg>([&](LXCurveFitDlg& dialog) {
            EXPECT_EQ(Text(dialog, D::kEquationRow0), c.first);
            EXPECT_EQ(Text(dialog, D::kEquationRow0 + 2), c.third);
            Click(dialog, LXDialog::kCancelButtonID);
        });
    }
}

// The wheel over the equation rows or their descriptions scrolls the list as over its scroll bar; over
// the preview graph it leaves the list alone. So in either form, at the layouts' own font and at one
// so large that the window's content scrolls on this screen: there the wheel over the list turns the
// list, not the window's content.
TEST_F(CurveFitWindowTest, TheWheelOverTheEquationRowsScrollsThem) {
    world->PlotLine();
    LXDialog::LoadResources(L"IDD_CURVE_FIT");
    LXDialog::LoadResources(L"IDD_CURVE_FIT_SMALLSCREEN");
    const int fullWidth = LXDialog::LayoutDrawnNumber(L"LINUXSX_IDD_CURVE_FIT_W");
    const int fullHeight = LXDialog::LayoutDrawnNumber(L"LINUXSX_IDD_CURVE_FIT_H");
    ASSERT_GT(fullWidth, 0);
    // The font (at 100 dots per inch, so its points over 10 are the layout's scale) that makes a form
    // of the height as drawn higher than the room this screen leaves a window; 16 points at least.
    const int roomHeight = LXScreenFit::Room(*window).height;
    const auto higherThanTheRoom = [&](const wchar_t* heightKey) {
        return std::max(16, 10 * roomHeight / LXDialog::LayoutDrawnNumber(heightKey) + 1);
    };
    const int smallPoints = higherThanTheRoom(L"LINUXSX_IDD_CURVE_FIT_SMALLSCREEN_H");
    const int fullPoints = higherThanTheRoom(L"LINUXSX_IDD_CURVE_FIT_H");
    const struct {
        bool small;
        int points;
        bool scrolls; // higher than the room, so the content scrolls (at 10 points it may, on a small screen)
    } forms[] = {{false, 10, false}, {true, 10, false}, {false, fullPoints, true}, {true, smallPoints, true}};
    for (const auto& form : forms) {
        SCOPED_TRACE(std::string(form.small ? "small" : "full") + " form at " + std::to_string(form.points) +
                     " points");
        const StDesktopFont desktop("Sans " + std::to_string(form.points), 100);
        // The small form over a main window too small for the full one.
        window->resize(form.small ? fullWidth - 1 : std::max(1024, fullWidth), std::max(768, fullHeight));
        RunMainLoopFor(100);
        RunCommand<LXDialog>([&](LXDialog& dialog) {
            RunMainLoopFor(100);
            EXPECT_EQ(dynamic_cast<LXCurveFitSmallDlg*>(&dialog) != nullptr, form.small);
            const auto* logic = dynamic_cast<const GCurveFitDlg*>(dialog.GetLogic());
            if (logic == nullptr) {
                ADD_FAILURE() << "the window fronts no curve-fit logic";
                Click(dialog, LXDialog::kCancelButtonID);
                return;
            }
            Gtk::Adjustment* adjustment =
                ControlAs<Gtk::VScrollbar>(dialog, D::kEquationScroll)->get_adjustment();
            Gtk::Adjustment* content = nullptr;
            for (Gtk::Widget* up = dialog.GetControlWidget(D::kEquationScroll);
                 up != nullptr && content == nullptr; up = up->get_parent())
                if (auto* scroller = dynamic_cast<Gtk::ScrolledWindow*>(up))
                    content = scroller->get_vadjustment();
            if (form.scrolls)
                EXPECT_NE(content, nullptr) << "the window's content scrolls";
            const auto middleOf = [&](int32_t id) {
                Gtk::Widget* widget = dialog.GetControlWidget(id);
                const Gtk::Allocation a = widget->get_allocation();
                int x = 0, y = 0;
                widget->translate_coordinates(dialog, a.get_width() / 2, a.get_height() / 2, x, y);
                return std::make_pair(x, y);
            };
            const struct {
                const char* over;
                int32_t id;
                GdkScrollDirection direction;
                double top; // the scroll position after the turn
            } turns[] = {
                {"row 0, down", D::kEquationRow0, GDK_SCROLL_DOWN, 3},
                {"a description, down", D::kEquationDescription0 + 4, GDK_SCROLL_DOWN, 6},
                {"the preview, down", D::kGraph, GDK_SCROLL_DOWN, 6},
                // GTK turns a notch into 6^(2/3) rows, 3.3, and the bar keeps whole rows.
                {"row 2, up", D::kEquationRow0 + 2, GDK_SCROLL_UP, 2},
            };
            for (const auto& turn : turns) {
                SCOPED_TRACE(turn.over);
                if (content != nullptr)
                    content->set_value(content->get_lower());
                const auto [x, y] = middleOf(turn.id);
                TurnWheel(dialog, turn.direction, x, y);
                EXPECT_EQ(adjustment->get_value(), turn.top);
                EXPECT_EQ(logic->GetTopRow(), uint32_t(turn.top)) << "the rows follow the bar";
                if (content != nullptr && turn.id != D::kGraph)
                    EXPECT_EQ(content->get_value(), content->get_lower()) << "the window's content stays";
            }
            Click(dialog, LXDialog::kCancelButtonID);
        });
    }
    window->resize(1024, 768);
}

// A fit's error and its time offset belong to it: choosing another equation clears the error shown,
// and with the time offset off neither the equation nor the box shows an offset; on, both do.
TEST_F(CurveFitWindowTest, TheErrorAndTheOffsetShownBelongToTheFit) {
    world->PlotLine();
    RunCommand<LXCurveFitDlg>([&](LXCurveFitDlg& dialog) {
        const struct {
            bool offset;
            bool shown;
        } cases[] = {{false, false}, {true, true}, {false, false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.offset ? "offset on" : "offset off");
            if (ControlAs<Gtk::CheckButton>(dialog, D::kTimeOffset)->get_active() != c.offset)
                Click(dialog, D::kTimeOffset);
            if (!c.offset)
                EXPECT_EQ(ControlAs<Gtk::CheckButton>(dialog, D::kTimeOffset)->get_label(),
                          WideToUTF8String(GetStringByKey(L"IDSX_CURVE_FIT_TIME_OFFSET_NO_VALUE")));
            Click(dialog, D::kEquationRow0 + 2);
            Click(dialog, D::kTryFit);
            EXPECT_FALSE(Text(dialog, D::kErrorValue).empty());
            const std::wstring equation = Text(dialog, D::kEquationText);
            EXPECT_EQ(equation.find(L"t0") != std::wstring::npos, c.shown) << WideToUTF8String(equation);
            GUIHelperDataCurveFit* box = TrialBox();
            ASSERT_NE(box, nullptr);
            bool offsetLine = false;
            for (const std::wstring& line : box->BuildContentLines())
                offsetLine = offsetLine || line.find(L"offset") != std::wstring::npos;
            EXPECT_EQ(offsetLine, c.shown);
            Click(dialog, D::kEquationRow0 + 1);
            EXPECT_EQ(Text(dialog, D::kErrorValue), L"") << "no error of a fit not made";
        }
        Click(dialog, LXDialog::kCancelButtonID);
    });
}

// Define Function opens the user-equation window inside the curve-fit window's run; its OK adds the
// equation to the list, chosen; the document keeps it although the curve fit is cancelled.
TEST_F(CurveFitWindowTest, DefineFunctionOpensTheUserEquationWindowNested) {
    world->PlotLine();
    RunCommand<LXCurveFitDlg>([&](LXCurveFitDlg& dialog) {
        bool nested = false;
        WhenShown<LXCustomCurveFitDlg>([&](LXCustomCurveFitDlg& custom) {
            nested = dialog.get_visible();
            EXPECT_EQ(Text(custom, 1693), L"f(t)=");
            EXPECT_EQ(Text(custom, 1691), L"At");
            EXPECT_EQ(Text(custom, 1692), GetStringByKey(L"IDSX_NAME_EQ1"));
            RunMainLoopFor(100);
            SaveScreenShot("custom-curve-fit");
            Type(custom, 1691, "A*t^3+B");
            Type(custom, 1692, "Cubic and offset");
            Click(custom, LXDialog::kOKButtonID);
        });
        Click(dialog, D::kDefineFunction);
        EXPECT_TRUE(nested);
        EXPECT_EQ(D::RememberedChoice(), 19);
        EXPECT_TRUE(Sensitive(dialog, D::kDeleteFunction));
        EXPECT_EQ(Text(dialog, D::kEquationDescription0 + 5), L"Cubic and offset");
        EXPECT_TRUE(ControlAs<Gtk::RadioButton>(dialog, D::kEquationRow0 + 5)->get_active());
        Click(dialog, LXDialog::kCancelButtonID);
    });
    std::vector<std::wstring> equations, descriptions;
    GetPageHost()->GetUserFitEquations(equations, descriptions);
    EXPECT_EQ(descriptions, std::vector<std::wstring>{L"Cubic and offset"});
    ASSERT_EQ(equations.size(), 1u);
    EXPECT_TRUE(world->BoxesOnGraph().empty());
}

// A sine fit above the Nyquist frequency of the data's first spacing: No to the question keeps the
// window open with the check boxes stored; Cancel then leaves no box on the graph, no trial model
// and nothing among the temporary objects.
TEST_F(CurveFitWindowTest, ANyquistRefusalThenCancelLeavesNothingBehind) {
    // The first two times are equal (so the spacing the question uses is 0); the fit runs over the
    // rows with a position, 0.1 s apart.
    std::vector<double> t{0.0};
    for (int i = 0; i <= 60; ++i)
        t.push_back(0.1 * i);
    bool first = true;
    world->PlotTrace(t, [&first](double v) {
        const bool empty = first;
        first = false;
        return empty ? NAN : 2 * std::sin(1.5 * v + 0.3) + 0.5;
    });
    const size_t models = GuiCurveFitWorld::FitModels();
    StScriptMessageBoxes boxes({-9}); // No
    RunCommand<LXCurveFitDlg>([&](LXCurveFitDlg& dialog) {
        ScrollBy(dialog, Gtk::SCROLL_JUMP, D::kSineEquation);
        Click(
            dialog,
            D::kEquationRow0 + D::kSineEquation -
                static_cast<int32_t>(std::lround(
                    ControlAs<Gtk::VScrollbar>(dialog, D::kEquationScroll)->get_adjustment()->get_value())));
        ASSERT_EQ(D::RememberedChoice(), D::kSineEquation);
        Click(dialog, D::kTryFit);
        ASSERT_TRUE(Sensitive(dialog, LXDialog::kOKButtonID));
        Click(dialog, D::kCreateColumn);
        Click(dialog, LXDialog::kOKButtonID);
        EXPECT_EQ(boxes.Requests().size(), 1u);
        EXPECT_TRUE(dialog.get_visible()) << "refused: still open";
        Click(dialog, LXDialog::kCancelButtonID);
    });
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_SIN_CURVEFIT_NYQUIST_FREQ_ERROR"));
    EXPECT_TRUE(world->BoxesOnGraph().empty());
    EXPECT_EQ(GuiCurveFitWorld::FitModels(), models) << "the trial model went with the run";
    EXPECT_EQ(GuiCurveFitWorld::TemporaryChildren(), 0u);
}

// ---- The user-equation window through its launcher.

class CustomCurveFitWindowTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        // The equation check reads the document's column names.
        app = std::make_unique<GApplicationBrain>(window.get());
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
    }
    void TearDown() override {
        SetDialogResponder(previous);
        app.reset();
    }

    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GApplicationBrain> app;
    DialogResponder previous;
};

TEST_F(CustomCurveFitWindowTest, OKTakesOnlyAnEquationThatChecks) {
    const std::wstring quotes = GetStringByKey(L"IDSX_FUNCTION_SHOULD_NOT_HAVE_QUOTES");
    const std::wstring noVariable = ReplaceAllInString(GetStringByKey(L"IDSX_NO_VARIABLE"),
                                                       GetStringByKey(L"IDSX_NO_VARIABLE_SUB"), L"x");
    struct Case {
        const char* name;
        std::wstring equation;
        std::wstring label;   // the left-hand side shown
        std::wstring shown;   // the right-hand side in the entry
        const char* typed;    // typed over it, or null
        std::wstring message; // the refusal, or empty for an accepted OK
        bool enter;           // Enter in the description entry rather than the OK button
    };
    const Case cases[] = {
        {"no \"=\" leaves the label empty", L"A*x+B", L"", L"A*x+B", nullptr, L"", false},
        {"split at the first \"=\"", L"f(x)=A=B", L"f(x)=", L"A=B", "A*x^2+B", L"", true},
        {"an open parenthesis", L"f(x)=A*x", L"f(x)=", L"A*x", "A*(x+1",
         GetStringByKey(L"IDSX_MISMATCHED_PAREN") + L"A*(", false},
        {"a quote", L"f(x)=A*x", L"f(x)=", L"A*x", "A*\"x\"", quotes, false},
        {"no variable", L"f(x)=A*x", L"f(x)=", L"A*x", "A+B", noVariable, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCustomCurveFitRecord record{c.equation, L"x", L"Mine"};
        StScriptMessageBoxes boxes;
        bool stayedOpen = false;
        bool focused = false;
        WhenShown<LXCustomCurveFitDlg>([&](LXCustomCurveFitDlg& dialog) {
            EXPECT_EQ(Text(dialog, 1693), c.label);
            EXPECT_EQ(Text(dialog, 1691), c.shown);
            EXPECT_EQ(Text(dialog, 1692), L"Mine");
            if (c.typed != nullptr)
                Type(dialog, 1691, c.typed);
            Type(dialog, 1692, "Typed");
            if (c.enter) {
                // Enter presses the default button as a key does: its click follows a moment later.
                ControlAs<Gtk::Entry>(dialog, 1692)->activate();
                RunMainLoopFor(400);
            } else
                Click(dialog, LXDialog::kOKButtonID);
            if (c.message.empty())
                return;
            stayedOpen = dialog.get_visible();
            focused = ControlAs<Gtk::Entry>(dialog, 1691)->is_focus();
            Click(dialog, LXDialog::kCancelButtonID);
        });
        const bool answer = OSCustomCurveFitDialog(record);
        EXPECT_EQ(answer, c.message.empty());
        // Read at OK, before the check: kept after a refusal too.
        EXPECT_EQ(record.m_equation, c.typed != nullptr ? UTF8ToWideString(c.typed) : c.shown);
        EXPECT_EQ(record.m_description, L"Typed");
        if (c.message.empty()) {
            EXPECT_TRUE(boxes.Requests().empty());
            continue;
        }
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, c.message);
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(focused) << "the equation has the focus again";
    }
}

// Help shows page 40 and leaves the window and its texts as they were; closing it answers false.
TEST_F(CustomCurveFitWindowTest, HelpLeavesItOpenAndClosingAnswersFalse) {
    std::vector<std::wstring> opened;
    HelpPageOpener previousOpener =
        SetHelpPageOpener([&opened](const std::wstring& path) { opened.push_back(path); });
    SCustomCurveFitRecord record{L"f(x)=A*x", L"x", L"Mine"};
    WhenShown<LXCustomCurveFitDlg>([&](LXCustomCurveFitDlg& dialog) {
        Type(dialog, 1691, "A*x+B");
        Click(dialog, LXDialog::kHelpButtonID);
        EXPECT_TRUE(dialog.get_visible());
        EXPECT_EQ(Text(dialog, 1691), L"A*x+B");
        dialog.response(Gtk::RESPONSE_DELETE_EVENT);
    });
    EXPECT_FALSE(OSCustomCurveFitDialog(record));
    SetHelpPageOpener(previousOpener);
    EXPECT_EQ(OSLastHelpTopic(), 40u);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(record.m_equation, L"f(x)=A*x");
}

} // namespace
