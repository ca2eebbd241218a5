// The data world: lookups by ID, plain and qualified names, the column ID lists, the name lists that
// menus and dialogs offer, counts, and how it copes with a child that is not a data set.

#include "TestSupport.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::wstring>;
using IDs = std::vector<uint32_t>;

// The fixture owns a data world without a parent, and the tests fill it through AddSet and
// AddColumn, which insert objects directly and so fix the child order the expected lists rely on.
// Most tests then compare a lookup or list with the IDs or pointers they kept from building the
// world. Those pointers are valid only while the world holds the objects, so tests that delete
// keep IDs instead. Qualified names are put together with the separator from the string table, the
// same text the lookups split on.
class DataWorldTest : public ::testing::Test {
protected:
    DataWorldTest()
        : fWorld(std::make_unique<GDataWorld>(nullptr)), fSep(GetStringByKey(L"IDSX_SEPARATOR")) {}

    // The name is stored exactly as given, before the set is inserted, which lets tests use names
    // that contain the separator.
    GDataSet* AddSet(const std::wstring& name) {
        auto* set = new GDataSet(fWorld.get());
        set->m_setName = name;
        fWorld->InsertObject(set);
        return set;
    }

    // Values go in before the column joins the set. Without values the column has no rows, which
    // several tests use as their empty case.
    GColumn* AddColumn(GDataSet* set, const std::wstring& name, std::vector<double> values = {}) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        for (double x : values)
            column->AppendValue(x);
        set->InsertObject(column);
        return column;
    }

    std::unique_ptr<GDataWorld> fWorld;
    // Reading the separator from the string table keeps the tests independent of how it is
    // spelled.
    std::wstring fSep;
};

TEST_F(DataWorldTest, IsTheSingletonSix) {
    // The world has a fixed ID, so code that holds no pointer to it can reach it through the
    // registry, as the next check does.
    EXPECT_EQ(fWorld->GetID(), 6u);
    EXPECT_EQ(GetObjectByID(6), fWorld.get());
    EXPECT_EQ(fWorld->GetBroadcastLevel(), 1);
}

TEST_F(DataWorldTest, QualifiedNamesResolve) {
    // With an empty separator a qualified name would be just two names run together, and the cases
    // below would prove nothing.
    ASSERT_FALSE(fSep.empty());
    GDataSet* a = AddSet(L"A");
    GDataSet* b = AddSet(L"B");
    GColumn* aT = AddColumn(a, L"T");
    GColumn* bT = AddColumn(b, L"T");
    GColumn* bOnly = AddColumn(b, L"P");
    // Both sets have a T but only B has a P, so each case tells a search of the named set from a
    // search of all sets.
    struct Case {
        std::wstring text;
        GColumn* expected;
    } cases[] = {
        {L"T", aT},                           // unqualified: the first data set that has it
        {L"B" + fSep + L"T", bT},             //
        {L"A" + fSep + L"T", aT},             //
        {L"Nowhere" + fSep + L"T", aT},       // unknown data set: first match of the object part
        {L"" + fSep + L"P", bOnly},           // empty data-set part: same fallback
        {L"A" + fSep + L"P", nullptr},        // a known data set is the only one searched
        {L"P", bOnly},                        //
        {L"t", nullptr},                      // exact comparison
        {L"B" + fSep + L"T" + fSep, nullptr}, // everything after the first separator is the name
    };
    for (const Case& c : cases)
        EXPECT_EQ(fWorld->GetColumnFromQualifiedName(c.text), c.expected) << c.text;

    // Asking with separate names does not fall back to other sets either: A exists and lacks P, so
    // the P in B is not returned.
    EXPECT_EQ(fWorld->GetDataObject(L"A", L"P"), nullptr);
    // An object match is tried first; the whole text is taken as a data set's name only when there
    // is none. The answer 0 means neither was found.
    EXPECT_EQ(fWorld->GetObjectIDByName(L"B" + fSep + L"P"), bOnly->GetID());
    EXPECT_EQ(fWorld->GetObjectIDByName(L"B"), b->GetID()); // no object: the data set's own name
    EXPECT_EQ(fWorld->GetObjectIDByName(L"C"), 0u);
}

