// The data table under Xvfb: typing into cells through the real one-line entry, the system
// clipboard read by another X client, a table drawn off screen with cairo and Pango, and its
// page-drawn scroll bars pressed and dragged through to the last row of a million.
#include "GuiPageWorld.h"
#include "GuiTestSupport.h"
#include "OffscreenDrawing.h"
#include "TestSupport.h"

#include "Linux/gtk/LXClipboard.h"
#include "Linux/gtk/LXEdit.h"
#include "Linux/gtk/LXScrollBar.h"
#include "core/GAppContext.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/draw/GXMouseEvent.h"
#include "page/table/GUITable.h"
#include "support/LongWorkTestSupport.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/main.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

void Pump() {
    for (int i = 0; i < 50 && Gtk::Main::events_pending(); ++i)
        Gtk::Main::iteration(false);
}

// An application, a data world with one data set of columns A (1 to 10) and B (101 to 110), and a
// page holding a table of both, laid out on an off-screen context.
class TableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        fPageWorld = std::make_unique<GuiPageWorld>();
        fWorld = fPageWorld->world;
        fPage = fPageWorld->page;
        GDataSet* set = fWorld->CreateDataSet(L"Run 1");
        fA = AddColumn(set, L"A", 1.0);
        fB = AddColumn(set, L"B", 101.0);
        fTable = new GUITable(fPage);
        fPage->InsertObject(fTable);
        fTable->SetXBounds(GRect(0.5, 0.5, 4.5, 5.5));
        fTable->SetColumnList({fA->GetID(), fB->GetID()}, true);
        fTable->SetFocused(true);
        fTable->ResizeElementAreas(fDrawing.Context());
    }
    void TearDown() override { fPageWorld.reset(); }
    GColumn* AddColumn(GDataSet* set, const std::wstring& name, double start) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        for (int i = 0; i < 10; ++i)
            column->AppendValue(start + i);
        set->InsertObject(column);
        return column;
    }
    // Opens the editor on the cell and answers its entry.
    Gtk::Entry* Edit(GColumn* column, int32_t row) {
        fTable->SelectCell(column->GetID(), row);
        fTable->BeginLocalEdit(std::wstring());
        Gtk::Entry* entry = CurrentEntry();
        // Without a page view the editor has no place on the screen; show it where it is.
        if (entry != nullptr && entry->get_toplevel() != nullptr)
            entry->get_toplevel()->show_all();
        Pump();
        return entry;
    }
    Gtk::Entry* CurrentEntry() {
        for (uintptr_t handle = 1; handle < 1000; ++handle)
            if (Gtk::Entry* entry = fEditors.GetEntry(handle))
                return entry;
        return nullptr;
    }
    // A key press as the X server would deliver it to the entry.
    void Press(Gtk::Entry* entry, guint keyValue, guint state = 0) {
        GdkEventKey key{};
        key.type = GDK_KEY_PRESS;
        key.state = state;
        key.window = entry->get_window() ? entry->get_window()->gobj() : nullptr;
        key.send_event = TRUE;
        key.keyval = keyValue;
        entry->event(reinterpret_cast<GdkEvent*>(&key));
        Pump();
    }
    // Types text as the user would: each character inserted at the caret.
    void TypeText(Gtk::Entry* entry, const std::string& text) {
        int position = entry->get_position();
        entry->delete_selection();
        position = entry->get_position();
        entry->insert_text(text, static_cast<int>(text.size()), position);
        entry->set_position(position);
        Pump();
    }
    double Value(GColumn* column, uint32_t row) {
        double value = NAN;
        column->GetValue(row, value, true);
        return value;
    }

    OffscreenDrawing fDrawing{600, 600, 72.0};
    LXEdit fEditors;
    std::unique_ptr<GuiPageWorld> fPageWorld;
    GDataWorld* fWorld = nullptr;
    GPage* fPage = nullptr;
    GColumn* fA = nullptr;
    GColumn* fB = nullptr;
    GUITable* fTable = nullptr;
};

