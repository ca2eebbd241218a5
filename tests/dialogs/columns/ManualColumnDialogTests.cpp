// The manual-column dialog run by the data world's real commands (new column, column edit) on the
// calculated-columns document, with a responder playing the user through the dialog's logic and its
// three pages on one control store: generated sequences and their cell count, date types, names
// taken in a target data set, the looks of columns added to several data sets, the page of the
// first failure, the page an edit reopens on, and the command's undo step.

#include "CatalogueSensor.h"
#include "ColumnCommandsTestWorld.h"
#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "core/GFileRef.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SColumnOptions.h"
#include "dialogs/columns/GColumnOptionsPanel.h"
#include "dialogs/columns/GDataSetsPanel.h"
#include "dialogs/columns/GManualColumnDefPanel.h"
#include "dialogs/columns/GManualColumnOptsDlg.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using CommandWorld = columns_test::CommandWorldOver<GApplicationBrain>;
using P = GManualColumnDefPanel;
using S = GDataSetsPanel;

constexpr int32_t kYes = -8;
constexpr int32_t kNo = -9;
constexpr int32_t kErrorBars = 1509; // the options page's error-bar box and value
constexpr int32_t kErrorValue = 1510;

// One store holding the controls of all three pages.
SPlatformDialog* NewDialogStore() {
    SPlatformDialog* dialog = OSNewDialogStore();
    for (int32_t id : {P::kLongName, P::kShortName, P::kUnits, P::kUnitsLabel, P::kTimeFormatLabel,
                       P::kSensorText, P::kParameter1Label, P::kParameter2Label, P::kParameter3Label,
                       P::kParameter1, P::kParameter2, P::kParameter3, P::kCellCountLabel, P::kCellCount})
        OSAddControl(dialog, id, EControlKind::kText);
    for (int32_t id : {P::kUnitsPopup, P::kDataType, P::kTimeFormat, P::kGenerateType, P::kNameStart})
        OSAddControl(dialog, id, EControlKind::kPopup);
    for (int32_t id : {P::kProtect, P::kGenerate})
        OSAddControl(dialog, id, EControlKind::kTriState);
    for (int32_t id :
         {P::kLongNameSymbol, P::kShortNameSymbol, P::kUnitsSymbol, P::kIdentify, P::kShowLiveReadout})
        OSAddControl(dialog, id, EControlKind::kButton);
    // The column-options page.
    for (int32_t id : {1503, 1506, 1515, 1518, 1520, 1521, 1523})
        OSAddControl(dialog, id, EControlKind::kPopup);
    for (int32_t id : {1505, 1508, 1511, 1513, 1514, 1516, 1517, 1522})
        OSAddControl(dialog, id, EControlKind::kButton);
    for (int32_t id : {1507, kErrorBars})
        OSAddControl(dialog, id, EControlKind::kTriState);
    for (int32_t id : {kErrorValue, 1512, 1519})
        OSAddControl(dialog, id, EControlKind::kText);
    OSAddControl(dialog, 1504, EControlKind::kColorButton);
    // The data-sets page.
    OSAddControl(dialog, S::kAddToNew, EControlKind::kButton);
    for (int32_t id : {S::kNewDataSetName, S::kInstructions})
        OSAddControl(dialog, id, EControlKind::kText);
    OSAddControl(dialog, S::kDataSetTree, EControlKind::kColumnTree);
    return dialog;
}

// One showing of the dialog as the user sees it.
struct Session {
    SPlatformDialog* dialog;
    SColumnOptions& record;
    GManualColumnDefPanel& definition;
    int32_t presses; // OK presses so far

    SControlState& C(int32_t id) { return *OSControlState(dialog, id); }
    void Type(int32_t id, const std::wstring& text) { C(id).text = text; }
    void Choose(int32_t popup, int32_t index) { OSSetPopupIndex(dialog, popup, index); }
    void Click(int32_t triState) { C(triState).checked = !C(triState).checked; }
    // Generating on, a sequence from start to end by increment, typed.
    void Sequence(const std::wstring& start, const std::wstring& end, const std::wstring& increment) {
        Click(P::kGenerate);
        definition.OnGenerateCheck();
        Choose(P::kGenerateType, 0);
        definition.OnGenerateTypeChanged();
        Type(P::kParameter1, start);
        definition.OnStartEdit();
        Type(P::kParameter2, end);
        definition.OnEndEdit();
        Type(P::kParameter3, increment);
        definition.OnIncrementEdit();
    }
};

