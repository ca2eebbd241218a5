// The build-all test's rows of the handheld's windows.
#include "GuiShippedHandheldRows.h"

#include "GuiDialogSupport.h"
#include "GuiHandheldSupport.h"

#include "Linux/gtk/dialogs/LXOmbrixFileTransportDlg.h"
#include "dialogs/SOmbrixTransportRecord.h"

namespace guidialog {

std::vector<SShippedDialog> HandheldRows() {
    std::vector<SShippedDialog> rows;
    rows.push_back({"handheld file transfer",
                    [] {
                        StStandInHandheld handheld;
                        SOmbrixTransportRecord record;
                        record.m_source = &handheld.Source();
                        record.m_currentFolder = StStandInHandheld::Unit() + L"data/";
                        LXOmbrixFileTransportDlg dialog(record);
                        EXPECT_FALSE(dialog.EndedWhileBuilding());
                        return ControlKinds(dialog);
                    },
                    {{2244, "list"},
                     {2245, "entry"},
                     {2246, "combo"},
                     {2247, "button"},
                     {2248, "button"},
                     {2153, "button"},
                     {10000, "button"},
                     {10001, "button"}}});
    return rows;
}

} // namespace guidialog
