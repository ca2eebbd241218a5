#pragma once
// What the tests of documents opened and saved in the main window share: the window with its
// application, opening a file as the user does and letting the page view lay it out and draw it, and
// saving into a folder of the test's own. The window is 800 x 600 unless a test asks for another size.
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GAssertReport.h"
#include "core/GFileRef.h"
#include "core/GLongWork.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <memory>
#include <string>

class GuiDocumentWindowTest : public ::testing::Test {
protected:
    explicit GuiDocumentWindowTest(int width = 800, int height = 600) : width(width), height(height) {}

    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        app = std::make_unique<GApplicationBrain>(window.get());
        document = app->GetDocument();
        ASSERT_NE(document, nullptr);
        window->resize(width, height);
        window->show();
        RunMainLoopFor(300);
        folder = MakeTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    void TearDown() override {
        if (document != nullptr)
            document->SetModified(false);
        app.reset();
        window.reset();
    }

    // Opens the file in the window and lets the page view lay it out and draw it, with what the open
    // posted delivered (a computed source works its outputs out again) whether or not the message
    // pump's tick came meanwhile.
    bool OpenShown(const std::wstring& path) {
        document->SetModified(false);
        GFileRef file(path);
        std::wstring name;
        const bool opened = document->OpenFile(&file, false, name, false);
        Settle(400);
        return opened;
    }
    // Runs the main loop for the time given and then until what it started is done, however loaded
    // the machine: no long work running (an FFT graph's spectrum worked out for its first draw), the
    // page drawn, what was posted delivered.
    void Settle(int milliseconds) {
        RunMainLoopFor(milliseconds);
        for (int turn = 0; turn < 500 && (GLongWork::IsRunning() || Gtk::Main::events_pending()); ++turn)
            RunMainLoopFor(20);
        gdk_window_process_all_updates();
        DeliverAllPendingMessages();
        RunMainLoopFor(100);
    }

    // Saves as folder/<step>/<name> and answers the markup written, empty when it was not saved.
    std::wstring SaveAs(const std::string& step, const std::string& name = "doc.ckdx") {
        std::filesystem::create_directories(folder + "/" + step);
        const GFileRef target(UTF8ToWideString(folder + "/" + step + "/" + name));
        bool saved = false;
        document->SaveCurrentFileAs(kSavePurposeNormal, 0, &target, L"", false, &saved);
        RunMainLoopFor(50);
        std::wstring text;
        if (saved)
            ReadFileIntoString(target.GetPathName(), &text);
        return text;
    }

    const int width;
    const int height;
    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GApplicationBrain> app;
    GDocument* document = nullptr;
    std::string folder;
};
