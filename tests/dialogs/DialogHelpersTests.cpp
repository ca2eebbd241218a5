// The helpers the dialog logics share, over the in-memory control store: colour pop-ups in their
// three layouts, the number filter, precision pop-ups, the constants pop-up and its edit entry.

#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "dialogs/GDialogs.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace {

// The ids are arbitrary but must differ from one another, because they are the sole handle on a
// control in the store. The id 999, used further down, stands for a control the fixture does not
// add.
constexpr int32_t kPopup = 10;
constexpr int32_t kSwatch = 11;
constexpr int32_t kEdit = 12;
constexpr int32_t kValueText = 13;

enum class ELayout { kFull, kTransparent, kShort };

// The pop-up functions take the layout as two flags. This one and the next turn a layout into that
// pair, and kFull gives false for both, so no layout asks for Transparent and the short list
// together.
bool WithTransparent(ELayout layout) {
    return layout == ELayout::kTransparent;
}

bool ShortList(ELayout layout) {
    return layout == ELayout::kShort;
}

const char* Name(ELayout layout) {
    return layout == ELayout::kFull ? "full" : layout == ELayout::kTransparent ? "with Transparent" : "short";
}

// googletest builds a new fixture object for each test, so a test starts with an empty pop-up and
// unset controls. The cases inside one test share the store, which is why the loops refill or
// reset the controls they read.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() : fDialog(OSNewDialogStore()) {
        OSAddControl(fDialog, kPopup, EControlKind::kPopup);
        OSAddControl(fDialog, kSwatch, EControlKind::kColorButton);
        OSAddControl(fDialog, kEdit, EControlKind::kText);
        OSAddControl(fDialog, kValueText, EControlKind::kText);
    }
    // The fixture owns the store, and references obtained through Control() end with it.
    ~StoreTest() override { OSDeleteDialogStore(fDialog); }
    // Returns the live state, so assigning through it changes the control directly without passing
    // through the dialog code. The lookup result is dereferenced unchecked: pass just the ids
    // added in the constructor.
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }

    SPlatformDialog* fDialog;
};

// The colour chooser answers from the test: the colour it was preset with is noted, and the given
// colour is chosen (nothing: cancelled).
class StScriptChooser {
public:
    // The installed function captures this, so the object must stay where it was built for as long
    // as it is installed. Members are initialised in declaration order: presets exists before the
    // function that appends to it is handed over, and fPrevious receives the chooser that was
    // replaced.
    explicit StScriptChooser(std::optional<GXColor> answer)
        : fPrevious(SetColorChooser([this, answer](GXColor& color) {
              // The parameter carries the preset in and the choice out, so it has to be noted
              // before it is overwritten. On a cancel it is returned untouched.
              presets.push_back(color);
              if (!answer)
                  return false;
              color = *answer;
              return true;
          })) {}
    // Puts back the replaced chooser. Nested instances must therefore end in reverse order of
    // creation, or an older function would be reinstalled over a newer one.
    ~StScriptChooser() { SetColorChooser(fPrevious); }
    std::vector<GXColor> presets;

private:
    ColorChooser fPrevious;
};

} // namespace

// ---- Colour pop-ups.

using ColorPopupTest = StoreTest;