// The user's turn: acts on the open dialog, answers true to press OK, false to cancel. Called again
// after every refused OK.
using User = std::function<bool(Session&)>;

class ManualColumnDialogTest : public ::testing::Test {
protected:
    ManualColumnDialogTest() {
        GDocument* document = w.brain->GetDocument();
        const std::string path = FixturePath("documents/calc_columns.ckdx");
        GFileRef file(std::wstring(path.begin(), path.end()));
        std::wstring name;
        EXPECT_TRUE(document->OpenFile(&file, false, name, false));
        DeliverAllPendingMessages();
        run1 = w.world->GetDataSetByID(w.world->GetDataSetID(L"Run 1"));
        EXPECT_NE(run1, nullptr);
        w.brain->ClearUndoAndRedo();
    }
    ~ManualColumnDialogTest() override { gLastManualColumnOptsPage = 0; }

    // Runs the dialog for whichever command asks for it; answers whether it was shown. before changes
    // the record as the caller built it.
    void Respond(const User& user, bool* shown, const std::function<void(SColumnOptions&)>& before = {}) {
        dialogs = std::make_unique<StScriptDialogs>(
            [this, user, shown, before](const std::string& name, std::any options) {
                if (name != "OSManualColumnDialog")
                    return false;
                *shown = true;
                auto* record = std::any_cast<SColumnOptions*>(options);
                if (before)
                    before(*record);
                SPlatformDialog* dialog = NewDialogStore();
                GManualColumnDefPanel definition;
                GColumnOptionsPanel look;
                GDataSetsPanel dataSets;
                GManualColumnOptsDlg dlg;
                const bool editing = record->m_bEdit;
                dlg.Initialize(dialog, record, &definition, &look, editing ? nullptr : &dataSets);
                openedOnPage = OSGetActivePageIndex(dialog);
                definition.Initialize(dialog, record);
                definition.SetControls();
                look.InitIDs(dialog, &record->m_displayOptions, editing, false);
                look.SetControls();
                if (!editing) {
                    dataSets.Initialize(dialog, record);
                    dataSets.SetControls();
                }
                Session session{dialog, *record, definition, 0};
                bool ok = false;
                for (int32_t round = 0; round < 4 && !ok; ++round) {
                    if (!user(session))
                        break;
                    definition.GetControls();
                    look.GetControls();
                    if (!editing)
                        dataSets.GetControls();
                    ++session.presses;
                    ok = dlg.OnOK();
                    lastPage = OSGetActivePageIndex(dialog);
                    lastFocus = OSFocusedControl(dialog);
                }
                OSDeleteDialogStore(dialog);
                return ok;
            });
    }
    bool NewColumn(const User& user, std::vector<uint32_t> targets = {}) {
        bool shown = false;
        Respond(user, &shown);
        if (targets.empty())
            targets = {run1->GetID()};
        w.world->NewManualColumn(&targets);
        dialogs.reset();
        return shown;
    }
    bool EditColumn(GColumn* column, const User& user,
                    const std::function<void(SColumnOptions&)>& before = {}) {
        bool shown = false;
        Respond(user, &shown, before);
        const std::vector<uint32_t> ids{column->GetID()};
        w.world->EditManualColumns(&ids);
        dialogs.reset();
        return shown;
    }
    // The columns of the data set that the document did not bring.
    std::vector<GColumn*> Added(GDataSet* set, size_t before) {
        std::vector<GColumn*> columns;
        const std::vector<uint32_t> ids = set->GetColumnIDs(true);
        for (size_t i = before; i < ids.size(); ++i)
            columns.push_back(GetColumnFromID(ids[i]));
        return columns;
    }
    GDataSet* AddRun(const std::wstring& name, const std::wstring& column) {
        GDataSet* set = w.NewSet(name);
        w.AddColumn(set, column, {0, 1});
        w.brain->ClearUndoAndRedo();
        return set;
    }

    CommandWorld w;
    GDataSet* run1 = nullptr;
    std::unique_ptr<StScriptDialogs> dialogs;
    int32_t openedOnPage = -1;
    int32_t lastPage = -1;
    int32_t lastFocus = 0;
};