TEST_F(DataWorldTest, FunctionModelsByNameAndID) {
    GDataSet* a = AddSet(L"A");
    auto* model = new GFunctionModel(a);
    model->SetName(L"Fit", false);
    a->InsertObject(model);
    EXPECT_EQ(fWorld->GetFunctionModelFromQualifiedName(L"A" + fSep + L"Fit"), model);
    // The same name finds the model above but no column here, because each lookup also checks the
    // kind of object.
    EXPECT_EQ(fWorld->GetColumnFromQualifiedName(L"A" + fSep + L"Fit"), nullptr);
    EXPECT_EQ(fWorld->GetFunctionModel(L"A", L"Fit"), model);
    EXPECT_EQ(fWorld->GetFunctionModelFromID(model->GetID()), model);
    EXPECT_EQ(fWorld->GetFunctionModelIDsInDataSet(a->GetID()), IDs{model->GetID()});
    // The free function searches below any object it is given; from the world it reaches the model
    // inside A.
    EXPECT_EQ(GetFunctionModelIDsBelow(fWorld.get()), IDs{model->GetID()});
}

TEST_F(DataWorldTest, LookupsByID) {
    GDataSet* a = AddSet(L"A");
    GDataSet* b = AddSet(L"B");
    GColumn* t = AddColumn(b, L"T");
    t->SetUnits(L"s");
    t->m_shortName = L"t";
    b->m_bLatest = true;

    EXPECT_EQ(GetColumnFromID(t->GetID()), t);
    // The ID is valid but belongs to a data set, so a column lookup must give null and not a
    // wrongly typed pointer.
    EXPECT_EQ(GetColumnFromID(b->GetID()), nullptr);
    EXPECT_EQ(fWorld->GetDataSetByID(b->GetID()), b);
    EXPECT_EQ(fWorld->GetDataSetByID(t->GetID()), nullptr);
    EXPECT_EQ(fWorld->GetParentDataSet(t->GetID()), b);
    EXPECT_EQ(fWorld->GetDataObjectFromID(t->GetID()), t);
    EXPECT_EQ(fWorld->GetLatestDataSetID(), b->GetID());
    EXPECT_EQ(fWorld->GetDataSetIndex(a->GetID()), 0);
    EXPECT_EQ(fWorld->GetDataSetIndex(b->GetID()), 1);
    // The index counts data sets from zero, and an ID that is not a data set's gives -1.
    EXPECT_EQ(fWorld->GetDataSetIndex(t->GetID()), -1);
    EXPECT_EQ(fWorld->GetColumnUnits(t->GetID()), t->GetUnits());
    // An unknown ID gives empty units and reports no failure to the caller.
    EXPECT_EQ(fWorld->GetColumnUnits(999999), L"");
    EXPECT_EQ(fWorld->GetColumnShortName(t->GetID()), L"t");
    EXPECT_EQ(fWorld->GetDataObjectInDataSet(b->GetID(), L"T"), t);
    EXPECT_EQ(fWorld->GetDataObjectInDataSet(a->GetID(), L"T"), nullptr);
    EXPECT_TRUE(fWorld->IsColumnNameInParentDataSet(t->GetID(), L"T"));
    EXPECT_FALSE(fWorld->IsColumnNameInParentDataSet(t->GetID(), L"X"));

    // A colour is returned even for an unknown ID; its standard index of -1 is what marks it as no
    // colour.
    const GXColor none = fWorld->GetColumnColor(999999);
    EXPECT_EQ(none.standardIndex, -1);
    EXPECT_EQ(none.red + none.green + none.blue, 0);
    EXPECT_EQ(fWorld->GetColumnColor(t->GetID()).standardIndex, t->m_color.standardIndex);

    // A column outside the data world is still found through the registry.
    GDataSet elsewhere(nullptr);
    // This column sits in a set without a parent, so it has an ID in the registry but is not below
    // the world.
    auto* loose = new GColumn(&elsewhere);
    elsewhere.InsertObject(loose);
    EXPECT_EQ(GetColumnFromID(loose->GetID()), loose);
    EXPECT_EQ(fWorld->GetDataObjectFromID(loose->GetID()), nullptr); // descendants only
}

