// Typing into the data table of the main window's page as a user does: the keys are made by the X
// server's test extension and go where the server sends them (to the window that holds the input
// focus, or, without a window manager, to the window under the pointer), with the pointer away from
// the edited cell and the keys typed ahead of the program. The document is saved and read back and
// its columns compared.
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXEdit.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXNoteWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuDispatcher.h"
#include "app/GPreferences.h"
#include "core/GFileChooser.h"
#include "core/GFileRef.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "page/GPage.h"
#include "page/graph/GUIGraph2D.h"
#include "page/table/GUITable.h"

#include <gtest/gtest.h>
#include <gtkmm/dialog.h>
#include <gtkmm/label.h>
#include <gtkmm/main.h>
#include <gtkmm/stock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Xlib's names (None, True, Bool ...) stay out of the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

namespace {

GUITable* FirstTable(GDocument& document) {
    GPage* page = document.GetCurrentPage();
    if (page == nullptr)
        return nullptr;
    for (GUIObject* object : page->GetUIObjectList())
        if (auto* table = dynamic_cast<GUITable*>(object))
            return table;
    return nullptr;
}

// The cells of the table's shown columns, as their texts in full precision.
std::vector<std::vector<std::string>> Columns(GUITable& table) {
    std::vector<std::vector<std::string>> columns;
    for (uint32_t id : table.GetColumnIDVector()) {
        auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
        std::vector<std::string> cells;
        for (uint32_t row = 0; column != nullptr && row < column->GetNumRows(); ++row)
            cells.push_back(WideToUTF8String(column->GetCellText(row, true)));
        columns.push_back(cells);
    }
    return columns;
}

using Cells = std::vector<std::vector<std::string>>;

// The cells in which two sets of columns differ, as "column:row a|b" ("-" for no cell); empty when
// they are equal.
std::string Differences(const Cells& a, const Cells& b) {
    std::string differences;
    for (size_t column = 0; column < std::max(a.size(), b.size()); ++column) {
        const std::vector<std::string> none;
        const auto& x = column < a.size() ? a[column] : none;
        const auto& y = column < b.size() ? b[column] : none;
        for (size_t row = 0; row < std::max(x.size(), y.size()); ++row) {
            const std::string p = row < x.size() ? x[row] : "-";
            const std::string q = row < y.size() ? y[row] : "-";
            if (p != q)
                differences += std::to_string(column) + ":" + std::to_string(row) + " " + p + "|" + q + " ";
        }
    }
    return differences;
}

Display* XDisplay() {
    return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

// The keys of a sequence: characters stand for themselves, "\n" is Enter, "\t" Tab, and <Up>, <Down>,
// <Left>, <Right>, <Esc> and <BackTab> (Shift+Tab) name the others.
std::vector<std::pair<KeySym, bool>> KeysOf(const std::string& sequence) {
    static const std::pair<const char*, KeySym> kNamed[] = {
        {"<Up>", XK_Up},       {"<Down>", XK_Down},  {"<Left>", XK_Left},
        {"<Right>", XK_Right}, {"<Esc>", XK_Escape}, {"<BackTab>", XK_Tab},
    };
    std::vector<std::pair<KeySym, bool>> keys; // the key and whether Shift is held
    for (size_t i = 0; i < sequence.size();) {
        bool named = false;
        for (const auto& [name, sym] : kNamed) {
            const std::string text(name);
            if (sequence.compare(i, text.size(), text) == 0) {
                keys.emplace_back(sym, text == "<BackTab>");
                i += text.size();
                named = true;
                break;
            }
        }
        if (named)
            continue;
        const char c = sequence[i++];
        keys.emplace_back(c == '\n'   ? XK_Return
                          : c == '\t' ? XK_Tab
                          : c == '.'  ? XK_period
                          : c == '-'  ? XK_minus
                                      : KeySym(c),
                          false);
    }
    return keys;
}

// Presses and releases each key as a keyboard would, all of them before the program sees the first.
void Type(const std::string& sequence) {
    Display* display = XDisplay();
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    for (const auto& [sym, shifted] : KeysOf(sequence)) {
        const KeyCode code = XKeysymToKeycode(display, sym);
        ASSERT_NE(code, 0) << sym;
        if (shifted)
            XTestFakeKeyEvent(display, shift, True, CurrentTime);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        if (shifted)
            XTestFakeKeyEvent(display, shift, False, CurrentTime);
    }
    XSync(display, False);
}

void MovePointerTo(int x, int y) {
    XTestFakeMotionEvent(XDisplay(), -1, x, y, CurrentTime);
    XSync(XDisplay(), False);
}

// Lets the program take what it was sent, until nothing more comes for a while.
void Settle() {
    for (int quiet = 0; quiet < 3;) {
        RunMainLoopFor(100);
        quiet = Gtk::Main::events_pending() ? 0 : quiet + 1;
    }
}

// The main window of the program with its application and document, shown in the screen's top left
// corner and smaller than the screen, so that the pointer can be away from it.
class TableTypingTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        ASSERT_NE(XTestQueryExtension(XDisplay(), &fEvent, &fError, &fMajor, &fMinor), False);
        window = std::make_unique<LXMainWindow>();
        app = std::make_unique<GApplicationBrain>(window.get());
        document = app->GetDocument();
        ASSERT_NE(document, nullptr);
        window->move(0, 0);
        window->resize(560, 400);
        window->show();
        Settle();
        fFolder = MakeTestFolder("GuiTableTyping");
    }
    void TearDown() override {
        if (GPreferences* prefs = GApplicationBrain::GetAppPrefs())
            prefs->m_bMoveTableSelectionDown = false;
        app.reset();
        window.reset();
        Settle();
    }
    // Opens the editor on the cell of the first table's column, with the pointer then taken away
    // from the main window.
    GUITable* EditCell(size_t column, int32_t row) {
        Settle(); // the page view lays the table out
        GUITable* table = FirstTable(*document);
        if (table == nullptr || table->GetColumnIDVector().size() <= column)
            return nullptr;
        table->SelectCell(table->GetColumnIDVector()[column], row);
        table->BeginLocalEdit(std::wstring());
        Settle();
        MovePointerTo(WidthOfScreen(DefaultScreenOfDisplay(XDisplay())) - 5,
                      HeightOfScreen(DefaultScreenOfDisplay(XDisplay())) - 5);
        return table->IsLocalEditActive() ? table : nullptr;
    }
    // Saves the document under a new name and reads it back: the columns of its first table.
    std::vector<std::vector<std::string>> SavedColumns() {
        const GFileRef target(UTF8ToWideString(fFolder + "/typed" + std::to_string(++fSaved) + ".ckdx"));
        bool saved = false;
        document->SaveCurrentFileAs(kSavePurposeNormal, 0, &target, L"", false, &saved);
        EXPECT_TRUE(saved);
        std::wstring name;
        EXPECT_TRUE(document->OpenFile(&target, false, name, false));
        GUITable* table = FirstTable(*document);
        return table != nullptr ? Columns(*table) : std::vector<std::vector<std::string>>();
    }

