// A start that names a document while another copy's unsaved work waits for recovery: the recovery
// offer comes before either document opens, and the document named is the one open at the end,
// whatever the answers and whenever the offer can be made; recovered work given up as it opens stays
// for the next start.
#include "AutoSaveTestSupport.h"

#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/OSServices.h"

#include <chrono>
#include <deque>

using namespace autosave_test;

namespace {

// The answer "No" to the question whether to save the changes (GTK's response).
constexpr int kDoNotSave = -9;

class StartupRecoveryOrder : public AutoSaveWorld {};

// Leaves another copy's pair of unsaved work of a new document behind (not of the document named at
// the start: the recovered work of that one stands for it, as the crash recovery smoke test holds),
// the document given up.
void LeaveUnsavedWork(GApplicationBrain& app) {
    app.GetDocument()->SetModified(false);
    app.OnFileNew();
    DeliverAllPendingMessages();
    BuildDataSet(app, L"Recovered", 20, 3);
    app.DoAutoSaveToFile();
    LeaveAsGone(app, "elsewhere-31-1");
    app.GetDataWorld()->DeleteAllDataSets();
    app.GetDocument()->SetModified(false);
}

// The start's messages in the order the program posts them: the recovery offer (at the brain's
// start), then the opening of the document named on the command line.
void Start(GApplicationBrain& app, const std::string& named) {
    PostAsyncMessageNoData(app.GetID(), GApplicationBrain::kMsgAppAutoSaveRecovery, "test", "test", __LINE__);
    PostAsyncMessage(SAsyncMessage(kTypeAppBrain, kMsgDocOpen, new GFileRef(UTF8ToWideString(named)), true),
                     "test", "test", __LINE__);
}

// The start's messages and timers run until every answer is taken and a while after.
void RunTheStart(const StScriptMessageBoxes& boxes, size_t answers) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < until && boxes.Requests().size() < answers) {
        DeliverAllPendingMessages();
        RunMainLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    }
    for (int i = 0; i < 6; ++i) {
        DeliverAllPendingMessages();
        RunMainLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    }
}

TEST_F(StartupRecoveryOrder, TheDocumentNamedAtTheStartIsOpenAtTheEndWhateverTheAnswers) {
    const std::string named = FixturePath("documents/calc_columns.ckdx");
    const struct {
        const char* what;
        int modalDialogs; // a dialog up at the start makes the offer wait
        std::deque<int> answers;
        bool kept;                       // the recovered work's pair stays, to be offered at the next start
        bool autosaveWhileAsked = false; // an autosave runs while the save question is up
    } cases[] = {
        // Recovered, then asked whether to save the recovered work before the document named opens:
        // given up so, unasked for, the work is kept.
        {"recovered, its work not saved", 0, {0, kDoNotSave}, true},
        {"recovered, autosaved while asked, not saved", 0, {0, kDoNotSave}, true, true},
        {"the recovered work deleted", 0, {1}, false},
        {"the offer waits for a dialog, then recovered", 1, {0, kDoNotSave}, true},
        {"the offer waits for a dialog, then deleted", 1, {1}, false},
    };
    StMainWindow window;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LeaveUnsavedWork(fApp);
        window.modalDialogs = c.modalDialogs;
        StScriptMessageBoxes boxes(c.answers);
        MessageBoxResponder script = SetMessageBoxResponder(nullptr);
        SetMessageBoxResponder([&](const SMessageBoxRequest& request) {
            if (c.autosaveWhileAsked && boxes.Requests().size() == 1)
                fApp.DoAutoSaveToFile();
            return script(request);
        });
        Start(fApp, named);
        DeliverAllPendingMessages();
        window.modalDialogs = 0;
        RunTheStart(boxes, c.answers.size());
        SetMessageBoxResponder(script);
        ASSERT_GE(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].title, L"Recovered Data") << "asked first";
        // The recovered work, unsaved, is the person's to save before the document named replaces it.
        EXPECT_EQ(boxes.Requests().size(), c.answers.size());
        EXPECT_EQ(fApp.GetDocument()->GetFileRef().GetPathName(), UTF8ToWideString(named));
        EXPECT_EQ(DataText(fApp).find(L"Recovered:"), std::wstring::npos)
            << Narrow(DataText(fApp).substr(0, 200));
        EXPECT_EQ(fs::exists(PairOf("elsewhere-31-1")), c.kept);
        fApp.GetDocument()->SetModified(false);
        if (c.kept) {
            // The next start offers the work kept again; deleted then, it is gone.
            StScriptMessageBoxes again({1});
            Start(fApp, named);
            RunTheStart(again, 1);
            ASSERT_EQ(again.Requests().size(), 1u);
            EXPECT_EQ(again.Requests()[0].title, L"Recovered Data");
            EXPECT_FALSE(fs::exists(PairOf("elsewhere-31-1")));
        }
        RemoveAutoSaveFiles();
    }
}

} // namespace
