// The options dialogs of the integral, statistics, examine and legend boxes, run by the page's own
// option edits: a responder plays the user through each dialog's logic on a control store.

#include "HelperBoxOptionsTestSupport.h"

using namespace helperboxoptions;

namespace {

// ---- Integral and statistics ----

using G = GHelperIntegralOptionsDlg;
using S = GHelperStatisticsOptionsDlg;

// One dialog of the family: its controls, its edit and its logic played on a record.
struct SBoxKind {
    // The name follows each case in the failure trace and also becomes the suffix of the
    // parameterised test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* dialog;
    // The control ids are data of the kind, so one test body can address the same control in
    // either dialog.
    G::SControlIDs ids;
    std::function<GUIHelperData*(BoxWorld&)> add;
    std::function<bool(BoxWorld&, const std::vector<GUIObject*>&)> edit;
    // The record arrives as std::any because each kind has a record type of its own; the caller
    // takes ownership of the logic returned.
    std::function<G*(SPlatformDialog*, std::any)> open; // a new logic, initialised
    uint32_t helpPage;
};

// Erases the box, record and logic types behind three std::function members, so that SBoxKind
// itself is no template and one test body serves both kinds. Dlg has to be G or derive from it, as
// open hands it back as a G*.
template <class Box, class Record, class Dlg>
SBoxKind MakeKind(const char* name, const char* dialog, G::SControlIDs ids, uint32_t helpPage,
                  bool (GPage::*edit)(const std::vector<GUIObject*>&)) {
    SBoxKind kind{name, dialog, ids, {}, {}, {}, helpPage};
    kind.add = [](BoxWorld& world) -> GUIHelperData* { return world.Add<Box>(); };
    // The member pointer is captured by value and applied to the page of whichever world is
    // passed, so a kind outlives the worlds it is used with.
    kind.edit = [edit](BoxWorld& world, const std::vector<GUIObject*>& boxes) {
        return (world.page->*edit)(boxes);
    };
    kind.open = [](SPlatformDialog* dialog, std::any record) -> G* {
        // The cast needs exactly the pointer type that the page's edit put into the any; another
        // type throws std::bad_any_cast instead of running the logic on a wrong record.
        auto* dlg = new Dlg;
        dlg->Initialize(dialog, std::any_cast<Record*>(record));
        return dlg;
    };
    return kind;
}

const SBoxKind& IntegralKind() {
    // Built on the first call and kept until the program ends. The address is the kind's identity:
    // it is the test parameter, and the document test compares against it.
    static const SBoxKind kind = MakeKind<GUIHelperDataIntegral, SGUIHelperDataIntegralDlgOptions, G>(
        "integral", "OSHelperIntegralOptionsDialog",
        {G::kAppearanceButton, G::kDecimalPlacesRadio, G::kPrecisionPopup, G::kShowObjectBox,
         G::kSigFigsRadio, G::kEntireRangeBox},
        G::kHelpPage, &GPage::EditHelperDataIntegralOptions);
    return kind;
}
const SBoxKind& StatisticsKind() {
    // The same six ids in the same order as for the integral, taken from S. The order is that of
    // G::SControlIDs, since the braces fill it by position.
    static const SBoxKind kind = MakeKind<GUIHelperDataStatistics, SGUIHelperDataStatisticsDlgOptions, S>(
        "statistics", "OSHelperStatisticsOptionsDialog",
        {S::kAppearanceButton, S::kDecimalPlacesRadio, S::kPrecisionPopup, S::kShowObjectBox,
         S::kSigFigsRadio, S::kEntireRangeBox},
        S::kHelpPage, &GPage::EditHelperDataStatisticsOptions);
    return kind;
}

Controls FamilyControls(const G::SControlIDs& ids) {
    // The radio buttons and check boxes are all registered as tri-state controls, which lets
    // showObject open undecided when the boxes disagree.
    return {{ids.precision, EControlKind::kPopup},      {ids.decimalPlaces, EControlKind::kTriState},
            {ids.sigFigs, EControlKind::kTriState},     {ids.showObject, EControlKind::kTriState},
            {ids.entireRange, EControlKind::kTriState}, {ids.appearance, EControlKind::kButton}};
}

// Runs the kind's edit on the boxes with the user's actions played through its logic.
bool EditFamily(BoxWorld& world, const SBoxKind& kind, const std::vector<GUIObject*>& boxes,
                const std::function<bool(G&, const Store&)>& user, AppearanceAnswer* appearance = nullptr) {
    // One responder answers both dialogs: dlg.OnAppearance() opens the appearance dialog while the
    // options dialog is still being answered, so the call comes back in here and is told apart by
    // its name.
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        if (name == "OSAppearanceDialog")
            return appearance != nullptr && AnswerAppearance(*appearance, record);
        EXPECT_EQ(name, kind.dialog);
        // The store is declared before the logic, so the logic is destroyed first and never
        // outlives the controls it was initialised with.
        Store store(FamilyControls(kind.ids));
        std::unique_ptr<G> dlg(kind.open(store.Dialog(), record));
        // A user function that returns false plays Cancel: the && then skips OnOK, and nothing is
        // read back from the controls.
        return user(*dlg, store) && dlg->OnOK();
    });
    return kind.edit(world, boxes);
}

