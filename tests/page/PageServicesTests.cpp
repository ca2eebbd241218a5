// The page's small services: accepted data, the command target, showing the page and its
// information, the delayed tooltip, the replay window's place and the data written for copies.
#include "PageTestSupport.h"

#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataSource.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

// A page object that takes dragged data objects, as page objects that accept anything do.
class DropTarget : public PlainObject {
public:
    using PlainObject::PlainObject;
    // Kind 2 alone is taken, while the page's own ID takes 0, 2, 4, 5, 6 and 7. The table below
    // can therefore tell the object's answer from the page's by asking the object for kind 0.
    bool AcceptsDataKind(int32_t kind) const override { return kind == 2; }
};

// Records the page-information dialogs shown, answering OK.
class StRecordingDialogs {
public:
    // Installing the responder hands back the one before it, which is kept for the destructor. The
    // responder writes to fShown through this, so fShown has to be declared before fPrevious: it
    // is then already built when the responder goes in.
    StRecordingDialogs()
        : fPrevious(SetDialogResponder([this](const std::string& name, std::any record) {
              // The pointer form of any_cast gives null when the record holds another type instead
              // of throwing. Such a dialog is still noted, with "?" as its text, so an unexpected
              // one shows up in the comparison.
              auto* const* text = std::any_cast<std::wstring*>(&record);
              fShown.push_back(Widen(name) + L":" + (text != nullptr ? **text : L"?"));
              return true;
          })) {}
    // The installed responder holds a pointer to this object, so it must be replaced before the
    // object goes. The same pointer is why copying is deleted.
    ~StRecordingDialogs() { SetDialogResponder(std::move(fPrevious)); }
    StRecordingDialogs(const StRecordingDialogs&) = delete;
    StRecordingDialogs& operator=(const StRecordingDialogs&) = delete;

    // Each char becomes one wchar_t with no decoding, which is enough for plain ASCII dialog
    // names.
    static std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }
    std::vector<std::wstring> fShown;

private:
    DialogResponder fPrevious;
};

// A rectangle's edges, left, top, right, bottom, for comparing.
std::vector<int32_t> Edges(const GIntRect& r) {
    // A vector lets EXPECT_EQ compare the four edges at once and print them all when they differ.
    return {r.left, r.top, r.right, r.bottom};
}

bool IsRunning(const GKRXTimer& timer) {
    return timer.GetState() == GKRXTimer::kRunning;
}

} // namespace

TEST(PageServicesTest, AcceptsDataForTheIDOfThePageOrOneOfItsObjects) {
    PageWorld world;
    GPage* page = world.Page();
    auto* target = world.Add<DropTarget>(GRect(1, 1, 2, 2));
    auto* plain = world.Add<PlainObject>(GRect(3, 3, 4, 4));
    // This target would take kind 2 just as the first one does, but it stands on another page. Its
    // refusal in the table shows that an ID is looked up among the page's own objects only.
    PageWorld elsewhere;
    auto* foreign = elsewhere.Add<DropTarget>(GRect(1, 1, 2, 2));

    const struct {
        uint32_t id;
        int32_t kind;
        bool accepted;
    } cases[] = {
        {page->GetID(), 0, true},
        {page->GetID(), 2, true},
        {page->GetID(), 4, true},
        {page->GetID(), 5, true},
        {page->GetID(), 6, true},
        {page->GetID(), 7, true},
        {page->GetID(), 1, false},
        {page->GetID(), 3, false},
        {page->GetID(), 8, false},
        {target->GetID(), 2, true},
        {target->GetID(), 0, false},
        {plain->GetID(), 2, false},
        {0, 2, false},
        {foreign->GetID(), 2, false},
        {999999, 0, false},
    };
    // The rows share one EXPECT line, so the ID and kind are streamed to tell which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(page->AcceptsDataForID(c.id, c.kind, nullptr), c.accepted) << c.id << " kind " << c.kind;
}

