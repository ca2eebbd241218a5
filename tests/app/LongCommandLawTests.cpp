// The law of the long commands: each command of the menus whose cost grows with the rows, given on a
// data set of a million rows, lets the main loop run at least every 200 ms (a clock on the event pump
// records the longest gap), shows its progress window, stops on a Cancel pressed at a random moment
// with the document's markup, its undo history and its modified state as before, and when not
// cancelled gives what the same work gives done at once on this thread.
#include "DocumentOpenSaveTests.h"

#include "app/GApplicationBrain.h"
#include "app/GMenuCommands.h"
#include "app/GMenuDispatcher.h"
#include "core/GLongWork.h"
#include "core/GMessenger.h"
#include "core/GProgressMonitor.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SDataSetDlgOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kRows = 1000000;
constexpr int64_t kLongestGapMS = 200;

// The longest time the main loop did not run, from the start of the command to its end.
class StMainLoopClock {
public:
    StMainLoopClock() : fLast(Clock::now()), fPrevious(SetEventPump([this] { Tick(); })) {}
    ~StMainLoopClock() { SetEventPump(std::move(fPrevious)); }
    StMainLoopClock(const StMainLoopClock&) = delete;
    StMainLoopClock& operator=(const StMainLoopClock&) = delete;
    int64_t LongestGapMS() {
        Tick();
        return fLongest;
    }

private:
    void Tick() {
        const auto now = Clock::now();
        fLongest = std::max<int64_t>(
            fLongest, std::chrono::duration_cast<std::chrono::milliseconds>(now - fLast).count());
        fLast = now;
    }
    Clock::time_point fLast;
    int64_t fLongest = 0;
    EventPump fPrevious;
};

// Every progress window of the command: whether one showed, and a Cancel pressed at the given redraw
// of the shown window (0: never).
class CancellingHost : public GProgressWindowHost {
public:
    explicit CancellingHost(int32_t pressAt) : fPressAt(pressAt), fPrevious(SetProgressWindowHost(this)) {}
    ~CancellingHost() override { SetProgressWindowHost(fPrevious); }
    CancellingHost(const CancellingHost&) = delete;
    CancellingHost& operator=(const CancellingHost&) = delete;
    void CreateWindow(SOSProgressWindow& window) override { window.native = this; }
    void UpdateWindow(SOSProgressWindow& window) override {
        if (!window.shown)
            return;
        fShown = true;
        fCancellable = fCancellable || window.cancellable;
        if (window.cancellable && fPressAt > 0 && ++fRedraws == fPressAt) {
            window.cancelRequested = true;
            fPressed = true;
        }
    }
    void DisposeWindow(SOSProgressWindow& window) override { window.native = nullptr; }

    bool fShown = false;
    bool fCancellable = false;
    bool fPressed = false;

private:
    int32_t fPressAt;
    int32_t fRedraws = 0;
    GProgressWindowHost* fPrevious;
};

class LongCommandLaw : public DocumentFilesTest {
public:
    using DocumentFilesTest::app;
    using DocumentFilesTest::doc;
    using DocumentFilesTest::folder;
    using DocumentFilesTest::PathOf;

    void SetUp() override {
        DocumentFilesTest::SetUp();
        // A folder of its own whatever the test's name (a row's name holds a slash).
        folder = MakeTestFolder("long-command");
        // A noisy sine against time, as a sensor gives it: the Y values are in no order.
        GDataSet* set = app.world->CreateDataSet(L"Run 1");
        ASSERT_NE(set, nullptr);
        auto* t = new GColumn(set);
        t->SetName(L"Time", false);
        auto* y = new GColumn(set);
        y->SetName(L"Position", false);
        std::mt19937 random(20261230);
        std::normal_distribution<double> noise(0.0, 0.2);
        for (uint32_t i = 0; i < kRows; ++i) {
            const double time = 0.001 * i;
            t->AppendValue(time);
            y->AppendValue(2.5 * std::sin(18.85 * time + 0.4) + 0.3 + noise(random));
        }
        set->AddColumn(t, false);
        set->AddColumn(y, false);
        fSetID = set->GetID();
        fTime = t->GetID();
        fPosition = y->GetID();
        DeliverAllPendingMessages();
        // The document has its file: Save writes there without asking.
        doc.GetFileRef() = GFileRef(PathOf("run.ckdx"));
        ASSERT_TRUE(SaveTo(PathOf("run.ckdx")));
        fSaved = FileText(PathOf("run.ckdx"));
        doc.SetModified(true);
        app.application.ClearUndoAndRedo();
    }

