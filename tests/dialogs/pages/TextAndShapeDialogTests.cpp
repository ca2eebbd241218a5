// The options dialog logic of text boxes, annotations, ovals and rectangles over the in-memory control
// store: shared and mixed values, the Transparent entry, the right-Y box, what OK writes; and the small
// digit helpers.
#include "TestSupport.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Digits.h"
#include "core/OSDialogControls.h"
#include "dialogs/pages/GOvalAndRectOptionsDlg.h"
#include "dialogs/pages/GTextAnnotationOptionsDlg.h"
#include "dialogs/pages/GTextOptionsDlg.h"

#include <gtest/gtest.h>

namespace {

// Tests the options dialogs of text boxes, annotations, ovals and rectangles by reading and
// changing control states in memory, and checks two digit helpers directly. DialogStore owns one
// set of controls for the length of a test, and the dialog logic works on it through a raw
// pointer. Initialize copies an options record to the controls, handlers react to a changed
// control, and OnOK writes the record back. Each value in a record has a flag saying whether it
// applies to the whole selection; a cleared flag shows as a mixed control and must survive OK
// unless the user decides the value.
class DialogStore {
public:
    // Not explicit on purpose of use: the two factory functions return a braced list, which needs
    // an implicit constructor.
    DialogStore(std::initializer_list<std::pair<int32_t, EControlKind>> controls)
        : fDialog(OSNewDialogStore()) {
        for (const auto& control : controls)
            OSAddControl(fDialog, control.first, control.second);
    }
    // The dialog logic only borrows the pointer from Get, so declare the store before the dialog;
    // locals are destroyed in reverse order and the store then outlives it.
    ~DialogStore() { OSDeleteDialogStore(fDialog); }
    // A copy would hold the same pointer and delete the store twice. The factories still work,
    // because the returned object is built in place and is never copied.
    DialogStore(const DialogStore&) = delete;
    DialogStore& operator=(const DialogStore&) = delete;
    // Dereferences without a check, so the id must be one of those passed to the constructor.
    SControlState& operator[](int32_t id) { return *OSControlState(fDialog, id); }
    SPlatformDialog* Get() { return fDialog; }

private:
    SPlatformDialog* fDialog;
};

using K = EControlKind;
using T = GTextOptionsDlg;
using A = GTextAnnotationOptionsDlg;
using S = GOvalAndRectOptionsDlg;

DialogStore TextStore() {
    return {{T::kLeftRadio, K::kButton},
            {T::kCenterRadio, K::kButton},
            {T::kRightRadio, K::kButton},
            {T::kMakeAllVisibleBox, K::kTriState},
            {T::kFontButton, K::kFontButton},
            {T::kBackgroundPopup, K::kPopup},
            {T::kBackgroundSwatch, K::kColorButton}};
}

// The annotation window's controls.
DialogStore AnnotationStore() {
    return {{A::kLeftRadio, K::kButton},      {A::kCenterRadio, K::kButton},
            {A::kRightRadio, K::kButton},     {A::kFontButton, K::kFontButton},
            {A::kBackgroundPopup, K::kPopup}, {A::kBackgroundSwatch, K::kColorButton},
            {A::kEdgeColorPopup, K::kPopup},  {A::kEdgeColorSwatch, K::kColorButton},
            {A::kThicknessPopup, K::kPopup},  {A::kShowEdgeBox, K::kTriState},
            {A::kArrowheadPopup, K::kPopup},  {A::kRightYAxisBox, K::kTriState},
            {A::kPointerPopup, K::kPopup}};
}

} // namespace

