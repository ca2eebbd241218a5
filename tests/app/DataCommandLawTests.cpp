// The law of the data commands: every command that changes a data set, run on data sets with blanks,
// texts, struck-out rows, NaN and columns of unequal length, changes only the cells it means to
// change, and its undo and redo give back exactly the cells before and after. One table of commands,
// each with its effect on the fixture; every cell of every data set is compared.
#include "DocumentTestSupport.h"

#include "app/GApplicationBrain.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GSourceServer.h"
#include "data/SColumnOptions.h"
#include "data/SDataSetDlgOptions.h"
#include "data/STextImportRequest.h"
#include "page/GPage.h"
#include "page/table/GUITable.h"

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cmath>
#include <cwchar>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// Runs each command of a table on a newly built document and compares text snapshots of the
// columns taken before it, after it, after undo and after redo. A row's effect function turns the
// first snapshot into the wanted one, so a change the row does not describe shows up as a
// difference. Snapshots hold names and strings instead of pointers, so they outlive columns that a
// command deletes. Pending messages are delivered before the later snapshots, so queued work is
// included. A separate test sorts a million rows under a time limit.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kYes = -8; // the answers a scripted question gives
constexpr int kNo = -9;

// A column as the law sees it: its rows as status/kind/content (a text row's text, a number row's
// number, "nan" for NaN, nothing for a blank row), and whether it is computed from other columns.
struct SColumnCells {
    bool derived = false;
    std::vector<std::wstring> rows;
};
// Every column of every data set, by data-set name and column name.
using SWorldCells = std::map<std::wstring, SColumnCells>;

// A plain 22 gives "1/1/22", and the same cell struck out gives "3/1/22". A blank cell keeps its
// status and kind but drops its content, so a value left behind in it makes no difference.
std::wstring RowText(const GCell& cell) {
    std::wstring content;
    if (cell.m_cellStatus != kCellBlank) {
        if (cell.m_cellKind == kCellText) {
            content = cell.m_cellText.str();
        } else {
            // Seventeen significant digits tell any two doubles apart, so an undo that lost the
            // last bit would show. The longest such number takes 24 characters, well within the
            // 40.
            wchar_t number[40];
            std::swprintf(number, 40, L"%.17g", cell.m_cellValue);
            // NaN is spelled out because the printed form can carry a sign or differ between C
            // libraries.
            content = std::isnan(cell.m_cellValue) ? L"nan" : number;
        }
    }
    return std::to_wstring(cell.m_cellStatus) + L"/" + std::to_wstring(cell.m_cellKind) + L"/" + content;
}

// Names must be unique within the snapshot: a second column with the same data set and column name
// would add its rows to the first one's entry.
SWorldCells Capture(GDataWorld& world) {
    SWorldCells cells;
    for (GStdObject* child : world.GetChildList()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set == nullptr || !set->m_bShowInDataBrowser)
            continue;
        for (GStdObject* object : set->GetChildList()) {
            auto* column = dynamic_cast<GColumn*>(object);
            if (column == nullptr)
                continue;
            // The entry is made before any row is read, so a column without rows still counts when
            // the names are compared.
            SColumnCells& entry = cells[set->m_setName + L"|" + column->m_name];
            entry.derived = IsFromCalcColumnSource(column);
            for (const GCell& cell : column->GetCells())
                entry.rows.push_back(RowText(cell));
        }
    }
    return cells;
}

// Equal in the columns both hold and their derivedness; derived columns' rows compared only when asked
// (they follow their inputs, which the commands do not describe row by row).
void ExpectSameCells(const SWorldCells& actual, const SWorldCells& wanted, bool derivedRowsToo,
                     const char* when) {
    SCOPED_TRACE(when);
    std::vector<std::wstring> actualNames, wantedNames;
    for (const auto& [name, column] : actual)
        actualNames.push_back(name);
    for (const auto& [name, column] : wanted)
        wantedNames.push_back(name);
    // Both lists come from sorted maps, so equal sets of names compare equal. A mismatch leaves
    // this function here, which keeps the at() below from throwing, but the calling test goes on.
    ASSERT_EQ(actualNames, wantedNames);
    for (const auto& [name, column] : wanted) {
        const SColumnCells& got = actual.at(name);
        EXPECT_EQ(got.derived, column.derived) << name;
        if (!column.derived || derivedRowsToo)
            EXPECT_EQ(got.rows, column.rows) << name;
    }
}