    std::unique_ptr<LXMainWindow> window;
    LXEdit editors;
    std::unique_ptr<GApplicationBrain> app;
    GDocument* document = nullptr;

private:
    std::string fFolder;
    int fSaved = 0;
    int fEvent = 0, fError = 0, fMajor = 0, fMinor = 0;
};

TEST_F(TableTypingTest, KeysTypedIntoANewTableReachTheirCellsAndTheFile) {
    const struct {
        const char* keys;
        bool down; // Enter moves down
        Cells saved;
        size_t told; // notes that a text was kept in a number column, the save's among them
    } cases[] = {
        // Enter moves right, and from the last column on to the next row.
        {"1\n2\n3\n4\n", false, {{"1", "3"}, {"2", "4"}}, 0},
        {"1\n2\n3\n", true, {{"1", "2", "3"}, {}}, 0},
        // Tab wraps as Enter does; Up goes back and opens the old value wholly selected; Escape
        // leaves the cell as it was.
        {"1\t2\t3<Up>9\nab<Esc>", false, {{"9", "3"}, {"2"}}, 0},
        // Right at the end of the text moves on, Left inside it only moves the caret; text stays text,
        // and is told so once.
        {"5<Right>x<Left>-2<Down>", false, {{"5"}, {"-2x"}}, 1},
        {"0.25<BackTab>7\n", false, {{"0.25"}, {"7"}}, 0},
    };
    for (const auto& c : cases) {
        StScriptMessageBoxes boxes;
        document->SetModified(false);
        app->OnFileNew();
        GApplicationBrain::GetAppPrefs()->m_bMoveTableSelectionDown = c.down;
        GUITable* table = EditCell(0, 0);
        ASSERT_NE(table, nullptr) << c.keys;
        Type(c.keys);
        Settle();
        // Never nowhere: only Escape closes the editor.
        EXPECT_EQ(table->IsLocalEditActive(), std::string(c.keys).find("<Esc>") == std::string::npos)
            << c.keys;
        EXPECT_EQ(Differences(SavedColumns(), c.saved), "") << c.keys;
        EXPECT_EQ(boxes.Requests().size(), c.told) << c.keys;
    }
}