TEST(TextOptionsDialog, MixedValuesStayUnappliedUnlessTheUserSetsThem) {
    DialogStore store = TextStore();
    SGUITextDlgOptions options;
    options.m_bSetJustification = false;
    // A real value behind a cleared flag: if the dialog ignored the flag, a radio button would be
    // checked.
    options.m_justification = 2;
    options.m_bSetMakeAllTextVisible = false;
    options.m_bSetBackground = false;
    options.m_fontName = L"Serif";
    T dialog;
    dialog.Initialize(store.Get(), &options);
    EXPECT_FALSE(store[T::kLeftRadio].checked || store[T::kCenterRadio].checked ||
                 store[T::kRightRadio].checked);
    EXPECT_FALSE(store[T::kMakeAllVisibleBox].definite);
    EXPECT_EQ(store[T::kBackgroundPopup].popupIndex, -1);
    EXPECT_EQ(store[T::kFontButton].font.family, L"Serif");
    // The first OK comes before any handler has run, so all three flags must come back still
    // cleared.
    EXPECT_TRUE(dialog.OnOK());
    EXPECT_FALSE(options.m_bSetJustification);
    EXPECT_FALSE(options.m_bSetMakeAllTextVisible);
    EXPECT_FALSE(options.m_bSetBackground);

    // The user picks a justification and Transparent, and clicks the mixed box.
    dialog.OnJustification(T::kCenterRadio);
    OSSetPopupIndex(store.Get(), T::kBackgroundPopup, 0);
    dialog.OnBackgroundPopup();
    // Choosing Transparent, entry 0, puts standard colour 44 into the swatch.
    EXPECT_EQ(store[T::kBackgroundSwatch].color.standardIndex, 44);
    // The click on the mixed box goes through the handler alone; afterwards the value counts as
    // decided and OK sets its flag.
    dialog.OnMakeAllVisible();
    EXPECT_TRUE(dialog.OnOK());
    EXPECT_TRUE(options.m_bSetJustification);
    // The handler is given the id of the clicked radio button, and centre is stored as 1; right is
    // 2.
    EXPECT_EQ(options.m_justification, 1);
    EXPECT_TRUE(options.m_bSetBackground && options.m_bTransparent);
    EXPECT_TRUE(options.m_bSetMakeAllTextVisible);
    dialog.OnHelp();
    EXPECT_EQ(OSLastHelpTopic(), T::kHelpPage);
}

