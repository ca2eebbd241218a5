// The data-collection dialog's logic: the working copy, accepting it on OK, and help.
#include "dialogs/collection/GDataCollectionDialog.h"

#include "collect/brain/GKDXBrain.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTypedField.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/collection/GDataCollectFullSpectrumPanel.h"

#include <limits>
#include <utility>

namespace {

constexpr char kSourceFile[] = "GDataCollectionDialog";

struct SProblemPlace {
    int32_t result;
    int32_t page;
    size_t panel;
    int32_t control;
};

constexpr SProblemPlace kProblemPlaces[] = {
    {1, GDataCollectionDialog::kTriggerPage, GDataCollectionDialog::kTriggerPanel,
     GDataCollectionDialog::kPretriggerEdit},
    {2, GDataCollectionDialog::kTriggerPage, GDataCollectionDialog::kTriggerPanel,
     GDataCollectionDialog::kTriggerValueEdit},
    {3, GDataCollectionDialog::kTriggerPage, GDataCollectionDialog::kTriggerPanel,
     GDataCollectionDialog::kTriggerConstantPopup},
    {4, GDataCollectionDialog::kModePage, GDataCollectionDialog::kEWEPanel,
     GDataCollectionDialog::kEWEFirstNameEdit},
    {5, GDataCollectionDialog::kModePage, GDataCollectionDialog::kEWEPanel,
     GDataCollectionDialog::kEWESecondNameEdit},
    {6, GDataCollectionDialog::kModePage, GDataCollectionDialog::kEWEPanel,
     GDataCollectionDialog::kEWEThirdNameEdit},
    {7, GDataCollectionDialog::kModePage, GDataCollectionDialog::kEWEPanel,
     GDataCollectionDialog::kEWEFirstNameEdit},
    {8, GDataCollectionDialog::kModePage, GDataCollectionDialog::kEWEPanel,
     GDataCollectionDialog::kEWESecondNameEdit},
    {9, GDataCollectionDialog::kModePage, GDataCollectionDialog::kEWEPanel,
     GDataCollectionDialog::kEWEThirdNameEdit},
    {10, GDataCollectionDialog::kModePage, GDataCollectionDialog::kSelectedEventsPanel,
     GDataCollectionDialog::kSelectedEventsNameEdit},
    {11, GDataCollectionDialog::kModePage, GDataCollectionDialog::kTimePanel,
     GDataCollectionDialog::kSamplesPerUnitEdit},
    {12, GDataCollectionDialog::kModePage, GDataCollectionDialog::kTimePanel,
     GDataCollectionDialog::kLengthEdit},
    {13, GDataCollectionDialog::kModePage, GDataCollectionDialog::kDigitalPanel,
     GDataCollectionDialog::kDigitalEventCountEdit},
};

// Refusal of a sensor trigger without its sensor: the triggering page's sensor popup.
constexpr int32_t kTriggerSensorGone = -1;

// A time-based run that starts on a sensor's reading names the sensor by its source and channel;
// the triggering page clears both when the sensor it listed has gone.
bool IsTriggerSensorMissing(const GCollectionRecord& record) {
    return record.m_collectionMode == GCollectionRecord::kModeTime && record.m_bTriggerEnabled &&
           !record.m_bKDXFastStart &&
           (record.m_triggerRecord.m_triggerSourceID == 0 || record.m_triggerRecord.m_triggerChannel < 0);
}

} // namespace

void GDataCollectionDialog::Initialize(SPlatformDialog* dialog, GCollectionRecord* record) {
    m_dialog = dialog;
    m_record = record;
    if (!Assert(record != nullptr, kSourceFile, "Initialize", __LINE__, L"No record"))
        return;
    m_workingRecord = *record;
    m_panelHosts.fill(dialog);
    const GKDXBrain* brain = FindKDXBrain();
    if (brain != nullptr && brain->IsCollecting())
        OSEnableControl(m_dialog, kOKButton, false);
}

