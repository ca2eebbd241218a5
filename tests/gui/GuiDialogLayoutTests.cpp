// The dialogs built from their layout files under Xvfb: the builders of each control kind on a test
// layout, an unreadable layout file, every shipped dialog built from the shipped files (no missing
// key, its control table as the dialog declares it), and the collection warning run through its
// launcher name.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiShippedDialogs.h"
#include "TestSupport.h"

#include "Linux/LXStartup.h"
#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/collection/LXCollectWarningDlg.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"

#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/fixed.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

namespace fs = std::filesystem;

void WriteLayoutFile(const std::string& name, const std::string& text) {
    const std::string folder = WideToUTF8String(GetLanguageFolder());
    fs::create_directories(folder);
    std::ofstream(folder + name + ".txt") << text;
}

// The recipe dialog's layout file.
void WriteRecipeLayout() {
    WriteLayoutFile("IDD_GUI_RECIPE", R"(LINUXSX_IDD_GUI_RECIPE_TEXT "Recipe"
LINUXSX_IDD_GUI_RECIPE_W "300.7"
LINUXSX_IDD_GUI_RECIPE_H "120.9"
LINUXSX_IDD_GUI_RECIPE_IDC_LABEL_TEXT "Rate:"
LINUXSX_IDD_GUI_RECIPE_IDC_LABEL_X "4"
LINUXSX_IDD_GUI_RECIPE_IDC_LABEL_Y "5"
LINUXSX_IDD_GUI_RECIPE_IDC_LABEL_W "60"
LINUXSX_IDD_GUI_RECIPE_IDC_LABEL_H "20"
LINUXSX_IDD_GUI_RECIPE_IDC_STATIC_GROUP1_TEXT "Group"
LINUXSX_IDD_GUI_RECIPE_IDC_STATIC_GROUP1_X "0"
LINUXSX_IDD_GUI_RECIPE_IDC_STATIC_GROUP1_Y "0"
LINUXSX_IDD_GUI_RECIPE_IDC_STATIC_GROUP1_W "290"
LINUXSX_IDD_GUI_RECIPE_IDC_STATIC_GROUP1_H "70"
LINUXSX_IDD_GUI_RECIPE_IDC_CHECK_TEXT "_Repeat"
LINUXSX_IDD_GUI_RECIPE_IDC_CHECK_X "70"
LINUXSX_IDD_GUI_RECIPE_IDC_CHECK_Y "5"
LINUXSX_IDD_GUI_RECIPE_IDC_CHECK_W "90"
LINUXSX_IDD_GUI_RECIPE_IDC_CHECK_H "22"
LINUXSX_IDD_GUI_RECIPE_IDC_ENTRY_X "4"
LINUXSX_IDD_GUI_RECIPE_IDC_ENTRY_Y "30"
LINUXSX_IDD_GUI_RECIPE_IDC_ENTRY_W "80"
LINUXSX_IDD_GUI_RECIPE_IDC_ENTRY_H "24"
LINUXSX_IDD_GUI_RECIPE_IDC_COMBO_X "90"
LINUXSX_IDD_GUI_RECIPE_IDC_COMBO_Y "30"
LINUXSX_IDD_GUI_RECIPE_IDC_COMBO_W "100"
LINUXSX_IDD_GUI_RECIPE_IDC_RADIO_A_TEXT "A"
LINUXSX_IDD_GUI_RECIPE_IDC_RADIO_A_X "200"
LINUXSX_IDD_GUI_RECIPE_IDC_RADIO_A_Y "5"
LINUXSX_IDD_GUI_RECIPE_IDC_RADIO_B_TEXT "B"
LINUXSX_IDD_GUI_RECIPE_IDC_RADIO_B_X "200"
LINUXSX_IDD_GUI_RECIPE_IDC_RADIO_B_Y "30"
LINUXSX_IDD_GUI_RECIPE_IDC_COMMAND_TEXT "_Store"
LINUXSX_IDD_GUI_RECIPE_IDC_COMMAND_W "77"
LINUXSX_IDD_GUI_RECIPE_IDC_COMMAND_H "31"
)");
}

