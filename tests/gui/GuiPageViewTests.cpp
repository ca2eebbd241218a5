// The page view under Xvfb: its pixels against the same page drawn off screen, the mapping of window
// pixels to page units, the page keys, wheel turns, the single and double clicks of the mouse
// handler, and the views pages make, show and remove through the main window.
#include "GuiTestSupport.h"
#include "OffscreenDrawing.h"
#include "TestSupport.h"

#include "Linux/gtk/LXEdit.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMouseHandler.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXPageViews.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileRef.h"
#include "core/GObjectTypes.h"
#include "core/GProgressMonitor.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GPageViewHost.h"
#include "page/GUIObject.h"
#include "page/draw/GXEdit.h"
#include "page/draw/GXMouseEvent.h"
#include "page/shapes/GUIRect.h"
#include "page/text/GUITextEdit.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/main.h>
#include <gtkmm/textview.h>
#include <gtkmm/window.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The application object (ID 2): keeps the page key codes it is sent.
class KeyRecordingApp : public GStdObject {
public:
    KeyRecordingApp() : GStdObject(kTypeAppBrain, nullptr) {}
    // Page keys are answered here with 1 and do not go on to the base class. The code is copied
    // out of the data at once, and a null pointer is answered but records nothing. Other messages
    // take the normal path.
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgPageKey && data != nullptr)
            keys.push_back(*static_cast<int32_t*>(data));
        return messageID == kMsgPageKey ? 1 : GStdObject::Message(messageID, data);
    }
    std::vector<int32_t> keys;
};

// A page that keeps the mouse events it receives.
class RecordingPage : public GPage {
public:
    using GPage::GPage;
    // The base class is not called, so an event is kept but has no effect on the page.
    void XHandleMouseEvent(const GXMouseEvent& event) override { events.push_back(event); }
    std::vector<GXMouseEvent> events;
};

// Stands in for the services pages ask of their host. Undo steps and the modified mark are
// swallowed; the current page and the waiting state are plain fields that PageWorld sets.
class CurrentPageHost : public GPageHost {
public:
    GPage* GetCurrentPage() override { return page; }
    void RecordUndoStep(const std::wstring&, bool) override {}
    bool IsBrainWaitingForUser() override { return brainWaiting; }
    void SetDocumentModified() override {}
    GPage* page = nullptr;
    bool brainWaiting = false;
};

// An application, a document and its one current page of the given size (page units).
template <class PageClass> class PageWorld {
public:
    // The page is inserted into the document, which owns it from then on. The host is installed
    // last, when it already knows its page, and the one it replaces is kept for the destructor.
    PageWorld(double width, double height) : fDocument(kTypeDocument, &fApp) {
        fPage = new PageClass(&fDocument);
        fDocument.InsertObject(fPage);
        fPage->SetPageBounds(GRect(0.0, 0.0, width, height));
        fHost.page = fPage;
        fPreviousHost = SetPageHost(&fHost);
    }
    // The page is deleted while this world's host is still installed, since objects may ask it for
    // services as they go. The previous host must then come back, because fHost is a member and
    // its address dies with the world.
    ~PageWorld() {
        fDocument.DeleteAllChildren();
        SetPageHost(fPreviousHost);
    }
    // A copy would share the page and put the host back twice, so copying is ruled out.
    PageWorld(const PageWorld&) = delete;
    PageWorld& operator=(const PageWorld&) = delete;

    // The page owns the rectangle; the returned pointer is good until the world goes. Bounds are
    // set after the insertion and are in page units.
    GUIRect* AddRect(const GRect& bounds) {
        auto* object = new GUIRect(fPage);
        fPage->InsertObject(object);
        object->SetXBounds(bounds);
        return object;
    }
    PageClass* Page() const { return fPage; }
    KeyRecordingApp& App() { return fApp; }
    // A run set to start on a key press waits for its key.
    void SetBrainWaiting(bool waiting) { fHost.brainWaiting = waiting; }

private:
    // The order of these members matters: the application is built before the document that takes
    // its address as parent, and is destroyed after it.
    KeyRecordingApp fApp;
    GStdObject fDocument;
    PageClass* fPage = nullptr;
    CurrentPageHost fHost;
    GPageHost* fPreviousHost = nullptr;
};

// The main window is made before the test body runs, so pages made there find it and get their
// views. It is destroyed after the body's locals, so those pages can still remove their views from
// it.
class PageViewTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
    }
    std::unique_ptr<LXMainWindow> window;
};

// Compares what the view shows with its page drawn off screen at the view's size. The view draws with
// antialiasing, the off-screen image without: a pixel is ink when it stands off the page colour, and
// ink on either side must have ink on the other within one pixel. Counts the pixels that differ, and
// the ink of the off-screen page; keeps both pictures when asked to.
struct SViewComparison {
    int different = 0;
    int ink = 0;
    // Both pictures agree on the colour of pixel (2, 2), which is taken as bare page.
    bool samePaper = false;
};

