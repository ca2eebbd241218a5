// The thermometer options window under Xvfb: opened by the Thermometer Options menu command on the
// meters fixture, confirmed untouched on thermometers that differ everywhere it gives back no
// definite setting, the user's clicks reach the logic (radio buttons, boxes, the column with its
// units, the log switch) while the logic's own changes do not, the refusals at OK keep it open with
// the focus on the offending limit, Enter presses OK and Help opens its page.
#include "GuiDialogSupport.h"
#include "GuiMeterOptionsWorld.h"
#include "GuiPageWindow.h"

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/displays/LXThermometerOptionsDlg.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "page/meters/GUIThermometer.h"
#include "page/meters/SGUIThermometerDlgOptions.h"

#include <gtest/gtest.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/radiobutton.h>

using namespace guidialog;
using namespace meteroptions;

// The thermometer record's settings by name (found by the world's record watcher).
inline Settings SettingsOf(const SGUIThermometerDlgOptions& r) {
    // Each setting pairs its "set" flag with its value as text. A false flag means the record
    // holds no definite value there, whatever the text says, so a comparison has to look at both
    // halves.
    return {{"column", {r.m_bColumnSet, WideToUTF8String(r.m_ColumnName)}},
            {"hide name", {r.m_bHideNameSet, std::to_string(r.m_HideName)}},
            {"log", {r.m_bLogSet, std::to_string(r.m_Log)}},
            {"min", {r.m_bMinSet, Number(r.m_Min)}},
            {"max", {r.m_bMaxSet, Number(r.m_Max)}},
            {"second axis", {r.m_bUnitsSet, std::to_string(r.m_SecondAxisUnits)}}};
}