// One control of every kind, from a layout of the test's own.
class RecipeDialog : public LXDialog {
public:
    enum : int32_t {
        kLabel = 11,
        kCheck = 12,
        kEntry = 13,
        kCombo = 14,
        kRadioA = 15,
        kRadioB = 16,
        kCommand = 17
    };

    explicit RecipeDialog(const std::wstring& layout) {
        BeginLayout(fixed, layout);
        AddLabel(fixed, label, kLabel, L"IDC_LABEL", Gtk::JUSTIFY_RIGHT);
        AddFrame(fixed, frame, L"IDC_STATIC_GROUP1");
        AddButton(fixed, check, kCheck, L"IDC_CHECK");
        AddEntry(fixed, entry, kEntry, L"IDC_ENTRY");
        AddFixedHeight(fixed, combo, kCombo, L"IDC_COMBO");
        const int32_t group = NewRadioGroup();
        radioA = &AddRadio(fixed, group, kRadioA, L"IDC_RADIO_A");
        radioB = &AddRadio(fixed, group, kRadioB, L"IDC_RADIO_B");
        AddCommandButton(command, kCommand, L"IDC_COMMAND");
        AddActionButtons(false, true, true);
        radioA->signal_clicked().connect([this] {
            if (!IsSuppressingEvents())
                ++handled;
        });
        show_all_children();
    }

    Gtk::Fixed fixed;
    Gtk::Label label;
    Gtk::Frame frame;
    LXWidgetTriStateCheck check;
    Gtk::Entry entry;
    Gtk::ComboBoxText combo;
    Gtk::Button command;
    Gtk::RadioButton* radioA = nullptr;
    Gtk::RadioButton* radioB = nullptr;
    int handled = 0;
};

class DialogLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        font = std::make_unique<StDesktopFont>("Sans 10", 100);
        window = std::make_unique<LXMainWindow>();
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
    }
    void TearDown() override { SetDialogResponder(previous); }

    // The layouts as drawn: the font and resolution they were drawn for.
    std::unique_ptr<StDesktopFont> font;
    std::unique_ptr<LXMainWindow> window;
    DialogResponder previous;
};

TEST_F(DialogLayoutTest, BuildersReadEachKindsKeysAndEnterItsId) {
    WriteRecipeLayout();
    TraceCapture traces;
    RecipeDialog dialog(L"IDD_GUI_RECIPE");
    EXPECT_EQ(traces.Text().find(L"Bad Key:"), std::wstring::npos);
    EXPECT_EQ(dialog.get_title(), "Recipe");
    // The fixed area: the width as read, the height less the button row before truncation.
    EXPECT_EQ(SizeRequest(dialog.fixed), std::make_pair(300, 80));
    EXPECT_EQ(SizeRequest(dialog.label), std::make_pair(60, 20));
    EXPECT_TRUE(dialog.label.get_line_wrap());
    EXPECT_EQ(dialog.label.get_justify(), Gtk::JUSTIFY_RIGHT);
    EXPECT_EQ(dialog.check.get_label(), "_Repeat");
    EXPECT_TRUE(dialog.check.get_use_underline());
    EXPECT_TRUE(dialog.entry.get_activates_default());
    EXPECT_EQ(SizeRequest(dialog.combo), std::make_pair(100, LXDialog::ComboHeight()));
    EXPECT_EQ(SizeRequest(dialog.command), std::make_pair(77, 31));
    EXPECT_EQ(dialog.command.get_parent(), dialog.get_action_area());
    EXPECT_EQ(SizeRequest(*dialog.radioA), std::make_pair(-1, -1));
    int y = 0;
    gtk_container_child_get(GTK_CONTAINER(dialog.fixed.gobj()), GTK_WIDGET(dialog.radioB->gobj()), "y", &y,
                            nullptr);
    EXPECT_EQ(y, 30);

    const std::map<int32_t, std::string> expected = {
        {RecipeDialog::kLabel, "label"},    {RecipeDialog::kCheck, "check"},
        {RecipeDialog::kEntry, "entry"},    {RecipeDialog::kCombo, "combo"},
        {RecipeDialog::kRadioA, "radio"},   {RecipeDialog::kRadioB, "radio"},
        {RecipeDialog::kCommand, "button"}, {LXDialog::kCancelButtonID, "button"},
        {LXDialog::kOKButtonID, "button"}};
    EXPECT_EQ(ControlKinds(dialog), expected);
}