// Reads the pixels from the view's window, so the view must be on screen and fully drawn before
// the call.
SViewComparison CompareWithOffscreen(LXPage& view, GPage& page, const std::string& name, bool keep) {
    SViewComparison result;
    const int width = int(view.GetBounds().GetWidth());
    const int height = int(view.GetBounds().GetHeight());
    // The caller owns the returned pixbuf; it is released at the end, after the pictures are
    // saved.
    GdkPixbuf* shown =
        gdk_pixbuf_get_from_drawable(nullptr, view.get_window()->gobj(), nullptr, 0, 0, 0, 0, width, height);
    if (shown == nullptr) {
        ADD_FAILURE() << "no pixels from the view";
        return result;
    }
    OffscreenDrawing expected(width, height);
    // Maps the whole page onto the whole image, as the view does with its own area, so that a
    // pixel position means the same place in both.
    expected.Context().SetTransformation(page.GetPageBounds(), GRect(0.0, 0.0, width, height));
    page.InvalidateAll();
    page.DrawPage(expected.Context());

    const int channels = gdk_pixbuf_get_n_channels(shown);
    const int stride = gdk_pixbuf_get_rowstride(shown);
    const guchar* pixels = gdk_pixbuf_get_pixels(shown);
    // Rows may be padded, so a row is reached through the stride and not through width times
    // channels. The first three channels are packed as 0xRRGGBB to compare with the off-screen
    // pixels: 255, 0, 0 becomes 0xFF0000.
    auto shownPixel = [&](int x, int y) {
        const guchar* p = pixels + y * stride + x * channels;
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    };
    const uint32_t paper = expected.Pixel(2, 2);
    result.samePaper = shownPixel(2, 2) == paper;
    // Takes the largest difference of the three channels from the page colour. On white paper a
    // grey of 195 is 60 away and still counts as paper, while 194 is 61 away and counts as ink.
    auto isInk = [paper](uint32_t rgb) {
        int far = 0;
        for (int shift : {16, 8, 0})
            far = std::max(far, std::abs(int((rgb >> shift) & 0xFF) - int((paper >> shift) & 0xFF)));
        return far > 60;
    };
    // One flag of 0 or 1 for each pixel, row after row. The flags are worked out for both pictures
    // first, since the search below looks at neighbours in either one.
    std::vector<char> shownInk(size_t(width) * height), expectedInk(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            shownInk[size_t(y) * width + x] = isInk(shownPixel(x, y));
            expectedInk[size_t(y) * width + x] = isInk(expected.Pixel(x, y));
        }
    // Looks at the pixel itself and its eight neighbours. Positions outside the picture are
    // skipped, so edge pixels have fewer neighbours to match.
    auto inkNear = [&](const std::vector<char>& ink, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < width && ny < height && ink[size_t(ny) * width + nx])
                    return true;
            }
        return false;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The test runs both ways, so missing ink counts as well as extra ink. A vertical line
            // in column 100 on one side and 101 on the other adds nothing; in columns 100 and 102
            // it adds two pixels in each row.
            const size_t i = size_t(y) * width + x;
            result.ink += expectedInk[i];
            result.different +=
                (shownInk[i] && !inkNear(expectedInk, x, y)) || (expectedInk[i] && !inkNear(shownInk, x, y));
        }
    // The folder may not exist yet. Both pictures get the same name with a different ending, so
    // they can be looked at side by side.
    if (keep) {
        std::filesystem::create_directories(FailedImageFolder());
        expected.WritePNG(FailedImageFolder() + "/" + name + "-expected.png");
        gdk_pixbuf_save(shown, (FailedImageFolder() + "/" + name + "-actual.png").c_str(), "png", nullptr,
                        nullptr);
    }
    g_object_unref(shown);
    return result;
}

TEST_F(PageViewTest, TheViewShowsThePageAsItIsDrawnOffScreen) {
    PageWorld<GPage> world(8.0, 6.0);
    world.AddRect(GRect(1.0, 1.0, 3.0, 2.5));
    world.AddRect(GRect(4.0, 0.5, 7.5, 5.5));
    // The selected rectangle overlaps the two others, so the selection drawing is compared along
    // with crossing outlines.
    world.AddRect(GRect(2.0, 2.0, 5.0, 4.0))->SetSelected(true);
    LXPage* view = window->GetPageViews().GetPageView(world.Page());
    ASSERT_NE(view, nullptr) << "a page made while the main window exists gets its view";
    world.Page()->ShowPage();
    window->resize(640, 520);
    window->show();
    RunMainLoopFor(300);
    // Carries out the redraws still queued for the view now, so the comparison does not read a
    // half-drawn window.
    gdk_window_process_updates(view->get_window()->gobj(), TRUE);
    const int width = int(view->GetBounds().GetWidth());
    const int height = int(view->GetBounds().GetHeight());
    // The window manager has a say in the size, so the test measures the view and insists on an
    // area large enough for the comparison to mean something.
    ASSERT_GE(width, 500);
    ASSERT_GE(height, 300);
    EXPECT_EQ(window->GetPageViews().GetPageViewRect(*world.Page()).GetWidth(), width);
    EXPECT_EQ(window->m_screenPageHeight, height);

    SViewComparison compared = CompareWithOffscreen(*view, *world.Page(), "page-view", false);
    // One pixel in a thousand may differ: a view of 640 by 480 allows fewer than 307. The ink
    // count next to it is needed because two blank pictures would agree perfectly.
    EXPECT_LT(compared.different, width * height / 1000) << "pixels differing from the off-screen page";
    EXPECT_GT(compared.ink, 1000) << "the outlines and the selection were drawn";
    EXPECT_TRUE(compared.samePaper);
    // The comparison is repeated with saving turned on only after a failure, so passing runs leave
    // no pictures behind.
    if (HasFailure())
        CompareWithOffscreen(*view, *world.Page(), "page-view", true);

    // Invalidations, through the page and through the controller's hook, wait for the page's flush
    // timer and reach the view together: one expose for both, and the area asked for.
    int exposes = 0;
    GdkRectangle exposed{};
    // Connected ahead of the view's own handler, which the final false asks for. Returning false
    // from the handler lets the drawing go on; true would stop the view from painting.
    view->signal_expose_event().connect(
        [&exposes, &exposed](GdkEventExpose* event) {
            ++exposes;
            exposed = event->area;
            return false;
        },
        false);
    // Lets redraws left over from showing the window run out before the count starts at zero.
    RunMainLoopFor(250);
    exposes = 0;
    world.Page()->OS_XInvalidateRect(GRect(1.0, 1.0, 2.0, 2.0));
    world.Page()->OS_XInvalidateRect(GRect(1.5, 1.5, 2.5, 2.5));
    EXPECT_EQ(exposes, 0) << "nothing is drawn before the flush";
    RunMainLoopFor(250);
    EXPECT_EQ(exposes, 1);
    const double scale = width / 8.0;
    // The two rectangles join into one from 1.0 to 2.5 units. In a view 640 pixels wide a unit is
    // 80 pixels, so the area should run from about 79 to about 202, a little wider than the bare
    // 80 to 200.
    EXPECT_NEAR(exposed.x, scale - 1, 1.0);
    EXPECT_NEAR(exposed.x + exposed.width, 2.5 * scale + 2, 1.0);
    OS_XInvalidateFrame(world.Page());
    RunMainLoopFor(250);
    // The count goes on from the one above, so 2 means a single further expose, this time across
    // the full width.
    EXPECT_EQ(exposes, 2);
    EXPECT_GE(exposed.width, width);

    world.Page()->HidePage();
    EXPECT_FALSE(view->get_visible());
}

