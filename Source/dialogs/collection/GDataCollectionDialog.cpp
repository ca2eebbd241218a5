// The data-collection dialog's logic: the working copy, accepting it on OK, and help.
#include "dialogs/collection/GDataCollectionDialog.h"

#include "app/GTypedField.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/collection/GDataCollectFullSpectrumPanel.h"
#include "dialogs/collection/GDataCollectionDigitalPanel.h"
#include "dialogs/collection/GDataCollectionEWEPanel.h"
#include "dialogs/collection/GDataCollectionSEPanel.h"
#include "dialogs/collection/GDataCollectionTimePanel.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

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
    // Both rates are typed: each takes a number above 0, a rate up to the fastest any interface or
    // sensor collects and a time between samples from that fastest period on. A zero would otherwise
    // stand for one unit per sample while the field still shows it, and a rate past the fastest is
    // none a run can keep up with.
    SPlatformDialog* host = m_panelHosts[kTimePanel];
    const int32_t unit = m_workingRecord.m_timeUnit;
    // The field typed in is judged first: the other shows what follows from it, which that field
    // takes whenever the typed value is taken. The typed field alone is judged on the length too (no
    // period longer than the run, no rate slower than one sample over it); a length typed in last is
    // left to the record's check, which shows the length field.
    const int32_t typed = m_timePanel != nullptr ? m_timePanel->GetTypedTimeField() : 0;
    const double length = ConvertSecondsToTimeUnits(m_workingRecord.m_maxDuration, unit);
    std::pair<int32_t, int32_t> fields[] = {{kSamplesPerUnitEdit, kSamplesPerUnitCaption},
                                            {kUnitsPerSampleEdit, kUnitsPerSampleCaption}};
    // A field left empty while the other shows a value OK refuses follows from that value.
    std::wstring rateText;
    OSGetControlText(host, kSamplesPerUnitEdit, rateText);
    if (typed == kUnitsPerSampleEdit || (typed == 0 && rateText.empty()))
        std::swap(fields[0], fields[1]);
    for (const auto& [field, caption] : fields) {
        bool shown = false; // a page without the field has nothing typed in it
        OSIsControlEnabled(host, field, &shown);
        if (!shown)
            continue;
        // A negative value, an emptied field and a text that is no number are refused here too.
        const double value = ReadTypedFieldNumber(host, field);
        const auto [lowest, highest] =
            TypedRateBounds(field == kSamplesPerUnitEdit, unit, length, field == typed);
        if (IsTakenTypedRate(value, {lowest, highest}))
            continue;
        std::wstring name;
        OSGetControlText(host, caption, name);
        if (lowest > 0.0)
            TakeTypedNumber(host, field, name, value, lowest, highest);
        else
            TakeTypedPositiveNumber(host, field, name, value, highest);
        OSSetActivePageIndex(m_dialog, kModePage);
        OSSetFocus(host, field);
        return false;
    }
    return true;
}

bool GDataCollectionDialog::TypedSpectrumCountTaken() {
    if (m_workingRecord.m_collectionMode != GCollectionRecord::kModeFullSpectrum)
        return true;
    SPlatformDialog* host = m_panelHosts[kFullSpectrumPanel];
    const int32_t field = kFullSpectrumPanelStoreMax;
    // Text that is no number, a count below none, a fraction of a spectrum or a count past the most
    // a run collects would otherwise be dropped, cut or wrapped without a word.
    if (TakeTypedNumber(host, field, GetStringByKey(L"IDSX_FIELD_KEEP_AT_MOST"),
                        ReadTypedFieldNumber(host, field), 0.0, GCollectionRecord::kMostSamples, true))
        return true;
    OSSetActivePageIndex(m_dialog, kModePage);
    OSSetFocus(host, field);
    return false;
}

bool GDataCollectionDialog::TypedDigitalEventsTaken() {
    if (m_workingRecord.m_collectionMode != GCollectionRecord::kModeDigitalEvents)
        return true;
    SPlatformDialog* host = m_panelHosts[kDigitalPanel];
    const int32_t field = kDigitalPanelNumEvents;
    bool shown = false; // typed in only while the run ends after a number of events
    OSIsControlEnabled(host, field, &shown);
    if (!shown)
        return true;
    // A fraction of an event would be cut to the count below it, text that is no number to none; a
    // run records at most as many events as it collects samples.
    if (TakeTypedNumber(host, field, GetStringByKey(L"IDSX_FIELD_NUMBER_OF_EVENTS"),
                        ReadTypedFieldNumber(host, field), 1.0, GCollectionRecord::kMostSamples, true))
        return true;
    OSSetActivePageIndex(m_dialog, kModePage);
    OSSetFocus(host, field);
    return false;
}

