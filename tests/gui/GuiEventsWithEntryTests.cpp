// The events-with-entry prompt under Xvfb, run through its launcher as a Keep opens it: the rows the
// record's entry count shows, a numeric column refusing a text that is no number, texts stored as
// typed, Enter acting as OK, Cancel or closing the window keeping nothing, and Keep in an
// events-with-entry run over a stand-in link opening it.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/collection/LXEventsWithEntryDlg.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/settings/SEventEntryValues.h"
#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/GPortRef.h"
#include "devices/standin/ZedIO.h"
#include "dialogs/collection/GEventsWithEntryDlg.h"

#include <gtest/gtest.h>
#include <gtkmm/action.h>
#include <gtkmm/actiongroup.h>
#include <gtkmm/uimanager.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

using T = GEventsWithEntryDlg;
// Each row's name, value entry and units.
constexpr int32_t kRows[3][3] = {{T::kName1, T::kValue1, T::kUnits1},
                                 {T::kName2, T::kValue2, T::kUnits2},
                                 {T::kName3, T::kValue3, T::kUnits3}};

SEventEntryValues ThreeEntries() {
    SEventEntryValues values;
    values.count = 3;
    values.numericOnly = {true, true, false};
    values.label = {L"Volume", L"Mass", L"Colour"};
    values.units = {L"mL", L"g", L""};
    values.value = {L"1", L"7", L"blue"};
    return values;
}

Gtk::Entry& Value(LXDialog& dialog, size_t row) {
    return *ControlAs<Gtk::Entry>(dialog, kRows[row][1]);
}

