// The options window of one column shows the column's own settings: for every column of every fixture
// document, opened in the main window, the window its options open in (manual, calculated, FFT or
// histogram) has a selection in each pop-up the user may change, so that no setting of a single column
// shows as mixed.
#include "GuiDialogSupport.h"
#include "GuiDocumentWindowTest.h"
#include "RoundTripSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/columns/LXCalcColumnOptsDlg.h"
#include "Linux/gtk/dialogs/columns/LXFFTHistColumnOptsDlg.h"
#include "Linux/gtk/dialogs/columns/LXManualColumnOptsDlg.h"
#include "app/GDocument.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "dialogs/columns/GManualColumnDefPanel.h"

#include <gtest/gtest.h>
#include <gtkmm/combobox.h>

#include <string>
#include <vector>

namespace {

class GuiColumnOptionsShownTest : public GuiDocumentWindowTest {};

// A pop-up of a fixture's column that shows no entry, with the reason.
struct SNoEntry {
    const char* fixture;
    const wchar_t* column;
    int32_t popup;
    const char* reason;
};
const SNoEntry kShownWithoutEntry[] = {
    {"documents/table/table.ckdx", L"Date", GManualColumnDefPanel::kTimeFormat,
     "a date column that holds a time-of-day format (hh:mm:ss), which the date formats do not list"},
};

bool ShownWithoutEntry(const std::string& fixture, const std::wstring& column, int32_t popup) {
    for (const SNoEntry& entry : kShownWithoutEntry)
        if (fixture == entry.fixture && column == entry.column && popup == entry.popup)
            return true;
    return false;
}

// The pop-ups of the window the user may change that show no entry, by control id; the window is
// cancelled.
std::vector<int32_t> PopupsWithoutSelection(LXDialog& dialog) {
    std::vector<int32_t> empty;
    for (const auto& [id, widget] : dialog.m_controls)
        if (auto* combo = dynamic_cast<Gtk::ComboBox*>(widget); combo != nullptr && combo->get_visible() &&
                                                                combo->is_sensitive() &&
                                                                combo->get_active_row_number() < 0)
            empty.push_back(id);
    guidialog::Click(dialog, LXDialog::kCancelButtonID);
    return empty;
}

} // namespace

TEST_F(GuiColumnOptionsShownTest, EveryColumnsOwnOptionsWindowShowsASelectionInEachPopup) {
    StScriptMessageBoxes boxes;
    std::vector<int32_t> empty;
    bool shown = false;
    const auto answer = [&](LXDialog& dialog) {
        shown = true;
        empty = PopupsWithoutSelection(dialog);
    };
    std::vector<sigc::connection> waits;
    size_t columns = 0;
    for (const std::string& fixture : FixtureDocuments()) {
        SCOPED_TRACE(fixture);
        if (!OpenShown(UTF8ToWideString(FixturePath(fixture))) ||
            document->GetFileRef().GetPathName() != UTF8ToWideString(FixturePath(fixture)))
            continue; // a fragment
        GDataWorld& world = *app->GetDataWorld();
        for (uint32_t set : world.GetChildIDsOfType(kTypeDataSet))
            for (uint32_t id : world.GetColumnIDsInDataSet(set)) {
                auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
                if (column == nullptr)
                    continue;
                SCOPED_TRACE(WideToUTF8String(column->GetName()));
                shown = false;
                empty.clear();
                waits = {guidialog::WhenShown<LXManualColumnOptsDlg>(answer),
                         guidialog::WhenShown<LXCalcColumnOptsDlg>(answer),
                         guidialog::WhenShown<LXFFTHistColumnOptsDlg>(answer)};
                // The shell's own windows for the column's options alone: a damaged fixture's report
                // stays scripted.
                const DialogResponder previous = SetDialogResponder(RunShellDialog);
                world.EditColumn(&id);
                SetDialogResponder(previous);
                for (sigc::connection& wait : waits)
                    wait.disconnect();
                RunMainLoopFor(20);
                EXPECT_TRUE(shown) << "no options window";
                for (const int32_t popup : empty)
                    if (!ShownWithoutEntry(fixture, column->GetName(), popup))
                        ADD_FAILURE() << "the pop-up " << popup << " shows no entry";
                ++columns;
            }
    }
    EXPECT_GT(columns, 20u);
}
