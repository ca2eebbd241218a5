// The collection settings' checks before the collection dialog accepts them: one message box for
// each problem found, and the code of the problem, which the dialog turns into a page and a control.
#include "collect/settings/GCollectionRecord.h"

#include "collect/brain/GKDXBrain.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <algorithm>
#include <cmath>

namespace {

void Show(const wchar_t* key) {
    MessageBox(GetStringByKey(key));
}

// The text of key with every occurrence of the text of subKey replaced by value.
void ShowWith(const wchar_t* key, const wchar_t* subKey, const std::wstring& value) {
    MessageBox(ReplaceAllInString(GetStringByKey(key), GetStringByKey(subKey), value));
}

bool IsPositiveNumber(double x) {
    return std::isfinite(x) && x > 0.0;
}

// The name problems every event column shares; true when one was shown.
bool ShowNameProblem(const std::wstring& name) {
    if (name.empty()) {
        Show(L"IDSX_EMPTY_NAME_ERROR");
        return true;
    }
    if (ContainsSeparatorOrQuote(name)) {
        Show(L"IDSX_ILLEGAL_CHARACTER_ERROR");
        return true;
    }
    return false;
}

// The latest run's column of that name, when it is not one that accept says the header may share.
template <class Accept> bool NameUsedInLatestRun(const std::wstring& name, Accept accept) {
    const GDataSet* latest = GetLatestDataSetPtr();
    const GColumn* column = latest != nullptr ? latest->GetColumnByName(name) : nullptr;
    return column != nullptr && !accept(column->m_matchTag);
}

} // namespace

int32_t GCollectionRecord::Validate() const {
    switch (m_collectionMode) {
    case kModeTime: {
        const int32_t result = CheckTimeSettings();
        return result != 0 ? result : CheckTriggerSettings();
    }
    case kModeEventsWithEntry:
        return CheckEWESettings();
    case kModeSelectedEvents:
        return CheckSelectedEventSettings();
    case kModeDigitalEvents:
        return CheckDigitalEventSettings();
    default:
        return 0;
    }
}

int32_t GCollectionRecord::CheckTimeSettings() const {
    int32_t result = 0;
    if (!IsPositiveNumber(m_maxDuration)) {
        Show(L"IDSX_NON_POSITIVE_EXP_LENGTH");
        result = 12;
    }
    if (!IsPositiveNumber(m_deltaT)) {
        Show(L"IDSX_NON_POSITIVE_SAMPLE_RATE");
        result = 11;
    }
    if (m_deltaT > m_maxDuration) {
        ShowWith(L"IDSX_DELTAT_EXCEEDS_LENGTH", L"IDSX_DELTAT_EXCEEDS_LENGTH_TIME_UNIT_SUB",
                 GetTimeUnitsString(m_timeUnit, false, true));
        return 12;
    }
    return result;
}

int32_t GCollectionRecord::CheckTriggerSettings() const {
    if (!m_bTriggerEnabled || m_bKDXFastStart)
        return 0;
    if (!std::isfinite(m_triggerRecord.m_triggerValue)) {
        Show(L"IDSX_BAD_NUM_TRIGGER_VALUE");
        return 2;
    }
    if (m_triggerRecord.m_preTriggerData >= m_numSamples) {
        ShowWith(L"IDSX_MORE_PRETRIGGER_THAN_SAMPLES", L"IDSX_MORE_PRETRIGGER_THAN_SAMPLES_SUB",
                 FormatNumber(m_numSamples, 0, 3));
        return 1;
    }
    if (m_triggerRecord.m_bUseConstant && m_triggerRecord.m_constantName.empty()) {
        Show(L"IDSX_BAD_TRIGGER_CONSTANT_COMBO");
        return 3;
    }
    return 0;
}

int32_t GCollectionRecord::CheckEWESettings() const {
    // A document may claim more columns than there are headers; only the headers are examined.
    const uint32_t count = std::min(m_numEWEColumns, kEWEHeaderCount);
    for (uint32_t i = 0; i < count; ++i) {
        const std::wstring& name = fEWEColumnHeaders[i].m_name;
        if (ShowNameProblem(name))
            return static_cast<int32_t>(4 + i);
        if (NameUsedInLatestRun(
                name, [](const std::wstring& tag) { return tag.find(L"EWE") != std::wstring::npos; })) {
            ShowWith(L"IDSX_COLUMN_NAME_USED", L"IDSX_COLUMN_NAME_USED_SUB", name);
            return static_cast<int32_t>(7 + i);
        }
        for (uint32_t j = 0; j < i; ++j)
            if (fEWEColumnHeaders[j].m_name == name) {
                ShowWith(L"IDSX_EWE_COLUMN_NAME_DUPLICATE", L"IDSX_EWE_COLUMN_NAME_DUPLICATE_SUB", name);
                return static_cast<int32_t>(7 + i);
            }
    }
    return 0;
}

int32_t GCollectionRecord::CheckSelectedEventSettings() const {
    if (m_bSelectedEventUseTime)
        return 0;
    const std::wstring& name = m_selectedEventHeader.m_name;
    if (ShowNameProblem(name))
        return 10;
    if (NameUsedInLatestRun(name, [](const std::wstring& tag) { return tag == kMatchTagRowIndex; })) {
        ShowWith(L"IDSX_COLUMN_NAME_USED", L"IDSX_COLUMN_NAME_USED_SUB", name);
        return 10;
    }
    return 0;
}

int32_t GCollectionRecord::CheckDigitalEventSettings() const {
    if (m_bEndDigitalAfterNum && m_numDigitalEvents == 0) {
        Show(L"IDSX_DIGITAL_EVENTS_NUMPOINTS_ERROR");
        return 13;
    }
    return 0;
}