TEST_F(TableFixture, TypingBelowTheLastCellAppendsAndFurtherDownPads) {
    Gtk::Entry* entry = Edit(fA, 10);
    ASSERT_NE(entry, nullptr);
    TypeText(entry, "12.5");
    Press(entry, GDK_Return); // Enter moves right with the preference off: the edit is committed
    ASSERT_EQ(fA->GetNumRows(), 11u);
    EXPECT_EQ(Value(fA, 10), 12.5);
    EXPECT_EQ(fTable->GetEditedCell().m_columnID, fB->GetID());
    EXPECT_EQ(fTable->GetEditedCell().m_row, 10);

    fTable->EndLocalEdit(true);
    entry = Edit(fB, 14);
    TypeText(entry, "7");
    fTable->EndLocalEdit(true);
    ASSERT_EQ(fB->GetNumRows(), 15u);
    for (uint32_t row = 10; row < 14; ++row)
        EXPECT_FALSE(fB->IsValidNumber(row)) << row;
}

TEST_F(TableFixture, TypedTextReplacesTheOldTextAndNonNumbersStayText) {
    Gtk::Entry* first = Edit(fA, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_text(), "3");
    int start = 0, end = 0;
    EXPECT_TRUE(first->get_selection_bounds(start, end));
    EXPECT_EQ(end - start, 1);
    fTable->EndLocalEdit(false);
    for (const char* text : {"12abc", "nan", "0,5"}) {
        Gtk::Entry* entry = Edit(fA, 2);
        ASSERT_NE(entry, nullptr);
        TypeText(entry, text); // the old text is wholly selected: typing replaces it
        fTable->EndLocalEdit(true);
        EXPECT_TRUE(fA->IsTextCell(2)) << text;
        EXPECT_EQ(fA->GetCellTextAt(2), UTF8ToWideString(text));
    }
    SetAppPrefsExist(true);
    SetAppLocale(CommaLocale());
    Gtk::Entry* entry = Edit(fA, 3);
    TypeText(entry, "0,5");
    fTable->EndLocalEdit(true);
    SetAppLocale(std::locale::classic());
    SetAppPrefsExist(false);
    EXPECT_EQ(Value(fA, 3), 0.5);
}

TEST_F(TableFixture, EscapeKeepsTheOldValueAndUnchangedTextRecordsNoUndo) {
    Gtk::Entry* entry = Edit(fA, 4);
    TypeText(entry, "999");
    Press(entry, GDK_Escape);
    EXPECT_FALSE(fTable->IsLocalEditActive());
    EXPECT_EQ(Value(fA, 4), 5.0);
    EXPECT_TRUE(fTable->IsCellSelected(4, fA->GetID()));

    entry = Edit(fA, 4);
    entry->set_text("5");
    fTable->EndLocalEdit(true);
    EXPECT_TRUE(fPageWorld->host.undoSteps.empty());
}

TEST_F(TableFixture, TabArrowsAndEnterMoveTheActiveCell) {
    struct SCase {
        GColumn* column;
        int32_t row;
        guint key;
        bool down;
        GColumn* toColumn;
        int32_t toRow;
    };
    const SCase cases[] = {
        {fA, 2, GDK_Tab, false, fB, 2},          {fB, 2, GDK_Tab, false, fA, 3},
        {fB, 2, GDK_ISO_Left_Tab, false, fA, 2}, {fA, 2, GDK_Up, false, fA, 1},
        {fA, 2, GDK_Down, false, fA, 3},         {fA, 2, GDK_Return, true, fA, 3},
        {fA, 2, GDK_Return, false, fB, 2},       {fA, 2, GDK_Left, false, fB, 1}, // caret at 0 after select
    };
    for (const SCase& c : cases) {
        fPageWorld->host.down = c.down;
        Gtk::Entry* entry = Edit(c.column, c.row);
        ASSERT_NE(entry, nullptr);
        entry->set_position(0);
        Press(entry, c.key);
        EXPECT_EQ(fTable->GetEditedCell().m_columnID, c.toColumn->GetID()) << c.key;
        EXPECT_EQ(fTable->GetEditedCell().m_row, c.toRow) << c.key;
        fTable->EndLocalEdit(false);
    }
    // Right inside the text only moves the caret.
    Gtk::Entry* entry = Edit(fA, 5);
    entry->set_position(0);
    Press(entry, GDK_Right);
    EXPECT_EQ(fTable->GetEditedCell().m_row, 5);
    EXPECT_EQ(fTable->GetEditedCell().m_columnID, fA->GetID());
}

