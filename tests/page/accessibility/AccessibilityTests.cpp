// What the page offers a screen reader: the objects' texts and the value nodes.
#include "PageTestSupport.h"

#include "page/accessibility/GAccNode.h"
#include "page/accessibility/GAccValueProviderMixin.h"

#include <gtest/gtest.h>

namespace {

// A model object with two values at indexes 0 and 1, of which only 0 may be written, and a single
// value that may be written.
class Provider : public GStdObject, public GAccValueProviderMixin {
public:
    explicit Provider(GStdObject* parent) : GStdObject(kTypeDataColumn, parent) {}
    std::wstring GetAccValue() const override { return fSingle; }
    // The index is used as it comes, so callers may pass only 0 or 1.
    std::wstring GetAccValue(int32_t index) const override { return fValues[index]; }
    // The test index <= 0 also takes in -1, the index the cases below give the single value.
    bool IsAccValueWritable(int32_t index) const override { return index <= 0; }
    void SetAccValue(const std::wstring& text) override { fSingle = text; }
    void SetAccValue(const std::wstring& text, int32_t index) override { fValues[index] = text; }
    std::wstring fSingle = L"one";
    std::wstring fValues[2] = {L"a", L"b"};
};

TEST(AccessibilityTest, ThePageSpeaksEachObjectWithItsSelection) {
    PageWorld world;
    std::vector<GUIObject*> objects;
    for (int i = 0; i < 3; ++i)
        objects.push_back(world.Add<PlainObject>(GRect(i, 1.0, i + 1.0, 2.0)));
    objects[1]->SetSelected(true);
    std::vector<std::wstring> texts;
    std::vector<bool> selected;
    world.Page()->GetJAWSStrings(&texts, &selected);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(selected, (std::vector<bool>{false, true, false}));
    // Page units are written as points, 72 to the unit: the second object spans 1 to 2 both ways,
    // giving 72,72,144,144. The last two numbers are the right and bottom edges, not a width and
    // height, which would both be 72.
    EXPECT_EQ(texts[1], GetStdTypeName(kTypePageRectangle) + L":72,72,144,144|");

    StRecordAssertions assertions;
    world.Page()->GetJAWSStrings(nullptr, &selected);
    EXPECT_EQ(assertions.Count(), 1u);
    // The vector already held three entries from the first call, so the flags are not appended to
    // what it contains.
    EXPECT_EQ(selected.size(), 3u);
}

TEST(AccessibilityTest, NodesReadAndWriteThroughTheirProvider) {
    PageWorld world;
    // One provider serves every case, and a successful write stays in it. Each of its three values
    // is therefore used by one row only; a second row reading the same writable value would find
    // "new".
    auto* provider = new Provider(&world.App());
    world.App().InsertObject(provider);
    struct Case {
        int32_t kind;
        int32_t index;
        std::wstring value;
        bool writable;
    } cases[] = {
        {GAccNode::kValueOwnText, -1, L"own", false},
        {GAccNode::kValueOfProvider, -1, L"one", true},
        {GAccNode::kValueAtIndex, 0, L"a", true},
        {GAccNode::kValueAtIndex, 1, L"b", false}, // refused: the value stays
        {7, -1, L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.index);
        GAccNode node;
        node.m_text = L"own";
        node.m_valueKind = c.kind;
        // The node refers to its provider by ID and holds no pointer to it.
        node.m_providerID = provider->GetID();
        node.m_valueIndex = c.index;
        EXPECT_EQ(node.GetValue(), c.value);
        EXPECT_EQ(node.IsValueReadWritable(), c.writable);
        node.SetValue(L"new");
        // A refused write must leave the old text readable, as with "b" at index 1, and a kind the
        // node does not know stays empty.
        EXPECT_EQ(node.GetValue(), c.writable ? L"new" : c.value);
    }

    GAccNode orphan;
    orphan.m_valueKind = GAccNode::kValueOfProvider;
    // This ID must belong to no live object, so that looking up the provider fails.
    orphan.m_providerID = 999999;
    StRecordAssertions assertions;
    EXPECT_EQ(orphan.GetValue(), L"");
    EXPECT_FALSE(orphan.IsValueReadWritable());
    // Reading the value and asking whether it is writable raise two assertions between them, yet
    // both still return a harmless result: empty text and false.
    EXPECT_EQ(assertions.Count(), 2u);
}

// Clone leaves m_text3 and m_items empty, and the clone still equals its node, so equality does
// not take those two fields into account. A changed m_valueIndex does break it.
TEST(AccessibilityTest, ACloneEqualsItsNode) {
    GAccNode node;
    node.m_text = L"t";
    node.m_text3 = L"third";
    node.m_items = {L"item"};
    node.m_bounds = GRect(1.0, 2.0, 3.0, 4.0);
    node.m_providerID = 12;
    node.m_valueIndex = 3;
    node.m_flags[2] = true;
    std::unique_ptr<GAccNode> clone = node.Clone();
    EXPECT_TRUE(*clone == node);
    EXPECT_EQ(clone->m_text, L"t");
    EXPECT_TRUE(clone->m_flags[2]);
    EXPECT_TRUE(clone->m_text3.empty());
    EXPECT_TRUE(clone->m_items.empty());
    clone->m_valueIndex = 4;
    EXPECT_FALSE(*clone == node);
}

} // namespace
