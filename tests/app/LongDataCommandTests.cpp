// The long data commands: a new calculated column and a changed equation, a generated column,
// strike out and restore of a whole column, Copy of a whole table and Paste of a column's text, each given on
// a data set of a million rows as its menu item gives it, let the main loop run at least every 200 ms, show
// their progress, stop on a Cancel pressed at a random moment with the document's markup, its undo history
// and its modified state as before (no step left), and when not cancelled give what the same work
// gives done here at once.
#include "DocumentOpenSaveTests.h"
#include "LongWorkTestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GMenuCommands.h"
#include "app/GMenuDispatcher.h"
#include "core/GLongWork.h"
#include "core/GLongWorkRows.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GProgressMonitor.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/OSClipboard.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SColumnOptions.h"
#include "page/GPage.h"
#include "page/table/GUITable.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kRows = 1000000;

// The message of a menu family's items (the data set and column sub-menus), from the family table.
int32_t FamilyMessage(const wchar_t* subMenuCode) {
    for (size_t i = 0; i < GetMenuFamilyCount(); ++i)
        if (std::wstring(GetMenuFamily(i).subMenuCode) == subMenuCode)
            return GetMenuFamily(i).number;
    return 0;
}

// Where two texts part, with a little of each from there: what a failure shows.
std::string FirstDifference(const std::wstring& a, const std::wstring& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const size_t from = at > 60 ? at - 60 : 0;
    return "at " + std::to_string(at) + " of " + std::to_string(a.size()) + "/" + std::to_string(b.size()) +
           ":\n  " + WideToUTF8String(a.substr(from, 160)) + "\n  " + WideToUTF8String(b.substr(from, 160));
}

class LongDataCommand : public DocumentFilesTest {
public:
    using DocumentFilesTest::app;
    using DocumentFilesTest::doc;
    using DocumentFilesTest::PathOf;
    using DocumentFilesTest::SaveTo;

    void SetUp() override {
        DocumentFilesTest::SetUp();
        folder = MakeTestFolder("long-data-command");
        // A noisy sine against time, a count, and a column computed from the sine.
        GDataSet* set = app.world->CreateDataSet(L"Run 1");
        ASSERT_NE(set, nullptr);
        auto* t = new GColumn(set);
        t->SetName(L"Time", false);
        auto* y = new GColumn(set);
        y->SetName(L"Position", false);
        auto* count = new GColumn(set);
        count->SetName(L"Count", false);
        std::mt19937 random(20261230);
        std::normal_distribution<double> noise(0.0, 0.2);
        for (uint32_t i = 0; i < kRows; ++i) {
            const double time = 0.001 * i;
            t->AppendValue(time);
            y->AppendValue(2.5 * std::sin(18.85 * time + 0.4) + 0.3 + noise(random));
            count->AppendValue(0.0);
        }
        set->AddColumn(t, false);
        set->AddColumn(y, false);
        set->AddColumn(count, false);
        fSetID = set->GetID();
        fTime = t->GetID();
        fPosition = y->GetID();
        fCount = count->GetID();
        {
            StScriptDialogs dialogs([&](const std::string&, std::any record) {
                auto* options = std::any_cast<SCalcColumnDlgOptions*>(record);
                options->m_name = L"Double";
                options->m_equation = L"\"Position\"*2";
                options->m_destinationDataSetID = fSetID;
                return true;
            });
            app.world->Message(kMsgDWNewCalculatedColumn, nullptr);
        }
        DeliverAllPendingMessages();
        ASSERT_NE(Column(L"Double"), nullptr);
        fDouble = Column(L"Double")->GetID();

        GPage* page = doc.NewPage();
        doc.InsertObject(page);
        doc.SetCurrentPageIndex(doc.GetPageCount() - 1, true);
        fTable = new GUITable(page);
        page->InsertObject(fTable);
        fTable->SetXBounds(GRect(0.5, 0.5, 7.5, 5.0));
        fTable->SetColumnList({fTime, fPosition, fCount, fDouble}, true);
        fTable->ResizeElementAreas(page->GetDrawingContext());
        page->SelectObjectIDs({fTable->GetID()});
        fTable->SetFocused(true);
        fTableID = fTable->GetID();
        DeliverAllPendingMessages();
        doc.GetFileRef() = GFileRef(PathOf("run.ckdx"));
        app.application.ClearUndoAndRedo();
        doc.SetModified(true);
    }