    struct SState {
        std::wstring markup;
        bool modified;
        size_t undo;
        std::wstring savedFile;
        std::wstring exportFile;
    };
    SState Now() {
        return {WriteDocumentText(doc), doc.IsModified(), app.application.GetUndoCount(),
                FileText(PathOf("run.ckdx")), FileText(PathOf("export.txt"))};
    }

    GDataSet* Set() { return app.world->GetDataSetByID(fSetID); }
    std::vector<double> Values(uint32_t columnID) {
        std::vector<double> values;
        GColumn* column = Set()->GetColumn(columnID);
        for (size_t row = 0; row < column->m_cells.size(); ++row)
            values.push_back(column->m_cells.Value(row));
        return values;
    }

    uint32_t fSetID = 0;
    uint32_t fTime = 0;
    uint32_t fPosition = 0;
    std::wstring fSaved;
};

// A command of the table: how it is given (as its menu item gives it) and what it yields, with the
// same yield worked out here at once.
struct SLongCommand {
    const wchar_t* code; // in the command table, or the menu family's sub-menu
    std::function<void(LongCommandLaw&)> give;
    std::function<std::wstring(LongCommandLaw&)> result;
    std::function<std::wstring(LongCommandLaw&)> expected;
};

std::wstring Joined(const std::vector<double>& values) {
    std::wostringstream out;
    out.precision(17);
    for (double v : values)
        out << v << L'\n';
    return out.str();
}

// Where two texts part, with a little of each from there: what a failure shows.
std::string FirstDifference(const std::wstring& a, const std::wstring& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const size_t from = at > 60 ? at - 60 : 0;
    return "at " + std::to_string(at) + ":\n  " + WideToUTF8String(a.substr(from, 160)) + "\n  " +
           WideToUTF8String(b.substr(from, 160));
}

std::wstring WithoutByteOrderMark(std::wstring text) {
    if (!text.empty() && text.front() == L'\xFEFF')
        text.erase(0, 1);
    return text;
}

// The message of a menu family's items (the data set sub-menus), from the program's family table.
int32_t FamilyMessage(const wchar_t* subMenuCode) {
    for (size_t i = 0; i < GetMenuFamilyCount(); ++i)
        if (std::wstring(GetMenuFamily(i).subMenuCode) == subMenuCode)
            return GetMenuFamily(i).number;
    return 0;
}

std::vector<SLongCommand> Table() {
    auto exportAs = [](const wchar_t* code) {
        return [code](LongCommandLaw& law) {
            StScriptFileChoosers choosers({law.PathOf("export.txt")});
            GMenuDispatcher().Dispatch(code);
        };
    };
    auto exported = [](LongCommandLaw& law) {
        return WithoutByteOrderMark(FileText(law.PathOf("export.txt")));
    };
    return {
        {L"StDS",
         [](LongCommandLaw& law) {
             LongCommandLaw& self = law;
             StScriptDialogs dialogs([](const std::string&, std::any record) {
                 auto* sort = std::any_cast<SSortDataSetRecord*>(record);
                 sort->m_sortColumnName = L"Position";
                 sort->m_bAscending = true;
                 return true;
             });
             std::vector<uint32_t> ids{self.fSetID};
             SendAppMessage(FamilyMessage(L"StDS"), &ids);
         },
         [](LongCommandLaw& law) {
             LongCommandLaw& self = law;
             return Joined(self.Values(self.fTime)) + Joined(self.Values(self.fPosition));
         },
         [](LongCommandLaw& law) {
             LongCommandLaw& self = law;
             const std::vector<double> t = self.Values(self.fTime);
             const std::vector<double> y = self.Values(self.fPosition);
             std::vector<std::pair<double, double>> rows;
             for (size_t i = 0; i < t.size(); ++i)
                 rows.emplace_back(y[i], t[i]);
             std::sort(rows.begin(), rows.end());
             std::vector<double> sortedT, sortedY;
             for (const auto& row : rows) {
                 sortedY.push_back(row.first);
                 sortedT.push_back(row.second);
             }
             return Joined(sortedT) + Joined(sortedY);
         }},
        {L"FSav", [](LongCommandLaw&) { GMenuDispatcher().Dispatch(L"FSav"); },
         [](LongCommandLaw& law) { return FileText(law.PathOf("run.ckdx")); },
         // The same document, saved before at once.
         [](LongCommandLaw& law) { return law.fSaved; }},
        {L"ExCS", exportAs(L"ExCS"), exported,
         [](LongCommandLaw& law) {
             std::wostringstream out;
             law.app.world->CSVExportDataSets(out);
             return out.str();
         }},
        {L"ExTx", exportAs(L"ExTx"), exported,
         [](LongCommandLaw& law) {
             std::wostringstream out;
             law.app.world->TextExportDataSets(out);
             return out.str();
         }},
    };
}