TEST_F(DataWorldTest, ColumnsByNameAndUnitsAcrossDataSets) {
    GDataSet* a = AddSet(L"A");
    GDataSet* b = AddSet(L"B");
    GColumn* aT = AddColumn(a, L"T");
    GColumn* bT = AddColumn(b, L"T");
    GColumn* bP = AddColumn(b, L"P");
    aT->SetUnits(L"s");
    bT->SetUnits(L"min");
    // The text is taken while the units of the first T are seconds. It is a copy, so it stays the
    // same when the other column's units change later.
    const std::wstring aTWithUnits = GetColumnNameWithUnits(aT);

    EXPECT_EQ(fWorld->FindColumnsByName(L"T"), (IDs{aT->GetID(), bT->GetID()}));
    EXPECT_TRUE(fWorld->IsColumnNameUsed(L"P"));
    EXPECT_FALSE(fWorld->IsColumnNameUsed(L"Q"));
    EXPECT_EQ(fWorld->GetColumnIDsWithName(L"T"), (IDs{aT->GetID(), bT->GetID()}));
    // Both sets have a T, and the units decide: only the one in minutes is left.
    EXPECT_EQ(fWorld->GetColumnIDsWithNameAndUnits(L"T", L"min"), IDs{bT->GetID()});
    EXPECT_EQ(fWorld->GetColumnIDsWithNameWithUnits(aTWithUnits), IDs{aT->GetID()});
    EXPECT_EQ(fWorld->GetColumnWithUnits(GetColumnNameWithUnits(bT)), bT);
    // A does have a T, but in seconds, so the name with minutes does not match there and B is not
    // searched.
    EXPECT_EQ(fWorld->GetColumnByNameWithUnits(L"A", GetColumnNameWithUnits(bT)), nullptr);
    EXPECT_FALSE(fWorld->IsNameInMultipleDataSets(aTWithUnits));
    // Until now only A had a T in seconds. Giving the second T the same units makes the text occur
    // in two sets.
    bT->SetUnits(L"s");
    EXPECT_TRUE(fWorld->IsNameInMultipleDataSets(aTWithUnits));
    EXPECT_EQ(fWorld->GetDataSetsWithNamedChild(aTWithUnits), (IDs{a->GetID(), b->GetID()}));
    // Each matching set is followed by all of its columns, not just the one that matched, which is
    // why P is in the list.
    EXPECT_EQ(fWorld->GetDataSetsAndChildrenWithNamedChild(aTWithUnits),
              (IDs{a->GetID(), aT->GetID(), b->GetID(), bT->GetID(), bP->GetID()}));
}

