// Saving while a table cell is being typed into: the typed text reaches the file although Enter was
// never pressed, through the real one-line entry of the main window's page; the edit goes on.
#include "GuiTestSupport.h"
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

#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/main.h>

#include <cmath>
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
        // A typed edit goes on after the save; the file keeps it as the active edit too.
        EXPECT_EQ(table->IsLocalEditActive(), !c.escape) << c.typed;
        if (!c.escape) {
            EXPECT_EQ(Entry(editors), entry) << c.typed;
            EXPECT_NE(FileText(path).find(L"<TableEditActive>"), std::wstring::npos) << c.typed;
            table->EndLocalEdit(true);
        }

        ASSERT_TRUE(document->OpenFile(&target, false, name, false)) << c.typed;
        table = FirstTable(*document);
        ASSERT_NE(table, nullptr);
        const double expected = std::isnan(c.expected) ? old : c.expected;
        EXPECT_DOUBLE_EQ(CellValue(table->GetColumnIDVector().front(), kRow), expected) << c.typed;
    }
}
