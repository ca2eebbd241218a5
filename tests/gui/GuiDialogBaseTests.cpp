// The dialog base under Xvfb: layout numbers and texts from the layout files (each read once per
// run), the fixed area's height, the action buttons, scroll bars, button images and label fonts, the
// modal count, the tool window, tabbed and progress window bases, and the shell's small services.
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/LXStartup.h"
#include "Linux/LXWindowServices.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellUtils.h"
#include "Linux/gtk/LXUtilityWindow.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "Linux/gtk/dialogs/LXProgressDlg.h"
#include "Linux/gtk/dialogs/LXTabbedDialog.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/main.h>
#include <gtkmm/scrollbar.h>
#include <gtkmm/window.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Writes a layout file of the language folder.
void WriteLayoutFile(const std::string& dialogName, const std::string& text) {
    // The folder string is joined straight to the file name, here and where the expected message
    // is built, so it has to end in a separator.
    const std::string folder = WideToUTF8String(GetLanguageFolder());
    fs::create_directories(folder);
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // closed before a test loads it. Opening truncates, so a second call for the same name
    // replaces the whole file.
    std::ofstream(folder + dialogName + ".txt") << text;
}

// A dialog of the base as a subclass builds it.
class PlainDialog : public LXDialog {
public:
    explicit PlainDialog(bool modal = true) : LXDialog(modal) {}
    int responses = 0;
    int lastResponse = 0;

protected:
    // Records the response and does not pass it to the base handler, so a test sees exactly what
    // the buttons emitted.
    void on_response(int response) override {
        ++responses;
        lastResponse = response;
    }
};

// Each test gets its own main window, which carries the modal count, but the loaded layout files
// are kept for the whole process. Tests therefore use dialog names of their own and compare counts
// with a value taken at their start.
class DialogBaseTest : public testing::Test {
protected:
    void SetUp() override {
        // GTK has to be running before the first widget, the main window included, is constructed.
        StartGtk();
        window = std::make_unique<LXMainWindow>();
    }
    std::unique_ptr<LXMainWindow> window;
};

TEST_F(DialogBaseTest, LayoutFilesAreReadOncePerRunAndTheirNumbersTruncated) {
    // One value for each kind of reading: a positive and a negative fraction, a word where a
    // number belongs, a height, and a text with a two-byte UTF-8 character.
    WriteLayoutFile("IDD_GUI_TEST_ONCE", "LINUXSX_IDD_GUI_TEST_ONCE_IDC_A_X \"12.9\"\n"
                                         "LINUXSX_IDD_GUI_TEST_ONCE_IDC_A_Y \"-3.7\"\n"
                                         "LINUXSX_IDD_GUI_TEST_ONCE_IDC_A_W \"abc\"\n"
                                         "LINUXSX_IDD_GUI_TEST_ONCE_H \"300\"\n"
                                         "LINUXSX_IDD_GUI_TEST_ONCE_TEXT \"Caf\xC3\xA9\"\n");
    const size_t before = LXDialog::GetLoadedResourceCount();
    // Capturing around all three loads and comparing the whole output shows that the two repeats
    // wrote nothing, not merely that the line appeared.
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i)
        LXDialog::LoadResources(L"IDD_GUI_TEST_ONCE");
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LXDialog::GetLoadedResourceCount(), before + 1);
    const std::string line =
        "Loading dialog resources from: " + WideToUTF8String(GetLanguageFolder()) + "IDD_GUI_TEST_ONCE.txt\n";
    EXPECT_EQ(written, line);

    // Truncation goes toward zero: 12.9 gives 12, not 13, and -3.7 gives -3, where rounding down
    // would give -4.
    EXPECT_EQ(LXDialog::LayoutNumber(L"LINUXSX_IDD_GUI_TEST_ONCE_IDC_A_X"), 12);
    EXPECT_EQ(LXDialog::LayoutNumber(L"LINUXSX_IDD_GUI_TEST_ONCE_IDC_A_Y"), -3);
    EXPECT_EQ(LXDialog::LayoutNumber(L"LINUXSX_IDD_GUI_TEST_ONCE_IDC_A_W"), 0) << "no number, no report";
    // With the flag set, 40 is taken off the stored height, 300 - 40 = 260; without it the height
    // is returned as it stands.
    EXPECT_EQ(LXDialog::FixedAreaHeight(L"LINUXSX_IDD_GUI_TEST_ONCE_H", true), 260);
    EXPECT_EQ(LXDialog::FixedAreaHeight(L"LINUXSX_IDD_GUI_TEST_ONCE_H", false), 300);
    EXPECT_EQ(LXDialog::LayoutText(L"LINUXSX_IDD_GUI_TEST_ONCE_TEXT"), "Caf\xC3\xA9");

    // A file changed later in the run is not read again.
    WriteLayoutFile("IDD_GUI_TEST_ONCE", "LINUXSX_IDD_GUI_TEST_ONCE_IDC_B_X \"7\"\n");
    // The name already counts as loaded, so this call does not pick up the rewritten file and the
    // B_X key stays unknown, reading as 0 rather than 7.
    LXDialog::LoadResources(L"IDD_GUI_TEST_ONCE");
    StRecordAssertions quiet;
    EXPECT_EQ(LXDialog::LayoutNumber(L"LINUXSX_IDD_GUI_TEST_ONCE_IDC_B_X"), 0);
}