// One test per command, so that the shards of the test run share them out.
class LongCommandLawRow : public LongCommandLaw, public testing::WithParamInterface<size_t> {};

TEST_P(LongCommandLawRow, KeepsTheWindowLiveShowsProgressAndStopsOnCancel) {
    const SLongCommand row = Table().at(GetParam());
    const std::wstring code = row.code;
    const std::string name = WideToUTF8String(code);
    // Every row is one of the program's commands or menu families.
    EXPECT_TRUE(FindMenuCommand(code) != nullptr || FamilyMessage(row.code) != 0) << name;
    const uint32_t seed = std::random_device{}();
    std::mt19937 random(seed);
    // Cancelled at a random redraw of its window: everything as before.
    const int32_t pressAt = std::uniform_int_distribution<int32_t>(1, 3)(random);
    const SState before = Now();
    {
        CancellingHost host(pressAt);
        StMainLoopClock clock;
        StScriptMessageBoxes boxes;
        row.give(*this);
        const int64_t gap = clock.LongestGapMS();
        DeliverAllPendingMessages();
        EXPECT_TRUE(host.fShown) << name << " shows its progress";
        EXPECT_TRUE(host.fCancellable) << name;
        EXPECT_LT(gap, kLongestGapMS) << name << " (cancelled)";
        ASSERT_TRUE(host.fPressed) << name << " ended before its Cancel at redraw " << pressAt;
        const SState after = Now();
        EXPECT_TRUE(after.markup == before.markup)
            << name << " Cancel at redraw " << pressAt << " " << FirstDifference(before.markup, after.markup);
        EXPECT_EQ(after.modified, before.modified) << name;
        EXPECT_EQ(after.undo, before.undo) << name;
        EXPECT_TRUE(after.savedFile == before.savedFile) << name;
        EXPECT_TRUE(after.exportFile == before.exportFile) << name;
        EXPECT_TRUE(boxes.Requests().empty()) << name << ": a Cancel says nothing";
    }
    // Not cancelled: what the same work gives at once.
    const std::wstring expected = row.expected(*this);
    {
        CancellingHost host(0);
        StMainLoopClock clock;
        row.give(*this);
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << name;
        DeliverAllPendingMessages();
    }
    const std::wstring result = row.result(*this);
    EXPECT_TRUE(result == expected) << name << " " << FirstDifference(expected, result);
    EXPECT_FALSE(GLongWork::IsRunning());
    EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown());
    // A command that changed the document leaves one step, whose Undo gives the document back.
    if (app.application.GetUndoCount() > before.undo) {
        EXPECT_EQ(app.application.GetUndoCount(), before.undo + 1) << name;
        app.application.DoAppUndo();
        DeliverAllPendingMessages();
        const std::wstring undone = WriteDocumentText(doc);
        EXPECT_TRUE(undone == before.markup) << name << " " << FirstDifference(before.markup, undone);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, LongCommandLawRow, testing::Range<size_t>(0, Table().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return WideToUTF8String(Table().at(info.param).code);
                         });

} // namespace
