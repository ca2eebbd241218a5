// The animated display's options dialog, run by the page's own option edit: a responder plays the user
// through the logic on a control store, and through the point and vector dialogs it opens.
#include "ColumnCommandsTestWorld.h"
#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "dialogs/GAnimatedMeterOptionsDlg.h"
#include "page/GPage.h"
#include "page/meters/GUIAnimatedMeter.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using AM = GAnimatedMeterOptionsDlg;

// Plays the animated display's options dialog without a window and checks what reaches the
// displays. A test hands EditAnimated its displays and a callback for the user. The page's edit
// command then asks for the dialog by name, and the scripted responder answers with a fresh
// AnimatedStore and dialog logic, runs the callback and presses OK if it returned true. Dialog
// records travel as pointers inside std::any, so what the logic or a vector answer writes lands in
// the record the caller passed. Afterwards the tests read the displays' options, and in places the
// undo count, from the AnimatedWorld that outlives the showing.
class AnimatedStore {
public:
    // An id must be added here before a test reads it through operator[], which dereferences the
    // looked-up state.
    AnimatedStore() : fDialog(OSNewDialogStore()) {
        for (int32_t id : {AM::kHMinEdit, AM::kHMinLabel, AM::kHMaxEdit, AM::kHMaxLabel, AM::kVMinEdit,
                           AM::kVMinLabel, AM::kVMaxEdit, AM::kVMaxLabel, AM::kFootprintIntervalEdit})
            OSAddControl(fDialog, id, EControlKind::kText);
        for (int32_t id :
             {AM::kSymmetricRadio, AM::kAsymmetricRadio, AM::kShowNameCheck, AM::kShowComponentsCheck,
              AM::kShowXYValueCheck, AM::kShowAxesCheck, AM::kFootprintsCheck, AM::kTraceCheck})
            OSAddControl(fDialog, id, EControlKind::kTriState);
        for (int32_t id : {AM::kSetPointButton, AM::kArrow1Button, AM::kArrow2Button, AM::kArrow3Button})
            OSAddControl(fDialog, id, EControlKind::kButton);
        OSAddControl(fDialog, AM::kColorPopup, EControlKind::kPopup);
        OSAddControl(fDialog, AM::kColorSwatch, EControlKind::kColorButton);
    }
    ~AnimatedStore() { OSDeleteDialogStore(fDialog); }
    // The destructor deletes the store, so a copy would delete the same one a second time.
    AnimatedStore(const AnimatedStore&) = delete;
    AnimatedStore& operator=(const AnimatedStore&) = delete;
    SPlatformDialog* Dialog() const { return fDialog; }
    SControlState& operator[](int32_t id) const { return *OSControlState(fDialog, id); }
    // Sets the text only; a test that wants the logic to hear of the edit calls its handler, such
    // as OnHMin, afterwards.
    void Type(int32_t id, const std::wstring& text) const { OSSetControlText(fDialog, id, text); }
    bool Enabled(int32_t id) const {
        // Starts as false, so a lookup that leaves the output untouched reads as disabled.
        bool enabled = false;
        OSIsControlEnabled(fDialog, id, &enabled);
        return enabled;
    }

private:
    SPlatformDialog* fDialog;
};

struct AnimatedWorld {
    AnimatedWorld() {
        page = w.brain->GetDocument()->GetCurrentPage();
        // Emptied before any display is added, so that the counts of 0 and 1 expected later stand
        // for the options edit alone.
        w.brain->ClearUndoAndRedo();
    }
    // The display is made for the page and then inserted in it; tests keep a plain pointer and do
    // not delete it.
    GUIAnimatedMeter* Add() {
        auto* display = new GUIAnimatedMeter(page);
        page->InsertObject(display);
        return display;
    }
    columns_test::CommandWorldOver<GApplicationBrain> w;
    // Borrowed from the document inside w, so it is usable only as long as w lives.
    GPage* page = nullptr;
};

// The vector dialog's answer while the test plays the options dialog: OK defines the vector.
using VectorAnswer = std::function<bool(SGUIAnimatedMeterDlgOptions&, int32_t)>;

