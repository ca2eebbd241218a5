// The text appearance dialog logic over the in-memory control store, in its three layouts.

#include "TestSupport.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/pages/GAppearanceDlg.h"

#include <gtest/gtest.h>

namespace {

using A = GAppearanceDlg;

// Runs the text appearance dialog logic without a window, against a store of control states in
// memory. The fixture builds the controls of one layout, hands the store and a record to the
// dialog through Initialize, and keeps both reachable for checks. A test fills the record first,
// then opens the dialog, changes control states or scripts the colour chooser, calls the handler
// for that control, and finally calls OnOK, which writes the controls back into the same record.
// Message boxes are captured, so a refusal shows as a false result plus one recorded request.
const GXColor kRed = GetStandardColor(4);
// The swatch shows this colour for a transparent background, so it is also the colour that text is
// compared with in that case.
const GXColor kDarkGray = GetStandardColor(44);
const GXColor kBlack = GetStandardColor(46);

// GoogleTest makes a new fixture for each test, but the cases looped over inside one test share
// it. Those loops therefore reset fRecord themselves and rely on Build to replace the store.
class AppearanceDialog : public ::testing::Test {
protected:
    ~AppearanceDialog() override {
        // fDialog stays null until Build runs, so a test that ends before opening a dialog has
        // nothing to delete.
        if (fDialog != nullptr)
            OSDeleteDialogStore(fDialog);
    }
    // The controls of the layout of the kind, as this platform builds it: the font button and the
    // colour choices only (no background in the one-colour layout).
    void Build(int32_t kind) {
        // Build runs once per case in the loops, so the previous store is released first.
        // References taken from Control before this point must not be used afterwards.
        if (fDialog != nullptr)
            OSDeleteDialogStore(fDialog);
        fDialog = OSNewDialogStore();
        // The layout kind travels in the record, so it has to be written before Initialize sees
        // the record. Setting it here also restores it after a loop has assigned a default record.
        fRecord.m_layoutKind = kind;
        OSAddControl(fDialog, A::kFontButton, EControlKind::kFontButton);
        OSAddControl(fDialog, A::kColorPopup, EControlKind::kPopup);
        OSAddControl(fDialog, A::kColorSwatch, EControlKind::kColorButton);
        if (kind != 2) {
            OSAddControl(fDialog, A::kBackColorPopup, EControlKind::kPopup);
            OSAddControl(fDialog, A::kBackColorSwatch, EControlKind::kColorButton);
        }
    }
    // Fill fRecord before calling this: Initialize shows the values it finds there, and the dialog
    // keeps working on that same record until OnOK.
    void Open(int32_t kind) {
        Build(kind);
        fDlg.Initialize(fDialog, &fRecord);
    }
    // The pointer is dereferenced unchecked, so ask only for ids that were added to the current
    // store; layout 2, for example, has no background pop-up.
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }

    SPlatformDialog* fDialog = nullptr;
    STextAppearance fRecord;
    GAppearanceDlg fDlg;
};

} // namespace

