// The document's pages and settings commands, and the page-object factory.
#include "DocumentTestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/SAddPageRequest.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "page/GPage.h"
#include "page/GPageObjectFactory.h"
#include "page/GUIObject.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/table/GUITable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Appends pages titled as given behind the document's pages.
void AppendPages(GDocument& document, std::initializer_list<const wchar_t*> titles) {
    // NewPage only makes the page; InsertObject links it into the document. The title is set in
    // between, so a page is already named when it joins the list.
    for (const wchar_t* title : titles) {
        GPage* page = document.NewPage();
        SGPageDlgOptions options;
        options.m_title = title;
        page->SetPageOptions(options);
        document.InsertObject(page);
    }
}

std::vector<std::wstring> Titles(const GDocument& document) {
    std::vector<std::wstring> titles;
    for (uint32_t i = 0; i < document.GetPageCount(); ++i)
        titles.push_back(document.GetPage(i)->GetTitle());
    return titles;
}

// One flag for each page, in page order. Comparing the whole list with a single true entry proves
// both that the current page is shown and that the others are hidden.
std::vector<bool> Shown(const GDocument& document) {
    std::vector<bool> shown;
    for (uint32_t i = 0; i < document.GetPageCount(); ++i)
        shown.push_back(document.GetPage(i)->IsVisible());
    return shown;
}

} // namespace

TEST(DocumentPages, LookupsOnThePageList) {
    StDocumentTexts texts;
    // Passing false makes a document without pages, while true gives it one page, as the later
    // tests rely on.
    GDocument empty(false);
    EXPECT_EQ(empty.GetPage(0), nullptr);
    EXPECT_EQ(empty.GetCurrentPage(), nullptr);
    // An ID that belongs to no page gives the page count plus one, which is 1 here because the
    // count is zero.
    EXPECT_EQ(empty.GetPageNumber(12345), 1u);
    EXPECT_EQ(empty.GetPageMenuText(0), L"");
    empty.SetCurrentPageIndex(0, true); // no page: nothing happens
    // UINT32_MAX stands for having no current page, so an index must be checked before it is used
    // to reach one.
    EXPECT_EQ(empty.GetCurrentPageIndex(), UINT32_MAX);
}

TEST(DocumentPages, APageAsksItsParentForItsNumber) {
    StDocumentTexts texts;
    GDocument document(true);
    AppendPages(document, {L"", L""});
    {
        // The inner block ends this capture before the second one below begins, so each text holds
        // the trace of one page only.
        TraceCapture trace;
        // Index 2 is the third page, and the number in the trace counts from one, hence 3.
        document.GetPage(2)->DebugTrace();
        EXPECT_NE(trace.Text().find(L"Page Number: 3\r"), std::wstring::npos)
            << WideToUTF8String(trace.Text());
    }
    // This holder is a plain object and not a document, so the question for the page number goes
    // unanswered and the page falls back to 1. The page is never linked into the holder and stays
    // a local object.
    GStdObject holder(kTypeTemporaryObjects, nullptr);
    GPage loose(&holder); // a parent that does not answer
    TraceCapture trace;
    loose.DebugTrace();
    EXPECT_NE(trace.Text().find(L"Page Number: 1\r"), std::wstring::npos);
}

TEST(DocumentPages, NewDocumentAndPageQueries) {
    StDocumentTexts texts;
    GDocument document(true);
    ASSERT_EQ(document.GetPageCount(), 1u);
    EXPECT_EQ(document.GetCurrentPageIndex(), 0u);
    EXPECT_TRUE(document.GetPage(0)->IsVisible());
    EXPECT_EQ(document.GetPage(0)->GetType(), kTypePage);
    AppendPages(document, {L"", L"Results"});
    EXPECT_EQ(document.GetPage(5), document.GetPage(0)) << "past the end: the first page";
    EXPECT_EQ(document.GetPageNumber(document.GetPage(2)->GetID()), 3u);
    EXPECT_EQ(document.GetPageNumber(document.GetID()), 4u) << "no page: count + 1";
    // A page without a title is listed as "Page" and its number. A titled page gets its number, a
    // colon and the title, so index 2 gives "3: Results".
    EXPECT_EQ(document.GetPageMenuText(1), L"Page 2");
    EXPECT_EQ(document.GetPageMenuText(2), L"3: Results");
    // No object has type 0, so the search over the three pages gives an empty list.
    EXPECT_EQ(document.GetObjectIDsOfTypeOnAllPages(0), std::vector<uint32_t>());
    EXPECT_EQ(document.GetPageIDOfObject(document.GetPage(1)->GetID()), 0u) << "a page is no page's object";
}