    struct SState {
        std::wstring markup;
        bool modified;
        size_t undo;
        size_t redo;
        std::wstring clipboard;
    };
    SState Now() {
        std::wstring clip;
        OSTextDataFromClipboard(clip);
        return {WriteDocumentText(doc), doc.IsModified(), app.application.GetUndoCount(),
                app.application.GetRedoCount(), clip};
    }

    GDataSet* Set() { return app.world->GetDataSetByID(fSetID); }
    GColumn* Column(const std::wstring& name) { return Set()->GetColumnByName(name); }
    // The column's rows as status and number, one a line.
    std::wstring Rows(const std::wstring& name) {
        const GColumn* column = Column(name);
        if (column == nullptr)
            return L"(none)";
        std::wostringstream out;
        out.precision(17);
        const GCellStore& cells = column->GetCells();
        for (size_t row = 0; row < cells.size(); ++row)
            out << cells.Status(row) << L' ' << cells.Value(row) << L'\n';
        return out.str();
    }
    // Rows of the given status and numbers, one a line, as Rows writes them.
    static std::wstring RowsOf(const std::vector<double>& values, int32_t status) {
        std::wostringstream out;
        out.precision(17);
        for (double v : values)
            out << status << L' ' << v << L'\n';
        return out.str();
    }
    std::vector<double> Values(const std::wstring& name) {
        std::vector<double> values;
        const GCellStore& cells = Column(name)->GetCells();
        for (size_t row = 0; row < cells.size(); ++row)
            values.push_back(cells.Value(row));
        return values;
    }
    // The table as it is now: a document put back from its undo step has new objects.
    GUITable* TableNow() {
        auto* table = dynamic_cast<GUITable*>(GetObjectByID(fTableID));
        EXPECT_NE(table, nullptr);
        return table;
    }
    void SelectWholeColumns(const std::vector<uint32_t>& ids) {
        TableNow()->SelectWholeColumns(ids);
        TableNow()->SetFocused(true);
    }

    uint32_t fSetID = 0;
    uint32_t fTime = 0;
    uint32_t fPosition = 0;
    uint32_t fCount = 0;
    uint32_t fDouble = 0;
    GUITable* fTable = nullptr;
    uint32_t fTableID = 0;
};

// A command of the table: what comes before it (done at once), how it is given (as its menu item
// gives it) and what it yields, with the same yield worked out here.
// A text pasted into a cell's editor.
std::string& EditorText() {
    static std::string text;
    return text;
}

// The editor of the selection's first cell opened and handed EditorText(), more than it holds, as a
// paste into it would; once the editor's signal is over the table's paste runs.
void PasteIntoCellEditor(LongDataCommand& law) {
    // The editor opens on the selection's first cell, where the drawn table lays it.
    GUITable* table = law.TableNow();
    table->ResizeElementAreas(law.doc.GetCurrentPage()->GetDrawingContext());
    // An edit that ended leaves no cell selected: the person clicks the cell again.
    if (!table->GetSelection().m_AnyRows)
        table->SelectCell(law.fCount, 0);
    table->BeginLocalEdit(std::wstring());
    ASSERT_TRUE(table->IsLocalEditActive());
    table->GetEditor().PassLongText(std::string(EditorText()));
    DeliverAllPendingMessages();
    // A cancelled paste leaves the editor open, as it was before the paste: Escape
    // closes it.
    if (GUITable* now = law.TableNow(); now->IsLocalEditActive())
        now->EndLocalEdit(false);
}

struct SLongCommand {
    const char* name;
    const wchar_t* code; // in the command table, or the menu family's sub-menu
    std::function<void(LongDataCommand&)> prepare;
    std::function<void(LongDataCommand&)> give;
    std::function<std::wstring(LongDataCommand&)> result;
    std::function<std::wstring(LongDataCommand&)> expected;
    bool nearly = false; // the result's numbers equal the expected ones to within rounding
    // The cells stay as they were until the work is whole (the window shows no column done while
    // another waits).
    bool steady = false;
    // Its work over rows is about as quick here as the progress window's quiet time, and may end
    // before the window shows or before its Cancel: the cancelled command runs that work as on a
    // slower machine.
    bool quick = false;
};

std::function<void(LongDataCommand&)> EditColumn(const wchar_t* name, std::function<void(std::any)> edit) {
    return [name, edit](LongDataCommand& law) {
        StScriptDialogs dialogs([edit](const std::string&, std::any record) {
            edit(record);
            return true;
        });
        std::vector<uint32_t> ids{law.Column(name)->GetID()};
        SendAppMessage(FamilyMessage(L"ColO"), &ids);
    };
}

