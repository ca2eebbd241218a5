// A page after New Page, its undo and page changes, in the main window under Xvfb: the page that was
// copied shows again exactly as it was, and its boxes, drawn through their pictures at positions
// between device pixels, show every edge as they do drawn straight onto the page.
#include "GuiTestSupport.h"
#include "OffscreenDrawing.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXPageViews.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/SAddPageRequest.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "page/GPage.h"
#include "page/GPageObjectFactory.h"
#include "page/GUIObject.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class NewPageUndoTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        app = std::make_unique<GApplicationBrain>(window.get());
        document = app->GetDocument();
        ASSERT_NE(document, nullptr);
        const GFileRef file(
            UTF8ToWideString(SourceDir() + "/tests/fixtures/documents/shell/graph_page.ckdx"));
        std::wstring name;
        ASSERT_TRUE(document->OpenFile(&file, false, name, false));
        FillPage(*document->GetCurrentPage());
    }
    void TearDown() override {
        app.reset();
        window.reset();
    }

    // The fixture's graph, oval and rectangle, with a statistics box on the graph and an annotation
    // beside it.
    static void FillPage(GPage& page) {
        GUIGraphCartesian* graph = nullptr;
        for (GUIObject* object : page.GetUIObjectList())
            if (auto* cartesian = dynamic_cast<GUIGraphCartesian*>(object))
                graph = cartesian;
        ASSERT_NE(graph, nullptr);
        ASSERT_FALSE(graph->GetYColumnIDs(false).empty());
        auto* box = new GUIHelperDataStatistics(&page);
        page.InsertObject(box);
        graph->AddHelperDataObjectWithOffset(box, graph->GetYColumnIDs(false).front());
        GStdObject* annotation = CreateObjectOfType(kTypePageTextAnnotation, &page);
        page.InsertObject(annotation);
        static_cast<GUIObject*>(annotation)->SetXBounds(GRect(1.23, 5.37, 2.61, 5.83));
        page.SelectAll(false);
    }

    LXPage* CurrentView() const { return window->GetPageViews().GetPageView(document->GetCurrentPage()); }

    // What the current page's view shows, as 0xRRGGBB, after its pending drawing.
    std::vector<uint32_t> Shown() {
        RunMainLoopFor(400);
        LXPage* view = CurrentView();
        if (view == nullptr || !view->get_window()) {
            ADD_FAILURE() << "no view for the current page";
            return {};
        }
        gdk_window_process_updates(view->get_window()->gobj(), TRUE);
        const int width = int(view->GetBounds().GetWidth()), height = int(view->GetBounds().GetHeight());
        GdkPixbuf* shown = gdk_pixbuf_get_from_drawable(nullptr, view->get_window()->gobj(), nullptr, 0, 0, 0,
                                                        0, width, height);
        if (shown == nullptr) {
            ADD_FAILURE() << "no pixels from the view";
            return {};
        }
        std::vector<uint32_t> pixels;
        const int channels = gdk_pixbuf_get_n_channels(shown), stride = gdk_pixbuf_get_rowstride(shown);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const guchar* p = gdk_pixbuf_get_pixels(shown) + y * stride + x * channels;
                pixels.push_back(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            }
        g_object_unref(shown);
        return pixels;
    }

    static size_t Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        if (a.size() != b.size())
            return std::max(a.size(), b.size());
        size_t count = 0;
        for (size_t i = 0; i < a.size(); ++i)
            count += a[i] != b[i];
        return count;
    }

    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GApplicationBrain> app;
    GDocument* document = nullptr;
};

} // namespace

TEST_F(NewPageUndoTest, TheCopiedPageShowsAsItWasAfterTheNewPageIsUndone) {
    window->resize(900, 700);
    window->show();
    // The first drawing lays the boxes out; the page as the user sees it is drawn after that.
    Shown();
    document->GetCurrentPage()->InvalidateAll();
    const std::vector<uint32_t> before = Shown();
    ASSERT_FALSE(before.empty());
    const size_t objects = document->GetCurrentPage()->GetUIObjectList().size();

    StScriptDialogs dialogs([](const std::string&, std::any record) {
        std::any_cast<SAddPageRequest*>(record)->m_content = SAddPageRequest::kCopyOfCurrentPage;
        return true;
    });
    document->AddNewPage();
    ASSERT_EQ(document->GetPageCount(), 2u);
    EXPECT_EQ(document->GetCurrentPage()->GetUIObjectList().size(), objects);
    document->GetCurrentPage()->SelectAll(false);
    const std::vector<uint32_t> copy = Shown();
    EXPECT_EQ(Differences(copy, before), 0u) << "the copy shows as the page it came from";

    // One Undo: the page it was copied from, as it was. Its boxes are laid out anew as they are
    // rebuilt, as they were when the page was first drawn: compared once they have been.
    SendAppMessage(GApplicationBrain::kMsgAppUndo, nullptr);
    EXPECT_EQ(document->GetPageCount(), 1u);
    EXPECT_EQ(document->GetCurrentPageIndex(), 0u);
    EXPECT_EQ(document->GetCurrentPage()->GetUIObjectList().size(), objects);
    Shown();
    document->GetCurrentPage()->InvalidateAll();
    EXPECT_EQ(Differences(Shown(), before), 0u) << "after the undo";

    // Redo, and back to the first page.
    SendAppMessage(GApplicationBrain::kMsgAppRedo, nullptr);
    ASSERT_EQ(document->GetPageCount(), 2u);
    document->SetCurrentPageIndex(0, true);
    Shown();
    document->GetCurrentPage()->InvalidateAll();
    EXPECT_EQ(Differences(Shown(), before), 0u) << "after the redo and a page change";
}