class EventsWithEntryTest : public testing::Test {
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

TEST_F(EventsWithEntryTest, TheEntryCountShowsItsRowsAndFocusesTheFirstEntry) {
    // Counts outside 1 to 3 come from documents: the window shows what its rows can hold.
    const struct {
        int32_t count;
        std::vector<bool> shown;
    } cases[] = {
        {1, {true, false, false}},  {2, {true, true, false}},    {3, {true, true, true}},
        {0, {false, false, false}}, {-4, {false, false, false}}, {7, {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        StRecordAssertions assertions;
        SEventEntryValues values = ThreeEntries();
        values.count = c.count;
        std::vector<bool> shown;
        std::vector<std::string> texts;
        bool firstFocused = false;
        std::string info;
        WhenShown<LXEventsWithEntryDlg>([&](LXEventsWithEntryDlg& dialog) {
            for (const auto& row : kRows) {
                bool all = true;
                bool none = true;
                for (int32_t id : row) {
                    const bool visible = dialog.GetControlWidget(id)->get_visible();
                    all = all && visible;
                    none = none && !visible;
                }
                EXPECT_TRUE(all || none) << "a row is shown in part";
                shown.push_back(all);
            }
            texts = {ControlAs<Gtk::Label>(dialog, T::kName1)->get_text(), Value(dialog, 0).get_text(),
                     ControlAs<Gtk::Label>(dialog, T::kUnits1)->get_text()};
            firstFocused = Value(dialog, 0).is_focus();
            info = ControlAs<Gtk::Label>(dialog, T::kInfoText)->get_text();
            if (c.count == 2)
                SaveScreenShot("events-with-entry-two-columns");
            Click(dialog, LXDialog::kCancelButtonID);
        });
        EXPECT_FALSE(OSEventsWithEntryDialog(values));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(info, WideToUTF8String(GetStringByKey(L"IDSX_EWE_DEFAULT_INFO_TEXT")));
        if (c.shown[0]) {
            EXPECT_EQ(texts, (std::vector<std::string>{"Volume", "1", "mL"}));
            EXPECT_TRUE(firstFocused);
        }
        EXPECT_TRUE(assertions.Failures().empty());
    }
}

TEST_F(EventsWithEntryTest, ANonNumberInANumericColumnIsRefusedWithItsEntryFocused) {
    StScriptMessageBoxes boxes;
    SEventEntryValues values = ThreeEntries();
    bool stayedOpen = false;
    bool secondFocused = false;
    WhenShown<LXEventsWithEntryDlg>([&](LXEventsWithEntryDlg& dialog) {
        Value(dialog, 0).set_text("2.5");
        Value(dialog, 1).set_text("abc");
        Value(dialog, 2).set_text("red");
        Click(dialog, LXDialog::kOKButtonID);
        RunMainLoopFor(50);
        stayedOpen = dialog.get_visible();
        secondFocused = Value(dialog, 1).is_focus();
        SaveScreenShot("events-with-entry-refused");
        Value(dialog, 1).set_text("4");
        Click(dialog, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(OSEventsWithEntryDialog(values));
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(secondFocused);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_EWE_DATATYPE_CONFLICT_WARNING"));
    EXPECT_EQ(values.value, (std::array<std::wstring, 3>{L"2.5", L"4", L"red"}));
}

TEST_F(EventsWithEntryTest, TheRunEndsAsTheUserEndsIt) {
    struct Case {
        const char* name;
        bool comma;
        std::function<void(LXEventsWithEntryDlg&)> end;
        bool answer;
        std::array<std::wstring, 3> stored;
    };
    const Case cases[] = {
        {"OK stores the texts as typed",
         false,
         [](LXEventsWithEntryDlg& d) { Click(d, 10000); },
         true,
         {L"3.50", L"+2", L" red "}},
        {"a comma number under a comma decimal point",
         true,
         [](LXEventsWithEntryDlg& d) { Click(d, 10000); },
         true,
         {L"3,5", L"+2", L" red "}},
        {"Enter in an entry acts as OK",
         false,
         [](LXEventsWithEntryDlg& d) { Value(d, 2).activate(); },
         true,
         {L"3.50", L"+2", L" red "}},
        {"Cancel keeps nothing",
         false,
         [](LXEventsWithEntryDlg& d) { Click(d, 10001); },
         false,
         {L"1", L"7", L"blue"}},
        {"closing the window keeps nothing",
         false,
         [](LXEventsWithEntryDlg& d) { d.response(Gtk::RESPONSE_DELETE_EVENT); },
         false,
         {L"1", L"7", L"blue"}},
    };
    const bool prefsExisted = AppPrefsExist();
    SetAppPrefsExist(true); // the user's decimal point counts once the preferences are read
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<StCommaDecimalPoint> comma(c.comma ? new StCommaDecimalPoint : nullptr);
        StScriptMessageBoxes boxes;
        SEventEntryValues values = ThreeEntries();
        WhenShown<LXEventsWithEntryDlg>([&](LXEventsWithEntryDlg& dialog) {
            Value(dialog, 0).set_text(c.comma ? "3,5" : "3.50");
            Value(dialog, 1).set_text("+2");
            Value(dialog, 2).set_text(" red ");
            c.end(dialog);
        });
        EXPECT_EQ(OSEventsWithEntryDialog(values), c.answer);
        EXPECT_EQ(values.value, c.stored);
        EXPECT_TRUE(boxes.Requests().empty());
    }
    SetAppPrefsExist(prefsExisted);
}

constexpr uint32_t kZandleProductID = 3;

int32_t Counts(int64_t, int64_t sample) {
    return static_cast<int32_t>(1000 + sample % 50);
}

class EventsWithEntryKeepTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        ZedIOStandIn_Reset();
        OpenPageWindow();
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
    }
    void TearDown() override {
        if (GKDXBrain* brain = app->GetKDXBrainObject())
            brain->StopCollection();
        SetDialogResponder(previous);
        ClosePageWindow();
        ZedIOStandIn_Reset();
    }
    DialogResponder previous;
};

// The Keep command of an events-with-entry run asks in the window; OK stores the typed value in the
// run's entry column.
TEST_F(EventsWithEntryKeepTest, KeepInAnEventsWithEntryRunAsksInTheWindow) {
    GKDXBrain* brain = app->GetKDXBrainObject();
    ASSERT_NE(brain, nullptr);
    // A link on a stand-in measuring device with a temperature sensor on channel 1.
    ZedIOStandIn_AddMeasuringDevice("Zandle 01", GPortRef::kMakerVendorID, kZandleProductID, Counts);
    constexpr int32_t kLinkConnection = 3;
    GKDXSource* source = brain->GetSourceByID(brain->AddOnlineSource(L"Zandle 01", kLinkConnection));
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(brain->ConnectSensorToChannel(source->GetID(), 1, L"TMP", 0, false));
    GDataSet* latest = brain->FindOrCreateLatestDataSet();
    ASSERT_NE(latest, nullptr);
    GCollectionRecord& record = brain->GetCollectionRecord();
    record.m_collectionMode = GCollectionRecord::kModeEventsWithEntry;
    record.m_numEWEColumns = 1;
    record.SetEWEColumnHeader(0, {L"Volume", L"V", L"mL"});
    GColumn* volume = latest->AddNewColumn(L"Volume", L"V", L"mL", false, true);
    volume->m_matchTag = L"EWE1";
    ASSERT_EQ(brain->StartCollection(true), 0);
    // Keep waits for the link's first readings.
    bool canKeep = false;
    for (int wait = 0; wait < 60 && !canKeep; ++wait) {
        RunMainLoopFor(50);
        brain->Message(kMsgKDXCanKeep, &canKeep);
    }
    ASSERT_TRUE(canKeep);
    menus->UpdateAllMenus();
    Glib::RefPtr<Gtk::Action> keep;
    for (const Glib::RefPtr<Gtk::ActionGroup>& group : menus->GetUIManager()->get_action_groups())
        if ((keep = group->get_action("Keep")))
            break;
    ASSERT_TRUE(keep);
    ASSERT_TRUE(keep->is_sensitive());

    std::vector<std::string> shown;
    WhenShown<LXEventsWithEntryDlg>([&](LXEventsWithEntryDlg& dialog) {
        shown = {ControlAs<Gtk::Label>(dialog, T::kName1)->get_text(),
                 ControlAs<Gtk::Label>(dialog, T::kUnits1)->get_text()};
        Value(dialog, 0).set_text("12.5");
        RunMainLoopFor(50);
        SaveScreenShot("events-with-entry-keep");
        Click(dialog, LXDialog::kOKButtonID);
    });
    keep->activate();
    RunMainLoopFor(50);
    EXPECT_EQ(shown, (std::vector<std::string>{"Volume", "mL"}));
    ASSERT_EQ(volume->GetNumRows(), 1u);
    double value = 0.0;
    volume->GetValue(0, value, true);
    EXPECT_EQ(value, 12.5);
    // The temperature sensor's reading stands on the same row.
    std::vector<std::string> kept;
    for (uint32_t id : latest->GetColumnIDs(true)) {
        GColumn* column = latest->GetColumn(id);
        if (column->GetNumRows() == 1)
            kept.push_back(WideToUTF8String(column->m_name));
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"Temperature", "Volume"}));
}

} // namespace
