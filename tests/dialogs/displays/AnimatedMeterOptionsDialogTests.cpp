// The animated display's options dialog, run by the page's own option edit: a responder plays the user
// through the logic on a control store, and through the point and vector dialogs it opens.
#include "ColumnCommandsTestWorld.h"
#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileRef.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "dialogs/displays/GAnimatedMeterOptionsDlg.h"
#include "dialogs/displays/GAnimatedPointDlg.h"
#include "dialogs/displays/GAnimatedVectorDlg.h"
#include "page/GPage.h"
#include "page/meters/GUIAnimatedMeter.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using AM = GAnimatedMeterOptionsDlg;

// Holds the controls of one showing of the options dialog and deletes them with itself. Tests
// change a state here and then call the dialog's handler, or leave it to OnOK to read the field.
class AnimatedStore {
public:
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
    // A copy would delete the same store a second time, so copying is ruled out.
    AnimatedStore(const AnimatedStore&) = delete;
    AnimatedStore& operator=(const AnimatedStore&) = delete;
    SPlatformDialog* Dialog() const { return fDialog; }
    // The id must be one added in the constructor, since the result is dereferenced unchecked.
    SControlState& operator[](int32_t id) const { return *OSControlState(fDialog, id); }
    // Changes the text only and calls no handler. A test that wants the edit noticed at once calls
    // the matching handler itself.
    void Type(int32_t id, const std::wstring& text) const { OSSetControlText(fDialog, id, text); }
    bool Enabled(int32_t id) const {
        // Starts as false, so a query that sets nothing counts as disabled.
        bool enabled = false;
        OSIsControlEnabled(fDialog, id, &enabled);
        return enabled;
    }

private:
    SPlatformDialog* fDialog;
};

// An application brain with its document's current page, on which the displays under test are
// placed. The undo list starts empty, so a test can count the steps an edit adds.
struct AnimatedWorld {
    AnimatedWorld() {
        page = w.brain->GetDocument()->GetCurrentPage();
        w.brain->ClearUndoAndRedo();
    }
    GUIAnimatedMeter* Add() {
        auto* display = new GUIAnimatedMeter(page);
        // The display is handed to the page and nothing here deletes it. Inserting it adds no undo
        // step, since a refused edit later finds the count still at 0.
        page->InsertObject(display);
        return display;
    }
    columns_test::CommandWorldOver<GApplicationBrain> w;
    // This is the page the edit helpers work on. A test that opens a document has to set it again.
    GPage* page = nullptr;
};

// The vector dialog's answer while the test plays the options dialog: OK defines the vector.
using VectorAnswer = std::function<bool(SGUIAnimatedMeterDlgOptions&, int32_t)>;

bool EditAnimated(AnimatedWorld& world, const std::vector<GUIObject*>& displays,
                  const std::function<bool(AM&, const AnimatedStore&)>& user,
                  const VectorAnswer& vector = {}) {
    // The page opens its dialogs by name and this function answers them all. The vector dialog is
    // opened from within the options dialog, so it runs again while the outer call is still
    // waiting for the user's part.
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        if (name == "OSAnimatedVectorDialog") {
            auto* request = std::any_cast<SAnimatedVectorRequest*>(record);
            // Without a vector answer the dialog counts as cancelled and the vector stays as it
            // was.
            return vector && vector(*request->record, request->vector);
        }
        if (name == "OSAnimatedPointDialog")
            return false;
        // Any other dialog name is an error in these tests.
        EXPECT_EQ(name, "OSAnimatedMeterOptionsDialog");
        // The store and the dialog live for one showing only, so whatever the user part wants to
        // know of the controls must be read before it returns.
        AnimatedStore store;
        AM dlg;
        dlg.Initialize(store.Dialog(), std::any_cast<SGUIAnimatedMeterDlgOptions*>(record));
        // Returning false from the user part means Cancel, and OnOK is then not called. Returning
        // true presses OK, whose own refusal also ends the edit without a change.
        return user(dlg, store) && dlg.OnOK();
    });
    return world.page->EditAnimatedMeterOptions(displays);
}