TEST_F(PageViewTest, TheShellFixturePageShowsAsItIsDrawnOffScreen) {
    // Declared in the test body, so the application and its document are gone before the fixture's
    // window is.
    GApplicationBrain app(window.get());
    GDocument* document = app.GetDocument();
    ASSERT_NE(document, nullptr);
    const GFileRef file(UTF8ToWideString(SourceDir() + "/tests/fixtures/documents/shell/graph_page.ckdx"));
    std::wstring name;
    ASSERT_TRUE(document->OpenFile(&file, false, name, false));
    GPage* page = document->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    LXPage* view = window->GetPageViews().GetPageView(page);
    ASSERT_NE(view, nullptr);
    window->resize(800, 600);
    window->show();
    RunMainLoopFor(300);
    gdk_window_process_updates(view->get_window()->gobj(), TRUE);
    // The test does not call ShowPage itself; opening the document must already have shown the
    // current page.
    ASSERT_TRUE(view->get_visible());
    const int width = int(view->GetBounds().GetWidth());
    const int height = int(view->GetBounds().GetHeight());
    SViewComparison compared = CompareWithOffscreen(*view, *page, "shell-fixture", false);
    EXPECT_LT(compared.different, width * height / 1000) << "pixels differing from the off-screen page";
    EXPECT_GT(compared.ink, 1000) << "the fixture's objects were drawn";
    EXPECT_TRUE(compared.samePaper);
    if (HasFailure())
        CompareWithOffscreen(*view, *page, "shell-fixture", true);
}

TEST_F(PageViewTest, APageDrawnThroughItsPicturesEqualsThePageDrawnStraight) {
    GApplicationBrain app(window.get());
    GDocument* document = app.GetDocument();
    ASSERT_NE(document, nullptr);
    const GFileRef file(UTF8ToWideString(SourceDir() + "/tests/fixtures/documents/shell/graph_page.ckdx"));
    std::wstring name;
    ASSERT_TRUE(document->OpenFile(&file, false, name, false));
    GPage* page = document->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    const std::vector<GUIObject*> objects = page->GetUIObjectList();
    ASSERT_GE(objects.size(), 3u);
    objects.back()->SetSelected(true); // the overlay too
    // A picture is painted one image pixel to one device pixel: the elements start on whole pixels.
    for (GUIObject* object : objects) {
        // Rounds each edge to a multiple of 1/72 unit. An edge at 1.01 is 72.72 pixels and moves
        // to 73/72; at 144 pixels a unit the same edge lies on pixel 146, so one rounding serves
        // both scales.
        GRect b = object->GetXBounds();
        b.SetRect(std::round(b.left * 72) / 72, std::round(b.top * 72) / 72, std::round(b.right * 72) / 72,
                  std::round(b.bottom * 72) / 72);
        object->SetXBounds(b);
    }

    // The second scale draws everything at twice the size, so pictures made at the first one no
    // longer fit and must not be used again.
    for (const double scale : {72.0, 144.0}) {
        SCOPED_TRACE(scale);
        const GRect bounds = page->GetPageBounds();
        const int width = int(bounds.GetWidth() * scale), height = int(bounds.GetHeight() * scale);
        // Draws the page with the pictures turned on or off. The check at the end shows which way
        // was really taken: after drawing, an object has a picture exactly when it was told to
        // keep one. Without it, two straight drawings could pass as equal.
        auto draw = [&](bool cached, OffscreenDrawing& drawing) {
            for (GUIObject* object : objects)
                object->SetKeepsCachedBitmap(cached);
            page->InvalidateAll();
            drawing.Context().SetTransformation(bounds, GRect(0.0, 0.0, width, height));
            page->DrawPage(drawing.Context());
            for (GUIObject* object : objects)
                EXPECT_EQ(object->GetCachedImage() != nullptr, cached);
        };
        OffscreenDrawing straight(width, height), throughPictures(width, height);
        draw(false, straight);
        draw(true, throughPictures);
        EXPECT_TRUE(SameImage(throughPictures, straight, scale == 72.0 ? "pictures-72" : "pictures-144"));
        // Counts what does not match the colour at pixel (1, 1), row by row, so that two empty
        // drawings cannot pass as equal.
        int ink = 0;
        for (int y = 0; y < height; ++y)
            ink += width - straight.CountInRow(y, 0, width, straight.Pixel(1, 1), 30);
        EXPECT_GT(ink, 1000) << "the objects were drawn";
    }
    for (GUIObject* object : objects)
        object->SetKeepsCachedBitmap(true);
}

