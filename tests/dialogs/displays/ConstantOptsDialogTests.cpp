// The constant control's options dialog logic over the in-memory control store, on the
// application's own document: which controls a constant enables, reformatting by places, and OK
// with good and bad entries, the colour pop-ups and swatches
// (a cancelled chooser decides nothing), and an editor that leaves no constant.

#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GMessenger.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "dialogs/displays/GConstantOptsDlg.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>

namespace {

// Drives GConstantOptsDlg without a window: each test puts text, rows and focus into the control
// store, calls the handler or OnOK itself as the user's action would, then reads results back from
// the store, from fOptions or from the document. A handler runs only where a test calls it, so
// changing a control is followed by its On... call.
class ConstantOptsDialog : public ::testing::Test {
protected:
    ConstantOptsDialog() : fDialog(OSNewDialogStore()) {
        using D = GConstantOptsDlg;
        for (int32_t id : {D::kConstantPopup, D::kPlacesPopup, D::kTextColorPopup, D::kBackColorPopup})
            OSAddControl(fDialog, id, EControlKind::kPopup);
        for (int32_t id : {D::kValueEdit, D::kIncrementEdit})
            OSAddControl(fDialog, id, EControlKind::kText);
        OSAddControl(fDialog, D::kEditConstantsButton, EControlKind::kButton);
        OSAddControl(fDialog, D::kFontButton, EControlKind::kFontButton);
        for (int32_t id : {D::kTextColorPicker, D::kBackColorPicker})
            OSAddControl(fDialog, id, EControlKind::kColorButton);
        // Messages queued so far are delivered before the document is fetched and changed, so
        // their effects come before g is added rather than after.
        DeliverAllPendingMessages();
        GDocument& document = *fApp.GetDocument();
        // The places count is no argument here, so it is set by reading the list back, changing
        // the copy and storing it. The tests rely on g being last in the list, since they reach it
        // through back().
        document.AddMathConstant(L"g", 9.8, 0.1, L"m/s^2");
        SMathConstantList constants = document.GetMathConstants();
        // Two places are why an increment of 0.1 reads "0.10" in the tests.
        constants.back().numPlaces = 2;
        document.SetMathConstants(constants);
    }
    // This body runs before the members are destroyed, so fDlg outlives the store it was given and
    // its destructor must not use it.
    ~ConstantOptsDialog() override { OSDeleteDialogStore(fDialog); }
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }
    // Null stands for controls that do not share one constant. Only the constant's two fields are
    // set, so colours a test wants must be in fOptions before the call. The same dialog object is
    // initialized again on each call.
    void Open(const wchar_t* constant) {
        fOptions.constantKnown = constant != nullptr;
        fOptions.constantName = constant != nullptr ? constant : L"";
        fDlg.Initialize(fDialog, &fOptions);
    }

    // Declared first so that the application is constructed before the dialog members and
    // destroyed after them.
    GApplicationBrain fApp;
    SPlatformDialog* fDialog;
    // Passed to the dialog by address, so a test sees here what the handlers and OnOK write. It
    // must stay alive as long as fDlg uses it.
    SGUIConstantDlgOptions fOptions;
    GConstantOptsDlg fDlg;
};

} // namespace

TEST_F(ConstantOptsDialog, ControlsFollowTheChosenConstant) {
    using D = GConstantOptsDlg;
    struct {
        const wchar_t* constant;
        // Row in the constant pop-up, -1 when none is chosen.
        int32_t popupRow;
        bool entries, places;
    } const cases[] = {
        {nullptr, -1, false, false}, // the controls show different constants
        {L"pi", 0, false, true},     // not editable
        {L"g", 1, true, true},
    };
    // The order matters: g comes last and is still open for the checks after the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.constant ? c.constant : L"unknown");
        Open(c.constant);
        EXPECT_EQ(Control(D::kConstantPopup).popupIndex, c.popupRow);
        EXPECT_EQ(Control(D::kValueEdit).enabled, c.entries);
        EXPECT_EQ(Control(D::kIncrementEdit).enabled, c.entries);
        EXPECT_EQ(Control(D::kPlacesPopup).enabled, c.places);
    }
    // The value is shown without padding to two places, while the increment is padded.
    EXPECT_EQ(Control(D::kValueEdit).text, L"9.8");
    EXPECT_EQ(Control(D::kIncrementEdit).text, L"0.10");
    // The row is the number of places: row 1 turns "0.10" into "0.1".
    OSSetPopupIndex(fDialog, D::kPlacesPopup, 1);
    fDlg.OnPlacesCombo();
    EXPECT_EQ(Control(D::kIncrementEdit).text, L"0.1");

    // Choosing the constant in the pop-up drops the edits not yet confirmed.
    OSSetControlText(fDialog, D::kValueEdit, L"3");
    fDlg.OnValueEdit();
    // Row 1 is g again, the constant already shown. Choosing it still reloads the document's 9.8
    // over the 3 typed above.
    OSSetPopupIndex(fDialog, D::kConstantPopup, 1);
    fDlg.OnConstantCombo();
    EXPECT_EQ(fDlg.GetWorkingConstant().value, 9.8);
}