void GDataCollectionDialog::ShowProblem(int32_t result) {
    if (result == kTriggerSensorGone) {
        // Validate spoke for every other refusal; this one says why itself.
        MessageBox(GetStringByKey(L"IDSX_TRIGGER_SENSOR_GONE"));
        OSSetActivePageIndex(m_dialog, kTriggerPage);
        OSSetFocus(m_panelHosts[kTriggerPanel], kTriggerSensorPopup);
        return;
    }
    for (const SProblemPlace& place : kProblemPlaces) {
        if (place.result != result)
            continue;
        OSSetActivePageIndex(m_dialog, place.page);
        SPlatformDialog* host = m_panelHosts[place.panel];
        if (result == 11) {
            // Both rate fields restart from 1; the working copy keeps its refused value until the
            // time-based page is read again.
            OSSetControlText(host, kSamplesPerUnitEdit, L"1");
            OSSetControlText(host, kUnitsPerSampleEdit, L"1");
        }
        OSSetFocus(host, place.control);
        return;
    }
}

bool GDataCollectionDialog::TypedRatesTaken() {
    if (m_workingRecord.m_collectionMode != GCollectionRecord::kModeTime)
        return true;
    // Both rates are typed: each takes a number above 0. A zero would otherwise stand for one unit
    // per sample while the field still shows it.
    SPlatformDialog* host = m_panelHosts[kTimePanel];
    // The rate first: a rate typed past a double shows its period as 0, and the refusal belongs on
    // the field typed in.
    for (const auto& [field, caption] : {std::pair{kSamplesPerUnitEdit, kSamplesPerUnitCaption},
                                         std::pair{kUnitsPerSampleEdit, kUnitsPerSampleCaption}}) {
        bool shown = false; // a page without the field has nothing typed in it
        OSIsControlEnabled(host, field, &shown);
        if (!shown)
            continue;
        // An empty field leaves the rate the record holds; a negative one cannot be typed (the
        // filter drops the sign) and the record's own check refuses it.
        std::wstring text;
        OSGetControlText(host, field, text);
        const double value = ReadTypedFieldNumber(host, field);
        if (text.empty() || value < 0.0)
            continue;
        std::wstring name;
        OSGetControlText(host, caption, name);
        if (!TakeTypedPositiveNumber(host, field, name, value, kHugeValue)) {
            OSSetActivePageIndex(m_dialog, kModePage);
            OSSetFocus(host, field);
            return false;
        }
    }
    return true;
}

bool GDataCollectionDialog::TypedSpectrumCountTaken() {
    if (m_workingRecord.m_collectionMode != GCollectionRecord::kModeFullSpectrum)
        return true;
    SPlatformDialog* host = m_panelHosts[kFullSpectrumPanel];
    const int32_t field = kFullSpectrumPanelStoreMax;
    // Text that is no number, or a count past what the record holds, would otherwise be dropped or
    // cut to the edge without a word.
    if (TakeTypedNumber(host, field, GetStringByKey(L"IDSX_FIELD_KEEP_AT_MOST"),
                        ReadTypedFieldNumber(host, field), 0.0,
                        static_cast<double>(std::numeric_limits<int32_t>::max()), true))
        return true;
    OSSetActivePageIndex(m_dialog, kModePage);
    OSSetFocus(host, field);
    return false;
}

bool GDataCollectionDialog::OnOK() {
    if (!Assert(m_record != nullptr, kSourceFile, "OnOK", __LINE__, L"No record"))
        return false;
    if (!TypedRatesTaken() || !TypedSpectrumCountTaken())
        return false;
    int32_t result = m_workingRecord.Validate();
    if (result == 0 && IsTriggerSensorMissing(m_workingRecord))
        result = kTriggerSensorGone;
    if (result != 0) {
        ShowProblem(result);
        return false;
    }
    *m_record = m_workingRecord;
    return true;
}

void GDataCollectionDialog::OnHelp() {
    switch (OSGetActivePageIndex(m_dialog)) {
    case kModePage:
        switch (m_workingRecord.m_collectionMode) {
        case GCollectionRecord::kModeTime:
            OSDisplayHTMLHelpPage(70);
            break;
        case GCollectionRecord::kModeEventsWithEntry:
            OSDisplayHTMLHelpPage(71);
            break;
        case GCollectionRecord::kModeSelectedEvents:
            OSDisplayHTMLHelpPage(72);
            break;
        case GCollectionRecord::kModeDigitalEvents:
            OSDisplayHTMLHelpPage(73);
            break;
        case GCollectionRecord::kModeFullSpectrum:
            OSDisplayHTMLHelpPage(147);
            break;
        default:
            break;
        }
        break;
    case kTriggerPage:
        OSDisplayHTMLHelpPage(74);
        break;
    default:
        break;
    }
}