TEST_F(PageViewTest, TheInPlaceEditorFollowsItsBoxAndHidesWithIt) {
    // Declared before the world, so it outlives the text box and the page that use it.
    LXEdit editors;
    PageWorld<GPage> world(8.0, 6.0);
    auto* box = new GUITextEdit(world.Page());
    world.Page()->InsertObject(box);
    box->SetXBounds(GRect(1.0, 1.0, 4.0, 3.0));
    GStyledText text;
    text.SetText(L"hello world", GFontSpec());
    box->SetStyledText(text);
    LXPage* view = window->GetPageViews().GetPageView(world.Page());
    ASSERT_NE(view, nullptr);
    world.Page()->ShowPage();
    window->resize(640, 520);
    window->show();
    RunMainLoopFor(300);
    // A reference to the page's own context, not a copy, so later conversions use the mapping
    // current at that time.
    const GXDrawingContext& context = world.Page()->GetDrawingContext();
    // Waiting for the window above is what gives the page its mapping; without it the positions
    // below would have no meaning.
    ASSERT_GT(context.GetXFactor(), 10.0) << "the page is mapped onto its view";

    // The mouse event is handed straight to the box. The point (2, 2) lies inside its bounds of
    // (1, 1) to (4, 3), and this opens the in-place editor.
    box->XMouseUp(GXMouseEvent(), GRealPoint(2.0, 2.0), GRealPoint(2.0, 2.0));
    ASSERT_TRUE(box->IsLocalEditActive());
    Gtk::TextView* edit = nullptr;
    // The box does not tell the test its editor's handle, so the low numbers are tried in turn.
    // One editor is open, so the first hit is the right one.
    for (uintptr_t handle = 1; handle < 1000 && edit == nullptr; ++handle)
        edit = editors.GetTextView(handle);
    ASSERT_NE(edit, nullptr);
    // The editor lives in a window of its own. GTK returns the widget itself when it has no
    // toplevel, so the cast also catches an editor that was not placed in a window.
    Gtk::Window* editWindow = dynamic_cast<Gtk::Window*>(edit->get_toplevel());
    ASSERT_NE(editWindow, nullptr);
    // Where the editor's window stands against where the box's text lies on the screen.
    auto offset = [&]() {
        // Moving a window takes a round trip through the display server, so the positions are read
        // after the main loop has run.
        RunMainLoopFor(100);
        int x = 0, y = 0, viewX = 0, viewY = 0;
        editWindow->get_window()->get_origin(x, y);
        view->get_window()->get_origin(viewX, viewY);
        // The text's rectangle is turned into view pixels and taken off the distance between the
        // two windows. A result of (0, 0) means the editor lies exactly over the text.
        const GRect device = context.ToDevice(box->GetEditor().GetRect());
        return std::make_pair(x - viewX - int(device.left), y - viewY - int(device.top));
    };
    ASSERT_TRUE(editWindow->get_visible());
    const auto start = offset();
    EXPECT_LE(std::abs(start.first) + std::abs(start.second), 2) << "over the box";
    int startX = 0, startY = 0;
    editWindow->get_window()->get_origin(startX, startY);

    // One unit to the right and half a unit down, with the size unchanged, so the two axes can be
    // told apart below.
    box->SetXBounds(GRect(2.0, 1.5, 5.0, 3.5));
    EXPECT_EQ(offset(), start) << "moved with the box";
    int movedX = 0, movedY = 0;
    editWindow->get_window()->get_origin(movedX, movedY);
    // The editor's own shift is checked too: an unchanged offset alone would also hold if neither
    // the box nor the editor had moved.
    EXPECT_NEAR(movedX - startX, context.GetXFactor(), 1.0);
    EXPECT_NEAR(movedY - startY, 0.5 * context.GetYFactor(), 1.0);

    // Hiding the box hides the editor's window but does not end the edit, so showing the box
    // brings the same window back to the same place.
    box->SetVisible(false);
    RunMainLoopFor(100);
    EXPECT_FALSE(editWindow->get_visible());
    EXPECT_TRUE(box->IsLocalEditActive());
    box->SetVisible(true);
    RunMainLoopFor(100);
    EXPECT_TRUE(editWindow->get_visible());
    EXPECT_EQ(offset(), start);
    // Closes the edit while the box, its page and the editors still exist.
    box->EndLocalEdit(true);
}

