// The page's mouse gesture: what a press selects, moving and resizing the selection under one undo
// step, locked objects, close boxes, the background's double click, the right-button menu, and the
// hover point only the object under the mouse keeps.
#include "PageTestSupport.h"

#include "core/GXPlatformDlg.h"
#include "page/draw/GXMouseEvent.h"
#include "page/graph/GUIGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// An application that deletes the object of message 23 from the page, as the real one does.
class DeletingApplication : public PageTestApplication {
public:
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgPageDeleteObject || messageID == kMsgGraphHelperRemoved)
            fIDs.push_back(*static_cast<uint32_t*>(data));
        if (messageID == kMsgPageDeleteObject && fPage != nullptr)
            fPage->Message(messageID, data);
        return PageTestApplication::Message(messageID, data);
    }
    GPage* fPage = nullptr;
    std::vector<uint32_t> fIDs;
};

struct GestureWorld {
    GestureWorld() {
        world.App().fPage = world.Page();
        for (GUIObject** slot : {&a, &b, &c}) {
            const double left = 1.0 + 2.0 * static_cast<double>(slot - &a);
            *slot = world.Add<PlainObject>(GRect(left, 1.0, left + 1.0, 2.0));
        }
        Areas();
    }
    void Areas() {
        std::shared_ptr<RecordingDrawingTarget> target;
        GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
        for (GUIObject* object : world.Page()->GetUIObjectList())
            object->ResizeElementAreas(context);
    }
    void Send(int32_t kind, double x, double y, bool shift = false, int32_t button = 1, int32_t clicks = 1,
              bool control = false) {
        GXMouseEvent event;
        event.kind = kind;
        event.point = GRealPoint(x, y);
        event.modifiers[GXMouseEvent::kShift] = shift;
        event.modifiers[GXMouseEvent::kControl] = control;
        event.button = button;
        event.clickCount = clicks;
        world.Page()->XHandleMouseEvent(event);
    }
    // "A*,B,C": the display order, selected objects starred.
    std::string Order() const {
        std::string text;
        for (GUIObject* object : world.Page()->GetUIObjectList()) {
            if (!text.empty())
                text += ",";
            text += object == a ? "A" : object == b ? "B" : object == c ? "C" : "?";
            if (object->IsSelected())
                text += "*";
        }
        return text;
    }
    PageWorldOf<DeletingApplication> world;
    GUIObject* a = nullptr;
    GUIObject* b = nullptr;
    GUIObject* c = nullptr;
};

void ExpectBounds(const GUIObject* object, const GRect& expected, const std::string& what) {
    const GRect r = object->GetXBounds();
    EXPECT_NEAR(r.left, expected.left, 1e-12) << what;
    EXPECT_NEAR(r.top, expected.top, 1e-12) << what;
    EXPECT_NEAR(r.right, expected.right, 1e-12) << what;
    EXPECT_NEAR(r.bottom, expected.bottom, 1e-12) << what;
}

} // namespace

// A press takes a shown tooltip away at once, also where the pointer has not moved: the menu or
// window the press opens closes with no tip left to come back where the pointer then is.
TEST(PageGestureTest, APressTakesTheTooltipAway) {
    std::vector<std::wstring> calls;
    RecordingPageViews views(calls, GIntRect(0, 0, 600, 400));
    GestureWorld w;
    GPage* page = w.world.Page();
    page->SetToolTip(GRealPoint(1.5, 1.5), L"Tip");
    page->Message(kMsgPageToolTipTimer, nullptr);
    ASSERT_EQ(calls.back(), L"tip:Tip");
    calls.clear();
    w.Send(GXMouseEvent::kDown, 1.5, 1.5);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::wstring(L"untip")), 1);
    w.Send(GXMouseEvent::kUp, 1.5, 1.5);
}