TEST_F(DataWorldTest, ColumnIDListsFollowChildOrder) {
    EXPECT_TRUE(fWorld->GetColumnIDs().empty());
    EXPECT_EQ(fWorld->GetTotalColumnPoints(), 0u);
    EXPECT_TRUE(fWorld->IsEmpty());
    GDataSet* a = AddSet(L"A");
    GDataSet* b = AddSet(L"B");
    // B's column is made before those of A on purpose. The lists below go by the order of the sets
    // and then of the columns in them, so a list in order of creation would fail.
    GColumn* b1 = AddColumn(b, L"X", {1, 2, 3});
    GColumn* a1 = AddColumn(a, L"X", {});
    GColumn* a2 = AddColumn(a, L"Y", {5});

    EXPECT_EQ(fWorld->GetColumnIDs(), (IDs{a1->GetID(), a2->GetID(), b1->GetID()}));
    EXPECT_EQ(fWorld->GetAllColumnPtrs(), (std::vector<GColumn*>{a1, a2, b1}));
    EXPECT_EQ(fWorld->GetColumnIDsInDataSet(a->GetID()), (IDs{a1->GetID(), a2->GetID()}));
    // The ID of a column where a data set's is wanted gives an empty list.
    EXPECT_TRUE(fWorld->GetColumnIDsInDataSet(a1->GetID()).empty());
    EXPECT_EQ(fWorld->GetChildIDsOfTypeInDataSet(b->GetID(), 0), IDs{b1->GetID()});
    EXPECT_EQ(GetColumnIDsBelow(a), (IDs{a1->GetID(), a2->GetID()}));
    // The first X has no rows and drops out; the other columns have one and three.
    EXPECT_EQ(fWorld->GetValidValueColumnIDs(), (IDs{a2->GetID(), b1->GetID()}));
    // The rows add up to 0 + 1 + 3 = 4.
    EXPECT_EQ(fWorld->GetTotalColumnPoints(), 4u);
    EXPECT_FALSE(fWorld->IsEmpty());

    // The filter keeps the order it is given, not child order, and drops the data set's ID and the
    // unknown one.
    EXPECT_EQ(fWorld->FilterDataObjectIDs({b1->GetID(), a->GetID(), 999999, a1->GetID()}),
              (IDs{b1->GetID(), a1->GetID()}));
    std::list<uint32_t> ids{a->GetID(), a2->GetID(), 999999};
    // The pruning changes the caller's list and returns the same result, so both are checked.
    EXPECT_EQ(fWorld->PruneNonDataObjectIDs(ids), std::list<uint32_t>{a2->GetID()});
    EXPECT_EQ(ids, std::list<uint32_t>{a2->GetID()});

    b->m_bFFT = true;
    // Each exposed set comes right before its own columns. The first argument decides whether an
    // FFT set and its columns are included, as the next check shows.
    EXPECT_EQ(fWorld->GetExposedDeepChildIDVector(false, false), (IDs{a->GetID(), a1->GetID(), a2->GetID()}));
    EXPECT_EQ(fWorld->GetExposedDeepChildIDVector(true, false),
              (IDs{a->GetID(), a1->GetID(), a2->GetID(), b->GetID(), b1->GetID()}));
    EXPECT_EQ(fWorld->GetVisibleDataSetIDs(), IDs{a->GetID()});
}

TEST_F(DataWorldTest, KeepColumnsWithDataNeedsAFiniteNonBlankRow) {
    GDataSet* a = AddSet(L"A");
    GColumn* empty = AddColumn(a, L"E");
    GColumn* nan = AddColumn(a, L"N");
    // This column has a row but no number in it, so counting rows would not be enough to reject
    // it.
    nan->AppendEmptyNumber();
    GColumn* blank = AddColumn(a, L"B", {1});
    // The stored value is still 1, but the blank status makes the row count as empty.
    blank->SetCellStatus(0, kCellBlank);
    GColumn* struck = AddColumn(a, L"S", {1});
    // Striking a cell out does not make it empty, so this column is kept.
    struck->SetCellStatus(0, kCellStruckOut);
    GColumn* full = AddColumn(a, L"F", {1});
    // The sole good column without a mark comes first and the struck-out one later, with rejected
    // IDs around them, to show that the input order survives.
    EXPECT_EQ(fWorld->KeepColumnsWithData({full->GetID(), empty->GetID(), nan->GetID(), blank->GetID(),
                                           struck->GetID(), a->GetID(), 999999}),
              (IDs{full->GetID(), struck->GetID()}));
}