// Custom comes before the standard colours, so colour n sits at n + 1 in the full list: 46 is at
// 47. Transparent takes another place in front, which makes it n + 2: 44 is at 46. The short list
// has no such formula, so its five colours are given one by one. A colour that is not in the list
// selects Custom, which is 0, or 1 behind Transparent.
TEST_F(ColorPopupTest, EachLayoutListsItsEntriesAndSelectsTheEntryOfTheColour) {
    const GXColor custom(0x1234, 0x5678, 0x9ABC);
    struct {
        ELayout layout;
        GXColor color;
        int32_t index;
    } const cases[] = {
        {ELayout::kFull, GetStandardColor(0), 1},
        {ELayout::kFull, GetStandardColor(46), 47},
        {ELayout::kFull, custom, 0},
        {ELayout::kTransparent, GetStandardColor(0), 2},
        {ELayout::kTransparent, GetStandardColor(44), 46},
        {ELayout::kTransparent, custom, 1},
        // The short list in its own order: black, dark gray, light gray, gray, white.
        {ELayout::kShort, GetStandardColor(46), 1},
        {ELayout::kShort, GetStandardColor(44), 2},
        {ELayout::kShort, GetStandardColor(42), 3},
        {ELayout::kShort, GetStandardColor(43), 4},
        {ELayout::kShort, GetStandardColor(41), 5},
        {ELayout::kShort, GetStandardColor(0), 0}, // a standard colour the list lacks is Custom
        {ELayout::kShort, custom, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << Name(c.layout) << " " << c.color.red << "," << c.color.green << "," << c.color.blue);
        FillColorPopup(fDialog, kPopup, WithTransparent(c.layout), ShortList(c.layout));
        // Filling leaves nothing selected. That also proves that the index checked below comes
        // from the selection call and not from the previous case.
        EXPECT_EQ(Control(kPopup).popupIndex, -1);
        SelectColorInPopup(fDialog, kPopup, c.color, WithTransparent(c.layout), ShortList(c.layout));
        EXPECT_EQ(Control(kPopup).popupIndex, c.index);
    }

    // The sizes follow from the same layout: 47 standard colours and Custom make 48, Transparent
    // makes 49, and the short list is Custom with five colours.
    struct {
        ELayout layout;
        size_t count;
        const wchar_t* first;
        const wchar_t* last;
    } const lists[] = {
        {ELayout::kFull, 48, L"IDSX_CUSTOM", L"IDSX_BLACK"},
        {ELayout::kTransparent, 49, L"IDSX_TRANSPARENT", L"IDSX_BLACK"},
        {ELayout::kShort, 6, L"IDSX_CUSTOM", L"IDSX_WHITE"},
    };
    for (const auto& c : lists) {
        SCOPED_TRACE(Name(c.layout));
        FillColorPopup(fDialog, kPopup, WithTransparent(c.layout), ShortList(c.layout));
        // Stops the test on a wrong size, since front() and back() on an empty vector are
        // undefined.
        ASSERT_EQ(Control(kPopup).items.size(), c.count);
        EXPECT_EQ(Control(kPopup).items.front(), GetStringByKey(c.first));
        EXPECT_EQ(Control(kPopup).items.back(), GetStringByKey(c.last));
    }
}

// Transparent and dark gray give the same swatch, colour 44, so the swatch alone cannot tell them
// apart. The flag has to come from the pop-up's selected entry: 0 reads as transparent, 46 does
// not.
TEST_F(ColorPopupTest, ChoosingAnEntrySetsTheSwatchAndOnlyTheTransparentEntryReadsAsTransparent) {
    struct {
        ELayout layout;
        int32_t index;
        int32_t swatch; // the standard colour the swatch shows
        bool transparent;
    } const cases[] = {
        {ELayout::kTransparent, 0, 44, true},   // Transparent shows dark gray
        {ELayout::kTransparent, 46, 44, false}, // dark gray itself
        {ELayout::kTransparent, 2, 0, false},   {ELayout::kFull, 1, 0, false},
        {ELayout::kFull, 47, 46, false},        {ELayout::kShort, 1, 46, false},
        {ELayout::kShort, 2, 44, false},        {ELayout::kShort, 5, 41, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << Name(c.layout) << " entry " << c.index);
        FillColorPopup(fDialog, kPopup, WithTransparent(c.layout), ShortList(c.layout));
        // A marker colour, so that a swatch the call failed to set does not pass for the expected
        // one.
        Control(kSwatch).color = GXColor(1, 2, 3);
        OSSetPopupIndex(fDialog, kPopup, c.index);
        EXPECT_TRUE(
            OnColorPopupChanged(fDialog, kPopup, kSwatch, WithTransparent(c.layout), ShortList(c.layout)));
        GXColor color;
        // Starts as the opposite of the expected answer, so the check below passes only if
        // GetColor really writes the flag.
        bool transparent = !c.transparent;
        EXPECT_TRUE(GetColor(fDialog, kPopup, kSwatch, &color, &transparent));
        EXPECT_TRUE(AreColorsEqual(color, GetStandardColor(c.swatch)));
        // The flag is compared just for the layout that has a Transparent entry; for the other two
        // its value is left open.
        if (WithTransparent(c.layout))
            EXPECT_EQ(transparent, c.transparent);
    }
}