// The steps run one after another on the same three pages, so each expected index follows from the
// step before it. Ignored steps must leave both the index and the visible page alone.
TEST(DocumentPages, SwitchingPages) {
    StDocumentTexts texts;
    GDocument document(true);
    AppendPages(document, {L"b", L"c"});
    const struct {
        int32_t message;
        uint32_t index; // for 416
        uint32_t current;
    } steps[] = {
        {kMsgDocPreviousPage, 0, 0}, // before the first: ignored
        {kMsgDocNextPage, 0, 1},     {kMsgDocNextPage, 0, 2},
        {kMsgDocNextPage, 0, 2}, // past the last: ignored
        {kMsgDocGoToPage, 7, 2}, // out of range: ignored
        {kMsgDocGoToPage, 0, 0},     {kMsgDocPreviousPage, 0, 0},
    };
    for (const auto& step : steps) {
        uint32_t index = step.index;
        // Only the go-to message carries data, a pointer to the index wanted. The other two work
        // from the current index and get null.
        document.Message(step.message, step.message == kMsgDocGoToPage ? &index : nullptr);
        EXPECT_EQ(document.GetCurrentPageIndex(), step.current) << step.message;
        std::vector<bool> expected(3, false);
        expected[step.current] = true;
        EXPECT_EQ(Shown(document), expected) << step.message;
    }
    // Without an index there is nowhere to go, and the message answers -1 rather than reading
    // through the null pointer.
    EXPECT_EQ(document.Message(kMsgDocGoToPage, nullptr), -1);
}

TEST(DocumentPages, DeletingPages) {
    StDocumentTexts texts;
    STestApplication app;
    GDocument& document = *app.document;
    // The menu text is kept so that it can be compared after the refused deletion. An undo step
    // recorded for it would change the text.
    const std::wstring undoBefore = app.application.GetUndoMenuText();
    document.DoDeleteCurrentPage();
    EXPECT_EQ(document.GetPageCount(), 1u) << "the last page stays";
    EXPECT_EQ(app.application.GetUndoMenuText(), undoBefore) << "and no undo step is recorded";

    SGPageDlgOptions first;
    first.m_title = L"a";
    document.GetPage(0)->SetPageOptions(first);
    AppendPages(document, {L"b", L"c"});
    document.SetCurrentPageIndex(0, true);
    // Deleting page a at index 0 moves b into its place. The current index stays 0 but now means
    // another page, which has to be made visible.
    document.DoDeleteCurrentPage();
    EXPECT_EQ(Titles(document), (std::vector<std::wstring>{L"b", L"c"}));
    EXPECT_EQ(document.GetCurrentPageIndex(), 0u);
    EXPECT_EQ(Shown(document), (std::vector<bool>{true, false}));
    EXPECT_NE(app.application.GetUndoMenuText().find(L"Delete Page"), std::wstring::npos);

    document.SetCurrentPageIndex(1, true);
    // Here the deleted page is the last in the list, so index 1 no longer exists and the current
    // index must step back to 0.
    document.DoDeleteCurrentPage();
    EXPECT_EQ(Titles(document), (std::vector<std::wstring>{L"b"}));
    EXPECT_EQ(document.GetCurrentPageIndex(), 0u);
    EXPECT_TRUE(document.GetPage(0)->IsVisible());
}