TEST(PageGestureTest, APressSelectsByItsOwnRules) {
    struct SCase {
        const char* name;
        const char* before; // selected objects among A, B, C
        double x;           // the press point's x (A at 1.5, B at 3.5, C at 5.5, background at 7.5)
        bool shift;
        int32_t button;
        const char* after;
    };
    const SCase cases[] = {
        {"unselected object alone, in front", "A", 3.5, false, 1, "A,C,B*"},
        {"selected object keeps only itself", "AB", 1.5, false, 1, "A*,B,C"},
        {"shift on a selected object changes nothing", "AB", 1.5, true, 1, "A*,B*,C"},
        {"shift adds; the selection comes to the front", "A", 5.5, true, 1, "B,A*,C*"},
        {"shift on an unselected object brings the selection forward", "C", 1.5, true, 1, "B,A*,C*"},
        {"right button selects like the left", "A", 3.5, false, 3, "A,C,B*"},
        {"background deselects all", "ABC", 7.5, false, 1, "A,B,C"},
        {"middle button selects nothing", "A", 3.5, false, 2, "A*,B,C"},
    };
    for (const SCase& k : cases) {
        GestureWorld w;
        const std::string before = k.before;
        w.a->SetSelected(before.find('A') != std::string::npos);
        w.b->SetSelected(before.find('B') != std::string::npos);
        w.c->SetSelected(before.find('C') != std::string::npos);
        w.Send(GXMouseEvent::kDown, k.x, 1.5, k.shift, k.button);
        w.Send(GXMouseEvent::kUp, k.x, 1.5, k.shift, k.button);
        EXPECT_EQ(w.Order(), k.after) << k.name;
        EXPECT_TRUE(w.world.Host().fUndoSteps.empty()) << k.name; // a click records nothing
    }
}

TEST(PageGestureTest, DraggingMovesTheWholeSelectionUnderOneUndoStep) {
    GestureWorld w;
    w.c->SetLocked(true);
    w.world.Page()->SelectAll(true);
    // The press on B (already selected) keeps only B selected; Shift keeps the rest.
    w.Send(GXMouseEvent::kDown, 3.5, 1.5, true);
    EXPECT_TRUE(w.world.Host().fUndoSteps.empty());
    w.Send(GXMouseEvent::kMove, 3.5, 1.5, true); // no motion: no step
    EXPECT_TRUE(w.world.Host().fUndoSteps.empty());
    w.Send(GXMouseEvent::kMove, 3.75, 1.5, true);
    w.Send(GXMouseEvent::kMove, 4.0, 2.0, true);
    w.Send(GXMouseEvent::kUp, 4.0, 2.0, true);
    ASSERT_EQ(w.world.Host().fUndoSteps.size(), 1u);
    EXPECT_EQ(w.world.Host().fUndoSteps[0].first, L"IDSX_MOVEORRESIZE");
    ExpectBounds(w.a, GRect(1.5, 1.5, 2.5, 2.5), "A moved");
    ExpectBounds(w.b, GRect(3.5, 1.5, 4.5, 2.5), "B moved");
    ExpectBounds(w.c, GRect(5.0, 1.0, 6.0, 2.0), "locked C stayed");
    // Events after the release start nothing.
    w.Send(GXMouseEvent::kMove, 5.0, 3.0);
    ExpectBounds(w.b, GRect(3.5, 1.5, 4.5, 2.5), "B after release");
}

TEST(PageGestureTest, ALockedSubordinateMovesWithTheSelectionButIsNotResized) {
    GestureWorld w;
    auto* note = new PlainObject(w.world.Page(), kTypePageTextAnnotation);
    w.a->AddSubordinateObject(note);
    note->SetXBounds(GRect(1.2, 2.2, 1.8, 2.6));
    note->SetLocked(true);
    w.Areas();
    w.a->SetSelected(true);
    note->SetSelected(true);
    // A handle drag (A's bottom-right corner) resizes A, not the locked note.
    w.Send(GXMouseEvent::kDown, 1.99, 1.99, true);
    w.Send(GXMouseEvent::kMove, 2.49, 2.49, true);
    w.Send(GXMouseEvent::kUp, 2.49, 2.49, true);
    ExpectBounds(w.a, GRect(1.0, 1.0, 2.5, 2.5), "A resized");
    EXPECT_NEAR(note->GetXBounds().GetWidth(), 0.6, 1e-12);
    EXPECT_NEAR(note->GetXBounds().GetHeight(), 0.4, 1e-12);
    // A move takes the locked note along; Control makes the press on the handle a move.
    const GRect noteBefore = note->GetXBounds();
    w.Send(GXMouseEvent::kDown, 2.4, 2.4, true, 1, 1, true);
    w.Send(GXMouseEvent::kMove, 2.9, 2.65, true, 1, 1, true);
    w.Send(GXMouseEvent::kUp, 2.9, 2.65, true, 1, 1, true);
    ExpectBounds(w.a, GRect(1.5, 1.25, 3.0, 2.75), "A moved, size kept");
    EXPECT_NEAR(note->GetXBounds().left, noteBefore.left + 0.5, 1e-12);
    EXPECT_NEAR(note->GetXBounds().top, noteBefore.top + 0.25, 1e-12);
    EXPECT_EQ(w.world.Host().fUndoSteps.size(), 2u);
}