TEST(PageServicesTest, CommandTargetIsTheCurrentPageWithNothingSelected) {
    PageWorld world;
    GPage* page = world.Page();
    auto* object = world.Add<PlainObject>(GRect(1, 1, 2, 2));
    // Two conditions have to hold together: nothing on the page is selected and the host answers
    // this very page as the current one. The steps below break one at a time.
    EXPECT_TRUE(page->IsCommandTarget());
    object->SetSelected(true);
    EXPECT_FALSE(page->IsCommandTarget());
    // Clearing the selection first leaves the missing current page as the only reason for the next
    // refusal.
    object->SetSelected(false);
    world.Host().fPage = nullptr; // no current page
    EXPECT_FALSE(page->IsCommandTarget());

    // The world made last installs its host over the earlier one, so other's host is the one asked
    // from here on. Left alone it would answer other's own page.
    PageWorld other;
    other.Host().fPage = page; // the other world's host names the first page as current
    EXPECT_FALSE(other.Page()->IsCommandTarget());
}

TEST(PageServicesTest, SelectedTableIsTheFirstSelectedObjectOfThatType) {
    PageWorld world;
    // Add cannot pass a type and would make a rectangle, so the object is built and inserted by
    // hand. It is a PlainObject with the table's type number, which means the lookup goes by type
    // and not by C++ class.
    auto* table = new PlainObject(world.Page(), kTypePageTable);
    world.Page()->InsertObject(table);
    auto* rect = world.Add<PlainObject>(GRect(1, 1, 2, 2));
    rect->SetSelected(true);
    // The table is on the page but not selected, and the selected rectangle has the wrong type, so
    // neither counts.
    EXPECT_EQ(world.Page()->GetSelectedTable(), nullptr);
    table->SetSelected(true);
    EXPECT_EQ(world.Page()->GetSelectedTable(), table);
}

TEST(PageServicesTest, ShowingAndHidingDriveTheWidgetAndTheRedrawTimer) {
    std::vector<std::wstring> calls;
    // The views have to be installed before the world is made, because a page gets its view when
    // it is created. Declared first, they also outlive the page.
    RecordingPageViews views(calls, GIntRect(0, 0, 600, 400));
    PageWorld world;
    GPage* page = world.Page();
    ASSERT_TRUE(views.HasView(page));
    EXPECT_EQ(page->GetRedrawTimer().GetPeriod(), 100);
    EXPECT_EQ(page->GetRedrawTimer().GetMessage(), kMsgPageRedrawTimer);
    // Creating the page leaves the timer at rest; it runs only between the show and hide messages.
    EXPECT_FALSE(IsRunning(page->GetRedrawTimer()));

    page->Message(kMsgPageShow, nullptr);
    EXPECT_TRUE(page->IsVisible());
    EXPECT_TRUE(IsRunning(page->GetRedrawTimer()));
    page->Message(kMsgPageHide, nullptr);
    EXPECT_FALSE(page->IsVisible());
    EXPECT_FALSE(IsRunning(page->GetRedrawTimer()));
    // The whole list is compared, so a second show or hide call to the widget would fail here too.
    EXPECT_EQ(calls, (std::vector<std::wstring>{L"show", L"hide"}));
}

TEST(PageServicesTest, PageInformationShowsOnceOnTheFirstShowing) {
    StRecordingDialogs dialogs;
    PageWorld world;
    GPage* page = world.Page();
    // This is a local copy of the options. A change to it reaches the page only through
    // SetPageOptions, which is why that is called again after the flag is set.
    SGPageDlgOptions options = page->GetPageOptions();
    options.m_pageInfo = L"Read me first";
    page->SetPageOptions(options);

    page->ShowPage(); // display flag off: nothing shown, still pending
    EXPECT_TRUE(dialogs.fShown.empty());
    EXPECT_TRUE(page->IsPageInfoPending());

    options.m_bDisplayPageInfo = true;
    page->SetPageOptions(options);
    // The page is still visible from the call above, so it is hidden to make the next ShowPage a
    // fresh showing. The second round then proves that the first one used up the pending state.
    page->HidePage();
    page->ShowPage();
    page->HidePage();
    page->ShowPage();
    // An entry is the dialog's name, a colon and its text. One entry after three showings means
    // the first was held back by the flag and the last by the cleared pending state.
    EXPECT_EQ(dialogs.fShown, (std::vector<std::wstring>{L"OSPageShowInfoDialog:Read me first"}));
    EXPECT_FALSE(page->IsPageInfoPending());
}

