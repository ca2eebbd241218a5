#pragma once
// The options windows of shapes, texts and pages in their program: the application with a copy of
// the shell's graph page open, the shell's dialog responder (so the page's option edits open the real
// windows) and a copy of the last record each dialog name handed its window, as it came back.

#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogs.h"
#include "page/GPage.h"
#include "page/SGPageDlgOptions.h"
#include "page/shapes/SGUIOvalAndRectDlgOptions.h"
#include "page/text/GUIText.h"
#include "page/text/GUITextAnnotation.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace objectoptions {

class ObjectOptionsWorld : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        DeleteAllPendingMessages();
        window = std::make_unique<LXMainWindow>();
        app = std::make_unique<GApplicationBrain>(window.get());
        DeliverAllPendingMessages();
        RegisterDialogWindows();
        previous = SetDialogResponder([this](const std::string& dialog, std::any record) {
            shown.push_back(dialog);
            const bool answer = RunShellDialog(dialog, record);
            Keep(record);
            return answer;
        });
        Open();
    }
    void TearDown() override {
        SetDialogResponder(previous);
        app.reset();
        window.reset();
        DeleteAllPendingMessages();
    }

    // Opens a copy of the shell's graph page (an oval, a rectangle and a graph) as the document.
    void Open() {
        const std::filesystem::path folder = std::filesystem::path(TestTempRoot()) / "object-options";
        std::filesystem::create_directories(folder);
        const std::filesystem::path copy = folder / "graph_page.ckdx";
        std::filesystem::copy_file(FixturePath("documents/shell/graph_page.ckdx"), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        const GFileRef file(UTF8ToWideString(copy.string()));
        std::wstring name;
        ASSERT_TRUE(app->GetDocument()->OpenFile(&file, false, name, false));
        page = app->GetDocument()->GetCurrentPage();
        ASSERT_NE(page, nullptr);
    }
    template <class T> T* Add() {
        auto* object = new T(page);
        page->InsertObject(object);
        return object;
    }

    // Message boxes are recorded, not shown.
    StScriptMessageBoxes boxes;
    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GApplicationBrain> app;
    GPage* page = nullptr;
    DialogResponder previous;
    // The dialog names asked for, in order, and the records as the windows left them.
    std::vector<std::string> shown;
    SGUIOvalAndRectDlgOptions shapeRecord;
    SGUITextDlgOptions textRecord;
    SGUITextAnnotationDlgOptions annotationRecord;
    SGPageDlgOptions pageRecord;

private:
    void Keep(const std::any& record) {
        if (auto* const* r = std::any_cast<SGUIOvalAndRectDlgOptions*>(&record); r && *r)
            shapeRecord = **r;
        else if (auto* const* t = std::any_cast<SGUITextDlgOptions*>(&record); t && *t)
            textRecord = **t;
        else if (auto* const* a = std::any_cast<SGUITextAnnotationDlgOptions*>(&record); a && *a)
            annotationRecord = **a;
        else if (auto* const* p = std::any_cast<SGPageDlgOptions*>(&record); p && *p)
            pageRecord = **p;
    }
};

} // namespace objectoptions