TEST_F(DialogBaseTest, AMissingLayoutFileIsReportedOnceAndItsKeysReadAsZero) {
    // The recorder, the scripted message boxes and the trace have to exist before the first load,
    // because the failure is reported during that call.
    StRecordAssertions recorded;
    StScriptMessageBoxes boxes;
    TraceCapture trace;
    testing::internal::CaptureStderr();
    LXDialog::LoadResources(L"IDD_GUI_TEST_MISSING");
    LXDialog::LoadResources(L"IDD_GUI_TEST_MISSING");
    testing::internal::GetCapturedStderr();
    // A missing support file is no internal fault: the user is told once, in a sentence.
    EXPECT_TRUE(recorded.Failures().empty());
    // A fatal check, since the next line indexes the first request.
    ASSERT_EQ(boxes.Requests().size(), 1u) << "the failure, once";
    // The file's name is kept out of the sentence shown to the user; the detail goes to the trace
    // instead.
    EXPECT_EQ(boxes.Requests()[0].message.find(L"IDD_GUI_TEST_MISSING"), std::wstring::npos);
    EXPECT_NE(trace.Text().find(L"Failed to load: "), std::wstring::npos);
    EXPECT_EQ(LXDialog::LayoutNumber(L"LINUXSX_IDD_GUI_TEST_MISSING_W"), 0);
    EXPECT_EQ(LXDialog::LayoutNumber(L"LINUXSX_IDD_GUI_TEST_MISSING_IDC_X_H"), 0);
    EXPECT_EQ(LXDialog::LayoutText(L"LINUXSX_IDD_GUI_TEST_MISSING_TEXT"), "");
    // Its keys are read quietly: the one report stands for all of them.
    EXPECT_EQ(trace.Text().find(L"Bad Key: LINUXSX_IDD_GUI_TEST_MISSING"), std::wstring::npos);
    // The count is taken again after the three lookups: a key of the missing file reads as 0 or
    // empty text without another message box.
    EXPECT_EQ(boxes.Requests().size(), 1u);
}

TEST_F(DialogBaseTest, ModalDialogsCountFromConstructionToDestruction) {
    const int32_t before = window->m_modalDialogCount;
    {
        PlainDialog first;
        EXPECT_EQ(window->m_modalDialogCount, before + 1);
        {
            PlainDialog nested;
            EXPECT_EQ(window->m_modalDialogCount, before + 2);
            // The nested dialog is transient for the main window, not for the dialog that was
            // opened before it.
            EXPECT_EQ(nested.get_transient_for(), window.get());
            EXPECT_TRUE(nested.get_skip_taskbar_hint());
        }
        // The nested dialog is already gone here, so only the first one counts. The tool window
        // would show up as before + 2 if it were counted.
        LXUtilityWindow tool;
        EXPECT_FALSE(tool.IsModal());
        EXPECT_EQ(window->m_modalDialogCount, before + 1) << "tool windows are not counted";
    }
    EXPECT_EQ(window->m_modalDialogCount, before);
}

