#pragma once
// What the tests of Undo and Redo with the document shown in the main window share: the main window
// with its document shown, what a save writes of it, and the checks that a step's Undo and Redo give
// back what a save wrote before and after the step.
#include "GuiDialogSupport.h"
#include "GuiDocumentWindowTest.h"
#include "GuiTestSupport.h"
#include "RoundTripSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXClipboard.h"
#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMouseHandler.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXPageViews.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitDlg.h"
#include "Linux/gtk/dialogs/graph/LXGraphCartesianOptsDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuCommands.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "app/SAddPageRequest.h"
#include "core/GFileChooser.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SDataSetDlgOptions.h"
#include "dialogs/analysis/GCurveFitDlg.h"
#include "dialogs/graph/GGraphCartesianAxesPanel.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GPageMessages.h"
#include "page/GUIObject.h"
#include "page/analysis/GUIHelper.h"
#include "page/draw/GDragInfo.h"
#include "page/draw/GXElementArea.h"
#include "page/draw/GXMouseEvent.h"
#include "page/graph/GUIGraph2D.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/text/GUIArrowhead.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>

// The bounds to the last digit.
inline void ExpectSameBounds(const GRect& now, const GRect& expected) {
    EXPECT_EQ(now.left, expected.left);
    EXPECT_EQ(now.top, expected.top);
    EXPECT_EQ(now.right, expected.right);
    EXPECT_EQ(now.bottom, expected.bottom);
}

class GuiUndoShownTest : public GuiDocumentWindowTest {
protected:
    GuiUndoShownTest() : GuiDocumentWindowTest(900, 680) {}

