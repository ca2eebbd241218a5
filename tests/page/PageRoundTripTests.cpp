// Pages with their objects written to the document text, read into a new document and written
// again: the text must come back to the byte, and what documents feed the readers must not break
// them.
#include "PageTestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectRegistry.h"
#include "page/shapes/GUIOval.h"
#include "page/shapes/GUIRect.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <sstream>
#include <string>

namespace {

std::wstring WritePage(GPage* page) {
    std::wostringstream out;
    page->WriteToXKDXStream(out);
    return out.str();
}

// Reads a Page element into a new page of the world's document.
GPage* ReadPage(PageWorld& world, const std::wstring& text) {
    auto* page = new GPage(world.Page()->GetParent());
    world.Page()->GetParent()->InsertObject(page);
    std::wistringstream in(text);
    GFileIO reader(in);
    ClearObjectIDRemapping();
    EXPECT_EQ(reader.GetNextTag(), kTagPage);
    page->ReadFromFile(reader);
    ApplyObjectIDRemapping();
    return page;
}

std::wstring FixtureText(const std::string& name) {
    const std::string bytes = ReadTestFile(FixturePath("page/" + name));
    std::wstring text;
    for (unsigned char c : bytes)
        text.push_back(static_cast<wchar_t>(c)); // the fixtures are ASCII
    return text;
}

// A page with a title holding markup characters and a line break, graph paper and a replay
// rectangle, and rectangles and an oval carrying every common element.
GPage* BuildPage(PageWorld& world) {
    GPage* page = world.Page();
    SGPageDlgOptions options = page->GetPageOptions();
    options.m_title = L"a<b&c\nsecond line";
    options.m_bGraphPaper = true;
    options.m_graphPaperSpacing = 0.5;
    page->SetPageOptions(options);
    page->SetReplayWindowRect(true, GIntRect(10, 20, 310, 220));

    auto* rect = world.Add<GUIRect>(GRect(0.1, 1.0 / 3, 2.1, 1.0 + 1.0 / 3));
    auto* oval = world.Add<GUIOval>(GRect(0.5, 0.5, 1.5, 1.0));
    auto* second = world.Add<GUIRect>(GRect(3.0, 3.0, 4.0, 4.0));
    rect->AddSubordinateObject(oval);
    oval->SetSubordinateOffset(GRealPoint(0.4, 1.0 / 3));
    rect->SetLocked(true);
    rect->SetAddNewData(true);
    rect->SetAutoCreated(true);
    rect->SetTransparent(true);
    GXColor custom(0x1234, 0x5678, 0x9abc);
    custom.standardIndex = kCustomColor;
    rect->SetBackgroundColor(custom);
    GFontSpec font = rect->GetTextStyle();
    font.m_size = 14;
    font.m_styles[0] = true;
    rect->SetTextStyle(font);
    rect->SetXLinkIDs({second->GetID(), rect->GetID()});
    second->SetYLinkIDs({rect->GetID(), oval->GetID()});
    return page;
}

} // namespace

TEST(PageRoundTripTest, EveryCommonElementSurvivesWritingAndReading) {
    std::wstring first;
    {
        PageWorld world;
        first = WritePage(BuildPage(world));
    }
    for (const wchar_t* part : {L"<PageRectangle>", L"<PageOval>", L"<SubordinateToID>", L"<Font>",
                                L"<GraphLinkedIDs>1 ", L"a&#60;b&#38;c"})
        EXPECT_NE(first.find(part), std::wstring::npos) << part;

    // Read into a new document, where the objects keep their IDs.
    PageWorld world;
    GPage* read = ReadPage(world, first);
    EXPECT_EQ(WritePage(read), first);
    ASSERT_EQ(read->GetChildCount(), 3u);
    auto* readRect = dynamic_cast<GUIRect*>(read->GetChildAtIndex(0));
    auto* readOval = dynamic_cast<GUIOval*>(read->GetChildAtIndex(1));
    ASSERT_NE(readRect, nullptr);
    ASSERT_NE(readOval, nullptr);
    EXPECT_EQ(read->GetTitle(), L"a<b&c\nsecond line");
    EXPECT_EQ(readRect->GetXBounds().top, 1.0 / 3); // full precision
    EXPECT_EQ(readOval->GetOwner(), readRect);
    EXPECT_EQ(readRect->GetSubordinateObjects(), std::vector<GUIObject*>{readOval});
    EXPECT_EQ(readRect->GetTextStyle().m_size, 14);
    EXPECT_EQ(readRect->GetBackgroundColor().standardIndex, kCustomColor);
    EXPECT_TRUE(readRect->IsLocked() && readRect->GetAddNewData() && readRect->IsAutoCreated());
    EXPECT_TRUE(readRect->GetTransparent());
}

