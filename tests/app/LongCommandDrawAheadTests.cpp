// The draw-ahead laws of the long commands' first draws: what a marked Insert item puts on the page,
// and a million-row spectrum or histogram inserted or opened again, draw without holding the main loop
// longer than the work in slices may, their work worked out ahead on a worker with its progress and
// Cancel, drawing what a draw that works it all out at once draws. The changes of long graphs have
// their laws beside these (LongGraphChangeDrawAheadTests.cpp).
#include "LongCommandDrawAhead.h"
#include "page/GPageHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The marked Insert items: what they put on the page draws every row of its data at its first draw.
std::vector<std::wstring> MarkedInsertCodes() {
    std::vector<std::wstring> codes;
    for (const std::wstring& code : MarkedCodes())
        if (FindMenuCommand(code)->action == EMenuAction::kInsert)
            codes.push_back(code);
    return codes;
}

// The first drawing of what a marked Insert item puts on the page, and its drawing after a new size,
// run on the GUI thread at the window's next redraw with no progress window: on a data set of
// 200,000 rows neither holds the main loop longer than the work that runs in slices may.
class LongInsertFirstDraw : public LongCommandLaw, public testing::WithParamInterface<std::wstring> {
public:
    LongInsertFirstDraw() { fRows = 200000; }
};

TEST_P(LongInsertFirstDraw, DrawsTheNewObjectWithinTheLongestGap) {
    const std::string name = WideToUTF8String(GetParam());
    const auto found = Drivers().find(GetParam());
    ASSERT_NE(found, Drivers().end()) << name;
    if (found->second.prepare)
        found->second.prepare(*this);
    const std::vector<GUIObject*> before = doc.GetCurrentPage()->GetUIObjectList();
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        found->second.give(*this);
        DeliverAllPendingMessages();
    }
    std::vector<GUIObject*> made;
    for (GUIObject* object : doc.GetCurrentPage()->GetUIObjectList())
        if (std::find(before.begin(), before.end(), object) == before.end())
            made.push_back(object);
    ASSERT_FALSE(made.empty()) << name;
    for (GUIObject* object : made) {
        for (const GRect& bounds : {object->GetXBounds(), GRect(0.5, 0.5, 7.0, 5.0)}) {
            auto target = std::make_shared<MergingTarget>();
            GXDrawingContext context;
            context.SetTransformation(GRect(0.0, 0.0, 8.0, 6.0), GRect(0.0, 0.0, 8.0 * 96.0, 6.0 * 96.0));
            context.SetTarget(target);
            context.SetOutputResolution(96);
            object->SetXBounds(bounds);
            // The drawing lays the object out first, as the window's draws it.
            StMainLoopClock clock;
            object->XDraw(context);
            EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << name << " drawn at " << bounds.GetWidth();
            EXPECT_FALSE(target->Text().empty()) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, LongInsertFirstDraw, testing::ValuesIn(MarkedInsertCodes()),
                         [](const testing::TestParamInfo<std::wstring>& info) {
                             return WideToUTF8String(info.param);
                         });

// The marked Insert items on a million rows, with the page on a view: the command works out ahead
// what the new object's first draw needs of the rows (a spectrum's bars on a worker, with its
// progress and a Cancel that leaves no graph and no undo step), and the draw the window makes next
// holds the main loop no longer than the work that runs in slices may, drawing what a draw that
// works it all out at once draws.
struct SFirstDrawRow {
    const wchar_t* code;
    // The first draw's work over the rows is worked out ahead, with a progress window of its own
    // (a histogram's few bins are drawn at once).
    bool drawingWork;
};
const SFirstDrawRow kMillionFirstDraws[] = {{L"FFTG", true}, {L"HstG", false}};

class LongInsertMillionFirstDraw : public LongCommandLaw, public testing::WithParamInterface<SFirstDrawRow> {
public:
    // The objects the command made.
    std::vector<GUIObject*> Made(const std::vector<GUIObject*>& before) {
        std::vector<GUIObject*> made;
        for (GUIObject* object : doc.GetCurrentPage()->GetUIObjectList())
            if (std::find(before.begin(), before.end(), object) == before.end())
                made.push_back(object);
        return made;
    }
};

TEST_P(LongInsertMillionFirstDraw, DrawsAtOnceWhatItsCommandWorkedOut) {
    const SFirstDrawRow& row = GetParam();
    const std::string name = WideToUTF8String(row.code);
    const auto found = Drivers().find(row.code);
    ASSERT_NE(found, Drivers().end()) << name;
    if (found->second.prepare)
        found->second.prepare(*this);
    const std::vector<GUIObject*> before = doc.GetCurrentPage()->GetUIObjectList();
    auto views = std::make_unique<StWindowContextViews>();
    if (row.drawingWork) {
        // Cancelled while the first draw's work runs: no graph, no undo step.
        const SState was = Now();
        {
            StCancellingDrawingWork host;
            StMainLoopClock clock;
            StScriptMessageBoxes boxes;
            found->second.give(*this);
            DeliverAllPendingMessages();
            EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << name << " (cancelled)";
            ASSERT_TRUE(host.fPressed) << name << " shows no progress of its first draw's work";
            EXPECT_TRUE(boxes.Requests().empty()) << name << ": a Cancel says nothing";
        }
        const SState after = Now();
        EXPECT_TRUE(after.markup == was.markup) << name << " " << FirstDifference(was.markup, after.markup);
        EXPECT_EQ(after.undo, was.undo) << name;
        EXPECT_EQ(after.modified, was.modified) << name;
        EXPECT_TRUE(Made(before).empty()) << name;
    }
    std::vector<GUIObject*> made;
    std::vector<std::string> drawn;
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        // The window redraws the new objects while the work runs, as its exposes do.
        const GLongWork::PumpObserver previous =
            GLongWork::SetPumpObserverForTesting([&](GLongWork::Progress&) {
                for (GUIObject* object : Made(before)) {
                    GXDrawingContext context;
                    SetUpAsTheWindow(context);
                    object->XDraw(context);
                }
            });
        StMainLoopClock clock;
        found->second.give(*this);
        DeliverAllPendingMessages();
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << name;
        GLongWork::SetPumpObserverForTesting(previous);
        made = Made(before);
        ASSERT_FALSE(made.empty()) << name;
        // The window's next redraw.
        StMainLoopClock drawClock;
        for (GUIObject* object : made) {
            GXDrawingContext context;
            SetUpAsTheWindow(context);
            object->XDraw(context);
            drawn.push_back(std::dynamic_pointer_cast<MergingTarget>(context.GetTarget())->Text());
        }
        EXPECT_LT(drawClock.LongestGapMS(), kLongestGapMS) << name << " drawn first";
    }
    // The same objects drawn with all their work done in the draw (off the view, which a draw would
    // leave the work to).
    views.reset();
    for (size_t k = 0; row.drawingWork && k < made.size(); ++k) {
        if (auto* graph = dynamic_cast<GUIGraph2D*>(made[k]))
            graph->mTraceCache.DeleteAllCaches();
        made[k]->SetCachedBitmapStale();
        GXDrawingContext context;
        SetUpAsTheWindow(context);
        made[k]->XDraw(context);
        EXPECT_TRUE(drawn[k] == std::dynamic_pointer_cast<MergingTarget>(context.GetTarget())->Text())
            << name;
        EXPECT_FALSE(drawn[k].empty()) << name;
    }
}

