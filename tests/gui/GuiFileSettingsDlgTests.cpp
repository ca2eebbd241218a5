// The file-settings window: its title names the document as it is (a "%s" in the name stays), the
// angle unit and graph-match controls play through the logic, and graph matching without a model is
// refused with the dialog left open. Opened through the File menu's item and its launcher.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/preferences/LXFileSettingsDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "app/SFileSettings.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"

#include <gtest/gtest.h>
#include <gtkmm/togglebutton.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using guidialog::Click;
using guidialog::ControlAs;
using guidialog::WhenShown;
using D = GFileSettingsDlg;

// A null from ControlAs reads as off, so an EXPECT_FALSE on this helper would also pass for an id
// with no such button. Only the EXPECT_TRUE checks prove that a control exists.
bool IsOn(LXDialog& dialog, int32_t id) {
    auto* button = ControlAs<Gtk::ToggleButton>(dialog, id);
    return button != nullptr && button->get_active();
}

// GTK's is_sensitive gives the effective state, so a control inside a greyed container also
// answers false, even if its own flag is still on.
bool IsSensitive(LXDialog& dialog, int32_t id) {
    Gtk::Widget* widget = dialog.GetControlWidget(id);
    return widget != nullptr && widget->is_sensitive();
}

class FileSettingsDlgTest : public guidialog::AppWindowTest {};

} // namespace

TEST_F(FileSettingsDlgTest, TheMenuItemOpensItTitledWithTheDocumentsNameAsItIs) {
    // The name carries "%s", "%d" and an underscore. If the finished title were used as a format
    // string, or the name taken for one, these would be swallowed or replaced and the comparison
    // at the end would fail.
    app->GetDocument()->GetFileRef() =
        GFileRef(Wide(MakeTestFolder("file-settings")) + L"/Lab_1 100%s %d.ckdx");
    ASSERT_TRUE(IsMenuItemEnabled(L"fset"));
    std::string title;
    // The handler has to be in place before the dispatch, because it plays the dialog while the
    // dialog is up. The title is copied out for the check afterwards; if no dialog opens, it stays
    // empty and that check fails.
    WhenShown<LXFileSettingsDlg>([&](LXFileSettingsDlg& dialog) {
        title = dialog.get_title();
        RunMainLoopFor(100);
        SaveScreenShot("file-settings");
        Click(dialog, 10001);
    });
    GMenuDispatcher().Dispatch(L"fset");
    DeliverAllPendingMessages();
    EXPECT_EQ(title, "File Settings for Lab_1 100%s %d.ckdx");
}

TEST_F(FileSettingsDlgTest, TheControlsPlayThroughTheLogicAndOKStoresThem) {
    SFileSettings settings;
    // Both values start as the opposite of what is expected at the end, so the zeros read back can
    // only come from the clicks below.
    settings.m_useRadians = 1;
    settings.m_showGraphMatch = 1;
    WhenShown<LXFileSettingsDlg>([&](LXFileSettingsDlg& dialog) {
        EXPECT_TRUE(IsOn(dialog, D::kRadiansRadio));
        EXPECT_FALSE(IsOn(dialog, D::kDegreesRadio));
        // The radio that is on stays on when clicked again.
        Click(dialog, D::kRadiansRadio);
        EXPECT_TRUE(IsOn(dialog, D::kRadiansRadio));
        EXPECT_FALSE(IsOn(dialog, D::kDegreesRadio));
        Click(dialog, D::kDegreesRadio);
        EXPECT_TRUE(IsOn(dialog, D::kDegreesRadio));
        EXPECT_FALSE(IsOn(dialog, D::kRadiansRadio));
        // Graph matching off greys its models and sections, their states kept.
        for (int32_t id : {D::kGraphMatchConstantBox, D::kGraphMatchLinearBox, D::kGraphMatchQuadraticBox,
                           D::kGraphMatchSectionsPopup})
            EXPECT_TRUE(IsSensitive(dialog, id)) << id;
        // Linear has to be clicked before graph matching goes off, since the box is greyed
        // afterwards. The settings above leave this box at its default, and one click is expected
        // to turn it off, while the untouched constant box stays on.
        Click(dialog, D::kGraphMatchLinearBox);
        Click(dialog, D::kShowGraphMatchBox);
        for (int32_t id : {D::kGraphMatchConstantBox, D::kGraphMatchLinearBox, D::kGraphMatchQuadraticBox,
                           D::kGraphMatchSectionsPopup})
            EXPECT_FALSE(IsSensitive(dialog, id)) << id;
        EXPECT_TRUE(IsOn(dialog, D::kGraphMatchConstantBox));
        EXPECT_FALSE(IsOn(dialog, D::kGraphMatchLinearBox));
        Click(dialog, 10000);
    });
    // The handler above runs inside this call. By the time it returns, OK has written the controls
    // into the record, greyed boxes included: constant 1 and linear 0.
    EXPECT_TRUE(OSFileSettingsDialog(settings));
    EXPECT_EQ(settings.m_useRadians, 0);
    EXPECT_EQ(settings.m_showGraphMatch, 0);
    EXPECT_EQ(settings.m_graphMatchUseConstant, 1);
    EXPECT_EQ(settings.m_graphMatchUseLinear, 0);
}

TEST_F(FileSettingsDlgTest, GraphMatchWithoutAModelIsRefusedAndTheDialogStaysOpen) {
    SFileSettings settings;
    settings.m_showGraphMatch = 1;
    settings.m_graphMatchUseConstant = 0;
    settings.m_graphMatchUseLinear = 0;
    settings.m_graphMatchUseQuadratic = 0;
    StScriptMessageBoxes boxes;
    bool refusedKeptOpen = false;
    WhenShown<LXFileSettingsDlg>([&](LXFileSettingsDlg& dialog) {
        Click(dialog, 10000);
        // Read between the two clicks, so the one box counted belongs to OK. The count is still 1
        // after the dialog ends, which shows that Cancel raised no message.
        refusedKeptOpen = boxes.Requests().size() == 1;
        // A refused OK keeps the run going: Cancel ends it.
        Click(dialog, 10001);
    });
    // False comes from the Cancel click; an accepted OK would have answered true, as in the test
    // above.
    EXPECT_FALSE(OSFileSettingsDialog(settings));
    EXPECT_TRUE(refusedKeptOpen);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_MUST_CHECK_A_GRAPH_MATCH_GRAPH_TYPE"));
}