TEST_F(DialogBaseTest, ActionButtonsAndTheirResponses) {
    PlainDialog dialog;
    dialog.AddActionButtons(true, true, true);
    // The cast yields null both for an id without a control and for a control that is no button,
    // so the one assertion below covers both cases.
    auto* ok = dynamic_cast<Gtk::Button*>(dialog.GetControlWidget(LXDialog::kOKButtonID));
    auto* cancel = dynamic_cast<Gtk::Button*>(dialog.GetControlWidget(LXDialog::kCancelButtonID));
    auto* help = dynamic_cast<Gtk::Button*>(dialog.GetControlWidget(LXDialog::kHelpButtonID));
    ASSERT_TRUE(ok && cancel && help);
    // For a stock button the label property holds the stock id, not the translated text on screen.
    EXPECT_EQ(ok->get_label(), "gtk-ok");
    EXPECT_TRUE(ok->has_default());
    cancel->clicked();
    EXPECT_EQ(dialog.lastResponse, Gtk::RESPONSE_CANCEL);
    ok->clicked();
    EXPECT_EQ(dialog.lastResponse, Gtk::RESPONSE_OK);
    std::wstring opened;
    // The opener captures a local string by reference, so the previous one has to be put back
    // before this test ends; otherwise a later help request would write to a dead object.
    HelpPageOpener previous = SetHelpPageOpener([&opened](const std::wstring& path) { opened = path; });
    dialog.SetHelpTopic(3);
    help->clicked();
    SetHelpPageOpener(previous);
    EXPECT_EQ(OSLastHelpTopic(), 3u);
    EXPECT_FALSE(opened.empty());
    // Cancel and OK make two. The Help click is handled without emitting a response, so it does
    // not close a running dialog.
    EXPECT_EQ(dialog.responses, 2);
    // Later entries under an id replace earlier ones; a lookup never inserts.
    Gtk::Label first, second;
    dialog.AddControl(2608, &first);
    dialog.AddControl(2608, &second);
    EXPECT_EQ(dialog.GetControlWidget(2608), &second);
    // The size is compared around the failed lookup because an indexing lookup in a map would
    // return null too, but leave an empty entry behind.
    const size_t entries = dialog.m_controls.size();
    EXPECT_EQ(dialog.GetControlWidget(4242), nullptr);
    EXPECT_EQ(dialog.m_controls.size(), entries);
}

TEST_F(DialogBaseTest, ScrollKindsMoveByPageIncrementAndPageSize) {
    // In order: value 50, lower 0, upper 100, step increment 1, page increment 5, page size 20.
    // All three distances differ, so the result tells which one was used: step kinds move by 5, to
    // 45 or 55, and page kinds by 20, to 30 or 70. The step increment of 1 is not used. A jump
    // takes the passed position truncated, 33.6 to 33.
    Gtk::Adjustment adjustment(50.0, 0.0, 100.0, 1.0, 5.0, 20.0);
    Gtk::HScrollbar bar(adjustment);
    const struct {
        Gtk::ScrollType kind;
        double expected;
    } cases[] = {
        {Gtk::SCROLL_JUMP, 33.0},       {Gtk::SCROLL_STEP_BACKWARD, 45.0}, {Gtk::SCROLL_STEP_UP, 45.0},
        {Gtk::SCROLL_STEP_LEFT, 45.0},  {Gtk::SCROLL_STEP_FORWARD, 55.0},  {Gtk::SCROLL_STEP_DOWN, 55.0},
        {Gtk::SCROLL_STEP_RIGHT, 55.0}, {Gtk::SCROLL_PAGE_BACKWARD, 30.0}, {Gtk::SCROLL_PAGE_UP, 30.0},
        {Gtk::SCROLL_PAGE_LEFT, 30.0},  {Gtk::SCROLL_PAGE_FORWARD, 70.0},  {Gtk::SCROLL_PAGE_DOWN, 70.0},
        {Gtk::SCROLL_PAGE_RIGHT, 70.0}, {Gtk::SCROLL_START, 0.0},          {Gtk::SCROLL_NONE, 50.0},
    };
    for (const auto& c : cases) {
        // Each expected value is counted from 50, so the position left by the previous case has to
        // be undone.
        adjustment.set_value(50.0);
        LXDialog::OnScroll(&bar, c.kind, 33.6);
        EXPECT_DOUBLE_EQ(adjustment.get_value(), c.expected) << int(c.kind);
    }
    // The end kind sets the upper bound itself, not upper - page size.
    adjustment.set_value(50.0);
    // The result is 100, not 100 - 20 = 80, and the passed position of 0 plays no part for this
    // kind.
    LXDialog::OnScroll(&bar, Gtk::SCROLL_END, 0.0);
    EXPECT_DOUBLE_EQ(adjustment.get_value(), 100.0);

    StRecordAssertions recorded;
    // Without a scroll bar the call records one assertion failure and returns.
    LXDialog::OnScroll(nullptr, Gtk::SCROLL_JUMP, 1.0);
    EXPECT_EQ(recorded.Failures().size(), 1u);
}

