// Saving while a table cell is being typed into: the save ends the edit as a click elsewhere does,
// through the real one-line entry of the main window's page, so the typed text reaches the file
// although Enter was never pressed and the file holds no edit left open.
#include "GuiTestSupport.h"
#include "RoundTripSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXEdit.h"
#include "Linux/gtk/LXMainWindow.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GAssertReport.h"
#include "core/GFileRef.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "page/GPage.h"
#include "page/table/GUITable.h"
#include "page/text/GUITextEdit.h"

#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/main.h>
#include <gtkmm/textview.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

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

double CellValue(uint32_t columnID, uint32_t row) {
    auto* column = dynamic_cast<GColumn*>(GetObjectByID(columnID));
    double value = NAN;
    if (column != nullptr)
        column->GetValue(row, value, true);
    return value;
}

// The entry of the open cell editor, or null.
Gtk::Entry* Entry(const LXEdit& editors) {
    for (uintptr_t handle = 1; handle < 1000; ++handle)
        if (Gtk::Entry* entry = editors.GetEntry(handle))
            return entry;
    return nullptr;
}

std::wstring FileText(const std::wstring& path) {
    std::wstring text;
    ReadFileIntoString(path, &text);
    return text;
}

// The open multi-line editor of a text box, or null.
Gtk::TextView* TextView(const LXEdit& editors) {
    for (uintptr_t handle = 1; handle < 1000; ++handle)
        if (Gtk::TextView* view = editors.GetTextView(handle))
            return view;
    return nullptr;
}

// The fixture's table shows its rows from row 37 on.
constexpr int32_t kRow = 38;

} // namespace

TEST(GuiTableSaveTest, TextTypedWithoutEnterIsStoredBeforeTheSaveWritesTheFile) {
    StartGtk();
    auto window = std::make_unique<LXMainWindow>();
    LXEdit editors;
    GApplicationBrain app(window.get());
    GDocument* document = app.GetDocument();
    ASSERT_NE(document, nullptr);
    const GFileRef fixture(UTF8ToWideString(SourceDir() + "/tests/fixtures/documents/table/table.ckdx"));
    std::wstring name;
    ASSERT_TRUE(document->OpenFile(&fixture, false, name, false));
    window->resize(800, 600);
    window->show();
    RunMainLoopFor(300);

    // Typed and saved / typed, left with Escape and saved: only the first reaches the file.
    const struct {
        const char* typed;
        bool escape;
        double expected; // NAN: the old value
    } cases[] = {{"42.5", false, 42.5}, {"77", true, NAN}};
    const std::string folder = MakeTestFolder("GuiTableSave");
    int index = 0;
    for (const auto& c : cases) {
        RunMainLoopFor(200); // the page view lays the table out
        GUITable* table = FirstTable(*document);
        ASSERT_NE(table, nullptr);
        ASSERT_FALSE(table->GetColumnIDVector().empty());
        const uint32_t columnID = table->GetColumnIDVector().front();
        const double old = CellValue(columnID, kRow);
        table->SelectCell(columnID, kRow);
        table->BeginLocalEdit(std::wstring());
        RunMainLoopFor(50);
        ASSERT_TRUE(table->IsLocalEditActive()) << c.typed;
        Gtk::Entry* entry = Entry(editors);
        ASSERT_NE(entry, nullptr) << c.typed;
        entry->set_text(c.typed);
        if (c.escape)
            table->EndLocalEdit(false);
        RunMainLoopFor(50);

        const std::wstring path = UTF8ToWideString(folder + "/saved" + std::to_string(++index) + ".ckdx");
        const GFileRef target(path);
        bool saved = false;
        document->SaveCurrentFileAs(kSavePurposeNormal, 0, &target, L"", false, &saved);
        ASSERT_TRUE(saved) << c.typed;
        // The save ended the edit: its editor is gone and the file holds no edit in progress.
        EXPECT_FALSE(table->IsLocalEditActive()) << c.typed;
        EXPECT_EQ(Entry(editors), nullptr) << c.typed;
        const std::wstring first = FileText(path);
        // (The fixture's own element, an edit at row 40 when it was written, goes back as read.)
        EXPECT_EQ(first.find(L"<TableEditActive> " + std::to_wstring(kRow) + L" "), std::wstring::npos)
            << c.typed;

        ASSERT_TRUE(document->OpenFile(&target, false, name, false)) << c.typed;
        table = FirstTable(*document);
        ASSERT_NE(table, nullptr);
        const double expected = std::isnan(c.expected) ? old : c.expected;
        EXPECT_DOUBLE_EQ(CellValue(table->GetColumnIDVector().front(), kRow), expected) << c.typed;
        // Opened and saved again (under its name, in another folder), it writes the same markup.
        RunMainLoopFor(200);
        const std::string againFolder = folder + "/again" + std::to_string(index);
        std::filesystem::create_directories(againFolder);
        const GFileRef again(UTF8ToWideString(againFolder + "/saved" + std::to_string(index) + ".ckdx"));
        document->SaveCurrentFileAs(kSavePurposeNormal, 0, &again, L"", false, &saved);
        ASSERT_TRUE(saved) << c.typed;
        EXPECT_EQ(FirstMarkupDifference(first, FileText(again.GetPathName())), "") << c.typed;
    }
}

// A text box being typed into when the person saves: the save ends its edit, as it ends a cell's, and
// the file holds the text typed.
TEST(GuiTableSaveTest, ASaveEndsATextBoxEditAndWritesWhatWasTyped) {
    StartGtk();
    auto window = std::make_unique<LXMainWindow>();
    LXEdit editors;
    GApplicationBrain app(window.get());
    GDocument* document = app.GetDocument();
    ASSERT_NE(document, nullptr);
    window->resize(800, 600);
    window->show();
    RunMainLoopFor(300);
    GPage* page = document->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    auto* box = new GUITextEdit(page);
    page->InsertObject(box);
    box->SetXBounds(GRect(1.0, 1.0, 4.0, 3.0));
    GStyledText text;
    text.SetText(L"before", GFontSpec());
    box->SetStyledText(text);
    RunMainLoopFor(200);
    box->BeginLocalEdit(std::wstring());
    RunMainLoopFor(50);
    Gtk::TextView* view = TextView(editors);
    ASSERT_NE(view, nullptr);
    view->get_buffer()->set_text("typed before the save");
    RunMainLoopFor(50);

    const std::string folder = MakeTestFolder("GuiTextBoxSave");
    const GFileRef target(UTF8ToWideString(folder + "/text.ckdx"));
    bool saved = false;
    document->SaveCurrentFileAs(kSavePurposeNormal, 0, &target, L"", false, &saved);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(box->IsLocalEditActive());
    EXPECT_EQ(TextView(editors), nullptr);
    const std::wstring file = FileText(target.GetPathName());
    EXPECT_NE(file.find(L"typed before the save"), std::wstring::npos);
}
