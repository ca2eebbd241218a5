// The dialogs built from their layout files under Xvfb: the builders of each control kind on a test
// layout, an unreadable layout file, every shipped dialog built from the shipped files (no missing
// key, its control table as the dialog declares it), and the collection warning run through its
// launcher name.
#include "GuiCurveFitWorld.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/LXStartup.h"
#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/LXWidgetTree.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXAboutDlg.h"
#include "Linux/gtk/dialogs/LXAboutKestromDlg.h"
#include "Linux/gtk/dialogs/LXAddNewPageDlg.h"
#include "Linux/gtk/dialogs/LXAppErrorDlg.h"
#include "Linux/gtk/dialogs/LXCollectWarningDlg.h"
#include "Linux/gtk/dialogs/LXCurveFitDlg.h"
#include "Linux/gtk/dialogs/LXCurveFitSmallDlg.h"
#include "Linux/gtk/dialogs/LXCustomCurveFitDlg.h"
#include "Linux/gtk/dialogs/LXEditMathConstantsDlg.h"
#include "Linux/gtk/dialogs/LXEventsWithEntryDlg.h"
#include "Linux/gtk/dialogs/LXFileSettingsDlg.h"
#include "Linux/gtk/dialogs/LXGraphCartesianOptsDlg.h"
#include "app/SAddPageRequest.h"
#include "app/SFileSettings.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "dialogs/SCustomCurveFitRecord.h"
#include "page/analysis/SCurveFitDlgRecord.h"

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
        window = std::make_unique<LXMainWindow>();
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
    }
    void TearDown() override { SetDialogResponder(previous); }

    std::unique_ptr<LXMainWindow> window;
    DialogResponder previous;
};

