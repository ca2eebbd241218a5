// The select-names dialog of the platform. Until its window exists the record goes to the dialog
// responder (tests play the user through it; without one the dialog is cancelled). On OK the name
// list keeps only the chosen names.
#include "core/OSDialogs.h"
#include "data/SSelectNamesDlgOptions.h"

bool OSSelectNamesDialog(SSelectNamesDlgOptions& options) {
    if (!AnswerDialog("OSSelectNamesDialog", &options))
        return false;
    std::vector<std::wstring> chosen;
    for (int32_t index : options.m_chosen)
        if (index >= 0 && static_cast<size_t>(index) < options.m_names.size())
            chosen.push_back(options.m_names[static_cast<size_t>(index)]);
    options.m_names = chosen;
    return true;
}