TEST_F(DataWorldTest, ColumnMenuNamesQualifyOnceTwoOrdinarySetsExist) {
    GDataSet* a = AddSet(L"A");
    AddColumn(a, L"T");
    GDataSet* fft = AddSet(L"F");
    // An FFT set neither offers its columns nor counts towards the two sets that make names
    // qualified.
    fft->m_bFFT = true;
    AddColumn(fft, L"Hz");
    EXPECT_EQ(fWorld->GetColumnMenuNames(), Names{L"T"});
    GDataSet* b = AddSet(L"B");
    AddColumn(b, L"T");
    AddColumn(b, L"P");
    // Every name is now qualified, even P, which occurs in just one set.
    EXPECT_EQ(fWorld->GetColumnMenuNames(),
              (Names{L"A" + fSep + L"T", L"B" + fSep + L"T", L"B" + fSep + L"P"}));
    // This list stays unqualified and names each column once: the T of B is dropped because A
    // already gave one.
    EXPECT_EQ(fWorld->GetColumnNamesOfVisibleDataSets(false), (Names{L"T", L"P"}));
}

TEST_F(DataWorldTest, DeletableNamesKeepTheLoneSetUnlessAsked) {
    GDataSet* a = AddSet(L"A");
    // A is the only set, so nothing may be deleted unless the argument asks for the lone set too.
    EXPECT_EQ(fWorld->GetDeletableDataSetNames(false), Names{});
    EXPECT_EQ(fWorld->GetDeletableDataSetNames(true), Names{L"A"});
    GDataSet* latest = AddSet(L"Latest");
    // The latest run is not offered itself, but it counts as a set that remains, so A becomes
    // deletable.
    latest->m_bLatest = true;
    EXPECT_EQ(fWorld->GetDeletableDataSetNames(false), Names{L"A"});
    AddSet(L"B");
    // Without the flag this is an ordinary set and is offered like the others, in child order.
    latest->m_bLatest = false;
    EXPECT_EQ(fWorld->GetDeletableDataSetNames(false), (Names{L"A", L"Latest", L"B"}));
    // Two other sets remain, so A is missing only because it is not shown in the data browser.
    a->m_bShowInDataBrowser = false;
    EXPECT_EQ(fWorld->GetDeletableDataSetNames(false), (Names{L"Latest", L"B"}));
}

TEST_F(DataWorldTest, ExposedHideableShowableAndNonEmptyNames) {
    GDataSet* a = AddSet(L"A");
    GDataSet* hidden = AddSet(L"Hidden");
    hidden->m_bShowInDataBrowser = false;
    GDataSet* histogram = AddSet(L"H");
    histogram->m_bHistogram = true;
    GDataSet* off = AddSet(L"Off");
    // Being switched off is not the same as being kept out of the data browser: this set still
    // counts as exposed and is the one that can be shown.
    off->SetVisible(false);
    AddColumn(a, L"T");
    AddColumn(histogram, L"Bins");
    AddColumn(off, L"T");

    EXPECT_EQ(fWorld->GetExposedDataSetNames(), (Names{L"A", L"H", L"Off"}));
    EXPECT_EQ(fWorld->CountExposedDataSets(), 3);
    // A histogram set can be hidden like an ordinary one, while the set kept out of the browser is
    // in neither list.
    EXPECT_EQ(fWorld->GetHideableDataSetNames(), (Names{L"A", L"H"}));
    EXPECT_EQ(fWorld->GetShowableDataSetNames(), Names{L"Off"});
    // A set is non-empty when it has a column, even one without rows, as here. The histogram set
    // is left out although it has one.
    EXPECT_EQ(fWorld->GetNonEmptyDataSetNames(), (Names{L"A", L"Off"}));
}

