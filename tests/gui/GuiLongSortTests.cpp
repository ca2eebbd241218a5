// A sort of a million rows in the shown main window under Xvfb: a clock on the main loop's pump sees
// no gap past 200 ms while the rows are sorted on the worker, the progress window shows titled
// with the work, and the rows come out in order, each time keeping its value.
#include "GuiCurveFitWorld.h"
#include "GuiTestSupport.h"
#include "LongWorkTestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXProgressWindowHost.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/LXProgressDlg.h"
#include "app/GMenuCommands.h"
#include "core/GLongWork.h"
#include "core/GMessenger.h"
#include "core/GProgressMonitor.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "data/SDataSetDlgOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(LongSortWindowTest, AMillionRowsSortOnAWorkerWhileTheMainLoopRuns) {
    StartGtk();
    auto window = std::make_unique<LXMainWindow>();
    window->resize(1024, 768);
    window->show();
    RunMainLoopFor(100);
    auto world = std::make_unique<GuiCurveFitWorld>();
    LXProgressWindowHost progressWindows;
    GProgressWindowHost* previousHost = SetProgressWindowHost(&progressWindows);
    // The program's pump of the main loop, as the shell installs it.
    EventPump previousPump = SetEventPump(PumpPendingEvents);

    // A noisy sine against time, not plotted: what is timed is the sort, not a redraw of its trace.
    constexpr uint32_t kRows = 1000000;
    GDataSet* set = world->app.GetDataWorld()->CreateDataSet(L"Run 1");
    ASSERT_NE(set, nullptr);
    auto* t = new GColumn(set);
    t->SetName(L"Time", false);
    auto* y = new GColumn(set);
    y->SetName(L"Position", false);
    std::mt19937 random(5);
    std::normal_distribution<double> noise(0.0, 0.2);
    for (uint32_t i = 0; i < kRows; ++i) {
        t->AppendValue(0.001 * i);
        y->AppendValue(2.5 * std::sin(18.85 * 0.001 * i + 0.4) + noise(random));
    }
    set->AddColumn(t, false);
    set->AddColumn(y, false);
    DeliverAllPendingMessages();
    RunMainLoopFor(100);

    std::string title;
    GLongWork::SetPumpObserverForTesting([&title](GLongWork::Progress&) {
        for (Gtk::Window* toplevel : Gtk::Window::list_toplevels())
            if (auto* shown = dynamic_cast<LXProgressDlg*>(toplevel); shown && shown->get_visible())
                title = shown->get_title();
    });
    int32_t sortMessage = 0;
    for (size_t i = 0; i < GetMenuFamilyCount(); ++i)
        if (std::wstring(GetMenuFamily(i).subMenuCode) == L"StDS")
            sortMessage = GetMenuFamily(i).number;
    ASSERT_NE(sortMessage, 0);
    int64_t longest = 0;
    {
        StScriptDialogs dialogs([](const std::string&, std::any record) {
            auto* sort = std::any_cast<SSortDataSetRecord*>(record);
            sort->m_sortColumnName = L"Position";
            sort->m_bAscending = true;
            return true;
        });
        std::vector<uint32_t> ids{set->GetID()};
        StMainLoopClock clock;
        SendAppMessage(sortMessage, &ids);
        longest = clock.LongestGapMS();
    }
    GLongWork::SetPumpObserverForTesting(nullptr);
    DeliverAllPendingMessages();
    SetProgressWindowHost(previousHost);
    SetEventPump(previousPump);

    EXPECT_LT(longest, 200) << "the main loop ran at least every 200 ms";
    EXPECT_EQ(title, WideToUTF8String(GetStringByKey(L"IDSX_LONG_WORK_SORTING")))
        << "the progress showed, titled";
    EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown());
    ASSERT_EQ(y->GetNumRows(), kRows);
    bool ordered = true;
    bool paired = true;
    for (uint32_t row = 0; row < kRows; ++row) {
        if (row > 0 && y->m_cells.Value(row) < y->m_cells.Value(row - 1))
            ordered = false;
        // Each row keeps its own time: the value is the one generated for that time.
        const double time = t->m_cells.Value(row);
        const double clean = 2.5 * std::sin(18.85 * time + 0.4);
        if (std::fabs(y->m_cells.Value(row) - clean) > 2.0)
            paired = false;
    }
    EXPECT_TRUE(ordered);
    EXPECT_TRUE(paired);
    world.reset();
    window.reset();
}

} // namespace
