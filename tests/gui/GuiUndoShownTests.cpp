// Undo and Redo with the document shown in the main window: the page view lays its boxes out from
// their text as it draws them, and what a step's Undo and Redo give back is, to the last digit, what
// a save wrote before and after the step, whether or not the view had drawn meanwhile.
#include "GuiTestSupport.h"
#include "RoundTripSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GUIObject.h"
#include "page/analysis/GUIHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

namespace {

class GuiUndoShownTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        app = std::make_unique<GApplicationBrain>(window.get());
        document = app->GetDocument();
        ASSERT_NE(document, nullptr);
        window->resize(900, 680);
        window->show();
        RunMainLoopFor(300);
    }
    void TearDown() override {
        if (document != nullptr)
            document->SetModified(false);
        app.reset();
        window.reset();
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
    void Drawn() {
        DeliverAllPendingMessages();
        RunMainLoopFor(300);
        DeliverAllPendingMessages();
    }
    // The markup as a save writes it.
    std::wstring Markup() {
        document->LayOutShownPage();
        std::wostringstream out;
        document->WriteToXKDXStream(out);
        return out.str();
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
    void Select(int32_t type) {
        GPage* page = document->GetCurrentPage();
        page->SelectAll(false);
        for (GUIObject* object : page->GetUIObjectList())
            if (object->GetType() == type)
                object->SetSelected(true);
    }
    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GApplicationBrain> app;
    GDocument* document = nullptr;
};

} // namespace

// Each step changes what a box of a graph shows (a fit that loses its points, a tangent whose graph
// plots other columns, a box minimized) and the markup is taken before the view draws: it holds the
// bounds the view then gives the box, and Undo and Redo, which rebuild the boxes for the view to lay
// out afresh, give them back.
TEST_F(GuiUndoShownTest, TheMarkupHoldsTheBoundsTheViewGivesDrawnOrNot) {
    StScriptMessageBoxes boxes;
    const auto minimize = [this](size_t index) {
        return [this, index] {
            const std::vector<GUIHelper*> helpers = MinimizableBoxes();
            app->RecordComboUndo(L"Minimize", false, false);
            helpers[index]->SetMinimized(!helpers[index]->IsMinimized());
            helpers[index]->Invalidate();
        };
    };
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"hide the data set",
         [this] {
             std::wstring name = FirstDataSet()->GetName();
             SendMessageToID(kTypeDataWorld, kMsgDWHideDataSet, &name);
         }},
        {"delete the FFT graph",
         [this] {
             Select(kTypePageGraphFFT);
             SendMessageToID(kTypeAppBrain, 21, nullptr);
         }},
        {"minimize box 0", minimize(0)},
        {"minimize box 1", minimize(1)},
        {"minimize box 2", minimize(2)},
    };
    for (const char* fixture : {"graph/fits_and_fft.ckdx", "graph/analysis_boxes.ckdx"})
        for (const auto& [name, step] : steps) {
            SCOPED_TRACE(std::string(fixture) + ": " + name);
            ASSERT_TRUE(OpenShown(fixture));
            GPage* page = document->GetCurrentPage();
            if (name == "delete the FFT graph" && page->GetObjectIDsOfType(kTypePageGraphFFT).empty())
                continue;
            if (name.back() - '0' >= int(MinimizableBoxes().size()) && name.rfind("minimize", 0) == 0)
                continue;
            const std::wstring before = Markup();
            const size_t recorded = app->GetUndoCount();
            step();
            Delivered();
            const std::wstring after = Markup();
            ASSERT_EQ(app->GetUndoCount(), recorded + 1);
            ASSERT_NE(FirstMarkupDifference(before, after), "");
            Drawn();
            EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "drawn after the step";
            app->DoAppUndo();
            Drawn();
            EXPECT_EQ(FirstMarkupDifference(before, Markup()), "") << "Undo";
            app->DoAppRedo();
            Drawn();
            EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "Redo";
        }
}