TEST(PageGestureTest, ACloseBoxClosesItsObjectAndStartsNoGesture) {
    GestureWorld w;
    GXElementArea close;
    close.rect = GRect(0.0, 0.0, 0.2, 0.2);
    close.priority = 0;
    close.mouseMode = kMouseModeCloseBox;
    w.b->SetArea(L"GXE_HelperClose", close);
    const uint32_t id = w.b->GetID();
    w.Send(GXMouseEvent::kDown, 3.1, 1.1);
    ASSERT_EQ(w.world.Host().fUndoSteps.size(), 1u);
    EXPECT_EQ(w.world.Host().fUndoSteps[0].first, L"IDSX_HELPEROBJECTCLOSED");
    EXPECT_EQ(w.world.App().fIDs, (std::vector<uint32_t>{id, id})); // 252, then 23
    const std::vector<int32_t>& sent = w.world.App().fMessages;
    const auto first = std::find(sent.begin(), sent.end(), kMsgGraphHelperRemoved);
    EXPECT_NE(std::find(first, sent.end(), kMsgPageDeleteObject), sent.end());
    EXPECT_EQ(w.world.Page()->FindChildByID(id), nullptr);
    // The release and motion that follow reach nothing that is gone.
    w.Send(GXMouseEvent::kMove, 3.5, 1.5);
    w.Send(GXMouseEvent::kUp, 3.5, 1.5);
    EXPECT_EQ(w.Order(), "A,C");
}

TEST(PageGestureTest, BackgroundDoubleClickOpensThePageOptionsAndRightClickPopsTheObjectsMenu) {
    GestureWorld w;
    struct MovieObject : PlainObject {
        explicit MovieObject(GStdObject* parent) : PlainObject(parent, kTypePageQTMovie) {}
    };
    w.world.Add<MovieObject>(GRect(3.0, 3.0, 4.0, 4.0));
    w.Areas();
    {
        StScriptDialogs dialogs([](const std::string&, std::any) { return false; });
        w.Send(GXMouseEvent::kDown, 7.5, 5.0, false, 1, 2);
        w.Send(GXMouseEvent::kDown, 3.5, 3.5, false, 1, 2); // a double click on an object is not the page's
        EXPECT_EQ(std::count(dialogs.Names().begin(), dialogs.Names().end(), "OSPageOptionsDialog"), 1);
    }

    std::vector<std::wstring> calls;
    RecordingPageViews views(calls);
    class MenuObject : public PlainObject {
    public:
        using PlainObject::PlainObject;
        std::wstring GetRMBMenuName() const override { return L"IDSX_RMB_EDIT"; }
    };
    auto* object = w.world.Add<MenuObject>(GRect(1.0, 4.0, 2.0, 5.0));
    w.Areas();
    w.Send(GXMouseEvent::kDown, 1.5, 4.5, false, 3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), L"menu:IDSX_RMB_EDIT"), 1);
    EXPECT_TRUE(object->IsSelected());
    EXPECT_TRUE(w.world.Host().fUndoSteps.empty());
}

TEST(PageGestureTest, TheCursorAndTheDelayedTipFollowTheAreaUnderThePointerButNotADrag) {
    // An object whose middle area leaves the cursor to the object and has a tip.
    class AskingObject : public PlainObject {
    public:
        using PlainObject::PlainObject;
        int32_t XGetCursorType(const GXMouseEvent&) override { return 77; }
    };
    std::vector<std::wstring> calls;
    RecordingPageViews views(calls);
    GestureWorld w;
    auto* asking = w.world.Add<AskingObject>(GRect(1.0, 3.0, 2.0, 4.0));
    GXElementArea middle;
    middle.rect = GRect(0.25, 0.25, 0.75, 0.75);
    middle.priority = 0;
    middle.cursorType = 53;
    middle.toolTip = L"Bee";
    asking->SetArea(L"Middle", middle);
    w.Areas();
    const GKRXTimer& timer = w.world.Page()->GetToolTipTimer();

    struct SStep {
        const char* name;
        int32_t kind;
        double x, y;
        const wchar_t* cursor; // the cursor set, or nothing
        bool tipPending;
    };
    const SStep steps[] = {
        {"hover over a move area", GXMouseEvent::kMove, 1.5, 1.5, L"cursor:16", false},
        {"the object chooses", GXMouseEvent::kMove, 1.5, 3.5, L"cursor:77", true},
        {"the background", GXMouseEvent::kMove, 7.5, 5.5, L"cursor:0", false},
        {"press on a move area", GXMouseEvent::kDown, 1.5, 1.5, L"cursor:16", false},
        {"a drag keeps the press's cursor", GXMouseEvent::kMove, 7.5, 5.5, nullptr, false},
        {"the release too", GXMouseEvent::kUp, 7.5, 5.5, nullptr, false},
        {"after the release", GXMouseEvent::kMove, 1.6, 3.6, L"cursor:77", true},
    };
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.name);
        calls.clear();
        w.Send(step.kind, step.x, step.y);
        std::vector<std::wstring> cursors;
        for (const std::wstring& call : calls)
            if (call.rfind(L"cursor:", 0) == 0)
                cursors.push_back(call);
        EXPECT_EQ(cursors, step.cursor != nullptr ? std::vector<std::wstring>{step.cursor}
                                                  : std::vector<std::wstring>{});
        EXPECT_EQ(timer.GetState() == GKRXTimer::kRunning, step.tipPending);
    }
    calls.clear();
    w.world.Page()->Message(kMsgPageToolTipTimer, nullptr);
    EXPECT_EQ(calls, std::vector<std::wstring>{L"tip:Bee"});
}