// With a larger desktop font, or a screen of more dots per inch, every layout number grows by the
// font's size in pixels against the 10 points at 100 dots per inch the layouts were drawn for, the
// button row and the pop-ups' height with them; a smaller font keeps them, but a pop-up is never lower
// than its text needs.
TEST_F(DialogLayoutTest, TheLayoutGrowsWithTheDesktopFont) {
    const struct {
        const char* font;
        int dotsPerInch;
        std::pair<int, int> area, label, combo, command;
        int radioY;
    } cases[] = {
        {"Sans 16", 100, {481, 129}, {96, 32}, {160, 44}, {123, 49}, 48},
        {"Sans 10", 125, {375, 101}, {75, 25}, {125, 35}, {96, 38}, 37},
        {"Sans 8", 100, {300, 80}, {60, 20}, {100, 29}, {77, 31}, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        const StDesktopFont desktop(c.font, c.dotsPerInch);
        WriteRecipeLayout();
        RecipeDialog dialog(L"IDD_GUI_RECIPE");
        EXPECT_EQ(SizeRequest(dialog.fixed), c.area);
        EXPECT_EQ(SizeRequest(dialog.label), c.label);
        EXPECT_EQ(SizeRequest(dialog.combo), c.combo);
        EXPECT_EQ(SizeRequest(dialog.command), c.command);
        int y = 0;
        gtk_container_child_get(GTK_CONTAINER(dialog.fixed.gobj()), GTK_WIDGET(dialog.radioB->gobj()), "y",
                                &y, nullptr);
        EXPECT_EQ(y, c.radioY);
    }
}

// The layout's scale is that of the font its labels are given, whether the desktop names it
// ("gtk-font-name") or a theme's gtkrc style gives it to every widget (ctest runs this under gtkrc
// files of 16 points, of a family that does not exist and of size 0, where the desktop's font stays
// at the fixture's 10 points).
TEST_F(DialogLayoutTest, TheLayoutScaleIsThatOfTheFontItsLabelsAreGiven) {
    WriteRecipeLayout();
    RecipeDialog dialog(L"IDD_GUI_RECIPE");
    dialog.show();
    RunMainLoopFor(50);
    const Pango::FontDescription given = dialog.label.get_style()->get_font();
    const double points = double(given.get_size()) / PANGO_SCALE;
    // At the fixture's 100 dots per inch the layouts' own; a font no larger keeps them, one of no
    // size too.
    const double expected = points > 10.0 * 1.01 ? points / 10.0 : 1.0;
    SCOPED_TRACE(given.to_string());
    EXPECT_NEAR(LXDialog::LayoutScale(), expected, 1e-6);
    EXPECT_EQ(SizeRequest(dialog.fixed).first, int(300.7 * LXDialog::LayoutScale()));
    dialog.hide();
}

TEST_F(DialogLayoutTest, ClearingAnActiveRadioLeavesItsGroupOffWithoutAHandler) {
    RecipeDialog dialog(L"IDD_GUI_RECIPE");
    OSSetCheckState(dialog.GetHandle(), RecipeDialog::kRadioA, true);
    ASSERT_TRUE(dialog.radioA->get_active());
    OSSetCheckState(dialog.GetHandle(), RecipeDialog::kRadioA, false);
    EXPECT_FALSE(dialog.radioA->get_active());
    EXPECT_FALSE(dialog.radioB->get_active());
    EXPECT_EQ(dialog.handled, 0);
    // A user's click still reaches the handler; an id of no group does nothing.
    dialog.radioA->clicked();
    EXPECT_EQ(dialog.handled, 1);
    dialog.SetDummyRadioButton(RecipeDialog::kEntry);
    EXPECT_TRUE(dialog.radioA->get_active());
}

TEST_F(DialogLayoutTest, ADialogWithAnUnreadableLayoutStillOpens) {
    StScriptMessageBoxes boxes;
    StRecordAssertions assertions;
    std::string title = "unset";
    WhenShown<RecipeDialog>([&](RecipeDialog& dialog) {
        title = dialog.get_title();
        dialog.response(Gtk::RESPONSE_CANCEL);
    });
    // A name of its own per run: a layout is read, and its failure reported, once per process.
    static int runs = 0;
    RecipeDialog dialog(L"IDD_GUI_NOT_SHIPPED" + std::to_wstring(++runs));
    EXPECT_EQ(dialog.run(), Gtk::RESPONSE_CANCEL);
    EXPECT_EQ(title, "");
    EXPECT_LE(SizeRequest(dialog.fixed).second, 1);
    EXPECT_EQ(boxes.Requests().size(), 1u);
    EXPECT_TRUE(assertions.Failures().empty());
}

// ---- Every shipped dialog from the shipped layout files.

TEST_F(DialogLayoutTest, EveryShippedDialogBuildsFromItsFilesWithItsControlTable) {
    for (const SShippedDialog& shipped : ShippedDialogs()) {
        SCOPED_TRACE(shipped.name);
        TraceCapture traces;
        const std::map<int32_t, std::string> controls = shipped.build();
        EXPECT_EQ(traces.Text().find(L"Bad Key:"), std::wstring::npos) << WideToUTF8String(traces.Text());
        EXPECT_EQ(traces.Text().find(L"Failed to load:"), std::wstring::npos);
        EXPECT_EQ(controls, shipped.controls);
    }
}

// ---- The collection warning through its launcher name.

TEST_F(DialogLayoutTest, CollectionWarningAnswersWithTheButtonPressed) {
    struct Case {
        const char* name;
        bool allowAppend;
        std::function<void(LXCollectWarningDlg&)> play;
        bool answer;
        int32_t choice;
    };
    const Case cases[] = {
        {"Store", true, [](LXCollectWarningDlg& d) { Click(d, 1502); }, true, 0},
        {"Continue", true, [](LXCollectWarningDlg& d) { Click(d, 1501); }, true, 1},
        {"Append", true, [](LXCollectWarningDlg& d) { Click(d, 1500); }, true, 2},
        {"Cancel", true, [](LXCollectWarningDlg& d) { Click(d, 10001); }, false, 3},
        {"closing the window", true, [](LXCollectWarningDlg& d) { d.response(Gtk::RESPONSE_DELETE_EVENT); },
         false, 3},
        {"Store when appending is not allowed", false, [](LXCollectWarningDlg& d) { Click(d, 1502); }, true,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GKDXBrain::SCollectWarning warning;
        warning.m_choice = GKDXBrain::kCollectWarningCancel;
        warning.m_bAllowAppend = c.allowAppend;
        bool appendSensitive = !c.allowAppend;
        std::vector<std::string> leftToRight;
        WhenShown<LXCollectWarningDlg>([&](LXCollectWarningDlg& dialog) {
            appendSensitive = ControlAs<Gtk::Button>(dialog, 1500)->is_sensitive();
            std::vector<std::pair<int, std::string>> placed;
            for (Gtk::Widget* child : dialog.get_action_area()->get_children())
                if (auto* button = dynamic_cast<Gtk::Button*>(child))
                    placed.emplace_back(button->get_allocation().get_x(), button->get_label());
            std::sort(placed.begin(), placed.end());
            for (const auto& [x, label] : placed)
                leftToRight.push_back(label);
            if (std::string(c.name) == "Store")
                SaveScreenShot("collect-warning");
            c.play(dialog);
        });
        EXPECT_EQ(AnswerDialog("LXCollectWarningDlg", &warning), c.answer);
        EXPECT_EQ(warning.m_choice, c.choice);
        EXPECT_EQ(appendSensitive, c.allowAppend);
        EXPECT_EQ(leftToRight,
                  (std::vector<std::string>{"gtk-cancel", "_Append", "C_ontinue", "_Store Latest Run"}));
    }
}

} // namespace