// After a confirmed choice the pop-up is selected anew from the chosen colour: standard colour 5
// moves it from Custom to 6, or to 7 behind Transparent, while a colour outside the list stays on
// Custom. A cancel returns false and the pop-up remains on Custom.
TEST_F(ColorPopupTest, CustomRunsTheChooserFromTheSwatchColourAndACancelLeavesSwatchAndPopup) {
    const GXColor before(1, 2, 3);
    const GXColor chosenStandard = GetStandardColor(5);
    const GXColor chosenOther(0x1111, 0x2222, 0x3333);
    struct {
        const char* what;
        ELayout layout;
        std::optional<GXColor> answer;
        bool changed;
        GXColor swatch;
        int32_t index;
    } const cases[] = {
        {"cancelled", ELayout::kFull, std::nullopt, false, before, 0},
        {"cancelled with Transparent", ELayout::kTransparent, std::nullopt, false, before, 1},
        {"cancelled in the short list", ELayout::kShort, std::nullopt, false, before, 0},
        {"a standard colour", ELayout::kFull, chosenStandard, true, chosenStandard, 6},
        {"a standard colour with Transparent", ELayout::kTransparent, chosenStandard, true, chosenStandard,
         7},
        {"another colour", ELayout::kFull, chosenOther, true, chosenOther, 0},
        {"white in the short list", ELayout::kShort, GetStandardColor(41), true, GetStandardColor(41), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FillColorPopup(fDialog, kPopup, WithTransparent(c.layout), ShortList(c.layout));
        Control(kSwatch).color = before;
        // Entry 0 is Transparent in that layout and would not run the chooser, so Custom has to be
        // picked at 1.
        const int32_t customEntry = WithTransparent(c.layout) ? 1 : 0;
        OSSetPopupIndex(fDialog, kPopup, customEntry);
        // Must be in place before the pop-up change is handled, since that call runs the chooser.
        // Being local to the loop, it gives each case an empty presets list.
        StScriptChooser chooser(c.answer);
        EXPECT_EQ(
            OnColorPopupChanged(fDialog, kPopup, kSwatch, WithTransparent(c.layout), ShortList(c.layout)),
            c.changed);
        // Exactly one run per choice; the check also guards the front() that follows.
        ASSERT_EQ(chooser.presets.size(), 1u);
        EXPECT_TRUE(AreColorsEqual(chooser.presets.front(), before))
            << "the chooser opens on the swatch's colour";
        EXPECT_TRUE(AreColorsEqual(Control(kSwatch).color, c.swatch));
        EXPECT_EQ(Control(kPopup).popupIndex, c.index);
    }
}

TEST_F(ColorPopupTest, GetColorWithoutASwatchOrAColourToWriteAnswersFalse) {
    GXColor color(7, 8, 9);
    // With no swatch to read, the answer is false and the caller's colour keeps its value.
    EXPECT_FALSE(GetColor(fDialog, kPopup, 999, &color, nullptr));
    EXPECT_TRUE(AreColorsEqual(color, GXColor(7, 8, 9)));
    // Recording starts after the missing swatch call, so the single failure counted below belongs
    // to the call with a null colour.
    StRecordAssertions assertions;
    EXPECT_FALSE(GetColor(fDialog, kPopup, kSwatch, nullptr, nullptr));
    ASSERT_EQ(assertions.Count(), 1u);
    EXPECT_EQ(assertions.Failures().front().function, "GetColor");
}

// ---- The number filter.

// The application brings the preferences, whose decimal point the filter and reading take.
class NumberFilterTest : public StoreTest {
protected:
    // A member of the derived fixture, so it is built after the dialog store and destroyed before
    // it.
    GApplicationBrain fApp;
};

TEST_F(NumberFilterTest, RemovesTheFirstOffendingCharacterAndLeavesTheCaretThere) {
    // With exponents allowed, a sign survives only directly after the e, so "-5" loses its minus
    // at 0. The e needs a digit right before it: "1.e5" becomes "1.5" with the caret at 2. A
    // second point or a point inside the exponent goes as well: "1.2.3" loses the character at 3
    // and gives "1.23". The caret is the index of the removed character.
    struct {
        const wchar_t* text;
        bool exponent;
        bool comma;
        const wchar_t* result; // after one call
        int32_t caret;         // -1: accepted as it stands
    } const cases[] = {
        {L"12.5e-3", true, false, L"12.5e-3", -1},
        {L"2E+4", true, false, L"2E+4", -1},
        {L".5", true, false, L".5", -1},
        {L"-5", true, false, L"5", 0},
        {L"1.2.3", true, false, L"1.23", 3},
        {L"1e5e", true, false, L"1e5", 3},
        {L"1E5e", true, false, L"1E5", 3},
        {L"1e-3+", true, false, L"1e-3", 4},
        {L"1x2", true, false, L"12", 1},
        {L"e5", true, false, L"5", 0},
        {L"1.e5", true, false, L"1.5", 2},
        {L"1e5.2", true, false, L"1e52", 3},
        {L"1e+-2", true, false, L"1e+2", 3},
        {L"1-2", true, false, L"12", 1},
        {L"1e--2", true, false, L"1e-2", 3},
        {L"1,5", true, true, L"1,5", -1},
        {L"1.5", true, true, L"15", 1},
        {L"1,5,", true, true, L"1,5", 3},
        // Without exponents a sign never survives.
        {L"+1", false, false, L"1", 0},
        {L"3e", false, false, L"3", 1},
        {L"-1", false, false, L"1", 0},
        {L"12.25", false, false, L"12.25", -1},
        {L"", false, false, L"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "\"" << std::string(c.text, c.text + std::wcslen(c.text)) << "\""
                     << (c.exponent ? " with exponent" : "") << (c.comma ? " under ','" : ""));
        // Optional, so that the comma setting is made for the marked cases alone and ends with the
        // pass through the loop. It must exist before the filter runs: under it "1,5" is accepted
        // and "1.5" loses its point.
        std::optional<StCommaDecimalPoint> comma;
        if (c.comma)
            comma.emplace();
        OSSetControlText(fDialog, kEdit, c.text);
        // 77 lies beyond the end of these texts, so a caret that the filter did not move cannot
        // match an expected position.
        Control(kEdit).selectionStart = Control(kEdit).selectionEnd = 77;
        // The old content must be replaced even when nothing is removed: for accepted text the
        // output equals the input.
        std::wstring filtered = L"stale";
        // True means that a character was removed, so a caller can repeat the call until it
        // answers false.
        EXPECT_EQ(FilterNumericEditText(fDialog, kEdit, c.text, filtered, c.exponent), c.caret >= 0);
        EXPECT_EQ(filtered, c.result);
        EXPECT_EQ(Control(kEdit).text, c.caret >= 0 ? std::wstring(c.result) : std::wstring(c.text));
        if (c.caret >= 0) {
            EXPECT_EQ(Control(kEdit).selectionStart, c.caret);
            EXPECT_EQ(Control(kEdit).selectionEnd, c.caret);
        }
    }
}

// The first case in steps: "-+1..2ee-3x" loses the minus, the plus, the second point, the second e
// and the x, which takes five calls and leaves "1.2e-3". Without exponents "+-1e5" loses both
// signs and the e, and the digits close up to "15".
TEST_F(NumberFilterTest, RepeatedCallsReachANumberOneCharacterAtATime) {
    struct {
        const wchar_t* text;
        bool exponent;
        const wchar_t* settled;
        size_t calls;
    } const cases[] = {
        {L"-+1..2ee-3x", true, L"1.2e-3", 5},
        {L"abc", true, L"", 3},
        {L"+-1e5", false, L"15", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
        std::wstring text = c.text;
        size_t calls = 0;
        std::wstring filtered;
        while (FilterNumericEditText(fDialog, kEdit, text, filtered, c.exponent)) {
            // A call that reports a removal must shorten the text by exactly one character, which
            // is what makes the loop end.
            ASSERT_EQ(filtered.size() + 1, text.size());
            text = filtered;
            // Caps the calls at the original length, so a filter that kept answering true would
            // fail the test instead of hanging it.
            ASSERT_LE(++calls, std::wcslen(c.text));
        }
        EXPECT_EQ(text, c.settled);
        EXPECT_EQ(calls, c.calls);
    }
}

// ---- Precision pop-ups.

using PrecisionPopupTest = StoreTest;

// The full run is Automatic, 0, 1, 2, 3 and on to the maximum, so "3" is at 4. Leaving out zero
// also drops Automatic, even when automatic is requested: the run then starts at 1, "3" is at 2,
// and a text of 0 or Automatic is rewritten to 1.
TEST_F(PrecisionPopupTest, ListsTheRunFromItsFirstAllowedEntryAndWithoutZeroTurnsZeroIntoOne) {
    const std::wstring automatic = GetStringByKey(L"IDSX_AUTOMATIC");
    const std::wstring zero = GetStringByKey(L"IDSX_0");
    const std::wstring one = GetStringByKey(L"IDSX_1");
    const std::wstring three = GetStringByKey(L"IDSX_3");
    const uint32_t last = GetStringIndexByKey(L"IDSX_MAX_PRECISION");
    // Relies on the precision strings having consecutive indexes in the string table. The size of
    // a list is the distance from its first entry to the maximum, both ends included.
    const auto count = [last](const wchar_t* first) { return last + 1 - GetStringIndexByKey(first); };
    struct {
        const char* what;
        std::wstring text;
        bool automatic, select, zero;
        const wchar_t* firstKey;
        std::wstring textAfter;
        int32_t index;
    } const cases[] = {
        {"automatic and zero", three, true, true, true, L"IDSX_AUTOMATIC", three, 4},
        {"automatic chosen", automatic, true, true, true, L"IDSX_AUTOMATIC", automatic, 0},
        {"no automatic", zero, false, true, true, L"IDSX_0", zero, 0},
        {"no zero turns 0 into 1", zero, false, true, false, L"IDSX_1", one, 0},
        {"no zero turns Automatic into 1", automatic, true, true, false, L"IDSX_1", one, 0},
        {"no zero keeps 3", three, true, true, false, L"IDSX_1", three, 2},
        {"not selected", three, true, false, true, L"IDSX_AUTOMATIC", three, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because the call may rewrite the text through its reference and the cases are
        // const.
        std::wstring text = c.text;
        FillPrecisionPopup(fDialog, kPopup, text, c.automatic, c.select, c.zero);
        EXPECT_EQ(text, c.textAfter);
        ASSERT_EQ(Control(kPopup).items.size(), count(c.firstKey));
        EXPECT_EQ(Control(kPopup).items.front(), GetStringByKey(c.firstKey));
        EXPECT_EQ(Control(kPopup).items.back(), GetStringByKey(L"IDSX_MAX_PRECISION"));
        EXPECT_EQ(Control(kPopup).popupIndex, c.index);
    }
}

// ---- The constants pop-up.

namespace {

// The application, noting the lists that message 613 carries.
class ConstantsApplication : public GApplicationBrain {
public:
    // One entry per noted message, in order of delivery. Tests clear it before the action they
    // examine.
    std::vector<SMathConstantList> fChangedFrom;

protected:
    // Stores a copy of the list, so it can be compared after the sender's data has changed or
    // gone. Messages without data are not noted. All of them still go on to the base class, so the
    // application behaves as usual.
    int32_t DeliverToOwner(GStdObject* owner, int32_t messageID, void* data) override {
        if (messageID == kMsgDocConstantsChanged && data != nullptr)
            fChangedFrom.push_back(*static_cast<SMathConstantList*>(data));
        return GApplicationBrain::DeliverToOwner(owner, messageID, data);
    }
};

SMathConstant Constant(const wchar_t* name, double value, int32_t places, const wchar_t* units) {
    SMathConstant constant;
    constant.name = name;
    constant.value = value;
    constant.numPlaces = places;
    constant.units = units;
    return constant;
}

class ConstantsPopupTest : public StoreTest {
protected:
    // The application member is fully built when this body runs. Pending messages are delivered
    // and the undo steps dropped before the constants are set, so leftovers from start-up do not
    // mix with what a test causes. The order of the constants matters: tests address g as element
    // 1. The places 12 and -3 are out of range on purpose.
    ConstantsPopupTest() {
        DeliverAllPendingMessages();
        fApp.ClearUndoAndRedo();
        Document().SetMathConstants({Constant(L"pi", 3.14159265358979, 3, L""),
                                     Constant(L"g", 9.80665, 2, L"m/s²"), Constant(L"k", 1.0 / 3, 12, L""),
                                     Constant(L"n", 2.75, -3, L"mol")});
    }
    GDocument& Document() { return *fApp.GetDocument(); }
    // Goes through fApp rather than Document(), which is not const and cannot be called from here.
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        for (const SMathConstant& constant : fApp.GetDocument()->GetMathConstants())
            names.push_back(constant.name);
        return names;
    }

    ConstantsApplication fApp;
};

} // namespace

TEST_F(ConstantsPopupTest, EveryConstantShowsWithItsPlacesAndUnitsAndTheNamedOneIsFound) {
    // Places outside 0 to 9 show clamped.
    const std::vector<std::wstring> texts = {L"pi = 3.142", L"g = 9.81 m/s²", L"k = 0.333333333",
                                             L"n = 3 mol"};
    // The answer is a position in the whole vector, not among the constants: behind the one entry
    // already there, g is at 2 and n at 4. Names are matched by case, and an empty name finds
    // nothing.
    struct {
        const wchar_t* name;
        int32_t index;
    } const cases[] = {{L"g", 2}, {L"n", 4}, {L"G", -1}, {L"", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::wcslen(c.name)));
        std::vector<std::wstring> strings = {L"already there"};
        EXPECT_EQ(GetMathConstantStrings(strings, c.name), c.index);
        ASSERT_EQ(strings.size(), texts.size() + 1);
        EXPECT_EQ(std::vector<std::wstring>(strings.begin() + 1, strings.end()), texts);
    }

    // The record form shows the record's value, places and units for the constant of its name.
    std::vector<std::wstring> strings;
    // The vector is empty this time, so g is at 1. Its units vanish too, because the record's
    // empty units replace those of the document.
    EXPECT_EQ(GetMathConstantStrings(strings, Constant(L"g", 1.64, 1, L"")), 1);
    EXPECT_EQ(strings[1], L"g = 1.6");
    EXPECT_EQ(strings[0], texts[0]);
    EXPECT_EQ(Document().GetMathConstants()[1].value, 9.80665); // the document keeps its own
    // The function appends, so the vector must be emptied before it is compared as a whole.
    strings.clear();
    // A record whose name matches no constant is not added; the list shows the document's
    // constants unchanged.
    EXPECT_EQ(GetMathConstantStrings(strings, Constant(L"h", 1, 1, L"")), -1);
    EXPECT_EQ(strings, texts);
}

// The pop-up starts with the constants, so g is at 1 and the edit entry comes last. A name that is
// not found falls back to the first constant, pi. The value field ignores the constant's places:
// it shows 9.80665 where the list shows 9.81, and pi with eleven decimals.
TEST_F(ConstantsPopupTest, TheEditEntryRecordsOneUndoStepOnOKAndRefillsThePopupEitherWay) {
    const SMathConstantList before = Document().GetMathConstants();
    const std::wstring editEntry = GetStringByKey(L"IDSX_EDIT_CONSTANTS_COMBO");
    struct {
        const char* what;
        bool confirm;
        const wchar_t* name;
        size_t undoSteps;
        int32_t index;
        const wchar_t* value;
    } const cases[] = {
        {"cancelled", false, L"g", 0, 1, L"9.80665"},
        {"confirmed", true, L"g", 1, 1, L"-7"},
        {"confirmed, the name unknown", true, L"nothing", 1, 0, L"3.14159265359"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous case's edit. It comes before the two clears, so anything the reset
        // itself leaves in the undo list or the notes is not counted.
        Document().SetMathConstants(before);
        fApp.ClearUndoAndRedo();
        fApp.fChangedFrom.clear();
        // Changes g in the record even when the dialog is then cancelled, so the cancelled case
        // proves that the edits are discarded. The any_cast needs exactly this pointer type and
        // throws on another.
        StScriptDialogs dialogs([&](const std::string&, std::any record) {
            (*std::any_cast<SMathConstantList*>(record))[1].value = -7;
            return c.confirm;
        });
        BrowseConstants(fDialog, kPopup, kValueText, c.name);
        ASSERT_EQ(dialogs.Names(), std::vector<std::string>{"OSEditMathConstantsDialog"});
        EXPECT_EQ(fApp.GetUndoCount(), c.undoSteps);
        EXPECT_EQ(Document().GetMathConstants()[1].value, c.confirm ? -7 : 9.80665);
        if (c.confirm) {
            ASSERT_FALSE(fApp.fChangedFrom.empty());
            // The message carries the old list, although the document already holds -7 by the time
            // of this check.
            for (const SMathConstantList& list : fApp.fChangedFrom)
                EXPECT_EQ(list[1].value, 9.80665); // the list before the change
        } else {
            EXPECT_TRUE(fApp.fChangedFrom.empty());
        }
        const std::vector<std::wstring>& items = Control(kPopup).items;
        ASSERT_EQ(items.size(), before.size() + 1);
        EXPECT_EQ(items.back(), editEntry);
        // The new value is formatted with the two places and the units g already had, since the
        // script changed nothing but the value.
        EXPECT_EQ(items[1], c.confirm ? L"g = -7.00 m/s²" : L"g = 9.81 m/s²");
        EXPECT_EQ(Control(kPopup).popupIndex, c.index);
        EXPECT_EQ(Control(kValueText).text, c.value);
    }
}

TEST_F(ConstantsPopupTest, AnEditorThatLeavesNoConstantLeavesOnlyTheEditEntryAndNoValue) {
    // Some text to start with, so that the empty field at the end shows that the call cleared it.
    OSSetControlText(fDialog, kValueText, L"9.8");
    StScriptDialogs dialogs([](const std::string&, std::any record) {
        // Confirming an empty list is valid: the document then has no constants, and with no
        // constant to fall back on, the edit entry at 0 is selected.
        std::any_cast<SMathConstantList*>(record)->clear();
        return true;
    });
    BrowseConstants(fDialog, kPopup, kValueText, L"g");
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(Control(kPopup).items, std::vector<std::wstring>{GetStringByKey(L"IDSX_EDIT_CONSTANTS_COMBO")});
    EXPECT_EQ(Control(kPopup).popupIndex, 0);
    EXPECT_EQ(Control(kValueText).text, L"");
}