// Returns the page command's own answer. A callback that returns false ends the showing like
// Cancel, because OnOK is then not reached. Without a vector answer the vector dialog counts as
// cancelled.
bool EditAnimated(AnimatedWorld& world, const std::vector<GUIObject*>& displays,
                  const std::function<bool(AM&, const AnimatedStore&)>& user,
                  const VectorAnswer& vector = {}) {
    // Must be in place before the page command runs, since that command opens the dialogs.
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        if (name == "OSAnimatedVectorDialog") {
            auto* request = std::any_cast<SAnimatedVectorRequest*>(record);
            // The function is tested before it is called, because calling an empty std::function
            // throws.
            return vector && vector(*request->record, request->vector);
        }
        if (name == "OSAnimatedPointDialog")
            return false;
        EXPECT_EQ(name, "OSAnimatedMeterOptionsDialog");
        // Declared before the logic, so the logic is destroyed first, while its controls still
        // exist.
        AnimatedStore store;
        AM dlg;
        dlg.Initialize(store.Dialog(), std::any_cast<SGUIAnimatedMeterDlgOptions*>(record));
        // A callback may press OK itself: when accepted, OnOK runs a second time here, and when
        // refused it does not, so a refusal shows its message box once.
        return user(dlg, store) && dlg.OnOK();
    });
    return world.page->EditAnimatedMeterOptions(displays);
}

// Each case gets its own world, so limits and undo count start afresh.
TEST(AnimatedMeterOptionsTest, OkChecksTheTypedNumbers) {
    // The five texts are typed as they stand. Limits of 10 and 10 pass, while 10 and 5 are refused
    // with the focus on the minimum. In symmetric mode a vertical 10 and 5 passes because the pair
    // is not compared, yet "abc" in the disabled vertical maximum is still refused. The interval
    // must be a whole number above 0: 2.5 and 0 are refused, 3 is accepted.
    struct {
        const char* what;
        bool symmetric;
        const wchar_t *hMin, *hMax, *vMin, *vMax, *interval;
        const wchar_t* message; // null: accepted
        int32_t focus;
    } const cases[] = {
        {"equal horizontal limits", false, L"10", L"10", L"", L"", L"", nullptr, 0},
        {"reversed horizontal", false, L"10", L"5", L"", L"", L"", L"IDSX_WARNING_BADMINMAX", AM::kHMinEdit},
        {"reversed vertical", false, L"", L"", L"10", L"5", L"", L"IDSX_WARNING_BADMINMAX", AM::kVMinEdit},
        {"symmetric: vertical not compared", true, L"", L"", L"10", L"5", L"", nullptr, 0},
        {"symmetric: vertical maximum still read", true, L"", L"", L"", L"abc", L"",
         L"IDSX_WARNING_INVALIDVMAX", AM::kVMaxEdit},
        {"horizontal minimum no number", false, L"12abc", L"", L"", L"", L"", L"IDSX_WARNING_INVALIDHMIN",
         AM::kHMinEdit},
        {"horizontal maximum no number", false, L"", L"x", L"", L"", L"", L"IDSX_WARNING_INVALIDHMAX",
         AM::kHMaxEdit},
        {"vertical minimum no number", false, L"", L"", L"-", L"", L"", L"IDSX_WARNING_INVALIDVMIN",
         AM::kVMinEdit},
        {"interval no number", false, L"", L"", L"", L"", L"x", L"IDSX_WARNING_INVALID_NUMBER",
         AM::kFootprintIntervalEdit},
        {"interval a fraction", false, L"", L"", L"", L"", L"2.5", L"IDSX_WARNING_INVALID_NUMBER",
         AM::kFootprintIntervalEdit},
        {"interval 0", false, L"", L"", L"", L"", L"0", L"IDSX_WARNING_INVALID_NUMBER",
         AM::kFootprintIntervalEdit},
        {"interval 3", false, L"", L"", L"", L"", L"3", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnimatedWorld world;
        GUIAnimatedMeter* display = world.Add();
        // A copy taken before the edit, to compare with the options afterwards.
        const SGUIAnimatedMeterDlgOptions before = display->GetSGUIAnimatedMeterDlgOptions();
        StScriptMessageBoxes boxes;
        int32_t focus = 0;
        const bool ok = EditAnimated(world, {display}, [&](AM& dlg, const AnimatedStore& store) {
            if (c.symmetric)
                dlg.OnSymmetricSpace();
            else
                dlg.OnAsymmetricSpace();
            EXPECT_EQ(store.Enabled(AM::kVMaxEdit), !c.symmetric);
            // An empty field keeps the display's value.
            store.Type(AM::kHMinEdit, c.hMin);
            store.Type(AM::kHMaxEdit, c.hMax);
            store.Type(AM::kVMinEdit, c.vMin);
            store.Type(AM::kVMaxEdit, c.vMax);
            store.Type(AM::kFootprintIntervalEdit, c.interval);
            // OK is pressed here rather than left to EditAnimated because the focus can be read
            // only while the store exists, and the store is gone once the responder returns.
            const bool accepted = dlg.OnOK();
            focus = OSFocusedControl(store.Dialog());
            return accepted;
        });
        EXPECT_EQ(ok, c.message == nullptr);
        const SGUIAnimatedMeterDlgOptions after = display->GetSGUIAnimatedMeterDlgOptions();
        if (c.message != nullptr) {
            // An assertion that stops the test, since the next line indexes the first request.
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(c.message));
            EXPECT_EQ(focus, c.focus);
            EXPECT_EQ(world.w.brain->GetUndoCount(), 0u);
            EXPECT_EQ(after.m_footprintInterval, before.m_footprintInterval);
            EXPECT_EQ(after.m_horizontalMin, before.m_horizontalMin);
        } else {
            EXPECT_TRUE(boxes.Requests().empty());
            EXPECT_EQ(world.w.brain->GetUndoCount(), 1u);
            // The first character tells whether anything was typed: "3" must arrive as 3, while an
            // empty text must leave the earlier interval.
            EXPECT_EQ(after.m_footprintInterval,
                      *c.interval ? StringToInt(c.interval) : before.m_footprintInterval);
            EXPECT_EQ(after.m_horizontalMin, *c.hMin ? StringToDouble(c.hMin) : before.m_horizontalMin);
        }
    }
}

