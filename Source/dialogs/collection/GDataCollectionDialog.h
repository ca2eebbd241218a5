#pragma once
// The data-collection dialog's logic: it works on a copy of the collection settings, which the
// panels of its pages edit (in time-based mode the time-based page and the triggering page, in the
// other modes the one page of the mode), checks the copy on OK and only then hands it to the
// caller. A problem keeps the dialog open on the page and control that can fix it. While a
// collection runs the dialog can only be cancelled.
//
// GUI thread only.

#include "collect/settings/GCollectionRecord.h"
#include "core/GXPlatformDlg.h"

#include <array>
#include <cstdint>

class GDataCollectionTimePanel;

class GDataCollectionDialog : public GXPlatformDlg {
public:
    enum : int32_t {
        kOKButton = 10000,
        // Controls of the mode pages that a refused OK points at.
        kLengthEdit = 1816,
        kSamplesPerUnitEdit = 1823,
        kUnitsPerSampleEdit = 1826,
        kSamplesPerUnitCaption = 1824,
        kUnitsPerSampleCaption = 1827,
        kEWEFirstNameEdit = 1785,
        kEWESecondNameEdit = 1791,
        kEWEThirdNameEdit = 1797,
        kSelectedEventsNameEdit = 1806,
        kDigitalEventCountEdit = 1782,
        // The triggering page's controls it points at.
        kTriggerSensorPopup = 1844,
        kTriggerConstantPopup = 1834,
        kTriggerValueEdit = 1848,
        kPretriggerEdit = 1843,
    };
    // The page of each mode's panel, and the triggering page of time-based mode.
    enum : int32_t { kModePage = 0, kTriggerPage = 1 };
    // The panels whose controls the dialog reaches, in this order.
    enum : size_t {
        kTimePanel,
        kEWEPanel,
        kSelectedEventsPanel,
        kDigitalPanel,
        kFullSpectrumPanel,
        kTriggerPanel,
        kPanelCount
    };

    // Stores both and takes a copy of the caller's record to work on; OK is disabled while a
    // collection runs.
    void Initialize(SPlatformDialog* dialog, GCollectionRecord* record);
    // Checks the working copy: accepted, it is copied into the caller's record and the answer is
    // true; refused, the page and control of the problem are shown and the answer is false. A
    // sensor trigger whose sensor has gone since the triggering page was read is refused too,
    // on the triggering page.
    bool OnOK() override;
    // The help page of the page shown.
    void OnHelp() override;

    // The copy the panels edit.
    GCollectionRecord& GetWorkingRecord() { return m_workingRecord; }
    // The time-based page's panel, which knows the rate field the user typed in; without it both
    // rate fields are judged alike.
    void SetTimePanel(const GDataCollectionTimePanel* panel) { m_timePanel = panel; }

private:
    // Shows the page of a refusal's code and gives its control the focus; a code of no page
    // changes nothing.
    void ShowProblem(int32_t result);
    // Whether the rates typed on the time-based page are numbers above 0 that a collection takes;
    // the first that is not, the field typed in first, has been refused with a word, the page
    // showing it.
    bool TypedRatesTaken();
    // Whether the count of spectra typed on the full-spectrum page is a whole number from 0 that the
    // record's count holds; if not it has been refused with a word, the field focused.
    bool TypedSpectrumCountTaken();
    // Whether the number of events typed on the digital-events page, while the run ends after them,
    // is a whole number from 1; if not it has been refused with a word, the field focused.
    bool TypedDigitalEventsTaken();
    // Whether the numbers typed on the triggering page, while triggering is on, are taken: the samples
    // kept from before the trigger a whole number from 0 to the most a run collects, the value to
    // trigger across (while it is typed) a number within the magnitudes a value keeps; the first that
    // is not has been refused with a word naming the field, the page showing it.
    bool TypedTriggerFieldsTaken();
    // Whether the duration typed on the time-based page is a number above 0; if not it has been
    // refused with a word that names the field.
    bool TypedLengthTaken();
    // Whether each column name of the events page in use is filled in and holds no separator or
    // quote; the first that is not has been refused, named by its caption, the field focused.
    bool TypedNamesTaken();

    GCollectionRecord* m_record = nullptr; // not owned: the caller's record
    GCollectionRecord m_workingRecord;
    const GDataCollectionTimePanel* m_timePanel = nullptr; // not owned
    // The platform dialog of each panel: all of them live in this one dialog.
    std::array<SPlatformDialog*, kPanelCount> m_panelHosts{};
};