// An equation whose rows take a while, and its rows worked out here.
const wchar_t* const kHeavyEquation =
    L"sqrt(abs(\"Position\"))*sin(\"Position\")+cos(\"Position\")^2+exp(\"Position\"/4)";
std::vector<double> Heavy(const std::vector<double>& values) {
    std::vector<double> rows;
    for (double v : values)
        rows.push_back(std::sqrt(std::fabs(v)) * std::sin(v) + std::pow(std::cos(v), 2) + std::exp(v / 4));
    return rows;
}

// Whether two texts of rows, as Rows writes them, hold the same statuses and numbers to within a few
// units of the last place (a library function may round otherwise than the program's).
bool SameRowsNearly(const std::wstring& a, const std::wstring& b) {
    std::wistringstream x(a), y(b);
    int32_t sx = 0, sy = 0;
    double vx = 0, vy = 0;
    size_t rows = 0;
    while (x >> sx >> vx) {
        if (!(y >> sy >> vy) || sx != sy || std::fabs(vx - vy) > 1e-12 * std::max(1.0, std::fabs(vx)))
            return false;
        ++rows;
    }
    return rows > 0 && !(y >> sy);
}

std::vector<double> Scaled(const std::vector<double>& values, double factor) {
    std::vector<double> scaled;
    for (double v : values)
        scaled.push_back(v * factor);
    return scaled;
}