TEST_F(DialogLayoutTest, BuildersReadEachKindsKeysAndEnterItsId) {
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
    EXPECT_EQ(SizeRequest(dialog.combo), std::make_pair(100, LXDialog::kComboHeight));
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

struct SShippedDialog {
    const char* name;
    // Builds the dialog on a record of its own and checks what only it can; answers its control kinds.
    std::function<std::map<int32_t, std::string>()> build;
    std::map<int32_t, std::string> controls;
};

std::vector<SShippedDialog> ShippedDialogs() {
    std::vector<SShippedDialog> dialogs;
    dialogs.push_back({"collection warning",
                       [] {
                           GKDXBrain::SCollectWarning warning;
                           LXCollectWarningDlg dialog(warning);
                           return ControlKinds(dialog);
                       },
                       {{1500, "button"}, {1501, "button"}, {1502, "button"}, {10001, "button"}}});
    // The events-with-entry prompt and the math-constants editor.
    dialogs.push_back({"events with entry",
                       [] {
                           SEventEntryValues values;
                           values.count = 3;
                           LXEventsWithEntryDlg dialog(values);
                           return ControlKinds(dialog);
                       },
                       {{1944, "label"},
                        {1935, "label"},
                        {1936, "label"},
                        {1937, "label"},
                        {1938, "label"},
                        {1939, "label"},
                        {1940, "label"},
                        {1941, "entry"},
                        {1942, "entry"},
                        {1943, "entry"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"}}});
    std::map<int32_t, std::string> constants = {
        {1895, "button"}, {1921, "scrollbar"}, {2153, "button"}, {10001, "button"}, {10000, "button"}};
    for (int32_t r = 0; r < 5; ++r) {
        for (int32_t first : {1911, 1927, 1922, 1906})
            constants[first + r] = "entry";
        constants[r == 0 ? 2037 : 2040 + r] = "button";
        constants[1916 + r] = "combo";
        constants[1901 + r] = "check";
        constants[1896 + r] = "button";
    }
    dialogs.push_back(
        {"math constants",
         [] {
             // The test run's icons folder gets the shipped arrow.
             const fs::path icons = WideToUTF8String(OSGetIconsFolder());
             std::error_code error;
             fs::create_directories(icons, error);
             fs::copy_file(SourceDir() + "/Source/Linux/Support/icons/downarrow.png", icons / "downarrow.png",
                           fs::copy_options::overwrite_existing, error);
             SMathConstantList list(6);
             LXEditMathConstantsDlg dialog(list);
             // Every insert-symbol button shows its arrow.
             for (int32_t id : {2037, 2041, 2042, 2043, 2044}) {
                 auto* image = dynamic_cast<Gtk::Image*>(ControlAs<Gtk::Button>(dialog, id)->get_image());
                 EXPECT_TRUE(image != nullptr && image->get_pixbuf()) << id;
             }
             return ControlKinds(dialog);
         },
         constants});

    // The Cartesian graph options: the frame's buttons, the graph page's 20 controls and the axes
    // page's 27 (its two column trees shown as "tree").
    dialogs.push_back({"Cartesian graph options",
                       [] {
                           SGUIGraphCartesianMultiDlgOptions options;
                           LXGraphCartesianOptsDlg dialog(&options);
                           std::map<int32_t, std::string> kinds = ControlKinds(dialog);
                           for (auto& [id, kind] : kinds)
                               if (dynamic_cast<LXWidgetTree*>(dialog.GetControlWidget(id)) != nullptr)
                                   kind = "tree";
                           return kinds;
                       },
                       {{10000, "button"},
                        {10001, "button"},
                        {2153, "button"},
                        // The graph page.
                        {2126, "entry"},
                        {2037, "button"},
                        {2140, "button"},
                        {2139, "combo"},
                        {2127, "check"},
                        {2135, "check"},
                        {2136, "check"},
                        {2122, "check"},
                        {2137, "check"},
                        {2124, "check"},
                        {2123, "check"},
                        {2138, "check"},
                        {2134, "check"},
                        {2125, "check"},
                        {2130, "combo"},
                        {2129, "button"},
                        {2128, "combo"},
                        {2133, "combo"},
                        {2132, "button"},
                        {2131, "combo"},
                        // The axes page.
                        {1415, "entry"},
                        {1389, "tree"},
                        {1412, "check"},
                        {1411, "combo"},
                        {1413, "entry"},
                        {1414, "entry"},
                        {1403, "combo"},
                        {1409, "combo"},
                        {1410, "check"},
                        {1404, "check"},
                        {1402, "combo"},
                        {1408, "label"},
                        {1406, "label"},
                        {1407, "entry"},
                        {1405, "entry"},
                        {1390, "check"},
                        {1400, "label"},
                        {1399, "entry"},
                        {1392, "label"},
                        {1391, "tree"},
                        {1401, "check"},
                        {1394, "label"},
                        {1393, "combo"},
                        {1395, "entry"},
                        {1397, "entry"},
                        {1398, "label"},
                        {1396, "label"}}});
    // The curve-fit windows (on a trace of the test application) and the user-equation window.
    std::map<int32_t, std::string> curveFit = {
        {1695, "button"},    {1696, "button"}, {1702, "radio"},   {1703, "button"}, {1704, "check"},
        {1717, "scrollbar"}, {1718, "label"},  {1719, "label"},   {1720, "frame"},  {1721, "other"},
        {1722, "radio"},     {1753, "check"},  {1755, "entry"},   {1756, "label"},  {1757, "label"},
        {1758, "check"},     {1759, "label"},  {1760, "check"},   {1761, "button"}, {1762, "button"},
        {1763, "button"},    {2153, "button"}, {10000, "button"}, {10001, "button"}};
    for (int32_t i = 0; i < 6; ++i) {
        curveFit[1705 + i] = "radio";
        curveFit[1711 + i] = "label";
        curveFit[1723 + i] = "entry";
        curveFit[1735 + i] = "label";
        for (int32_t first : {1729, 1741, 1747})
            curveFit[first + i] = "button";
    }
    const auto onTrace = [](auto build) {
        return [build] {
            GuiCurveFitWorld world;
            world.PlotLine();
            SCurveFitDlgRecord record;
            record.m_graphID = static_cast<int32_t>(world.graph->GetID());
            record.m_yColumnID = static_cast<int32_t>(world.y->GetID());
            return build(record);
        };
    };
    dialogs.push_back({"curve fit", onTrace([](SCurveFitDlgRecord& record) {
                           LXCurveFitDlg dialog(record, true);
                           return ControlKinds(dialog);
                       }),
                       curveFit});
    std::map<int32_t, std::string> small = curveFit;
    for (int32_t missing : {1718, 1719, 1757})
        small.erase(missing);
    dialogs.push_back({"curve fit, small screen", onTrace([](SCurveFitDlgRecord& record) {
                           LXCurveFitSmallDlg dialog(record, true);
                           return ControlKinds(dialog);
                       }),
                       small});
    dialogs.push_back({"user equation",
                       [] {
                           SCustomCurveFitRecord record{L"f(t)=A*t", L"t", L"Proportional"};
                           LXCustomCurveFitDlg dialog(record);
                           return ControlKinds(dialog);
                       },
                       {{1691, "entry"},
                        {1692, "entry"},
                        {1693, "label"},
                        {2153, "button"},
                        {10000, "button"},
                        {10001, "button"}}});
    // The application-error report.
    dialogs.push_back({"application error",
                       [] {
                           const SAppErrorDialogTexts texts{L"Headline", L"Details", L"/tmp/r.html"};
                           LXAppErrorDlg dialog(texts);
                           return ControlKinds(dialog);
                       },
                       {{1388, "label"}, {1423, "button"}, {10000, "button"}}});
    // The add-page dialog.
    dialogs.push_back(
        {"add page",
         [] {
             SAddPageRequest request;
             LXAddNewPageDlg dialog(request);
             return ControlKinds(dialog);
         },
         {{1309, "radio"},  {1310, "radio"},  {1311, "radio"}, {1312, "combo"},    {1313, "button"},
          {1314, "radio"},  {1315, "check"},  {1316, "combo"}, {1317, "button"},   {1318, "check"},
          {1319, "combo"},  {1320, "label"},  {1321, "label"}, {1322, "textview"}, {1323, "radio"},
          {1324, "entry"},  {2037, "button"}, {2380, "label"}, {2153, "button"},   {10001, "button"},
          {10000, "button"}}});
    // The about boxes.
    dialogs.push_back({"about box",
                       [] {
                           LXAboutDlg dialog;
                           return ControlKinds(dialog);
                       },
                       {{1293, "label"},
                        {1294, "label"},
                        {1295, "label"},
                        {1296, "label"},
                        {1297, "label"},
                        {1299, "label"},
                        {1300, "label"},
                        {1301, "label"},
                        {1302, "label"},
                        {1303, "label"},
                        {1308, "button"},
                        {10000, "button"}}});
    dialogs.push_back({"about the maker",
                       [] {
                           LXAboutKestromDlg dialog;
                           return ControlKinds(dialog);
                       },
                       {{2629, "image"},
                        {1304, "label"},
                        {1305, "label"},
                        {1306, "label"},
                        {1307, "button"},
                        {10000, "button"}}});
    // The file settings.
    dialogs.push_back({"file settings",
                       [] {
                           SFileSettings settings;
                           LXFileSettingsDlg dialog(settings);
                           return ControlKinds(dialog);
                       },
                       {{1872, "radio"},
                        {2449, "radio"},
                        {1873, "combo"},
                        {2609, "combo"},
                        {1998, "check"},
                        {1999, "check"},
                        {1997, "check"},
                        {1993, "check"},
                        {1994, "check"},
                        {1995, "check"},
                        {2152, "combo"},
                        {1996, "label"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"}}});
    return dialogs;
}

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
