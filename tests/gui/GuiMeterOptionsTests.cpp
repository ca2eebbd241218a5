// The digital meter, gauge and parameter control option windows under Xvfb, opened by the page's own
// option edits through the shell's dialog responder: built from their layouts (areas, combo heights,
// nothing on and no handler run before the user acts), one object confirmed untouched gives its
// record back unchanged, two objects that differ everywhere show every control mixed and give back
// no definite setting, and one user action makes exactly its setting definite. Then the refusals at
// OK of every options window, in one table.
#include "GuiMeterOptionsWorld.h"

#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetFontButton.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/displays/LXAnimatedMeterOptionsDlg.h"
#include "Linux/gtk/dialogs/displays/LXConstantOptsDlg.h"
#include "Linux/gtk/dialogs/displays/LXDigitalMeterOptionsDlg.h"
#include "Linux/gtk/dialogs/displays/LXGaugeOptionsDlg.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"
#include "core/OSServices.h"
#include "page/meters/GUIConstant.h"
#include "page/meters/GUIDigitalMeter.h"
#include "page/meters/GUIGauge.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>

#include <functional>

using namespace guidialog;
using namespace meteroptions;

namespace {

using DM = GDigitalMeterOptionsDlg;
using GA = GGaugeOptionsDlg;
using CO = GConstantOptsDlg;

// The main loop runs before the picture is taken, so the window gets time to lay itself out and
// draw; a picture taken straight after showing could be blank.
void Shoot(const std::string& name) {
    RunMainLoopFor(100);
    SaveScreenShot(name);
}

// GTK itself answers -1 for a combo box with no active row, which is what a mixed setting looks
// like. A missing control therefore gives -99: a check for exactly -1 fails on it, and a check for
// a row of at least 0 fails on it too.
int ActiveRow(LXDialog& dialog, int32_t id) {
    auto* combo = ControlAs<Gtk::ComboBox>(dialog, id);
    return combo != nullptr ? combo->get_active_row_number() : -99;
}

std::string EntryText(LXDialog& dialog, int32_t id) {
    auto* entry = ControlAs<Gtk::Entry>(dialog, id);
    return entry != nullptr ? std::string(entry->get_text()) : "<none>";
}

// ASSERT_NE returns from this helper alone. A missing entry fails the test, but the caller goes on
// with its next step. The same holds for Choose.
void Type(LXDialog& dialog, int32_t id, const char* text) {
    auto* entry = ControlAs<Gtk::Entry>(dialog, id);
    ASSERT_NE(entry, nullptr) << id;
    entry->set_text(text);
}

// GTK signals a change only when the active row really changes. On a mixed combo the active row is
// -1, so choosing row 0 is a change and reaches the window's handler, while choosing the row
// already shown would not.
void Choose(LXDialog& dialog, int32_t id, int row) {
    auto* combo = ControlAs<Gtk::ComboBox>(dialog, id);
    ASSERT_NE(combo, nullptr) << id;
    combo->set_active(row);
}

// False stands for a box in its mixed state and also for a control that isn't a tri-state check
// box.
bool IsDefinite(LXDialog& dialog, int32_t id) {
    auto* box = ControlAs<LXWidgetTriStateCheck>(dialog, id);
    return box != nullptr && box->IsDefinite();
}

// The id of the dialog's control that has the focus of its window; 0 when none has.
int32_t FocusedID(LXDialog& dialog) {
    // is_focus asks for the focus widget inside the control's own window, so the answer doesn't
    // depend on that window being the active one on the display.
    for (const auto& [id, widget] : dialog.m_controls)
        if (widget->is_focus())
            return id;
    // The refusal table uses the same 0 to say that a row has no focus to check.
    return 0;
}

// Presses OK; a window still open after it has refused, which fails the test and cancels the window.
void Confirm(LXDialog& dialog) {
    // GTK's response codes for its standard buttons are negative, so 0 still standing after the
    // click means that no response was sent and the window is open.
    int response = 0;
    sigc::connection watch = dialog.signal_response().connect([&response](int r) { response = r; });
    Click(dialog, LXDialog::kOKButtonID);
    // The handler writes to a local variable, so it must be gone before this function returns.
    // Disconnecting here also keeps the response of the Cancel click below out of the variable.
    watch.disconnect();
    if (response != Gtk::RESPONSE_OK) {
        ADD_FAILURE() << "OK was refused";
        // Without the cancel the refused window would stay open and the page edit that is waiting
        // for it would not return.
        Click(dialog, LXDialog::kCancelButtonID);
    }
}

// A user action on the shown window, and the one setting it should make definite.
struct SAction {
    // A key of the map that SettingsOf builds for the record, spelled exactly as there, since it
    // is compared with the names from Definite. Null marks the pass in which nothing is touched
    // and no setting may become definite.
    const char* setting;
    // Runs on the shown window just before Confirm.
    std::function<void(LXDialog&)> act;
};

// Makes the objects that the tests edit. The digital meter and gauge helpers look for their first
// object on the current page, so a fixture holding one must have been opened before; Constants
// finds or makes its page itself.
class MeterOptionsTest : public MeterOptionsWorld {
protected:
    // Two digital meters: the fixture's and one differing from it in every setting.
    std::vector<GUIObject*> TwoDifferentMeters() {
        // The fixture must hold at least one digital meter, since front() of an empty vector is
        // undefined. ObjectsOf has picked the objects by the same cast, so the cast back below
        // can't give null.
        std::vector<GUIObject*> meters = ObjectsOf<GUIDigitalMeter>();
        auto* first = dynamic_cast<GUIDigitalMeter*>(meters.front());
        SGUIDigitalMeterDlgOptions r = first->GetSGUIDigitalMeterDlgOptions();
        r.m_BlackText = true; // clicked once, the mixed box goes off: no black-on-black refusal
        first->SetSGUIDigitalMeterDlgOptions(r);
        // Copied after black text was switched on, so that negating the flag below gives the
        // second meter black text off.
        SGUIDigitalMeterDlgOptions o = r;
        // Ends with the last column name that differs from the first meter's: with the names Time,
        // X and Y and Time in use, the second meter gets Y. If no name differs, the column stays
        // the same and the check at the end of this helper reports it.
        for (const std::wstring& name : r.m_ColumnNames)
            if (name != r.m_ColumnName)
                o.m_ColumnName = name;
        o.m_BlackText = !r.m_BlackText;
        o.m_Color = GetStandardColor(7);
        o.m_Transparent = !r.m_Transparent;
        o.m_FontName = r.m_FontName + L" Mono";
        o.m_Bold = !r.m_Bold;
        o.m_Italic = !r.m_Italic;
        o.m_AlarmEnabled = !r.m_AlarmEnabled;
        o.m_AlarmAbove = !r.m_AlarmAbove;
        // Any shift will do, as long as the two limits differ; 2 becomes 3.5.
        o.m_AlarmLimit = r.m_AlarmLimit + 1.5;
        o.m_AlertSound = !r.m_AlertSound;
        o.m_UseShortName = !r.m_UseShortName;
        auto* second = Add<GUIDigitalMeter>();
        second->SetSGUIDigitalMeterDlgOptions(o);
        // Compares what the two objects give back, not the records r and o, so it also fails when
        // the second meter did not take the column it was given.
        EXPECT_NE(SettingsOf(second->GetSGUIDigitalMeterDlgOptions())["column"],
                  SettingsOf(first->GetSGUIDigitalMeterDlgOptions())["column"]);
        return {first, second};
    }
    // Works as TwoDifferentMeters does, from the first gauge of the open fixture.
    std::vector<GUIObject*> TwoDifferentGauges() {
        std::vector<GUIObject*> gauges = ObjectsOf<GUIGauge>();
        auto* first = dynamic_cast<GUIGauge*>(gauges.front());
        SGUIGaugeDlgOptions r = first->GetSGUIGaugeDlgOptions();
        SGUIGaugeDlgOptions o = r;
        for (const std::wstring& name : r.m_ColumnNames)
            if (name != r.m_ColumnName)
                o.m_ColumnName = name;
        o.m_HideName = !r.m_HideName;
        o.m_Autoscale = !r.m_Autoscale;
        o.m_Log = !r.m_Log;
        // Both limits move up, the maximum by more, so a range in the right order stays in order:
        // 1 to 1000 becomes 3 to 1020.
        o.m_Min = r.m_Min + 2;
        o.m_Max = r.m_Max + 20;
        auto* second = Add<GUIGauge>();
        second->SetSGUIGaugeDlgOptions(o);
        return {first, second};
    }
    // A new page's parameter controls on the document's constants "k" and "m", the second differing
    // from the first in every setting when there are two.
    std::vector<GUIObject*> Constants(int count) {
        // A control needs a page to stand on, and no fixture file is opened for these tests, so
        // the document may still have none.
        if (app->GetDocument()->GetPageCount() == 0)
            app->GetDocument()->AddFirstPage();
        // Add puts new objects on this page, so it must be set before the loop below.
        page = app->GetDocument()->GetCurrentPage();
        app->GetDocument()->AddMathConstant(L"k", 2.5, 0.5, L"N/m");
        app->GetDocument()->AddMathConstant(L"m", 0.25, 0.05, L"kg");
        std::vector<GUIObject*> controls;
        SGUIConstantDlgOptions r;
        // All six flags are switched on so that the record states every setting it carries; the
        // mixed state that the tests look for must come from two controls differing, not from a
        // flag left off here.
        r.constantKnown = r.fontKnown = r.boldKnown = r.italicKnown = r.textColorKnown = r.backColorKnown =
            true;
        r.constantName = L"k";
        r.fontFamily = L"Sans";
        r.textColor = GetStandardColor(3);
        r.backColor = GetStandardColor(12);
        // The record is changed after it has been given to a control. The first control gets k,
        // Sans and the colors 3 and 12; the second gets m, Serif, bold, italic and the colors 5
        // and 20. A third would be equal to the second.
        for (int i = 0; i < count; ++i) {
            auto* control = Add<GUIConstant>();
            control->SetSGUIConstantDlgOptions(r);
            controls.push_back(control);
            r.constantName = L"m";
            r.fontFamily = L"Serif";
            r.bold = r.italic = true;
            r.textColor = GetStandardColor(5);
            r.backColor = GetStandardColor(20);
        }
        return controls;
    }
};

// ---- Building.

TEST_F(MeterOptionsTest, TheWindowsBuildFromTheirLayoutsAndTheLogicsOwnChangesRunNoHandler) {
    // Must exist before the first window is built, because the last check of the test searches
    // everything traced while the windows were filled.
    TraceCapture traces;
    // Records on which every setting is mixed: a handler run while the logic fills the window would
    // make one definite.
    SGUIDigitalMeterDlgOptions meter;
    meter.m_ColumnNames = {L"Time", L"Position"};
    // The flags are listed by hand. A definite flag added to the record has to be added here too,
    // or it keeps its default and the test no longer starts from an entirely mixed record.
    for (bool* flag :
         {&meter.m_bColumnSet, &meter.m_bBlackTextSet, &meter.m_bColorSet, &meter.m_bFontNameSet,
          &meter.m_bBoldSet, &meter.m_bItalicSet, &meter.m_bAlarmEnabledSet, &meter.m_bAlarmAboveSet,
          &meter.m_bAlarmLimitSet, &meter.m_bAlertSoundSet, &meter.m_bShortNameSet})
        *flag = false;
    SGUIGaugeDlgOptions gauge;
    gauge.m_ColumnNames = {L"Time"};
    for (bool* flag : {&gauge.m_bColumnSet, &gauge.m_bHideNameSet, &gauge.m_bAutoscaleSet, &gauge.m_bLogSet,
                       &gauge.m_bMinSet, &gauge.m_bMaxSet})
        *flag = false;
    // Used just as it is constructed; no flag is switched off by hand, unlike in the two records
    // above.
    SGUIConstantDlgOptions constant;
    struct Case {
        const char* layout;
        // Building is put off until the loop calls it, so that the record's settings can be read
        // before the window exists.
        std::function<std::unique_ptr<LXDialog>()> build;
        // Controls that must have the common combo height. The font buttons are among them,
        // although they are no combo boxes, so that they line up with the lists.
        std::vector<int32_t> combos;
        std::vector<int32_t> radios;
        // Reads the very record that the window was built on, so that a change made while the
        // window fills itself shows up.
        std::function<Settings()> settings;
    };
    const Case cases[] = {
        {"IDD_DIGITALMETER_OPTIONS",
         [&] { return std::make_unique<LXDigitalMeterOptionsDlg>(meter); },
         {DM::kColumnPopup, DM::kBackColorPopup, DM::kFontButton},
         {DM::kAlarmAboveRadio, DM::kAlarmBelowRadio},
         [&] { return SettingsOf(meter); }},
        {"IDD_GAUGE_OPTIONS",
         [&] { return std::make_unique<LXGaugeOptionsDlg>(gauge); },
         {GA::kColumnPopup},
         {},
         [&] { return SettingsOf(gauge); }},
        {"IDD_CONSTANT_OPTS",
         [&] { return std::make_unique<LXConstantOptsDlg>(constant); },
         {CO::kConstantPopup, CO::kPlacesPopup, CO::kFontButton, CO::kTextColorPopup, CO::kBackColorPopup},
         {},
         [&] { return SettingsOf(constant); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // A copy taken before the window is built; the record may be changed by the building
        // itself, and afterwards there would be nothing to compare it with.
        const Settings start = c.settings();
        std::unique_ptr<LXDialog> dialog = c.build();
        const std::wstring layout = UTF8ToWideString(c.layout);
        Gtk::Fixed* area = nullptr;
        // The controls' area is the first Gtk::Fixed among the children of the dialog's box;
        // children of other types give null from the cast and are passed over.
        for (Gtk::Widget* child : dialog->get_vbox()->get_children())
            if (area == nullptr)
                area = dynamic_cast<Gtk::Fixed*>(child);
        ASSERT_NE(area, nullptr);
        // The area has the layout's full width but is 40 lower than the layout's height: a layout
        // 300 high asks for an area of 260.
        EXPECT_EQ(SizeRequest(*area),
                  std::make_pair(LXDialog::LayoutNumber(L"LINUXSX_" + layout + L"_W"),
                                 LXDialog::LayoutNumber(L"LINUXSX_" + layout + L"_H") - 40));
        EXPECT_EQ(dialog->get_title(), std::string(LXDialog::LayoutText(L"LINUXSX_" + layout + L"_TEXT")));
        for (int32_t id : c.combos)
            EXPECT_EQ(SizeRequest(*dialog->GetControlWidget(id)).second, LXDialog::ComboHeight()) << id;
        // A GTK radio group normally has one button on. Here above or below is undecided, so both
        // must be off, or the window would show a choice that the meters don't share.
        for (int32_t id : c.radios)
            EXPECT_FALSE(ControlAs<Gtk::RadioButton>(*dialog, id)->get_active()) << id;
        // Filling the digital meter's window shows the units of its column, which marks the column
        // (OK reads it again from the list).
        Settings now = c.settings();
        // Converted to std::string so that the text is compared and not the two pointers.
        if (c.layout == std::string("IDD_DIGITALMETER_OPTIONS")) {
            EXPECT_TRUE(now["column"].first);
            // Takes the column out of the comparison below by putting its starting flag and value
            // back; the other ten settings are still compared in full.
            now["column"] = start.at("column");
        }
        EXPECT_EQ(now, start);
        // The default widget of a GTK window is the one that Enter activates.
        EXPECT_TRUE(ControlAs<Gtk::Button>(*dialog, LXDialog::kOKButtonID)->has_default());
    }
    EXPECT_EQ(traces.Text().find(L"Bad Key:"), std::wstring::npos) << WideToUTF8String(traces.Text());
}

// ---- Digital meters.

TEST_F(MeterOptionsTest, OneDigitalMeterConfirmedUntouchedKeepsItsRecord) {
    // Both fixtures go through the same steps, so an untouched confirm is tried on two different
    // records.
    for (const char* fixture : {"digital_meter.ckdx", "alarmed_meter.ckdx"}) {
        SCOPED_TRACE(fixture);
        Open(fixture);
        Watch<SGUIDigitalMeterDlgOptions>("OSDigitalMeterOptionsDialog");
        // Starts as true, so the check after the edit also fails if the window was never shown and
        // the function below never ran.
        bool mixed = true;
        WhenShown<LXDigitalMeterOptionsDlg>([&](LXDigitalMeterOptionsDlg& d) {
            mixed = false;
            for (int32_t id :
                 {DM::kShortNameCheck, DM::kBlackTextCheck, DM::kEnableAlarmsCheck, DM::kAlarmSoundCheck})
                mixed = mixed || !IsDefinite(d, id);
            // Below 0 catches both a list without an active row and the -99 of a missing control.
            mixed = mixed || ActiveRow(d, DM::kColumnPopup) < 0 || ActiveRow(d, DM::kBackColorPopup) < 0;
            mixed = mixed || EntryText(d, DM::kAlarmValueEdit).empty();
            if (std::string(fixture) == "alarmed_meter.ckdx")
                Shoot("digital-meter-options");
            Confirm(d);
        });
        // The edit opens its window through the dialog responder. The function given to WhenShown
        // runs on that window and confirms it, so both snapshots are complete when this call
        // returns.
        EXPECT_TRUE(page->EditDigitalMeterOptions(ObjectsOf<GUIDigitalMeter>()));
        EXPECT_FALSE(mixed);
        ASSERT_TRUE(seen);
        // Compares flags and values together: a setting that kept its value but lost its flag
        // would fail as well.
        EXPECT_EQ(after, before);
        // Definite gives the names whose flag is on, so equal sizes mean that no setting was left
        // mixed.
        EXPECT_EQ(Definite(after).size(), after.size());
    }
}

// A handler that marks a second setting, or an OK that writes a control still in its mixed state,
// would add a name to the set checked at the end of a pass.
TEST_F(MeterOptionsTest, DigitalMetersThatDifferShowEverythingMixedAndOneActionDecidesOneSetting) {
    const SAction actions[] = {
        {nullptr, [](LXDialog&) {}},
        {"column", [](LXDialog& d) { Choose(d, DM::kColumnPopup, 0); }},
        {"short name", [](LXDialog& d) { Click(d, DM::kShortNameCheck); }},
        {"black text", [](LXDialog& d) { Click(d, DM::kBlackTextCheck); }},
        {"background", [](LXDialog& d) { Choose(d, DM::kBackColorPopup, 2 + 5); }},
        {"alarm", [](LXDialog& d) { Click(d, DM::kEnableAlarmsCheck); }},
    };
    for (const SAction& a : actions) {
        SCOPED_TRACE(a.setting != nullptr ? a.setting : "untouched");
        // Opened again for each action, because the helper adds a second meter to the page and
        // changes the first; the next pass must not start from those.
        Open("alarmed_meter.ckdx");
        const std::vector<GUIObject*> meters = TwoDifferentMeters();
        Watch<SGUIDigitalMeterDlgOptions>("OSDigitalMeterOptionsDialog");
        WhenShown<LXDigitalMeterOptionsDlg>([&](LXDigitalMeterOptionsDlg& d) {
            // What a mixed window looks like is checked in the untouched pass alone, since the
            // window starts out the same in the others.
            if (a.setting == nullptr) {
                for (int32_t id :
                     {DM::kShortNameCheck, DM::kBlackTextCheck, DM::kEnableAlarmsCheck, DM::kAlarmSoundCheck})
                    EXPECT_FALSE(IsDefinite(d, id)) << id;
                EXPECT_EQ(ActiveRow(d, DM::kColumnPopup), -1);
                EXPECT_EQ(ActiveRow(d, DM::kBackColorPopup), -1);
                EXPECT_EQ(EntryText(d, DM::kAlarmValueEdit), "");
                // Neither direction is on, and neither can be picked while it is undecided whether
                // the alarm itself is enabled.
                for (int32_t id : {DM::kAlarmAboveRadio, DM::kAlarmBelowRadio}) {
                    EXPECT_FALSE(ControlAs<Gtk::RadioButton>(d, id)->get_active()) << id;
                    EXPECT_FALSE(d.GetControlWidget(id)->is_sensitive()) << id;
                }
                // With differing fonts the button shows this text in place of a font name; naming
                // one meter's font would suggest that both have it.
                EXPECT_EQ(std::string(ControlAs<LXWidgetFontButton>(d, DM::kFontButton)->get_font_name()),
                          WideToUTF8String(GetStringByKey(L"IDSX_LINUX_FONT_INDETERMINATE")));
                Shoot("digital-meter-options-mixed");
            }
            a.act(d);
            Confirm(d);
        });
        EXPECT_TRUE(page->EditDigitalMeterOptions(meters));
        ASSERT_TRUE(seen);
        // Shows that the two meters really differ in every setting. A setting they shared would be
        // definite on the way in, and its name in the result would prove nothing.
        EXPECT_TRUE(Definite(before).empty());
        // The click on the alarm box must give the set {alarm}, the untouched pass an empty set.
        // That holds for the column as well, though filling the window marks it: with no row
        // chosen it must be indefinite again when the edit returns.
        EXPECT_EQ(Definite(after),
                  a.setting != nullptr ? std::set<std::string>{a.setting} : std::set<std::string>{});
    }
}

// ---- Gauges.

TEST_F(MeterOptionsTest, OneGaugeConfirmedUntouchedKeepsItsRecord) {
    Open("log_gauge.ckdx");
    Watch<SGUIGaugeDlgOptions>("OSGaugeOptionsDialog");
    WhenShown<LXGaugeOptionsDlg>([&](LXGaugeOptionsDlg& d) {
        // The fixture is a single gauge, so no check box has two values to reconcile.
        for (int32_t id : {GA::kHideNameCheck, GA::kAutoscaleCheck, GA::kLogCheck})
            EXPECT_TRUE(IsDefinite(d, id)) << id;
        EXPECT_GE(ActiveRow(d, GA::kColumnPopup), 0);
        EXPECT_NE(EntryText(d, GA::kMinEdit), "");
        Shoot("gauge-options");
        Confirm(d);
    });
    EXPECT_TRUE(page->EditGaugeOptions(ObjectsOf<GUIGauge>()));
    ASSERT_TRUE(seen);
    EXPECT_EQ(after, before);
    EXPECT_EQ(Definite(after).size(), after.size());
}

// The two limits are tried separately: typing 5 as the minimum must leave the empty maximum mixed,
// and typing 5000 as the maximum must leave the minimum so.
TEST_F(MeterOptionsTest, GaugesThatDifferShowEverythingMixedAndOneActionDecidesOneSetting) {
    const SAction actions[] = {
        {nullptr, [](LXDialog&) {}},
        {"column", [](LXDialog& d) { Choose(d, GA::kColumnPopup, 0); }},
        {"hide name", [](LXDialog& d) { Click(d, GA::kHideNameCheck); }},
        {"autoscale", [](LXDialog& d) { Click(d, GA::kAutoscaleCheck); }},
        {"log", [](LXDialog& d) { Click(d, GA::kLogCheck); }},
        {"min", [](LXDialog& d) { Type(d, GA::kMinEdit, "5"); }},
        {"max", [](LXDialog& d) { Type(d, GA::kMaxEdit, "5000"); }},
    };
    for (const SAction& a : actions) {
        SCOPED_TRACE(a.setting != nullptr ? a.setting : "untouched");
        // Starts again from the file, so that the gauge added in the pass before is not on the
        // page.
        Open("log_gauge.ckdx");
        const std::vector<GUIObject*> gauges = TwoDifferentGauges();
        Watch<SGUIGaugeDlgOptions>("OSGaugeOptionsDialog");
        WhenShown<LXGaugeOptionsDlg>([&](LXGaugeOptionsDlg& d) {
            if (a.setting == nullptr) {
                for (int32_t id : {GA::kHideNameCheck, GA::kAutoscaleCheck, GA::kLogCheck})
                    EXPECT_FALSE(IsDefinite(d, id)) << id;
                EXPECT_EQ(ActiveRow(d, GA::kColumnPopup), -1);
                // An empty entry stands for limits that differ; a number here would be one gauge's
                // value shown for both.
                EXPECT_EQ(EntryText(d, GA::kMinEdit), "");
                EXPECT_EQ(EntryText(d, GA::kMaxEdit), "");
            }
            a.act(d);
            Confirm(d);
        });
        EXPECT_TRUE(page->EditGaugeOptions(gauges));
        ASSERT_TRUE(seen);
        EXPECT_TRUE(Definite(before).empty());
        EXPECT_EQ(Definite(after),
                  a.setting != nullptr ? std::set<std::string>{a.setting} : std::set<std::string>{});
    }
}

// ---- Parameter controls.

TEST_F(MeterOptionsTest, OneParameterControlConfirmedUntouchedKeepsItsRecord) {
    const std::vector<GUIObject*> controls = Constants(1);
    Watch<SGUIConstantDlgOptions>("OSConstantOptionsDialog");
    WhenShown<LXConstantOptsDlg>([&](LXConstantOptsDlg& d) {
        // Only the first four characters are compared, since the text after the equals sign
        // depends on how the value is written out.
        EXPECT_EQ(
            std::string(ControlAs<Gtk::ComboBoxText>(d, CO::kConstantPopup)->get_active_text()).substr(0, 4),
            "k = ");
        // The value given to k in Constants, as the window writes it.
        EXPECT_EQ(EntryText(d, CO::kValueEdit), "2.5");
        // With one known constant there is a value to edit; the test with two differing controls
        // expects this entry to be insensitive.
        EXPECT_TRUE(d.GetControlWidget(CO::kValueEdit)->is_sensitive());
        EXPECT_GE(ActiveRow(d, CO::kPlacesPopup), 0);
        EXPECT_GE(ActiveRow(d, CO::kTextColorPopup), 0);
        EXPECT_GE(ActiveRow(d, CO::kBackColorPopup), 0);
        Shoot("parameter-control-options");
        Confirm(d);
    });
    EXPECT_TRUE(page->EditConstantOptions(controls));
    ASSERT_TRUE(seen);
    EXPECT_EQ(after, before);
    EXPECT_EQ(Definite(after).size(), after.size());
}

TEST_F(MeterOptionsTest, ParameterControlsThatDifferShowEverythingMixedAndOneActionDecidesOneSetting) {
    const SAction actions[] = {
        {nullptr, [](LXDialog&) {}},
        {"constant", [](LXDialog& d) { Choose(d, CO::kConstantPopup, 1); }},
        {"text color", [](LXDialog& d) { Choose(d, CO::kTextColorPopup, 1 + 9); }},
        {"background", [](LXDialog& d) { Choose(d, CO::kBackColorPopup, 0); }},
    };
    for (const SAction& a : actions) {
        SCOPED_TRACE(a.setting != nullptr ? a.setting : "untouched");
        // Constants adds k and m on every call, so the list is emptied first. The controls of
        // earlier passes stay on the page, but the edit is given only the two made in this pass.
        app->GetDocument()->SetMathConstants({});
        const std::vector<GUIObject*> controls = Constants(2);
        Watch<SGUIConstantDlgOptions>("OSConstantOptionsDialog");
        WhenShown<LXConstantOptsDlg>([&](LXConstantOptsDlg& d) {
            if (a.setting == nullptr) {
                for (int32_t id :
                     {CO::kConstantPopup, CO::kPlacesPopup, CO::kTextColorPopup, CO::kBackColorPopup})
                    EXPECT_EQ(ActiveRow(d, id), -1) << id;
                // The two controls stand for different constants, so there is no single value or
                // increment to show or to change.
                for (int32_t id : {CO::kValueEdit, CO::kIncrementEdit}) {
                    EXPECT_EQ(EntryText(d, id), "") << id;
                    EXPECT_FALSE(d.GetControlWidget(id)->is_sensitive()) << id;
                }
                EXPECT_FALSE(d.GetControlWidget(CO::kPlacesPopup)->is_sensitive());
                EXPECT_EQ(std::string(ControlAs<LXWidgetFontButton>(d, CO::kFontButton)->get_font_name()),
                          WideToUTF8String(GetStringByKey(L"IDSX_LINUX_FONT_INDETERMINATE")));
                Shoot("parameter-control-options-mixed");
            }
            a.act(d);
            Confirm(d);
        });
        EXPECT_TRUE(page->EditConstantOptions(controls));
        ASSERT_TRUE(seen);
        EXPECT_TRUE(Definite(before).empty());
        EXPECT_EQ(Definite(after),
                  a.setting != nullptr ? std::set<std::string>{a.setting} : std::set<std::string>{});
    }
}

// ---- Refusals at OK.

TEST_F(MeterOptionsTest, EachWindowRefusesWhatItsLogicRefusesWithItsMessageAndFocus) {
    // Gives the document the constant k, which the parameter window's record names below.
    Constants(1);
    SGUIDigitalMeterDlgOptions meterRecord;
    meterRecord.m_BlackText = true;
    // Returns a function that builds the window later. Color and transparency are captured by
    // value because this call's arguments are gone by then; the record is captured by reference
    // because it must outlive the window built on it.
    const auto meter = [&](GXColor color, bool transparent) {
        return [&meterRecord, color, transparent]() -> std::unique_ptr<LXDialog> {
            meterRecord.m_Color = color;
            meterRecord.m_Transparent = transparent;
            return std::make_unique<LXDigitalMeterOptionsDlg>(meterRecord);
        };
    };
    SGUIGaugeDlgOptions gaugeRecord;
    SGUIAnimatedMeterDlgOptions animatedRecord;
    SGUIConstantDlgOptions constantRecord;
    constantRecord.constantKnown = true;
    constantRecord.constantName = L"k";
    const auto gauge = [&](bool log) {
        return [&gaugeRecord, log]() -> std::unique_ptr<LXDialog> {
            // A new record for each row, so that limits typed in an earlier row can't decide the
            // result of a later one.
            gaugeRecord = SGUIGaugeDlgOptions();
            gaugeRecord.m_Log = log;
            return std::make_unique<LXGaugeOptionsDlg>(gaugeRecord);
        };
    };
    const auto animated = [&]() -> std::unique_ptr<LXDialog> {
        // Also renewed for each row, with footprints on for the rows that type an interval. The
        // record is thus left as the last animated row of the table made it.
        animatedRecord = SGUIAnimatedMeterDlgOptions();
        animatedRecord.m_bShowFootprints = true;
        return std::make_unique<LXAnimatedMeterOptionsDlg>(animatedRecord);
    };
    // The record is not renewed between the rows that use it, so a row added here starts from
    // whatever the rows before it have left.
    const auto constant = [&]() -> std::unique_ptr<LXDialog> {
        return std::make_unique<LXConstantOptsDlg>(constantRecord);
    };
    using AM = GAnimatedMeterOptionsDlg;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<LXDialog>()> build;
        std::function<void(LXDialog&)> play;
        // Keys in the order in which the messages must appear.
        std::vector<const wchar_t*> messages; // none: accepted
        // The control that must have the focus after the refusal; with 0 the focus is not checked.
        int32_t focus;
    };
    const Case cases[] = {
        {"black text on black",
         meter(GetStandardColor(46), false),
         [](LXDialog&) {},
         {L"IDSX_SAME_COLOR_ERROR"},
         0},
        {"black text on custom 0,0,0",
         meter(GXColor(0, 0, 0), false),
         [](LXDialog&) {},
         {L"IDSX_SAME_COLOR_ERROR"},
         0},
        {"black text on transparent", meter(GetStandardColor(46), true), [](LXDialog&) {}, {}, 0},
        {"black text on white", meter(GetStandardColor(0), false), [](LXDialog&) {}, {}, 0},
        {"gauge log minimum 0.5",
         gauge(true),
         [](LXDialog& d) {
             // 0.5 is refused as the lower limit of a logarithmic scale, and the focus goes to
             // that entry.
             Type(d, GA::kMinEdit, "0.5");
             Type(d, GA::kMaxEdit, "100");
         },
         {L"IDSX_WARNING_BAD_LOG_VALUE_LEFT"},
         GA::kMinEdit},
        {"gauge log maximum 0.5",
         gauge(true),
         [](LXDialog& d) {
             // A minimum of 1 is accepted on the logarithmic scale, so the one message is about
             // the maximum of 0.5.
             Type(d, GA::kMinEdit, "1");
             Type(d, GA::kMaxEdit, "0.5");
         },
         {L"IDSX_WARNING_BAD_LOG_VALUE_RIGHT"},
         GA::kMaxEdit},
        {"gauge linear minimum 0.5",
         gauge(false),
         [](LXDialog& d) {
             // The same numbers that were refused with the logarithmic scale pass on a linear one,
             // so it is the scale that decides.
             Type(d, GA::kMinEdit, "0.5");
             Type(d, GA::kMaxEdit, "100");
         },
         {},
         0},
        {"gauge equal limits",
         gauge(false),
         [](LXDialog& d) {
             Type(d, GA::kMinEdit, "7");
             Type(d, GA::kMaxEdit, "7");
         },
         {L"IDSX_WARNING_BADLEFTRIGHT"},
         GA::kMinEdit},
        {"gauge minimum above maximum",
         gauge(false),
         [](LXDialog& d) {
             // A gauge may run backwards, from 9 to 7; only equal limits are refused. The animated
             // meter below differs: it refuses 5 to 2.
             Type(d, GA::kMinEdit, "9");
             Type(d, GA::kMaxEdit, "7");
         },
         {},
         0},
        {"animated horizontal 5 to 2",
         animated,
         [](LXDialog& d) {
             Type(d, AM::kHMinEdit, "5");
             Type(d, AM::kHMaxEdit, "2");
         },
         {L"IDSX_WARNING_BADMINMAX_HORIZONTAL"},
         AM::kHMinEdit},
        {"animated horizontal minimum abc",
         animated,
         [](LXDialog& d) { Type(d, AM::kHMinEdit, "abc"); },
         {L"IDSX_WARNING_INVALIDHMIN"},
         AM::kHMinEdit},
        {"animated interval abc",
         animated,
         [](LXDialog& d) { Type(d, AM::kFootprintIntervalEdit, "abc"); },
         {L"IDSX_WARNING_FOOTPRINT_INTERVAL"},
         AM::kFootprintIntervalEdit},
        // A fraction of a point between footprints is refused rather than cut to a whole number.
        {"animated interval 2.5",
         animated,
         [](LXDialog& d) { Type(d, AM::kFootprintIntervalEdit, "2.5"); },
         {L"IDSX_WARNING_FOOTPRINT_INTERVAL"},
         AM::kFootprintIntervalEdit},
        {"animated interval 0",
         animated,
         [](LXDialog& d) { Type(d, AM::kFootprintIntervalEdit, "0"); },
         {L"IDSX_WARNING_FOOTPRINT_INTERVAL"},
         AM::kFootprintIntervalEdit},
        {"animated interval 2",
         animated,
         [](LXDialog& d) { Type(d, AM::kFootprintIntervalEdit, "2"); },
         {},
         0},
        {"parameter value and increment bad",
         constant,
         [](LXDialog& d) {
             // Both entries are wrong, and both are reported in one OK, the value first. The focus
             // ends on the increment, the one reported last. An increment of 0 is refused just
             // like a negative one.
             Type(d, CO::kValueEdit, "abc");
             Type(d, CO::kIncrementEdit, "0");
         },
         {L"IDSX_CONSTANT_CONTROL_VALUE_BAD", L"IDSX_CONSTANT_CONTROL_INCREMENT_BAD"},
         CO::kIncrementEdit},
        {"parameter increment below 0",
         constant,
         [](LXDialog& d) { Type(d, CO::kIncrementEdit, "-1"); },
         {L"IDSX_CONSTANT_CONTROL_INCREMENT_BAD"},
         CO::kIncrementEdit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<LXDialog> dialog = c.build();
        dialog->show();
        // Lets GTK show the window before the row types into it; the focus check below needs a
        // window that is up.
        RunMainLoopFor(20);
        c.play(*dialog);
        // Hides the fixture's recorder of the same name. A new one for each row holds the messages
        // of this OK alone.
        StScriptMessageBoxes boxes;
        // Asks the window's logic directly instead of clicking OK, so the answer comes back as a
        // value and a refused window needs no cancelling.
        const bool accepted = dialog->GetLogic()->OnOK();
        EXPECT_EQ(accepted, c.messages.empty());
        std::vector<std::wstring> shown, expected;
        for (const SMessageBoxRequest& box : boxes.Requests())
            shown.push_back(box.message);
        for (const wchar_t* key : c.messages)
            expected.push_back(GetStringByKey(key));
        // Compares the whole lists, so a missing message, an additional one or a wrong order
        // fails.
        EXPECT_EQ(shown, expected);
        if (c.focus != 0)
            EXPECT_EQ(FocusedID(*dialog), c.focus);
    }
    // The accepted interval is stored whole.
    EXPECT_EQ(animatedRecord.m_footprintInterval, 2);
}

} // namespace