// A value the column keeps otherwise, typed into the real entry and ended as a person ends it (Return,
// Tab, a click away from the table), is told once the typing pauses, by the table's own timer on the
// main loop.
TEST_F(TableFixture, AValueKeptOtherwiseIsToldWhenTypingPausesHoweverTheEditEnds) {
    const struct {
        const char* typed;
        const char* how;
        std::function<void(Gtk::Entry*)> end;
        const wchar_t* told; // a part of the message
    } cases[] = {
        {"3.191 m", "Return", [this](Gtk::Entry* e) { Press(e, GDK_Return); }, L"3.191 m"},
        {"1e400", "Tab", [this](Gtk::Entry* e) { Press(e, GDK_Tab); }, L"1e400"},
        {"3.191 m", "a click away",
         [this](Gtk::Entry*) {
             fTable->Message(kMsgTableDeselect, nullptr);
             Pump();
         },
         L"3.191 m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        StScriptMessageBoxes boxes;
        Gtk::Entry* entry = Edit(fA, 3);
        ASSERT_NE(entry, nullptr);
        TypeText(entry, c.typed);
        c.end(entry);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (boxes.Requests().empty() && std::chrono::steady_clock::now() < until) {
            Gtk::Main::iteration(false);
            g_usleep(5000);
        }
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_NE(boxes.Requests()[0].message.find(c.told), std::wstring::npos)
            << WideToUTF8String(boxes.Requests()[0].message);
        fTable->EndLocalEdit(false);
    }
}

TEST_F(TableFixture, PageKeysAndCtrlHomeEndInTheEntryMoveTheActiveCellByRows) {
    for (int i = 0; i < 90; ++i)
        fA->AppendValue(100.0 + i); // 100 rows
    fTable->ResizeElementAreas(fDrawing.Context());
    const int32_t v = fTable->GetVisibleRowCount();
    ASSERT_GT(v, 3);
    const struct {
        int32_t row;
        guint key;
        guint state;
        int32_t toRow;
    } cases[] = {
        {2, GDK_Page_Down, 0, 2 + v},
        {50, GDK_Page_Up, 0, 50 - v},
        {5, GDK_End, GDK_CONTROL_MASK, 99},
        {70, GDK_Home, GDK_CONTROL_MASK, 0},
    };
    for (const auto& c : cases) {
        fTable->EnsureRowIsVisible(static_cast<uint32_t>(c.row) + 1);
        Gtk::Entry* entry = Edit(fA, c.row);
        ASSERT_NE(entry, nullptr);
        Press(entry, c.key, c.state);
        EXPECT_EQ(fTable->GetEditedCell().m_columnID, fA->GetID()) << c.key;
        EXPECT_EQ(fTable->GetEditedCell().m_row, c.toRow) << c.key;
        EXPECT_FALSE(fTable->GetCellRect(c.toRow, fA->GetID()).IsEmpty()) << c.key;
        fTable->EndLocalEdit(false);
    }
    // Home and End alone stay in the entry (its caret).
    Gtk::Entry* entry = Edit(fA, 5);
    entry->set_position(0);
    Press(entry, GDK_End);
    Press(entry, GDK_Home);
    EXPECT_EQ(fTable->GetEditedCell().m_row, 5);
    EXPECT_EQ(fTable->GetEditedCell().m_columnID, fA->GetID());
}

// A table of a million rows with the page-drawn scroll bars, drawn off screen at 72 pixels a unit;
// presses go to the table as the page hands them over.
class ScrollBarFixture : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        InstallScrollBars();
        GDataSet* set = fWorld->CreateDataSet(L"Run 2");
        fMillion = new GColumn(set);
        fMillion->SetName(L"M", false);
        for (int i = 0; i < kRows; ++i)
            fMillion->AppendValue(i + 1.0);
        set->InsertObject(fMillion);
        fBig = new GUITable(fPage);
        fPage->InsertObject(fBig);
        fBig->SetXBounds(GRect(0.0, 0.0, 2.5, 4.0));
        fBig->SetColumnList({fMillion->GetID(), fA->GetID(), fB->GetID()}, true);
        Draw();
        fBar = dynamic_cast<LXScrollBar*>(fBig->GetVerticalScrollBar().GetNative());
    }
    void TearDown() override {
        SetScrollBarFactory(nullptr);
        TableFixture::TearDown();
    }
    void Draw() {
        fBig->ResizeElementAreas(fDrawing.Context());
        fBig->XDrawSelf(fDrawing.Context());
    }
    GXMouseEvent Event(int32_t kind, const GRealPoint& local, const wchar_t* area) {
        GXMouseEvent event;
        event.kind = kind;
        event.point = fBig->LocalToPagePoint(local);
        event.areaName = area;
        return event;
    }
    // A press at the point of the bar's area, moved on to `to` when given, and released there.
    void Click(const GRealPoint& at, const wchar_t* area = table_areas::kAreaVerticalBar) {
        fBig->XMouseDown(Event(GXMouseEvent::kDown, at, area));
        fBig->XMouseUp(Event(GXMouseEvent::kUp, at, area), fBig->LocalToPagePoint(at),
                       fBig->LocalToPagePoint(at));
    }
    static GRealPoint Middle(const GRect& r) {
        return GRealPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    static constexpr int kRows = 1000000;
    GColumn* fMillion = nullptr;
    GUITable* fBig = nullptr;
    LXScrollBar* fBar = nullptr;
};

