// The digital-events page of the data-collection dialog: filling its controls and reading them back.
#include "dialogs/GDataCollectionDigitalPanel.h"

#include "collect/GCollectionRecord.h"

void GDataCollectionDigitalPanel::Initialize(SPlatformDialog* dialog, GCollectionRecord* record) {
    m_dialog = dialog;
    m_record = record;
    SetControls();
}

void GDataCollectionDigitalPanel::SetControls() {}

void GDataCollectionDigitalPanel::GetControls() {}

void GDataCollectionDigitalPanel::OnEndAfterRadio() {}

void GDataCollectionDigitalPanel::OnEndOnStopRadio() {}

void GDataCollectionDigitalPanel::EnableNumEventsEdit() {}