// Rows as written above.
std::wstring N(const wchar_t* number) {
    // The digits are the status and kind values as RowText prints them, so these helpers have to
    // change along with those enums.
    return std::wstring(L"1/1/") + number;
}
std::wstring Struck(const wchar_t* number) {
    return std::wstring(L"3/1/") + number;
}
// T(L"") gives "1/2/", an ordinary text cell that happens to be empty, which is different from
// kBlankText, "2/2/".
std::wstring T(const wchar_t* text) {
    return std::wstring(L"1/2/") + text;
}
const std::wstring kBlank = L"2/1/";
const std::wstring kBlankText = L"2/2/";

// The document every command starts from. Run 1: Time 0..5; Temp with a blank, a struck-out row, a
// text and NaN; Force three rows long; Double = 2 * Temp (calculated). Run 2: X with a struck-out
// row; Label, a text column with a blank and a text that reads as a number. A table shows them all.
struct SLawDocument {
    // Declared ahead of app, so the clock is fixed before the application is built and released
    // after it is gone.
    StFixedClock clock{1700000000};
    GApplicationBrain app;
    GDataWorld& world = *app.GetDataWorld();
    GDataSet* run1 = nullptr;
    GDataSet* run2 = nullptr;
    // Plain pointers, good until a command deletes the column. The comparisons after a command go
    // by name through Capture instead.
    GColumn *time = nullptr, *temp = nullptr, *force = nullptr, *twice = nullptr;
    GColumn *x = nullptr, *label = nullptr;
    GUITable* table = nullptr;

    SLawDocument() {
        DeliverAllPendingMessages();
        run1 = world.CreateDataSet(L"Run 1");
        time = run1->AddNewColumn(L"Time", L"t", L"s", false, true);
        for (int i = 0; i < 6; ++i)
            time->AppendValue(i);
        temp = run1->AddNewColumn(L"Temp", L"T", L"C", false, true);
        temp->AppendValue(20);
        temp->AppendEmptyNumber();
        temp->AppendValue(22);
        temp->AppendText(L"warm");
        temp->AppendValue(kNaN);
        temp->AppendValue(25);
        // Rows count from 0 and the range includes both ends, so this touches the second row
        // alone. With the next line Temp holds 20, blank, 22 struck out, warm, NaN, 25; the row
        // numbers used in the table below refer to this order.
        temp->BlankRows(1, 1);
        temp->StrikeThroughOrRestoreRows(2, 2, true, false);
        force = run1->AddNewColumn(L"Force", L"F", L"N", false, true);
        for (double value : {5.0, 6.0, 7.0})
            force->AppendValue(value);
        // Computed from Temp by name, so cutting Temp concerns this column too.
        twice = run1->NewColumnFromNames(L"Double", L"D", L"C", L"2*\"Temp\"");
        run2 = world.CreateDataSet(L"Run 2");
        x = run2->AddNewColumn(L"X", L"X", L"", false, true);
        for (double value : {10.0, 20.0, 30.0, 40.0})
            x->AppendValue(value);
        x->StrikeThroughOrRestoreRows(1, 1, true, false);
        label = run2->AddNewColumn(L"Label", L"L", L"", false, true);
        label->SetDataType(kColumnText);
        for (const wchar_t* text : {L"a", L"", L"7", L"c"})
            label->AppendText(text);
        label->BlankRows(1, 1);
        DeliverAllPendingMessages();

        GDocument& document = *app.GetDocument();
        GPage* page = document.NewPage();
        document.InsertObject(page);
        document.SetCurrentPageIndex(document.GetPageCount() - 1, true);
        table = new GUITable(page);
        page->InsertObject(table);
        table->SetXBounds(GRect(0.5, 0.5, 7.5, 5.0));
        // The order matters to the paste row: Temp stands right of Time, so the second pasted
        // value lands in Temp.
        table->SetColumnList(
            {time->GetID(), temp->GetID(), force->GetID(), twice->GetID(), x->GetID(), label->GetID()}, true);
        table->ResizeElementAreas(page->GetDrawingContext());
        table->SetFocused(true);
        // Building the document must not count: the test expects the undo count to be exactly 0 or
        // 1 after a command, and an unmodified document where no step is recorded.
        app.ClearUndoAndRedo();
        document.SetModified(false);
    }

