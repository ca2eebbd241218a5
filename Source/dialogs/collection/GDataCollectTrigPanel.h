#pragma once
// The triggering page of the data-collection dialog: whether a run waits for a key press or for a
// sensor's reading to cross a value (typed, or taken from a document constant), in which direction,
// and how many samples from before the trigger it keeps. It edits the dialog's working copy of the
// collection settings; the sensors it offers are the brain's sensors that can trigger, in the
// brain's order.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <vector>

class GCollectionRecord;
class GKDXSensor;

class GDataCollectTrigPanel : public GXPlatformDlg {
public:
    enum : int32_t {
        kEnabledCheck = 1837,
        kKeyboardRadio = 1840,
        kSensorRadio = 1845,
        kWarningText = 1849,
        kStartWhenText = 1846,
        kSensorPopup = 1844,
        kIsText = 1839,
        kIncreasingRadio = 1838,
        kDecreasingRadio = 1836,
        kAcrossText = 1832,
        kManualRadio = 1841,
        kValueEdit = 1848,
        kConstantRadio = 1835,
        kConstantPopup = 1834,
        kUnitsText = 1847,
        kCollectText = 1833,
        kPretriggerEdit = 1843,
        kPointsBeforeText = 1842,
        kPretriggerNote = 2432,
    };

    // Stores both, forgets the sensor last taken over, then shows the record.
    void Initialize(SPlatformDialog* dialog, GCollectionRecord* record);
    void SetControls() override;
    // Reads the controls into the record. A sensor row that is no longer among the sensors (one
    // unplugged while the page was open) names no trigger sensor: the record's trigger source
    // becomes 0 and its channel -1, and the sensor controls show the sensors there are now.
    void GetControls() override;
    // Enables the controls by the enable box and the start radios, and words the pretrigger note.
    void UpdateControls();
    // The units of the chosen sensor; another sensor than the one last taken over proposes the
    // middle of its range as trigger value.
    void OnSensorCombo();
    // A constant shows its value and becomes the record's constant; the last entry runs the
    // constants editor.
    void OnConstantCombo();
    void OnKeyboardRadio();
    void OnSensorRadio();
    void OnIncreasingRadio();
    void OnDecreasingRadio();
    void OnManualRadio();
    void OnConstantRadio();
    void OnEnabledCheck();
    void OnPretriggerChanged();
    bool OnOK() override;
    void OnHelp() override;

    int32_t GetSelectedSensorIndex() const { return m_selectedSensorIndex; }

private:
    // The enable box's state and the sensor popup's rows from the sensors there are now: the box
    // stays on only while some sensor can trigger.
    void FillSensorControls(const std::vector<GKDXSensor*>& sensors, bool enabled);

    GCollectionRecord* m_record = nullptr; // not owned: the dialog's working copy
    int32_t m_selectedSensorIndex = -1;
    std::vector<int32_t> m_startRadios;
    std::vector<int32_t> m_directionRadios;
    std::vector<int32_t> m_valueRadios;
};
