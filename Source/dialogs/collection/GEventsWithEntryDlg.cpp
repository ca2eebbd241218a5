// The events-with-entry dialog logic.
#include "dialogs/collection/GEventsWithEntryDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"

#include <algorithm>

// Shows the record's entries in up to three rows of controls and writes the edited texts back when
// the user accepts. Initialize must run first: it keeps the dialog, the record and the clamped row
// count that OnOK later works from. The record is edited in place, so its owner must keep it alive
// while the dialog is open.
void GEventsWithEntryDlg::Initialize(SPlatformDialog* dialog, SEventEntryValues* record) {
    m_dialog = dialog;
    fRecord = record;
    if (!GASSERT(dialog != nullptr && record != nullptr, L"The entry dialog needs its dialog and record."))
        return;
    // The brain asks for one to three entries; any other count shows what the rows can hold.
    fCount = static_cast<size_t>(std::clamp<int32_t>(record->count, 0, SEventEntryValues::kMaxEntries));
    OSSetControlText(dialog, kInfoText, GetStringByKey(L"IDSX_EWE_DEFAULT_INFO_TEXT"));
    for (size_t i = 0; i < SEventEntryValues::kMaxEntries; ++i) {
        if (i < fCount) {
            OSSetControlText(dialog, kNames[i], record->label[i]);
            OSSetControlText(dialog, kValues[i], record->value[i]);
            OSSetControlText(dialog, kUnits[i], record->units[i]);
        } else {
            // Rows past the count are hidden, not left blank; with a count of 2, only the third
            // row disappears.
            for (int32_t id : {kNames[i], kValues[i], kUnits[i]})
                OSShowControl(dialog, id, false);
        }
    }
    OSSetFocus(dialog, kValue1);
}

bool GEventsWithEntryDlg::OnOK() {
    if (fRecord == nullptr)
        return false;
    for (size_t i = 0; i < fCount; ++i) {
        std::wstring text;
        OSGetControlText(m_dialog, kValues[i], text);
        // The number check runs only for columns flagged numeric, so other columns accept whatever
        // was typed, including an empty text.
        if (fRecord->numericOnly[i] && !StringToDoubleWithDecimalPoint(text)) {
            MessageBox(GetStringByKey(L"IDSX_EWE_DATATYPE_CONFLICT_WARNING"));
            OSSetFocus(m_dialog, kValues[i]);
            return false;
        }
        fRecord->value[i] = text;
    }
    return true;
}

void GEventsWithEntryDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