std::vector<SLongCommand> Table() {
    auto nothing = [](LongDataCommand&) {};
    auto strikeAll = [](LongDataCommand& law) {
        law.SelectWholeColumns({law.fTime, law.fPosition});
        GMenuDispatcher().Dispatch(L"Strk");
    };
    return {
        {"NewCalculatedColumn", L"CCol", nothing,
         [](LongDataCommand& law) {
             StScriptDialogs dialogs([&](const std::string&, std::any record) {
                 auto* options = std::any_cast<SCalcColumnDlgOptions*>(record);
                 options->m_name = L"Triple";
                 options->m_equation = kHeavyEquation;
                 options->m_destinationDataSetID = law.fSetID;
                 return true;
             });
             GMenuDispatcher().Dispatch(L"CCol");
         },
         [](LongDataCommand& law) { return law.Rows(L"Triple"); },
         [](LongDataCommand& law) {
             return LongDataCommand::RowsOf(Heavy(law.Values(L"Position")), kCellValid);
         },
         true, false, true},
        {"EquationChanged", L"ColO", nothing,
         EditColumn(L"Double",
                    [](std::any record) {
                        auto* options = std::any_cast<SCalcColumnDlgOptions*>(record);
                        options->m_bUseEquation = true;
                        options->m_equation = kHeavyEquation;
                    }),
         [](LongDataCommand& law) { return law.Rows(L"Double"); },
         [](LongDataCommand& law) {
             return LongDataCommand::RowsOf(Heavy(law.Values(L"Position")), kCellValid);
         },
         true, false, true},
        {"StrikeOut", L"Strk", nothing, strikeAll,
         [](LongDataCommand& law) { return law.Rows(L"Time") + law.Rows(L"Position") + law.Rows(L"Double"); },
         [](LongDataCommand& law) {
             // The struck-out rows give the calculated column nothing.
             std::vector<double> none(kRows, std::nan(""));
             return LongDataCommand::RowsOf(law.Values(L"Time"), kCellStruckOut) +
                    LongDataCommand::RowsOf(law.Values(L"Position"), kCellStruckOut) +
                    LongDataCommand::RowsOf(none, kCellValid);
         },
         false, true, true},
        {"Restore", L"Rstr", strikeAll,
         [](LongDataCommand& law) {
             law.SelectWholeColumns({law.fTime, law.fPosition});
             GMenuDispatcher().Dispatch(L"Rstr");
         },
         [](LongDataCommand& law) { return law.Rows(L"Time") + law.Rows(L"Position") + law.Rows(L"Double"); },
         [](LongDataCommand& law) {
             return LongDataCommand::RowsOf(law.Values(L"Time"), kCellValid) +
                    LongDataCommand::RowsOf(law.Values(L"Position"), kCellValid) +
                    LongDataCommand::RowsOf(Scaled(law.Values(L"Position"), 2), kCellValid);
         },
         false, true, true},
        {"CopyWholeTable", L"ECpy",
         [](LongDataCommand& law) {
             law.TableNow()->SetColumnList({law.fPosition}, true);
             law.TableNow()->SelectAllCells(true);
             law.TableNow()->SetFocused(true);
         },
         [](LongDataCommand&) { GMenuDispatcher().Dispatch(L"ECpy"); },
         [](LongDataCommand& law) {
             std::wstring text;
             OSTextDataFromClipboard(text);
             return text;
         },
         [](LongDataCommand& law) { return law.TableNow()->GetSelectedTabText(); }, false, true},
        // Another program's text of a million numbers pasted over a whole column: read into cells and
        // written in slices, in one run.
        {"PasteTextOverWholeColumn", L"EPst",
         [](LongDataCommand& law) {
             law.SelectWholeColumns({law.fPosition});
             // As the clipboard holds it: UTF-8.
             OSTextUTF8ToClipboard(WideToUTF8String(law.TableNow()->GetSelectedTabText()), true);
             law.SelectWholeColumns({law.fCount});
         },
         [](LongDataCommand&) { GMenuDispatcher().Dispatch(L"EPst"); },
         [](LongDataCommand& law) { return law.Rows(L"Count"); },
         [](LongDataCommand& law) { return LongDataCommand::RowsOf(law.Values(L"Position"), kCellValid); },
         false, false, true},
        // The same text pasted into the editor of the column's first cell (the first thing a person
        // tries), which is more than the editor holds: the editor hands it to the table, whose paste
        // runs as a command of its own once the editor's signal is over.
        {"PasteTextIntoCellEditor", L"EPst",
         [](LongDataCommand& law) {
             law.SelectWholeColumns({law.fPosition});
             EditorText() = WideToUTF8String(law.TableNow()->GetSelectedTabText());
             law.TableNow()->SelectCell(law.fCount, 0);
         },
         PasteIntoCellEditor, [](LongDataCommand& law) { return law.Rows(L"Count"); },
         [](LongDataCommand& law) { return LongDataCommand::RowsOf(law.Values(L"Position"), kCellValid); },
         false, false, true},
        // The program's own copy of the column, pasted into the editor of another column's first
        // cell: its kept cells are written.
        {"PasteOwnCopyIntoCellEditor", L"EPst",
         [](LongDataCommand& law) {
             law.SelectWholeColumns({law.fPosition});
             ASSERT_TRUE(GMenuDispatcher().Dispatch(L"ECpy"));
             DeliverAllPendingMessages();
             ASSERT_TRUE(OSTextUTF8FromClipboard(EditorText()));
             law.TableNow()->SelectCell(law.fCount, 0);
         },
         PasteIntoCellEditor, [](LongDataCommand& law) { return law.Rows(L"Count"); },
         [](LongDataCommand& law) { return LongDataCommand::RowsOf(law.Values(L"Position"), kCellValid); },
         false, false, true},
        {"GeneratedColumn", L"ColO", nothing,
         EditColumn(L"Count",
                    [](std::any record) {
                        auto* options = std::any_cast<SColumnOptions*>(record);
                        options->m_bUseGenerate = options->m_bGenerateValues = true;
                        options->m_generateType = 0;
                        options->m_generateStart = 1;
                        options->m_generateEnd = kRows;
                        options->m_generateIncrement = 1;
                    }),
         [](LongDataCommand& law) { return law.Rows(L"Count"); },
         [](LongDataCommand&) {
             std::vector<double> values;
             for (uint32_t i = 1; i <= kRows; ++i)
                 values.push_back(i);
             return LongDataCommand::RowsOf(values, kCellValid);
         },
         false, false, true},
    };
}

class LongDataCommandRow : public LongDataCommand, public testing::WithParamInterface<size_t> {};