bool MessageHasKey(const SMessageBoxRequest& box, const wchar_t* key) {
    const std::wstring text = GetStringByKey(key);
    const size_t cut = text.find(L'^');
    return box.message.find(text.substr(0, cut)) != std::wstring::npos;
}

// The cell count follows the typed sequence, a negative increment counting as its size; too many
// cells are refused, many are asked about, and No keeps the dialog open on the start value. An
// increment whose sign leads away from the end is refused on the increment, never turned.
TEST_F(ManualColumnDialogTest, SequencesShowTheirCellCountAndLongOnesAreRefusedOrAsked) {
    struct Case {
        const wchar_t *start, *end, *increment, *shown;
        std::deque<int> answers;
        const wchar_t* message; // nullptr: none
        bool accepted;
        uint32_t rows;
    } cases[] = {
        {L"0", L"10", L"0.5", L"21", {}, nullptr, true, 21},
        // Settings OK refuses show no count.
        {L"0", L"10", L"-0.5", L"", {}, L"IDSX_ERROR_INCREMENT_UP", false, 0},
        {L"10", L"0", L"0.5", L"", {}, L"IDSX_ERROR_INCREMENT_DOWN", false, 0},
        {L"1", L"100", L"-1", L"", {}, L"IDSX_ERROR_INCREMENT_UP", false, 0},
        {L"5", L"5", L"1", L"", {}, L"IDSX_ERROR_START_SAME_AS_END", false, 0},
        {L"0", L"10", L"0", L"", {}, L"IDSX_ERROR_ZERO_INCREMENT", false, 0},
        {L"10", L"0", L"-0.5", L"21", {}, nullptr, true, 21},
        // A step that reaches the end only within rounding still counts it, as the column makes it.
        {L"0", L"0.3", L"0.1", L"4", {}, nullptr, true, 4},
        {L"0", L"1", L"0.000001", L"1000000", {}, L"IDSX_TOO_MANY_CELLS", false, 0},
        {L"1", L"0", L"-0.000001", L"1000000", {}, L"IDSX_TOO_MANY_CELLS", false, 0},
        {L"0", L"35999", L"1", L"36000", {kNo}, L"IDSX_WARNING_A_LOT_OF_CELLS", false, 0},
        {L"0", L"35999", L"1", L"36000", {kYes}, L"IDSX_WARNING_A_LOT_OF_CELLS", true, 36000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.start) + L" " + c.end + L" " + c.increment);
        const size_t before = run1->GetColumnIDs(true).size();
        StScriptMessageBoxes boxes(c.answers);
        std::wstring shown;
        ASSERT_TRUE(NewColumn([&](Session& s) {
            if (s.presses > 0)
                return false; // the refused dialog is cancelled
            s.Sequence(c.start, c.end, c.increment);
            shown = s.C(P::kCellCount).text;
            EXPECT_TRUE(s.C(P::kCellCount).shown);
            return true;
        }));
        EXPECT_EQ(shown, c.shown);
        ASSERT_EQ(boxes.Requests().size(), c.message ? 1u : 0u);
        if (c.message)
            EXPECT_TRUE(MessageHasKey(boxes.Requests()[0], c.message)) << boxes.Requests()[0].message;
        const std::vector<GColumn*> added = Added(run1, before);
        ASSERT_EQ(added.size(), c.accepted ? 1u : 0u);
        if (c.accepted) {
            EXPECT_EQ(added[0]->GetNumValidCells(), c.rows);
        } else {
            EXPECT_EQ(lastPage, 0);
            EXPECT_EQ(lastFocus, std::wstring(c.message).find(L"INCREMENT") != std::wstring::npos
                                     ? P::kParameter3
                                     : P::kParameter1);
        }
    }
}

