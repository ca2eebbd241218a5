// The data-sets page: the tree of target data sets, the new-data-set choice and their check.
#include "dialogs/columns/GDataSetsPanel.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/SColumnOptions.h"

#include <cmath>

namespace {

// The record keeps the targets as numbers; only whole numbers in the id range name data sets.
std::vector<uint32_t> IDsOf(const std::vector<double>& numbers) {
    std::vector<uint32_t> ids;
    for (double n : numbers)
        if (n >= 0 && n <= 4294967295.0 && n == std::floor(n))
            ids.push_back(static_cast<uint32_t>(n));
    return ids;
}

} // namespace

void GDataSetsPanel::Initialize(SPlatformDialog* dialog, SColumnOptions* options) {
    m_dialog = dialog;
    m_options = options;
    m_offered = options ? IDsOf(options->m_dialogNumbers) : std::vector<uint32_t>();
}

void GDataSetsPanel::SetControls() {
    if (!m_options)
        return;
    OSSetCheckState(m_dialog, kAddToNew, m_options->m_bDialogFlag);
    OSSetControlText(m_dialog, kNewDataSetName, m_options->m_dialogText);
    OnAddToNewCheck();
    OSSetColumnTree(m_dialog, kDataSetTree, m_offered, {}, IDsOf(m_options->m_dialogNumbers), 0);
    OSSetControlText(m_dialog, kInstructions, GetStringByKey(L"IDSX_DATASET_INSTRUCTIONS"));
}

void GDataSetsPanel::GetControls() {
    if (!m_options)
        return;
    std::vector<uint32_t> chosen;
    OSGetColumnTreeSelection(m_dialog, kDataSetTree, chosen);
    m_options->m_dialogNumbers.assign(chosen.begin(), chosen.end());
    if (chosen.size() >= 2) {
        // Each new column takes its own data set's colour and style.
        m_options->m_displayOptions.m_bUseColor = false;
        m_options->m_displayOptions.m_bUsePointStyle = false;
    }
    m_options->m_bDialogFlag = OSGetCheckState(m_dialog, kAddToNew);
    OSGetControlText(m_dialog, kNewDataSetName, m_options->m_dialogText);
}

int32_t GDataSetsPanel::Validate() {
    if (!m_options)
        return 0;
    switch (ValidateDataSetChoice(*m_options)) {
    case 0:
        return 0;
    case 1:
        OSEditSetSelectionIndex(m_dialog, kNewDataSetName, 0, -1);
        return kNewDataSetName;
    default:
        return kDataSetTree;
    }
}

void GDataSetsPanel::OnHelp() {
    OSDisplayHTMLHelpPage(10);
}

void GDataSetsPanel::OnAddToNewCheck() {
    OSEnableControl(m_dialog, kNewDataSetName, OSGetCheckState(m_dialog, kAddToNew));
}
