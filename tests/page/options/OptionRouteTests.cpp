// Where options edits start: the page's options messages, the double-click route and the page's own
// options edit.
#include "PageTestSupport.h"

#include "page/options/GOptionEdit.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Records each edit the routes start instead of running it.
class StWatchEdits {
public:
    StWatchEdits()
        : fPrevious(SetOptionEditWatcher(
              [this](const std::wstring& edit, const std::vector<GUIObject*>& objects, bool linearFit) {
                  fCalls.push_back({edit, objects, linearFit});
                  return false;
              })) {}
    ~StWatchEdits() { SetOptionEditWatcher(fPrevious); }
    StWatchEdits(const StWatchEdits&) = delete;
    StWatchEdits& operator=(const StWatchEdits&) = delete;

    struct SCall {
        std::wstring edit;
        std::vector<GUIObject*> objects;
        bool linearFit;
    };
    std::vector<SCall> fCalls;

private:
    OptionEditWatcher fPrevious;
};

struct SRoute {
    int32_t message;
    int32_t type;
    const wchar_t* edit; // nullptr: nothing runs
    bool takesData;      // the message's object is edited alone
};

const SRoute kRoutes[] = {
    {201, 'F', L"EditGraphCartesianOptions", true},
    {204, 'G', L"EditGraphHistogramOptions", true},
    {205, 'H', L"EditGraphFFTOptions", true},
    {376, 'S', L"EditOvalOptions", true},
    {377, 'R', L"EditRectOptions", true},
    {378, 'K', nullptr, true},
    {379, 'J', nullptr, true},
    {380, 'I', L"EditTableOptions", true},
    {381, 'P', L"EditTextOptions", true},
    {382, '^', L"EditConstantOptions", true},
    {383, 'Q', L"EditTextAnnotationOptions", true},
    {384, 'T', L"EditHelperExamineOptions", false},
    {385, 'Z', L"EditHelperLegendOptions", false},
    {386, '[', nullptr, false},
    {387, 'Y', L"EditHelperDataCurveFitOptions", false},
    {388, 'Y', L"EditHelperDataCurveFitOptions", false},
    {389, 'X', L"EditHelperDataStatisticsOptions", false},
    {390, 'U', L"EditHelperDataIntegralOptions", false},
    {392, 'W', L"EditHelperDataInterpCalcOptions", false},
    {393, 'L', L"EditDigitalMeterOptions", true},
    {394, 'M', L"EditThermometerOptions", true},
    {395, 'N', L"EditGaugeOptions", true},
    {396, 'O', L"EditAnimatedMeterOptions", true},
};

// A page with two selected objects of the type around an unselected one, and a selected object of
// another type.
struct RouteWorld {
    explicit RouteWorld(int32_t type) {
        first = Add(type, true);
        other = Add(type == 'R' ? 'S' : 'R', true);
        unselected = Add(type, false);
        second = Add(type, true);
    }
    GUIObject* Add(int32_t type, bool selected) {
        auto* object = new PlainObject(world.Page(), type);
        world.Page()->InsertObject(object);
        object->SetSelected(selected);
        return object;
    }
    PageWorld world;
    GUIObject* first = nullptr;
    GUIObject* other = nullptr;
    GUIObject* unselected = nullptr;
    GUIObject* second = nullptr;
};

TEST(OptionRouteTest, EachOptionsMessageEditsTheSelectedObjectsOfItsTypeOrTheObjectGiven) {
    for (const SRoute& route : kRoutes) {
        SCOPED_TRACE(route.message);
        RouteWorld w(route.type);
        StWatchEdits watch;
        StScriptDialogs dialogs;
        w.world.Page()->Message(route.message, nullptr);
        w.world.Page()->Message(route.message, w.unselected);
        EXPECT_TRUE(dialogs.Names().empty());
        EXPECT_TRUE(w.world.Host().fUndoSteps.empty());
        if (route.edit == nullptr) {
            EXPECT_TRUE(watch.fCalls.empty());
            continue;
        }
        ASSERT_EQ(watch.fCalls.size(), 2u);
        const std::vector<GUIObject*> selected{w.first, w.second};
        for (const auto& call : watch.fCalls) {
            EXPECT_EQ(call.edit, route.edit);
            EXPECT_EQ(call.linearFit, route.message == 387);
        }
        EXPECT_EQ(watch.fCalls[0].objects, selected);
        EXPECT_EQ(watch.fCalls[1].objects,
                  route.takesData ? std::vector<GUIObject*>{w.unselected} : selected);
    }
}

