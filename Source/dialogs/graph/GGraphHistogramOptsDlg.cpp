// The histogram graph options dialog's shell: the check on OK, the page remembered and the help pages.
#include "dialogs/graph/GGraphHistogramOptsDlg.h"

#include "core/GHelpTopics.h"
#include "core/OSDialogControls.h"
#include "page/graph/GUIGraphHistogram.h"

#include <atomic>

namespace {

// The page shown at the last OK, for the rest of the run.
std::atomic<int32_t> sLastPage{0};

} // namespace

int32_t GGraphHistogramOptsDlg::GetLastPage() {
    return sLastPage.load();
}

void GGraphHistogramOptsDlg::SetLastPage(int32_t page) {
    sLastPage.store(page);
}

bool GGraphHistogramOptsDlg::OnOK() {
    if (fRecord == nullptr)
        return false;
    if (ValidateSGUIGraphHistogramOptions(*fRecord) != 9)
        return false;
    SetLastPage(OSGetActivePageIndex(m_dialog));
    return true;
}

void GGraphHistogramOptsDlg::OnHelp() {
    const int32_t page = OSGetActivePageIndex(m_dialog);
    OSDisplayHTMLHelpPage(page == 0 ? kGraphHelpPage : page == 1 ? kBinsHelpPage : 0);
}