    // A new document with its graph and table, and no data.
    bool OpenNew() {
        document->SetModified(false);
        SendMessageToID(kTypeAppBrain, GApplicationBrain::kMsgAppFileNew, nullptr);
        DeliverAllPendingMessages();
        if (document->GetCurrentPage() == nullptr)
            SendMessageToID(kTypeAppBrain, GApplicationBrain::kMsgAppNewDefaultDataSet, nullptr);
        RunMainLoopFor(400);
        DeliverAllPendingMessages();
        return document->GetCurrentPage() != nullptr;
    }
    bool OpenShown(const std::string& fixture) {
        document->SetModified(false);
        GFileRef file(UTF8ToWideString(FixturePath(fixture)));
        std::wstring name;
        const bool opened = document->OpenFile(&file, false, name, false);
        RunMainLoopFor(400);
        DeliverAllPendingMessages();
        return opened;
    }
    // The messages a step posted are delivered; the view is given no time to draw.
    void Delivered() { DeliverAllPendingMessages(); }
    // And the view draws what came back.
    // The page view has drawn what the step changed: on a loaded machine the main loop's time may
    // end before the view's expose is handled, which the updates then handle at once.
    void Drawn(int milliseconds = 300) {
        DeliverAllPendingMessages();
        RunMainLoopFor(milliseconds);
        gdk_window_process_all_updates();
        DeliverAllPendingMessages();
    }
    // The markup as a save writes it.
    std::wstring Markup() {
        document->LayOutShownPage();
        std::wostringstream out;
        document->WriteToXKDXStream(out);
        return out.str();
    }
    // The graph's command given, then Undo and Redo: Redo gives back the markup the command made.
    void ExpectRedoGivesBackTheGraphCommand(const wchar_t* code) {
        SCOPED_TRACE(WideToUTF8String(code));
        Select(kTypePageGraphCartesian);
        GMenuDispatcher().Dispatch(code);
        ExpectRedoGivesBackTheStep();
    }
    // The step just taken drawn, then Undo and Redo: Redo gives back the markup the step made.
    // Undo gives back the markup before the step and Redo the one after it, each as the view draws it.
    void ExpectUndoAndRedoGiveBack(const std::wstring& before, const std::wstring& after) {
        app->DoAppUndo();
        Drawn();
        EXPECT_EQ(FirstMarkupDifference(before, Markup()), "") << "Undo";
        app->DoAppRedo();
        Drawn();
        EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "Redo";
    }
    // Zoom Out on the selected graph, then Undo: the markup before it comes back.
    void ExpectUndoOfAZoomOutGivesBack(const std::wstring& before) {
        Select(kTypePageGraphCartesian);
        GMenuDispatcher().Dispatch(L"ZOut");
        Drawn();
        app->DoAppUndo();
        Drawn();
        EXPECT_EQ(FirstMarkupDifference(before, Markup()), "");
    }
    void ExpectRedoGivesBackTheStep() {
        Drawn();
        const std::wstring after = Markup();
        app->DoAppUndo();
        Drawn();
        app->DoAppRedo();
        Drawn();
        EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "Redo";
    }
    GDataSet* FirstDataSet() {
        for (GStdObject* child : app->GetDataWorld()->GetChildList())
            if (auto* set = dynamic_cast<GDataSet*>(child))
                return set;
        return nullptr;
    }
    std::vector<GUIHelper*> MinimizableBoxes() {
        std::vector<GUIHelper*> helpers;
        for (GUIObject* object : document->GetCurrentPage()->GetUIObjectList())
            if (auto* helper = dynamic_cast<GUIHelper*>(object); helper != nullptr && helper->CanMinimize())
                helpers.push_back(helper);
        return helpers;
    }
    // The graph, alone selected, given the command that adds a box of the type to it: the box.
    GUIObject* BoxAddedBy(const wchar_t* command, GUIObject* graph, int32_t type) {
        document->GetCurrentPage()->SelectAll(false);
        graph->SetSelected(true);
        GMenuDispatcher().Dispatch(command);
        Drawn();
        GUIObject* box = nullptr;
        for (GUIObject* object : document->GetCurrentPage()->GetUIObjectList())
            if (object->GetType() == type && object->GetOwner() == graph)
                box = object;
        return box;
    }
    void Select(int32_t type) {
        GPage* page = document->GetCurrentPage();
        page->SelectAll(false);
        for (GUIObject* object : page->GetUIObjectList())
            if (object->GetType() == type)
                object->SetSelected(true);
    }
    // A click of the first button at a page point, through the page's view.
    void ClickAt(const GRealPoint& onPage) {
        GPage* page = document->GetCurrentPage();
        LXPage* view = window->GetPageViews().GetPageView(page);
        ASSERT_NE(view, nullptr);
        const double scale = view->GetBounds().GetWidth() / page->GetPageBounds().GetWidth();
        for (const GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
            GdkEventButton event{};
            event.type = type;
            event.window = view->get_window()->gobj();
            event.x = onPage.x * scale;
            event.y = onPage.y * scale;
            event.button = 1;
            event.time = GDK_CURRENT_TIME;
            event.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
            view->event(reinterpret_cast<GdkEvent*>(&event));
        }
        RunMainLoopFor(int(LXMouseHandler::kClickDelayMS) + 30);
    }
};

// The analysis boxes on the page, by ID, with the lines they show.
inline std::map<uint32_t, std::vector<std::wstring>> BoxLines(GPage* page) {
    std::map<uint32_t, std::vector<std::wstring>> lines;
    for (GUIObject* object : page->GetUIObjectList())
        if (auto* helper = dynamic_cast<GUIHelper*>(object))
            lines[helper->GetID()] = helper->GetContentLines();
    return lines;
}

// The responder the test gives the windows, and the equation the curve-fit window remembers, as they
// were before it.
struct StAnsweredWindows {
    explicit StAnsweredWindows(DialogResponder responder)
        : previous(SetDialogResponder(std::move(responder))) {
        RegisterDialogWindows();
    }
    ~StAnsweredWindows() {
        SetDialogResponder(previous);
        GCurveFitDlg::RememberedChoice() = 0;
    }
    StAnsweredWindows(const StAnsweredWindows&) = delete;
    StAnsweredWindows& operator=(const StAnsweredWindows&) = delete;
    DialogResponder previous;
};