TEST(OptionRouteTest, DoubleClickRouteEditsTheSelectedObjectsOfTheLetter) {
    const int32_t kNoEdit[] = {'J', 'K', '[', kTypePageArrowHead, kTypePage};
    for (const SRoute& route : kRoutes) {
        if (route.edit == nullptr || route.message == 388)
            continue;
        SCOPED_TRACE(route.message);
        RouteWorld w(route.type);
        StWatchEdits watch;
        w.world.Page()->EditSelectedObjectsOfType(route.type, true, false);
        ASSERT_EQ(watch.fCalls.size(), 1u);
        EXPECT_EQ(watch.fCalls[0].edit, route.edit);
        EXPECT_EQ(watch.fCalls[0].objects, (std::vector<GUIObject*>{w.first, w.second}));
    }
    for (int32_t type : kNoEdit) {
        RouteWorld w(type);
        StWatchEdits watch;
        w.world.Page()->EditSelectedObjectsOfType(type, false, false);
        EXPECT_TRUE(watch.fCalls.empty()) << type;
    }
}

TEST(OptionRouteTest, ADoubleClickOnAnObjectEditsItsKindAndOnTheBackgroundThePage) {
    RouteWorld w('S');
    for (GUIObject* object : w.world.Page()->GetUIObjectList())
        object->SetSelected(false);
    w.first->SetXBounds(GRect(1.0, 1.0, 2.0, 2.0));
    w.other->SetXBounds(GRect(3.0, 1.0, 4.0, 2.0));
    w.unselected->SetXBounds(GRect(1.0, 3.0, 2.0, 4.0));
    w.second->SetXBounds(GRect(3.0, 3.0, 4.0, 4.0));
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
    for (GUIObject* object : w.world.Page()->GetUIObjectList())
        object->ResizeElementAreas(context);
    StWatchEdits watch;
    StScriptDialogs dialogs([](const std::string&, std::any) { return false; });
    const auto doubleClick = [&](double x, double y, bool shift) {
        GXMouseEvent event;
        event.kind = GXMouseEvent::kDown;
        event.point = GRealPoint(x, y);
        event.button = 1;
        event.clickCount = 2;
        event.modifiers[GXMouseEvent::kShift] = shift;
        w.world.Page()->XHandleMouseEvent(event);
    };
    doubleClick(1.5, 1.5, false);
    doubleClick(3.5, 3.5, true); // the second oval joins the selection
    doubleClick(3.5, 1.5, true); // a rectangle: its own kind only
    ASSERT_EQ(watch.fCalls.size(), 3u);
    EXPECT_EQ(watch.fCalls[0].edit, L"EditOvalOptions");
    EXPECT_EQ(watch.fCalls[0].objects, std::vector<GUIObject*>{w.first});
    // Pressing brings the selection to the front: the page's order decides the list's.
    EXPECT_EQ(std::set<GUIObject*>(watch.fCalls[1].objects.begin(), watch.fCalls[1].objects.end()),
              (std::set<GUIObject*>{w.first, w.second}));
    EXPECT_EQ(watch.fCalls[2].edit, L"EditRectOptions");
    EXPECT_EQ(watch.fCalls[2].objects, std::vector<GUIObject*>{w.other});
    EXPECT_TRUE(dialogs.Names().empty());

    doubleClick(7.0, 5.0, false);
    EXPECT_EQ(dialogs.Names(), std::vector<std::string>{"OSPageOptionsDialog"});
    EXPECT_EQ(watch.fCalls.size(), 3u);
}

TEST(OptionRouteTest, PageOptionsShowThePageNumberAndApplyUnderOneUndoStep) {
    PageWorld world;
    GPage* page = world.Page();
    EXPECT_TRUE(page->IsPageInfoPending());
    SGPageDlgOptions shown;
    bool confirm = false;
    StScriptDialogs dialogs([&](const std::string&, std::any record) {
        auto* options = std::any_cast<SGPageDlgOptions*>(record);
        shown = *options;
        options->m_title = L"Motion";
        options->m_bGraphPaper = true;
        return confirm;
    });
    world.App().fMessages.clear();
    EXPECT_FALSE(page->EditPageOptions());
    // Cancel changes nothing but the pending page information.
    EXPECT_FALSE(page->IsPageInfoPending());
    EXPECT_EQ(page->GetTitle(), L"");
    EXPECT_TRUE(world.Host().fUndoSteps.empty());

    confirm = true;
    EXPECT_EQ(page->Message(419, nullptr), 0);
    EXPECT_EQ(page->GetTitle(), L"Motion");
    EXPECT_TRUE(page->GetPageOptions().m_bGraphPaper);
    EXPECT_EQ(shown.m_pageNumber, 1u);
    ASSERT_EQ(world.Host().fUndoSteps.size(), 1u);
    EXPECT_EQ(world.Host().fUndoSteps[0], std::make_pair(std::wstring(L"IDSX_PAGEOPTIONS"), false));
}

} // namespace