TEST_F(TableTypingTest, KeysTypedIntoAnExistingTableReachTheirCellsAndTheFile) {
    const GFileRef fixture(UTF8ToWideString(SourceDir() + "/tests/fixtures/documents/table/table.ckdx"));
    std::wstring name;
    ASSERT_TRUE(document->OpenFile(&fixture, false, name, false));
    Settle();
    const Cells before = Columns(*FirstTable(*document));
    ASSERT_GE(before.size(), 2u);
    ASSERT_GT(before[0].size(), 40u);
    constexpr int32_t kRow = 38; // the fixture's table shows its rows from row 37 on
    GUITable* table = EditCell(0, kRow);
    ASSERT_NE(table, nullptr);
    GApplicationBrain::GetAppPrefs()->m_bMoveTableSelectionDown = true;
    Type("42\n-7.5\n<Up>x<Esc>");
    Settle();
    EXPECT_FALSE(table->IsLocalEditActive());
    Cells expected = before;
    expected[0][kRow] = "42";
    expected[0][kRow + 1] = "-7.5";
    EXPECT_EQ(Differences(SavedColumns(), expected), "");
}

TEST_F(TableTypingTest, TheFirstTypedKeyMarksTheDocumentModifiedAndClosingAsksToSave) {
    app->OnFileNew();
    document->SetModified(false);
    ASSERT_EQ(std::string(window->get_title()).find('*'), std::string::npos);
    ASSERT_NE(EditCell(0, 0), nullptr);
    Type("7");
    Settle();
    EXPECT_TRUE(document->IsModified());
    EXPECT_NE(std::string(window->get_title()).find('*'), std::string::npos) << window->get_title();
    // Closing asks to save what was typed (the user cancels).
    StScriptMessageBoxes boxes({2});
    EXPECT_FALSE(document->AskSaveChanges());
    EXPECT_EQ(boxes.Requests().size(), 1u);
}