class HelperFamilyOptionsTest : public ::testing::TestWithParam<const SBoxKind*> {};

TEST_P(HelperFamilyOptionsTest, BoxesThatDifferOpenUndecidedAndKeepTheirsUnlessChosen) {
    const SBoxKind& kind = *GetParam();
    BoxWorld world;
    // Both boxes start with significant figures and the same range setting, so the digits and the
    // visibility set below are what they disagree on.
    GUIHelperData* a = kind.add(world);
    GUIHelperData* b = kind.add(world);
    a->SetPrecision(2);
    b->SetPrecision(5);
    b->SetVisible(false);
    const std::vector<GUIObject*> boxes{a, b};
    struct {
        const char* what;
        // Significant figures have no row for zero, so row 2 holds "3" and both boxes end with 3
        // digits.
        int32_t chooseRow; // -1: the digits are left alone; the rows of significant figures start at 1
        bool clickShow;
        int32_t a, b; // digits afterwards
        bool bVisible;
    } const cases[] = {
        {"untouched", -1, false, 2, 5, false},
        {"row \"3\" chosen", 2, false, 3, 3, false},
        {"show clicked", -1, true, 3, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(kind.name) + ": " + c.what);
        // Cleared for each case, so the count below belongs to this edit and not to the steps of
        // earlier ones.
        world.w.brain->ClearUndoAndRedo();
        EXPECT_TRUE(EditFamily(world, kind, boxes, [&](G& dlg, const Store& store) {
            // The opening state is checked in the first case alone: after the second case both
            // boxes have 3 digits and the popup no longer opens undecided.
            if (c.chooseRow < 0 && std::string(c.what) == "untouched") {
                // An index of -1 is a popup with no row chosen, which is how digits of 2 and 5 are
                // shown.
                EXPECT_EQ(store[kind.ids.precision].popupIndex, -1);
                EXPECT_FALSE(store[kind.ids.showObject].definite);
                EXPECT_TRUE(store[kind.ids.entireRange].definite);
                EXPECT_TRUE(store[kind.ids.sigFigs].checked);
                EXPECT_FALSE(store[kind.ids.decimalPlaces].checked);
            }
            if (c.chooseRow >= 0)
                OSSetPopupIndex(store.Dialog(), kind.ids.precision, c.chooseRow);
            if (c.clickShow) {
                // The control's new state is set before the handler runs, in the order a real
                // click would bring them.
                OSTriStateSetState(store.Dialog(), kind.ids.showObject, false, true);
                dlg.OnShowObject();
            }
            dlg.OnHelp();
            return true;
        }));
        // An OK that changed nothing leaves no step to undo.
        EXPECT_EQ(world.w.brain->GetUndoCount(), std::string(c.what) == "untouched" ? 0u : 1u);
        EXPECT_EQ(a->GetPrecision(), c.a);
        EXPECT_EQ(b->GetPrecision(), c.b);
        EXPECT_EQ(b->IsVisible(), c.bVisible);
        EXPECT_EQ(OSLastHelpTopic(), kind.helpPage);
    }
}

