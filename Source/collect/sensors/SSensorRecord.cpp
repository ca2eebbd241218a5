// A catalogue sensor's defaults, the support test of the sources and the look-ups over its list of
// calibrations.
#include "collect/sensors/SSensorRecord.h"

#include "core/GTextUtils_Resources.h"

// Answers questions about one catalogue sensor from the record's own fields: whether a source type
// may use it, whether an auto-ID falls in its range, and which calibration fits a name or a
// position. The look-ups go through m_Calibrations in order, so the first match wins. They give
// results back as copies or positions, so a caller holds no pointer into the record. After
// construction, which takes the two column names from the resources, nothing here changes a field.
SSensorRecord::SSensorRecord()
    : m_ColumnName(GetStringByKey(L"IDSX_DATA")), m_ShortColumnName(GetStringByKey(L"IDSX_SHORT_DATA")) {}

bool SSensorRecord::IsSupportedBySource(int32_t sourceType) const {
    switch (sourceType) {
    case 0:  // any source
    case 41: // the wireless dynamics sensor
    case 46: // the power meter
        return true;
    case 32:
        return m_TessaroSourceSupported;
    case 33:
        return m_ZandleSourceSupported;
    case 34: // the gas chromatograph
        return m_ChromixSourceSupported;
    case 35:
        return m_TervolaSourceSupported;
    case 36:
        return m_VantrelSourceSupported;
    case 37:
        return m_OhausScoutProSourceSupported;
    case 38: // the spectrometer
        return m_OceanOpticsSourceSupported;
    case 39: // both GPS receivers
    case 45:
        return m_GPSGarminSourceSupported;
    case 42:
        return m_KorbixSourceSupported;
    case 43: // the handheld family, both sizes
    case 44:
        return m_OmbrixSourceSupported;
    default: // 40, the digital-output line, and anything unknown
        return false;
    }
}

bool SSensorRecord::HoldsAutoID(int32_t autoID) const {
    // Widened to 64 bits so that the subtraction cannot overflow. With base 20 and a count of 3,
    // auto-IDs 20 to 22 give offsets 0 to 2 and are held, while 23 gives 3 and is not; a count of
    // 0 holds nothing.
    const int64_t offset = static_cast<int64_t>(autoID) - m_BaseAutoID;
    return offset >= 0 && offset < m_NumAutoIDs;
}

bool SSensorRecord::FindCalibrationByIDName(SCalibrationRecord* calibration,
                                            const std::wstring& idName) const {
    if (idName.empty())
        return false;
    for (const SCalibrationRecord& candidate : m_Calibrations)
        if (candidate.m_IDName == idName) {
            if (calibration != nullptr)
                *calibration = candidate;
            return true;
        }
    return false;
}

bool SSensorRecord::GetCalibrationByIndex(SCalibrationRecord* calibration, int32_t index, bool filter,
                                          int32_t autoID) const {
    if (index < 0)
        return false;
    // Without auto-IDs in the record, or with an auto-ID of 0 or below, the filter is dropped and
    // every calibration counts.
    const bool byAutoID = filter && m_NumAutoIDs > 0 && autoID > 0;
    int32_t counted = 0;
    for (const SCalibrationRecord& candidate : m_Calibrations) {
        if (byAutoID && candidate.m_IDValue != autoID)
            continue;
        // The index counts the calibrations that passed the filter, not list positions: with ID
        // values 5, 6, 5 and auto-ID 5, index 1 is the third entry.
        if (counted++ == index) {
            if (calibration != nullptr)
                *calibration = candidate;
            return true;
        }
    }
    return false;
}

int32_t SSensorRecord::FindCalibrationIndexByIDName(const std::wstring& idName) const {
    for (size_t i = 0; i < m_Calibrations.size(); ++i)
        if (m_Calibrations[i].m_IDName == idName)
            return static_cast<int32_t>(i);
    return -1;
}