TEST_F(ScrollBarFixture, ArrowsAndTroughStepARowAndAPageWithRepeatWhileHeld) {
    ASSERT_NE(fBar, nullptr);
    const uint32_t v = static_cast<uint32_t>(fBig->GetVisibleRowCount());
    EXPECT_EQ(fBar->GetLastValue(), kRows - v);
    const GRealPoint down = Middle(fBar->GetSecondArrowRect());
    fBig->XMouseDown(Event(GXMouseEvent::kDown, down, table_areas::kAreaVerticalBar));
    EXPECT_EQ(fBig->GetStartIndex(), 1u); // one step at the press
    EXPECT_TRUE(fBar->IsRepeating());
    for (int tick = 1; tick <= 3; ++tick)
        fBar->RepeatStep(); // the first ticks only wait
    EXPECT_EQ(fBig->GetStartIndex(), 1u);
    fBar->RepeatStep(); // 400 ms after the press
    fBar->RepeatStep();
    EXPECT_EQ(fBig->GetStartIndex(), 3u);
    fBig->XMouseUp(Event(GXMouseEvent::kUp, down, table_areas::kAreaVerticalBar),
                   fBig->LocalToPagePoint(down), fBig->LocalToPagePoint(down));
    EXPECT_FALSE(fBar->IsRepeating());

    Click(Middle(fBar->GetFirstArrowRect()));
    EXPECT_EQ(fBig->GetStartIndex(), 2u);
    Draw();
    const GRect thumb = fBar->GetThumbRect();
    Click(GRealPoint(Middle(thumb).x, (thumb.bottom + fBar->GetSecondArrowRect().top) / 2));
    EXPECT_EQ(fBig->GetStartIndex(), 2u + v); // a page down
    Click(GRealPoint(Middle(thumb).x, (fBar->GetFirstArrowRect().bottom + thumb.top) / 2));
    EXPECT_EQ(fBig->GetStartIndex(), 2u); // a page up

    // The horizontal bar's right arrow shows the next column first.
    auto* horizontal = dynamic_cast<LXScrollBar*>(fBig->GetHorizontalScrollBar().GetNative());
    ASSERT_NE(horizontal, nullptr);
    Click(Middle(horizontal->GetSecondArrowRect()), table_areas::kAreaHorizontalBar);
    EXPECT_EQ(fBig->GetFirstColumnIndex(), 1u);
}