TEST_P(HelperFamilyOptionsTest, SwitchingToSignificantFiguresNeverLeavesZeroDigits) {
    const SBoxKind& kind = *GetParam();
    BoxWorld world;
    GUIHelperData* box = kind.add(world);
    // Decimal places are the mode in which zero digits are allowed; the test starts there to carry
    // a 0 into the mode that has none.
    box->SetPrecisionDecimal(true);
    box->SetPrecision(0);
    EXPECT_TRUE(EditFamily(world, kind, {box}, [&](G& dlg, const Store& store) {
        // The reference looks into the store's own state, so the checks below see the list as each
        // handler rebuilds it.
        const SControlState& digits = store[kind.ids.precision];
        EXPECT_EQ(digits.items.front(), L"0");
        EXPECT_EQ(digits.popupIndex, 0);
        dlg.OnSigFigs();
        EXPECT_EQ(digits.items.front(), L"1");
        // Compared by text and not by row, because the same digit sits on different rows in the
        // two modes: "1" is row 0 for significant figures and row 1 for decimal places.
        EXPECT_EQ(digits.items[static_cast<size_t>(digits.popupIndex)], L"1");
        EXPECT_TRUE(store[kind.ids.sigFigs].checked);
        EXPECT_FALSE(store[kind.ids.decimalPlaces].checked);
        // Switching back does not restore the 0 the box came with: the 1 that replaced it is now
        // the choice and moves along to its new row.
        dlg.OnDecimalPlaces();
        EXPECT_EQ(digits.items.front(), L"0");
        EXPECT_EQ(digits.items[static_cast<size_t>(digits.popupIndex)], L"1");
        dlg.OnSigFigs();
        return true;
    }));
    EXPECT_FALSE(box->IsPrecisionDecimal());
    EXPECT_EQ(box->GetPrecision(), 1);

    // Digits the user chose while they were undecided stay chosen across a kind switch.
    GUIHelperData* other = kind.add(world);
    // The first box now has 1 significant figure, so with 6 here the digits open undecided again.
    other->SetPrecision(6);
    EXPECT_TRUE(EditFamily(world, kind, {box, other}, [&](G& dlg, const Store& store) {
        // Row 2 is "3" in the list that starts at "1". The switch to decimal places puts "0" in
        // front, so keeping the row instead of the digit would turn the choice into 2.
        OSSetPopupIndex(store.Dialog(), kind.ids.precision, 2);
        dlg.OnDecimalPlaces();
        EXPECT_EQ(store[kind.ids.precision].popupIndex, 3) << "\"3\" behind the new \"0\"";
        return true;
    }));
    EXPECT_EQ(box->GetPrecision(), 3);
    EXPECT_EQ(other->GetPrecision(), 3);
    EXPECT_TRUE(other->IsPrecisionDecimal());
}

TEST_P(HelperFamilyOptionsTest, TheAppearanceAppliesOnlyWhenBothDialogsAreConfirmed) {
    const SBoxKind& kind = *GetParam();
    BoxWorld world;
    GUIHelperData* box = kind.add(world);
    // Read before any edit, as the size the box must still have after each case with a cancelled
    // dialog.
    const int32_t size = box->GetTextStyle().m_size;
    struct {
        bool appearanceOK, optionsOK;
        int32_t size;
    } const cases[] = {{true, false, size}, {false, true, size}, {true, true, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << kind.name << c.appearanceOK << c.optionsOK);
        AppearanceAnswer answer;
        answer.ok = c.appearanceOK;
        // The edit's answer follows the options dialog alone: in the second case the appearance is
        // cancelled, yet the edit still returns true and the size stays.
        EXPECT_EQ(EditFamily(
                      world, kind, {box},
                      [&](G& dlg, const Store&) {
                          dlg.OnAppearance();
                          return c.optionsOK;
                      },
                      &answer),
                  c.optionsOK);
        // The answer object is new in each case, so one showing per case is expected.
        // AnswerAppearance counts it and copies the layout kind before it decides, which makes
        // both checks hold for the cancelled case too.
        EXPECT_EQ(answer.seen, 1);
        EXPECT_EQ(answer.layout, 2);
        EXPECT_EQ(box->GetTextStyle().m_size, c.size);
    }
    // The colour that AnswerAppearance puts into the record. It is checked after the loop because
    // the last case is the one that applies it.
    const GXColor chosen = GetStandardColor(3);
    EXPECT_EQ(box->GetTextStyle().m_color.red, chosen.red);
    EXPECT_EQ(box->GetTextStyle().m_color.blue, chosen.blue);
}

// The generator turns each kind's name into the test's suffix, so a failure names the box kind
// instead of a bare index.
INSTANTIATE_TEST_SUITE_P(IntegralAndStatistics, HelperFamilyOptionsTest,
                         ::testing::Values(&IntegralKind(), &StatisticsKind()),
                         [](const auto& info) { return std::string(info.param->name); });