// Values typed into a new document's table, far inside the limits its empty graph shows (0 to 100):
// the graph waits for its first data and fits both axes to them, and a value below the limits it
// took then widens them as one above does.
TEST_F(TableTypingTest, ANewDocumentsGraphScalesToTheFirstValuesTypedIntoItsTable) {
    app->OnFileNew();
    GApplicationBrain::GetAppPrefs()->m_bMoveTableSelectionDown = false;
    GPage* page = document->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    const std::vector<uint32_t> graphs = page->GetObjectIDsOfType(kTypePageGraphCartesian);
    ASSERT_EQ(graphs.size(), 1u);
    auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(graphs.front()));
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(EditCell(0, 0), nullptr);
    const struct {
        const char* keys;
        SGraphLimits data; // the X and Y ranges of all the values typed so far
    } steps[] = {
        {"0.1\t0.5\n0.2\t-0.4\n0.3\t1.5\n", {0.1, 0.3, -0.4, 1.5, 0.0, 0.0}},
        {"-4\t-6\n", {-4.0, 0.3, -6.0, 1.5, 0.0, 0.0}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys);
        Type(step.keys);
        Settle();
        // However loaded the machine, the keys typed have all reached the table and the graph.
        const auto holds = [&](const SGraphLimits& limits) {
            return limits.m_XMin <= step.data.m_XMin && limits.m_XMax >= step.data.m_XMax &&
                   limits.m_YMin <= step.data.m_YMin && limits.m_YMax >= step.data.m_YMax;
        };
        for (int turn = 0; turn < 50 && !holds(graph->GetAxisLimits()); ++turn)
            RunMainLoopFor(100);
        const SGraphLimits got = graph->GetAxisLimits();
        EXPECT_LE(got.m_XMin, step.data.m_XMin);
        EXPECT_GE(got.m_XMax, step.data.m_XMax);
        EXPECT_LE(got.m_YMin, step.data.m_YMin);
        EXPECT_GE(got.m_YMax, step.data.m_YMax);
        // Fitted, not the empty graph's 0 to 100 grown.
        EXPECT_LT(got.m_XMax - got.m_XMin, 10.0);
        EXPECT_LT(got.m_YMax - got.m_YMin, 10.0);
    }
}

// A value the column keeps otherwise is told by the shell's note as its cell is left, and keys typed
// ahead of it must all reach their cells: the note takes none of them (any other box the user reads
// and closes).
TEST_F(TableTypingTest, KeysTypedThroughAKeptValuesMessageAllReachTheirCells) {
    std::vector<std::wstring> told;
    // A modal box over the main window, as the shell's message box is; the user reads it, then
    // closes it. (A dialog of its own: hooks other tests leave for message dialogs stay out of it.)
    MessageBoxResponder previous = SetMessageBoxResponder([this, &told](const SMessageBoxRequest& request) {
        told.push_back(request.message);
        // The shell's note does not wait.
        if (request.kind == EMessageBoxKind::kNote)
            return RunMessageBox(request);
        Gtk::Dialog box("Kept", *window, true);
        box.get_vbox()->pack_start(*Gtk::manage(new Gtk::Label(WideToUTF8String(request.message))));
        box.add_button(Gtk::Stock::OK, Gtk::RESPONSE_OK);
        box.show_all();
        sigc::connection closing = Glib::signal_timeout().connect(
            [&box] {
                box.response(Gtk::RESPONSE_OK);
                return false;
            },
            300);
        const int answer = window->RunModalDialog(box);
        closing.disconnect();
        return answer;
    });
    app->OnFileNew();
    GApplicationBrain::GetAppPrefs()->m_bMoveTableSelectionDown = false;
    GUITable* table = EditCell(0, 0);
    ASSERT_NE(table, nullptr);
    Type("3\t1e300\n4\t1e-99\n5\t2\n6\t7\n");
    Settle();
    RunMainLoopFor(2500); // a pause: the message comes and goes
    Settle();
    SetMessageBoxResponder(std::move(previous));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0].find(L"1e300"), std::wstring::npos);
    EXPECT_NE(told[1].find(L"1e-99"), std::wstring::npos);
    LXNoteWindow::Close();
    EXPECT_TRUE(table->IsLocalEditActive());
    EXPECT_EQ(Differences(Columns(*table), {{"3", "4", "5", "6"}, {"1E+99", "0", "2", "7"}}), "");
}