TEST_F(ScrollBarFixture, OneThumbDragReachesTheLastOfAMillionRowsAndBack) {
    ASSERT_NE(fBar, nullptr);
    const uint32_t v = static_cast<uint32_t>(fBig->GetVisibleRowCount());
    const GRect thumb = fBar->GetThumbRect();
    const GRealPoint grab = Middle(thumb);
    const GRect area = fBig->GetArea(table_areas::kAreaVerticalBar).rect;
    const GRealPoint end(grab.x, area.bottom + 1.0); // past the bar: the thumb stops at its end
    fBig->XMouseDown(Event(GXMouseEvent::kDown, grab, table_areas::kAreaVerticalBar));
    const GRealPoint half(grab.x, grab.y + (fBar->GetSecondArrowRect().top - thumb.bottom) / 2);
    fBig->XMouseMoveWhileDown(Event(GXMouseEvent::kMove, half, table_areas::kAreaVerticalBar),
                              fBig->LocalToPagePoint(half), fBig->LocalToPagePoint(grab), true);
    // Halfway down the travel (less the pixel at each end) is about the middle row.
    const double middle = (kRows - v) / 2.0;
    EXPECT_NEAR(static_cast<double>(fBig->GetStartIndex()), middle, kRows / 100.0);
    fBig->XMouseMoveWhileDown(Event(GXMouseEvent::kMove, end, table_areas::kAreaVerticalBar),
                              fBig->LocalToPagePoint(end), fBig->LocalToPagePoint(grab), false);
    fBig->XMouseUp(Event(GXMouseEvent::kUp, end, table_areas::kAreaVerticalBar), fBig->LocalToPagePoint(end),
                   fBig->LocalToPagePoint(grab));
    EXPECT_EQ(fBig->GetStartIndex(), kRows - v);
    EXPECT_FALSE(fBig->GetCellRect(kRows - 1, fMillion->GetID()).IsEmpty()) << "the last row is shown";

    // Drawn there: the thumb sits at the bottom of the trough.
    Draw();
    if (const char* keep = std::getenv("DP_KEEP_TABLE_END_PNG")) // a picture to look at, when asked
        fDrawing.WritePNG(keep);
    const double pixel = 1.0 / 72.0;
    EXPECT_NEAR(fBar->GetThumbRect().bottom, fBar->GetSecondArrowRect().top - pixel, 1e-9);

    // And one drag back up to the first row.
    const GRealPoint low = Middle(fBar->GetThumbRect());
    const GRealPoint top(low.x, area.top - 1.0);
    fBig->XMouseDown(Event(GXMouseEvent::kDown, low, table_areas::kAreaVerticalBar));
    fBig->XMouseUp(Event(GXMouseEvent::kUp, top, table_areas::kAreaVerticalBar), fBig->LocalToPagePoint(top),
                   fBig->LocalToPagePoint(low));
    EXPECT_EQ(fBig->GetStartIndex(), 0u);
}

// Reads the clipboard selection's UTF8_STRING through a second connection to the display: another
// X client as far as the server is concerned.
std::string ReadClipboardAsAnotherClient(const char* target) {
    GdkDisplay* other = gdk_display_open(gdk_display_get_name(gdk_display_get_default()));
    if (other == nullptr)
        return "<no display>";
    GtkClipboard* clipboard = gtk_clipboard_get_for_display(other, GDK_SELECTION_CLIPBOARD);
    GtkSelectionData* data = gtk_clipboard_wait_for_contents(clipboard, gdk_atom_intern(target, FALSE));
    std::string text = "<none>";
    if (data != nullptr) {
        const guchar* bytes = gtk_selection_data_get_data(data);
        const gint length = gtk_selection_data_get_length(data);
        if (bytes != nullptr && length >= 0)
            text.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
        gtk_selection_data_free(data);
    }
    gdk_display_close(other);
    return text;
}

TEST_F(TableFixture, AnotherClientReadsTheCopyAndTheCopyPastesBack) {
    LXClipboard clipboard;
    fA->SetText(1, L"zwei \u00e9\u4e2d");
    fTable->SelectRectangle(0, 1, fA->GetID(), fB->GetID(), 0);
    ASSERT_TRUE(fTable->DoEditCopy());
    EXPECT_EQ(ReadClipboardAsAnotherClient("UTF8_STRING"), "1\t101\nzwei \xc3\xa9\xe4\xb8\xad\t102");

    std::wstring text;
    ASSERT_TRUE(OSIsTextClipDataAvailable());
    ASSERT_TRUE(OSGetTextClipData(text));
    EXPECT_EQ(text, L"1\t101\nzwei \u00e9\u4e2d\t102");

    // Bytes that are not UTF-8 from another program read as U+FFFD.
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
                           "a\xff"
                           "b",
                           3);
    ASSERT_TRUE(OSGetTextClipData(text));
    EXPECT_EQ(text, L"a\uFFFDb");
}