TEST(DocumentPages, AddingPages) {
    StDocumentTexts texts;
    STestApplication app;
    GDocument& document = *app.document;
    SGPageDlgOptions first;
    first.m_title = L"a";
    document.GetPage(0)->SetPageOptions(first);
    AppendPages(document, {L"b"});
    document.SetCurrentPageIndex(1, true);

    // The cases build on each other. The cancelled one leaves a and b with b current. Inserting
    // after b puts n1 at index 2. Inserting before n1 then puts n2 at index 2 and moves n1 to 3,
    // so the current index is 2 both times.
    const struct {
        bool confirm;
        bool after;
        const wchar_t* title;
        std::vector<std::wstring> titles;
        uint32_t current;
    } cases[] = {
        {false, true, L"x", {L"a", L"b"}, 1},
        {true, true, L"n1", {L"a", L"b", L"n1"}, 2},
        {true, false, L"n2", {L"a", L"b", L"n2", L"n1"}, 2},
    };
    for (const auto& c : cases) {
        SAddPageRequest asked;
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            // The record holds a pointer to the document's own request, so what the script writes
            // here is what AddNewPage reads once the dialog returns.
            SAddPageRequest* request = std::any_cast<SAddPageRequest*>(record);
            // The request is copied before the script changes it, so the checks below see what the
            // document filled in and not the scripted answer.
            asked = *request;
            request->m_bInsertAfter = c.after;
            request->m_newPageOptions.m_title = c.title;
            return c.confirm;
        });
        // The index and title are read before the command runs, because a confirmed command makes
        // the new page current.
        const uint32_t current = document.GetCurrentPageIndex();
        const std::wstring currentTitle = document.GetPage(current)->GetTitle();
        document.AddNewPage();
        EXPECT_EQ(dialogs.Names(), std::vector<std::string>{"OSAddNewPageDialog"});
        // Page numbers count from one. With index 1 current, the current page is number 2 and the
        // new one is offered as number 3, the place after it, even if the user then chooses to
        // insert before.
        EXPECT_EQ(asked.m_newPageOptions.m_pageNumber, current + 2);
        EXPECT_EQ(asked.m_currentPageOptions.m_pageNumber, current + 1);
        EXPECT_EQ(asked.m_currentPageOptions.m_title, currentTitle);
        EXPECT_EQ(Titles(document), c.titles) << c.title;
        EXPECT_EQ(document.GetCurrentPageIndex(), c.current) << c.title;
        std::vector<bool> shown(c.titles.size(), false);
        shown[c.current] = true;
        EXPECT_EQ(Shown(document), shown) << c.title;
    }
    EXPECT_NE(app.application.GetUndoMenuText().find(L"New Page"), std::wstring::npos);
}

