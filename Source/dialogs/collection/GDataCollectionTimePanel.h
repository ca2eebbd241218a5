#pragma once
// The logic of the time-based page of the data-collection dialog: the length and its time unit, the
// time between samples or the sampling rate, sampling at time zero, repeat, continuous collection and
// oversampling. While the user types it shows the sample count and a warning field naming what cannot
// deliver the chosen rate. It edits the dialog's working copy of the collection settings; the dialog
// validates that copy on OK.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <string>

class GCollectionRecord;

// Control ids of the time-based page.
enum : int32_t {
    kTimePanelModePopup = 2349,
    kTimePanelLength = 1816,
    kTimePanelLengthCaption = 1817,
    kTimePanelUnitPopup = 1818,
    kTimePanelRepeat = 1820,
    kTimePanelSampleAtZero = 1825,
    kTimePanelTriggerInfo = 1830,
    kTimePanelContinuous = 1815,
    kTimePanelSliderGroup = 1829,
    kTimePanelRate = 1823,
    kTimePanelRateCaption = 1824,
    kTimePanelDeltaT = 1826,
    kTimePanelDeltaTCaption = 1827,
    kTimePanelOversampling = 1819,
    kTimePanelSampleCountCaption = 1822,
    kTimePanelSampleCount = 1821,
    kTimePanelWarning = 1831,
    kTimePanelTooManyNote = 1499,
};

// What the rate and the time-between-samples fields take, in the time unit: a rate up to the fastest
// any interface or sensor collects (GCollectionRecord::kFastestSampleRate), a time between samples from
// that fastest period on.
double HighestTypedSampleRate(int32_t unit);
double ShortestTypedSamplePeriod(int32_t unit);
// Whether the value lies from lowest to highest, give or take what a bound that is no decimal (the
// shortest period in minutes) reads back as from its text to 12 digits. NaN never does.
bool IsWithinTypedBounds(double value, double lowest, double highest);
// What OK takes in the rate field (rate) or the time-between-samples field, in the time unit: a
// number above 0 from lowest to highest. The field typed in last is judged on the length of the run
// too (length in the unit; 0 or none past a value's magnitudes puts no bound): no period longer than
// the run, no rate slower than one sample over it.
struct STypedRateBounds {
    double lowest = 0.0;
    double highest = 0.0;
};
STypedRateBounds TypedRateBounds(bool rate, int32_t unit, double length, bool typedLast);
bool IsTakenTypedRate(double value, const STypedRateBounds& bounds);

class GDataCollectionTimePanel : public GXPlatformDlg {
public:
    GDataCollectionTimePanel() = default;
    ~GDataCollectionTimePanel() override = default;

    // Binds the panel to the dialog and its working copy and fills the page.
    void Initialize(SPlatformDialog* dialog, GCollectionRecord* record);
    void SetControls() override;
    // Stores the unit, length, sample at zero, repeat, oversampling and the sample count; the time
    // between samples and the continuous flag were stored by their handlers.
    void GetControls() override;

    void OnLengthChanged();
    void OnLengthUnitsChanged();
    void OnDeltaTChanged();
    void OnSampleRateChanged();
    void OnContinuousCheck();
    void OnSampleAtZeroCheck();

    // Refreshes the sample count, the warning field and the too-many-samples note.
    void UpdateSampleInfo();
    // The rate rounded to the decimals, snapped to the whole rates the units are prone to miss; to 12
    // digits where the rounding leaves a rate the field does not take (a small rate rounds to 0).
    std::wstring GetSampleString(double rate, int32_t decimals) const;
    // The field of the length, of the rate or of the time between samples the user typed in last
    // (the other of the two rate fields shows what follows from it); 0 while the user has typed in
    // none since the page was filled.
    int32_t GetTypedTimeField() const { return m_typedField; }
    void SetSamplesPerUnitCaption(int32_t unit);
    void SetUnitsPerSampleCaption(int32_t unit);

private:
    double RunLength() const; // the record's length in its time unit

    GCollectionRecord* m_record = nullptr; // not owned
    bool fHandlersEnabled = false;         // off while the panel rewrites its own controls
    int32_t m_typedField = 0;
    bool fLengthTaken = true; // the length field holds a length OK takes, or has not been typed in
    bool fRateTaken = true;   // the rate or period typed last is one OK takes, or none has been typed
};