TEST_F(PageViewTest, ConfigureRescalesThePageExceptDuringUndoAndTheTitleNamesTheDocument) {
    GApplicationBrain app(window.get());
    GDocument* document = app.GetDocument();
    ASSERT_NE(document, nullptr);
    const GFileRef file(UTF8ToWideString(SourceDir() + "/tests/fixtures/documents/shell/graph_page.ckdx"));
    std::wstring name;
    ASSERT_TRUE(document->OpenFile(&file, false, name, false));
    EXPECT_EQ(window->get_title(), "Datrion Pro - graph_page.ckdx");
    // The asterisk in the title marks a modified document. The title is refreshed explicitly
    // before it is read again.
    document->SetModified(true);
    document->OSUpdateUserFileNameDisplay();
    EXPECT_EQ(window->get_title(), "Datrion Pro - graph_page.ckdx*");

    GPage* page = document->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    LXPage* view = window->GetPageViews().GetPageView(page);
    ASSERT_NE(view, nullptr);
    window->show();
    RunMainLoopFor(200);
    // Hands the view a made-up configure event instead of resizing the window, so the size is
    // exact and no window manager can change it.
    auto configure = [view](int width, int height) {
        GdkEventConfigure event{};
        event.type = GDK_CONFIGURE;
        event.window = view->get_window()->gobj();
        event.width = width;
        event.height = height;
        view->event(reinterpret_cast<GdkEvent*>(&event));
    };
    const GRect before = page->GetPageBounds();
    GUIObject* object = page->GetUIObjectList().front();
    const GRect objectBefore = object->GetXBounds();
    // The flag covers just this one configure. The size of 900 by 300 is taken over by the view,
    // while the page and its objects must stay as the undo left them.
    document->SetRestoringUndo(true);
    configure(900, 300);
    document->SetRestoringUndo(false);
    EXPECT_TRUE(view->GetBounds().IsEqual(GRect(0, 0, 900, 300))) << "the bounds follow";
    EXPECT_TRUE(page->GetPageBounds().IsEqual(before)) << "the page is not rescaled while undo restores";
    configure(900, 450);
    // The page keeps its width and gets a new height. At 900 by 450 a page 10 units wide becomes 5
    // units high.
    EXPECT_DOUBLE_EQ(page->GetPageBounds().GetHeight(), before.GetWidth() * 450.0 / 900.0)
        << "the page takes the view's proportions";
    // The objects' union is scaled as the page is: the width stays, the height follows.
    const double yScale = page->GetPageBounds().GetHeight() / before.GetHeight();
    // The page was left alone by the first configure, so the sizes taken before it are still the
    // right base for the scale.
    EXPECT_NEAR(object->GetXBounds().GetWidth(), objectBefore.GetWidth(), 1e-9);
    EXPECT_NEAR(object->GetXBounds().GetHeight(), objectBefore.GetHeight() * yScale, 1e-9);
}

TEST_F(PageViewTest, PagesMakeAndRemoveTheirViews) {
    const size_t before = window->GetPageViews().GetViewCount();
    {
        // The world has a scope of its own, so that its page is deleted before the last count is
        // taken.
        PageWorld<GPage> world(8.0, 6.0);
        EXPECT_EQ(window->GetPageViews().GetViewCount(), before + 1);
        LXPage* view = window->GetPageViews().GetPageView(world.Page());
        ASSERT_NE(view, nullptr);
        // The link runs both ways: the window finds the view by its page, and the view knows the
        // page it shows.
        EXPECT_EQ(view->GetPage(), world.Page());
        EXPECT_NE(view->get_parent(), nullptr) << "packed into the main window";
    }
    // Nothing was removed by hand; deleting the page took its view along.
    EXPECT_EQ(window->GetPageViews().GetViewCount(), before);
}

TEST_F(PageViewTest, WindowPixelsMapToPageUnitsAxisByAxis) {
    PageWorld<RecordingPage> world(500.0, 500.0);
    LXPage view;
    view.SetPage(world.Page());
    // The view is twice as wide as high while the page is square, so the axes get different
    // factors: 1000 / 500 = 2 across and 500 / 500 = 1 down. The pixel (200, 100) therefore lands
    // on (100, 100).
    view.m_bounds = GRect(0.0, 0.0, 1000.0, 500.0);
    SMouseEvent event;
    event.windowX = 200.0F;
    event.windowY = 100.0F;
    event.button = 1;
    event.buttonDown = true;
    event.shift = true;
    view.HandleMouseEvent(event);
    ASSERT_EQ(world.Page()->events.size(), 1u);
    const GXMouseEvent& reached = world.Page()->events[0];
    EXPECT_DOUBLE_EQ(reached.point.x, 100.0);
    EXPECT_DOUBLE_EQ(reached.point.y, 100.0);
    // The page position is also written back into the event the caller passed in.
    EXPECT_DOUBLE_EQ(event.pageX, 100.0);
    EXPECT_EQ(reached.kind, GXMouseEvent::kDown);
    EXPECT_TRUE(reached.modifiers[GXMouseEvent::kShift]);
    EXPECT_DOUBLE_EQ(world.Page()->GetDrawingContext().GetXFactor(), 2.0);
    EXPECT_DOUBLE_EQ(world.Page()->GetDrawingContext().GetYFactor(), 1.0);

    // Releases and moves.
    event.buttonDown = false;
    view.HandleMouseEvent(event);
    // The button number separates the two: button 1 no longer down is a release, while button 0 is
    // a move.
    event.button = 0;
    view.HandleMouseEvent(event);
    ASSERT_EQ(world.Page()->events.size(), 3u);
    EXPECT_EQ(world.Page()->events[1].kind, GXMouseEvent::kUp);
    EXPECT_EQ(world.Page()->events[2].kind, GXMouseEvent::kMove);

    // Nothing reaches the page while a modal dialog runs or the mouse is blocked.
    ++window->m_modalDialogCount;
    view.HandleMouseEvent(event);
    // Taken back before the other counter is raised, so that either block is seen to work alone.
    --window->m_modalDialogCount;
    ++window->m_mouseBlockCount;
    view.HandleMouseEvent(event);
    --window->m_mouseBlockCount;
    EXPECT_EQ(world.Page()->events.size(), 3u);
}

