// Empty copies of data objects, dropped data, the copy of a whole data set and the data set's
// messages.

#include "DataSetTestWorld.h"
#include "TestSupport.h"

#include "core/GMessageIDs.h"
#include "data/GCalcColumnSource.h"
#include "data/GFunctionModel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks how the contents of one data set get into another, as empty copies, as dropped data or
// with their cells, and how a set answers messages. The source places a calculated column between
// two stored ones and adds a function model, while the target already owns a column named B.
// Copying therefore has to skip a derived object and resolve a name clash. Message lists are
// compared whole, so both the order and the number of messages matter.
class DataSetCopyTest : public ::testing::Test {
protected:
    DataSetCopyTest() {
        fSource = fDoc.NewSet(L"Source");
        fA = fDoc.AddPlainColumn(fSource, L"A", {1, 2});
        fA->SetUnits(L"m");
        fCalc = fDoc.AddPlainColumn(fSource, L"Calc", {9, 9});
        auto* calcSource = new GCalcColumnSource(fDoc.server.get());
        // The link runs both ways: the source names its output column, and the column names its
        // source. This is what makes Calc a derived column, which the copies leave out.
        calcSource->m_outputColumnID = fCalc->GetID();
        fCalc->m_dataSourceID = calcSource->GetID();
        AddSource(fDoc.server.get(), calcSource);
        fB = fDoc.AddPlainColumn(fSource, L"B", {3, 4, 5});
        fB->m_color = GetStandardColor(35);
        fModel = fSource->AddNewFunctionModel(L"Fit");
        fTarget = fDoc.NewSet(L"Target");
        // As child 0 of the target, this column pushes the copies to index 1 and up, and it forces
        // the copy of the source's B to be named "B 2".
        fDoc.AddPlainColumn(fTarget, L"B");
    }

    DataSetTestWorld fDoc;
    GDataSet* fSource;
    GColumn* fA;
    GColumn* fCalc;
    GColumn* fB;
    GFunctionModel* fModel;
    GDataSet* fTarget;
};

TEST_F(DataSetCopyTest, IneligibleObjectsMakeNoCopy) {
    // One ID for each reason to refuse: a derived column, a column the target already holds, and
    // an ID that belongs to no object. The result is 0 and the list stays as given, whereas a null
    // list gives -1.
    std::vector<uint32_t> ids = {fCalc->GetID(), fTarget->GetChildAtIndex(0)->GetID(), 999999};
    const std::vector<uint32_t> given = ids;
    EXPECT_EQ(fTarget->AddNewSimilarDataObjects(&ids, true), 0);
    EXPECT_EQ(ids, given);
    EXPECT_EQ(fTarget->GetChildCount(), 1u);
    EXPECT_EQ(fTarget->AddNewSimilarDataObjects(nullptr, false), -1);
}

TEST_F(DataSetCopyTest, DroppingADataSetCopiesItsNonDerivedObjectsEmpty) {
    // The ID of a whole set stands for its children. Of the four in the source Calc is skipped, so
    // three copies join the target's own B.
    const std::vector<uint32_t> dragged = {fSource->GetID()};
    EXPECT_TRUE(fTarget->AcceptDragData(2, &dragged, GIntPoint()));

    ASSERT_EQ(fTarget->GetChildCount(), 4u);
    auto* a = dynamic_cast<GColumn*>(fTarget->GetChildAtIndex(1));
    auto* b = dynamic_cast<GColumn*>(fTarget->GetChildAtIndex(2));
    auto* fit = dynamic_cast<GFunctionModel*>(fTarget->GetChildAtIndex(3));
    ASSERT_TRUE(a && b && fit);
    EXPECT_EQ(a->m_name, L"A");
    EXPECT_EQ(a->GetUnits(), L"m");
    EXPECT_EQ(b->m_name, L"B 2");
    EXPECT_TRUE(AreColorsEqual(b->m_color, GetStandardColor(35)));
    // Row counts are not negative, so a sum of 0 means both copies are empty.
    EXPECT_EQ(a->GetNumRows() + b->GetNumRows(), 0u);
    EXPECT_EQ(fit->m_name, L"Fit");
    EXPECT_EQ(fDoc.app->fNewObjects, (std::vector<uint32_t>{a->GetID(), b->GetID(), fit->GetID()}));
    // 117 comes first and is sent for refused drops too, as RefusedDrops shows; the other three
    // follow here because the drop is accepted.
    EXPECT_EQ(fDoc.app->fMessages, (std::vector<int32_t>{117, 85, 174, 118}));
}

