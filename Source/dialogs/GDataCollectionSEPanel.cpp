// The selected-events page of the data-collection dialog: filling its controls and reading them back.
#include "dialogs/GDataCollectionSEPanel.h"

#include "collect/GCollectionRecord.h"

void GDataCollectionSEPanel::Initialize(SPlatformDialog* dialog, GCollectionRecord* record) {
    m_dialog = dialog;
    m_record = record;
    SetControls();
}

void GDataCollectionSEPanel::SetControls() {}

void GDataCollectionSEPanel::GetControls() {}

void GDataCollectionSEPanel::OnUseTimeCheck() {}