TEST(PageRoundTripTest, GoldenPageReadsAndWritesBackByteIdentically) {
    PageWorld world;
    const std::wstring golden = FixtureText("page_objects.ckdx");
    GPage* read = ReadPage(world, golden);
    EXPECT_EQ(WritePage(read), golden);
    EXPECT_EQ(read->GetChildCount(), 3u);
}

TEST(PageRoundTripTest, DamagedElementsFallBackToSafeValues) {
    PageWorld world;
    const std::wstring text = FixtureText("page_damaged.ckdx");
    GPage* read = ReadPage(world, text);
    ASSERT_EQ(read->GetChildCount(), 3u);
    auto* first = dynamic_cast<GUIObject*>(read->GetChildAtIndex(0));
    auto* second = dynamic_cast<GUIObject*>(read->GetChildAtIndex(1));
    auto* third = dynamic_cast<GUIObject*>(read->GetChildAtIndex(2));
    // Non-finite bounds and offset keep the constructor's values.
    EXPECT_DOUBLE_EQ(first->GetXBounds().GetWidth(), 2.0);
    EXPECT_DOUBLE_EQ(first->GetXBounds().GetHeight(), 1.0);
    EXPECT_EQ(first->GetSubordinateOffset().x, 0.0);
    EXPECT_EQ(first->GetSubordinateOffset().y, 0.0);
    // A list "0 " reads empty; the own ID is dropped.
    EXPECT_TRUE(first->GetXLinkIDs().empty());
    EXPECT_EQ(second->GetYLinkIDs(), std::vector<uint32_t>{first->GetID()});
    // An owner naming itself is dropped; an ownership cycle does not recurse.
    EXPECT_EQ(first->GetOwnerID(), 0u);
    std::vector<GUIObject*> deep;
    second->GetDeepSubordinateObjects(deep);
    EXPECT_EQ(deep, std::vector<GUIObject*>{third});
    second->BuildTempSubordinateList();
    std::vector<GUIObject*> flat;
    second->CollapseTempSubordinateList(flat);
    EXPECT_EQ(flat, std::vector<GUIObject*>{third});
    read->InsertObject(third, second->GetID(), true);
    // A colour code outside the table reads as a custom colour: white's number here.
    EXPECT_EQ(second->GetBackgroundColor().standardIndex, FindStandardColorIndex(0xffff, 0xffff, 0xffff));
    // And the page still writes.
    EXPECT_FALSE(WritePage(read).empty());
}

TEST(PageRoundTripTest, BoundsReadAsTheCLibraryReadsEachWord) {
    struct SCase {
        const wchar_t* text;
        GRect expected; // left at -1: the bounds are refused and stay
    };
    const SCase cases[] = {
        {L"1 2 3 4 ", GRect(1, 2, 3, 4)},      {L"\t1e0\n-2.5e-1  +3 .5", GRect(1, -0.25, 3, 0.5)},
        {L"0x1p1 a 4", GRect(2, 0, 4, 0)},     {L"1.5 2.5", GRect(1.5, 2.5, 0, 0)},
        {L"1 2\u00e9 3 4", GRect(1, 2, 3, 4)}, {L"1 2 1e400 4", GRect(-1, 0, 0, 0)},
        {L"nan 0 1 1", GRect(-1, 0, 0, 0)},
    };
    for (const SCase& c : cases) {
        PageWorld world;
        auto* rect = world.Add<GUIRect>(GRect(5, 6, 7, 8));
        std::wistringstream in(std::wstring(L"<Bounds>") + c.text + L"</Bounds></PageRectangle>");
        GFileIO reader(in);
        rect->ReadFromFile(reader);
        const GRect expected = c.expected.left == -1 ? GRect(5, 6, 7, 8) : c.expected;
        const GRect b = rect->GetXBounds();
        EXPECT_TRUE(b.left == expected.left && b.top == expected.top && b.right == expected.right &&
                    b.bottom == expected.bottom)
            << std::string(c.text, c.text + wcslen(c.text));
    }
    // A value below the normal range reads as the C library reads it.
    PageWorld world;
    auto* rect = world.Add<GUIRect>(GRect(5, 6, 7, 8));
    std::wistringstream in(L"<Bounds>4e-320 0 1 1</Bounds></PageRectangle>");
    GFileIO reader(in);
    rect->ReadFromFile(reader);
    EXPECT_EQ(rect->GetXBounds().left, std::wcstod(L"4e-320", nullptr));
}