// A date or time type cannot be generated: the box turns off and is disabled, and the format popup
// lists that type's formats; numeric enables the box again, still off.
TEST_F(ManualColumnDialogTest, ADateTypeStopsGeneratingAndNumericOffersItAgain) {
    const size_t before = run1->GetColumnIDs(true).size();
    ASSERT_TRUE(NewColumn([&](Session& s) {
        s.Click(P::kGenerate);
        s.definition.OnGenerateCheck();
        EXPECT_TRUE(s.C(P::kGenerateType).enabled);
        EXPECT_FALSE(s.C(P::kTimeFormat).shown);

        s.Choose(P::kDataType, P::kDate);
        s.definition.OnDataTypeChanged();
        EXPECT_FALSE(s.C(P::kGenerate).enabled);
        EXPECT_FALSE(s.C(P::kGenerate).checked);
        EXPECT_FALSE(s.C(P::kGenerateType).enabled);
        EXPECT_TRUE(s.C(P::kTimeFormat).shown);
        EXPECT_EQ(s.C(P::kTimeFormat).items.front(), GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_DATE"));
        EXPECT_EQ(s.C(P::kTimeFormat).popupIndex, 0);
        EXPECT_TRUE(s.record.m_displayOptions.m_bTimeOfDay);

        s.Choose(P::kDataType, P::kNumeric);
        s.definition.OnDataTypeChanged();
        EXPECT_TRUE(s.C(P::kGenerate).enabled);
        EXPECT_FALSE(s.C(P::kGenerate).checked);
        EXPECT_FALSE(s.C(P::kTimeFormat).shown);
        EXPECT_FALSE(s.record.m_displayOptions.m_bTimeOfDay);

        s.Choose(P::kDataType, P::kTimeOfDay);
        s.definition.OnDataTypeChanged();
        return true;
    }));
    const std::vector<GColumn*> added = Added(run1, before);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->GetDataType(), P::kTimeOfDay);
    EXPECT_EQ(added[0]->GetNumValidCells(), 0u);
}

// Name lists count 12 months or 7 days when the user picks the type; the count the record holds
// shows only when the dialog opens.
TEST_F(ManualColumnDialogTest, NameTypesShowTheirListLengthAndTheStoredCountOnlyAtOpening) {
    GColumn* time = run1->GetColumnByName(L"Time");
    ASSERT_NE(time, nullptr);
    ASSERT_TRUE(EditColumn(
        time,
        [&](Session& s) {
            EXPECT_EQ(s.C(P::kGenerateType).items.size(), 8u);
            EXPECT_EQ(s.C(P::kParameter2).text, L"3");
            EXPECT_EQ(s.C(P::kNameStart).popupIndex, 2);
            EXPECT_FALSE(s.C(P::kParameter3).shown);
            struct {
                int32_t type;
                const wchar_t* count;
                size_t names;
                const wchar_t* first;
            } cases[] = {{4, L"7", 7, L"IDSX_DAY_OF_WEEK_NAME"},
                         {2, L"12", 12, L"IDSX_MONTH_NAME"},
                         {5, L"7", 7, L"IDSX_SHORT_DAY_OF_WEEK_NAME"},
                         {3, L"12", 12, L"IDSX_SHORT_MONTH_NAME"}};
            for (const auto& c : cases) {
                s.Choose(P::kGenerateType, c.type);
                s.definition.OnGenerateTypeChanged();
                EXPECT_EQ(s.C(P::kParameter2).text, c.count) << c.type;
                EXPECT_EQ(s.C(P::kNameStart).items.size(), c.names) << c.type;
                if (!s.C(P::kNameStart).items.empty())
                    EXPECT_EQ(s.C(P::kNameStart).items[0], GetStringByKey(c.first));
                EXPECT_EQ(s.C(P::kNameStart).popupIndex, 0);
                EXPECT_TRUE(s.C(P::kNameStart).shown);
                EXPECT_FALSE(s.C(P::kCellCount).shown);
            }
            s.Choose(P::kGenerateType, 0);
            s.definition.OnGenerateTypeChanged();
            EXPECT_TRUE(s.C(P::kParameter3).shown);
            EXPECT_TRUE(s.C(P::kCellCount).shown);
            return false;
        },
        [](SColumnOptions& record) {
            record.m_generateType = 4;
            record.m_number = 3;
            record.m_nameStart = 2;
        }));
}