    void Sort(GDataSet* set, const wchar_t* key, bool ascending) {
        // The script edits the dialog's own record through the pointer it is handed, and returning
        // true confirms the dialog. Another dialog's record would make any_cast throw. The object
        // has to stay alive while the message below runs.
        StScriptDialogs dialogs([&](const std::string&, std::any record) {
            auto* sort = std::any_cast<SSortDataSetRecord*>(record);
            sort->m_sortColumnName = key;
            sort->m_bAscending = ascending;
            return true;
        });
        std::vector<uint32_t> ids{set->GetID()};
        world.Message(kMsgDWSortDataSet, &ids);
    }
    // Column Options on one column, the dialog played by `edit`.
    void Options(GColumn* column, const std::function<void(SColumnOptions&)>& edit) {
        StScriptDialogs dialogs([&](const std::string&, std::any record) {
            edit(*std::any_cast<SColumnOptions*>(record));
            return true;
        });
        // This message is given the address of one ID, where the sort is given a vector of them.
        uint32_t id = column->GetID();
        world.Message(kMsgDWEditColumn, &id);
    }
    // For commands called below the level that records a step: the step is opened first, so the
    // changes that follow belong to it.
    void Stepped(const wchar_t* name, const std::function<void()>& command) {
        app.RecordComboUndo(name, true, false);
        command();
    }
};

// run comes first and effect second, with the document as run left it. An effect can therefore ask
// the document for a name that the command chose, as the paste rows do.
struct SLawRow {
    const char* command;
    std::function<void(SLawDocument&)> run;
    // What the command means to change, applied to the cells before.
    std::function<void(SWorldCells&, SLawDocument&)> effect;
    // False also demands that the document stays unmodified.
    bool recordsStep;
    int questions; // questions and messages shown (each answered as the row's script says)
    // Left empty where nothing is shown or where the row expects just a notice.
    std::deque<int> answers = {};
};

// The rows of the column in the order given; a row the column does not have comes out blank.
void Reorder(SWorldCells& cells, const std::wstring& column, const std::vector<int>& order) {
    std::vector<std::wstring>& rows = cells[column].rows;
    // A copy, because rows refers to the vector that is cleared next.
    const std::vector<std::wstring> before = rows;
    rows.clear();
    for (int from : order)
        rows.push_back(from < static_cast<int>(before.size()) ? before[from] : kBlank);
}

// The entered columns of Run 1 move together. Double is left out because its rows are not compared
// right after a command.
void SortRun1(SWorldCells& cells, const std::vector<int>& order) {
    for (const wchar_t* name : {L"Run 1|Time", L"Run 1|Temp", L"Run 1|Force"})
        Reorder(cells, name, order);
}