TEST_F(AppearanceDialog, EqualTextAndBackgroundColoursAreRefusedExceptInTheOneColourLayout) {
    struct Case {
        const char* what;
        int32_t kind;
        GXColor text;
        bool backgroundSet;
        bool transparent;
        // The stored background colour, which the comparison ignores when the background is
        // transparent or undecided: the first case stores red, yet dark gray text is refused.
        GXColor background;
        bool accepted;
    } const cases[] = {
        {"transparent shows dark gray, dark gray text clashes", 0, kDarkGray, true, true, kRed, false},
        {"transparent with black text", 0, kBlack, true, true, kRed, true},
        {"equal opaque colours, simple layout", 1, kRed, true, false, kRed, false},
        {"different colours", 1, kRed, true, false, kBlack, true},
        {"an undecided background clashes with nothing", 0, kBlack, false, false, kBlack, true},
        {"one colour layout: no background to clash with", 2, kDarkGray, true, true, kDarkGray, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fRecord = STextAppearance();
        fRecord.m_bTextColorSet = true;
        fRecord.m_textColor = c.text;
        fRecord.m_bBackgroundSet = c.backgroundSet;
        fRecord.m_bBackgroundTransparent = c.transparent;
        fRecord.m_backgroundColor = c.background;
        Open(c.kind);
        // Layout 2 has no such controls to look up, and an undecided background selects no entry,
        // so only the remaining transparent cases can be checked here.
        if (c.kind != 2 && c.backgroundSet && c.transparent) {
            EXPECT_EQ(Control(A::kBackColorPopup).popupIndex, 0);
            EXPECT_TRUE(AreColorsEqual(Control(A::kBackColorSwatch).color, kDarkGray));
        }
        // A new recorder for each case keeps the count below down to the boxes of this one OnOK.
        StScriptMessageBoxes boxes;
        EXPECT_EQ(fDlg.OnOK(), c.accepted);
        // ASSERT rather than EXPECT, because the refused case goes on to index the first request,
        // which must exist.
        ASSERT_EQ(boxes.Requests().size(), c.accepted ? 0u : 1u);
        if (!c.accepted)
            EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_SAME_COLOR_ERROR"));
        // Holds after a refusal as well as after an accepted OK.
        EXPECT_TRUE(AreColorsEqual(fRecord.m_textColor, c.text));
        // The one-colour layout has no background to read: the record keeps its own.
        EXPECT_EQ(fRecord.m_bBackgroundTransparent,
                  c.kind == 2 ? c.transparent : c.backgroundSet && c.transparent);
    }
}

TEST_F(AppearanceDialog, UndecidedColoursShowNoChoiceAndOnlyAConfirmedChoiceDecidesThem) {
    struct Case {
        const char* what;
        // A pointer to member lets one loop body drive both the text and the background handler.
        void (GAppearanceDlg::*handler)();
        bool chooserAnswer;
        bool text; // the text colour, else the background
        bool decided;
    } const cases[] = {
        {"text chooser confirmed", &A::OnColorPicker, true, true, true},
        {"text chooser cancelled", &A::OnColorPicker, false, true, false},
        {"background chooser confirmed", &A::OnBackColorPicker, true, false, true},
        {"background chooser cancelled", &A::OnBackColorPicker, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fRecord = STextAppearance();
        fRecord.m_bTextColorSet = false;
        fRecord.m_bBackgroundSet = false;
        Open(0);
        // An index of -1 means that no entry is selected, which is how an undecided colour
        // appears.
        EXPECT_EQ(Control(A::kColorPopup).popupIndex, -1);
        EXPECT_EQ(Control(A::kBackColorPopup).popupIndex, -1);
        // Takes the place of the colour chooser. The dialog passes a GXColor pointer inside the
        // std::any, and any_cast throws if the type differs. Red is written even when the answer
        // is false, so the cancelled cases prove that the handler drops a colour it was not given
        // leave to use.
        StScriptDialogs chooser([&](const std::string& dialog, std::any record) {
            EXPECT_EQ(dialog, "OSChooseColor");
            *std::any_cast<GXColor*>(record) = kRed;
            return c.chooserAnswer;
        });
        (fDlg.*c.handler)();
        EXPECT_EQ(c.text ? fRecord.m_bTextColorSet : fRecord.m_bBackgroundSet, c.decided);
        // Deciding one colour must leave the other undecided.
        EXPECT_FALSE(c.text ? fRecord.m_bBackgroundSet : fRecord.m_bTextColorSet);
        StScriptMessageBoxes boxes;
        EXPECT_TRUE(fDlg.OnOK());
        const GXColor& read = c.text ? fRecord.m_textColor : fRecord.m_backgroundColor;
        // When cancelled, the record must hold something other than red, although the chooser
        // wrote red.
        EXPECT_EQ(AreColorsEqual(read, kRed), c.decided);
    }
}

TEST_F(AppearanceDialog, ChoosingAColourFromThePopupDecidesItAndCanClash) {
    fRecord.m_bTextColorSet = true;
    fRecord.m_textColor = kBlack;
    fRecord.m_bBackgroundSet = true;
    fRecord.m_backgroundColor = kRed;
    Open(1);
    // The background pop-up: Transparent, Custom, then the standard colours.
    OSSetPopupIndex(fDialog, A::kBackColorPopup, 2 + 46);
    // The handler carries the chosen entry to the swatch: entry 48 less the two leading entries is
    // standard colour 46, black, which now equals the text.
    fDlg.OnBackColorCombo();
    EXPECT_TRUE(AreColorsEqual(Control(A::kBackColorSwatch).color, kBlack));
    StScriptMessageBoxes boxes;
    EXPECT_FALSE(fDlg.OnOK());
    EXPECT_EQ(boxes.Requests().size(), 1u);
    // The text pop-up: Custom, then the standard colours.
    OSSetPopupIndex(fDialog, A::kColorPopup, 1 + 4);
    fDlg.OnColorCombo();
    // Entry 5 less the one leading entry is standard colour 4, so red text on black passes where
    // black on black was refused.
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_TRUE(AreColorsEqual(fRecord.m_textColor, kRed));
    EXPECT_TRUE(AreColorsEqual(fRecord.m_backgroundColor, kBlack));
    EXPECT_FALSE(fRecord.m_bBackgroundTransparent);
}

TEST_F(AppearanceDialog, TheFontButtonShowsUndecidedSettingsAndDecidesTheFont) {
    struct Case {
        const char* what;
        bool fontSet, sizeSet, boldSet;
    } const cases[] = {
        {"all decided", true, true, true},
        {"undecided size", true, false, true},
        {"undecided family", false, true, true},
        {"undecided bold", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fRecord = STextAppearance();
        fRecord.m_fontName = L"Serif";
        fRecord.m_fontSize = 14;
        fRecord.m_bFontSet = c.fontSet;
        fRecord.m_bSizeSet = c.sizeSet;
        fRecord.m_bBoldSet = c.boldSet;
        fRecord.m_bBold = true;
        Open(2);
        // Taken anew in each pass because Open has just replaced the store.
        const SFontButtonFont& shown = Control(A::kFontButton).font;
        EXPECT_EQ(shown.familyDefinite, c.fontSet);
        EXPECT_EQ(shown.sizeDefinite, c.sizeSet);
        EXPECT_EQ(shown.boldDefinite, c.boldSet);
        // An undecided family or size still carries its value; only the definite flag tells the
        // two states apart.
        EXPECT_EQ(shown.family, L"Serif");
        EXPECT_EQ(shown.size, 14);
        // Left alone, OK keeps what was undecided undecided.
        EXPECT_TRUE(fDlg.OnOK());
        EXPECT_EQ(fRecord.m_bFontSet, c.fontSet);
        EXPECT_EQ(fRecord.m_bSizeSet, c.sizeSet);
        EXPECT_EQ(fRecord.m_bBoldSet, c.boldSet);
        EXPECT_EQ(fRecord.m_fontSize, 14);
    }
    // Still the store and record of the last case, where bold is undecided and true. A default
    // font counts as definite throughout, so OK now sets the missing flag and clears bold.
    SFontButtonFont& font = Control(A::kFontButton).font;
    font = SFontButtonFont();
    font.family = L"Sans";
    font.size = 20;
    font.italic = true;
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_TRUE(fRecord.m_bSizeSet && fRecord.m_bBoldSet && fRecord.m_bFontSet);
    EXPECT_EQ(fRecord.m_fontName, L"Sans");
    EXPECT_EQ(fRecord.m_fontSize, 20);
    EXPECT_TRUE(fRecord.m_bItalic);
    EXPECT_FALSE(fRecord.m_bBold);
}

TEST_F(AppearanceDialog, TheFullLayoutsSeparateControlsShowUndecidedStylesAndAClickDecidesThem) {
    // A layout that carries the separate family, size and style controls.
    fRecord.m_bItalicSet = false;
    fRecord.m_bSizeSet = true;
    fRecord.m_fontSize = 18;
    Build(0);
    OSAddControl(fDialog, A::kSizePopup, EControlKind::kPopup);
    for (int32_t id : {A::kBoldCheck, A::kItalicCheck, A::kUnderlineCheck})
        OSAddControl(fDialog, id, EControlKind::kTriState);
    // Called directly instead of through Open, since the extra controls must be in the store
    // before Initialize fills them.
    fDlg.Initialize(fDialog, &fRecord);
    EXPECT_EQ(Control(A::kSizePopup).items.size(), 16u);
    // Indexing with popupIndex is valid only because the size is set and 18 is among the entries;
    // an undecided size would give -1.
    EXPECT_EQ(Control(A::kSizePopup).items[Control(A::kSizePopup).popupIndex], L"18");
    EXPECT_FALSE(Control(A::kItalicCheck).definite);
    EXPECT_TRUE(Control(A::kBoldCheck).definite);
    // No check state is set beforehand: the handler itself turns the mixed box into a definite
    // one.
    fDlg.OnItalicClick();
    EXPECT_TRUE(fRecord.m_bItalicSet);
    EXPECT_TRUE(Control(A::kItalicCheck).definite);
    // The last topic belongs to no dialog, so an earlier test may have left any value; comparing
    // before with after keeps this independent of test order.
    const uint32_t helpBefore = OSLastHelpTopic();
    fDlg.OnHelp(); // the dialog has no help page
    EXPECT_EQ(OSLastHelpTopic(), helpBefore);
}