// A copy of the current page holds new objects of its own that show the same columns; the other
// choices leave the new page as they make it.
TEST(DocumentPages, ACopyOfTheCurrentPageHoldsItsObjects) {
    StDocumentTexts texts;
    STestApplication app;
    GDocument& document = *app.document;
    GPage* original = document.GetCurrentPage();
    ASSERT_NE(original, nullptr);
    GDataSet* set = app.world->CreateDataSet(L"Run 1");
    GColumn* x = set->AddNewColumn(L"Time", L"t", L"s", false, true);
    GColumn* y = set->AddNewColumn(L"Position", L"x", L"m", false, true);
    for (int i = 0; i < 4; ++i) {
        x->AppendValue(i);
        y->AppendValue(0.5 * i);
    }
    auto* graph = new GUIGraphCartesian(original);
    original->InsertObject(graph);
    graph->SetXBounds(GRect(10.0, 10.0, 300.0, 200.0));
    graph->SetXColumn(x->GetID(), true);
    graph->AddYColumn(y->GetID(), 0);
    auto* table = new GUITable(original);
    original->InsertObject(table);
    table->SetXBounds(GRect(320.0, 10.0, 500.0, 200.0));
    // Both counts are taken before any page is copied. A copy that duplicated the data would raise
    // the number of columns or of data sets.
    const size_t columnCount = set->GetChildCount();
    const size_t setCount = app.world->GetChildCount();

    // The page copied from keeps the selection it had: the copy is shown, not the objects it came from.
    const struct {
        int32_t content;
        size_t graphs, tables;
        std::vector<uint32_t> selected;
    } cases[] = {
        {SAddPageRequest::kEmptyPage, 0, 0, {}},
        {SAddPageRequest::kCopyOfCurrentPage, 1, 1, {}},
        {SAddPageRequest::kCopyOfCurrentPage, 1, 1, {table->GetID()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        // Each confirmed command leaves its new page current, so every case first returns to the
        // original page. The pages added by earlier cases stay in the document.
        document.SetCurrentPageIndex(0, true);
        original->SelectAll(false);
        original->SelectObjectIDs(c.selected);
        StScriptDialogs dialogs([&](const std::string&, std::any record) {
            std::any_cast<SAddPageRequest*>(record)->m_content = c.content;
            return true;
        });
        document.AddNewPage();
        GPage* page = document.GetCurrentPage();
        ASSERT_NE(page, original);
        std::vector<GUIGraphCartesian*> graphs;
        size_t tables = 0;
        for (GUIObject* object : page->GetUIObjectList()) {
            if (auto* copy = dynamic_cast<GUIGraphCartesian*>(object))
                graphs.push_back(copy);
            // The comparison counts as 1 for a table and 0 for anything else.
            tables += dynamic_cast<GUITable*>(object) != nullptr;
        }
        EXPECT_EQ(graphs.size(), c.graphs);
        EXPECT_EQ(tables, c.tables);
        for (GUIGraphCartesian* copy : graphs) {
            // The copy must be another object, yet refer to the very same column IDs, so both
            // graphs draw from one set of data.
            EXPECT_NE(copy, graph);
            EXPECT_EQ(copy->GetXColumnID(), x->GetID());
            EXPECT_EQ(copy->GetYColumnIDs(false), std::vector<uint32_t>{y->GetID()});
            EXPECT_EQ(copy->GetXBounds().left, graph->GetXBounds().left);
            EXPECT_EQ(copy->GetXBounds().bottom, graph->GetXBounds().bottom);
        }
        EXPECT_EQ(original->GetUIObjectList().size(), 2u) << "the current page keeps its objects";
        EXPECT_EQ(original->GetSelectedObjectIDs(), c.selected);
        EXPECT_EQ(set->GetChildCount(), columnCount) << "no column is copied";
        EXPECT_EQ(app.world->GetChildCount(), setCount);
    }
}

TEST(DocumentPages, UseEntireWindowTakesTheViewsAspect) {
    StDocumentTexts texts;
    GDocument document(true);
    AppendPages(document, {L"b"});
    document.GetPage(0)->SetPageBounds(GRect(0, 0, 10, 7));
    // The bounds for new pages are kept outside the document, and UseEntireWindow changes them.
    // They are saved here and put back at the end so that other tests do not inherit them.
    const GRect before = GetNewPageBounds();
    // An empty rectangle stands for having no page view. There is no shape to take over then, and
    // the page must keep its 10 by 7 bounds.
    SetPageViewRectForTesting(GRect());
    document.UseEntireWindow();
    EXPECT_TRUE(document.GetPage(0)->GetPageBounds().IsEqual(GRect(0, 0, 10, 7))) << "no page view";

    SetPageViewRectForTesting(GRect(0, 0, 800, 400));
    document.UseEntireWindow();
    // The width stays and the height follows the view: 800 by 400 is two to one, so a page 10 wide
    // becomes 5 high. The second page, which is not current, is fitted too.
    for (uint32_t i = 0; i < 2; ++i)
        EXPECT_TRUE(document.GetPage(i)->GetPageBounds().IsEqual(GRect(0, 0, 10, 5))) << i;
    const std::unique_ptr<GPage> unlinked(document.NewPage()); // not linked: the caller owns it
    EXPECT_TRUE(unlinked != nullptr);
    // The fitted shape also becomes the one for pages made later, not only for those already in
    // the document.
    EXPECT_TRUE(GetNewPageBounds().IsEqual(GRect(0, 0, 10, 5)));
    SetPageViewRectForTesting(GRect());
    SetNewPageBounds(before);
}

// A page fitted to a view of its own shape (to the pixel the view has) is the page as read, to its
// last digit: no save after opening moves its bounds or its objects. A view of another shape gives
// the page that shape.
TEST(DocumentPages, APageFittedToAViewOfItsOwnShapeKeepsItsBoundsToTheLastDigit) {
    StDocumentTexts texts;
    GDocument document(true);
    const GRect before = GetNewPageBounds();
    // In the first six cases the view has the page's own shape, as 10.5 * 580 / 840 = 7.25, so the
    // height must not change. The last two views differ in shape: 10 wide in 800 by 400 gives 5,
    // and the 800 by 600 view gives about 6.67 instead of 6.11.
    const struct {
        double width, height; // the page as read
        double viewWidth, viewHeight;
        double expectedHeight;
    } cases[] = {
        {8.88888888888889, 6.111111111111111, 800, 550, 6.111111111111111},
        {8.88888888888889, 6.111111111111111, 1280, 880, 6.111111111111111},
        {8.88888888888889, 6.111111111111111, 640, 440, 6.111111111111111},
        {8.88888888888889, 6.266666666666667, 800, 564, 6.266666666666667},
        {10.5, 7.25, 840, 580, 7.25},
        {8.08, 5.985185185185185, 810, 600, 5.985185185185185},
        {10, 7, 800, 400, 5},
        {8.88888888888889, 6.111111111111111, 800, 600, 600 * (8.88888888888889 / 800)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " in a view of " +
                     std::to_string(c.viewWidth) + " x " + std::to_string(c.viewHeight));
        GPage* page = document.GetPage(0);
        page->SetPageBounds(GRect(0, 0, c.width, c.height));
        SetPageViewRectForTesting(GRect(0, 0, c.viewWidth, c.viewHeight));
        document.UseEntireWindow();
        // These comparisons are exact on purpose. A tolerance would hide a change in the last
        // digit, which is the very thing this test guards against.
        EXPECT_EQ(page->GetPageBounds().GetWidth(), c.width);
        EXPECT_EQ(page->GetPageBounds().GetHeight(), c.expectedHeight);
    }
    SetPageViewRectForTesting(GRect());
    SetNewPageBounds(before);
}

TEST(DocumentSettings, FileSettingsCommand) {
    StDocumentTexts texts;
    GDocument document(true);
    // The document starts with 7 points. Cancelling with 9 keeps 7, confirming the same 7 is no
    // change and leaves the document unmarked, and confirming 200 is cut down to 97 and marks it.
    const struct {
        bool confirm;
        int32_t derivativePoints;
        bool modified;
        int32_t kept;
    } cases[] = {{false, 9, false, 7}, {true, 7, false, 7}, {true, 200, true, 97}};
    for (const auto& c : cases) {
        document.SetModified(false);
        StScriptDialogs dialogs([&](const std::string&, std::any record) {
            // The value is written even when the dialog is cancelled, so the first case shows that
            // the document ignores the edited record unless the user confirms.
            std::any_cast<SFileSettings*>(record)->m_derivativePoints = c.derivativePoints;
            return c.confirm;
        });
        document.Message(kMsgDocFileSettings, nullptr);
        EXPECT_EQ(dialogs.Names(), std::vector<std::string>{"OSFileSettingsDialog"});
        EXPECT_EQ(document.IsModified(), c.modified) << c.derivativePoints;
        EXPECT_EQ(document.GetNumDerivativePoints(), c.kept) << c.derivativePoints;
    }
}

TEST(DocumentSettings, ZeroButtonRemembersWhoShowedIt) {
    // The steps share one document, whose button starts hidden, and the mark depends on what came
    // before. The same automatic show sets the mark in the first step but not in the last, where
    // the user had already shown the button.
    GDocument document(true);
    const struct {
        bool show, automatic, shown, automatically;
    } steps[] = {
        {true, true, true, true},                               // sensor set-up shows the hidden button
        {true, true, true, true},   {false, true, false, true}, // hiding it automatically keeps the mark
        {true, false, true, false},                             // the user's choice clears it
        {true, true, true, false},                              // already shown: not shown automatically
    };
    for (const auto& s : steps) {
        document.SetShowZeroOnToolbar(s.show, s.automatic);
        EXPECT_EQ(document.GetShowZeroOnToolbar(), s.shown);
        EXPECT_EQ(document.IsZeroShownAutomatically(), s.automatically);
    }
}

TEST(PageObjectFactory, MakesPagesAndNothingForCodesOutsideTheTable) {
    GDocument document(false);
    // The factory returns an object that has its parent set but is not yet among the parent's
    // children, so the caller must own it. Being declared after the document, this pointer is
    // released first, while the parent still exists.
    std::unique_ptr<GStdObject> page(CreateObjectOfType('E', &document));
    ASSERT_NE(dynamic_cast<GPage*>(page.get()), nullptr);
    EXPECT_EQ(page->GetType(), kTypePage);
    EXPECT_EQ(page->GetParent(), &document);
    EXPECT_EQ(document.GetChildCount(), 0u) << "the caller links it in";
    // The codes tried include 'D', which lies directly before the page's 'E', as well as 0 and
    // 200. For each of them the factory answers null, so a caller has to check the result before
    // using it.
    for (int32_t code : {0, int32_t('D'), int32_t('_'), int32_t('`'), 200})
        EXPECT_EQ(CreateObjectOfType(code, &document), nullptr) << code;
}
