// The data set: defaults, lookups by ID, name and match tag, column lists, unique child names, and
// whether it may be deleted or holds data.

#include "TestSupport.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each test starts with a fresh world that holds one empty data set. fWorld is owned here, while
// fSet and the objects made by the helpers are plain pointers that nothing in this class deletes.
class DataSetTest : public ::testing::Test {
protected:
    // The world gets a null parent because these tests need no application object. Giving the set
    // its parent in the constructor is not enough to list it there, so InsertObject follows.
    DataSetTest() : fWorld(std::make_unique<GDataWorld>(nullptr)) {
        fSet = new GDataSet(fWorld.get());
        fWorld->InsertObject(fSet);
    }

    // The name is set before insertion and goes in as given, without MakeUniqueName, so a test can
    // choose names that clash. With rows = 3 the cells hold 0, 1 and 2.
    GColumn* AddColumn(const std::wstring& name, const std::wstring& matchTag = L"", size_t rows = 0) {
        auto* column = new GColumn(fSet);
        column->SetName(name, false);
        column->m_matchTag = matchTag;
        for (size_t row = 0; row < rows; ++row)
            column->AppendValue(static_cast<double>(row));
        fSet->InsertObject(column);
        return column;
    }

    // Models go into the same child list as columns, so the order of AddColumn and AddModel calls
    // decides which object a lookup by name meets first.
    GFunctionModel* AddModel(const std::wstring& name) {
        auto* model = new GFunctionModel(fSet);
        model->SetName(name, false);
        fSet->InsertObject(model);
        return model;
    }

    std::unique_ptr<GDataWorld> fWorld;
    GDataSet* fSet = nullptr;
};

TEST_F(DataSetTest, NewDataSetStartsBlankShownAndBroadcasting) {
    const std::wstring blank = GetStringByKey(L"IDSX_BLANK");
    EXPECT_EQ(fSet->GetType(), kTypeDataSet);
    // Low IDs are kept out of the range given to data sets; the source server, for example, has
    // the fixed ID 13.
    EXPECT_GE(fSet->GetID(), 100u);
    EXPECT_EQ(fSet->m_setName, blank);
    EXPECT_EQ(fSet->m_comments, blank);
    EXPECT_EQ(fSet->m_sourceName, blank);
    EXPECT_TRUE(fSet->m_bShowInDataBrowser);
    EXPECT_TRUE(fSet->IsVisible());
    // The flags are joined with "or", so a failure here tells that one of them is set but not
    // which.
    EXPECT_FALSE(fSet->m_bHistogram || fSet->m_bFFT || fSet->m_bLatest || fSet->m_bAutoCreated ||
                 fSet->m_bStoredRun || fSet->m_bPrediction || fSet->m_bVideoAnalysis || fSet->m_bGraphMatch);
    EXPECT_EQ(fSet->GetBroadcastLevel(), 1);
    EXPECT_EQ(fSet->GetChildCount(), 0u);
    EXPECT_TRUE(fSet->AcceptsDataKind(2));
    EXPECT_FALSE(fSet->AcceptsDataKind(1));
}