TEST_F(PageViewTest, KeysSendPageCodesOnlyWithASelection) {
    PageWorld<GPage> world(8.0, 6.0);
    GUIRect* object = world.AddRect(GRect(1.0, 1.0, 2.0, 2.0));
    LXPage view;
    view.SetPage(world.Page());
    // A code of 0 marks keys that have no page code and must send nothing. The two Enter keys
    // share code 7.
    const struct {
        guint keyval;
        int32_t code;
    } keys[] = {
        {GDK_Left, 1},       {GDK_Right, 2},  {GDK_Up, 3},        {GDK_Down, 4},   {GDK_Delete, 5},
        {GDK_Escape, 6},     {GDK_Return, 7}, {GDK_KP_Enter, 7},  {GDK_Tab, 8},    {GDK_Page_Up, 9},
        {GDK_Page_Down, 10}, {GDK_Home, 11},  {GDK_End, 12},      {GDK_space, 13}, {GDK_ISO_Left_Tab, 14},
        {GDK_a, 0},          {GDK_F1, 0},     {GDK_BackSpace, 0},
    };
    GdkEventKey press{};
    press.type = GDK_KEY_PRESS;
    for (const auto& key : keys) {
        press.keyval = key.keyval;
        // True tells GTK that the key was dealt with, even when nothing was sent. Otherwise GTK
        // would go on to use it itself, for example Tab to move the focus.
        EXPECT_TRUE(view.OnKeyPress(&press));
    }
    EXPECT_TRUE(world.App().keys.empty()) << "nothing is selected";

    object->SetSelected(true);
    for (const auto& key : keys) {
        // Emptied for each key, so the comparison proves that a press sends exactly one code and
        // not a repeated one.
        world.App().keys.clear();
        press.keyval = key.keyval;
        EXPECT_TRUE(view.OnKeyPress(&press));
        if (key.code == 0)
            EXPECT_TRUE(world.App().keys.empty()) << key.keyval;
        else
            EXPECT_EQ(world.App().keys, std::vector<int32_t>{key.code}) << key.keyval;
    }
    // With Ctrl, Home and End have codes of their own (the first and the last row of a table).
    world.App().keys.clear();
    // The modifier stays set in the shared event for both presses below.
    press.state = GDK_CONTROL_MASK;
    for (guint keyval : {GDK_Home, GDK_End}) {
        press.keyval = keyval;
        EXPECT_TRUE(view.OnKeyPress(&press));
    }
    EXPECT_EQ(world.App().keys, (std::vector<int32_t>{kKeyControlHome, kKeyControlEnd}));
}

TEST_F(PageViewTest, ARunWaitingForItsStartKeyGetsTheKeysWithNothingSelected) {
    PageWorld<GPage> world(8.0, 6.0);
    world.AddRect(GRect(1.0, 1.0, 2.0, 2.0));
    LXPage view;
    view.SetPage(world.Page());
    GdkEventKey press{};
    press.type = GDK_KEY_PRESS;
    // The object on the page stays unselected, so the waiting state is the sole reason for keys to
    // get through.
    world.SetBrainWaiting(true);
    for (guint keyval : {GDK_Return, GDK_space, GDK_Tab, GDK_a}) {
        press.keyval = keyval;
        EXPECT_TRUE(view.OnKeyPress(&press));
    }
    // Four keys were pressed but three codes arrive: the letter has no page code, and waiting does
    // not change that.
    EXPECT_EQ(world.App().keys, (std::vector<int32_t>{kKeyReturn, kKeySpace, kKeyTab}));
    // Once the run started, keys without a selection go nowhere again.
    world.App().keys.clear();
    world.SetBrainWaiting(false);
    press.keyval = GDK_Return;
    EXPECT_TRUE(view.OnKeyPress(&press));
    EXPECT_TRUE(world.App().keys.empty());
}

// A rectangle that keeps the wheel turns it is given.
class WheelRecordingRect : public GUIRect {
public:
    using GUIRect::GUIRect;
    // Keeps the turn without scrolling anything; the second value is true for a sideways turn.
    void XScrollBy(int32_t notches, bool horizontal) override { turns.emplace_back(notches, horizontal); }
    std::vector<std::pair<int32_t, bool>> turns;
};