TEST(AnimatedMeterOptionsTest, OkChecksTheTypedNumbers) {
    // The interval's refusal says what the field takes: a whole number of at least 1.
    static const wchar_t* const kIntervalTakes = L"IDSX_WARNING_FOOTPRINT_INTERVAL";
    // An empty text leaves the field as the dialog shows it, while "-" empties the field. The
    // focus is the control that must be selected after a refusal.
    struct {
        const char* what;
        bool symmetric;
        const wchar_t *hMin, *hMax, *vMin, *vMax, *interval;
        const wchar_t* message; // null: accepted
        int32_t focus;
    } const cases[] = {
        {"equal horizontal limits", false, L"10", L"10", L"", L"", L"", nullptr, 0},
        {"reversed horizontal", false, L"10", L"5", L"", L"", L"", L"IDSX_WARNING_BADMINMAX_HORIZONTAL",
         AM::kHMinEdit},
        {"reversed vertical", false, L"", L"", L"10", L"5", L"", L"IDSX_WARNING_BADMINMAX_VERTICAL",
         AM::kVMinEdit},
        {"symmetric: vertical not compared", true, L"", L"", L"10", L"5", L"", nullptr, 0},
        {"symmetric: vertical maximum still read", true, L"", L"", L"", L"abc", L"",
         L"IDSX_WARNING_INVALIDVMAX", AM::kVMaxEdit},
        {"horizontal minimum no number", false, L"12abc", L"", L"", L"", L"", L"IDSX_WARNING_INVALIDHMIN",
         AM::kHMinEdit},
        {"horizontal maximum no number", false, L"", L"x", L"", L"", L"", L"IDSX_WARNING_INVALIDHMAX",
         AM::kHMaxEdit},
        {"vertical minimum no number", false, L"", L"", L"+", L"", L"", L"IDSX_WARNING_INVALIDVMIN",
         AM::kVMinEdit},
        // A limit the display has cannot be emptied: it would be kept without a word.
        {"horizontal minimum emptied", false, L"-", L"", L"", L"", L"", L"IDSX_WARNING_INVALIDHMIN",
         AM::kHMinEdit},
        {"vertical maximum 1e308", false, L"", L"", L"", L"1e308", L"", L"IDSX_FIELD_VERTICAL_MAXIMUM",
         AM::kVMaxEdit},
        {"interval no number", false, L"", L"", L"", L"", L"x", kIntervalTakes, AM::kFootprintIntervalEdit},
        {"interval a fraction", false, L"", L"", L"", L"", L"2.5", kIntervalTakes,
         AM::kFootprintIntervalEdit},
        {"interval 0", false, L"", L"", L"", L"", L"0", kIntervalTakes, AM::kFootprintIntervalEdit},
        {"interval -1", false, L"", L"", L"", L"", L"-1", kIntervalTakes, AM::kFootprintIntervalEdit},
        {"interval 1e400", false, L"", L"", L"", L"", L"1e400", kIntervalTakes, AM::kFootprintIntervalEdit},
        {"interval 3", false, L"", L"", L"", L"", L"3", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so the undo count and the display's values start afresh.
        AnimatedWorld world;
        GUIAnimatedMeter* display = world.Add();
        const SGUIAnimatedMeterDlgOptions before = display->GetSGUIAnimatedMeterDlgOptions();
        StScriptMessageBoxes boxes;
        int32_t focus = 0;
        const bool ok = EditAnimated(world, {display}, [&](AM& dlg, const AnimatedStore& store) {
            // The plane is chosen through its handler, as this is what enables or disables the
            // vertical maximum.
            if (c.symmetric)
                dlg.OnSymmetricSpace();
            else
                dlg.OnAsymmetricSpace();
            EXPECT_EQ(store.Enabled(AM::kVMaxEdit), !c.symmetric);
            // A field the case leaves as shown keeps the display's value; "-" empties it.
            for (const auto& [field, text] :
                 {std::pair{AM::kHMinEdit, c.hMin}, std::pair{AM::kHMaxEdit, c.hMax},
                  std::pair{AM::kVMinEdit, c.vMin}, std::pair{AM::kVMaxEdit, c.vMax},
                  std::pair{AM::kFootprintIntervalEdit, c.interval}})
                if (*text != L'\0')
                    store.Type(field, std::wstring(text) == L"-" ? L"" : text);
            // OK is pressed here, inside the user part, because the focus has to be read while the
            // store exists. If it accepts, the helper presses it again; if it refuses, the helper
            // does not, so one refusal gives exactly one message.
            const bool accepted = dlg.OnOK();
            focus = OSFocusedControl(store.Dialog());
            return accepted;
        });
        EXPECT_EQ(ok, c.message == nullptr);
        const SGUIAnimatedMeterDlgOptions after = display->GetSGUIAnimatedMeterDlgOptions();
        if (c.message != nullptr) {
            ASSERT_EQ(boxes.Requests().size(), 1u);
            const std::wstring& message = boxes.Requests()[0].message;
            // A key with this prefix names a field rather than a whole message. The test looks for
            // the prefix at position 0, and the message must then start with the field's name and
            // give the limit.
            if (std::wstring(c.message).rfind(L"IDSX_FIELD_", 0) == 0) {
                // A number past the magnitudes a display keeps: the field named, with what it takes.
                EXPECT_EQ(message.find(GetStringByKey(c.message)), 0u);
                EXPECT_NE(message.find(L"1E+99"), std::wstring::npos);
            } else {
                EXPECT_EQ(message, GetStringByKey(c.message));
            }
            EXPECT_EQ(focus, c.focus);
            // A refused edit must leave no undo step and no changed value, even in the fields that
            // were in order.
            EXPECT_EQ(world.w.brain->GetUndoCount(), 0u);
            EXPECT_EQ(after.m_footprintInterval, before.m_footprintInterval);
            EXPECT_EQ(after.m_horizontalMin, before.m_horizontalMin);
        } else {
            EXPECT_TRUE(boxes.Requests().empty());
            // However many fields were changed, one accepted dialog is one undo step.
            EXPECT_EQ(world.w.brain->GetUndoCount(), 1u);
            // The first character tells whether the case typed anything. If not, the old value
            // must have survived.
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
    const VectorAnswer defineIt = [&](SGUIAnimatedMeterDlgOptions& record, int32_t n) {
        opened.push_back(n);
        // Vectors are numbered from 1 in the dialog and from 0 in the record, so vector 1 is
        // m_vectors[0].
        record.m_vectors[n - 1].m_vectorDefined = true;
        return true;
    };
    EXPECT_TRUE(EditAnimated(
        world, {display},
        [&](AM& dlg, const AnimatedStore& store) {
            // Reads the three buttons anew on each call, so the same line can be used after every
            // step.
            auto buttons = [&] {
                return std::vector<bool>{store.Enabled(AM::kArrow1Button), store.Enabled(AM::kArrow2Button),
                                         store.Enabled(AM::kArrow3Button)};
            };
            EXPECT_EQ(buttons(), (std::vector<bool>{true, false, false}));
            // The handler opens the vector dialog and returns when it has been answered, so the
            // next button can be checked directly afterwards.
            dlg.OnArrow1();
            EXPECT_EQ(buttons(), (std::vector<bool>{true, true, false}));
            dlg.OnArrow2();
            EXPECT_EQ(buttons(), (std::vector<bool>{true, true, true}));
            dlg.OnArrow3();
            dlg.OnHelp();
            return true;
        },
        defineIt));
    // Each button must have opened its own vector, once and in order.
    EXPECT_EQ(opened, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(OSLastHelpTopic(), AM::kHelpPage);
    EXPECT_TRUE(display->GetSGUIAnimatedMeterDlgOptions().m_vectors[1].m_vectorDefined);

    // A second showing starts with all three open.
    EXPECT_FALSE(EditAnimated(world, {display}, [&](AM&, const AnimatedStore& store) {
        EXPECT_TRUE(store.Enabled(AM::kArrow3Button));
        return false;
    }));
}

TEST(AnimatedMeterOptionsTest, DisplaysThatDifferOpenUndecidedAndKeepTheirsUnlessChanged) {
    AnimatedWorld world;
    GUIAnimatedMeter* a = world.Add();
    GUIAnimatedMeter* b = world.Add();
    SGUIAnimatedMeterDlgOptions options = b->GetSGUIAnimatedMeterDlgOptions();
    // The second display is changed directly and not through the dialog, so the two differ in a
    // number, a check box and the plane's color.
    options.m_horizontalMin = -20;
    options.m_bShowAxes = true;
    options.m_bTransparent = true;
    b->SetSGUIAnimatedMeterDlgOptions(options);
    const double aMin = a->GetSGUIAnimatedMeterDlgOptions().m_horizontalMin;

    EXPECT_TRUE(EditAnimated(world, {a, b}, [&](AM&, const AnimatedStore& store) {
        // Where the displays differ, the dialog shows no value: an empty text, an indefinite box,
        // and -1 for no entry in the pop-up.
        EXPECT_EQ(store[AM::kHMinEdit].text, L"");
        EXPECT_FALSE(store[AM::kShowAxesCheck].definite);
        EXPECT_EQ(store[AM::kColorPopup].popupIndex, -1);
        // OK with the undecided fields untouched is accepted. An empty field is no error here,
        // unlike one that the user has emptied.
        return true;
    }));
    // Each display keeps its own value. Writing back one shared record would have made them equal.
    EXPECT_EQ(a->GetSGUIAnimatedMeterDlgOptions().m_horizontalMin, aMin);
    EXPECT_EQ(b->GetSGUIAnimatedMeterDlgOptions().m_horizontalMin, -20.0);
    EXPECT_FALSE(a->GetSGUIAnimatedMeterDlgOptions().m_bShowAxes);
    EXPECT_TRUE(b->GetSGUIAnimatedMeterDlgOptions().m_bTransparent);

    EXPECT_TRUE(EditAnimated(world, {a, b}, [&](AM& dlg, const AnimatedStore& store) {
        store.Type(AM::kHMinEdit, L"0");
        // The handler tells the dialog that the field was changed; from then on its value applies
        // to both displays.
        dlg.OnHMin();
        // The last two arguments set the box to checked and definite, which ends the undecided
        // state.
        OSTriStateSetState(store.Dialog(), AM::kShowAxesCheck, true, true);
        dlg.OnShowAxes();
        OSSetPopupIndex(store.Dialog(), AM::kColorPopup, 0);
        dlg.OnColorCombo();
        return true;
    }));
    for (GUIAnimatedMeter* display : {a, b}) {
        const SGUIAnimatedMeterDlgOptions after = display->GetSGUIAnimatedMeterDlgOptions();
        // Both displays now agree, including the first, which had neither axes nor a transparent
        // plane.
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
        // A new display has no footprints, so the interval starts disabled.
        EXPECT_FALSE(store.Enabled(AM::kFootprintIntervalEdit));
        OSTriStateSetState(store.Dialog(), AM::kFootprintsCheck, true, true);
        // Setting the box does not enable the field by itself; the handler does that.
        dlg.OnFootprints();
        EXPECT_TRUE(store.Enabled(AM::kFootprintIntervalEdit));
        store.Type(AM::kFootprintIntervalEdit, L"4");
        dlg.OnFootprintInterval();
        return true;
    }));
    // Both the box and the interval typed after it must reach the display.
    EXPECT_TRUE(display->GetSGUIAnimatedMeterDlgOptions().m_bShowFootprints);
    EXPECT_EQ(display->GetSGUIAnimatedMeterDlgOptions().m_footprintInterval, 4);
}

// ---- The point and vector dialogs, opened from the options dialog ----

using PD = GAnimatedPointDlg;
using VD = GAnimatedVectorDlg;

// Makes a store with the listed controls. The caller owns it and has to delete it.
SPlatformDialog* NewStore(const std::vector<std::pair<int32_t, EControlKind>>& controls) {
    SPlatformDialog* dialog = OSNewDialogStore();
    for (const auto& [id, kind] : controls)
        OSAddControl(dialog, id, kind);
    return dialog;
}

// The control lists stand in for the layouts of the two dialogs; an id missing here would have no
// state in the store.
const std::vector<std::pair<int32_t, EControlKind>> kPointControls = {
    {PD::kXComponentPopup, EControlKind::kPopup},    {PD::kYComponentPopup, EControlKind::kPopup},
    {PD::kFixedXEdit, EControlKind::kText},          {PD::kFixedXLabel, EControlKind::kText},
    {PD::kFixedYEdit, EControlKind::kText},          {PD::kFixedYLabel, EControlKind::kText},
    {PD::kDrawInMovieCheck, EControlKind::kTriState}};
const std::vector<std::pair<int32_t, EControlKind>> kVectorControls = {
    {VD::kNameEdit, EControlKind::kText},         {VD::kScaleEdit, EControlKind::kText},
    {VD::kXComponentPopup, EControlKind::kPopup}, {VD::kYComponentPopup, EControlKind::kPopup},
    {VD::kFixedXEdit, EControlKind::kText},       {VD::kFixedXLabel, EControlKind::kText},
    {VD::kFixedYEdit, EControlKind::kText},       {VD::kFixedYLabel, EControlKind::kText},
    {VD::kColorPopup, EControlKind::kPopup},      {VD::kColorSwatch, EControlKind::kColorButton},
    {VD::kHideCheck, EControlKind::kTriState}};

bool IsEnabled(SPlatformDialog* dialog, int32_t id) {
    // Starts as false, so a control that cannot be queried reads as disabled.
    bool enabled = false;
    OSIsControlEnabled(dialog, id, &enabled);
    return enabled;
}
// Chooses the pop-up's entry of that text.
void Choose(SPlatformDialog* dialog, int32_t popup, const std::wstring& text) {
    const auto& items = OSControlState(dialog, popup)->items;
    const auto at = std::find(items.begin(), items.end(), text);
    // A failed assertion leaves this helper but not the test, which goes on with the pop-up
    // unchanged.
    ASSERT_NE(at, items.end()) << "no entry for the text";
    // Only the selection is set. The caller then calls the handler, as the choice takes effect
    // there.
    OSSetPopupIndex(dialog, popup, static_cast<int32_t>(at - items.begin()));
}

using PointUser = std::function<bool(PD&, SPlatformDialog*)>;
using VectorUser = std::function<bool(VD&, SPlatformDialog*, int32_t)>;

// The options edit with the point and vector dialogs played through their logics as well.
bool EditWithMobs(AnimatedWorld& world, GUIAnimatedMeter* display,
                  const std::function<bool(AM&, const AnimatedStore&)>& user, const PointUser& point,
                  const VectorUser& vector) {
    // Three dialogs share this function. The options dialog's buttons open the others from inside
    // its own answer, so the call is nested, and each level has its own store and dialog object.
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        if (name == "OSAnimatedPointDialog") {
            SPlatformDialog* dialog = NewStore(kPointControls);
            PD dlg;
            dlg.Initialize(dialog, std::any_cast<SGUIAnimatedMeterDlgOptions*>(record));
            // The answer is worked out before the store is deleted, because OnOK still reads the
            // controls.
            const bool ok = point(dlg, dialog) && dlg.OnOK();
            // These stores have no owner object, unlike the options dialog's, so each branch
            // deletes its own before returning.
            OSDeleteDialogStore(dialog);
            return ok;
        }
        if (name == "OSAnimatedVectorDialog") {
            // The request carries the record to change and the number of the vector, counted from
            // 1.
            auto* request = std::any_cast<SAnimatedVectorRequest*>(record);
            SPlatformDialog* dialog = NewStore(kVectorControls);
            VD dlg;
            dlg.Initialize(dialog, request->record, request->vector);
            const bool ok = vector(dlg, dialog, request->vector) && dlg.OnOK();
            OSDeleteDialogStore(dialog);
            return ok;
        }
        EXPECT_EQ(name, "OSAnimatedMeterOptionsDialog");
        AnimatedStore store;
        AM dlg;
        dlg.Initialize(store.Dialog(), std::any_cast<SGUIAnimatedMeterDlgOptions*>(record));
        // What the inner dialogs confirmed reaches the display only if this outer dialog is
        // confirmed as well.
        return user(dlg, store) && dlg.OnOK();
    });
    return world.page->EditAnimatedMeterOptions({display});
}

