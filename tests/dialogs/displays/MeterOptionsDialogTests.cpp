// The digital meter's and the gauge's options dialogs, run by the page's own option edits: a responder
// plays the user through each dialog's logic on a control store.
#include "ColumnCommandsTestWorld.h"
#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileRef.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "dialogs/displays/GDigitalMeterOptionsDlg.h"
#include "dialogs/displays/GGaugeOptionsDlg.h"
#include "page/GPage.h"
#include "page/meters/GUIDigitalMeter.h"
#include "page/meters/GUIGauge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using DM = GDigitalMeterOptionsDlg;
using GG = GGaugeOptionsDlg;
using Controls = std::vector<std::pair<int32_t, EControlKind>>;

// A control store for one showing, deleted with the object.
class MeterStore {
public:
    // Each control gets its kind here, before a dialog is initialised on the store. The index
    // operator dereferences what it looks up without a check, so a test may read only ids that are
    // in the list passed in.
    explicit MeterStore(const Controls& controls) : fDialog(OSNewDialogStore()) {
        for (const auto& [id, kind] : controls)
            OSAddControl(fDialog, id, kind);
    }
    ~MeterStore() { OSDeleteDialogStore(fDialog); }
    // The object owns its store and the destructor deletes it, so a copy would delete the same
    // store twice.
    MeterStore(const MeterStore&) = delete;
    MeterStore& operator=(const MeterStore&) = delete;
    SPlatformDialog* Dialog() const { return fDialog; }
    SControlState& operator[](int32_t id) const { return *OSControlState(fDialog, id); }
    void Type(int32_t id, const std::wstring& text) const { OSSetControlText(fDialog, id, text); }
    // Changes the control's state alone. A test then calls the matching handler, such as
    // OnBlackText or OnLog, which is where the dialog reacts to the click.
    void Click(int32_t id, bool on) const { OSTriStateSetState(fDialog, id, true, on); }
    // The flag starts as false, so a query that leaves it unwritten counts as disabled.
    bool Enabled(int32_t id) const {
        bool enabled = false;
        OSIsControlEnabled(fDialog, id, &enabled);
        return enabled;
    }

private:
    SPlatformDialog* fDialog;
};

// The digital meter's controls as the window has them: no font-name pop-up, no bold or italic boxes.
const Controls kDigitalControls = {{DM::kColumnPopup, EControlKind::kPopup},
                                   {DM::kShortNameCheck, EControlKind::kTriState},
                                   {DM::kFontButton, EControlKind::kFontButton},
                                   {DM::kBackColorPopup, EControlKind::kPopup},
                                   {DM::kBackColorSwatch, EControlKind::kColorButton},
                                   {DM::kColorLabel, EControlKind::kText},
                                   {DM::kBlackTextCheck, EControlKind::kTriState},
                                   {DM::kEnableAlarmsCheck, EControlKind::kTriState},
                                   {DM::kAlarmAboveRadio, EControlKind::kTriState},
                                   {DM::kAlarmBelowRadio, EControlKind::kTriState},
                                   {DM::kAlarmLabel, EControlKind::kText},
                                   {DM::kAlarmValueEdit, EControlKind::kText},
                                   {DM::kAlarmUnitsLabel, EControlKind::kText},
                                   {DM::kAlarmSoundCheck, EControlKind::kTriState}};

const Controls kGaugeControls = {{GG::kColumnPopup, EControlKind::kPopup},
                                 {GG::kHideNameCheck, EControlKind::kTriState},
                                 {GG::kAutoscaleCheck, EControlKind::kTriState},
                                 {GG::kLogCheck, EControlKind::kTriState},
                                 {GG::kMinEdit, EControlKind::kText},
                                 {GG::kMaxEdit, EControlKind::kText}};

// A page with one data set of temperature and pressure and the meters the tests add.
struct MeterWorld {
    // The set comes first because the columns are added to it. The undo list is cleared last, so
    // that the steps of building the data don't enter the undo counts the tests check.
    MeterWorld() {
        page = w.brain->GetDocument()->GetCurrentPage();
        run = w.NewSet(L"Run 1");
        temperature = w.AddColumn(run, L"Temperature", {20, 21, 22});
        temperature->SetUnits(L"°C");
        pressure = w.AddColumn(run, L"Pressure", {101, 102, 103});
        pressure->SetUnits(L"kPa");
        w.brain->ClearUndoAndRedo();
    }
    // Makes a meter on the current page and points it at the column. The page takes the new
    // object, so the caller uses the returned pointer but doesn't delete it.
    template <class Meter> Meter* Add(GColumn* column) {
        auto* meter = new Meter(page);
        page->InsertObject(meter);
        meter->SetColumnID(column->GetID());
        return meter;
    }

    // The pointers below lead into the document this member holds, so they are of use only while
    // it lives. The page pointer has to be fetched again when a document is opened.
    columns_test::CommandWorldOver<GApplicationBrain> w;
    GPage* page = nullptr;
    GDataSet* run = nullptr;
    GColumn* temperature = nullptr;
    GColumn* pressure = nullptr;
};