TEST(PageServicesTest, TooltipWaitsForItsTimerAndARepeatedPointCancelsIt) {
    std::vector<std::wstring> calls;
    RecordingPageViews views(calls, GIntRect(0, 0, 600, 400));
    PageWorld world;
    GPage* page = world.Page();
    const GKRXTimer& timer = page->GetToolTipTimer();
    EXPECT_EQ(timer.GetPeriod(), 500);
    EXPECT_EQ(timer.GetMessage(), kMsgPageToolTipTimer);

    // A new point hides what is shown and starts the wait; the timer's message shows the text once.
    page->SetToolTip(GRealPoint(1, 1), L"Temperature");
    EXPECT_TRUE(IsRunning(timer));
    // The timer's message is sent by hand, so the test neither waits for the period nor depends on
    // the clock. Handling it also stops the timer, which makes the tooltip a single event per
    // point.
    page->Message(kMsgPageToolTipTimer, nullptr);
    EXPECT_FALSE(IsRunning(timer));
    EXPECT_EQ(calls, (std::vector<std::wstring>{L"untip", L"tip:Temperature"}));

    // The same point again: the timer stays stopped and nothing changes on the widget.
    calls.clear();
    page->SetToolTip(GRealPoint(1, 1), L"Temperature");
    EXPECT_FALSE(IsRunning(timer));
    EXPECT_TRUE(calls.empty());

    // Another point restarts the wait; asking for that point again while waiting stops the timer.
    page->SetToolTip(GRealPoint(2, 1), L"Pressure");
    EXPECT_TRUE(IsRunning(timer));
    // The text has not been shown yet at this moment, so the repeat cancels it for good: no
    // "tip:Pressure" appears in the calls.
    page->SetToolTip(GRealPoint(2, 1), L"Pressure");
    EXPECT_FALSE(IsRunning(timer));
    // Two requests leave one "untip": it comes from the new point, and the repeat only stops the
    // timer.
    EXPECT_EQ(calls, (std::vector<std::wstring>{L"untip"}));

    // A point without a text only hides the tooltip.
    calls.clear();
    page->SetToolTip(GRealPoint(3, 1), L"");
    EXPECT_FALSE(IsRunning(timer));
    EXPECT_EQ(calls, (std::vector<std::wstring>{L"untip"}));
}

TEST(PageServicesTest, ReplayWindowStateFollowsTheWindow) {
    PageWorld world;
    GPage* page = world.Page();
    page->SetReplayWindowRect(false, GIntRect(1, 2, 3, 4));

    // Without a replay window only the flag changes.
    page->SetReplayWindowState(true);
    EXPECT_TRUE(page->GetReplayWindowShown());
    EXPECT_EQ(Edges(page->GetReplayWindowRect()), Edges(GIntRect(1, 2, 3, 4)));

    // With a window present, setting the state also stores where the window stands, even when the
    // new state is hidden.
    world.Host().fReplayWindow = true;
    world.Host().fReplayWindowRect = GIntRect(50, 60, 250, 160);
    page->SetReplayWindowState(false);
    EXPECT_FALSE(page->GetReplayWindowShown());
    EXPECT_EQ(Edges(page->GetReplayWindowRect()), Edges(GIntRect(50, 60, 250, 160)));
    // Setting the state does not mark the document modified. Toggling does, once per call, as the
    // counts 1 and 2 below show.
    EXPECT_EQ(world.Host().fModified, 0);

    world.Host().fReplayWindowRect = GIntRect(70, 80, 270, 180);
    // The result is the new state: the flag was false, so the first toggle returns true and the
    // second false.
    EXPECT_TRUE(page->ToggleReplayWindowState());
    EXPECT_EQ(Edges(page->GetReplayWindowRect()), Edges(GIntRect(70, 80, 270, 180)));
    EXPECT_EQ(world.Host().fModified, 1);
    EXPECT_FALSE(page->ToggleReplayWindowState());
    EXPECT_EQ(world.Host().fModified, 2);

    // Message 374 stores where the window stands, on the current page only.
    world.Host().fReplayWindowRect = GIntRect(5, 6, 7, 8);
    page->Message(kMsgPageRecordReplayWindow, nullptr);
    EXPECT_EQ(Edges(page->GetReplayWindowRect()), Edges(GIntRect(5, 6, 7, 8)));
    world.Host().fPage = nullptr;
    // The new rectangle differs from the stored 5, 6, 7, 8, so a wrongly stored one would be
    // noticed.
    world.Host().fReplayWindowRect = GIntRect(9, 9, 9, 9);
    page->Message(kMsgPageRecordReplayWindow, nullptr);
    EXPECT_EQ(Edges(page->GetReplayWindowRect()), Edges(GIntRect(5, 6, 7, 8)));
}