TEST(AnimatedMeterOptionsTest, EachVectorBecomesEditableOnceTheOneBeforeItIsDefined) {
    AnimatedWorld world;
    GUIAnimatedMeter* display = world.Add();
    std::vector<int32_t> opened;
    // Vector numbers start at 1 and the array at 0, so vector 2 is entry 1. Returning true is the
    // vector dialog's OK.
    const VectorAnswer defineIt = [&](SGUIAnimatedMeterDlgOptions& record, int32_t n) {
        opened.push_back(n);
        record.m_vectors[n - 1].m_vectorDefined = true;
        return true;
    };
    EXPECT_TRUE(EditAnimated(
        world, {display},
        [&](AM& dlg, const AnimatedStore& store) {
            // Reads the store anew at each call, so it shows the state after the latest arrow
            // handler.
            auto buttons = [&] {
                return std::vector<bool>{store.Enabled(AM::kArrow1Button), store.Enabled(AM::kArrow2Button),
                                         store.Enabled(AM::kArrow3Button)};
            };
            EXPECT_EQ(buttons(), (std::vector<bool>{true, false, false}));
            dlg.OnArrow1();
            EXPECT_EQ(buttons(), (std::vector<bool>{true, true, false}));
            dlg.OnArrow2();
            EXPECT_EQ(buttons(), (std::vector<bool>{true, true, true}));
            dlg.OnArrow3();
            dlg.OnHelp();
            return true;
        },
        defineIt));
    EXPECT_EQ(opened, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(OSLastHelpTopic(), AM::kHelpPage);
    // Entry 1 is the second vector; finding it defined on the display shows that OK carried the
    // nested dialog's change through.
    EXPECT_TRUE(display->GetSGUIAnimatedMeterDlgOptions().m_vectors[1].m_vectorDefined);

    // A second showing starts with all three open.
    EXPECT_FALSE(EditAnimated(world, {display}, [&](AM&, const AnimatedStore& store) {
        EXPECT_TRUE(store.Enabled(AM::kArrow3Button));
        // Ends as Cancel, hence the false expected from the edit.
        return false;
    }));
}

TEST(AnimatedMeterOptionsTest, DisplaysThatDifferOpenUndecidedAndKeepTheirsUnlessChanged) {
    AnimatedWorld world;
    GUIAnimatedMeter* a = world.Add();
    GUIAnimatedMeter* b = world.Add();
    // Only b is changed, so the two displays disagree about the minimum, the axes and the
    // transparency.
    SGUIAnimatedMeterDlgOptions options = b->GetSGUIAnimatedMeterDlgOptions();
    options.m_horizontalMin = -20;
    options.m_bShowAxes = true;
    options.m_bTransparent = true;
    b->SetSGUIAnimatedMeterDlgOptions(options);
    const double aMin = a->GetSGUIAnimatedMeterDlgOptions().m_horizontalMin;

    EXPECT_TRUE(EditAnimated(world, {a, b}, [&](AM&, const AnimatedStore& store) {
        // Values that differ show as an empty text, an indefinite check box and a popup without a
        // choice. OK with these untouched must not level the displays: a keeps its minimum and b
        // keeps -20.
        EXPECT_EQ(store[AM::kHMinEdit].text, L"");
        EXPECT_FALSE(store[AM::kShowAxesCheck].definite);
        EXPECT_EQ(store[AM::kColorPopup].popupIndex, -1);
        return true;
    }));
    EXPECT_EQ(a->GetSGUIAnimatedMeterDlgOptions().m_horizontalMin, aMin);
    EXPECT_EQ(b->GetSGUIAnimatedMeterDlgOptions().m_horizontalMin, -20.0);
    EXPECT_FALSE(a->GetSGUIAnimatedMeterDlgOptions().m_bShowAxes);
    EXPECT_TRUE(b->GetSGUIAnimatedMeterDlgOptions().m_bTransparent);

    EXPECT_TRUE(EditAnimated(world, {a, b}, [&](AM& dlg, const AnimatedStore& store) {
        store.Type(AM::kHMinEdit, L"0");
        // Each control is changed first and its handler called after, so the handler finds the new
        // value.
        dlg.OnHMin();
        OSTriStateSetState(store.Dialog(), AM::kShowAxesCheck, true, true);
        dlg.OnShowAxes();
        // Entry 0 is Transparent; the choice moves from -1 to 0 and so counts for both displays.
        OSSetPopupIndex(store.Dialog(), AM::kColorPopup, 0);
        dlg.OnColorCombo();
        return true;
    }));
    for (GUIAnimatedMeter* display : {a, b}) {
        const SGUIAnimatedMeterDlgOptions after = display->GetSGUIAnimatedMeterDlgOptions();
        EXPECT_EQ(after.m_horizontalMin, 0.0);
        EXPECT_TRUE(after.m_bShowAxes);
        EXPECT_TRUE(after.m_bTransparent);
    }

    // A transparent plane opens on Transparent with the dark gray swatch.
    EXPECT_TRUE(EditAnimated(world, {a}, [&](AM&, const AnimatedStore& store) {
        EXPECT_EQ(store[AM::kColorPopup].popupIndex, 0);
        EXPECT_TRUE(AreColorsEqual(store[AM::kColorSwatch].color, GetStandardColor(44)));
        return true;
    }));
    EXPECT_TRUE(a->GetSGUIAnimatedMeterDlgOptions().m_bTransparent);
}

TEST(AnimatedMeterOptionsTest, TheIntervalIsUsableOnlyWithFootprints) {
    AnimatedWorld world;
    GUIAnimatedMeter* display = world.Add();
    EXPECT_TRUE(EditAnimated(world, {display}, [&](AM& dlg, const AnimatedStore& store) {
        // A new display has footprints off. The field is only disabled then, not ignored: the
        // number checks above type into it in this same state and OK still reads it.
        EXPECT_FALSE(store.Enabled(AM::kFootprintIntervalEdit));
        OSTriStateSetState(store.Dialog(), AM::kFootprintsCheck, true, true);
        // The handler enables the field, so it has to run before the next expectation.
        dlg.OnFootprints();
        EXPECT_TRUE(store.Enabled(AM::kFootprintIntervalEdit));
        store.Type(AM::kFootprintIntervalEdit, L"4");
        dlg.OnFootprintInterval();
        return true;
    }));
    EXPECT_TRUE(display->GetSGUIAnimatedMeterDlgOptions().m_bShowFootprints);
    EXPECT_EQ(display->GetSGUIAnimatedMeterDlgOptions().m_footprintInterval, 4);
}

} // namespace