// Lookups by ID search the set's children and then check the kind: GetGData takes columns and
// models alike, while the typed lookups return null when the ID belongs to the other kind.
TEST_F(DataSetTest, LookupsByIDNameAndKind) {
    GColumn* x = AddColumn(L"X");
    GFunctionModel* fit = AddModel(L"Fit");
    GColumn* laterFit = AddColumn(L"Fit 2");
    laterFit->SetName(L"Fit", false); // a column after a function model of the same name

    EXPECT_EQ(fSet->GetGData(x->GetID()), x);
    EXPECT_EQ(fSet->GetColumn(x->GetID()), x);
    EXPECT_EQ(fSet->GetFunctionModel(x->GetID()), nullptr);
    EXPECT_EQ(fSet->GetFunctionModel(fit->GetID()), fit);
    EXPECT_EQ(fSet->GetColumn(fit->GetID()), nullptr);
    EXPECT_EQ(fSet->GetGData(fSet->GetID()), nullptr); // the set itself is not below itself
    EXPECT_EQ(fSet->GetGData(999999), nullptr);

    EXPECT_EQ(fSet->GetColumnByName(L"X"), x);
    EXPECT_EQ(fSet->GetColumnByName(L"x"), nullptr); // case counts
    EXPECT_EQ(fSet->GetColumnByName(L"X "), nullptr);
    // The search stops at the first child with the name and checks its kind afterwards. It does
    // not go on to laterFit, although that is a column with the same name.
    EXPECT_EQ(fSet->GetColumnByName(L"Fit"), nullptr); // the first object of that name is a model
    EXPECT_EQ(fSet->GetFunctionModelByName(L"Fit"), fit);
    EXPECT_EQ(fSet->GetDataObjectName(fit->GetID()), L"Fit");
    // An unknown ID gives an empty name, so a caller can't tell it from an object whose name is
    // empty.
    EXPECT_EQ(fSet->GetDataObjectName(999999), L"");
}

// An ID of 0 means that no such column was found. The tag is looked for among the children before
// the name is tried, so a tagged column wins even when it was added after the one with the
// matching name.
TEST_F(DataSetTest, SpecialColumnsByMatchTagThenByName) {
    const std::wstring timeName = GetStringByKey(L"IDSX_TIME");
    GColumn* namedTime = AddColumn(timeName);
    EXPECT_EQ(fSet->GetTimeColumnID(), namedTime->GetID()); // no tag anywhere: the name decides
    GColumn* taggedTime = AddColumn(L"Seconds", L"Time");
    EXPECT_EQ(fSet->GetTimeColumnID(), taggedTime->GetID()); // the tag wins over the name
    // Match tags are compared with case, so "time" does not find the column tagged "Time".
    EXPECT_EQ(fSet->GetColumnIDFromMatchTag(L"time"), 0u);

    AddColumn(L"Wavelength"); // no fallback by name
    EXPECT_EQ(fSet->GetWavelengthColumnID(), 0u);
    GColumn* index = AddColumn(L"Row", L"RowIndex");
    EXPECT_EQ(fSet->GetIndexColumnID(), index->GetID());
}

// Each new column outranks the ones before it although it comes later in the list, so the answers
// can't be explained by position: a time column beats an EWE tag, which beats the first column.
TEST_F(DataSetTest, BaseColumnIsTimeThenEWEThenFirst) {
    EXPECT_EQ(fSet->GetBaseColumnID(), 0u);
    GColumn* first = AddColumn(L"A");
    EXPECT_EQ(fSet->GetBaseColumnID(), first->GetID());
    GColumn* ewe = AddColumn(L"B", L"xEWEy"); // containment counts
    EXPECT_EQ(fSet->GetBaseColumnID(), ewe->GetID());
    GColumn* time = AddColumn(L"C", L"Time");
    EXPECT_EQ(fSet->GetBaseColumnID(), time->GetID());
}

// MakeUniqueName gives two results. The argument is cleaned in place (separators become blanks, an
// empty name becomes the default one), and the return value is that cleaned name plus a number if
// it is taken. Numbers start at 2: with "X" and "X 2" present, "X" returns "X 3" while the
// argument stays "X".
TEST_F(DataSetTest, MakeUniqueNameCases) {
    AddColumn(L"X");
    AddColumn(L"X 2");
    AddModel(L"M");
    const std::wstring sep = GetStringByKey(L"IDSX_SEPARATOR");
    const std::wstring blank = GetStringByKey(L"IDSX_BLANK");
    const std::wstring dataObject = GetStringByKey(L"IDSX_DATA_OBJECT");
    // The accept field is a name that may be returned even though a child has it. The cleaned
    // field is what the argument must hold after the call.
    struct Case {
        std::wstring name, accept, expected, cleaned;
    } cases[] = {
        {L"Y", L"", L"Y", L"Y"},
        {L"X", L"", L"X 3", L"X"},
        {L"X", L"X 2", L"X 2", L"X"}, // a child being renamed keeps its own name
        {L"X", L"X", L"X", L"X"},
        {L"M", L"", L"M 2", L"M"}, // function models take part
        {L"x", L"", L"x", L"x"},
        {L"", L"", dataObject, dataObject},
        {L"A" + sep + L"B", L"", L"A" + blank + L"B", L"A" + blank + L"B"},
    };
    for (const Case& c : cases) {
        // A copy is needed because the call changes its argument and the table entry is const.
        std::wstring name = c.name;
        EXPECT_EQ(fSet->MakeUniqueName(name, c.accept), c.expected) << c.name;
        EXPECT_EQ(name, c.cleaned) << c.name;
    }
}