TEST_F(DialogBaseTest, LabelFontsScaleAndOtherWidgetsAreLeftAlone) {
    // The fonts pinned for the tests are 10 points: 10240 Pango units.
    Gtk::Label label("scaled");
    // The sizes expected below rest on this one: 10240 * 0.8 = 8192 and 10240 * 0.5 = 5120.
    // Stopping here separates a wrong font setup from a wrong scale.
    ASSERT_EQ(label.get_pango_context()->get_font_description().get_size(), 10240);
    LXDialog::ScaleWidgetFont(&label, 0.8);
    // The modifier style holds what was set on this widget itself, so the check reads the scaled
    // font and not one inherited from the theme.
    EXPECT_EQ(label.get_modifier_style()->get_font().get_size(), 8192);

    // A frame stands for its label.
    Gtk::Frame frame;
    Gtk::Label frameLabel("frame");
    frame.set_label_widget(frameLabel);
    LXDialog::ScaleWidgetFont(&frame, 0.5);
    EXPECT_EQ(frameLabel.get_modifier_style()->get_font().get_size(), 5120);

    Gtk::Entry entry;
    // The entry's size is compared with its own earlier value, as only the label's size was
    // checked against a constant.
    const int entrySize = entry.get_pango_context()->get_font_description().get_size();
    testing::internal::CaptureStderr();
    LXDialog::ScaleWidgetFont(&entry, 0.8);
    LXDialog::ScaleWidgetFont(nullptr, 0.8);
    // Two lines in call order: the entry gives the first and the null widget the second. Neither
    // call fails, and the entry's font keeps its size.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Scaling Gtk::Entry TBD\nScaling LXWidgetSensorList TBD\n");
    EXPECT_EQ(entry.get_pango_context()->get_font_description().get_size(), entrySize);
}

TEST_F(DialogBaseTest, ButtonImagesAreScaledToTheButtonLessTheMargin) {
    const std::string icons = WideToUTF8String(OSGetIconsFolder());
    fs::create_directories(icons);
    // The picture is square, so scaling it to an oblong button shows whether the proportions are
    // kept.
    Glib::RefPtr<Gdk::Pixbuf> picture = Gdk::Pixbuf::create(Gdk::COLORSPACE_RGB, true, 8, 16, 16);
    picture->fill(0xFF0000FF);
    picture->save(icons + "gui_test_icon.png", "png");

    Gtk::Button button;
    Gtk::Image image;
    // The size request is what the scaling can go by, since the button is not shown and has no
    // allocation yet.
    button.set_size_request(60, 40);
    LXDialog::SetButtonImage(button, image, L"gui_test_icon.png");
    ASSERT_EQ(image.get_storage_type(), Gtk::IMAGE_PIXBUF);
    // The margin is 12 in each direction: 60 - 12 = 48 and 40 - 12 = 28. Width and height are
    // scaled separately, so the 16 by 16 picture is stretched.
    EXPECT_EQ(image.get_pixbuf()->get_width(), 48);
    EXPECT_EQ(image.get_pixbuf()->get_height(), 28);

    Gtk::Button other;
    Gtk::Image empty;
    other.set_size_request(60, 40);
    // When the icon cannot be loaded the image widget is still attached to the button, only
    // without a picture.
    LXDialog::SetButtonImage(other, empty, L"no_such_icon.png");
    EXPECT_EQ(empty.get_storage_type(), Gtk::IMAGE_EMPTY);
    EXPECT_EQ(other.get_image(), &empty);

    // A button smaller than the margin keeps the picture at its own size rather than none.
    Gtk::Button tiny;
    Gtk::Image tinyImage;
    // Less the margin this would be 10 - 12 = -2, which is no size a picture can be scaled to.
    tiny.set_size_request(10, 10);
    LXDialog::SetButtonImage(tiny, tinyImage, L"gui_test_icon.png");
    ASSERT_EQ(tinyImage.get_storage_type(), Gtk::IMAGE_PIXBUF);
    EXPECT_EQ(tinyImage.get_pixbuf()->get_width(), 16);
}

