// The double Y axis window under Xvfb, opened by the graph's axis edit through the shell's dialog
// responder: a right axis without a column asks to turn it off (No keeps the window open), a column
// on both axes is refused, and a confirmed edit reaches the graph.
#include "GuiBoxOptionsSupport.h"

#include "Linux/gtk/dialogs/graph/LXDoubleYOptionsDlg.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"

using namespace guidialog;
using namespace guiboxoptions;

namespace {

class DoubleYTest : public BoxOptionsTest {
protected:
    void SetUp() override {
        BoxOptionsTest::SetUp();
        force = AddColumn(run, L"Force", L"N", {3, 4, 5, 6, 7, 8});
        graph->SetRightYAxis(true);
        graph->AddRightYAxisColumn(force->GetID());
    }
    GColumn* force = nullptr;
};

TEST_F(DoubleYTest, ARightAxisWithoutAColumnAsksToTurnItOff) {
    graph->SetRightYAxisColumns({});
    // No keeps the window open with the axis on (asked once); Yes then turns it off and closes it.
    StScriptMessageBoxes boxes({-9, -8});
    bool openAfterNo = false;
    bool checkedAfterNo = false;
    WhenShown<LXDoubleYOptionsDlg>([&](LXDoubleYOptionsDlg& d) {
        Shoot("doubley-options");
        Click(d, LXDialog::kOKButtonID);
        openAfterNo = d.get_visible();
        checkedAfterNo = ControlAs<LXWidgetTriStateCheck>(d, 1889)->get_active();
        Click(d, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(world->page->EditGraphYAxisOptions({graph}, true));
    ASSERT_EQ(boxes.Requests().size(), 2u);
    for (const SMessageBoxRequest& request : boxes.Requests())
        EXPECT_EQ(request.message, GetStringByKey(L"IDSX_ATLEAST_ONE_TRACE_TO_DISPLAY"));
    EXPECT_TRUE(openAfterNo);
    EXPECT_TRUE(checkedAfterNo);
    EXPECT_FALSE(graph->IsRightYAxisShown());
}

TEST_F(DoubleYTest, AColumnOnBothAxesIsRefusedAndCancelLeavesTheGraph) {
    StScriptMessageBoxes boxes;
    bool openAfterOK = false;
    WhenShown<LXDoubleYOptionsDlg>([&](LXDialog& d) {
        // The user ticks the left axis's column for the right axis as well.
        OSSelectColumnTreeIDs(d.GetHandle(), 1890, {y->GetID()});
        Click(d, LXDialog::kOKButtonID);
        openAfterOK = d.get_visible();
        Click(d, LXDialog::kCancelButtonID);
    });
    EXPECT_FALSE(world->page->EditGraphYAxisOptions({graph}, true));
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_SAME_TRACES"));
    EXPECT_TRUE(openAfterOK);
    EXPECT_EQ(graph->GetRightYAxisColumnIDs(), std::vector<uint32_t>{force->GetID()});
    EXPECT_TRUE(world->host.undoSteps.empty());
}

TEST_F(DoubleYTest, AConfirmedEditTakesTheTypedLabelAndLimits) {
    StScriptMessageBoxes boxes;
    WhenShown<LXDoubleYOptionsDlg>([&](LXDialog& d) {
        ControlAs<Gtk::Entry>(d, 1891)->set_text("Force (N)");
        ControlAs<Gtk::ComboBox>(d, 1888)->set_active(2); // manual limits
        ControlAs<Gtk::Entry>(d, 1893)->set_text("-5");
        ControlAs<Gtk::Entry>(d, 1892)->set_text("50");
        EXPECT_TRUE(ControlAs<Gtk::Widget>(d, 1892)->is_sensitive());
        Click(d, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(world->page->EditGraphYAxisOptions({graph}, true));
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_TRUE(graph->IsRightYAxisShown());
    EXPECT_EQ(graph->mRightYLabel, L"Force (N)");
    const SYAxisDlgOptions right = GetSGUIGraphCartesianMultiDlgOptions(graph).m_RightYAxis;
    EXPECT_EQ(right.m_Min, -5.0);
    EXPECT_EQ(right.m_Max, 50.0);
}

TEST_F(DoubleYTest, HelpOpensTheAxisPageAndLeavesTheWindowOpen) {
    SGUIGraphCartesianMultiDlgOptions record = GetSGUIGraphCartesianMultiDlgOptions(graph);
    LXDoubleYOptionsDlg dialog(record);
    int responses = 0;
    dialog.signal_response().connect([&responses](int) { ++responses; });
    const HelpPageOpener before = SetHelpPageOpener([](const std::wstring&) {});
    Click(dialog, LXDialog::kHelpButtonID);
    SetHelpPageOpener(before);
    EXPECT_EQ(OSLastHelpTopic(), 4u);
    EXPECT_EQ(responses, 0);
}

} // namespace