TEST_F(TableFixture, WhatTheProgramPutOnTheClipboardIsKnownWithoutReadingItBack) {
    LXClipboard clipboard;
    // A copy the size of a million rows.
    std::wstring large;
    for (int row = 0; row < 1000000; ++row)
        large += L"0.123456789\t-2.718281828\n";
    ASSERT_TRUE(OSTextDataToClipboard(large, true));
    ASSERT_TRUE(clipboard.IsOwner());
    // The menus ask whether Paste can act on every refresh: the answer costs nothing like reading
    // the copy (tens of megabytes through the selection).
    const StThreadOwnTimer timer;
    for (int refresh = 0; refresh < 20; ++refresh)
        EXPECT_TRUE(fTable->IsEnabledForMessage(kMsgTablePaste));
    EXPECT_LT(timer.ElapsedMS(), 100);
    std::wstring text;
    ASSERT_TRUE(OSGetTextClipData(text));
    EXPECT_EQ(text.size(), large.size());

    // Another owner's text is read from it.
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "5\t6", 3);
    EXPECT_FALSE(clipboard.IsOwner());
    EXPECT_TRUE(fTable->IsEnabledForMessage(kMsgTablePaste));
    ASSERT_TRUE(OSGetTextClipData(text));
    EXPECT_EQ(text, L"5\t6");
}

// A copy of cells goes on the X clipboard as UTF-8 and pastes back exactly (a struck-out cell struck
// out, which the text cannot say); once another program takes the clipboard, its text is pasted.
TEST_F(TableFixture, ACopyOfCellsPastesBackExactlyUntilAnotherProgramTakesTheClipboard) {
    LXClipboard clipboard;
    fA->StrikeThroughOrRestoreRows(1, 1, true, false);
    fA->SetText(2, L"zwei \u00e9\u4e2d");
    fTable->SelectAllCells(true);
    ASSERT_EQ(fTable->Message(kMsgTableCopy, nullptr), 1);
    ASSERT_TRUE(clipboard.IsOwner());
    std::wstring text;
    ASSERT_TRUE(OSGetTextClipData(text));
    const std::wstring head = L"1\t101\n\t102\nzwei \u00e9\u4e2d\t103\n4\t104\n";
    EXPECT_EQ(text.substr(0, head.size()), head);

    fA->StrikeThroughOrRestoreRows(1, 1, false, false);
    fA->SetValue(0, 50.0);
    fTable->SelectAllCells(true);
    ASSERT_EQ(fTable->Message(kMsgTablePaste, nullptr), 1);
    EXPECT_EQ(Value(fA, 0), 1.0);
    EXPECT_EQ(fA->GetCellStatus(1), 3) << "struck out again";
    EXPECT_EQ(fA->GetCellText(2, true), L"zwei \u00e9\u4e2d");

    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "5\t6", 3);
    ASSERT_FALSE(clipboard.IsOwner());
    fTable->SelectAllCells(true);
    ASSERT_EQ(fTable->Message(kMsgTablePaste, nullptr), 1);
    EXPECT_EQ(Value(fA, 0), 5.0);
    EXPECT_EQ(Value(fB, 0), 6.0);
    EXPECT_EQ(Value(fB, 1), 102.0);
}

TEST_F(TableFixture, ALineFeedTypedIntoTheEntryPastesTheClipboardOnceTheSignalIsOver) {
    LXClipboard clipboard;
    OSTextDataToClipboard(L"7\t8\n9\t10", true);
    Gtk::Entry* entry = Edit(fA, 0);
    ASSERT_NE(entry, nullptr);
    TypeText(entry, "x\ny");
    // The paste waits for the message queue; deliver it as the main loop would.
    fTable->Message(kMsgTablePasteUnrestricted, nullptr);
    EXPECT_FALSE(fTable->IsLocalEditActive());
    EXPECT_EQ(Value(fA, 0), 7.0);
    EXPECT_EQ(Value(fB, 1), 10.0);
}

// A text of several lines pasted into the entry is pasted into the table as lines, whatever ends
// them: line feeds, both, or carriage returns alone, as older programs write them.
TEST_F(TableFixture, LinesPastedIntoTheEntryReachTheTableWhateverEndsThem) {
    LXClipboard clipboard;
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(testing::Message() << "line end "
                                        << (end[0] == '\n' ? "LF"
                                            : end[1] != 0  ? "CR LF"
                                                           : "CR"));
        fA->SetValue(0, 1.0);
        fB->SetValue(1, 102.0);
        ASSERT_TRUE(OSTextUTF8ToClipboard(std::string("7\t8") + end + "9\t10" + end, true));
        Gtk::Entry* entry = Edit(fA, 0);
        ASSERT_NE(entry, nullptr);
        entry->paste_clipboard();
        Pump();
        // The entry posts the paste, which waits for the message queue: deliver what waits, as the
        // main loop would.
        DeliverAllPendingMessages();
        EXPECT_FALSE(fTable->IsLocalEditActive());
        EXPECT_EQ(Value(fA, 0), 7.0);
        EXPECT_EQ(Value(fB, 1), 10.0);
    }
}