TEST(PageGestureTest, OnlyTheObjectUnderTheMouseKeepsAHoverPoint) {
    GestureWorld w;
    const GRealPoint nowhere(-1.0, -1.0);
    auto at = [](const GUIObject* object, const GRealPoint& point) {
        return ArePointsEqual(object->GetHoverPoint(), point);
    };
    w.Send(GXMouseEvent::kMove, 1.5, 1.5);
    EXPECT_TRUE(at(w.a, GRealPoint(1.5, 1.5)));
    w.Send(GXMouseEvent::kMove, 3.5, 1.5);
    EXPECT_TRUE(at(w.a, nowhere)) << "A forgets the mouse once it is over B";
    EXPECT_TRUE(at(w.b, GRealPoint(3.5, 1.5)));
    w.Send(GXMouseEvent::kMove, 7.5, 5.5);
    for (const GUIObject* object : {w.a, w.b, w.c})
        EXPECT_TRUE(at(object, nowhere)) << "the background leaves no object a point";
}

namespace {

// A dialog showing an element in a widget of its own: it notes the kinds of the events it is given.
class RecordingHostDialog : public GXPlatformDlg {
public:
    void HandleHostedPageElementMouseEvent(const GXMouseEvent& event, GXPageElement* element) override {
        kinds.push_back(event.kind);
        elements.push_back(element);
    }
    std::vector<int32_t> kinds;
    std::vector<GXPageElement*> elements;
};

} // namespace

TEST(PageGestureTest, AHostedElementsDialogSeesEveryEventTheElementHandledButTheClosingOne) {
    GestureWorld w;
    RecordingHostDialog host;
    w.b->SetHost(&host, nullptr);
    std::vector<std::wstring> calls;
    RecordingPageViews views(calls);
    w.Send(GXMouseEvent::kMove, 3.5, 1.5);
    w.Send(GXMouseEvent::kDown, 3.5, 1.5);
    w.Send(GXMouseEvent::kMove, 3.7, 1.5);
    w.Send(GXMouseEvent::kUp, 3.7, 1.5);
    w.Send(GXMouseEvent::kDown, 3.7, 1.5, false, 3); // the right button's menu
    w.Send(GXMouseEvent::kDown, 3.7, 1.5, false, 2); // the middle button: no gesture
    w.Send(GXMouseEvent::kDown, 1.5, 1.5);           // another object: not hosted
    w.Send(GXMouseEvent::kUp, 1.5, 1.5);
    w.Send(GXMouseEvent::kDown, 7.5, 1.5); // the background
    const std::vector<int32_t> expected = {GXMouseEvent::kMove, GXMouseEvent::kDown, GXMouseEvent::kMove,
                                           GXMouseEvent::kUp,   GXMouseEvent::kDown, GXMouseEvent::kDown};
    EXPECT_EQ(host.kinds, expected);
    for (GXPageElement* element : host.elements)
        EXPECT_EQ(element, static_cast<GXPageElement*>(w.b));

    // The press on the close box ends the object: its dialog is not told.
    GXElementArea close;
    close.rect = GRect(0.0, 0.0, 0.2, 0.2);
    close.priority = 0;
    close.mouseMode = kMouseModeCloseBox;
    w.b->SetArea(L"GXE_HelperClose", close);
    host.kinds.clear();
    w.Send(GXMouseEvent::kDown, w.b->GetXBounds().left + 0.1, 1.1);
    EXPECT_TRUE(host.kinds.empty());
    EXPECT_EQ(w.Order(), "C,A"); // the press on A brought it to the front
}