TEST_F(DialogBaseTest, TabbedDialogsShowThePageAskedFor) {
    WriteLayoutFile("IDD_GUI_TEST_TAB_ONE", "LINUXSX_IDD_GUI_TEST_TAB_ONE_TEXT \"One\"\n"
                                            "LINUXSX_IDD_GUI_TEST_TAB_ONE_W \"200\"\n"
                                            "LINUXSX_IDD_GUI_TEST_TAB_ONE_H \"150\"\n");
    WriteLayoutFile("IDD_GUI_TEST_TAB_TWO", "LINUXSX_IDD_GUI_TEST_TAB_TWO_TEXT \"Two\"\n"
                                            "LINUXSX_IDD_GUI_TEST_TAB_TWO_W \"220\"\n"
                                            "LINUXSX_IDD_GUI_TEST_TAB_TWO_H \"140\"\n");
    const int32_t modal = window->m_modalDialogCount;
    const size_t loaded = LXDialog::GetLoadedResourceCount();
    testing::internal::CaptureStderr();
    // The second build finds both files already loaded, so the count after the loop shows that
    // building a dialog again reads nothing again.
    for (int build = 0; build < 2; ++build) {
        LXTabbedDialog dialog;
        EXPECT_EQ(window->m_modalDialogCount, modal + 1);
        Gtk::Fixed one, two;
        // The page takes its title, width and height from keys of this file, so the file has to be
        // loaded before the page is added.
        LXDialog::LoadResources(L"IDD_GUI_TEST_TAB_ONE");
        dialog.AddLayoutPage(one, L"LINUXSX_IDD_GUI_TEST_TAB_ONE_TEXT", L"LINUXSX_IDD_GUI_TEST_TAB_ONE_W",
                             L"LINUXSX_IDD_GUI_TEST_TAB_ONE_H");
        LXDialog::LoadResources(L"IDD_GUI_TEST_TAB_TWO");
        dialog.AddLayoutPage(two, L"LINUXSX_IDD_GUI_TEST_TAB_TWO_TEXT", L"LINUXSX_IDD_GUI_TEST_TAB_TWO_W",
                             L"LINUXSX_IDD_GUI_TEST_TAB_TWO_H");
        // A GTK notebook refuses to switch to a page whose child is hidden, so the children are
        // shown before a page is selected.
        dialog.show_all_children();
        dialog.SetCurrentPage(1);
        EXPECT_EQ(dialog.GetCurrentPage(), 1);
        // Goes back to the first page through the second pair of accessors, so a value left over
        // from the first pair would be noticed.
        dialog.SetActivePageIndex(0);
        EXPECT_EQ(dialog.GetActivePageIndex(), 0);
        EXPECT_EQ(dialog.m_notebook.get_tab_label_text(two), "Two");
        int width = 0, height = 0;
        two.get_size_request(width, height);
        EXPECT_EQ(width, 220);
        // The full 140 is kept, without the 40 that FixedAreaHeight takes off when its flag is
        // set.
        EXPECT_EQ(height, 140) << "no button row inside the notebook";
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(LXDialog::GetLoadedResourceCount(), loaded + 2) << "each page's file once";
    EXPECT_EQ(window->m_modalDialogCount, modal);
}

// A tool window whose configure handler a test can call.
class ToolWindow : public LXUtilityWindow {
public:
    // The handler is protected in the base. Calling it directly delivers an event with known
    // numbers, without waiting for a window manager to send one.
    bool Configure(GdkEventConfigure* event) { return on_configure_event(event); }
};

TEST_F(DialogBaseTest, ToolWindowsKeepTheirRectangleFromConfigureEvents) {
    ToolWindow tool;
    EXPECT_TRUE(tool.GetWindowRect().IsEqual(GRect())) << "never placed";
    tool.move(40, 100);
    tool.resize(300, 200);
    tool.StoreWindowRect();
    // The rectangle holds edges, not a size: right is 40 + 300 = 340 and bottom is 100 + 200 =
    // 300.
    EXPECT_TRUE(tool.GetWindowRect().IsEqual(GRect(40, 100, 340, 300)));
    // Zeroed first, so the fields not set below, such as the window pointer, are null.
    GdkEventConfigure event{};
    event.type = GDK_CONFIGURE;
    event.x = 50;
    event.y = 100;
    event.width = 300;
    event.height = 200;
    tool.Configure(&event);
    // The position comes from the event and not from the earlier move: left 50, right 50 + 300 =
    // 350.
    EXPECT_TRUE(tool.GetWindowRect().IsEqual(GRect(50, 100, 350, 300))) << "moved by 10 pixels";
}

TEST_F(DialogBaseTest, TheProgressBarFollowsValueOverMaximum) {
    const int32_t modal = window->m_modalDialogCount;
    testing::internal::CaptureStderr();
    LXProgressDlg progress;
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(window->m_modalDialogCount, modal) << "not modal";
    EXPECT_FALSE(progress.get_visible()) << "made hidden";
    EXPECT_EQ(progress.GetMaxValue(), 100u);
    const struct {
        uint32_t maximum;
        uint32_t value;
        double fraction;
    } cases[] = {{100, 50, 0.5}, {100, 150, 1.0}, {100, 0, 0.0}, {0, 0, 0.0}, {0, 5, 1.0}, {4, 1, 0.25}};
    for (const auto& c : cases) {
        // The maximum goes first, because the fraction is worked out only when a value is set.
        progress.SetMaxValue(c.maximum);
        progress.SetBarValue(c.value);
        EXPECT_DOUBLE_EQ(progress.GetBarFraction(), c.fraction) << c.value << " of " << c.maximum;
    }
    progress.SetMaxValue(100);
    progress.SetBarValue(50);
    // The bar stays at 50 / 100 = 0.5 until the value is set again, and then becomes 50 / 200 =
    // 0.25.
    progress.SetMaxValue(200);
    EXPECT_DOUBLE_EQ(progress.GetBarFraction(), 0.5) << "a new maximum waits for the next value";
    progress.SetBarValue(50);
    EXPECT_DOUBLE_EQ(progress.GetBarFraction(), 0.25);

    // The labels are controls the monitor writes; the layout file placed them.
    for (int32_t id : {LXProgressDlg::kNameID, LXProgressDlg::kMessageID, LXProgressDlg::kTimeRemainingID})
        EXPECT_NE(dynamic_cast<Gtk::Label*>(progress.GetControlWidget(id)), nullptr) << id;
    int width = 0, height = 0;
    progress.GetControlWidget(LXProgressDlg::kBarID)->get_size_request(width, height);
    // Only checked for being positive, as the actual numbers belong to the layout file and may
    // change there.
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    progress.SetControlText(LXProgressDlg::kMessageID, L"Saving");
    std::wstring text;
    progress.GetControlText(LXProgressDlg::kMessageID, text);
    EXPECT_EQ(text, L"Saving");

    // Until its operation offers a Cancel, nothing cancels it: the button is hidden, and its Cancel
    // and closing the window do nothing. Once offered, both run the cancel action; the window stays
    // until its operation ends.
    int responses = 0, cancels = 0;
    // Counts every response emitted, apart from whether the cancel action ran, so the two can be
    // told apart below.
    progress.signal_response().connect([&responses](int) { ++responses; });
    progress.SetCancelAction([&cancels] { ++cancels; });
    progress.Show();
    auto* cancel = dynamic_cast<Gtk::Button*>(progress.GetControlWidget(LXDialog::kCancelButtonID));
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->get_visible());
    EXPECT_FALSE(progress.IsCancelShown());
    progress.OnCancelButton();
    progress.response(Gtk::RESPONSE_DELETE_EVENT);
    EXPECT_EQ(cancels, 0);
    // The one response is the delete event emitted by the test itself; the Cancel handler before
    // it emitted none.
    EXPECT_EQ(responses, 1);
    progress.ShowCancel(true);
    EXPECT_TRUE(cancel->get_visible());
    cancel->clicked();
    EXPECT_EQ(cancels, 1);
    progress.response(Gtk::RESPONSE_DELETE_EVENT);
    // One from the button and one from the delete event, which now leads to the same action.
    EXPECT_EQ(cancels, 2);
    EXPECT_TRUE(progress.get_visible());
    progress.ShowCancel(false);
    EXPECT_FALSE(cancel->get_visible());
}