TEST(PageServicesTest, ReplayRectangleNeverSetIsWrittenAsWhereTheWindowStands) {
    PageWorld world;
    world.Host().fReplayWindow = true;
    world.Host().fReplayWindowRect = GIntRect(11, 12, 211, 112);
    std::wostringstream out;
    world.Page()->WriteToXKDXStream(out);
    // The leading 0 is the shown flag, followed by left, top, right and bottom from the host.
    // Including the closing and opening brackets makes the match cover the element's whole
    // content.
    EXPECT_NE(out.str().find(L">0 11 12 211 112<"), std::wstring::npos) << out.str();
    EXPECT_EQ(Edges(world.Page()->GetReplayWindowRect()), Edges(GIntRect())); // the member stays unset
}

TEST(PageServicesTest, ClampKeepsTheReplayRectangleInsideTheWidget) {
    const GIntRect widget(0, 0, 600, 400);
    const struct {
        // A rectangle is moved, not shrunk. In the second row the bottom goes from 390 to 378, so
        // the top goes up by the same 12, from 300 to 288. In the third the right edge goes from
        // 700 to 598 and the left from 500 to 398. In the last row the left edge is already the
        // smallest value and stays there, since moving it further would overflow.
        GIntRect rect, expected;
    } cases[] = {
        {GIntRect(10, 20, 210, 120), GIntRect(10, 20, 210, 120)},                 // inside: unchanged
        {GIntRect(10, 300, 210, 390), GIntRect(10, 288, 210, 378)},               // bottom past 388: 378
        {GIntRect(500, 20, 700, 120), GIntRect(398, 20, 598, 120)},               // right past 598: 598
        {GIntRect(500, 350, 700, 450), GIntRect(398, 278, 598, 378)},             // both
        {GIntRect(INT32_MIN, 0, INT32_MAX, 10), GIntRect(INT32_MIN, 0, 598, 10)}, // no overflow
    };
    std::vector<std::wstring> calls;
    RecordingPageViews views(calls, widget);
    PageWorld world;
    for (const auto& c : cases) {
        world.Page()->SetReplayWindowRect(true, c.rect);
        // The result is true for the first row as well, where nothing moves, so it does not tell
        // whether the rectangle changed.
        EXPECT_TRUE(world.Page()->ClampReplayWindowRect());
        EXPECT_EQ(Edges(world.Page()->GetReplayWindowRect()), Edges(c.expected))
            << c.rect.left << "," << c.rect.top;
    }
}

TEST(PageServicesTest, ClampWithoutAWidgetKeepsTheRectangle) {
    PageWorld world;
    // With the 600 by 400 widget this same rectangle is moved up to 288. No views are installed
    // here, so there is nothing to clamp against.
    world.Page()->SetReplayWindowRect(true, GIntRect(10, 300, 210, 390));
    EXPECT_TRUE(world.Page()->ClampReplayWindowRect());
    EXPECT_EQ(Edges(world.Page()->GetReplayWindowRect()), Edges(GIntRect(10, 300, 210, 390)));
}