TEST_F(NewPageUndoTest, BoxesDrawnThroughTheirPicturesShowEveryEdgeBetweenPixels) {
    GPage& page = *document->GetCurrentPage();
    const std::vector<GUIObject*> objects = page.GetUIObjectList();
    ASSERT_GE(objects.size(), 5u);
    // Scales that put the boxes' edges between device pixels.
    for (const double scale : {83.3, 97.7}) {
        SCOPED_TRACE(scale);
        const GRect bounds = page.GetPageBounds();
        const int width = int(bounds.GetWidth() * scale), height = int(bounds.GetHeight() * scale);
        auto draw = [&](bool cached, OffscreenDrawing& drawing) {
            for (GUIObject* object : objects)
                object->SetKeepsCachedBitmap(cached);
            page.InvalidateAll();
            drawing.Context().SetTransformation(bounds, GRect(0.0, 0.0, width, height));
            page.DrawPage(drawing.Context());
        };
        // The first pass lays the boxes out; the second draws them where they stay.
        OffscreenDrawing layout(width, height), straight(width, height), throughPictures(width, height);
        draw(false, layout);
        draw(false, straight);
        draw(true, throughPictures);
        EXPECT_TRUE(SameImage(throughPictures, straight, "new-page-pictures", 2));
        // Drawn again from the pictures as they are.
        OffscreenDrawing again(width, height);
        again.Context().SetTransformation(bounds, GRect(0.0, 0.0, width, height));
        page.DrawPage(again.Context());
        EXPECT_TRUE(SameImage(again, straight, "new-page-pictures-again", 2));
    }
    for (GUIObject* object : objects)
        object->SetKeepsCachedBitmap(true);
}

// An annotation being typed into is hidden behind its editor and so not drawn: when its graph moves
// (Auto Arrange, the graph's bounds set), it follows at once, not at the next drawing after its edit
// ends (which made the page jump after New Page and its undo).
TEST_F(NewPageUndoTest, AnAnnotationBeingTypedFollowsItsGraph) {
    window->resize(900, 700);
    window->show();
    Shown();
    GPage& page = *document->GetCurrentPage();
    GUIGraphCartesian* graph = nullptr;
    for (GUIObject* object : page.GetUIObjectList())
        if (auto* cartesian = dynamic_cast<GUIGraphCartesian*>(object))
            graph = cartesian;
    ASSERT_NE(graph, nullptr);
    const struct {
        const char* how;
        std::function<void()> move;
    } cases[] = {
        {"auto arrange", [&] { page.RequestAutoArrange(); }},
        {"bounds set", [&] { graph->SetXBounds(GRect(1.0, 1.5, 6.0, 5.5)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Nothing else selected; the new annotation's editor opens once the page has handled its news.
        page.SelectAll(false);
        GUIObject* note = graph->AddTextAnnotationWithOffset();
        ASSERT_NE(note, nullptr);
        Shown();
        // However loaded the machine, the message that opens the editor has come.
        for (int turn = 0; turn < 100 && !note->IsLocalEditActive(); ++turn)
            RunMainLoopFor(50);
        ASSERT_TRUE(note->IsLocalEditActive());
        const GRealPoint offset = note->GetSubordinateOffset();
        c.move();
        Shown();
        const GRect g = graph->GetXBounds(), n = note->GetXBounds();
        EXPECT_NEAR(n.left, g.left + offset.x, 1e-9);
        EXPECT_NEAR(n.top, g.top + offset.y, 1e-9);
        note->EndLocalEdit(true);
    }
}

// The window changes shape between New Page and its undo: the page comes back fitted to the window as
// it is, every object on it, and its first drawing is the one a full redraw gives (objects left
// hanging off the page were squeezed onto it as they were drawn, their boxes' lines with them).
TEST_F(NewPageUndoTest, ThePageUndoneAfterTheWindowChangedShapeFitsTheWindow) {
    window->resize(900, 700);
    window->show();
    Shown();
    StScriptDialogs dialogs([](const std::string&, std::any record) {
        std::any_cast<SAddPageRequest*>(record)->m_content = SAddPageRequest::kCopyOfCurrentPage;
        return true;
    });
    document->AddNewPage();
    Shown();
    window->resize(1200, 700);
    Shown();
    const GPage& copy = *document->GetCurrentPage();
    std::vector<GRect> fitted;
    std::wstring results;
    for (GUIObject* object : copy.GetUIObjectList()) {
        fitted.push_back(object->GetXBounds());
        if (auto* box = dynamic_cast<GUIHelperDataStatistics*>(object))
            results = box->GetSelectedTabText();
    }
    ASSERT_FALSE(results.empty());

    SendAppMessage(GApplicationBrain::kMsgAppUndo, nullptr);
    ASSERT_EQ(document->GetPageCount(), 1u);
    const GPage& page = *document->GetCurrentPage();
    const GRect frame = page.GetPageBounds();
    const std::vector<GUIObject*> objects = page.GetUIObjectList();
    ASSERT_EQ(objects.size(), fitted.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(i);
        const GRect b = objects[i]->GetXBounds();
        EXPECT_LE(b.bottom, frame.bottom + 1e-9);
        EXPECT_NEAR(b.top, fitted[i].top, 1e-6) << "as the copy was fitted";
        // The statistics are there at once, before a drawing lays the box out for them.
        if (auto* box = dynamic_cast<GUIHelperDataStatistics*>(objects[i]))
            EXPECT_EQ(box->GetSelectedTabText(), results);
    }
    const std::vector<uint32_t> first = Shown();
    document->GetCurrentPage()->InvalidateAll();
    EXPECT_EQ(Differences(first, Shown()), 0u);
}
