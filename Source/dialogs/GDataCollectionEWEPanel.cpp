// The events-with-entry page of the data-collection dialog: filling its controls and reading them back.
#include "dialogs/GDataCollectionEWEPanel.h"

#include "collect/GCollectionRecord.h"

void GDataCollectionEWEPanel::Initialize(SPlatformDialog* dialog, GCollectionRecord* record) {
    m_dialog = dialog;
    m_record = record;
    SetControls();
}

void GDataCollectionEWEPanel::SetControls() {}

void GDataCollectionEWEPanel::GetControls() {}

void GDataCollectionEWEPanel::OnNumColumnsChanged() {}

void GDataCollectionEWEPanel::EnableColumn2Controls(bool) {}

void GDataCollectionEWEPanel::EnableColumn3Controls(bool) {}