// Runs the page's digital-meter edit with the user's actions played through the logic; answers the
// edit. Colour choosers answer with chooserColor, or cancel when chooserOK is false.
bool EditDigital(MeterWorld& world, const std::vector<GUIObject*>& meters,
                 const std::function<bool(DM&, const MeterStore&)>& user, bool chooserOK = true,
                 GXColor chooserColor = GetStandardColor(3)) {
    // The responder answers by dialog name while this object is in scope. A colour chooser arrives
    // as a nested call, made while the user function of the options dialog is still running, so
    // both kinds are handled in one lambda.
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        if (name == "OSChooseColor") {
            // On a cancel the caller's colour is left as it was, and false is the only answer it
            // gets.
            if (chooserOK)
                *std::any_cast<GXColor*>(record) = chooserColor;
            return chooserOK;
        }
        EXPECT_EQ(name, "OSDigitalMeterOptionsDialog");
        // Every showing gets its own store and dialog, so no control state carries over from one
        // edit to the next. The store is declared first and therefore outlives the dialog that
        // works on it.
        MeterStore store(kDigitalControls);
        DM dlg;
        // The record carries a pointer to the caller's options, so what the dialog writes reaches
        // the edit directly. The cast throws if the record holds another type.
        dlg.Initialize(store.Dialog(), std::any_cast<SGUIDigitalMeterDlgOptions*>(record));
        // A user function that returns false acts as Cancel, because OnOK is then skipped. One
        // that returns true presses OK, and the dialog can still refuse. A function that has
        // called OnOK itself and returns true makes it run a second time.
        return user(dlg, store) && dlg.OnOK();
    });
    return world.page->EditDigitalMeterOptions(meters);
}

// Takes the same path as EditDigital, but no colour chooser is expected, so any other dialog name
// fails the test.
bool EditGauge(MeterWorld& world, const std::vector<GUIObject*>& gauges,
               const std::function<bool(GG&, const MeterStore&)>& user) {
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        EXPECT_EQ(name, "OSGaugeOptionsDialog");
        MeterStore store(kGaugeControls);
        GG dlg;
        dlg.Initialize(store.Dialog(), std::any_cast<SGUIGaugeDlgOptions*>(record));
        return user(dlg, store) && dlg.OnOK();
    });
    return world.page->EditGaugeOptions(gauges);
}

// Compares a limit by value, so the way the number is written doesn't matter. Tests that care
// about the exact characters, such as a typed limit that must stay, compare the text instead.
double Shown(const MeterStore& store, int32_t id) {
    return StringToDouble(store[id].text);
}

// ---- Digital meter ----