TEST_P(LongDataCommandRow, KeepsTheWindowLiveShowsProgressAndStopsOnCancel) {
    const SLongCommand row = Table().at(GetParam());
    const std::string name = row.name;
    EXPECT_TRUE(FindMenuCommand(row.code) != nullptr || FamilyMessage(row.code) != 0) << name;
    row.prepare(*this);
    DeliverAllPendingMessages();
    const uint32_t seed = std::random_device{}();
    std::mt19937 random(seed);
    const int32_t pressAt = std::uniform_int_distribution<int32_t>(1, 3)(random);
    const SState before = Now();
    {
        const GLongWorkRows::StSlowerForTesting slower(row.quick ? kSlowerForCancelMS : 0);
        StCancellingProgressHost host(pressAt);
        StMainLoopClock clock;
        StScriptMessageBoxes boxes;
        // What the window can show of the data while the work runs: the first and last row of each
        // column.
        auto shown = [this] {
            std::wstring ends;
            for (GStdObject* child : Set()->GetChildList())
                if (const auto* column = dynamic_cast<const GColumn*>(child))
                    if (column->GetNumRows() > 0)
                        ends += std::to_wstring(column->GetCells().Status(0)) +
                                std::to_wstring(column->GetCells().Status(column->GetNumRows() - 1));
            return ends;
        };
        const std::wstring shownBefore = shown();
        size_t changedWhileRunning = 0;
        EventPump clockPump;
        clockPump = SetEventPump([&] {
            changedWhileRunning += shown() != shownBefore ? 1 : 0;
            if (clockPump)
                clockPump();
        });
        row.give(*this);
        SetEventPump(std::move(clockPump));
        if (row.steady)
            EXPECT_EQ(changedWhileRunning, 0u) << name << ": the cells change only once the work is whole";
        int64_t gap = clock.LongestGapMS();
        DeliverAllPendingMessages();
        // A gap past the bound is measured once more on the document the Cancel gave back: a loaded
        // test machine can hold a thread back for a moment, a command that holds the main loop does
        // so every time.
        if (gap >= kLongestGapMS && host.fPressed && Now().markup == before.markup) {
            StCancellingProgressHost again(pressAt);
            StMainLoopClock clockAgain;
            row.give(*this);
            gap = clockAgain.LongestGapMS();
            DeliverAllPendingMessages();
        }
        EXPECT_TRUE(host.fShown) << name << " shows its progress";
        EXPECT_TRUE(host.fCancellable) << name;
        EXPECT_LT(gap, kLongestGapMS) << name << " (cancelled)";
        ASSERT_TRUE(host.fPressed) << name << " ended before its Cancel at redraw " << pressAt;
        const SState after = Now();
        EXPECT_TRUE(after.markup == before.markup)
            << name << " Cancel at redraw " << pressAt << " " << FirstDifference(before.markup, after.markup);
        EXPECT_EQ(after.modified, before.modified) << name;
        EXPECT_EQ(after.undo, before.undo) << name;
        EXPECT_EQ(after.redo, before.redo) << name;
        EXPECT_TRUE(after.clipboard == before.clipboard) << name;
        EXPECT_TRUE(boxes.Requests().empty()) << name << ": a Cancel says nothing";
    }
    const std::wstring expected = row.expected(*this);
    const size_t undoBefore = app.application.GetUndoCount();
    int32_t redraws = 0;
    {
        StCancellingProgressHost host(0);
        StMainLoopClock clock;
        row.give(*this);
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << name;
        DeliverAllPendingMessages();
        // Its Cancel is there from the window's first redraw to its last, whatever part of the work
        // runs.
        EXPECT_FALSE(host.fShownWithoutCancel) << name << " showed its progress without a Cancel";
        redraws = host.fShownRedraws;
    }
    const std::wstring result = row.result(*this);
    EXPECT_TRUE(row.nearly ? SameRowsNearly(result, expected) : result == expected)
        << name << " " << FirstDifference(expected, result);
    EXPECT_FALSE(GLongWork::IsRunning());
    EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown());
    EXPECT_LE(app.application.GetUndoCount(), undoBefore + 1) << name << " records one step at most";

    // Given again and cancelled late in its work (where the document is changing, for work that
    // writes in slices), the command leaves the document and its undo history as they stand.
    if (redraws >= 4) {
        const SState done = Now();
        StCancellingProgressHost late(redraws * 3 / 4);
        StScriptMessageBoxes boxes;
        row.give(*this);
        DeliverAllPendingMessages();
        if (late.fPressed) {
            const SState after = Now();
            EXPECT_TRUE(after.markup == done.markup)
                << name << " Cancel at redraw " << redraws * 3 / 4 << " of " << redraws << " "
                << FirstDifference(done.markup, after.markup);
            EXPECT_EQ(after.undo, done.undo) << name << " cancelled late";
            EXPECT_EQ(after.redo, done.redo) << name << " cancelled late";
            EXPECT_TRUE(boxes.Requests().empty()) << name << ": a Cancel says nothing";
        }
        std::printf("%s: %d redraws; cancelled late: %s\n", name.c_str(), redraws,
                    late.fPressed ? "yes" : "no");
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, LongDataCommandRow, testing::Range<size_t>(0, Table().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return Table().at(info.param).name;
                         });

} // namespace