TEST_F(DialogBaseTest, SmallScreenLayoutsFollowTheMainWindowSize) {
    // A forced small layout would answer true whatever the size, and the false case below could
    // not hold.
    ASSERT_FALSE(IsSmallScreenForced()) << "the resources say \"no\"";
    window->resize(1024, 600);
    // One direction that does not fit is enough: here the height, 700 against 600, although 900
    // fits into 1024. In the last case it is the width, 1100 against 1024.
    EXPECT_TRUE(UseSmallScreenLayout(900, 700));
    window->resize(1024, 768);
    EXPECT_FALSE(UseSmallScreenLayout(900, 600));
    EXPECT_TRUE(UseSmallScreenLayout(1100, 600));
}

TEST(ShellUtilsTest, ColoursKeepTheirComponentsAndComeBackCustom) {
    // The components are 16 bits wide on both sides. Values with differing high and low bytes
    // would reveal a detour through 8 bits.
    GXColor color(0x1234, 0xABCD, 0xFFFF);
    // A Gdk colour has no place for this index, so the way back cannot restore the 5 and marks the
    // colour as custom.
    color.standardIndex = 5;
    const Gdk::Color gdk = ColorToGdk(color);
    EXPECT_EQ(gdk.get_red(), 0x1234);
    EXPECT_EQ(gdk.get_green(), 0xABCD);
    EXPECT_EQ(gdk.get_blue(), 0xFFFF);
    const GXColor back = ColorFromGdk(gdk);
    EXPECT_TRUE(AreColorsEqual(back, color));
    EXPECT_EQ(back.standardIndex, kCustomColor);
}

