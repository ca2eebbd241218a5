// The full-spectrum page of the data-collection dialog: filling its controls and reading them back.
#include "dialogs/GDataCollectFullSpectrumPanel.h"

#include "collect/GCollectionRecord.h"

void GDataCollectFullSpectrumPanel::Initialize(SPlatformDialog* dialog, GCollectionRecord* record) {
    m_dialog = dialog;
    m_record = record;
    SetControls();
}

void GDataCollectFullSpectrumPanel::SetControls() {}

void GDataCollectFullSpectrumPanel::GetControls() {}
