// The animated display's option window with its point and arrow windows under Xvfb, opened by the
// page's own option edit through the shell's dialog responder: one display confirmed untouched gives
// its record back unchanged, two displays that differ everywhere show every control mixed and give
// back no definite setting, one user action makes exactly its setting definite, an arrow defined in
// its window enables the next arrow's button, and a cancelled point or arrow window leaves the record
// as it was while a confirmed one keeps its edit.
#include "GuiMeterOptionsWorld.h"

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/displays/LXAnimatedMeterOptionsDlg.h"
#include "Linux/gtk/dialogs/displays/LXAnimatedPointDlg.h"
#include "Linux/gtk/dialogs/displays/LXAnimatedVectorDlg.h"
#include "core/GXColor.h"
#include "page/meters/GUIAnimatedMeter.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>

#include <cmath>
#include <functional>

using namespace guidialog;
using namespace meteroptions;

namespace {

using AM = GAnimatedMeterOptionsDlg;
using AP = GAnimatedPointDlg;
using AV = GAnimatedVectorDlg;

// The main loop runs for a while first, so that pending drawing reaches the screen before the
// picture is taken.
void Shoot(const std::string& name) {
    RunMainLoopFor(100);
    SaveScreenShot(name);
}

// Presses the button under the id; a window still running afterwards means that the logic refused,
// which fails the test and cancels the window.
void Press(LXDialog& dialog, int32_t id) {
    // Zero means that no response has arrived; the handler overwrites it while Click runs.
    int response = 0;
    sigc::connection watch = dialog.signal_response().connect([&response](int r) { response = r; });
    Click(dialog, id);
    // The handler refers to a local variable, so it is disconnected before this function can
    // return.
    watch.disconnect();
    if (response == 0) {
        ADD_FAILURE() << "the window stayed open after " << id;
        // Cancelling ends the window that is still running, so the edit call waiting for it can
        // return and the test can go on to fail normally.
        Click(dialog, LXDialog::kCancelButtonID);
    }
}

// Replaces the whole text of the entry. The assertion leaves only this helper when the entry is
// missing; the calling test carries on with the failure recorded.
void Type(LXDialog& dialog, int32_t id, const char* text) {
    auto* entry = ControlAs<Gtk::Entry>(dialog, id);
    ASSERT_NE(entry, nullptr) << id;
    entry->set_text(text);
}

// A control that is missing or of another kind gives false, the same answer as a mixed box.
bool IsDefinite(LXDialog& dialog, int32_t id) {
    auto* box = ControlAs<LXWidgetTriStateCheck>(dialog, id);
    return box != nullptr && box->IsDefinite();
}

constexpr int32_t kChecks[] = {AM::kFootprintsCheck,     AM::kTraceCheck,    AM::kShowAxesCheck,
                               AM::kShowComponentsCheck, AM::kShowNameCheck, AM::kShowXYValueCheck};
constexpr int32_t kEntries[] = {AM::kHMinEdit, AM::kHMaxEdit, AM::kVMinEdit, AM::kVMaxEdit,
                                AM::kFootprintIntervalEdit};

class AnimatedOptionsTest : public MeterOptionsWorld {
protected:
    // Watch is told the record type and the dialog's name before any window opens. The tests then
    // read seen, before and after, which describe the record going into the dialog and coming out
    // of it. A test that calls Open again also calls Watch again.
    void SetUp() override {
        MeterOptionsWorld::SetUp();
        Open("animated_display.ckdx");
        Watch<SGUIAnimatedMeterDlgOptions>("OSAnimatedMeterOptionsDialog");
    }
    // Takes the first display on the page, so the page must hold at least one.
    GUIAnimatedMeter* Display() {
        return dynamic_cast<GUIAnimatedMeter*>(ObjectsOf<GUIAnimatedMeter>().front());
    }
    // The fixture's display and one differing from it in every setting, its point and its arrows.
    std::vector<GUIObject*> TwoDifferentDisplays() {
        GUIAnimatedMeter* first = Display();
        // This is a copy, so the edits below do not touch the first display.
        SGUIAnimatedMeterDlgOptions o = first->GetSGUIAnimatedMeterDlgOptions();
        o.m_point.m_fixedX = o.m_point.m_fixedY = true;
        o.m_point.m_fixedXValue = 123.0;
        o.m_point.m_fixedYValue = -321.0;
        // Numbers are shifted, text is extended and the hidden flag is flipped, so these differ
        // whatever the fixture holds. The fixed flags, the colour and the defined flag are set
        // outright and differ only if the fixture has other values.
        for (GArrow& arrow : o.m_vectors) {
            arrow.m_fixedX = arrow.m_fixedY = true;
            arrow.m_fixedXValue += 7.0;
            arrow.m_fixedYValue += 9.0;
            arrow.m_name += L" 2";
            arrow.m_scaleFactor += 0.5;
            arrow.m_color = GetStandardColor(30);
            arrow.m_hidden = !arrow.m_hidden;
            arrow.m_vectorDefined = true;
        }
        o.m_backgroundColor = GetStandardColor(9);
        o.m_bTransparent = false;
        // The loop goes over pointers to the record's own flags, so each flip lands in the record.
        for (bool* flag : {&o.m_bShowNames, &o.m_bShowComponents, &o.m_bShowXYValues, &o.m_bShowAxes,
                           &o.m_bEqualSpacing, &o.m_bShowFootprints, &o.m_bTrace})
            *flag = !*flag;
        // Each range grows at both ends, so it stays in order while both limits differ: -50 to 50
        // would become -51 to 51.
        o.m_verticalMin -= 1;
        o.m_verticalMax += 1;
        o.m_horizontalMin -= 1;
        o.m_horizontalMax += 1;
        o.m_footprintInterval += 3;
        auto* second = Add<GUIAnimatedMeter>();
        second->SetSGUIAnimatedMeterDlgOptions(o);
        return {first, second};
    }
};

TEST_F(AnimatedOptionsTest, OneDisplayConfirmedUntouchedKeepsItsRecord) {
    // The callback has to be registered before the edit call below, because that call opens the
    // window and returns only after it has closed.
    WhenShown<LXAnimatedMeterOptionsDlg>([&](LXAnimatedMeterOptionsDlg& d) {
        for (int32_t id : kChecks)
            EXPECT_TRUE(IsDefinite(d, id)) << id;
        for (int32_t id : {AM::kHMinEdit, AM::kHMaxEdit, AM::kVMinEdit})
            EXPECT_NE(std::string(ControlAs<Gtk::Entry>(d, id)->get_text()), "") << id;
        EXPECT_TRUE(ControlAs<Gtk::RadioButton>(d, AM::kSymmetricRadio)->get_active() ||
                    ControlAs<Gtk::RadioButton>(d, AM::kAsymmetricRadio)->get_active());
        // GTK reports row -1 when nothing is chosen, so any row from 0 up means that the colour is
        // definite.
        EXPECT_GE(ControlAs<Gtk::ComboBox>(d, AM::kColorPopup)->get_active_row_number(), 0);
        Shoot("animated-display-options");
        Press(d, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(page->EditAnimatedMeterOptions(ObjectsOf<GUIAnimatedMeter>()));
    // Without this check the comparison below could pass on records that no dialog ever filled.
    ASSERT_TRUE(seen);
    EXPECT_EQ(after, before);
    // Definite gives the names of the settings that have one value, so equal sizes mean that none
    // came back mixed.
    EXPECT_EQ(Definite(after).size(), after.size());
}

TEST_F(AnimatedOptionsTest, DisplaysThatDifferShowEverythingMixedAndOneActionDecidesOneSetting) {
    // One user action together with the name of the only setting it may make definite. A null name
    // marks the round without any action.
    struct SAction {
        const char* setting;
        std::function<void(LXDialog&)> act;
    };
    // The first entry does nothing and so shows that confirming alone decides nothing. The others
    // touch one control each; typing into an entry counts as one action.
    const SAction actions[] = {
        {nullptr, [](LXDialog&) {}},
        {"names", [](LXDialog& d) { Click(d, AM::kShowNameCheck); }},
        {"components", [](LXDialog& d) { Click(d, AM::kShowComponentsCheck); }},
        {"xy values", [](LXDialog& d) { Click(d, AM::kShowXYValueCheck); }},
        {"axes", [](LXDialog& d) { Click(d, AM::kShowAxesCheck); }},
        {"trace", [](LXDialog& d) { Click(d, AM::kTraceCheck); }},
        {"footprints", [](LXDialog& d) { Click(d, AM::kFootprintsCheck); }},
        {"spacing", [](LXDialog& d) { Click(d, AM::kAsymmetricRadio); }},
        {"background", [](LXDialog& d) { ControlAs<Gtk::ComboBox>(d, AM::kColorPopup)->set_active(2 + 4); }},
        {"hmin", [](LXDialog& d) { Type(d, AM::kHMinEdit, "-80"); }},
        {"hmax", [](LXDialog& d) { Type(d, AM::kHMaxEdit, "80"); }},
        {"vmin", [](LXDialog& d) { Type(d, AM::kVMinEdit, "-80"); }},
        {"vmax", [](LXDialog& d) { Type(d, AM::kVMaxEdit, "80"); }},
        {"interval", [](LXDialog& d) { Type(d, AM::kFootprintIntervalEdit, "4"); }},
    };
    // Every round opens the document again and builds a new pair, so a setting applied in one
    // round cannot make the next pair agree.
    for (const SAction& a : actions) {
        SCOPED_TRACE(a.setting != nullptr ? a.setting : "untouched");
        Open("animated_display.ckdx");
        Watch<SGUIAnimatedMeterDlgOptions>("OSAnimatedMeterOptionsDialog");
        const std::vector<GUIObject*> displays = TwoDifferentDisplays();
        WhenShown<LXAnimatedMeterOptionsDlg>([&](LXAnimatedMeterOptionsDlg& d) {
            // The mixed look is the same in all rounds before the action, so it is checked and
            // photographed only in the untouched one.
            if (a.setting == nullptr) {
                for (int32_t id : kChecks)
                    EXPECT_FALSE(IsDefinite(d, id)) << id;
                for (int32_t id : kEntries)
                    EXPECT_EQ(std::string(ControlAs<Gtk::Entry>(d, id)->get_text()), "") << id;
                // Neither button of the pair is active when the displays disagree, which is how a
                // radio group shows a mixed value.
                for (int32_t id : {AM::kSymmetricRadio, AM::kAsymmetricRadio})
                    EXPECT_FALSE(ControlAs<Gtk::RadioButton>(d, id)->get_active()) << id;
                EXPECT_EQ(ControlAs<Gtk::ComboBox>(d, AM::kColorPopup)->get_active_row_number(), -1);
                Shoot("animated-display-options-mixed");
            }
            a.act(d);
            Press(d, LXDialog::kOKButtonID);
        });
        EXPECT_TRUE(page->EditAnimatedMeterOptions(displays));
        ASSERT_TRUE(seen);
        // Guards the premise: if the two displays agreed on some setting, it would be definite
        // from the start and the comparison below would say nothing about the action.
        EXPECT_TRUE(Definite(before).empty()) << testing::PrintToString(Definite(before));
        // The sets must be equal, so an action that decides a second setting fails just like one
        // that decides none.
        EXPECT_EQ(Definite(after),
                  a.setting != nullptr ? std::set<std::string>{a.setting} : std::set<std::string>{});
    }
}

TEST_F(AnimatedOptionsTest, AnArrowDefinedInItsWindowEnablesTheNextArrowsButton) {
    auto* display = Add<GUIAnimatedMeter>();
    // The test needs a new display whose first arrow is undefined; otherwise the second button
    // could be enabled from the start.
    ASSERT_FALSE(display->GetSGUIAnimatedMeterDlgOptions().m_vectors[0].m_vectorDefined);
    // Each flag starts as the opposite of what is expected below, so the test fails if the
    // callback never runs.
    bool before2 = true, before3 = true, after2 = false, after3 = true;
    WhenShown<LXAnimatedMeterOptionsDlg>([&](LXAnimatedMeterOptionsDlg& d) {
        EXPECT_TRUE(d.GetControlWidget(AM::kArrow1Button)->is_sensitive());
        before2 = d.GetControlWidget(AM::kArrow2Button)->is_sensitive();
        before3 = d.GetControlWidget(AM::kArrow3Button)->is_sensitive();
        // The inner callback is registered while the outer window is open and before the click
        // that opens the arrow window.
        WhenShown<LXAnimatedVectorDlg>([&](LXAnimatedVectorDlg& arrow) {
            Type(arrow, AV::kNameEdit, "F");
            Shoot("animated-display-arrow");
            Press(arrow, LXDialog::kOKButtonID);
        });
        // The click returns after the arrow window has closed, so the button states read next
        // already reflect the confirmed arrow.
        Click(d, AM::kArrow1Button);
        after2 = d.GetControlWidget(AM::kArrow2Button)->is_sensitive();
        after3 = d.GetControlWidget(AM::kArrow3Button)->is_sensitive();
        Press(d, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(page->EditAnimatedMeterOptions({display}));
    EXPECT_FALSE(before2);
    EXPECT_FALSE(before3);
    EXPECT_TRUE(after2);
    // Defining arrow 1 unlocks only arrow 2; the third button stays disabled while arrow 2 is
    // undefined.
    EXPECT_FALSE(after3);
    // The record is read back from the display, which shows that the edit went through both
    // windows and was applied.
    const SGUIAnimatedMeterDlgOptions applied = display->GetSGUIAnimatedMeterDlgOptions();
    EXPECT_TRUE(applied.m_vectors[0].m_vectorDefined);
    EXPECT_EQ(applied.m_vectors[0].m_name, L"F");
}

TEST_F(AnimatedOptionsTest, ACancelledPointOrArrowWindowLeavesTheRecordAndAConfirmedOneKeepsItsEdit) {
    // The button picks the inner window, confirm says how that window is closed, and changed names
    // the settings that must differ afterwards.
    struct Case {
        const char* name;
        int32_t button;
        bool confirm;
        std::set<std::string> changed;
    };
    // The confirmed cases expect more than the controls they touch: the arrow round types only a
    // name and a scale, yet all six settings of arrow 1 must change, and the point round edits x
    // but expects y to change too.
    const Case cases[] = {
        {"point cancelled", AM::kSetPointButton, false, {}},
        {"arrow 1 cancelled", AM::kArrow1Button, false, {}},
        {"arrow 2 cancelled", AM::kArrow2Button, false, {}},
        {"point confirmed", AM::kSetPointButton, true, {"point x", "point y"}},
        {"arrow 1 confirmed",
         AM::kArrow1Button,
         true,
         {"arrow 1 x", "arrow 1 y", "arrow 1 name", "arrow 1 scale", "arrow 1 color", "arrow 1 hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open("animated_display.ckdx");
        Watch<SGUIAnimatedMeterDlgOptions>("OSAnimatedMeterOptionsDialog");
        // This choice applies to the inner window alone. The outer one is confirmed in every case,
        // so a cancelled edit that had leaked into the record would be applied and noticed.
        const int32_t closing = c.confirm ? LXDialog::kOKButtonID : LXDialog::kCancelButtonID;
        WhenShown<LXAnimatedMeterOptionsDlg>([&](LXAnimatedMeterOptionsDlg& d) {
            if (c.button == AM::kSetPointButton) {
                WhenShown<LXAnimatedPointDlg>([&](LXAnimatedPointDlg& point) {
                    // X becomes the fixed number 4.5: the last entry of the chooser.
                    auto* chooser = ControlAs<Gtk::ComboBox>(point, AP::kXComponentPopup);
                    // Rows count from 0, so the last of five entries would be row 4. Going by the
                    // model's size keeps this right however many columns are listed before it.
                    chooser->set_active(static_cast<int>(chooser->get_model()->children().size()) - 1);
                    Type(point, AP::kFixedXEdit, "4.5");
                    // Only the cancelled round takes the picture, so the confirmed one does not
                    // take it again.
                    if (!c.confirm)
                        Shoot("animated-display-point");
                    Press(point, closing);
                });
            } else {
                WhenShown<LXAnimatedVectorDlg>([&](LXAnimatedVectorDlg& arrow) {
                    Type(arrow, AV::kNameEdit, "edited");
                    Type(arrow, AV::kScaleEdit, "3");
                    Press(arrow, closing);
                });
            }
            // The inner window opens, is edited and closes during this click; only then is the
            // outer window confirmed.
            Click(d, c.button);
            Press(d, LXDialog::kOKButtonID);
        });
        EXPECT_TRUE(page->EditAnimatedMeterOptions(ObjectsOf<GUIAnimatedMeter>()));
        ASSERT_TRUE(seen);
        std::set<std::string> changed;
        // Collects the names whose setting differs. Looking up with at() throws if a name was
        // absent before, so both maps must list the same settings.
        for (const auto& [name, setting] : after)
            if (before.at(name) != setting)
                changed.insert(name);
        EXPECT_EQ(changed, c.changed);
        // The names alone do not show which value arrived, so the confirmed point is also checked
        // by value. 4.5 has an exact binary form, so comparing for equality is sound.
        if (c.confirm && c.button == AM::kSetPointButton) {
            const SGUIAnimatedMeterDlgOptions applied = Display()->GetSGUIAnimatedMeterDlgOptions();
            EXPECT_TRUE(applied.m_point.m_fixedX);
            EXPECT_EQ(applied.m_point.m_fixedXValue, 4.5);
        }
    }
}

} // namespace