// Built once, on the first call. The functions capture no document and get it as an argument, so
// the table outlives the documents it is run on.
const std::vector<SLawRow>& LawRows() {
    static const std::vector<SLawRow> rows = {
        {"sort by a key already in order: nothing moves, nothing is made, no step",
         [](SLawDocument& d) { d.Sort(d.run1, L"Time", true); }, [](SWorldCells&, SLawDocument&) {}, false,
         0},
        {"sort descending: the shorter column's rows go down, blank above",
         [](SLawDocument& d) { d.Sort(d.run1, L"Time", false); },
         [](SWorldCells& c, SLawDocument&) {
             // Force has three rows, so places 5, 4 and 3 come out blank: 5, 6, 7 becomes blank,
             // blank, blank, 7, 6, 5.
             SortRun1(c, {5, 4, 3, 2, 1, 0});
         },
         true, 0},
        {"sort by a key of texts, blanks, struck-out rows and NaN",
         [](SLawDocument& d) { d.Sort(d.run1, L"Temp", true); },
         // warm (a text) first, then 20, 22 (struck out), 25, NaN, and the blank last.
         [](SWorldCells& c, SLawDocument&) {
             // Each number is the old row that lands in that place. Time becomes 3, 0, 2, 5, 4, 1,
             // and the shorter Force becomes blank, 5, 7, blank, blank, 6.
             SortRun1(c, {3, 0, 2, 5, 4, 1});
         },
         true, 0},
        {"numbers to text: blanks stay blank, NaN has no text",
         [](SLawDocument& d) {
             d.Options(d.temp, [](SColumnOptions& o) {
                 o.m_bUseDataType = true;
                 o.m_dataType = kColumnText;
             });
         },
         [](SWorldCells& c, SLawDocument&) {
             // The struck-out 22 keeps status 3 while its kind turns to text. NaN turns into an
             // ordinary empty text, not into a blank.
             c[L"Run 1|Temp"].rows = {T(L"20"), kBlankText, L"3/2/22", T(L"warm"), T(L""), T(L"25")};
         },
         true, 0},
        {"text to numbers: a text that is no number stays a text",
         [](SLawDocument& d) {
             d.Options(d.label, [](SColumnOptions& o) {
                 o.m_bUseDataType = true;
                 o.m_dataType = kColumnNumber;
             });
         },
         [](SWorldCells& c, SLawDocument&) {
             // The blank stays blank but changes kind, from "2/2/" to "2/1/", and the text 7
             // becomes the number 7.
             c[L"Run 2|Label"].rows = {T(L"a"), kBlank, N(L"7"), T(L"c")};
         },
         true, 0},
        {"generate values in one column",
         [](SLawDocument& d) {
             d.Options(d.x, [](SColumnOptions& o) {
                 o.m_bUseGenerate = o.m_bGenerateValues = true;
                 o.m_generateType = 0;
                 o.m_generateStart = 1;
                 o.m_generateEnd = 3;
                 o.m_generateIncrement = 1;
             });
         },
         [](SWorldCells& c, SLawDocument&) {
             // From 1 to 3 in steps of 1 makes three values. X had four rows, so the last one
             // goes, and the strike-out on the second row goes with the old value.
             c[L"Run 2|X"].rows = {N(L"1"), N(L"2"), N(L"3")};
         },
         true, 0},
        {"column options confirmed unchanged: no step",
         [](SLawDocument& d) { d.Options(d.temp, [](SColumnOptions&) {}); },
         [](SWorldCells&, SLawDocument&) {}, false, 0},
        {"clear two cells in the table",
         [](SLawDocument& d) {
             // Rows 0 to 1 of a single column, given as both the first and the last column. True
             // empties the cells and keeps the rows; the delete further down passes false and the
             // rows close up.
             d.table->SelectRectangle(0, 1, d.temp->GetID(), d.temp->GetID(), 0);
             d.table->DoEditClearOrDelete(true);
         },
         // A cleared cell holds the blank marker text.
         [](SWorldCells& c, SLawDocument&) {
             c[L"Run 1|Temp"].rows[0] = kBlankText;
             // This row was blank already, so just its kind changes, from "2/1/" to "2/2/".
             c[L"Run 1|Temp"].rows[1] = kBlankText;
         },
         true, 0},
        {"cut a whole column nothing is computed from",
         [](SLawDocument& d) {
             d.table->SelectWholeColumns({d.force->GetID()});
             d.table->DoEditCut();
         },
         [](SWorldCells& c, SLawDocument&) { c.erase(L"Run 1|Force"); }, true, 0},
        {"cut a column a calculated column is computed from, told and answered Yes",
         [](SLawDocument& d) {
             d.table->SelectWholeColumns({d.temp->GetID()});
             d.table->DoEditCut();
         },
         [](SWorldCells& c, SLawDocument&) {
             // The calculated column goes along with its input in one step. The comparison after
             // undo includes derived rows, so Double has to come back with its values too.
             c.erase(L"Run 1|Temp");
             c.erase(L"Run 1|Double");
         },
         true,
         1,
         {kYes}},
        {"the same cut answered No changes nothing",
         [](SLawDocument& d) {
             d.table->SelectWholeColumns({d.temp->GetID()});
             d.table->DoEditCut();
         },
         [](SWorldCells&, SLawDocument&) {},
         false,
         1,
         {kNo}},
        {"delete column by name",
         [](SLawDocument& d) {
             std::vector<uint32_t> ids = d.world.FindColumnsByName(L"X");
             d.world.Message(kMsgDWDeleteAndRebuild, &ids);
         },
         [](SWorldCells& c, SLawDocument&) { c.erase(L"Run 2|X"); }, true, 0},
        {"strike out two rows",
         [](SLawDocument& d) {
             // Strike-out and restore run inside Stepped, whereas the cut, clear and delete rows
             // call the table directly and are still expected to leave one step.
             d.Stepped(L"Strike Through", [&] {
                 d.table->SelectRectangle(0, 1, d.time->GetID(), d.time->GetID(), 0);
                 d.table->DoEditStrikeThroughOrRestore(true);
             });
         },
         [](SWorldCells& c, SLawDocument&) {
             // The selection covers Time alone, so the same rows of Temp and Force stay as they
             // were.
             c[L"Run 1|Time"].rows[0] = Struck(L"0");
             c[L"Run 1|Time"].rows[1] = Struck(L"1");
         },
         true, 0},
        {"restore a struck-out row",
         [](SLawDocument& d) {
             d.Stepped(L"Restore", [&] {
                 // Row 2 of Temp is the 22 struck out by the fixture: "3/1/22" becomes "1/1/22".
                 d.table->SelectRectangle(2, 2, d.temp->GetID(), d.temp->GetID(), 0);
                 d.table->DoEditStrikeThroughOrRestore(false);
             });
         },
         [](SWorldCells& c, SLawDocument&) { c[L"Run 1|Temp"].rows[2] = N(L"22"); }, true, 0},
        {"delete two rows of one column: the others keep theirs",
         [](SLawDocument& d) {
             d.table->SelectRectangle(1, 2, d.time->GetID(), d.time->GetID(), 0);
             d.table->DoEditClearOrDelete(false);
         },
         [](SWorldCells& c, SLawDocument&) {
             // Rows 1 and 2 go and the later ones move up, leaving Time with four rows beside
             // Temp's six.
             c[L"Run 1|Time"].rows = {N(L"0"), N(L"3"), N(L"4"), N(L"5")};
         },
         true, 0},
        {"data set options confirmed unchanged: no step",
         [](SLawDocument& d) {
             // Given no script, the dialog is confirmed with its record untouched.
             StScriptDialogs dialogs;
             std::vector<uint32_t> ids{d.run1->GetID()};
             d.world.Message(kMsgDWEditDataSet, &ids);
         },
         [](SWorldCells&, SLawDocument&) {}, false, 0},
        {"move a column to the other data set",
         [](SLawDocument& d) {
             d.Stepped(L"Move", [&] { d.world.MoveColumn(L"Label", L"Run 2", L"Run 1"); });
         },
         [](SWorldCells& c, SLawDocument&) {
             // The entry is copied under its new key before the old one is erased. Label keeps its
             // own four rows and is not padded to the length of Run 1.
             c[L"Run 1|Label"] = c[L"Run 2|Label"];
             c.erase(L"Run 2|Label");
         },
         true, 0},
        {"copy and paste a data set",
         [](SLawDocument& d) {
             std::vector<uint32_t> ids{d.run2->GetID()};
             // Copying must leave no step of its own, since the row allows exactly one for the
             // pair of messages.
             d.world.Message(kMsgDWCopyDataObjects, &ids);
             d.world.Message(kMsgDWPasteDataObjects, nullptr);
         },
         [](SWorldCells& c, SLawDocument& d) {
             // The pasted set's name is read from the document instead of being written here. This
             // relies on a pasted set being the last child of the world.
             const auto* pasted = dynamic_cast<GDataSet*>(d.world.GetChildList().back());
             // On failure this leaves just the effect function, and the test goes on to compare
             // the snapshots.
             ASSERT_NE(pasted, nullptr);
             c[pasted->m_setName + L"|X"] = c[L"Run 2|X"];
             c[pasted->m_setName + L"|Label"] = c[L"Run 2|Label"];
         },
         true,
         0,
         {}},
        {"copy and paste a column",
         [](SLawDocument& d) {
             std::vector<uint32_t> ids{d.force->GetID()};
             d.world.Message(kMsgDWCopyDataObjects, &ids);
             d.world.Message(kMsgDWPasteDataObjects, nullptr);
         },
         [](SWorldCells& c, SLawDocument& d) {
             const auto* pasted = dynamic_cast<GDataSet*>(d.world.GetChildList().back());
             ASSERT_NE(pasted, nullptr);
             // The copy is expected in the last data set under that set's name, while Force also
             // stays in Run 1.
             c[pasted->m_setName + L"|Force"] = c[L"Run 1|Force"];
         },
         true, 0},
        {"paste cells in the table",
         [](SLawDocument& d) {
             d.table->SelectCell(d.time->GetID(), 0);
             // The tab moves one table column to the right: 9 goes to Time and 8 to Temp, both in
             // row 0 and both read as numbers.
             d.table->PasteClipData(L"9\t8", true);
         },
         [](SWorldCells& c, SLawDocument&) {
             c[L"Run 1|Time"].rows[0] = N(L"9");
             c[L"Run 1|Temp"].rows[0] = N(L"8");
         },
         true, 0},
        {"paste onto a calculated column: told why, nothing changes, no step",
         [](SLawDocument& d) {
             d.table->SelectCell(d.twice->GetID(), 0);
             d.table->PasteClipData(L"9", true);
         },
         [](SWorldCells&, SLawDocument&) {}, false, 1},
        {"import a text file with a blank and a text among its numbers",
         [](SLawDocument& d) {
             STextImportRequest request;
             // A header line and four rows; Force reads 1, blank, abc, 4.
             request.path = Wide(WriteTestFile(MakeTestFolder("law-import") + "/run.txt",
                                               "Time\tForce\n0\t1\n1\t\n2\tabc\n3\t4\n"));
             request.recordUndo = true;
             d.app.GetSourceServer()->Message(kMsgImportTextFile, &request);
         },
         // What the import reads is its own affair; the law asks that every cell already there stays.
         [](SWorldCells& c, SLawDocument& d) {
             // Columns missing from the wanted snapshot are taken over as they were read. The
             // names already in it are skipped, so the original six are still held to their old
             // cells.
             for (const auto& [name, column] : Capture(d.world))
                 if (c.count(name) == 0)
                     c[name] = column;
             EXPECT_GT(Capture(d.world).size(), 6u) << "the file's columns came in";
         },
         true, 1}, // the text among the numbers is kept, and the import says so
        {"clear all data", [](SLawDocument& d) { d.world.HandleClearAllData(); },
         // Every data set that may go goes; the last one stays, emptied.
         [](SWorldCells& c, SLawDocument&) {
             c.erase(L"Run 2|X");
             c.erase(L"Run 2|Label");
             // Run 1 keeps its columns without rows. Double stays in the snapshot too, because its
             // name and derived flag are still compared.
             for (auto& [name, column] : c)
                 column.rows.clear();
         },
         true, 0},
    };
    return rows;
}

