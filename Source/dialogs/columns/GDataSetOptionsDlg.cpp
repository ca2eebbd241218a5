// The data-set options dialog: showing the record, and OK's checks of the name.
#include "dialogs/columns/GDataSetOptionsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

// Shows one data set's record in the controls and, on OK, writes the name, comments and hidden
// state back before checking the name. Initialize has to come first, since it stores the dialog
// and the record that OnOK works on; without a record OnOK returns false. Collection time and
// source are for display only: nothing reads them back.
void GDataSetOptionsDlg::Initialize(SPlatformDialog* dialog, SDataSetOptions* record) {
    m_dialog = dialog;
    m_record = record;
    if (!m_record)
        return;
    OSSetControlText(m_dialog, kName, m_record->m_name);
    OSSetFocus(m_dialog, kName);
    OSSetControlText(m_dialog, kComments, m_record->m_comments);
    OSSetControlText(m_dialog, kCollectionTime, m_record->m_creationTime);
    // A data set never collected carries the blank text for its time.
    const bool hasTime =
        !m_record->m_creationTime.empty() && m_record->m_creationTime != GetStringByKey(L"IDSX_BLANK");
    OSShowControl(m_dialog, kCollectionTime, hasTime);
    OSShowControl(m_dialog, kCollectionTimeLabel, hasTime);
    OSSetControlText(m_dialog, kSourceName, m_record->m_sourceName);
    const bool hasSource = !m_record->m_sourceName.empty();
    OSShowControl(m_dialog, kSourceName, hasSource);
    OSShowControl(m_dialog, kSourceNameLabel, hasSource);
    OSSetCheckState(m_dialog, kHide, m_record->m_bHidden);
}

bool GDataSetOptionsDlg::OnOK() {
    if (!m_record)
        return false;
    // The record is filled before the name is checked, so after a refusal it already holds the
    // typed values.
    OSGetControlText(m_dialog, kName, m_record->m_name);
    OSGetControlText(m_dialog, kComments, m_record->m_comments);
    m_record->m_bHidden = OSGetCheckState(m_dialog, kHide);
    if (m_record->m_name.empty()) {
        MessageBox(GetStringByKey(L"IDSX_EMPTY_NAME_ERROR"));
        return false;
    }
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    // Without a data world there are no names to compare with, so the typed name is accepted.
    if (!Assert(world != nullptr, "GDataSetOptionsDlg.cpp", "OnOK", __LINE__))
        return true;
    const GDataSet* named = world->GetDataSet(m_record->m_name);
    // An unchanged name finds the edited data set itself, and that match must not raise the
    // question.
    if (named == nullptr || named == m_record->m_dataSet)
        return true;
    // Two data sets may share a name, but only when the user says so.
    return YesNo(GetStringByKey(L"IDSX_NAMES_MUST_BE_UNIQUE_WARNING"));
}

void GDataSetOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(30);
}