TEST_F(DataWorldTest, UniqueColumnNamesTakeTheFirstSetsColumns) {
    GDataSet* a = AddSet(L"A");
    GDataSet* b = AddSet(L"B");
    GColumn* aT = AddColumn(a, L"T");
    GColumn* aP = AddColumn(a, L"P");
    AddColumn(b, L"T");
    AddColumn(b, L"P");
    GColumn* bQ = AddColumn(b, L"Q");
    GDataSet* internal = AddSet(L"I");
    internal->m_bShowInDataBrowser = false;
    GColumn* iZ = AddColumn(internal, L"Z");

    // T and P are taken from A, the first set that has them, so B adds only Q.
    EXPECT_EQ(fWorld->GetUniqueColumnNameIDs(false, false, false),
              (IDs{aT->GetID(), aP->GetID(), bQ->GetID()}));
    // The first argument brings in sets kept out of the data browser, and Z is the only new name
    // there.
    EXPECT_EQ(fWorld->GetUniqueColumnNameIDs(true, false, false),
              (IDs{aT->GetID(), aP->GetID(), bQ->GetID(), iZ->GetID()}));
    aT->m_bAllowUserDelete = false;
    // With the last argument set, the column the user may not delete moves behind P from its own
    // set but stays ahead of Q from the next one.
    EXPECT_EQ(fWorld->GetUniqueColumnNames(false, false, true), (Names{L"P", L"T", L"Q"}));
}

TEST_F(DataWorldTest, DataSetsByBaseName) {
    GDataSet* run = AddSet(L"Run");
    GDataSet* run2 = AddSet(L"Run 2");
    // "Runner 3" merely starts with the same letters and "Run2" has no space before its number, so
    // neither shares the base name "Run".
    AddSet(L"Runner 3");
    AddSet(L"Run2");
    EXPECT_EQ(fWorld->GetDataSetIDsWithBaseName(L"Run"), (IDs{run->GetID(), run2->GetID()}));
    EXPECT_EQ(fWorld->GetDataSetID(L"Run 2"), run2->GetID());
    // The comparison is case-sensitive, and 0 means no such data set.
    EXPECT_EQ(fWorld->GetDataSetID(L"run 2"), 0u);
}

TEST_F(DataWorldTest, ChildThatIsNotADataSetIsReportedAndPassedOver) {
    GDataSet* a = AddSet(L"A");
    GColumn* t = AddColumn(a, L"T");
    // A column placed directly below the world, where only data sets belong, must not appear in
    // any of the results below.
    auto* stray = new GColumn(fWorld.get());
    stray->SetName(L"T", false);
    fWorld->InsertObject(stray);

    // Recording starts after the insertion, so the reports counted are those of the lookups.
    StRecordAssertions record;
    EXPECT_EQ(fWorld->GetColumnFromQualifiedName(L"T"), t);
    EXPECT_EQ(fWorld->GetColumnIDs(), IDs{t->GetID()});
    EXPECT_EQ(fWorld->GetExposedDataSetNames(), Names{L"A"});
    // Each of the three lookups has to report the stray at least once; more reports are allowed
    // because a lookup may pass over the children more than once.
    EXPECT_GE(record.Count(), 3u);
    EXPECT_EQ(record.Failures().front().sourceFile, "GDataWorld");
}

TEST_F(DataWorldTest, DependentColumnsFollowCalculationChains) {
    GDataSet* a = AddSet(L"A");
    // The sources are held here and not by the data set. As a local, this list is destroyed before
    // the fixture's world.
    std::vector<std::unique_ptr<GCalcColumnSource>> sources;
    // The link is made in both directions: the source knows the ID of its output column and the
    // column knows the ID of its source.
    auto calculated = [&](const std::wstring& name, const std::wstring& equation) {
        GColumn* column = AddColumn(a, name);
        sources.push_back(std::make_unique<GCalcColumnSource>(a));
        sources.back()->SetEquationString(equation);
        sources.back()->m_outputColumnID = column->GetID();
        column->m_dataSourceID = sources.back()->GetID();
        return column;
    };
    // C comes before B in the table, so it is found only in a later pass.
    GColumn* c = calculated(L"C", L"\"B\"*2");
    GColumn* x = AddColumn(a, L"X");
    GColumn* source = AddColumn(a, L"S");
    GColumn* b = calculated(L"B", L"\"S\"+1");
    GColumn* other = calculated(L"O", L"\"X\"");
    // The equations name their inputs as text, so they have to be parsed before any dependency can
    // be followed.
    for (const auto& calc : sources)
        calc->PrepareFilter(); // parsed, as after the document was read

    // The table order is C, X, S, B, O. From S, the first pass over it skips C, as B is not yet in
    // the list, and adds B; the next pass then adds C. X and O have no part in the chain.
    EXPECT_EQ(fWorld->AddDependentColumnIDs({source->GetID()}),
              (IDs{source->GetID(), b->GetID(), c->GetID()}));
    EXPECT_EQ(fWorld->AddDependentColumnIDs({x->GetID()}), (IDs{x->GetID(), other->GetID()}));
    // Only columns computed from the given ones are added. C is computed from B, but nothing is
    // computed from C, so it stays alone.
    EXPECT_EQ(fWorld->AddDependentColumnIDs({c->GetID()}), IDs{c->GetID()});
}