TEST_F(PageViewTest, WheelTurnsReachTheObjectUnderThePointerAsNotches) {
    PageWorld<GPage> world(8.0, 6.0);
    auto* object = new WheelRecordingRect(world.Page());
    world.Page()->InsertObject(object);
    object->SetXBounds(GRect(1.0, 1.0, 3.0, 3.0));
    LXPage view;
    view.SetPage(world.Page());
    view.m_bounds = GRect(0.0, 0.0, 800.0, 600.0); // 100 pixels a unit
    GdkEventScroll scroll{};
    scroll.type = GDK_SCROLL;
    // Positions are in window pixels. At 100 pixels a unit, (200, 200) is (2, 2) and (250, 150) is
    // (2.5, 1.5), both inside the rectangle, while (500, 500) is (5, 5) and outside. The view
    // reports a turn as handled even when no object gets it.
    auto turn = [&](double x, double y, GdkScrollDirection direction) {
        scroll.x = x;
        scroll.y = y;
        scroll.direction = direction;
        EXPECT_TRUE(view.OnScroll(&scroll));
    };
    turn(200.0, 200.0, GDK_SCROLL_DOWN);
    turn(200.0, 200.0, GDK_SCROLL_UP);
    turn(250.0, 150.0, GDK_SCROLL_RIGHT);
    turn(250.0, 150.0, GDK_SCROLL_LEFT);
    turn(500.0, 500.0, GDK_SCROLL_DOWN); // over the page around it
    ++window->m_modalDialogCount;
    turn(200.0, 200.0, GDK_SCROLL_DOWN);
    --window->m_modalDialogCount;
    // Down and right count as +1, up and left as -1. Of the six turns, the one beside the
    // rectangle and the one during the modal dialog are absent.
    const std::vector<std::pair<int32_t, bool>> expected = {{1, false}, {-1, false}, {1, true}, {-1, true}};
    EXPECT_EQ(object->turns, expected);
}

// ---- The mouse handler's clicks ----

// GTK runs before the fixture's widget is made, whichever test of the program comes first.
struct SGtkStarted {
    SGtkStarted() { StartGtk(); }
};

// The base class is constructed before the members, so GTK is running when the drawing area is
// built; starting it in SetUp would be too late for that.
class MouseHandlerTest : public testing::Test, private SGtkStarted {
protected:
    // In widget mode the handler passes its events to the given function, which copies them into
    // the list in the order they are reported.
    void SetUp() override {
        handler.Attach(&area, LXMouseHandler::kWidgetMode);
        handler.SetWidgetHandler([this](SMouseEvent& event) { events.push_back(event); });
    }
    // Builds a zeroed event with just the fields the tests set. The tests pass it straight to the
    // handler, so no window has to be shown and no real pointer is involved.
    static GdkEventButton Button(GdkEventType type, double x, double y, guint button = 1, guint state = 0) {
        GdkEventButton event{};
        event.type = type;
        event.x = x;
        event.y = y;
        event.button = button;
        event.state = state;
        return event;
    }
    void Press(double x, double y, guint button = 1, guint state = 0) {
        GdkEventButton event = Button(GDK_BUTTON_PRESS, x, y, button, state);
        EXPECT_TRUE(handler.OnButtonPress(&event));
    }
    void Release(double x, double y, guint button = 1) {
        GdkEventButton event = Button(GDK_BUTTON_RELEASE, x, y, button);
        EXPECT_TRUE(handler.OnButtonRelease(&event));
    }
    // The default state names no button as held, so a button reported as down during a move comes
    // from what the handler remembers of the press.
    void Move(double x, double y, guint state = 0) {
        GdkEventMotion event{};
        event.type = GDK_MOTION_NOTIFY;
        event.x = x;
        event.y = y;
        event.state = state;
        EXPECT_TRUE(handler.OnMotion(&event));
    }
    // The last argument names the step in a failure message, since one test checks several events
    // with this helper.
    static void ExpectEvent(const SMouseEvent& event, int button, bool down, int clicks, float x, float y,
                            const char* what) {
        EXPECT_EQ(event.button, button) << what;
        EXPECT_EQ(event.buttonDown, down) << what;
        EXPECT_EQ(event.clickCount, clicks) << what;
        EXPECT_FLOAT_EQ(event.windowX, x) << what;
        EXPECT_FLOAT_EQ(event.windowY, y) << what;
    }

    // The area is declared before the handler, so it is destroyed after it and the handler never
    // outlives its widget.
    Gtk::DrawingArea area;
    LXMouseHandler handler;
    std::vector<SMouseEvent> events;
};

// A click while work runs reaches nothing (a table's cell would open an editor the work's hold keeps
// from taking keys), nor its moves and release, also when the hold ends before the release; the next
// click after the work is reported.
TEST_F(MouseHandlerTest, AClickWhileWorkRunsReachesNothing) {
    // The hold alone, without the shell's windows that its hook greys.
    GProgressMonitor::HoldHook previousHook = GProgressMonitor::SetHoldHook(nullptr);
    {
        // Work counts as running for as long as this object lives. The block first plays a whole
        // click, then a press whose release comes after the work has ended.
        GProgressMonitor::StCommandsHeld held;
        Press(10, 20);
        Move(12, 22);
        Release(12, 22);
        // Waits longer than the click delay, so an event merely held back would have turned up by
        // now.
        RunMainLoopFor(350);
        Press(30, 40);
        RunMainLoopFor(350);
        Move(31, 41);
    }
    // The hold is over here, but this release belongs to a press that was dropped, so it must be
    // dropped as well. Reporting it would give the receiver a release without a press.
    Release(31, 41);
    RunMainLoopFor(50);
    EXPECT_TRUE(events.empty());
    // Shows that the dropped click left nothing behind: this one is reported in full, as a single
    // click.
    Press(50, 60);
    Release(50, 60);
    RunMainLoopFor(350);
    ASSERT_EQ(events.size(), 2u);
    ExpectEvent(events[0], 1, true, 1, 50, 60, "the press after the work");
    ExpectEvent(events[1], 1, false, 1, 50, 60, "its release");
    // The hook is shared by the whole program, so later tests need the former one back.
    GProgressMonitor::SetHoldHook(std::move(previousHook));
}