// Two data sets: video-analysis positions and a run of temperatures.
struct MobWorld : AnimatedWorld {
    MobWorld() {
        // The set gets the name from the same resource text that names video-analysis data, while
        // the second set has an ordinary name. That gives the movie check one set it accepts and
        // one it does not.
        GDataSet* video = w.NewSet(GetStringByKey(L"IDSX_VA_DATASET_NAME"));
        vx = w.AddColumn(video, L"X", {0, 1, 2});
        vy = w.AddColumn(video, L"Y", {0, 2, 4});
        GDataSet* run = w.NewSet(L"Run 1");
        temperature = w.AddColumn(run, L"Temperature", {20, 21, 22});
        display = Add();
        // Cleared once more, as the sets and columns were added after the base class had emptied
        // the undo list.
        w.brain->ClearUndoAndRedo();
    }
    GColumn* vx = nullptr;
    GColumn* vy = nullptr;
    GColumn* temperature = nullptr;
    GUIAnimatedMeter* display = nullptr;
};

// For tests in which the point dialog is not expected to matter: it would be cancelled.
const PointUser kNoPoint = [](PD&, SPlatformDialog*) { return false; };
const VectorUser kNoVector = [](VD&, SPlatformDialog*, int32_t) { return false; };

TEST(AnimatedPointDialogTest, DrawingInTheMovieNeedsTwoVideoAnalysisColumns) {
    struct {
        const char* what;
        // These choose the component for each axis: a fixed value or a column. With yTemperature
        // the Y column comes from the other data set.
        bool xFixed, yFixed;
        bool yTemperature;
        bool enabled;
    } const cases[] = {
        {"two video columns", false, false, false, true},
        {"X fixed", true, false, false, false},
        {"Y fixed", false, true, false, false},
        {"Y from another data set", false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MobWorld world;
        const std::wstring fixed = GetStringByKey(L"IDSX_FIXED_COMPONENT");
        // Starts as the opposite of what is expected, so the case fails if the point dialog never
        // opens.
        bool enabled = !c.enabled;
        EXPECT_TRUE(EditWithMobs(
            world, world.display,
            [&](AM& dlg, const AnimatedStore&) {
                dlg.OnSetPoint();
                return true;
            },
            [&](PD& dlg, SPlatformDialog* dialog) {
                // A fixed X is chosen after a column: the column it had no longer counts.
                Choose(dialog, PD::kXComponentPopup, world.vx->GetFullName());
                dlg.OnXComponent();
                // The second choice is the one that counts. With X fixed, the video column chosen
                // a moment ago must not keep the movie box enabled.
                Choose(dialog, PD::kXComponentPopup, c.xFixed ? fixed : world.vx->GetFullName());
                dlg.OnXComponent();
                // The field for a fixed value and its label are usable only while the component is
                // fixed.
                EXPECT_EQ(IsEnabled(dialog, PD::kFixedXEdit), c.xFixed);
                EXPECT_EQ(IsEnabled(dialog, PD::kFixedXLabel), c.xFixed);
                Choose(dialog, PD::kYComponentPopup,
                       c.yFixed ? fixed : (c.yTemperature ? world.temperature : world.vy)->GetFullName());
                dlg.OnYComponent();
                enabled = IsEnabled(dialog, PD::kDrawInMovieCheck);
                // The box is ticked only where a user could do it.
                if (enabled) {
                    OSTriStateSetState(dialog, PD::kDrawInMovieCheck, true, true);
                    dlg.OnDrawInMovie();
                }
                return true;
            },
            kNoVector));
        EXPECT_EQ(enabled, c.enabled);
        const SGUIAnimatedMeterDlgOptions after = world.display->GetSGUIAnimatedMeterDlgOptions();
        // The choice must have come through both dialogs into the display.
        EXPECT_EQ(after.m_point.m_fixedX, c.xFixed);
        if (!c.xFixed)
            EXPECT_EQ(after.m_point.m_xComponentID, static_cast<int32_t>(world.vx->GetID()));
    }
}

TEST(AnimatedPointDialogTest, AFixedCoordinateThatIsNoNumberIsRefused) {
    MobWorld world;
    StScriptMessageBoxes boxes;
    int32_t focus = 0;
    EXPECT_TRUE(EditWithMobs(
        world, world.display,
        [&](AM& dlg, const AnimatedStore&) {
            dlg.OnSetPoint();
            return true;
        },
        [&](PD& dlg, SPlatformDialog* dialog) {
            Choose(dialog, PD::kXComponentPopup, GetStringByKey(L"IDSX_FIXED_COMPONENT"));
            dlg.OnXComponent();
            // The text starts with digits, so a reader that stopped at the first letter would take
            // it as 12.
            OSSetControlText(dialog, PD::kFixedXEdit, L"12abc");
            dlg.OnFixedX();
            // This OK is pressed by the test itself. After the correction the helper presses it
            // again, and that one must succeed.
            EXPECT_FALSE(dlg.OnOK());
            focus = OSFocusedControl(dialog);
            OSSetControlText(dialog, PD::kFixedXEdit, L"7.5");
            dlg.OnFixedX();
            return true;
        },
        kNoVector));
    // A single message shows that the corrected value was accepted without another one.
    ASSERT_EQ(boxes.Requests().size(), 1u);
    // The expected message names the field, gives the range it takes and quotes what was typed.
    EXPECT_EQ(boxes.Requests()[0].message,
              GetStringByKey(L"IDSX_FIELD_FIXED_X") +
                  L" takes a number from -1E+99 to 1E+99: \"12abc\" is not a number.");
    EXPECT_EQ(focus, PD::kFixedXEdit);
    EXPECT_TRUE(world.display->GetSGUIAnimatedMeterDlgOptions().m_point.m_fixedX);
    EXPECT_EQ(world.display->GetSGUIAnimatedMeterDlgOptions().m_point.m_fixedXValue, 7.5);
}

TEST(AnimatedVectorDialogTest, OkDefinesTheVectorAndOpensTheNext) {
    MobWorld world;
    const std::wstring fixed = GetStringByKey(L"IDSX_FIXED_COMPONENT");
    std::vector<int32_t> cancelledOrNot;
    // Makes the first showing of vector 1 a cancelled one. The flag is cleared there, so the
    // second showing runs through.
    bool cancelFirst = true;
    const VectorUser user = [&](VD& dlg, SPlatformDialog* dialog, int32_t n) {
        cancelledOrNot.push_back(n);
        if (n == 1 && cancelFirst) {
            cancelFirst = false;
            // The name is typed and reported before the cancel, so a dialog that wrote straight
            // into the record would be caught.
            OSSetControlText(dialog, VD::kNameEdit, L"ignored");
            dlg.OnNameChanged();
            return false;
        }
        EXPECT_EQ(OSControlState(dialog, VD::kColorPopup)->items.size(), 48u) << "no Transparent entry";
        // The name carries the number, so a vector stored in the wrong place would show.
        OSSetControlText(dialog, VD::kNameEdit, L"v" + std::to_wstring(n));
        dlg.OnNameChanged();
        OSSetControlText(dialog, VD::kScaleEdit, L"2");
        dlg.OnScaleChanged();
        // X is fixed and Y taken from a column, so the result covers both kinds of component in
        // one vector.
        Choose(dialog, VD::kXComponentPopup, fixed);
        dlg.OnXComponent();
        EXPECT_TRUE(IsEnabled(dialog, VD::kFixedXEdit));
        EXPECT_TRUE(IsEnabled(dialog, VD::kFixedXLabel));
        OSSetControlText(dialog, VD::kFixedXEdit, L"3");
        dlg.OnFixedXChanged();
        Choose(dialog, VD::kYComponentPopup, world.temperature->GetFullName());
        dlg.OnYComponent();
        // Choosing a column for Y disables its fixed value, while the one for X stays usable.
        EXPECT_FALSE(IsEnabled(dialog, VD::kFixedYEdit));
        EXPECT_EQ(OSFocusedControl(dialog), VD::kNameEdit);
        return true;
    };
    EXPECT_TRUE(EditWithMobs(
        world, world.display,
        [&](AM& dlg, const AnimatedStore& store) {
            // The first press is cancelled and the second confirmed. Only the second may open the
            // next button.
            dlg.OnArrow1();
            EXPECT_FALSE(store.Enabled(AM::kArrow2Button)) << "a cancelled vector stays undefined";
            dlg.OnArrow1();
            EXPECT_TRUE(store.Enabled(AM::kArrow2Button));
            EXPECT_FALSE(store.Enabled(AM::kArrow3Button));
            dlg.OnArrow2();
            EXPECT_TRUE(store.Enabled(AM::kArrow3Button));
            return true;
        },
        kNoPoint, user));
    // Vector 1 was shown twice and vector 2 once; the third button was enabled but not pressed.
    EXPECT_EQ(cancelledOrNot, (std::vector<int32_t>{1, 1, 2}));
    const SGUIAnimatedMeterDlgOptions after = world.display->GetSGUIAnimatedMeterDlgOptions();
    for (int32_t i : {0, 1}) {
        SCOPED_TRACE(i);
        // Index i holds the vector numbered i + 1, so index 0 is named v1 and index 1 is named v2.
        const GArrow& v = after.m_vectors[i];
        EXPECT_TRUE(v.m_vectorDefined);
        EXPECT_EQ(v.m_name, L"v" + std::to_wstring(i + 1));
        EXPECT_EQ(v.m_scaleFactor, 2.0);
        EXPECT_TRUE(v.m_fixedX);
        EXPECT_EQ(v.m_fixedXValue, 3.0);
        EXPECT_FALSE(v.m_fixedY);
        EXPECT_EQ(v.m_yComponentID, static_cast<int32_t>(world.temperature->GetID()));
    }
    // Being able to open the third vector must not define it.
    EXPECT_FALSE(after.m_vectors[2].m_vectorDefined);
    // Several inner dialogs within one options edit still give a single undo step.
    EXPECT_EQ(world.w.brain->GetUndoCount(), 1u);
}

// A scale, or a fixed component, that is no number, and a scale that would draw no arrow or one turned
// round, are refused on their field, the message naming it and what it takes.
TEST(AnimatedVectorDialogTest, NumbersThatAreNotNumbersAreRefused) {
    // These are the openings of the expected messages. Text that is no number adds a colon, the
    // quoted text and the reason; a number out of range adds just a full stop.
    const std::wstring scale =
        GetStringByKey(L"IDSX_FIELD_ARROW_SCALE") + L" takes a number above 0 and up to 1E+99";
    const std::wstring fixedX =
        GetStringByKey(L"IDSX_FIELD_FIXED_X") + L" takes a number from -1E+99 to 1E+99";
    const std::wstring fixedY =
        GetStringByKey(L"IDSX_FIELD_FIXED_Y") + L" takes a number from -1E+99 to 1E+99";
    struct {
        const char* what;
        int32_t field;
        const wchar_t* typed;
        std::wstring says;
    } const cases[] = {{"scale", VD::kScaleEdit, L"abc", scale + L": \"abc\" is not a number."},
                       {"scale 0", VD::kScaleEdit, L"0", scale + L"."},
                       {"scale -1", VD::kScaleEdit, L"-1", scale + L"."},
                       {"fixed X", VD::kFixedXEdit, L"abc", fixedX + L": \"abc\" is not a number."},
                       {"fixed Y", VD::kFixedYEdit, L"abc", fixedY + L": \"abc\" is not a number."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MobWorld world;
        StScriptMessageBoxes boxes;
        int32_t focus = 0;
        bool refused = false;
        EXPECT_TRUE(EditWithMobs(
            world, world.display,
            [&](AM& dlg, const AnimatedStore&) {
                dlg.OnArrow1();
                return true;
            },
            kNoPoint,
            [&](VD& dlg, SPlatformDialog* dialog, int32_t) {
                // A new vector's components are fixed: both fields are in use.
                OSSetControlText(dialog, c.field, c.typed);
                // No change handler is called before OK, so OK itself has to read and check the
                // fields.
                refused = !dlg.OnOK();
                focus = OSFocusedControl(dialog);
                // The vector dialog is cancelled after the refusal, while the options dialog is
                // still confirmed. The edit as a whole succeeds and the vector stays undefined.
                return false;
            }));
        EXPECT_TRUE(refused);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, c.says);
        EXPECT_EQ(focus, c.field);
        EXPECT_FALSE(world.display->GetSGUIAnimatedMeterDlgOptions().m_vectors[0].m_vectorDefined);
    }
}

TEST(AnimatedFixtureOptionsTest, TheDocumentsTwoVectorsOpenTheThird) {
    AnimatedWorld world;
    GDocument* document = world.w.brain->GetDocument();
    const std::string path = FixturePath("documents/meters/animated_display.ckdx");
    GFileRef file(std::wstring(path.begin(), path.end()));
    std::wstring name;
    ASSERT_TRUE(document->OpenFile(&file, false, name, false));
    // Messages left waiting by the opening are delivered before the page is looked up.
    DeliverAllPendingMessages();
    // The edit helper works on world.page, which still points to the page from before the file was
    // opened, so it is set to the new one.
    world.page = document->GetCurrentPage();
    GUIAnimatedMeter* display = nullptr;
    for (GUIObject* object : world.page->GetUIObjectList())
        if (auto* found = dynamic_cast<GUIAnimatedMeter*>(object))
            display = found;
    ASSERT_NE(display, nullptr);
    // These two check the document itself: the second vector defined and the third not is what the
    // rest of the test builds on.
    ASSERT_TRUE(display->GetSGUIAnimatedMeterDlgOptions().m_vectors[1].m_vectorDefined);
    ASSERT_FALSE(display->GetSGUIAnimatedMeterDlgOptions().m_vectors[2].m_vectorDefined);
    world.w.brain->ClearUndoAndRedo();
    // Starts as true, so the false expected below must have been read from the point dialog.
    bool drawInMovie = true;
    EXPECT_TRUE(EditWithMobs(
        world, display,
        [&](AM& dlg, const AnimatedStore& store) {
            EXPECT_TRUE(store.Enabled(AM::kArrow3Button)) << "vector 2 is defined";
            // The user part confirms the third vector without changing a field, and that alone
            // must define it.
            dlg.OnArrow3();
            dlg.OnSetPoint();
            return true;
        },
        [&](PD&, SPlatformDialog* dialog) {
            drawInMovie = IsEnabled(dialog, PD::kDrawInMovieCheck);
            return true;
        },
        [&](VD&, SPlatformDialog*, int32_t n) {
            EXPECT_EQ(n, 3);
            return true;
        }));
    EXPECT_FALSE(drawInMovie) << "the point's columns are no video-analysis data";
    EXPECT_TRUE(display->GetSGUIAnimatedMeterDlgOptions().m_vectors[2].m_vectorDefined);
    // The second vector's scale must come out as the document had it, though the dialog was
    // confirmed around it.
    EXPECT_EQ(display->GetSGUIAnimatedMeterDlgOptions().m_vectors[1].m_scaleFactor, 1.5);
    EXPECT_EQ(world.w.brain->GetUndoCount(), 1u);
}

} // namespace