TEST_F(DataWorldTest, FactoryAndDeleteAll) {
    struct Case {
        int32_t type;
        bool made;
    } cases[] = {
        {kTypeDataSet, true}, {kTypeFunctionModel, true}, {kTypeDataColumn, true}, {6, false}, {0, false}};
    for (const Case& c : cases) {
        // The factory gives the object to the caller without inserting it into the world, so the
        // smart pointer deletes it after each case.
        std::unique_ptr<GStdObject> made(NewDataObjectOfType(c.type, fWorld.get()));
        EXPECT_EQ(made != nullptr, c.made) << c.type;
        if (made)
            EXPECT_EQ(made->GetType(), c.type);
    }
    GDataSet* a = AddSet(L"A");
    // The ID is kept because the column is destroyed with its set; looking it up afterwards shows
    // that the registry has dropped it as well.
    const uint32_t columnID = AddColumn(a, L"T")->GetID();
    fWorld->DeleteAllDataSets();
    EXPECT_EQ(fWorld->GetChildCount(), 0u);
    EXPECT_EQ(GetObjectByID(columnID), nullptr);
}

} // namespace

// A column-menu text names its column: qualified by its data set, or bare (the first data set that
// has the name), compared whole so that a separator inside a data set's name does not split it.
TEST_F(DataWorldTest, ColumnByMenuNameResolvesMenuTexts) {
    GDataSet* a = AddSet(L"Run 1");
    GColumn* aTime = AddColumn(a, L"Time");
    GDataSet* b = AddSet(L"Run 2");
    GColumn* bTime = AddColumn(b, L"Time");
    // This name contains the separator. Split at the first separator, the text for its column P
    // would name a set "Run", which does not exist.
    GDataSet* piped = AddSet(L"Run" + fSep + L"3");
    GColumn* pipedP = AddColumn(piped, L"P");

    // An unknown data set gives null here, whereas GetColumnFromQualifiedName falls back to the
    // first column with the name. "Run 9" with Time shows the difference, as both real sets have a
    // Time.
    const struct {
        std::wstring text;
        GColumn* expected;
    } cases[] = {
        {L"Run 2" + fSep + L"Time", bTime},
        {L"Run 1" + fSep + L"Time", aTime},
        {L"Time", aTime},
        {L"Run" + fSep + L"3" + fSep + L"P", pipedP},
        {L"Run 9" + fSep + L"Time", nullptr},
        {L"Run 1" + fSep, nullptr},
        {L"Run 1" + fSep + L"Pressure", nullptr},
        {L"time", nullptr},
        {L"", nullptr},
    };
    // The text is narrowed character by character only to label a failure; the lookup itself gets
    // the wide text.
    for (const auto& c : cases)
        EXPECT_EQ(fWorld->GetColumnByMenuName(c.text), c.expected)
            << std::string(c.text.begin(), c.text.end());
    // Every text the column menus offer resolves to a column.
    for (const std::wstring& name : fWorld->GetColumnMenuNames())
        EXPECT_NE(fWorld->GetColumnByMenuName(name), nullptr);
}