// A new column's name must be free in every data set it goes to.
TEST_F(ManualColumnDialogTest, ANameTakenInEitherTargetDataSetIsRefused) {
    GDataSet* run2 = AddRun(L"Run 2", L"Pressure");
    struct Case {
        const wchar_t* name;
        bool accepted;
    } cases[] = {{L"Gate", false}, {L"Pressure", false}, {L"Force", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StScriptMessageBoxes boxes;
        const size_t before1 = run1->GetColumnIDs(true).size(), before2 = run2->GetColumnIDs(true).size();
        ASSERT_TRUE(NewColumn(
            [&](Session& s) {
                if (s.presses > 0) {
                    EXPECT_EQ(s.C(P::kLongName).selectionStart, 0);
                    EXPECT_EQ(s.C(P::kLongName).selectionEnd,
                              static_cast<int32_t>(std::wstring(c.name).size()));
                    return false;
                }
                s.Type(P::kLongName, c.name);
                return true;
            },
            {run1->GetID(), run2->GetID()}));
        EXPECT_EQ(Added(run1, before1).size(), c.accepted ? 1u : 0u);
        EXPECT_EQ(Added(run2, before2).size(), c.accepted ? 1u : 0u);
        if (!c.accepted) {
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_TRUE(MessageHasKey(boxes.Requests()[0], L"IDSX_NAMES_MUST_BE_UNIQUE_ERROR"));
            EXPECT_NE(boxes.Requests()[0].message.find(c.name), std::wstring::npos);
            EXPECT_EQ(lastPage, 0);
            EXPECT_EQ(lastFocus, P::kLongName);
        }
    }
}

// Added to three data sets, each new column takes the colour of its own data set and a marker of
// its own.
TEST_F(ManualColumnDialogTest, ColumnsAddedToThreeDataSetsKeepTheirDataSetsLooks) {
    std::vector<GDataSet*> sets{run1, AddRun(L"Run 2", L"Time"), AddRun(L"Run 3", L"Time")};
    std::vector<uint32_t> ids;
    std::vector<size_t> before;
    std::vector<GXColor> colors(3);
    std::vector<int32_t> styles(3);
    for (size_t i = 0; i < sets.size(); ++i) {
        ids.push_back(sets[i]->GetID());
        before.push_back(sets[i]->GetColumnIDs(true).size());
        w.world->GetNewColumnLook(colors[i], styles[i], ids.back());
    }
    ASSERT_FALSE(AreColorsEqual(colors[0], colors[1]) && AreColorsEqual(colors[1], colors[2]));
    ASSERT_TRUE(NewColumn(
        [&](Session& s) {
            EXPECT_EQ(s.C(S::kDataSetTree).treeSelection.size(), 3u);
            return true;
        },
        ids));
    std::vector<int32_t> addedStyles;
    for (size_t i = 0; i < sets.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<GColumn*> added = Added(sets[i], before[i]);
        ASSERT_EQ(added.size(), 1u);
        EXPECT_TRUE(AreColorsEqual(added[0]->GetDisplayOptions().m_color, colors[i]));
        addedStyles.push_back(added[0]->GetDisplayOptions().m_pointStyle);
    }
    // Markers come from the world's least-used style as each column is made: three different ones.
    ASSERT_EQ(addedStyles.size(), 3u);
    EXPECT_EQ(addedStyles[0], styles[0]);
    EXPECT_NE(addedStyles[0], addedStyles[1]);
    EXPECT_NE(addedStyles[1], addedStyles[2]);
    EXPECT_NE(addedStyles[0], addedStyles[2]);
}

// OK shows the page of the first failure, in page order, with the focus in the control at fault.
TEST_F(ManualColumnDialogTest, OKShowsThePageOfTheFirstFailure) {
    struct Case {
        const char* what;
        std::function<void(Session&)> spoil;
        int32_t page, focus;
    } cases[] = {
        {"definition before options",
         [](Session& s) {
             s.Type(P::kLongName, L"");
             s.Click(kErrorBars);
             OSTriStateOnClick(s.dialog, kErrorBars);
             s.Type(kErrorValue, L"abc");
         },
         0, P::kLongName},
        {"options",
         [](Session& s) {
             s.Click(kErrorBars);
             OSTriStateOnClick(s.dialog, kErrorBars);
             s.Type(kErrorValue, L"abc");
         },
         1, kErrorValue},
        {"no data set ticked", [](Session& s) { s.C(S::kDataSetTree).treeSelection.clear(); }, 2,
         S::kDataSetTree},
        {"a new data set without a name",
         [](Session& s) {
             s.C(S::kAddToNew).checked = true;
             s.Type(S::kNewDataSetName, L"");
         },
         2, S::kNewDataSetName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StScriptMessageBoxes boxes;
        const size_t before = run1->GetColumnIDs(true).size();
        ASSERT_TRUE(NewColumn([&](Session& s) {
            if (s.presses > 0)
                return false;
            OSSetActivePageIndex(s.dialog, 1);
            c.spoil(s);
            return true;
        }));
        EXPECT_EQ(lastPage, c.page);
        EXPECT_EQ(lastFocus, c.focus);
        EXPECT_EQ(Added(run1, before).size(), 0u);
    }
}

// Generating into a column that holds data asks first; No turns generating off and keeps the
// dialog open on the generate box, and the next OK keeps the values.
TEST_F(ManualColumnDialogTest, NoToReplacingTheValuesTurnsGeneratingOff) {
    GColumn* gate = run1->GetColumnByName(L"Gate");
    ASSERT_NE(gate, nullptr);
    const std::vector<double> values = gate->GetValuesWithNANs();
    ASSERT_GT(values.size(), 1u);
    StScriptMessageBoxes boxes({kNo});
    ASSERT_TRUE(EditColumn(gate, [&](Session& s) {
        if (s.presses == 0) {
            s.Sequence(L"1", L"5", L"1");
            return true;
        }
        EXPECT_EQ(lastPage, 0);
        EXPECT_EQ(lastFocus, P::kGenerate);
        EXPECT_FALSE(s.C(P::kGenerate).checked);
        EXPECT_FALSE(s.C(P::kParameter1).enabled);
        return true;
    }));
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_TRUE(MessageHasKey(boxes.Requests()[0], L"IDSX_GENERATE_WILL_WIPEOUT_DATA"));
    GColumn* after = w.world->GetDataSetByID(w.world->GetDataSetID(L"Run 1"))->GetColumnByName(L"Gate");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetValuesWithNANs(), values);
}

// An edit confirmed on the options page reopens the next edit there; a cancelled one changes
// nothing; new columns open on the first page.
TEST_F(ManualColumnDialogTest, AnEditReopensOnThePageShownAtItsLastOK) {
    GColumn* time = run1->GetColumnByName(L"Time");
    ASSERT_NE(time, nullptr);
    const auto onPage = [](int32_t page, bool ok) {
        return [page, ok](Session& s) {
            OSSetActivePageIndex(s.dialog, page);
            return ok;
        };
    };
    ASSERT_TRUE(EditColumn(time, onPage(1, true)));
    EXPECT_EQ(openedOnPage, 0);
    ASSERT_TRUE(EditColumn(time, onPage(0, false)));
    EXPECT_EQ(openedOnPage, 1);
    ASSERT_TRUE(EditColumn(time, onPage(0, true)));
    EXPECT_EQ(openedOnPage, 1);
    ASSERT_TRUE(EditColumn(time, onPage(1, false)));
    EXPECT_EQ(openedOnPage, 0);
    gLastManualColumnOptsPage = 1;
    ASSERT_TRUE(NewColumn(onPage(0, false)));
    EXPECT_NE(openedOnPage, 1);
}

// Each command is one undo step under its own name, and undoing it restores the document.
TEST_F(ManualColumnDialogTest, EachCommandIsOneUndoStep) {
    const size_t before = run1->GetColumnIDs(true).size();
    ASSERT_TRUE(NewColumn([](Session& s) {
        s.Type(P::kLongName, L"Force");
        s.Sequence(L"1", L"5", L"1");
        return true;
    }));
    ASSERT_EQ(Added(run1, before).size(), 1u);
    EXPECT_EQ(Added(run1, before)[0]->GetNumValidCells(), 5u);
    EXPECT_NE(w.brain->GetUndoMenuText().find(GetStringByKey(L"IDSX_NEWMANUALCOLUMNS")), std::wstring::npos);
    w.brain->DoAppUndo();
    run1 = w.world->GetDataSetByID(w.world->GetDataSetID(L"Run 1"));
    ASSERT_NE(run1, nullptr);
    EXPECT_EQ(run1->GetColumnIDs(true).size(), before);
    EXPECT_EQ(run1->GetColumnByName(L"Force"), nullptr);

    GColumn* time = run1->GetColumnByName(L"Time");
    ASSERT_NE(time, nullptr);
    ASSERT_TRUE(EditColumn(time, [](Session& s) {
        s.Type(P::kLongName, L"Clock");
        return true;
    }));
    EXPECT_NE(run1->GetColumnByName(L"Clock"), nullptr);
    EXPECT_NE(w.brain->GetUndoMenuText().find(GetStringByKey(L"IDSX_CURRENTCOLUMNOPTIONS")),
              std::wstring::npos);
    w.brain->DoAppUndo();
    run1 = w.world->GetDataSetByID(w.world->GetDataSetID(L"Run 1"));
    ASSERT_NE(run1, nullptr);
    EXPECT_NE(run1->GetColumnByName(L"Time"), nullptr);
    EXPECT_EQ(run1->GetColumnByName(L"Clock"), nullptr);
}

// Help follows the page shown; the definition page's topic depends on editing.
TEST_F(ManualColumnDialogTest, HelpFollowsThePageShown) {
    GColumn* time = run1->GetColumnByName(L"Time");
    ASSERT_NE(time, nullptr);
    std::vector<uint32_t> topics;
    const auto help = [&](Session& s) {
        GManualColumnOptsDlg dlg;
        GColumnOptionsPanel look;
        look.InitIDs(s.dialog, &s.record.m_displayOptions, s.record.m_bEdit, false);
        GDataSetsPanel dataSets;
        dlg.Initialize(s.dialog, &s.record, &s.definition, &look, &dataSets);
        for (int32_t page : {0, 1, 2}) {
            OSSetActivePageIndex(s.dialog, page);
            dlg.OnHelp();
            topics.push_back(OSLastHelpTopic());
        }
        return false;
    };
    ASSERT_TRUE(NewColumn(help));
    ASSERT_TRUE(EditColumn(time, help));
    EXPECT_EQ(topics, (std::vector<uint32_t>{8, 9, 10, 41, 43, 10}));
}

// A connected interface whose identifications are counted.
class IdentifyingSource : public GKDXSource {
public:
    explicit IdentifyingSource(GStdObject* parent) : GKDXSource(kTypeSourceKDXTessaro, parent) {}
    void Identify() override { ++identifications; }
    int identifications = 0;
};

// A sensor column: the sensor's description and its identify button show; the units popup stays
// disabled for the spectrometer's wavelength sensor only; Identify asks the interface once and has
// the brain start the source's poll, the button left as it was.
TEST_F(ManualColumnDialogTest, ASensorColumnOffersIdentifyAndKeepsTheWavelengthUnits) {
    ASSERT_TRUE(LoadTextsAndCatalogue());
    GKDXBrain* brain = GetKDXBrain(true);
    ASSERT_NE(brain, nullptr);
    struct Case {
        const wchar_t* sensor;
        const wchar_t* column;
        bool unitsChangeable;
    } cases[] = {{L"OO_WAVE", L"Gate", false}, {L"TMP", L"Time", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensor);
        auto* source =
            static_cast<IdentifyingSource*>(brain->AddSource(std::make_unique<IdentifyingSource>(brain)));
        source->SetPortType(0);
        GColumn* column = run1->GetColumnByName(c.column);
        ASSERT_NE(column, nullptr);
        std::unique_ptr<GKDXSensor> sensor = CatalogueSensor(c.sensor, source->GetID(), 1);
        SetColumnIDs(*sensor, {column->GetID()});
        brain->AddSensor(std::move(sensor));
        ASSERT_TRUE(EditColumn(
            column,
            [&](Session& s) {
                EXPECT_TRUE(s.record.m_bHasSensor);
                EXPECT_TRUE(s.C(P::kSensorText).shown);
                EXPECT_FALSE(s.C(P::kSensorText).text.empty());
                EXPECT_FALSE(s.C(P::kDataType).enabled);
                EXPECT_FALSE(s.C(P::kUnits).shown);
                EXPECT_TRUE(s.C(P::kUnitsPopup).shown);
                EXPECT_EQ(s.C(P::kUnitsPopup).enabled, c.unitsChangeable);
                EXPECT_TRUE(s.C(P::kIdentify).enabled);
                EXPECT_FALSE(source->IsPollTimerRunning());
                s.definition.OnIdentify();
                EXPECT_EQ(source->identifications, 1);
                EXPECT_TRUE(source->IsPollTimerRunning());
                EXPECT_TRUE(s.C(P::kIdentify).enabled);
                // Within the poll window the interface is not asked again.
                s.definition.OnIdentify();
                EXPECT_EQ(source->identifications, 1);
                return false;
            },
            [](SColumnOptions& record) {
                // A sensor without unit conversions of its own still gets a choice to show.
                if (record.m_conversionNames.empty())
                    record.m_conversionNames = {L"nm", L"um"};
            }));
    }
}

// A motion detector's column shows its live readout by the application's choice: the edit that
// ticks it makes that the choice, and Undo and Redo give both back as each step left them.
TEST_F(ManualColumnDialogTest, UndoAndRedoGiveAMotionDetectorsColumnItsLiveReadoutBack) {
    ASSERT_TRUE(LoadTextsAndCatalogue());
    GKDXBrain* brain = GetKDXBrain(true);
    GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    ASSERT_TRUE(brain != nullptr && prefs != nullptr);
    prefs->m_bEnableMDLiveReadouts = false;
    auto* source = brain->AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXTessaro, brain));
    GColumn* position =
        brain->FindOrCreateLatestDataSet()->AddNewColumn(L"Position", L"Pos", L"m", false, true);
    const uint32_t id = position->GetID();
    auto sensor = CatalogueSensor(L"USB_MD", source->GetID(), 1);
    SetColumnIDs(*sensor, {id});
    brain->AddSensor(std::move(sensor));
    position->AddListener(brain->GetID()); // as for its sensors' columns
    w.brain->ClearUndoAndRedo();
    ASSERT_TRUE(EditColumn(position, [](Session& s) {
        EXPECT_TRUE(s.C(P::kShowLiveReadout).shown && !s.C(P::kShowLiveReadout).checked);
        s.Click(P::kShowLiveReadout);
        return true;
    }));
    // The last Undo leaves the choice off for later tests.
    for (const char* step : {"the edit", "Undo", "Redo", "Undo"}) {
        if (step[0] == 'U')
            w.brain->DoAppUndo();
        else if (step[0] == 'R')
            w.brain->DoAppRedo();
        const bool shown = step[0] != 'U';
        GColumn* column = GetColumnFromID(id);
        ASSERT_NE(column, nullptr) << step;
        EXPECT_EQ(prefs->m_bEnableMDLiveReadouts, shown) << step;
        EXPECT_EQ(column->GetShowLiveReadout(), shown) << step;
    }
}

} // namespace