TEST(HelperStatisticsOptionsTest, TheStringTablesPrecisionOverridesTheDialog) {
    // The three replacements hold for as long as their objects live, so the override ends with
    // this test and does not reach others.
    StReplaceKeyText ignore(L"IDSX_IGNORE_STATISTICS_OPTIONS", L"1");
    StReplaceKeyText places(L"IDSX_STATISTICS_OPTIONS_DLG_PRECISION", L"3");
    StReplaceKeyText decimal(L"IDSX_STATISTICS_OPTIONS_DLG_IS_DECIMAL", L"1");
    // Stops here if the replaced strings are not taken up, as the checks that follow mean nothing
    // without the override.
    ASSERT_TRUE(HasStatisticsPrecisionOverride());
    const SBoxKind& kind = StatisticsKind();
    SGUIHelperDataStatisticsDlgOptions record;
    record.m_precision = 3;
    record.m_precisionDecimal = true;
    // The logic runs directly on a record with no page or box involved, so what OnOK writes can be
    // read straight from the record.
    Store store(FamilyControls(kind.ids));
    S dlg;
    dlg.Initialize(store.Dialog(), &record);
    ASSERT_TRUE(store[kind.ids.decimalPlaces].checked);
    dlg.OnSigFigs();
    EXPECT_TRUE(store[kind.ids.decimalPlaces].checked) << "the radios do nothing";
    EXPECT_FALSE(store[kind.ids.sigFigs].checked);
    // The controls are changed behind the logic's back, to a row and a mode that differ from the
    // record. OnOK must still leave 3 decimal places, which shows that it does not read them under
    // the override.
    OSSetPopupIndex(store.Dialog(), kind.ids.precision, 7);
    OSSetCheckState(store.Dialog(), kind.ids.decimalPlaces, false);
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(record.m_precision, 3);
    EXPECT_TRUE(record.m_precisionDecimal);

    // Without the override the same actions are read.
    StReplaceKeyText off(L"IDSX_IGNORE_STATISTICS_OPTIONS", L"0");
    dlg.OnSigFigs();
    // With significant figures the list starts at "1", so row 4 gives the 5 digits expected in the
    // record.
    OSSetPopupIndex(store.Dialog(), kind.ids.precision, 4);
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(record.m_precision, 5);
    EXPECT_FALSE(record.m_precisionDecimal);
}

// ---- Examine and legend ----

using E = GHelperExamineOptionsDlg;
using L = GHelperLegendOptionsDlg;

TEST(HelperExamineOptionsTest, ATypedSizeIsKeptWithinTheStandardSizes) {
    BoxWorld world;
    auto* a = new GUIHelperPointsTangent(world.page);
    auto* b = new GUIHelperPointsTangent(world.page);
    world.page->InsertObject(a);
    world.page->InsertObject(b);
    // Both boxes get a record read from a, with the size as the field that differs between them.
    SGUIHelperPointsTangentDlgOptions record = a->GetSGUIHelperPointsTangentDlgOptions();
    record.m_size = 10;
    a->SetSGUIHelperPointsTangentDlgOptions(record);
    record.m_size = 12;
    b->SetSGUIHelperPointsTangentDlgOptions(record);
    const std::wstring fontA = a->GetTextStyle().m_name;
    struct {
        const wchar_t* typed; // null: the size is left undecided
        // Typed sizes end between 8 and 72: "100" becomes 72 and "4" becomes 8, while "abc" counts
        // as too small and also becomes 8. An empty text is no choice, so it leaves 10 and 12 as
        // the undecided case does.
        int32_t a, b;
    } const cases[] = {{nullptr, 10, 12}, {L"", 10, 12},  {L"100", 72, 72},
                       {L"4", 8, 8},      {L"abc", 8, 8}, {L"14", 14, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed != nullptr ? c.typed : L"(undecided)");
        // The sizes are set back to 10 and 12 for each case, so that every dialog opens with boxes
        // that differ.
        record.m_size = 10;
        a->SetSGUIHelperPointsTangentDlgOptions(record);
        record.m_size = 12;
        b->SetSGUIHelperPointsTangentDlgOptions(record);
        world.w.brain->ClearUndoAndRedo();
        StScriptMessageBoxes boxes;
        StScriptDialogs dialogs([&](const std::string& name, std::any options) {
            EXPECT_EQ(name, "OSHelperExamineOptionsDialog");
            // The size control is registered as text because the user can type into it, although
            // it carries a list of sizes as well.
            Store store({{E::kFontPopup, EControlKind::kPopup}, {E::kSizePopup, EControlKind::kText}});
            E dlg;
            dlg.Initialize(store.Dialog(), std::any_cast<SGUIHelperPointsTangentDlgOptions*>(options));
            EXPECT_EQ(store[E::kSizePopup].items.size(), 16u);
            EXPECT_TRUE(store[E::kSizePopup].text.empty()) << "the boxes differ in size";
            EXPECT_TRUE(store[E::kFontPopup].items.empty()) << "this platform lists no fonts";
            if (c.typed != nullptr) {
                store.Type(E::kSizePopup, c.typed);
                dlg.OnSize();
            }
            return dlg.OnOK();
        });
        EXPECT_TRUE(world.page->EditHelperExamineOptions({a, b}));
        // An edit that leaves both sizes as they were leaves no step to undo.
        EXPECT_EQ(world.w.brain->GetUndoCount(), c.a != 10 || c.b != 12 ? 1u : 0u);
        EXPECT_EQ(a->GetSGUIHelperPointsTangentDlgOptions().m_size, c.a);
        EXPECT_EQ(b->GetSGUIHelperPointsTangentDlgOptions().m_size, c.b);
        EXPECT_EQ(a->GetTextStyle().m_name, fontA) << "an empty font list keeps each box's font";
        // A size kept other than typed is told, with the size kept.
        const bool replaced = c.typed != nullptr && *c.typed != L'\0' && std::to_wstring(c.a) != c.typed;
        // An ASSERT, because front() below needs at least one request when a message is expected.
        ASSERT_EQ(boxes.Requests().size(), replaced ? 1u : 0u);
        if (replaced)
            EXPECT_NE(boxes.Requests().front().message.find(L"kept as " + std::to_wstring(c.a)),
                      std::wstring::npos)
                << WideToUTF8String(boxes.Requests().front().message);
    }
}