TEST_F(MouseHandlerTest, ASingleClickIsReportedAfterTheDelay) {
    Press(10, 20);
    Move(11, 21);
    Move(12, 22);
    Release(12, 22);
    EXPECT_TRUE(events.empty()) << "held back by the click delay";
    // The waits bracket the delay: after 100 ms the click is still held back, and after 350 ms in
    // total it must have been reported.
    RunMainLoopFor(100);
    EXPECT_TRUE(events.empty());
    RunMainLoopFor(250);
    ASSERT_EQ(events.size(), 3u);
    ExpectEvent(events[0], 1, true, 1, 10, 20, "the press");
    // Two moves were made during the delay, but one is reported: the move to (12, 22) replaces the
    // one to (11, 21).
    ExpectEvent(events[1], 0, true, 1, 12, 22, "the last move of the delay, with the button down");
    ExpectEvent(events[2], 1, false, 1, 12, 22, "the release");
    EXPECT_FALSE(handler.IsButtonDown());
}

TEST_F(MouseHandlerTest, ASecondPressWithinTheDelayIsADoubleClick) {
    Press(10, 20);
    Release(10, 20);
    Press(11, 21);
    // No main loop has run since the first press, so these two events come from the second press
    // itself and not from the timer.
    ASSERT_EQ(events.size(), 2u) << "reported at once";
    // The press carries a click count of 2 and the position of the second press. The release that
    // follows it is made up by the handler and has a count of 1.
    ExpectEvent(events[0], 1, true, 2, 11, 21, "the double click's press");
    ExpectEvent(events[1], 1, false, 1, 11, 21, "its release");
    // The second release and the timer add nothing; the first release was never reported.
    Release(11, 21);
    ASSERT_EQ(events.size(), 3u);
    ExpectEvent(events[2], 1, false, 1, 11, 21, "the second release, outside any delay");
    // Outlasts the delay begun by the first press, which must not report a single click on top of
    // the double one.
    RunMainLoopFor(350);
    EXPECT_EQ(events.size(), 3u);
    // GTK's own double-click event after the second press starts a new delay like any press.
    GdkEventButton extra = Button(GDK_2BUTTON_PRESS, 11, 21);
    handler.OnButtonPress(&extra);
    // The event alone is held back like a first press and comes out of the delay as a single
    // click.
    EXPECT_TRUE(handler.IsPressPending());
    RunMainLoopFor(350);
    ASSERT_EQ(events.size(), 4u);
    ExpectEvent(events[3], 1, true, 1, 11, 21, "the extra press");
    Release(11, 21);
}

TEST_F(MouseHandlerTest, AHeldPressDragsAfterTheDelay) {
    // Shift and Ctrl are given with the press and must still be in its event when the delay has
    // run out.
    Press(5, 5, 3, GDK_SHIFT_MASK | GDK_CONTROL_MASK);
    // No release comes during the delay, so its end reports the press alone and the button stays
    // down for the drag.
    RunMainLoopFor(350);
    ASSERT_EQ(events.size(), 1u);
    ExpectEvent(events[0], 3, true, 1, 5, 5, "the right-button press");
    EXPECT_TRUE(events[0].shift);
    EXPECT_TRUE(events[0].control);
    Move(30.7, 40.2, GDK_SHIFT_MASK);
    ASSERT_EQ(events.size(), 2u) << "moves after the delay are reported at once";
    // The fractions are cut off, not rounded: 30.7 becomes 30.
    ExpectEvent(events[1], 0, true, 1, 30, 40, "a drag, in whole pixels");
    EXPECT_FALSE(events[1].shift) << "moves carry no modifiers";
    Release(30, 40, 3);
    ASSERT_EQ(events.size(), 3u);
    ExpectEvent(events[2], 3, false, 1, 30, 40, "the release");
    // After the release a move is still reported at once, now with the button up.
    Move(31, 41);
    ExpectEvent(events.back(), 0, false, 1, 31, 41, "a move with the button up");
}

TEST_F(MouseHandlerTest, ButtonsBeyondThreeAreReportedAsZero) {
    // Mice can have side buttons with higher numbers. The press is still reported, but its button
    // becomes 0.
    Press(1, 2, 8);
    RunMainLoopFor(350);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].button, 0);
    Release(1, 2, 8);
}

TEST_F(MouseHandlerTest, NoTimerOutlivesTheHandler) {
    {
        // The press is left pending when the block ends, so the handler is destroyed with its
        // timer still running. The handler goes before its area, in reverse order of declaration.
        Gtk::DrawingArea shortLivedArea;
        LXMouseHandler shortLived;
        int reported = 0;
        shortLived.Attach(&shortLivedArea, LXMouseHandler::kWidgetMode);
        shortLived.SetWidgetHandler([&reported](SMouseEvent&) { ++reported; });
        GdkEventButton press = Button(GDK_BUTTON_PRESS, 1, 1);
        shortLived.OnButtonPress(&press);
        EXPECT_TRUE(shortLived.IsPressPending());
    }
    RunMainLoopFor(350); // a timer left behind would call into the destroyed handler
    EXPECT_TRUE(events.empty());
}

} // namespace