// A million-row spectrum's graph saved and opened again beside the line graph of its rows, its
// spectrum worked out as the document is read: the open works out the spectrum's first draw as the
// Insert item does, the window's first draw of the page leaves the line's million rows to the work it
// asks ahead, and neither holds the main loop longer than the work in slices may; the page then draws
// what a draw that works it all out at once draws.
TEST_F(LongInsertMillionFirstDraw, OpenedAgainDrawsItsSpectrumAtOnce) {
    const SLongDriver& row = Drivers().at(L"FFTG");
    row.prepare(*this);
    row.give(*this);
    DeliverAllPendingMessages();
    ASSERT_EQ(ObjectsOfType(kTypePageGraphFFT).size(), 1u);
    ASSERT_TRUE(SaveTo(PathOf("spectrum.ckdx")));
    auto views = std::make_unique<StWindowContextViews>();
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        StMainLoopClock clock;
        ASSERT_TRUE(Open(PathOf("spectrum.ckdx")));
        DeliverAllPendingMessages();
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << "the open";
    }
    ASSERT_EQ(ObjectsOfType(kTypePageGraphFFT).size(), 1u);
    ASSERT_EQ(ObjectsOfType(kTypePageGraphCartesian).size(), 1u);
    const std::vector<GUIObject*> objects = doc.GetCurrentPage()->GetUIObjectList();
    std::vector<std::string> drawn;
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        // The window redraws the page while the work runs, as its exposes do.
        const GLongWork::PumpObserver previous =
            GLongWork::SetPumpObserverForTesting([&](GLongWork::Progress&) {
                for (GUIObject* object : objects)
                    DrawnOnScreen(*object);
            });
        StMainLoopClock clock;
        for (GUIObject* object : objects)
            DrawnOnScreen(*object);
        DeliverAllPendingMessages();
        for (GUIObject* object : objects) {
            object->SetCachedBitmapStale();
            drawn.push_back(DrawnOnScreen(*object));
        }
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << "the first draw";
        GLongWork::SetPumpObserverForTesting(previous);
    }
    views.reset();
    for (size_t k = 0; k < objects.size(); ++k) {
        if (auto* graph = dynamic_cast<GUIGraph2D*>(objects[k]))
            graph->mTraceCache.DeleteAllCaches();
        objects[k]->SetCachedBitmapStale();
        EXPECT_TRUE(drawn[k] == DrawnOnScreen(*objects[k]))
            << "object " << k << " of type " << objects[k]->GetType();
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, LongInsertMillionFirstDraw, testing::ValuesIn(kMillionFirstDraws),
                         [](const testing::TestParamInfo<SFirstDrawRow>& info) {
                             return WideToUTF8String(info.param.code);
                         });

} // namespace
