// The events-with-entry dialog logic.
#include "dialogs/collection/GEventsWithEntryDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"

#include <algorithm>

void GEventsWithEntryDlg::Initialize(SPlatformDialog* dialog, SEventEntryValues* record) {
    m_dialog = dialog;
    m_record = record;
    if (!GASSERT(dialog != nullptr && record != nullptr, L"The entry dialog needs its dialog and record."))
        return;
    // The brain asks for one to three entries; any other count shows what the rows can hold.
    m_count = static_cast<size_t>(std::clamp<int32_t>(record->count, 0, SEventEntryValues::kMaxEntries));
    OSSetControlText(dialog, kInfoText, GetStringByKey(L"IDSX_EWE_DEFAULT_INFO_TEXT"));
    for (size_t i = 0; i < SEventEntryValues::kMaxEntries; ++i) {
        if (i < m_count) {
            OSSetControlText(dialog, kNames[i], record->label[i]);
            OSSetControlText(dialog, kValues[i], record->value[i]);
            OSSetControlText(dialog, kUnits[i], record->units[i]);
        } else {
            for (int32_t id : {kNames[i], kValues[i], kUnits[i]})
                OSShowControl(dialog, id, false);
        }
    }
    OSSetFocus(dialog, kValue1);
}

bool GEventsWithEntryDlg::OnOK() {
    if (m_record == nullptr)
        return false;
    for (size_t i = 0; i < m_count; ++i) {
        std::wstring text;
        OSGetControlText(m_dialog, kValues[i], text);
        if (m_record->numericOnly[i] && !StringToDoubleWithDecimalPoint(text)) {
            MessageBox(GetStringByKey(L"IDSX_EWE_DATATYPE_CONFLICT_WARNING"));
            OSSetFocus(m_dialog, kValues[i]);
            return false;
        }
        m_record->value[i] = text;
    }
    return true;
}

void GEventsWithEntryDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
