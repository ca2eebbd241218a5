/*
 * Checks a column's error-bar constant and picks the help page, working on an options record that
 * the caller owns and may leave null.
 */
#include "dialogs/GColumnOptionsPanel.h"

#include "core/OSDialogControls.h"
#include "data/SColumnDisplayOptions.h"

#include <cmath>

GColumnOptionsPanel::GColumnOptionsPanel(SPlatformDialog* dialog, SColumnDisplayOptions* options,
                                         bool firstHelp, bool secondHelp)
    : GXPlatformDlg(dialog), m_options(options), fFirstHelp(firstHelp), fSecondHelp(secondHelp) {}

int32_t GColumnOptionsPanel::ValidateOptions() {
    // The constant matters only when error calculations are on and set to a constant; otherwise
    // even a NaN passes.
    if (m_options && m_options->m_bUseErrorCalculations && m_options->m_bErrorConstant &&
        !std::isfinite(m_options->m_errorValue))
        return 1510;
    return 0;
}

void GColumnOptionsPanel::OnHelp() {
    // The first flag wins when both are set.
    OSDisplayHTMLHelpPage(fFirstHelp ? 43 : fSecondHelp ? 38 : 9);
}