TEST(DigitalMeterOptionsTest, BlackTextNeedsABackgroundThatIsNotBlack) {
    // Black text is refused on a black background only. Row 48 (2 + 46) is black and must be
    // refused, while row 47, the neighbouring graphite, and row 0, transparent, are both accepted.
    struct {
        const char* what;
        int32_t popupRow; // 0 Transparent, 1 Custom, 2 + n standard colour n
        bool accepted;
    } const cases[] = {
        {"black", 2 + 46, false},
        {"transparent", 0, true},
        {"graphite", 2 + 45, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case gives an unchanged meter and an undo count that starts at
        // zero.
        MeterWorld world;
        GUIDigitalMeter* meter = world.Add<GUIDigitalMeter>(world.temperature);
        StScriptMessageBoxes boxes;
        bool refused = false;
        EXPECT_EQ(EditDigital(world, {meter},
                              [&](DM& dlg, const MeterStore& store) {
                                  store.Click(DM::kBlackTextCheck, true);
                                  dlg.OnBlackText();
                                  // Setting the row and calling the handler are two steps, as with
                                  // a click: the first changes the control, the second lets the
                                  // dialog take the choice over.
                                  OSSetPopupIndex(store.Dialog(), DM::kBackColorPopup, c.popupRow);
                                  dlg.OnBackColorCombo();
                                  // OK is pressed here so the test can see the dialog's own
                                  // verdict. On refusal the function returns false, which keeps
                                  // the responder from pressing OK again and raising a second
                                  // message box; exactly one is expected below.
                                  refused = !dlg.OnOK();
                                  return !refused;
                              }),
                  c.accepted);
        EXPECT_EQ(refused, !c.accepted);
        if (!c.accepted) {
            // This has to be an ASSERT, since the next line reads the first request and there
            // would be none to read if no box had come up.
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_SAME_COLOR_ERROR"));
            EXPECT_FALSE(meter->GetSGUIDigitalMeterDlgOptions().m_BlackText);
            // A refused edit must leave neither a changed option nor an undo step.
            EXPECT_EQ(world.w.brain->GetUndoCount(), 0u);
        } else {
            EXPECT_TRUE(boxes.Requests().empty());
            const SGUIDigitalMeterDlgOptions after = meter->GetSGUIDigitalMeterDlgOptions();
            EXPECT_TRUE(after.m_BlackText);
            EXPECT_EQ(after.m_Transparent, c.popupRow == 0);
            EXPECT_EQ(world.w.brain->GetUndoCount(), 1u);
        }
    }
}

TEST(DigitalMeterOptionsTest, MetersThatDifferInTextAndBackgroundConfirmUntouched) {
    // The first meter has black text, the second a black background: neither setting is decided
    // here, so nothing comes out black on black and OK is accepted.
    MeterWorld world;
    GUIDigitalMeter* a = world.Add<GUIDigitalMeter>(world.temperature);
    GUIDigitalMeter* b = world.Add<GUIDigitalMeter>(world.temperature);
    SGUIDigitalMeterDlgOptions options = a->GetSGUIDigitalMeterDlgOptions();
    options.m_BlackText = true;
    options.m_Color = GetStandardColor(3);
    a->SetSGUIDigitalMeterDlgOptions(options);
    // The same options record is altered and given to the second meter, so the two agree in every
    // other setting and differ only in text and background colour.
    options.m_BlackText = false;
    options.m_Color = GetStandardColor(46);
    b->SetSGUIDigitalMeterDlgOptions(options);
    StScriptMessageBoxes boxes;
    // The function returns the result of its own OnOK, so on success OK is pressed twice. Both
    // presses must pass without a message box.
    EXPECT_TRUE(EditDigital(world, {a, b}, [](DM& dlg, const MeterStore&) { return dlg.OnOK(); }));
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_TRUE(a->GetSGUIDigitalMeterDlgOptions().m_BlackText);
    EXPECT_TRUE(AreColorsEqual(b->GetSGUIDigitalMeterDlgOptions().m_Color, GetStandardColor(46)));
}

// A mixed alarms box counts as off for the dependent controls: they start disabled, and become
// enabled only by a definite tick. Each case then runs through on and off.
TEST(DigitalMeterOptionsTest, AlarmControlsFollowTheAlarmsBox) {
    MeterWorld world;
    GUIDigitalMeter* a = world.Add<GUIDigitalMeter>(world.temperature);
    GUIDigitalMeter* b = world.Add<GUIDigitalMeter>(world.pressure);
    SGUIDigitalMeterDlgOptions on = b->GetSGUIDigitalMeterDlgOptions();
    on.m_AlarmEnabled = true;
    b->SetSGUIDigitalMeterDlgOptions(on);
    const int32_t alarmControls[] = {DM::kAlarmAboveRadio, DM::kAlarmBelowRadio, DM::kAlarmValueEdit,
                                     DM::kAlarmSoundCheck, DM::kAlarmUnitsLabel};
    // The alarm label is left out of the list because it stays enabled in every state. The id is
    // added to the message so that a failure names the control.
    auto expectEnabled = [&](const MeterStore& store, bool enabled) {
        for (int32_t id : alarmControls)
            EXPECT_EQ(store.Enabled(id), enabled) << id;
        EXPECT_TRUE(store.Enabled(DM::kAlarmLabel));
    };
    struct {
        const char* what;
        std::vector<GUIObject*> meters;
        // startMixed expects an indefinite box, startEnabled the state of the dependent controls
        // before any click.
        bool startMixed, startEnabled;
    } const cases[] = {
        {"off", {a}, false, false},
        {"on", {b}, false, true},
        {"mixed", {a, b}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(EditDigital(world, c.meters, [&](DM& dlg, const MeterStore& store) {
                        EXPECT_EQ(store[DM::kEnableAlarmsCheck].definite, !c.startMixed);
                        expectEnabled(store, c.startEnabled);
                        store.Click(DM::kEnableAlarmsCheck, true);
                        dlg.OnEnableAlarms();
                        expectEnabled(store, true);
                        store.Click(DM::kEnableAlarmsCheck, false);
                        dlg.OnEnableAlarms();
                        expectEnabled(store, false);
                        // Returning false cancels the dialog, so neither meter changes. The cases
                        // share one world, and the mixed case depends on the first meter still
                        // being off and the second still on.
                        return false;
                    }) == false);
    }
}

// With temperature and pressure selected together there is no common column, so the pop-up has no
// row (-1) and the units label is empty. OK must then leave each meter on its own column.
TEST(DigitalMeterOptionsTest, MetersOnDifferentColumnsKeepTheirsAndAChosenColumnShowsItsUnits) {
    MeterWorld world;
    GUIDigitalMeter* a = world.Add<GUIDigitalMeter>(world.temperature);
    GUIDigitalMeter* b = world.Add<GUIDigitalMeter>(world.pressure);
    EXPECT_TRUE(EditDigital(world, {a, b}, [&](DM& dlg, const MeterStore& store) {
        EXPECT_EQ(store[DM::kColumnPopup].popupIndex, -1);
        EXPECT_EQ(store[DM::kAlarmUnitsLabel].text, L"");
        dlg.OnHelp();
        return true;
    }));
    EXPECT_EQ(OSLastHelpTopic(), DM::kHelpPage);
    EXPECT_EQ(a->GetColumnID(), world.temperature->GetID());
    EXPECT_EQ(b->GetColumnID(), world.pressure->GetID());
    EXPECT_EQ(world.w.brain->GetUndoCount(), 0u) << "an OK that changed nothing leaves no step";

    EXPECT_TRUE(EditDigital(world, {a}, [&](DM& dlg, const MeterStore& store) {
        EXPECT_EQ(store[DM::kAlarmUnitsLabel].text, L"°C");
        // The row is looked up by name, so the test doesn't depend on the order in which the
        // pop-up lists the columns.
        const auto& names = store[DM::kColumnPopup].items;
        const auto at = std::find(names.begin(), names.end(), L"Pressure");
        EXPECT_NE(at, names.end());
        OSSetPopupIndex(store.Dialog(), DM::kColumnPopup, static_cast<int32_t>(at - names.begin()));
        dlg.OnColumn();
        EXPECT_EQ(store[DM::kAlarmUnitsLabel].text, L"kPa");
        return true;
    }));
    EXPECT_EQ(a->GetColumnID(), world.pressure->GetID());

    // A name whose column went away shows no units.
    EXPECT_TRUE(EditDigital(world, {a}, [&](DM& dlg, const MeterStore& store) {
                    // The first meter is on the pressure column by now. Renaming that column while
                    // the dialog is open leaves the pop-up with a name that no column bears, and
                    // OnColumn has to cope with the failed lookup by clearing the units.
                    world.pressure->SetName(L"Gone", false);
                    dlg.OnColumn();
                    EXPECT_EQ(store[DM::kAlarmUnitsLabel].text, L"");
                    return false;
                }) == false);
}

// An alarm value is taken as typed, or refused with a word naming what the field takes, the window open
// on it: never taken as 0 when emptied while alarms are on.
TEST(DigitalMeterOptionsTest, AnAlarmValueThatIsNoNumberIsRefused) {
    // 12abc must not be read as 12. 1e400 overflows a double, while 1e308 fits one but lies beyond
    // the 1E+99 named in the message. Empty text is refused with alarms on and accepted with them
    // off. -3e2 is accepted and stored as -300. For the refused rows, stored is the new meter's
    // untouched 0.
    struct {
        const wchar_t* text;
        bool alarms;
        bool accepted;
        double stored;
    } const cases[] = {
        {L"12abc", false, false, 0}, {L"abc", false, false, 0},   {L"nan", false, false, 0},
        {L"1e400", false, false, 0}, {L"1e308", false, false, 0}, {L"", true, false, 0},
        {L"", false, true, 0},       {L"25.5", true, true, 25.5}, {L"-3e2", false, true, -300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << (c.alarms ? " alarms on" : ""));
        MeterWorld world;
        GUIDigitalMeter* meter = world.Add<GUIDigitalMeter>(world.temperature);
        StScriptMessageBoxes boxes;
        int32_t focus = 0;
        EXPECT_EQ(EditDigital(world, {meter},
                              [&](DM& dlg, const MeterStore& store) {
                                  if (c.alarms) {
                                      OSTriStateSetState(store.Dialog(), DM::kEnableAlarmsCheck, true, true);
                                      dlg.OnEnableAlarms();
                                  }
                                  store.Type(DM::kAlarmValueEdit, c.text);
                                  const bool ok = dlg.OnOK();
                                  // The focus is read inside the user function because the store
                                  // is deleted as soon as the responder returns.
                                  focus = OSFocusedControl(store.Dialog());
                                  return ok;
                              }),
                  c.accepted);
        if (!c.accepted) {
            ASSERT_EQ(boxes.Requests().size(), 1u);
            // The message is searched rather than compared whole: it has to name the field and
            // also give the range it takes.
            EXPECT_NE(boxes.Requests()[0].message.find(GetStringByKey(L"IDSX_FIELD_ALARM_VALUE")),
                      std::wstring::npos);
            EXPECT_NE(boxes.Requests()[0].message.find(L"1E+99"), std::wstring::npos) << "what it takes";
            EXPECT_EQ(focus, DM::kAlarmValueEdit);
        }
        EXPECT_EQ(meter->GetSGUIDigitalMeterDlgOptions().m_AlarmLimit, c.stored);
    }
}

// Two meters with different backgrounds start undecided. Opening the chooser, by the swatch or by
// the Custom row, isn't a decision yet; if it is cancelled, OK must leave both colours alone.
TEST(DigitalMeterOptionsTest, TheBackgroundIsDecidedOnlyByAColourActuallyChosen) {
    const GXColor kRed = GetStandardColor(3);
    struct {
        const char* what;
        bool swatch; // the swatch clicked, else Custom chosen in the pop-up
        bool chooserOK;
        bool decided;
    } const cases[] = {
        {"swatch, cancelled", true, false, false},
        {"custom, cancelled", false, false, false},
        {"swatch, chosen", true, true, true},
        {"custom, chosen", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MeterWorld world;
        GUIDigitalMeter* a = world.Add<GUIDigitalMeter>(world.temperature);
        GUIDigitalMeter* b = world.Add<GUIDigitalMeter>(world.pressure);
        // Only the second meter is recoloured, to standard colour 10, so that the backgrounds
        // differ and the pop-up starts without a row.
        SGUIDigitalMeterDlgOptions green = b->GetSGUIDigitalMeterDlgOptions();
        green.m_Color = GetStandardColor(10);
        b->SetSGUIDigitalMeterDlgOptions(green);
        const GXColor aBefore = a->GetSGUIDigitalMeterDlgOptions().m_Color;
        EXPECT_TRUE(EditDigital(
            world, {a, b},
            [&](DM& dlg, const MeterStore& store) {
                EXPECT_EQ(store[DM::kBackColorPopup].popupIndex, -1);
                if (c.swatch) {
                    dlg.OnBackColorPicker();
                } else {
                    // Row 1 is Custom, and its handler brings up the colour chooser just as the
                    // swatch does.
                    OSSetPopupIndex(store.Dialog(), DM::kBackColorPopup, 1);
                    dlg.OnBackColorCombo();
                }
                // The options dialog is confirmed even when the chooser was cancelled. That is the
                // point of the cancelled cases: the OK succeeds and yet no colour is written.
                return true;
            },
            c.chooserOK, kRed));
        const GXColor aAfter = a->GetSGUIDigitalMeterDlgOptions().m_Color;
        const GXColor bAfter = b->GetSGUIDigitalMeterDlgOptions().m_Color;
        // When a colour was chosen, both meters end up with standard colour 3. Otherwise the first
        // keeps the colour it had before and the second keeps colour 10.
        EXPECT_TRUE(AreColorsEqual(aAfter, c.decided ? kRed : aBefore));
        EXPECT_TRUE(AreColorsEqual(bAfter, c.decided ? kRed : GetStandardColor(10)));
    }
}

// ---- Gauge ----

// Each scale keeps the limits it showed; a limit typed stays in its field whichever scale is
// chosen, and OK takes it or says why not.
TEST(GaugeOptionsTest, TheLogBoxSwapsTheLimitPairsAndKeepsWhatWasTyped) {
    // Traced through: the linear scale shows 0 to 100, and 80 is typed as maximum. Log shows 1 to
    // 80, since 0 can't be on a log scale, and linear shows 0 to 80 again. Then 10 is typed as
    // minimum, log keeps it, and OK stores a log scale from 10 to 80.
    MeterWorld world;
    GUIGauge* gauge = world.Add<GUIGauge>(world.temperature);
    SGUIGaugeDlgOptions linear = gauge->GetSGUIGaugeDlgOptions();
    linear.m_Log = false;
    linear.m_Min = 0;
    linear.m_Max = 100;
    gauge->SetSGUIGaugeDlgOptions(linear);
    // The set-up above must not count, because the test later expects exactly one step and undoes
    // it.
    world.w.brain->ClearUndoAndRedo();
    EXPECT_TRUE(EditGauge(world, {gauge}, [&](GG& dlg, const MeterStore& store) {
        EXPECT_EQ(Shown(store, GG::kMinEdit), 0.0);
        EXPECT_EQ(Shown(store, GG::kMaxEdit), 100.0);
        store.Type(GG::kMaxEdit, L"80");
        // The handler tells the dialog that the field was edited. That is what separates a typed
        // limit, which stays through a change of scale, from one that is swapped with the scale.
        dlg.OnMaxChanged();
        store.Click(GG::kLogCheck, true);
        dlg.OnLog();
        EXPECT_EQ(Shown(store, GG::kMinEdit), 1.0);
        // The text itself is compared here, since a typed limit must not even be reformatted.
        EXPECT_EQ(store[GG::kMaxEdit].text, L"80") << "a typed limit stays";
        store.Click(GG::kLogCheck, false);
        dlg.OnLog();
        EXPECT_EQ(Shown(store, GG::kMinEdit), 0.0) << "the linear scale's own limit comes back";
        EXPECT_EQ(store[GG::kMaxEdit].text, L"80");
        store.Type(GG::kMinEdit, L"10");
        dlg.OnMinChanged();
        store.Click(GG::kLogCheck, true);
        dlg.OnLog();
        EXPECT_EQ(store[GG::kMinEdit].text, L"10");
        dlg.OnHelp();
        return true;
    }));
    EXPECT_EQ(OSLastHelpTopic(), GG::kHelpPage);
    const SGUIGaugeDlgOptions after = gauge->GetSGUIGaugeDlgOptions();
    EXPECT_TRUE(after.m_Log);
    EXPECT_EQ(after.m_Min, 10.0);
    EXPECT_EQ(after.m_Max, 80.0);
    EXPECT_EQ(world.w.brain->GetUndoCount(), 1u);
    // One undo has to bring back the scale and the limits together, as the whole edit is a single
    // step.
    world.w.brain->DoAppUndo();
    // Undo rebuilt the page: find the gauge again.
    GUIGauge* restored = nullptr;
    // The search starts from the document's current page and not from the page pointer kept in the
    // world, which dates from before the undo.
    for (GUIObject* object : world.w.brain->GetDocument()->GetCurrentPage()->GetUIObjectList())
        if (auto* found = dynamic_cast<GUIGauge*>(object))
            restored = found;
    ASSERT_NE(restored, nullptr);
    EXPECT_FALSE(restored->GetSGUIGaugeDlgOptions().m_Log);
    EXPECT_EQ(restored->GetSGUIGaugeDlgOptions().m_Max, 100.0);
}

// Ticking the logarithmic scale keeps each linear limit it can show, typed or not; one it cannot show
// (below 1) takes the scale's default.
TEST(GaugeOptionsTest, TheLogScaleKeepsTheLinearLimitsItCanShow) {
    // The defaults of the log scale are 1 and 1000000. From 0 to 100000 only the minimum is
    // replaced; from -50 to 0.5 both are. With 0 to 1 the minimum becomes 1, and keeping the
    // maximum of 1 would leave an empty range, so it becomes 1000000.
    struct {
        double min, max;
        double logMin, logMax;
    } const cases[] = {
        {0, 100000, 1, 100000},
        {10, 5000, 10, 5000},
        {-50, 0.5, 1, 1000000},
        {0, 1, 1, 1000000}, // the kept maximum would meet the default minimum
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max);
        MeterWorld world;
        GUIGauge* gauge = world.Add<GUIGauge>(world.temperature);
        SGUIGaugeDlgOptions linear = gauge->GetSGUIGaugeDlgOptions();
        linear.m_Log = false;
        linear.m_Min = c.min;
        linear.m_Max = c.max;
        gauge->SetSGUIGaugeDlgOptions(linear);
        // Nothing is typed here, so the limits shown after the tick come from the linear pair
        // alone.
        EXPECT_TRUE(EditGauge(world, {gauge}, [&](GG& dlg, const MeterStore& store) {
            store.Click(GG::kLogCheck, true);
            dlg.OnLog();
            EXPECT_EQ(Shown(store, GG::kMinEdit), c.logMin);
            EXPECT_EQ(Shown(store, GG::kMaxEdit), c.logMax);
            return true;
        }));
        EXPECT_TRUE(gauge->GetSGUIGaugeDlgOptions().m_Log);
        EXPECT_EQ(gauge->GetSGUIGaugeDlgOptions().m_Max, c.logMax);
    }
}

// Equal limits are refused, but descending ones are accepted and stored as typed, 100 to 0. On a
// log scale a typed 0.5 or 0.001 is refused with a message, whereas an untyped limit below 1 is
// replaced by the default when the box is ticked.
TEST(GaugeOptionsTest, OkChecksTheLimits) {
    struct {
        const char* what;
        bool log;
        const wchar_t *min, *max;
        const wchar_t* message; // null: accepted
        int32_t focus;
    } const cases[] = {
        {"equal", false, L"5", L"5", L"IDSX_WARNING_BADLEFTRIGHT", GG::kMinEdit},
        {"descending", false, L"100", L"0", nullptr, 0},
        {"log from 0.5", true, L"0.5", L"100", L"IDSX_WARNING_BAD_LOG_VALUE_LEFT", GG::kMinEdit},
        {"log to 0", true, L"1", L"0", L"IDSX_WARNING_BAD_LOG_VALUE_RIGHT", GG::kMaxEdit},
        {"minimum no number", false, L"12abc", L"50", L"IDSX_WARNING_INVALIDMIN", GG::kMinEdit},
        {"maximum empty", false, L"1", L"", L"IDSX_WARNING_INVALIDMAX", GG::kMaxEdit},
        {"log", true, L"10", L"1000", nullptr, 0},
        {"log ticked after a minimum of 0.001", true, L"0.001", L"1000", L"IDSX_WARNING_BAD_LOG_VALUE_LEFT",
         GG::kMinEdit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MeterWorld world;
        GUIGauge* gauge = world.Add<GUIGauge>(world.temperature);
        // The limits of the untouched gauge are kept for comparison, as a refused OK must write
        // neither of them, not even the one that was valid.
        const SGUIGaugeDlgOptions before = gauge->GetSGUIGaugeDlgOptions();
        StScriptMessageBoxes boxes;
        int32_t focus = 0;
        EXPECT_EQ(EditGauge(world, {gauge},
                            [&](GG& dlg, const MeterStore& store) {
                                // The limits are typed first, then the scale chosen.
                                store.Type(GG::kMinEdit, c.min);
                                dlg.OnMinChanged();
                                store.Type(GG::kMaxEdit, c.max);
                                dlg.OnMaxChanged();
                                if (c.log) {
                                    store.Click(GG::kLogCheck, true);
                                    dlg.OnLog();
                                }
                                // Even a minimum the log scale can't show, such as 0.001, has to
                                // stay in the field after the tick, so that OK can report it and
                                // the user can correct it.
                                EXPECT_EQ(store[GG::kMinEdit].text, c.min);
                                const bool ok = dlg.OnOK();
                                focus = OSFocusedControl(store.Dialog());
                                return ok;
                            }),
                  c.message == nullptr);
        const SGUIGaugeDlgOptions after = gauge->GetSGUIGaugeDlgOptions();
        if (c.message != nullptr) {
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(c.message));
            EXPECT_EQ(focus, c.focus);
            EXPECT_EQ(after.m_Min, before.m_Min);
            EXPECT_EQ(after.m_Max, before.m_Max);
        } else {
            EXPECT_TRUE(boxes.Requests().empty());
            // The expected values are parsed from the typed text, so the table needs no second
            // copy of the numbers.
            EXPECT_EQ(after.m_Min, StringToDouble(c.min));
            EXPECT_EQ(after.m_Max, StringToDouble(c.max));
        }
    }
}

// A minimum on which the gauges differ is shown as an empty field. Left untouched, it means "keep
// each one's own" and OK passes; an empty field that the user has emptied is refused, as the
// maximum in OkChecksTheLimits shows.
TEST(GaugeOptionsTest, GaugesWhoseMinimaDifferKeepThemUnlessOneIsTyped) {
    MeterWorld world;
    GUIGauge* a = world.Add<GUIGauge>(world.temperature);
    GUIGauge* b = world.Add<GUIGauge>(world.temperature);
    // The gauges get minima of 10 and 20 and the same maximum of 90, so one field is mixed while
    // the other has a value to show.
    for (auto [gauge, minimum] : {std::pair{a, 10.0}, std::pair{b, 20.0}}) {
        SGUIGaugeDlgOptions options = gauge->GetSGUIGaugeDlgOptions();
        options.m_Autoscale = false;
        options.m_Min = minimum;
        options.m_Max = 90;
        gauge->SetSGUIGaugeDlgOptions(options);
    }
    EXPECT_TRUE(EditGauge(world, {a, b}, [&](GG&, const MeterStore& store) {
        EXPECT_EQ(store[GG::kMinEdit].text, L"");
        EXPECT_EQ(Shown(store, GG::kMaxEdit), 90.0);
        return true;
    }));
    EXPECT_EQ(a->GetSGUIGaugeDlgOptions().m_Min, 10.0);
    EXPECT_EQ(b->GetSGUIGaugeDlgOptions().m_Min, 20.0);

    // Typing 5 and reporting the edit decides the mixed field, and OK then writes the 5 to both
    // gauges.
    EXPECT_TRUE(EditGauge(world, {a, b}, [&](GG& dlg, const MeterStore& store) {
        store.Type(GG::kMinEdit, L"5");
        dlg.OnMinChanged();
        return true;
    }));
    EXPECT_EQ(a->GetSGUIGaugeDlgOptions().m_Min, 5.0);
    EXPECT_EQ(b->GetSGUIGaugeDlgOptions().m_Min, 5.0);
}

} // namespace

namespace {

// The first object of the type on the current page of the document opened from the fixture.
template <class T> T* OpenFixtureAndFind(MeterWorld& world, const std::string& fixture) {
    GDocument* document = world.w.brain->GetDocument();
    const std::string path = FixturePath("documents/meters/" + fixture);
    // The path is widened one char at a time, which holds for plain ASCII paths.
    GFileRef file(std::wstring(path.begin(), path.end()));
    std::wstring name;
    if (!document->OpenFile(&file, false, name, false))
        return nullptr;
    // Pending messages are delivered before the page is read, so that the search sees the document
    // after they have been handled.
    DeliverAllPendingMessages();
    // EditDigital and EditGauge work on the world's page, so it has to be the page of the opened
    // document before either is called.
    world.page = document->GetCurrentPage();
    for (GUIObject* object : world.page->GetUIObjectList())
        if (auto* found = dynamic_cast<T*>(object))
            return found;
    return nullptr;
}

// The stored gauge opens on log limits of 1 to 1000. Unticking the box shows the linear scale's
// own 0 to 100, not the log limits carried over, and ticking it again brings back 1 to 1000. The
// last click leaves it linear, and that is what OK stores.
TEST(MeterFixtureOptionsTest, TheLogGaugeOfTheDocumentSwapsToLinearLimitsAndBack) {
    MeterWorld world;
    auto* gauge = OpenFixtureAndFind<GUIGauge>(world, "log_gauge.ckdx");
    ASSERT_NE(gauge, nullptr);
    // Opening the document must not count towards the single undo step expected at the end.
    world.w.brain->ClearUndoAndRedo();
    EXPECT_TRUE(EditGauge(world, {gauge}, [&](GG& dlg, const MeterStore& store) {
        EXPECT_TRUE(store[GG::kLogCheck].checked);
        EXPECT_TRUE(store[GG::kHideNameCheck].checked);
        EXPECT_EQ(Shown(store, GG::kMinEdit), 1.0);
        EXPECT_EQ(Shown(store, GG::kMaxEdit), 1000.0);
        store.Click(GG::kLogCheck, false);
        dlg.OnLog();
        EXPECT_EQ(Shown(store, GG::kMinEdit), 0.0);
        EXPECT_EQ(Shown(store, GG::kMaxEdit), 100.0);
        store.Click(GG::kLogCheck, true);
        dlg.OnLog();
        EXPECT_EQ(Shown(store, GG::kMinEdit), 1.0);
        EXPECT_EQ(Shown(store, GG::kMaxEdit), 1000.0);
        store.Click(GG::kLogCheck, false);
        dlg.OnLog();
        return true;
    }));
    EXPECT_FALSE(gauge->GetSGUIGaugeDlgOptions().m_Log);
    EXPECT_EQ(gauge->GetSGUIGaugeDlgOptions().m_Max, 100.0);
    EXPECT_EQ(world.w.brain->GetUndoCount(), 1u);
}

// Repeats the black-on-black refusal on a meter read from a file, whose column must be found in
// the pop-up.
TEST(MeterFixtureOptionsTest, TheDocumentsDigitalMeterRefusesBlackOnBlack) {
    MeterWorld world;
    auto* meter = OpenFixtureAndFind<GUIDigitalMeter>(world, "digital_meter.ckdx");
    ASSERT_NE(meter, nullptr);
    const SGUIDigitalMeterDlgOptions before = meter->GetSGUIDigitalMeterDlgOptions();
    StScriptMessageBoxes boxes;
    EXPECT_FALSE(EditDigital(world, {meter}, [&](DM& dlg, const MeterStore& store) {
        EXPECT_NE(store[DM::kColumnPopup].popupIndex, -1);
        store.Click(DM::kBlackTextCheck, true);
        dlg.OnBlackText();
        OSSetPopupIndex(store.Dialog(), DM::kBackColorPopup, 2 + 46);
        dlg.OnBackColorCombo();
        // The function agrees to OK without pressing it, so the refusal comes from the one OnOK in
        // the responder, and one message box is expected.
        return true;
    }));
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_SAME_COLOR_ERROR"));
    // The comparison is with the earlier value and not with false, so the test assumes nothing
    // about the text colour saved in the document.
    EXPECT_EQ(meter->GetSGUIDigitalMeterDlgOptions().m_BlackText, before.m_BlackText);
}

// The limits are stored in seconds but shown and typed as times. With a start time of 0, 3600 is
// one hour, 5400 an hour and a half and 7200 two hours.
TEST(GaugeOptionsTest, ATimeOfDayColumnShowsAndReadsItsLimitsAsTimes) {
    MeterWorld world;
    GColumn* clock = world.w.AddColumn(world.run, L"Clock", {3600, 5400});
    clock->m_timeOfDayFormat = GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_TIME");
    clock->m_startTime = 0;
    clock->SetDataType(kColumnTimeOfDay1);
    GUIGauge* gauge = world.Add<GUIGauge>(clock);
    SGUIGaugeDlgOptions options = gauge->GetSGUIGaugeDlgOptions();
    options.m_Autoscale = false;
    options.m_Min = 3600;
    options.m_Max = 7200;
    gauge->SetSGUIGaugeDlgOptions(options);
    // Builds the expected text with the column's own display format, so the test holds whatever
    // time format the resource string gives.
    auto timeText = [&](double seconds) {
        std::wstring text;
        FormatColumnValueText(seconds, &text, clock->GetDisplayFormat());
        return text;
    };
    // Guards the test itself: if the format gave plain seconds, the checks below would pass
    // without any time being shown or read.
    ASSERT_NE(timeText(3600), L"3600");
    EXPECT_TRUE(EditGauge(world, {gauge}, [&](GG& dlg, const MeterStore& store) {
        EXPECT_EQ(store[GG::kMinEdit].text, timeText(3600));
        EXPECT_EQ(store[GG::kMaxEdit].text, timeText(7200));
        // The typed time has to be read back as 5400 seconds. The maximum isn't touched and must
        // still be 7200 after OK.
        store.Type(GG::kMinEdit, timeText(5400));
        dlg.OnMinChanged();
        return true;
    }));
    EXPECT_EQ(gauge->GetSGUIGaugeDlgOptions().m_Min, 5400.0);
    EXPECT_EQ(gauge->GetSGUIGaugeDlgOptions().m_Max, 7200.0);
}

} // namespace