bool GDataCollectionDialog::TypedTriggerFieldsTaken() {
    if (m_workingRecord.m_collectionMode != GCollectionRecord::kModeTime)
        return true;
    SPlatformDialog* host = m_panelHosts[kTriggerPanel];
    // A count below none, a fraction of a sample or a count past the most a run collects would
    // otherwise be cut or wrapped, and a value that is no number or past the magnitudes a value keeps
    // kept as another without a word.
    const struct {
        int32_t field;
        const wchar_t* name;
        double lowest;
        double highest;
        bool whole;
    } fields[] = {
        {kPretriggerEdit, L"IDSX_FIELD_PRETRIGGER_SAMPLES", 0.0, GCollectionRecord::kMostSamples, true},
        {kTriggerValueEdit, L"IDSX_FIELD_TRIGGER_VALUE", -kHugeValue, kHugeValue, false},
    };
    for (const auto& each : fields) {
        bool shown = false; // typed in only while triggering is on (the value: while it is typed)
        OSIsControlEnabled(host, each.field, &shown);
        if (!shown ||
            TakeTypedNumber(host, each.field, GetStringByKey(each.name),
                            ReadTypedFieldNumber(host, each.field), each.lowest, each.highest, each.whole))
            continue;
        OSSetActivePageIndex(m_dialog, kTriggerPage);
        OSSetFocus(host, each.field);
        return false;
    }
    return true;
}

bool GDataCollectionDialog::TypedLengthTaken() {
    if (m_workingRecord.m_collectionMode != GCollectionRecord::kModeTime)
        return true;
    SPlatformDialog* host = m_panelHosts[kTimePanel];
    bool shown = false; // a page without the field has nothing typed in it
    OSIsControlEnabled(host, kLengthEdit, &shown);
    if (!shown)
        return true;
    std::wstring name;
    OSGetControlText(host, kTimePanelLengthCaption, name);
    if (TakeTypedPositiveNumber(host, kLengthEdit, name, ReadTypedFieldNumber(host, kLengthEdit), kHugeValue))
        return true;
    OSSetActivePageIndex(m_dialog, kModePage);
    OSSetFocus(host, kLengthEdit);
    return false;
}

bool GDataCollectionDialog::TypedNamesTaken() {
    struct SNameField {
        int32_t field;
        int32_t caption;
        size_t panel;
        std::wstring name;
    };
    std::vector<SNameField> fields;
    const GCollectionRecord& working = m_workingRecord;
    if (working.m_collectionMode == GCollectionRecord::kModeEventsWithEntry) {
        const int32_t edits[] = {kEWEFirstNameEdit, kEWESecondNameEdit, kEWEThirdNameEdit};
        const int32_t captions[] = {kEWEPanelCol1NameCaption, kEWEPanelCol2NameCaption,
                                    kEWEPanelCol3NameCaption};
        const uint32_t used = std::min(working.m_numEWEColumns, GCollectionRecord::kEWEHeaderCount);
        for (uint32_t i = 0; i < used && i < 3; ++i)
            fields.push_back({edits[i], captions[i], kEWEPanel, working.GetEWEColumnHeader(i).m_name});
    } else if (working.m_collectionMode == GCollectionRecord::kModeSelectedEvents &&
               !working.m_bSelectedEventUseTime) {
        fields.push_back({kSelectedEventsNameEdit, kSEPanelNameCaption, kSelectedEventsPanel,
                          working.m_selectedEventHeader.m_name});
    }
    for (const SNameField& each : fields) {
        const wchar_t* key = each.name.empty()                     ? L"IDSX_TYPED_NAME_EMPTY"
                             : ContainsSeparatorOrQuote(each.name) ? L"IDSX_TYPED_NAME_CHARACTER"
                                                                   : nullptr;
        if (key == nullptr)
            continue;
        SPlatformDialog* host = m_panelHosts[each.panel];
        std::wstring caption;
        OSGetControlText(host, each.caption, caption);
        MessageBox(ReplaceAllInString(GetStringByKey(key), L"{FIELD}", FieldNameOfCaption(caption)));
        OSSetActivePageIndex(m_dialog, kModePage);
        OSSetFocus(host, each.field);
        return false;
    }
    return true;
}

bool GDataCollectionDialog::OnOK() {
    if (!Assert(m_record != nullptr, kSourceFile, "OnOK", __LINE__, L"No record"))
        return false;
    if (!TypedRatesTaken() || !TypedLengthTaken() || !TypedSpectrumCountTaken() ||
        !TypedDigitalEventsTaken() || !TypedTriggerFieldsTaken() || !TypedNamesTaken())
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
