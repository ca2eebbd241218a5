#pragma once
// The logic of the selected-events page of the data-collection dialog: whether the event column is
// the event's time (and in which unit) or a column the user names, and averaging. It edits the
// dialog's working copy of the collection settings.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

class GCollectionRecord;

// Control ids of the selected-events page.
enum : int32_t {
    kSEPanelModePopup = 2351,
    kSEPanelUseTime = 1814,
    kSEPanelTimeUnitsCaption = 1811,
    kSEPanelTimeUnits = 1810,
    kSEPanelNameCaption = 1807,
    kSEPanelName = 1806,
    kSEPanelShortNameCaption = 1809,
    kSEPanelShortName = 1808,
    kSEPanelUnitsCaption = 1813,
    kSEPanelUnits = 1812,
    kSEPanelNameSymbol = 2038,
    kSEPanelShortNameSymbol = 2039,
    kSEPanelUnitsSymbol = 2040,
    kSEPanelInfo = 2482,
    kSEPanelAverage = 1805,
};

class GDataCollectionSEPanel : public GXPlatformDlg {
public:
    GDataCollectionSEPanel() = default;
    ~GDataCollectionSEPanel() override = default;

    void Initialize(SPlatformDialog* dialog, GCollectionRecord* record);
    void SetControls() override;
    void GetControls() override;

    // The use-time box changed: the unit or the column's texts become editable.
    void OnUseTimeCheck();

private:
    GCollectionRecord* m_record = nullptr; // not owned
};