// A latitude or longitude column is named, with its units, by the coordinate display type, and read
// back (by Redo or an open) so named again: the dialog offers its names and units greyed, and what
// is typed there all the same is not taken, so that Undo and Redo give back what the edit left.
TEST_F(ManualColumnDialogTest, ALatitudeColumnKeepsTheNamesAndUnitsOfItsDisplayType) {
    GColumn* latitude = w.AddColumn(run1, L"Latitude", {45.5, 45.25});
    ASSERT_NE(latitude, nullptr);
    latitude->SetGeoRole(kGeoLatitude, kGeoDecimalDegrees);
    const std::wstring name = latitude->GetName();
    const std::wstring shortName = latitude->m_shortName;
    const std::wstring units = latitude->GetUnits();
    w.brain->ClearUndoAndRedo();
    ASSERT_TRUE(EditColumn(latitude, [](Session& s) {
        for (int32_t id : {P::kLongName, P::kShortName, P::kUnits, P::kLongNameSymbol, P::kShortNameSymbol,
                           P::kUnitsSymbol})
            EXPECT_FALSE(s.C(id).enabled) << id;
        s.Type(P::kLongName, L"North");
        s.Type(P::kShortName, L"N");
        s.Type(P::kUnits, L"abc");
        s.Click(P::kProtect);
        return true;
    }));
    const auto kept = [&](const char* when) {
        GColumn* column = w.world->GetDataSetByID(w.world->GetDataSetID(L"Run 1"))->GetColumnByName(name);
        ASSERT_NE(column, nullptr) << when;
        EXPECT_EQ(column->m_shortName, shortName) << when;
        EXPECT_EQ(column->GetUnits(), units) << when;
    };
    kept("after the edit");
    w.brain->DoAppUndo();
    w.brain->DoAppRedo();
    kept("after Undo and Redo");
}