// A text longer than the one-line entry holds (it keeps 65,534 bytes) is pasted whole into the
// table, as the paste command pastes it, in place of the selected text; the text around the caret
// stays with it. And a cell holding such a text, opened and left with Return unedited, keeps it.
TEST_F(TableFixture, AnInsertLongerThanTheEntryHoldsReachesTheCellWhole) {
    LXClipboard clipboard;
    const std::wstring longText(100000, L'x');
    const std::wstring wide(70000, L'\u00e9'); // two bytes a character
    const struct {
        const char* name;
        std::wstring before; // the editor's text, its caret at the end of the first character
        std::wstring pasted;
        std::wstring a0, b0;
    } rows[] = {
        {"100,000 characters", L"", longText, longText, L"101"},
        {"two-byte characters", L"", wide, wide, L"101"},
        {"inside the editor's text", L"12", longText, L"1" + longText + L"2", L"101"},
        {"with a tab", L"", longText + L"\t5", longText, L"5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fA->SetValue(0, 1.0);
        fB->SetValue(0, 101.0);
        ASSERT_TRUE(OSTextDataToClipboard(row.pasted, true));
        Gtk::Entry* entry = Edit(fA, 0);
        ASSERT_NE(entry, nullptr);
        entry->set_text(WideToUTF8String(row.before));
        entry->set_position(row.before.empty() ? 0 : 1);
        entry->paste_clipboard();
        Pump();
        // The paste waits for the message queue; deliver it as the main loop would. What reaches
        // the cells is what the entry was given, whatever the clipboard holds by then.
        ASSERT_TRUE(OSTextDataToClipboard(L"0", true));
        fTable->Message(kMsgTablePasteUnrestricted, nullptr);
        EXPECT_FALSE(fTable->IsLocalEditActive());
        EXPECT_EQ(fA->GetCellText(0, true).size(), row.a0.size());
        EXPECT_TRUE(fA->GetCellText(0, true) == row.a0);
        EXPECT_EQ(fB->GetCellText(0, true), row.b0);
    }

    fA->SetText(1, longText);
    StScriptMessageBoxes boxes;
    Gtk::Entry* entry = Edit(fA, 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->get_text().bytes(), 65534u);
    // The user hears that the editor shows only the start, in a note that does not wait.
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kNote);
    EXPECT_NE(boxes.Requests()[0].message.find(L"100000"), std::wstring::npos);
    EXPECT_NE(boxes.Requests()[0].message.find(L"65534"), std::wstring::npos);
    Press(entry, GDK_Return); // the edit ends, the next cell's begins
    EXPECT_EQ(fA->GetCellText(1, true).size(), longText.size());
}

TEST_F(TableFixture, ATableDrawnOffScreenShowsItsCellsAndSelection) {
    fTable->SetStartIndex(0);
    fTable->SelectCell(fB->GetID(), 2);
    fDrawing.Context().OffsetOrigin(0.5, 0.5);
    fTable->ResizeElementAreas(fDrawing.Context());
    fTable->XDrawSelf(fDrawing.Context());
    if (const char* keep = std::getenv("DP_KEEP_TABLE_PNG")) // a picture to look at, when asked
        fDrawing.WritePNG(keep);
    // The selected cell is filled with the selection colour; the other cells stay white.
    const GRect cell = fTable->GetCellRect(2, fB->GetID());
    const int x = static_cast<int>((cell.left + 0.5) * 72.0) + 4;
    const int y = static_cast<int>((cell.top + 0.5) * 72.0) + 3;
    const GXColor selection = GetSelectionColor();
    const uint32_t rgb = (static_cast<uint32_t>(selection.red >> 8) << 16) |
                         (static_cast<uint32_t>(selection.green >> 8) << 8) | (selection.blue >> 8);
    EXPECT_EQ(fDrawing.Pixel(x, y), rgb);
    const GRect other = fTable->GetCellRect(3, fB->GetID());
    EXPECT_EQ(fDrawing.Pixel(static_cast<int>((other.left + 0.5) * 72.0) + 4,
                             static_cast<int>((other.top + 0.5) * 72.0) + 3),
              0xFFFFFFu);
}

} // namespace