TEST(DataCommandLaw, EveryCommandChangesOnlyWhatItMeansAndUndoRedoGiveTheCellsBack) {
    StDocumentTexts texts;
    for (const SLawRow& row : LawRows()) {
        SCOPED_TRACE(row.command);
        SLawDocument d;
        const SWorldCells before = Capture(d.world);
        // Four columns in Run 1, with Double among them, and two in Run 2.
        ASSERT_EQ(before.size(), 6u);
        // Set up after the document is built, so the count below covers the command's own
        // messages. It stays in place through undo and redo as well.
        StScriptMessageBoxes boxes(row.answers);
        row.run(d);
        DeliverAllPendingMessages();
        const SWorldCells after = Capture(d.world);
        // Copied, because the untouched snapshot is needed again after the undo.
        SWorldCells wanted = before;
        row.effect(wanted, d);
        ExpectSameCells(after, wanted, false, "after");
        EXPECT_EQ(boxes.Requests().size(), static_cast<size_t>(row.questions))
            << (boxes.Requests().empty() ? std::wstring() : boxes.Requests().front().message);
        EXPECT_EQ(d.app.GetUndoCount(), row.recordsStep ? 1u : 0u);
        // With the wrong number of steps an undo would test something else, so the loop moves on
        // to the next command.
        if (d.app.GetUndoCount() != (row.recordsStep ? 1u : 0u))
            continue;
        if (!row.recordsStep) {
            EXPECT_FALSE(d.app.GetDocument()->IsModified());
            continue;
        }
        d.app.DoAppUndo();
        DeliverAllPendingMessages();
        // Derived rows can be compared here because both sides were read from the document.
        ExpectSameCells(Capture(d.world), before, true, "after undo");
        d.app.DoAppRedo();
        DeliverAllPendingMessages();
        // Compared with what the command really produced, not with the wanted cells, so calculated
        // and imported rows are covered as well.
        ExpectSameCells(Capture(d.world), after, true, "after redo");
    }
}