// Under ar_EG.UTF-8, digits of that script typed into a number cell (read as no number, kept as the
// text typed) and then File > Save, of a new document (its chooser first) and of one with a file:
// the note that the text was kept comes as the save leaves the cell, before the save is done, and
// nothing comes later; the file holds the text. Told only at the typing pause, the note came after
// the save, in whatever came next, and took its keys.
TEST_F(TableTypingTest, ATextKeptInANumberCellIsToldAsTheSaveLeavesIt) {
    const StDesktopLocale desktop("ar_EG.UTF-8");
    if (!desktop.Present())
        GTEST_SKIP() << "no ar_EG.UTF-8 locale";
    const std::wstring typed = L"\u0663\u066B\u0665";
    const std::string path = MakeTestFolder("GuiTableTypingKept") + "/kept.ckdx";
    std::vector<std::string> events;
    MessageBoxResponder boxes = SetMessageBoxResponder([&events, &typed](const SMessageBoxRequest& request) {
        events.push_back(request.message.find(typed) != std::wstring::npos ? "note" : "other note");
        return -5;
    });
    FileChooserResponder choosers = SetFileChooserResponder([&events, &path](const SFileChooserRequest&) {
        events.push_back("chooser");
        SFileChooserAnswer answer;
        answer.path = UTF8ToWideString(path);
        answer.response = -5;
        return answer;
    });
    app->OnFileNew();
    for (const auto& expected :
         {std::vector<std::string>{"chooser", "note", "saved"}, std::vector<std::string>{"note", "saved"}}) {
        events.clear();
        GUITable* table = EditCell(0, 0);
        ASSERT_NE(table, nullptr);
        table->GetEditor().OSSetText(expected.size() == 3 ? typed : typed + L"0");
        Settle();
        // File > Save, as its menu item and Ctrl+S call it.
        bool saved = false;
        if (expected.size() == 3)
            document->SaveCurrentFileAs(kSavePurposeNormal, 0, nullptr, L"", true, &saved);
        else
            saved = document->DoSaveCurrentFile(kSavePurposeNormal, false, nullptr, L"", true, true);
        if (saved)
            events.push_back("saved");
        Settle();
        RunMainLoopFor(1500); // a pause: nothing more comes
        Settle();
        EXPECT_EQ(events, expected);
    }
    SetMessageBoxResponder(std::move(boxes));
    SetFileChooserResponder(std::move(choosers));
    const GFileRef target(UTF8ToWideString(path));
    std::wstring name;
    ASSERT_TRUE(document->OpenFile(&target, false, name, false));
    GUITable* table = FirstTable(*document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Differences(Columns(*table), {{WideToUTF8String(typed + L"0")}, {}}), "");
}

// A text kept in a number cell left with Enter is told at once, in the shell's note that does not
// wait: the keys typed after Enter reach the next cell, and File > New asked while the note shows
// makes the new document. (A box that waited took the keys typed ahead, and the command after it.)
TEST_F(TableTypingTest, AKeptTextsNoteTakesNeitherTheKeysTypedOnNorTheNextCommand) {
    std::vector<std::wstring> asked; // the boxes that wait: the new document's save question
    MessageBoxResponder previous = SetMessageBoxResponder([&asked](const SMessageBoxRequest& request) {
        if (request.kind == EMessageBoxKind::kNote)
            return RunMessageBox(request);
        asked.push_back(request.message);
        return -9; // No: the typing is not saved
    });
    app->OnFileNew();
    GApplicationBrain::GetAppPrefs()->m_bMoveTableSelectionDown = true;
    GUITable* table = EditCell(0, 0);
    ASSERT_NE(table, nullptr);
    Type("abc\n5");
    Settle();
    ASSERT_NE(LXNoteWindow::Shown(), nullptr);
    ASSERT_EQ(LXNoteWindow::ShownNotes().size(), 1u);
    EXPECT_NE(LXNoteWindow::ShownNotes()[0].find(L"\u2068abc\u2069"), std::wstring::npos);
    EXPECT_TRUE(table->IsLocalEditActive());
    EXPECT_EQ(WideToUTF8String(table->GetEditor().OSGetText()), "5");
    // File > New while the note shows, as Ctrl+N calls it.
    ASSERT_NE(LXNoteWindow::Shown(), nullptr);
    EXPECT_TRUE(GMenuDispatcher().Dispatch(L"FNew"));
    Settle();
    SetMessageBoxResponder(std::move(previous));
    // The new document: its table holds none of what was typed, and the typing was asked about.
    EXPECT_EQ(asked.size(), 1u);
    GUITable* fresh = FirstTable(*document);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Differences(Columns(*fresh), {{}, {}}), "");
    EXPECT_FALSE(document->IsModified());
    LXNoteWindow::Close();
}

} // namespace