TEST(HelperLegendOptionsTest, TheFontButtonDecidesAndAnUntouchedMixedButtonKeepsEachFont) {
    BoxWorld world;
    auto* a = new GUIHelperLegend(world.page);
    auto* b = new GUIHelperLegend(world.page);
    world.page->InsertObject(a);
    world.page->InsertObject(b);
    // Both legends are written from this one record, so they share the font name and differ in
    // size alone: the button's family is definite while its size is not.
    SGUIHelperLegendDlgOptions record = GetSGUIHelperLegendDlgOptions(*a);
    const std::wstring font = record.m_fontName;
    struct {
        const char* what;
        bool touch;
        int32_t size; // typed on the button
        // The 100 typed here stays 100 on both legends, unlike the examine box, which would cut it
        // to 72.
        int32_t a, b;
    } const cases[] = {{"untouched", false, 0, 10, 14}, {"set on the button", true, 100, 100, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        record.m_fontSize = 10;
        SetSGUIHelperLegendDlgOptions(*a, record);
        record.m_fontSize = 14;
        SetSGUIHelperLegendDlgOptions(*b, record);
        world.w.brain->ClearUndoAndRedo();
        StScriptDialogs dialogs([&](const std::string& name, std::any options) {
            EXPECT_EQ(name, "OSHelperLegendOptionsDialog");
            Store store({{L::kFontButton, EControlKind::kFontButton}});
            L dlg;
            dlg.Initialize(store.Dialog(), std::any_cast<SGUIHelperLegendDlgOptions*>(options));
            // A reference into the store, so what the user's part writes here is what OnOK later
            // reads from the button.
            SFontButtonFont& shown = store[L::kFontButton].font;
            EXPECT_TRUE(shown.familyDefinite);
            EXPECT_EQ(shown.family, font);
            EXPECT_FALSE(shown.sizeDefinite) << "the button shows the indeterminate text";
            if (c.touch) {
                // The flag is what turns the size into a choice. While it stays false, as in the
                // untouched case, OnOK keeps 10 and 14.
                shown.sizeDefinite = true;
                shown.size = c.size;
            }
            return dlg.OnOK();
        });
        EXPECT_TRUE(world.page->EditHelperLegendOptions({a, b}));
        EXPECT_EQ(world.w.brain->GetUndoCount(), c.touch ? 1u : 0u) << "an untouched edit leaves no step";
        EXPECT_EQ(GetSGUIHelperLegendDlgOptions(*a).m_fontSize, c.a) << "the legend's size is not clamped";
        EXPECT_EQ(GetSGUIHelperLegendDlgOptions(*b).m_fontSize, c.b);
        EXPECT_EQ(GetSGUIHelperLegendDlgOptions(*b).m_fontName, font);
    }
}

// ---- A document's boxes ----

// The boxes page of the fixture names columns and fits that its document no longer has: every dialog
// opens on its box without an assertion, and the calculator without a fit keeps its values.
TEST(HelperBoxDocumentTest, TheFixturesBoxesOpenTheirDialogsWithoutTheirData) {
    BoxWorld world;
    const std::string bytes = ReadTestFile(FixturePath("graph/analysis_boxes.ckdx"));
    // Each byte becomes one wide character with no decoding, because the reader works on a wide
    // stream.
    std::wistringstream in(std::wstring(bytes.begin(), bytes.end()));
    GFileIO reader(in);
    // The mapping is emptied before the read and applied after it, once the page's objects exist,
    // so references between them can be resolved and nothing from an earlier read interferes.
    ClearObjectIDRemapping();
    // The call also moves the reader past the page tag, so it has to come before ReadFromFile.
    ASSERT_EQ(reader.GetNextTag(), kTagPage);
    world.page->ReadFromFile(reader);
    ApplyObjectIDRemapping();
    // The argument is there for its type alone, which is why the calls pass null pointers: a
    // lambda taking auto* cannot be given a template argument directly.
    auto first = [&](auto* type) {
        using Box = std::remove_pointer_t<decltype(type)>;
        for (GStdObject* child : world.page->GetChildList())
            if (auto* box = dynamic_cast<Box*>(child))
                return box;
        // The cast keeps the return type the same as in the loop, as the deduced type of a lambda
        // must agree in each return. A null result is caught by the ASSERT below.
        return static_cast<Box*>(nullptr);
    };
    auto* calc = first(static_cast<GUIHelperDataInterpCalc*>(nullptr));
    auto* stats = first(static_cast<GUIHelperDataStatistics*>(nullptr));
    auto* integral = first(static_cast<GUIHelperDataIntegral*>(nullptr));
    auto* examine = first(static_cast<GUIHelperPointsTangent*>(nullptr));
    ASSERT_TRUE(calc != nullptr && stats != nullptr && integral != nullptr && examine != nullptr);

    StRecordAssertions assertions;
    // Cleared once for all the edits that follow, so the count at the end is their sum.
    world.w.brain->ClearUndoAndRedo();
    EXPECT_TRUE(EditCalc(world, calc, [&](I& dlg, const Store& store) {
        EXPECT_TRUE(store[I::kCurveFitPopup].items.empty());
        store.Type(I::kYValueEdit, L"1");
        dlg.OnValueY();
        // With no fit to compute from, a typed number does not enable OK. The responder confirms
        // anyway, to show that the record then stays as it was.
        EXPECT_FALSE(store[I::kOKButton].enabled);
        return true;
    }));
    // Compared exactly: the sum is 0.30000000000000004 and not 0.3, so a value that had passed
    // through a shortened text would fail here.
    EXPECT_EQ(calc->mYValue, 0.1 + 0.2);
    EXPECT_TRUE(std::isnan(calc->mXValue));

    for (const SBoxKind* kind : {&IntegralKind(), &StatisticsKind()}) {
        SCOPED_TRACE(kind->name);
        GUIHelperData* box = kind == &IntegralKind() ? static_cast<GUIHelperData*>(integral) : stats;
        EXPECT_TRUE(EditFamily(world, *kind, {box}, [&](G& dlg, const Store& store) {
            dlg.OnDecimalPlaces();
            // After the switch to decimal places the list starts at "0", so row 2 stands for 2
            // digits here and not 3.
            OSSetPopupIndex(store.Dialog(), kind->ids.precision, 2);
            return true;
        }));
        EXPECT_TRUE(box->IsPrecisionDecimal());
        EXPECT_EQ(box->GetPrecision(), 2);
    }

    StScriptDialogs dialogs([&](const std::string&, std::any options) {
        Store store({{E::kFontPopup, EControlKind::kPopup}, {E::kSizePopup, EControlKind::kText}});
        E dlg;
        dlg.Initialize(store.Dialog(), std::any_cast<SGUIHelperPointsTangentDlgOptions*>(options));
        // OnSize is not called, so the typed 100 is still in the control when OK is pressed, and
        // OnOK itself has to bring it down to 72.
        store.Type(E::kSizePopup, L"100");
        return dlg.OnOK();
    });
    EXPECT_TRUE(world.page->EditHelperExamineOptions({examine}));
    EXPECT_EQ(examine->GetSGUIHelperPointsTangentDlgOptions().m_size, 72);
    // The calculator kept its values: its edit left no step.
    EXPECT_EQ(world.w.brain->GetUndoCount(), 3u);
    EXPECT_EQ(assertions.Count(), 0u);
}

} // namespace