// A million rows sort in bounded time and come back whole with undo.
TEST(DataCommandLaw, AMillionRowsSortInBoundedTime) {
    StDocumentTexts texts;
    SLawDocument d;
    GDataSet* big = d.world.CreateDataSet(L"Big");
    GColumn* key = big->AddNewColumn(L"Key", L"K", L"", false, true);
    GColumn* other = big->AddNewColumn(L"Other", L"O", L"", false, true);
    constexpr int kRows = 1000000;
    for (int i = 0; i < kRows; ++i) {
        // Rows 0, 7, 14 and so on are NaN. The others count down, 999999 in row 1 and 999998 in
        // row 2, so an ascending sort has to reverse them.
        key->AppendValue(i % 7 == 0 ? kNaN : static_cast<double>(kRows - i));
        other->AppendValue(i);
    }
    // Rows 10 and 20 held numbers, since neither is a multiple of 7. They become the one text and
    // the one blank among the keys.
    key->SetText(10, L"text");
    key->BlankRows(20, 20);
    // Filling the columns is left out of the measured time.
    const auto start = std::chrono::steady_clock::now();
    d.Sort(big, L"Key", true);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A sort whose work grew with the square of the rows, around 10^12 steps, would run far past
    // this limit.
    EXPECT_LT(seconds, 60.0);
    ASSERT_EQ(key->GetNumRows(), static_cast<size_t>(kRows));
    EXPECT_EQ(key->GetCellText(0, true), L"text");
    EXPECT_EQ(key->GetCellStatus(kRows - 1), kCellBlank);
    // Other was filled with row numbers, so 10 in the first place shows that it moved along with
    // the text key from row 10.
    EXPECT_EQ(other->GetCells()[0].m_cellValue, 10);
    // The ID is noted before the undo, which may replace the column object, and the pointer is
    // then looked up again.
    const uint32_t otherID = other->GetID();
    d.app.DoAppUndo();
    other = GetColumnFromID(otherID);
    ASSERT_NE(other, nullptr);
    // After the sort the last place belonged to the blank key from row 20. Finding 999999 there
    // again shows that the old order is back.
    EXPECT_EQ(other->GetCells()[kRows - 1].m_cellValue, kRows - 1);
}

} // namespace