TEST(TextOptionsDialog, SharedValuesShowAndReadBack) {
    const struct {
        const char* what;
        GXColor color;
        bool transparent;
        // The expected pop-up entry and the standard index of the swatch. Two entries precede the
        // standard colours, so colour 41 is entry 43, while transparent gives entry 0 and swatch
        // 44 whatever colour is stored.
        int32_t entry, swatch;
    } cases[] = {
        {"white", GetStandardColor(41), false, 2 + 41, 41},
        {"transparent shows dark grey", GetStandardColor(41), true, 0, 44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DialogStore store = TextStore();
        SGUITextDlgOptions options;
        options.m_justification = 2;
        options.m_backgroundColor = c.color;
        options.m_bTransparent = c.transparent;
        T dialog;
        dialog.Initialize(store.Get(), &options);
        EXPECT_TRUE(store[T::kRightRadio].checked);
        EXPECT_EQ(store[T::kBackgroundPopup].popupIndex, c.entry);
        EXPECT_EQ(store[T::kBackgroundSwatch].color.standardIndex, c.swatch);
        // A copy from before OK, needed because OnOK writes into options itself.
        SGUITextDlgOptions before = options;
        EXPECT_TRUE(dialog.OnOK());
        EXPECT_EQ(options.m_justification, 2);
        EXPECT_EQ(options.m_bTransparent, c.transparent);
        EXPECT_TRUE(options.m_bSetBackground && options.m_bSetJustification);
        EXPECT_EQ(options.m_fontName, before.m_fontName);
    }
}

TEST(TextAnnotationOptionsDialog, TheRightAxisBoxFollowsTheOwnerAndMixedCountsStayUnset) {
    const struct {
        const char* what;
        // Two separate conditions: the kind of owner decides whether the right-axis box is shown,
        // and the right axis decides whether it is enabled.
        bool ownerIsGraph, rightAxis;
        bool shown, enabled;
    } cases[] = {
        {"a graph with a right axis", true, true, true, true},
        {"a graph without one", true, false, true, false},
        {"another object", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DialogStore store = AnnotationStore();
        SGUITextAnnotationDlgOptions options = GUITextAnnotation::GetDefaultSGUITextAnnotationDlgOptions();
        options.m_arrowheads.m_bOwnerIsGraph = c.ownerIsGraph;
        options.m_arrowheads.m_bGraphHasRightYAxis = c.rightAxis;
        // Thickness is the mixed value here. The 4 behind it must neither select an entry nor be
        // altered by OK.
        options.m_bSetThickness = false;
        options.m_thickness = 4;
        options.m_arrowheadCount = 2;
        options.m_edgeColor = GetStandardColor(46);
        A dialog;
        dialog.Initialize(store.Get(), &options);
        EXPECT_EQ(store[A::kRightYAxisBox].shown, c.shown);
        EXPECT_EQ(store[A::kRightYAxisBox].enabled, c.enabled);
        EXPECT_EQ(store[A::kThicknessPopup].items.size(), 7u);
        EXPECT_EQ(store[A::kThicknessPopup].popupIndex, -1);
        // The arrowhead entries begin at none, so the entry number equals the count.
        EXPECT_EQ(store[A::kArrowheadPopup].popupIndex, 2);
        EXPECT_EQ(store[A::kPointerPopup].items.size(), 2u);
        EXPECT_EQ(store[A::kEdgeColorPopup].items.size(), 48u); // Custom and the standard colours
        // One more than the edge pop-up, for Transparent: 2 + 47 entries here against 1 + 47
        // there.
        EXPECT_EQ(store[A::kBackgroundPopup].items.size(), 49u);
        // Standard colour 46 is the last one, so it lands on entry 47, the end of the 48 entries.
        EXPECT_EQ(store[A::kEdgeColorPopup].popupIndex, 1 + 46);
        EXPECT_TRUE(dialog.OnOK());
        EXPECT_FALSE(options.m_bSetThickness);
        EXPECT_EQ(options.m_thickness, 4);
        EXPECT_TRUE(options.m_bSetArrowheadCount);
        EXPECT_EQ(options.m_arrowheadCount, 2);
        EXPECT_TRUE(options.m_text.m_bSetJustification); // centre, from the defaults
    }
}

// The edge's colour and thickness are offered while they draw something: the edge while Show edge is
// ticked or mixed, the pointers of arrowheads (which take them) while there are any. Unticking the
// box, or choosing no arrowheads, greys them at once; ticking it again offers them again.
TEST(TextAnnotationOptionsDialog, TheEdgesColourAndThicknessAreOfferedWhileTheyDrawSomething) {
    const struct {
        const char* what;
        bool showEdge;
        int32_t arrowheads;
        bool offered;
    } cases[] = {
        {"an edge", true, 0, true},
        {"no edge, no arrowheads", false, 0, false},
        {"no edge, two arrowheads", false, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DialogStore store = AnnotationStore();
        SGUITextAnnotationDlgOptions options = GUITextAnnotation::GetDefaultSGUITextAnnotationDlgOptions();
        options.m_bShowEdge = c.showEdge;
        options.m_arrowheadCount = c.arrowheads;
        A dialog;
        dialog.Initialize(store.Get(), &options);
        // Returns one answer for three controls. It first checks that the two swatch and thickness
        // states match the colour pop-up, so a control left behind fails here instead of going
        // unnoticed.
        const auto offered = [&] {
            for (int32_t id : {A::kEdgeColorPopup, A::kEdgeColorSwatch, A::kThicknessPopup})
                EXPECT_EQ(store[id].enabled, store[A::kEdgeColorPopup].enabled) << id;
            return store[A::kEdgeColorPopup].enabled;
        };
        EXPECT_EQ(offered(), c.offered) << "as it opens";
        // The box clicked: off, then on again.
        for (bool checked : {false, true}) {
            // Sets the state as a click would leave it; OnShowEdge then works out again what is
            // offered.
            store[A::kShowEdgeBox].checked = checked;
            dialog.OnShowEdge();
            // With two arrowheads the controls stay offered even when the box is off, while with
            // none they follow the box.
            EXPECT_EQ(offered(), checked || c.arrowheads > 0) << "Show edge " << checked;
        }
        // Mixed, as for annotations that differ: some draw an edge.
        store[A::kShowEdgeBox].definite = false;
        store[A::kShowEdgeBox].checked = false;
        store[A::kArrowheadPopup].popupIndex = 0;
        // Either handler has to weigh both the box and the arrowhead count, since a change to one
        // can be outweighed by the other.
        dialog.OnArrowheadCount();
        EXPECT_TRUE(offered()) << "Show edge mixed";
        // Now the same unchecked box is definite, and with arrowhead entry 0 still selected
        // nothing is left to draw.
        store[A::kShowEdgeBox].definite = true;
        dialog.OnShowEdge();
        EXPECT_FALSE(offered()) << "no edge and no arrowheads chosen";
        store[A::kArrowheadPopup].popupIndex = 1;
        dialog.OnArrowheadCount();
        EXPECT_TRUE(offered()) << "an arrowhead chosen";
    }
}

TEST(OvalAndRectOptionsDialog, ATransparentOvalAndAThicknessChosenForMixedRectangles) {
    DialogStore store{{S::kThicknessPopup, K::kPopup},
                      {S::kContentColorPopup, K::kPopup},
                      {S::kContentColorSwatch, K::kColorButton},
                      {S::kEdgeColorPopup, K::kPopup},
                      {S::kEdgeColorSwatch, K::kColorButton}};
    SGUIOvalAndRectDlgOptions oval;
    // White is stored, but the record is transparent by default, so the dialog shows entry 0 and
    // the dark swatch instead of this colour.
    oval.m_contentColor = GetStandardColor(41);
    oval.m_edgeColor = GetStandardColor(46);
    S dialog;
    dialog.Initialize(store.Get(), &oval);
    std::wstring title;
    OSGetDialogTitle(store.Get(), title);
    // The title depends on m_bIsRectangle, which is left at its default for the oval.
    EXPECT_EQ(title, L"Oval Options");
    EXPECT_EQ(store[S::kContentColorPopup].popupIndex, 0);
    EXPECT_EQ(store[S::kContentColorSwatch].color.standardIndex, 44);
    EXPECT_EQ(store[S::kThicknessPopup].popupIndex, 3);
    EXPECT_TRUE(dialog.OnOK());
    // Transparency survives OK, but the stored white does not: the colour is read from the swatch,
    // so 41 becomes 44.
    EXPECT_TRUE(oval.m_bContentTransparent);
    EXPECT_EQ(oval.m_contentColor.standardIndex, 44); // the swatch's colour

    DialogStore second{{S::kThicknessPopup, K::kPopup},
                       {S::kContentColorPopup, K::kPopup},
                       {S::kContentColorSwatch, K::kColorButton},
                       {S::kEdgeColorPopup, K::kPopup},
                       {S::kEdgeColorSwatch, K::kColorButton}};
    SGUIOvalAndRectDlgOptions rects;
    rects.m_bIsRectangle = true;
    // Only thickness and edge colour are mixed; the 5 is there to show that an untouched OK leaves
    // the number alone.
    rects.m_bSetThickness = false;
    rects.m_bSetEdgeColor = false;
    rects.m_thickness = 5;
    S mixed;
    mixed.Initialize(second.Get(), &rects);
    EXPECT_EQ(second[S::kEdgeColorPopup].popupIndex, -1);
    EXPECT_EQ(second[S::kThicknessPopup].popupIndex, -1);
    EXPECT_TRUE(mixed.OnOK());
    EXPECT_FALSE(rects.m_bSetThickness); // nothing chosen: each keeps its own
    EXPECT_FALSE(rects.m_bSetEdgeColor);
    EXPECT_EQ(rects.m_thickness, 5);
    // Entry 0 gives a thickness of 0, a genuine choice. The flag, not a nonzero number, is what
    // says that the thickness applies.
    OSSetPopupIndex(second.Get(), S::kThicknessPopup, 0);
    mixed.OnThicknessPopup();
    EXPECT_TRUE(mixed.OnOK());
    EXPECT_TRUE(rects.m_bSetThickness);
    EXPECT_EQ(rects.m_thickness, 0);
    mixed.OnHelp();
    // The help page also follows the shape: rectangles have their own topic.
    EXPECT_EQ(OSLastHelpTopic(), S::kRectangleHelpPage);
}

TEST(DigitHelpers, HexDigitsAndDigitStrings) {
    const struct {
        int32_t value;
        // Only 0 to 15 have a digit of their own, with lower-case letters from 10 up. Values on
        // either side, such as 16 and -1, give 0 and are not wrapped or masked: masking -1 to four
        // bits would give f.
        wchar_t digit;
    } digits[] = {{0, L'0'}, {9, L'9'}, {10, L'a'}, {15, L'f'}, {16, L'0'}, {-1, L'0'}};
    for (const auto& c : digits)
        EXPECT_EQ(HexDigitChar(c.value), c.digit) << c.value;
    const struct {
        const wchar_t* text;
        // True needs digits throughout, so a sign, a leading space or one trailing letter is
        // enough for false.
        bool digits;
    } strings[] = {{L"0123", true}, {L"", false}, {L"12a", false}, {L"-1", false}, {L" 1", false}};
    for (const auto& c : strings)
        EXPECT_EQ(IsDigitString(c.text), c.digits) << c.text;
}