TEST_F(DataSetTest, ManyAlikeNamesCountUp) {
    // The name is worked out before the new column is inserted, so it is compared with the earlier
    // ones: i = 0 keeps the plain name, i = 1 gives "Temperature 2" and i = 49 gives "Temperature
    // 50".
    for (int i = 0; i < 50; ++i) {
        std::wstring name = L"Temperature";
        AddColumn(fSet->MakeUniqueName(name, L""));
    }
    EXPECT_NE(fSet->GetColumnByName(L"Temperature"), nullptr);
    EXPECT_NE(fSet->GetColumnByName(L"Temperature 50"), nullptr);
    EXPECT_EQ(fSet->GetColumnByName(L"Temperature 51"), nullptr);
}

// The model sits between the two columns to show that column lists leave it out and keep the order
// of insertion.
TEST_F(DataSetTest, ColumnListsAndNames) {
    GColumn* a = AddColumn(L"A");
    AddModel(L"Fit");
    GColumn* b = AddColumn(L"B");
    b->m_bUserCreated = false;
    a->SetUnits(L"m");
    fSet->m_setName = L"Run";
    const std::wstring sep = GetStringByKey(L"IDSX_SEPARATOR");

    EXPECT_EQ(fSet->GetColumnIDs(true), (std::vector<uint32_t>{a->GetID(), b->GetID()}));
    EXPECT_EQ(fSet->GetColumnIDs(false), (std::vector<uint32_t>{a->GetID(), b->GetID()}));
    EXPECT_EQ(fSet->GetNonUserColumnIDs(), std::vector<uint32_t>{b->GetID()});
    EXPECT_EQ(fSet->GetColumnNames(false, false), (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(fSet->GetColumnNames(true, false),
              (std::vector<std::wstring>{L"Run" + sep + L"A", L"Run" + sep + L"B"}));
    EXPECT_EQ(fSet->GetColumnNames(false, true)[0], GetColumnNameWithUnits(a));
    EXPECT_EQ(fSet->GetColumnNames(true, true)[0], L"Run" + sep + GetColumnNameWithUnits(a));
    EXPECT_EQ(fSet->GetColumnByNameWithUnits(GetColumnNameWithUnits(a)), a);
    // With units set, the plain name no longer matches; the text must be the one
    // GetColumnNameWithUnits builds.
    EXPECT_EQ(fSet->GetColumnByNameWithUnits(L"A"), nullptr);

    // Both columns move to source 4242, which leaves the model as the one object with source 0.
    // The count covers models as well as columns.
    a->m_dataSourceID = 4242;
    b->m_dataSourceID = 4242;
    EXPECT_EQ(fSet->CountDataObjectsOfSource(4242), 2);
    EXPECT_EQ(fSet->CountDataObjectsOfSource(0), 1); // the function model
}

// With true, user-editable columns take part; with false, they are left out. Null means that no
// column qualifies.
TEST_F(DataSetTest, LongestColumn) {
    EXPECT_EQ(fSet->GetLongestColumn(true), nullptr);
    GColumn* a = AddColumn(L"A");
    GColumn* b = AddColumn(L"B");
    EXPECT_EQ(fSet->GetLongestColumn(true), b);        // all empty: the last one
    EXPECT_EQ(fSet->GetLongestColumn(false), nullptr); // all user-editable
    a->AppendValue(1.0);
    EXPECT_EQ(fSet->GetLongestColumn(true), a);
    b->AppendValue(1.0);
    EXPECT_EQ(fSet->GetLongestColumn(true), b); // a tie goes to the later column
    // Both columns have one row, and b would win the tie as the later one. Making b editable takes
    // it out of the search with false, so a is found.
    b->m_bUserEditable = true;
    a->m_bUserEditable = false;
    EXPECT_EQ(fSet->GetLongestColumn(false), a);
}

TEST_F(DataSetTest, DeletableOnlyWhenExposedOrdinaryAndAllColumnsAllowIt) {
    struct Case {
        // A pointer to member lets one loop set a different flag for each row of the table.
        bool GDataSet::*flag;
        bool value;
        bool deletable;
    } cases[] = {
        {&GDataSet::m_bLatest, true, false},    {&GDataSet::m_bFFT, true, false},
        {&GDataSet::m_bHistogram, true, false}, {&GDataSet::m_bShowInDataBrowser, false, false},
        {&GDataSet::m_bStoredRun, true, true},  {&GDataSet::m_bAutoCreated, true, true},
    };
    EXPECT_TRUE(fSet->IsDeletable()); // no columns
    GColumn* column = AddColumn(L"A");
    for (const Case& c : cases) {
        fSet->*c.flag = c.value;
        EXPECT_EQ(fSet->IsDeletable(), c.deletable);
        // The flag is put back by inverting the tested value, which works because each row tests
        // the opposite of the default. A row that tested a default value would leave its flag
        // changed for the rows after it.
        fSet->*c.flag = !c.value;
    }
    // The set's own flags are back at their defaults here, so the refusal comes from this one
    // column.
    column->m_bAllowUserDelete = false;
    EXPECT_FALSE(fSet->IsDeletable());
}

// A column without rows leaves the set empty, and clearing its cells makes the set empty again. A
// model counts as content by its presence, with no cells needed.
TEST_F(DataSetTest, EmptyMeansNoModelAndNoShownText) {
    EXPECT_TRUE(fSet->IsEmpty());
    GColumn* column = AddColumn(L"A");
    EXPECT_TRUE(fSet->IsEmpty());
    column->AppendValue(2.5);
    EXPECT_FALSE(fSet->IsEmpty());
    column->ClearCells(false);
    EXPECT_TRUE(fSet->IsEmpty());
    AddModel(L"Fit");
    EXPECT_FALSE(fSet->IsEmpty());
}

TEST_F(DataSetTest, DebugTraceNamesTheShownFlags) {
    std::wostringstream captured;
    SetTraceCapture(&captured);
    fSet->m_setName = L"Run 1";
    fSet->m_bShowInDataBrowser = false;
    fSet->m_bLatest = true;
    // This flag adds nothing to the trace: the expected text ends its line directly after
    // "(Latest)".
    fSet->m_bPrediction = true;
    fSet->DebugTrace();
    // The capture points to a local stream, so it must be taken off before the stream goes out of
    // scope.
    SetTraceCapture(nullptr);
    EXPECT_NE(captured.str().find(L"    Run 1 (Hidden) (Latest)\r"), std::wstring::npos) << captured.str();
}

} // namespace

namespace {
TEST_F(DataSetTest, DataObjectsNameTheirDataSetInQualifiedNames) {
    fSet->SetName(L"Run 1");
    GColumn* column = AddColumn(L"Time");
    const std::wstring separator = GetStringByKey(L"IDSX_SEPARATOR");
    EXPECT_EQ(column->GetDataSetName(), L"Run 1");
    EXPECT_EQ(column->GetFullName(), L"Run 1" + separator + L"Time");
    // An object outside any data set has no data-set part.
    GColumn loose(fWorld.get());
    // The parent of this column is the world, so no set name is found. Being a local, it is
    // destroyed before the fixture's world.
    EXPECT_EQ(loose.GetDataSetName(), L"");
}
} // namespace