TEST_F(DataSetCopyTest, RefusedDrops) {
    const std::vector<uint32_t> own = {fTarget->GetChildAtIndex(0)->GetID()};
    EXPECT_FALSE(fTarget->AcceptDragData(2, &own, GIntPoint()));
    const std::vector<uint32_t> other = {fA->GetID()};
    // The column itself could be copied, as the drop test above shows; the differing first
    // argument, 1 instead of 2, is what gets it refused.
    EXPECT_FALSE(fTarget->AcceptDragData(1, &other, GIntPoint()));
    EXPECT_FALSE(fTarget->AcceptDragData(2, nullptr, GIntPoint()));
    EXPECT_EQ(fTarget->GetChildCount(), 1u);
    EXPECT_EQ(fDoc.app->fMessages, (std::vector<int32_t>{117, 117, 117}));
}

TEST_F(DataSetCopyTest, CopyWithCellsPairsEachSourceWithItsOwnCopy) {
    // The derived column between A and B is left out; B's rows must still land in B's copy.
    EXPECT_FALSE(fTarget->CopyColumnsFromDataSet(fSource, true));
    GColumn* a = fTarget->GetColumnByName(L"A");
    GColumn* b = fTarget->GetColumnByName(L"B 2");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetValuesWithNANs(), (std::vector<double>{1, 2}));
    EXPECT_EQ(b->GetValuesWithNANs(), (std::vector<double>{3, 4, 5}));
    // Starting at 0 means the 5 has to come from the copied cells.
    double maximum = 0;
    b->GetMaxValue(maximum, nullptr, false);
    EXPECT_EQ(maximum, 5);
    EXPECT_EQ(fTarget->GetColumnByName(L"Calc"), nullptr);

    GDataSet* plain = fDoc.NewSet(L"Plain");
    fDoc.AddPlainColumn(plain, L"X", {7});
    GDataSet* copy = fDoc.NewSet(L"Copy");
    // This call returns true, while the one above returned false although A and B were copied. A
    // false result therefore does not mean that nothing arrived.
    EXPECT_TRUE(copy->CopyColumnsFromDataSet(plain, false));
    EXPECT_EQ(copy->GetColumnByName(L"X")->GetNumRows(), 0u);
}

TEST_F(DataSetCopyTest, Messages) {
    std::wstring text;
    // The payload is an untyped pointer, so its type must fit the message: a string for 73, 80 and
    // 116, a name record for 100, a list of IDs for 77.
    EXPECT_EQ(fSource->Message(73, &text), 0);
    EXPECT_EQ(text, L"Source");
    fSource->m_comments = L"c";
    EXPECT_EQ(fSource->Message(80, &text), 0);
    EXPECT_EQ(text, L"c");
    {
        // A null payload for 74 raises one assertion but still returns 0, unlike 116 below, which
        // returns -1.
        StRecordAssertions record;
        EXPECT_EQ(fSource->Message(74, nullptr), 0);
        EXPECT_EQ(record.Count(), 1u);
    }
    EXPECT_EQ(fSource->Message(116, nullptr), -1);
    std::wstring name = L"Renamed";
    EXPECT_EQ(fSource->Message(116, &name), 0);
    EXPECT_EQ(fSource->m_setName, L"Renamed");

    // The set's own name wins over a child of the same name.
    fA->SetName(L"Renamed", false);
    SObjectIDForName byName;
    byName.m_name = L"Renamed";
    EXPECT_EQ(fSource->Message(100, &byName), 0);
    EXPECT_EQ(byName.m_id, fSource->GetID());
    // A fresh record keeps the ID found by the previous lookup from passing as the result of this
    // one.
    byName = SObjectIDForName();
    byName.m_name = L"B";
    fSource->Message(100, &byName);
    EXPECT_EQ(byName.m_id, fB->GetID());

    std::vector<uint32_t> ids = {fA->GetID()};
    EXPECT_EQ(fTarget->Message(77, &ids), 0);
    EXPECT_EQ(fTarget->GetChildCount(), 2u);

    // Other messages reach the children: 44 hides them all.
    bool visible = false;
    fSource->Message(kMsgSetVisible, &visible);
    EXPECT_FALSE(fA->IsVisible());
}

} // namespace
