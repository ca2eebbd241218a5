#pragma once
// The logic of the digital-events page of the data-collection dialog: whether the run ends when the
// user stops it or after a number of events, and that number. It edits the dialog's working copy of
// the collection settings; the record's validation checks the number.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <vector>

class GCollectionRecord;

// Control ids of the digital-events page.
enum : int32_t {
    kDigitalPanelModePopup = 2352,
    kDigitalPanelEndOnStop = 1783,
    kDigitalPanelEndAfter = 1778,
    kDigitalPanelNumEvents = 1782,
    kDigitalPanelEndCaption = 1779,
    kDigitalPanelEventsCaption = 1780,
    kDigitalPanelInfo = 1781,
};

class GDataCollectionDigitalPanel : public GXPlatformDlg {
public:
    GDataCollectionDigitalPanel() = default;
    ~GDataCollectionDigitalPanel() override = default;

    void Initialize(SPlatformDialog* dialog, GCollectionRecord* record);
    void SetControls() override;
    void GetControls() override;

    void OnEndAfterRadio();
    void OnEndOnStopRadio();
    // The number of events can be typed only while the run ends after a number of events.
    void EnableNumEventsEdit();

private:
    GCollectionRecord* m_record = nullptr; // not owned
    std::vector<int32_t> fRadioGroup;      // end on stop, end after
};