namespace {

using T = GThermometerOptionsDlg;

// The control is dereferenced unchecked, so the id must be that of a text entry in this window.
std::string EntryText(LXDialog& dialog, int32_t id) {
    return ControlAs<Gtk::Entry>(dialog, id)->get_text();
}

// With settings that differ, no button of the group is on, so a false here does not imply that
// another radio button is true.
bool Active(LXDialog& dialog, int32_t id) {
    return ControlAs<Gtk::RadioButton>(dialog, id)->get_active();
}

// Open must have loaded a page with a thermometer before TwoDifferentThermometers is called, since
// it takes the front of the list unchecked. Run needs no page: it works on a bare record.
class ThermometerOptionsTest : public MeterOptionsWorld {
protected:
    // The fixture's thermometer and a second one that differs from it in every setting.
    std::vector<GUIObject*> TwoDifferentThermometers() {
        std::vector<GUIObject*> found = ObjectsOf<GUIThermometer>();
        auto* first = dynamic_cast<GUIThermometer*>(found.front());
        const SGUIThermometerDlgOptions r = first->GetSGUIThermometerDlgOptions();
        SGUIThermometerDlgOptions o = r;
        // The last name that differs from the first thermometer's column wins. With a single
        // column on offer the name would stay the same and the column would not come out mixed.
        for (const std::wstring& name : r.m_ColumnNames)
            if (name != r.m_ColumnName)
                o.m_ColumnName = name;
        o.m_HideName = !r.m_HideName;
        o.m_Log = !r.m_Log;
        // The limits follow the second thermometer's own scale, which is the opposite of the
        // first's. If the first is linear, the second is logarithmic and gets 2 to 2000, as a log
        // scale cannot start at 0; if the first is logarithmic, the second is linear and gets 0 to
        // 50.
        o.m_Min = r.m_Log ? 0.0 : 2.0;
        o.m_Max = r.m_Log ? 50.0 : 2000.0;
        // Differs for each starting value: 1 (Celsius) becomes 2 (Fahrenheit), while 0 (none) and
        // 2 become 1.
        o.m_SecondAxisUnits = r.m_SecondAxisUnits == 1 ? 2 : 1;
        auto* second = Add<GUIThermometer>();
        second->SetSGUIThermometerDlgOptions(o);
        return {first, second};
    }
    // Runs the window on the record through its launcher name, playing the user when it shows.
    bool Run(SGUIThermometerDlgOptions& record, std::function<void(LXThermometerOptionsDlg&)> play) {
        // Registered before the window is run, because the run returns only once the window has
        // been answered. The play must therefore close the window itself, by OK or Cancel.
        WhenShown<LXThermometerOptionsDlg>(std::move(play));
        // The record goes in by address, so what OK sets is found in the caller's own record after
        // the return.
        return RunShellDialog("OSThermometerOptionsDialog", std::any(&record));
    }
};

// A record of one thermometer: Celsius column of 0 to 100, linear, no second axis.
SGUIThermometerDlgOptions OneThermometer() {
    SGUIThermometerDlgOptions r;
    r.m_ColumnNames = {L"Temperature"};
    r.m_ColumnName = L"Temperature";
    r.m_UnitsText = L"°C";
    return r;
}

// Goes the whole way from the menu command to the object: the record is compared as the window
// received it and as it left it, and then the thermometer itself is asked.
TEST_F(ThermometerOptionsTest, TheMenuCommandOpensItOnTheSelectedThermometerAndOKAppliesTheSecondAxis) {
    Open("thermometer_fahrenheit.ckdx");
    std::vector<GUIObject*> thermometers = ObjectsOf<GUIThermometer>();
    ASSERT_EQ(thermometers.size(), 1u);
    // The command works on the selection, so this has to come before both the enabling check and
    // the dispatch.
    thermometers.front()->SetSelected(true);
    Watch<SGUIThermometerDlgOptions>("OSThermometerOptionsDialog");
    bool fahrenheitShown = false;
    std::string units;
    WhenShown<LXThermometerOptionsDlg>([&](LXThermometerOptionsDlg& d) {
        // Read into locals while the window is up, since its controls are not there to ask after
        // the dispatch returns.
        fahrenheitShown = Active(d, T::kSecondAxisFRadio) && !Active(d, T::kSecondAxisCRadio);
        units = ControlAs<Gtk::Label>(d, T::kUnitsLabel1)->get_text();
        RunMainLoopFor(100);
        SaveScreenShot("thermometer-options");
        Click(d, T::kSecondAxisNoneRadio);
        EXPECT_TRUE(PressOK(d));
    });
    ASSERT_TRUE(IsMenuItemEnabled(L"TmOp"));
    GMenuDispatcher dispatcher;
    dispatcher.Dispatch(L"TmOp");
    // Messages still queued by the command are delivered before the thermometer is looked at.
    DeliverAllPendingMessages();
    // Fatal on purpose: the settings looked up by name below are there only if the window was
    // really opened.
    ASSERT_TRUE(seen);
    EXPECT_TRUE(fahrenheitShown);
    // Compared with the object's own units text, so the expectation follows the fixture's column.
    EXPECT_EQ(
        units,
        WideToUTF8String(
            dynamic_cast<GUIThermometer*>(thermometers.front())->GetSGUIThermometerDlgOptions().m_UnitsText));
    // The second axis goes from 2 (Fahrenheit) to 0 (none), definite both times.
    EXPECT_EQ(before.at("second axis"), std::make_pair(true, std::string("2")));
    EXPECT_EQ(after.at("second axis"), std::make_pair(true, std::string("0")));
    EXPECT_EQ(dynamic_cast<GUIThermometer*>(thermometers.front())->GetSecondAxisUnits(), 0);
}

TEST_F(ThermometerOptionsTest, ThermometersThatDifferShowEverythingMixedAndUntouchedOKDecidesNothing) {
    Open("thermometer_fahrenheit.ckdx");
    const std::vector<GUIObject*> both = TwoDifferentThermometers();
    Watch<SGUIThermometerDlgOptions>("OSThermometerOptionsDialog");
    WhenShown<LXThermometerOptionsDlg>([&](LXThermometerOptionsDlg& d) {
        // GTK gives row number -1 when no item of the pop-up is chosen.
        EXPECT_EQ(ControlAs<Gtk::ComboBox>(d, T::kColumnPopup)->get_active_row_number(), -1);
        for (int32_t id : {T::kHideNameCheck, T::kLogCheck})
            EXPECT_FALSE(ControlAs<LXWidgetTriStateCheck>(d, id)->IsDefinite()) << id;
        for (int32_t id : {T::kMinEdit, T::kMaxEdit})
            EXPECT_EQ(EntryText(d, id), "") << id;
        for (int32_t id : {T::kSecondAxisNoneRadio, T::kSecondAxisFRadio, T::kSecondAxisCRadio})
            EXPECT_FALSE(Active(d, id)) << id;
        RunMainLoopFor(100);
        SaveScreenShot("thermometer-options-mixed");
        EXPECT_TRUE(PressOK(d));
    });
    // Called on the page directly with both objects, so neither the selection nor the menu plays a
    // part here.
    EXPECT_TRUE(page->EditThermometerOptions(both));
    ASSERT_TRUE(seen);
    // Nothing definite going in shows that the two thermometers really differ in each setting;
    // nothing definite coming out shows that OK did not turn a blank field or an empty choice into
    // a value.
    EXPECT_TRUE(Definite(before).empty());
    EXPECT_TRUE(Definite(after).empty());
}

TEST_F(ThermometerOptionsTest, EachUserActionReachesTheLogicOnceAndTheLogicsOwnChangesNone) {
    struct Case {
        const char* name;
        std::function<void(LXThermometerOptionsDlg&)> act;
        std::function<void(const SGUIThermometerDlgOptions&)> check;
    };
    const Case cases[] = {
        {"Celsius", [](LXThermometerOptionsDlg& d) { Click(d, T::kSecondAxisCRadio); },
         [](const SGUIThermometerDlgOptions& r) {
             // The flag starts false in the loop below, so only the click can have set it.
             EXPECT_TRUE(r.m_bUnitsSet);
             EXPECT_EQ(r.m_SecondAxisUnits, 1);
         }},
        {"Fahrenheit", [](LXThermometerOptionsDlg& d) { Click(d, T::kSecondAxisFRadio); },
         [](const SGUIThermometerDlgOptions& r) { EXPECT_EQ(r.m_SecondAxisUnits, 2); }},
        {"Fahrenheit, then none",
         [](LXThermometerOptionsDlg& d) {
             Click(d, T::kSecondAxisFRadio);
             // The second click must both turn the first button off and replace the 2 it left by
             // 0.
             Click(d, T::kSecondAxisNoneRadio);
             EXPECT_FALSE(Active(d, T::kSecondAxisFRadio));
         },
         [](const SGUIThermometerDlgOptions& r) { EXPECT_EQ(r.m_SecondAxisUnits, 0); }},
        {"hide name", [](LXThermometerOptionsDlg& d) { Click(d, T::kHideNameCheck); },
         [](const SGUIThermometerDlgOptions& r) {
             EXPECT_TRUE(r.m_bHideNameSet);
             EXPECT_TRUE(r.m_HideName);
         }},
        {"log, typed limits",
         [](LXThermometerOptionsDlg& d) {
             Click(d, T::kLogCheck);
             // Ticking the box changes the lower limit at once: the record's 0 has no place on a
             // log scale, so the field shows 1. The upper limit is typed afterwards, so that the
             // switch cannot overwrite it.
             EXPECT_EQ(EntryText(d, T::kMinEdit), "1");
             ControlAs<Gtk::Entry>(d, T::kMaxEdit)->set_text("5000");
         },
         [](const SGUIThermometerDlgOptions& r) {
             EXPECT_TRUE(r.m_Log);
             EXPECT_EQ(r.m_Min, 1.0);
             EXPECT_EQ(r.m_Max, 5000.0);
         }},
        {"log twice gives the typed limits back",
         [](LXThermometerOptionsDlg& d) {
             // A negative limit cannot stand on a log scale, so the first click has to put it
             // aside and the second has to bring it back: "-20", log on, log off, "-20" again, and
             // OK reads -20.0.
             ControlAs<Gtk::Entry>(d, T::kMinEdit)->set_text("-20");
             Click(d, T::kLogCheck);
             Click(d, T::kLogCheck);
             EXPECT_EQ(EntryText(d, T::kMinEdit), "-20");
         },
         [](const SGUIThermometerDlgOptions& r) {
             EXPECT_FALSE(r.m_Log);
             EXPECT_EQ(r.m_Min, -20.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case, so that no click's result carries over into the next.
        SGUIThermometerDlgOptions record = OneThermometer();
        record.m_bUnitsSet = false; // no radio button on: the first click decides
        EXPECT_TRUE(Run(record, [&](LXThermometerOptionsDlg& d) {
            c.act(d);
            EXPECT_TRUE(PressOK(d));
        }));
        c.check(record);
    }

    // The program's own changes: none runs a handler, so the mixed settings stay mixed.
    SGUIThermometerDlgOptions mixed = OneThermometer();
    mixed.m_bColumnSet = mixed.m_bHideNameSet = mixed.m_bLogSet = mixed.m_bUnitsSet = false;
    // Built but never run: the controls exist as soon as the window is constructed, which is
    // enough to change them the way the logic does.
    LXThermometerOptionsDlg dialog(mixed);
    SPlatformDialog* handle = dialog.GetHandle();
    OSSetPopupIndex(handle, T::kColumnPopup, 0);
    OSSetCheckState(handle, T::kSecondAxisCRadio, true);
    OSSetCheckState(handle, T::kHideNameCheck, true);
    OSSetControlText(handle, T::kMinEdit, L"3");
    EXPECT_FALSE(mixed.m_bColumnSet);
    EXPECT_FALSE(mixed.m_bHideNameSet);
    // Even the box that was just set by the program still counts as mixed, since only a click by
    // the user makes it definite.
    EXPECT_FALSE(ControlAs<LXWidgetTriStateCheck>(dialog, T::kHideNameCheck)->IsDefinite());
}

TEST_F(ThermometerOptionsTest, ARefusedOKKeepsTheWindowOpenWithTheFocusOnTheLimit) {
    // A null key marks limits that OK accepts. Equal limits such as 50 and 50 are refused, with
    // the focus on the minimum, but reversed ones such as 80 to 20 are taken. On a log scale 0.5
    // is refused at either end, while 1 is accepted as the minimum.
    const struct {
        const char* min;
        const char* max;
        bool log;
        const wchar_t* key;
        int32_t focus;
    } cases[] = {
        {"cold", "100", false, L"IDSX_FIELD_MINIMUM", T::kMinEdit},
        {"0", "", false, L"IDSX_FIELD_MAXIMUM", T::kMaxEdit},
        {"0.5", "100", true, L"IDSX_WARNING_BAD_LOG_VALUE_BOTTOM", T::kMinEdit},
        {"2", "0.5", true, L"IDSX_WARNING_BAD_LOG_VALUE_TOP", T::kMaxEdit},
        {"50", "50", false, L"IDSX_WARNING_BADTOPBOTTOM", T::kMinEdit},
        {"1", "100", true, nullptr, 0},
        {"80", "20", false, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.min) + " to " + c.max);
        // The message boxes add up over the cases, so each case counts from here.
        const size_t earlier = boxes.Requests().size();
        SGUIThermometerDlgOptions record = OneThermometer();
        record.m_Log = c.log;
        // The starting minimum suits the scale, so a refusal can come only from what is typed.
        record.m_Min = c.log ? 1.0 : 0.0;
        bool open = false;
        int32_t focused = 0;
        const bool answer = Run(record, [&](LXThermometerOptionsDlg& d) {
            ControlAs<Gtk::Entry>(d, T::kMinEdit)->set_text(c.min);
            ControlAs<Gtk::Entry>(d, T::kMaxEdit)->set_text(c.max);
            open = !PressOK(d);
            // The focus is read before Cancel takes the window away. It stays 0 when no control of
            // the table has it.
            for (const auto& [id, widget] : d.m_controls)
                if (widget->is_focus())
                    focused = id;
            // A refused window is still waiting for an answer, and Run would not return without
            // one.
            if (open)
                Click(d, LXDialog::kCancelButtonID);
        });
        EXPECT_EQ(answer, c.key == nullptr);
        EXPECT_EQ(open, c.key != nullptr);
        if (c.key == nullptr) {
            EXPECT_EQ(boxes.Requests().size(), earlier);
            continue;
        }
        // Fatal because the last request is read next, which needs at least one to be there.
        ASSERT_EQ(boxes.Requests().size(), earlier + 1);
        // The limits' own messages, or one that begins by naming the field.
        const std::wstring& message = boxes.Requests().back().message;
        // The search backwards from position 0 is a test for the prefix. Field keys give only the
        // field's name, which the message continues with " takes"; the other keys give the whole
        // message.
        if (std::wstring(c.key).rfind(L"IDSX_FIELD_", 0) == 0)
            EXPECT_EQ(message.find(GetStringByKey(c.key) + L" takes"), 0u) << WideToUTF8String(message);
        else
            EXPECT_EQ(message, GetStringByKey(c.key));
        EXPECT_EQ(focused, c.focus);
    }
}

TEST_F(ThermometerOptionsTest, EnterInALimitPressesOKAndHelpOpensItsPage) {
    for (int32_t id : {T::kMinEdit, T::kMaxEdit}) {
        SCOPED_TRACE(id);
        SGUIThermometerDlgOptions record = OneThermometer();
        EXPECT_TRUE(Run(record, [id](LXThermometerOptionsDlg& d) {
            Gtk::Entry* entry = ControlAs<Gtk::Entry>(d, id);
            entry->grab_focus(); // the user types into it
            // 40 is valid at either end of the 0 to 100 record, so the same text serves both
            // fields.
            entry->set_text("40");
            int response = 0;
            // Connected before Enter is pressed, so that the response cannot be missed.
            sigc::connection watch = d.signal_response().connect([&response](int r) { response = r; });
            entry->activate();
            RunMainLoopFor(400); // the default button clicks when it comes up again
            // Disconnected before the fallback Cancel below, whose response is not the one being
            // tested, and before the local it writes to goes out of scope.
            watch.disconnect();
            if (response != Gtk::RESPONSE_OK) {
                ADD_FAILURE() << "Enter left the window open";
                Click(d, LXDialog::kCancelButtonID);
            }
        }));
        EXPECT_EQ(id == T::kMinEdit ? record.m_Min : record.m_Max, 40.0);
    }
    SGUIThermometerDlgOptions record = OneThermometer();
    LXThermometerOptionsDlg dialog(record);
    int responses = 0;
    dialog.signal_response().connect([&responses](int) { ++responses; });
    // The opener is swapped for one that does nothing, so no help page is really opened, and the
    // former one is put back right after the click. The topic is recorded all the same.
    const HelpPageOpener before = SetHelpPageOpener([](const std::wstring&) {});
    Click(dialog, LXDialog::kHelpButtonID);
    SetHelpPageOpener(before);
    EXPECT_EQ(OSLastHelpTopic(), 107u);
    // Help must not answer the dialog: any response would end a running window.
    EXPECT_EQ(responses, 0);
}

} // namespace
