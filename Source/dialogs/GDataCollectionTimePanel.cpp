// The time-based page of the data-collection dialog: filling its controls, its handlers and the
// sample count and warnings shown while the user types.
#include "dialogs/GDataCollectionTimePanel.h"

#include "collect/GCollectionRecord.h"

void GDataCollectionTimePanel::Initialize(SPlatformDialog* dialog, GCollectionRecord* record) {
    fHandlersEnabled = false;
    m_dialog = dialog;
    m_record = record;
    SetControls();
    fHandlersEnabled = true;
}

void GDataCollectionTimePanel::SetControls() {}

void GDataCollectionTimePanel::GetControls() {}

void GDataCollectionTimePanel::OnLengthChanged() {}

void GDataCollectionTimePanel::OnLengthUnitsChanged() {}

void GDataCollectionTimePanel::OnDeltaTChanged() {}

void GDataCollectionTimePanel::OnSampleRateChanged() {}

void GDataCollectionTimePanel::OnContinuousCheck() {}

void GDataCollectionTimePanel::OnSampleAtZeroCheck() {}

void GDataCollectionTimePanel::UpdateSampleInfo() {}

std::wstring GDataCollectionTimePanel::GetSampleString(double, int32_t) const {
    return std::wstring();
}

void GDataCollectionTimePanel::SetSamplesPerUnitCaption(int32_t) {}

void GDataCollectionTimePanel::SetUnitsPerSampleCaption(int32_t) {}