// Two data sets and one source under the page's application. Their names are all different, so a
// search in the written text tells which of them were written.
class PageCopyDataTest : public ::testing::Test {
protected:
    PageCopyDataTest() {
        fWorld = std::make_unique<GDataWorld>(&fPage.App());
        fServer = std::make_unique<GSourceServer>(&fPage.App());
        fRun = fWorld->CreateDataSet(L"Run");
        fTime = fRun->CreateColumn(L"Elapsed");
        fForce = fRun->CreateColumn(L"Tension");
        fOther = fWorld->CreateDataSet(L"Second");
        fOtherColumn = fOther->CreateColumn(L"Voltage");
        fSource = new GDataSource(kTypeSourceTextImport, fServer.get());
        fServer->InsertObject(fSource);
    }

    std::wstring Write(const std::vector<uint32_t>& ids) {
        std::wostringstream out;
        fPage.Page()->WriteDataObjectsForIDs(out, ids);
        return out.str();
    }

    bool AllWriteOn() const {
        // The casts give the list one element type, which a braced list in a range loop needs. The
        // source is not among the objects checked.
        for (const GStdObject* object :
             {static_cast<const GStdObject*>(fRun), static_cast<const GStdObject*>(fTime),
              static_cast<const GStdObject*>(fForce), static_cast<const GStdObject*>(fOther),
              static_cast<const GStdObject*>(fOtherColumn)})
            if (!object->IsWriteOn())
                return false;
        return true;
    }

    static size_t Find(const std::wstring& text, const std::wstring& part) { return text.find(part); }

    // Declared first and so destroyed last: the data world and the source server were given its
    // application as their parent.
    PageWorld fPage;
    std::unique_ptr<GDataWorld> fWorld;
    std::unique_ptr<GSourceServer> fServer;
    GDataSet* fRun = nullptr;
    GColumn* fTime = nullptr;
    GColumn* fForce = nullptr;
    GDataSet* fOther = nullptr;
    GColumn* fOtherColumn = nullptr;
    GDataSource* fSource = nullptr;
};

TEST_F(PageCopyDataTest, EmptyListWritesOnlyTheStopsAndLeavesEveryFlagSet) {
    // One flag is turned off beforehand. It is on after the write, so the call leaves the flags
    // set and does not put back what it found.
    fForce->SetWriteOn(false);
    EXPECT_EQ(Write({}),
              L"<Stop>End of DataWorld Objects</Stop>\n<Stop>End of SourceServer Objects</Stop>\n");
    EXPECT_TRUE(AllWriteOn());
}

TEST_F(PageCopyDataTest, ListedColumnsAndSetsAndSourcesAreWrittenInTheirParts) {
    // One column, one whole set and one source are listed, along with an ID that none of the
    // fixture's objects is expected to have and that must not disturb the rest.
    const std::wstring text = Write({fForce->GetID(), fOther->GetID(), fSource->GetID(), 424242});
    const size_t dataEnd = Find(text, L"End of DataWorld Objects");
    const size_t sourcesEnd = Find(text, L"End of SourceServer Objects");
    // These two must stop the test: npos is the largest size_t, so with a missing stop the "less
    // than" checks below would pass for text found anywhere.
    ASSERT_NE(dataEnd, std::wstring::npos);
    ASSERT_NE(sourcesEnd, std::wstring::npos);
    // The listed column with its data set, the whole listed set, nothing else of the first set.
    EXPECT_LT(Find(text, L"Tension"), dataEnd);
    EXPECT_EQ(Find(text, L"Elapsed"), std::wstring::npos);
    // The set's name comes before its column even though only the column's ID was listed.
    EXPECT_LT(Find(text, L"Run"), Find(text, L"Tension"));
    // Only the set's ID was listed, yet its column is written with it.
    EXPECT_LT(Find(text, L"Voltage"), dataEnd);
    // The source between the two stops.
    const size_t source = Find(text, L"<ID>" + std::to_wstring(fSource->GetID()) + L" </ID>");
    // A source that was not found gives npos and would pass this check; the next one catches it.
    EXPECT_GT(source, dataEnd);
    EXPECT_LT(source, sourcesEnd);
    EXPECT_TRUE(AllWriteOn());
}