TEST(ShellUtilsTest, InvalidatingAWidgetExposesItsWholeWindow) {
    StartGtk();
    Gtk::Label label("not realized");
    // A widget that is not realized has no window to invalidate. The call has to leave it so
    // rather than realize it.
    InvalidateWidget(&label);
    InvalidateWidget(nullptr);
    EXPECT_FALSE(label.is_realized());

    Gtk::Window window;
    Gtk::DrawingArea area;
    area.set_size_request(120, 80);
    window.add(area);
    window.show_all();
    std::vector<Gdk::Rectangle> exposed;
    area.signal_expose_event().connect([&exposed](GdkEventExpose* event) {
        // Copies the rectangle, since the event is valid only while the handler runs.
        exposed.emplace_back(&event->area);
        return true;
    });
    // Expose events come from the X server with a delay, so emptying the queue once could miss
    // them. Fifty rounds with 2 ms pauses wait at least 100 ms, and the non-blocking iteration
    // keeps an idle queue from hanging the test.
    auto settle = [] {
        for (int i = 0; i < 50; ++i) {
            while (Gtk::Main::events_pending())
                Gtk::Main::iteration(false);
            g_usleep(2000);
        }
    };
    // Lets the exposes caused by showing the window arrive first; they are then dropped, so what
    // is counted afterwards comes from the invalidation alone.
    settle();
    exposed.clear();
    InvalidateWidget(&area);
    settle();
    ASSERT_EQ(exposed.size(), 1u);
    EXPECT_EQ(exposed[0].get_width(), 120);
    EXPECT_EQ(exposed[0].get_height(), 80);
}

TEST(WindowTitleTest, ProductFileNameAndModifiedMark) {
    // An empty file name is shown as Untitled, and the asterisk for unsaved changes follows the
    // name directly. A given name keeps its extension.
    EXPECT_EQ(MainWindowTitle(L"", true), L"Datrion Pro - Untitled*");
    EXPECT_EQ(MainWindowTitle(L"Pendulum.ckdx", false), L"Datrion Pro - Pendulum.ckdx");
}

} // namespace