TEST_F(ConstantOptsDialog, OKKeepsTheDialogOpenOnABadEntry) {
    using D = GConstantOptsDlg;
    // Both entries are checked before anything is stored: a good 5 beside an increment of 0 leaves
    // 9.8 in the document. Two bad entries give two boxes and the focus ends on the second. An
    // unchanged value closes the dialog without an undo step.
    struct {
        const wchar_t* value;
        const wchar_t* increment;
        bool closes;
        size_t boxes;
        // Control focused after a refusal; -1 where the dialog closes and focus is not checked.
        int32_t focus;
        size_t undoSteps;
        double stored;
    } const cases[] = {
        {L"9.8", L"0.10", true, 0, -1, 0, 9.8},
        {L"5", L"0.10", true, 0, -1, 1, 5},
        {L"abc", L"0.10", false, 1, D::kValueEdit, 0, 9.8},
        {L"5", L"0", false, 1, D::kIncrementEdit, 0, 9.8},
        {L"inf", L"-1", false, 2, D::kIncrementEdit, 0, 9.8},
        // Past the magnitudes a value keeps: refused, not kept as 1e99.
        {L"1e308", L"0.10", false, 1, D::kValueEdit, 0, 9.8},
        {L"5", L"1e300", false, 1, D::kIncrementEdit, 0, 9.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        fApp.ClearUndoAndRedo();
        // The second case stores 5, so the value is put back before each case. This comes after
        // the undo list is cleared, so the counts hold only as long as SetMathConstants records no
        // step.
        SMathConstantList constants = fApp.GetDocument()->GetMathConstants();
        constants.back().value = 9.8;
        fApp.GetDocument()->SetMathConstants(constants);
        Open(L"g");
        OSSetControlText(fDialog, D::kValueEdit, c.value);
        OSSetControlText(fDialog, D::kIncrementEdit, c.increment);
        // Clears the focus so that the control found focused below was put there by this OnOK and
        // not by an earlier case.
        OSSetFocus(fDialog, -1);
        // Created anew for each case, so the count covers this OnOK alone.
        StScriptMessageBoxes boxes;
        EXPECT_EQ(fDlg.OnOK(), c.closes);
        EXPECT_EQ(boxes.Requests().size(), c.boxes);
        // The focus column is -1 for closing cases, which names no control, so Control must not be
        // called with it.
        if (!c.closes) {
            EXPECT_EQ(OSFocusedControl(fDialog), c.focus);
            EXPECT_EQ(Control(c.focus).selectionStart, 0);
        }
        EXPECT_EQ(fApp.GetUndoCount(), c.undoSteps);
        SMathConstant g;
        ASSERT_TRUE(fApp.GetDocument()->GetMathConstant(L"g", &g));
        EXPECT_EQ(g.value, c.stored);
    }
}

// A value or increment the entries show to fewer digits than it has is kept exactly by an OK that
// left them as shown: a change of colour alone neither rounds the constant nor records its step.
TEST_F(ConstantOptsDialog, OKKeepsTheDigitsTheEntriesDoNotShow) {
    using D = GConstantOptsDlg;
    // The value has more digits than the twelve its entry shows, and the increment is smaller than
    // two places can show.
    const double value = 9.806654321012345, increment = 0.001;
    SMathConstantList constants = fApp.GetDocument()->GetMathConstants();
    constants.back().value = value;
    constants.back().increment = increment;
    fApp.GetDocument()->SetMathConstants(constants);
    fApp.ClearUndoAndRedo();
    Open(L"g");
    EXPECT_EQ(Control(D::kValueEdit).text, L"9.80665432101");
    // Read back as typed, this text would be zero, which OK refuses as an increment. The dialog
    // therefore has to tell an untouched entry from an edited one.
    EXPECT_EQ(Control(D::kIncrementEdit).text, L"0.00");
    StScriptMessageBoxes boxes;
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_EQ(fApp.GetUndoCount(), 0u);
    SMathConstant g;
    ASSERT_TRUE(fApp.GetDocument()->GetMathConstant(L"g", &g));
    // Exact equality is intended: a value parsed from the shown 9.80665432101 would differ.
    EXPECT_EQ(g.value, value);
    EXPECT_EQ(g.increment, increment);
    // Typed, the text is the value.
    Open(L"g");
    OSSetControlText(fDialog, D::kValueEdit, L"9.81");
    EXPECT_TRUE(fDlg.OnOK());
    ASSERT_TRUE(fApp.GetDocument()->GetMathConstant(L"g", &g));
    EXPECT_EQ(g.value, 9.81);
    // Each entry is judged on its own: the new value is taken while the untouched "0.00" still
    // stands for 0.001.
    EXPECT_EQ(g.increment, increment);
}

TEST_F(ConstantOptsDialog, ColourPopupsAndSwatchesDecideTheColoursThatApply) {
    using D = GConstantOptsDlg;
    // A transparent background shows its Transparent entry and standard colour 44; a known text
    // colour selects its standard entry (after the Custom one).
    fOptions.textColorKnown = true;
    fOptions.textColor = GetStandardColor(3);
    fOptions.backColorKnown = true;
    // Differs from colour 44 on purpose, so the check below shows that the transparent flag wins
    // over the stored colour.
    fOptions.backColor = GetStandardColor(5);
    fOptions.backTransparent = true;
    Open(L"g");
    // Row 0 is Custom, so standard colour n is at row n + 1. The background pop-up has Transparent
    // at row 0 and Custom at row 1, so there it is at n + 2.
    EXPECT_EQ(Control(D::kTextColorPopup).popupIndex, 1 + 3);
    EXPECT_EQ(Control(D::kBackColorPopup).popupIndex, 0);
    EXPECT_TRUE(AreColorsEqual(Control(D::kBackColorPicker).color, GetStandardColor(44)));

    // Each step starts from controls showing different colours; the colour chooser answers custom.
    const GXColor custom(0x1200, 0x3400, 0x5600);
    enum class EAct { kTextPopup, kTextSwatch, kBackPopup, kBackSwatch };
    struct {
        const char* what;
        EAct act;
        int32_t popupRow; // chosen before a pop-up handler
        bool chooserOK;
        bool textKnown, backKnown;
        GXColor expected; // of the colour acted on
        bool transparent;
    } const cases[] = {
        {"text standard 7", EAct::kTextPopup, 1 + 7, true, true, false, GetStandardColor(7), false},
        {"back Transparent", EAct::kBackPopup, 0, true, false, true, GetStandardColor(44), true},
        {"back standard 2", EAct::kBackPopup, 2 + 2, true, false, true, GetStandardColor(2), false},
        {"text swatch", EAct::kTextSwatch, -1, true, true, false, custom, false},
        {"back swatch", EAct::kBackSwatch, -1, true, false, true, custom, false},
        {"back Custom entry", EAct::kBackPopup, 1, true, false, true, custom, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh options make both colours unknown again, so a flag found set later comes from this
        // case's handler.
        fOptions = SGUIConstantDlgOptions();
        Open(L"g");
        ASSERT_EQ(Control(D::kTextColorPopup).popupIndex, -1);
        ASSERT_EQ(Control(D::kBackColorPopup).popupIndex, -1);
        // Stands in for the colour chooser: it writes the answer through the pointer in the
        // record, and its return value says whether the user confirmed.
        StScriptDialogs chooser([&](const std::string& dialog, std::any record) {
            if (dialog == "OSChooseColor" && c.chooserOK)
                *std::any_cast<GXColor*>(record) = custom;
            return c.chooserOK;
        });
        const bool text = c.act == EAct::kTextPopup || c.act == EAct::kTextSwatch;
        const int32_t popup = text ? D::kTextColorPopup : D::kBackColorPopup;
        // Swatch cases leave the pop-up at -1, so finding it on Custom at the end shows that the
        // dialog moved it.
        if (c.popupRow >= 0)
            OSSetPopupIndex(fDialog, popup, c.popupRow);
        switch (c.act) {
        case EAct::kTextPopup:
            fDlg.OnTextColorPopup();
            break;
        case EAct::kTextSwatch:
            fDlg.OnTextColorPicker();
            break;
        case EAct::kBackPopup:
            fDlg.OnBackColorPopup();
            break;
        case EAct::kBackSwatch:
            fDlg.OnBackColorPicker();
            break;
        }
        // Checked before OnOK, because the handler itself marks the colour as known. The colour
        // not acted on must stay unknown.
        EXPECT_EQ(fOptions.textColorKnown, c.textKnown);
        EXPECT_EQ(fOptions.backColorKnown, c.backKnown);
        ASSERT_TRUE(fDlg.OnOK());
        EXPECT_TRUE(AreColorsEqual(text ? fOptions.textColor : fOptions.backColor, c.expected));
        EXPECT_EQ(fOptions.backTransparent, c.transparent);
        // A custom colour leaves its pop-up on the Custom entry.
        if (AreColorsEqual(c.expected, custom))
            EXPECT_EQ(Control(popup).popupIndex, text ? 0 : 1);
    }
}

TEST_F(ConstantOptsDialog, ACancelledColourChooserLeavesTheColourUndecided) {
    using D = GConstantOptsDlg;
    // Answers each dialog with a cancel and leaves the record untouched.
    StScriptDialogs chooser([](const std::string&, std::any) { return false; });
    struct {
        const char* what;
        std::function<void(GConstantOptsDlg&, SPlatformDialog*)> act;
    } const cases[] = {
        {"text swatch", [](GConstantOptsDlg& d, SPlatformDialog*) { d.OnTextColorPicker(); }},
        {"back swatch", [](GConstantOptsDlg& d, SPlatformDialog*) { d.OnBackColorPicker(); }},
        {"text Custom entry",
         [](GConstantOptsDlg& d, SPlatformDialog* s) {
             // Custom is row 0 here but row 1 in the background pop-up, where Transparent comes
             // first.
             OSSetPopupIndex(s, D::kTextColorPopup, 0);
             d.OnTextColorPopup();
         }},
        {"back Custom entry",
         [](GConstantOptsDlg& d, SPlatformDialog* s) {
             OSSetPopupIndex(s, D::kBackColorPopup, 1);
             d.OnBackColorPopup();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fOptions = SGUIConstantDlgOptions();
        Open(L"g");
        c.act(fDlg, fDialog);
        EXPECT_FALSE(fOptions.textColorKnown);
        EXPECT_FALSE(fOptions.backColorKnown);
    }
}

TEST_F(ConstantOptsDialog, AnEditorThatLeavesNoConstantShowsNoneAndDisablesItsControls) {
    using D = GConstantOptsDlg;
    Open(L"g");
    // Makes sure the controls start enabled, so that finding them disabled later is a real change.
    ASSERT_TRUE(Control(D::kValueEdit).enabled);
    StRecordAssertions asserts;
    StScriptDialogs editor([](const std::string& dialog, std::any record) {
        if (dialog != "OSEditMathConstantsDialog")
            return false;
        // The cast must name exactly the pointer type the dialog put in the record, or any_cast
        // throws.
        std::any_cast<SMathConstantList*>(record)->clear();
        return true;
    });
    fDlg.OnEditConstants();
    EXPECT_EQ(asserts.Count(), 0);
    // The edited list reaches the document as soon as the editor is confirmed, before OK in this
    // dialog.
    EXPECT_TRUE(fApp.GetDocument()->GetMathConstants().empty());
    EXPECT_TRUE(Control(D::kConstantPopup).items.empty());
    EXPECT_EQ(Control(D::kPlacesPopup).popupIndex, -1);
    for (int32_t id : {D::kValueEdit, D::kIncrementEdit, D::kPlacesPopup})
        EXPECT_FALSE(Control(id).enabled) << id;
    EXPECT_TRUE(Control(D::kValueEdit).text.empty());
    EXPECT_TRUE(Control(D::kIncrementEdit).text.empty());
    // OK then names no constant: the controls keep theirs.
    ASSERT_TRUE(fDlg.OnOK());
    // Open had set this to true, so OnOK has to clear it.
    EXPECT_FALSE(fOptions.constantKnown);
}
