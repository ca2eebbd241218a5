#pragma once
// A fixture for the dialogs a running program opens: the main window, the application with its
// document, and the shell's dialog responder, so that a launcher opens the real window.

#include "GuiTestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "app/GApplicationBrain.h"
#include "core/GMessenger.h"
#include "core/OSDialogs.h"

#include <gtest/gtest.h>

#include <memory>

namespace guidialog {

class AppWindowTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        DeleteAllPendingMessages();
        window = std::make_unique<LXMainWindow>();
        app = std::make_unique<GApplicationBrain>(window.get());
        DeliverAllPendingMessages();
        previous = SetDialogResponder(RunShellDialog);
    }
    void TearDown() override {
        SetDialogResponder(previous);
        app.reset();
        window.reset();
        DeleteAllPendingMessages();
    }

    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GApplicationBrain> app;
    DialogResponder previous;
};

} // namespace guidialog
