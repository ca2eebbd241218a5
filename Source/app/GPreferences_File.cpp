// Loading the preferences from the preferences file and saving them to it.

#include "app/GPreferences.h"

#include "collect/gps/SGoogleMapsSettings.h"
#include "core/GAppContext.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Fit.h"
#include "core/GWriteError.h"
#include "core/OSServices.h"

#include <algorithm>
#include <cerrno>

namespace {

// The loading steps that read plain members; saving writes the same members in the same way.
enum EBindingStep {
    kStepDisplay = 2,
    kStepStartup = 3,
    kStepAutomatic = 5,
    kStepPrinting = 6,
    kStepWindows = 10
};

constexpr int64_t kCalibrationChunk = 50;
const wchar_t* const kMigrationMarkerKey = L"DefaultFolderMigrationDone";
const wchar_t* const kMapKeyKey = L"GoogleMapsKey";

std::wstring OceanKey(int32_t index, const std::wstring& serial) {
    return GetPreferenceKey(index) + serial;
}

std::wstring ChunkKey(int32_t index, const std::wstring& serial, int64_t start) {
    return OceanKey(index, serial) + LongToString(static_cast<int32_t>(start));
}

} // namespace

std::vector<GPreferences::SBinding> GPreferences::Bindings(int step) {
    switch (step) {
    case kStepDisplay:
        return {
            {kPrefLargeText, &m_bLargeText, kPrefTypeBool, true},
            {kPrefThickGraphLines, &m_bThickGraphLines, kPrefTypeBool, true},
            {kPrefLargeToolbars, &m_bLargeToolbars, kPrefTypeBool, true},
            {kPrefToolbarLabels, &m_bToolbarLabels, kPrefTypeBool, true},
            {kPrefGraphRainbowAsStrip, &m_bGraphRainbowAsStrip, kPrefTypeBool, true},
            {kPrefColorFamilySame, &m_bColorFamilySame, kPrefTypeBool, true},
            {kPrefEnableMDLiveReadouts, &m_bEnableMDLiveReadouts, kPrefTypeBool, true},
            {kPrefSimplifiedMenus, &m_bSimplifiedMenus, kPrefTypeBool, false},
            {kPrefAllowAutomaticCurveFit, &m_bAllowAutomaticCurveFit, kPrefTypeBool, true},
            {kPrefDefaultFitPrecision, &m_nDefaultFitPrecision, kPrefTypeInt, true},
            {kPrefDefaultFitPrecisionDecimal, &m_bDefaultFitPrecisionDecimal, kPrefTypeBool, true},
            {kPrefShowMostRecentFiles, &m_bShowMostRecentFiles, kPrefTypeBool, true},
            {kPrefUndoLevels, &m_nUndoLevels, kPrefTypeInt, true},
        };
    case kStepStartup:
        return {
            {kPrefNewDataSetTemplate, &m_bNewDataSetTemplate, kPrefTypeBool, true},
            {kPrefAutomaticallyStoreRuns, &m_bAutomaticallyStoreRuns, kPrefTypeBool, true},
            {kPrefStartupFile, &m_bStartupFile, kPrefTypeBool, true},
            {kPrefStartupFileReadOnly, &m_bStartupFileReadOnly, kPrefTypeBool, true},
            {kPrefStartupFileForFileNew, &m_bStartupFileForFileNew, kPrefTypeBool, true},
            {kPrefAutoSaveEnabled, &m_bAutoSaveEnabled, kPrefTypeBool, true},
            {kPrefStartupFileRef, &m_startupFileRef, kPrefTypeFileRef, true},
            {kPrefDefaultFolderRef, &m_defaultFolderRef, kPrefTypeFileRef, true},
        };
    case kStepAutomatic:
        return {
            {kPrefAutomaticNewFileEnabled, &m_bAutomaticNewFileEnabled, kPrefTypeBool, true},
            {kPrefAutomaticOpenedFileEnabled, &m_bAutomaticOpenedFileEnabled, kPrefTypeBool, true},
        };
    case kStepPrinting:
        return {
            {kPrefAlwaysShowDialog, &m_bAlwaysShowDialog, kPrefTypeBool, false},
            {kPrefShowFooter, &m_bShowFooter, kPrefTypeBool, false},
            {kPrefFooterName, &m_footerName, kPrefTypeText, false},
            {kPrefFooterComment, &m_footerComment, kPrefTypeText, false},
            {kPrefShowFooterDate, &m_bShowFooterDate, kPrefTypeBool, false},
            {kPrefShowFooterPageTitle, &m_bShowFooterPageTitle, kPrefTypeBool, false},
            {kPrefShowFooterPageNumber, &m_bShowFooterPageNumber, kPrefTypeBool, false},
            {kPrefShowFooterFileName, &m_bShowFooterFileName, kPrefTypeBool, false},
            {kPrefPrintGridLinesBlack, &m_bPrintGridLinesBlack, kPrefTypeBool, false},
            {kPrefPrintRainbow, &m_bPrintRainbow, kPrefTypeBool, false},
        };
    case kStepWindows:
        return {
            {kPrefDataBrowserVisible, &m_bDataBrowserVisible, kPrefTypeBool, false},
            {kPrefDataBrowserPosition, &m_dataBrowserPosition, kPrefTypeRect, false},
            {kPrefMainWindowPosition, &m_mainWindowPosition, kPrefTypeRect, false},
            {kPrefMainWindowState, &m_nMainWindowState, kPrefTypeInt, false},
            {kPrefMoveTableSelectionDown, &m_bMoveTableSelectionDown, kPrefTypeBool, true},
            {kPrefTemperature, &m_temperature, kPrefTypeReal, false},
            {kPrefTemperatureUnits, &m_nTemperatureUnits, kPrefTypeTemperatureUnit, false},
        };
    default:
        Assert(false, __FILE__, __func__, __LINE__, L"Unknown loading step");
        return {};
    }
}

void GPreferences::ReadBindings(int step) {
    for (const SBinding& binding : Bindings(step)) {
        bool* flag = binding.withFlag ? &m_settable[static_cast<size_t>(binding.key)] : nullptr;
        ReadPreference(m_store, GetPreferenceKey(binding.key), binding.member, binding.type, flag);
    }
}

void GPreferences::WriteBindings(int step) {
    for (const SBinding& binding : Bindings(step))
        WritePreference(m_store, GetPreferenceKey(binding.key), binding.member, binding.type);
}

void GPreferences::CheckDefaultFolder() {
    if (!m_defaultFolderRef.OSExists() || !m_defaultFolderRef.OSIsFolder()) {
        m_defaultFolderRef.Reset();
        OSGetDefaultOpenFolder(&m_defaultFolderRef);
        return;
    }
    std::wstring marker;
    if (m_store.OSReadPrefString(marker, 0, kMigrationMarkerKey, nullptr) && marker == L"1")
        return;
    // Once only: a default folder inside the program's own folder tree goes back to the default.
    const std::wstring topFolder = GFileRef(OSGetTopLevelFolder()).GetFolderPath();
    m_store.OSWritePrefString(0, kMigrationMarkerKey, L"1");
    if (!topFolder.empty() && m_defaultFolderRef.GetPathName().compare(0, topFolder.size(), topFolder) == 0) {
        m_defaultFolderRef.Reset();
        OSGetDefaultOpenFolder(&m_defaultFolderRef);
    }
}

void GPreferences::ReadPortNames() {
    std::wstring olderList;
    ReadPreference(m_store, GetPreferenceKey(kPrefLastGoodKDXSerialPortNames), &olderList, kPrefTypeText);
    ReadPreference(m_store, GetPreferenceKey(kPrefLastGoodAutoOpenPortNames), &m_lastGoodAutoOpenPortNames,
                   kPrefTypeText);
    m_lastGoodAutoOpenPortNames += olderList;
}

void GPreferences::ReadRecentFiles() {
    m_recentFiles.clear();
    for (int32_t i = 0; i < static_cast<int32_t>(kMaxRecentFiles); ++i) {
        GFileRef entry;
        if (ReadPreference(m_store, GetPreferenceKey(kPrefRecentFileNames0 + i), &entry, kPrefTypeFileRef) &&
            entry.OSExists())
            m_recentFiles.push_back(entry);
    }
}

void GPreferences::ReadOceanOpticsPreferences() {
    std::wstring serials;
    ReadPreference(m_store, GetPreferenceKey(kPrefOceanOpticsSerialNumbers), &serials, kPrefTypeText);
    m_oceanOpticsInfo.clear();
    size_t start = 0;
    while (start < serials.size()) {
        size_t end = serials.find(L';', start);
        if (end == std::wstring::npos)
            end = serials.size();
        const std::wstring serial = serials.substr(start, end - start);
        start = end + 1;
        if (serial.empty())
            continue;
        SOceanOpticsInfo record;
        record.serialNumber = serial;
        ReadPreference(m_store, OceanKey(kPrefOceanOpticsParameters, serial), &record.parameters,
                       kPrefTypeText);
        int32_t count = 0;
        ReadPreference(m_store, OceanKey(kPrefOceanOpticsCalibrationSize, serial), &count, kPrefTypeInt);
        // The count comes from the file: reading stops at the first chunk the file does not hold.
        for (int64_t k = 0; k < count; k += kCalibrationChunk) {
            std::wstring minimum, maximum;
            const bool hasMin = ReadPreference(m_store, ChunkKey(kPrefOceanOpticsCalibrationMin, serial, k),
                                               &minimum, kPrefTypeText);
            const bool hasMax = ReadPreference(m_store, ChunkKey(kPrefOceanOpticsCalibrationMax, serial, k),
                                               &maximum, kPrefTypeText);
            if (!hasMin && !hasMax)
                break;
            for (double value : StringToDoubleVector(minimum))
                record.calibrationMin.push_back(value);
            for (double value : StringToDoubleVector(maximum))
                record.calibrationMax.push_back(value);
        }
        record.calibrationSize = static_cast<int32_t>(record.calibrationMin.size());
        m_oceanOpticsInfo.push_back(std::move(record));
    }
}

void GPreferences::WriteOceanOpticsPreferences() {
    std::wstring serials;
    for (const SOceanOpticsInfo& record : m_oceanOpticsInfo) {
        const std::wstring& serial = record.serialNumber;
        if (serial.empty())
            continue;
        std::wstring parameters = record.parameters;
        WritePreference(m_store, OceanKey(kPrefOceanOpticsParameters, serial), &parameters, kPrefTypeText);
        const size_t count = record.calibrationMin.size();
        int32_t size = static_cast<int32_t>(count);
        WritePreference(m_store, OceanKey(kPrefOceanOpticsCalibrationSize, serial), &size, kPrefTypeInt);
        for (size_t k = 0; k < count; k += kCalibrationChunk) {
            const size_t end = std::min(count, k + static_cast<size_t>(kCalibrationChunk));
            const std::vector<double> minimum(record.calibrationMin.begin() + static_cast<ptrdiff_t>(k),
                                              record.calibrationMin.begin() + static_cast<ptrdiff_t>(end));
            // The maximum vector may be shorter: its chunk ends with its values.
            const size_t maxSize = record.calibrationMax.size();
            const std::vector<double> maximum(
                record.calibrationMax.begin() + static_cast<ptrdiff_t>(std::min(k, maxSize)),
                record.calibrationMax.begin() + static_cast<ptrdiff_t>(std::min(end, maxSize)));
            std::wstring minText = DoubleVectorToString(minimum, true);
            std::wstring maxText = DoubleVectorToString(maximum, true);
            WritePreference(m_store,
                            ChunkKey(kPrefOceanOpticsCalibrationMin, serial, static_cast<int64_t>(k)),
                            &minText, kPrefTypeText);
            WritePreference(m_store,
                            ChunkKey(kPrefOceanOpticsCalibrationMax, serial, static_cast<int64_t>(k)),
                            &maxText, kPrefTypeText);
        }
        serials += serial + L";";
    }
    WritePreference(m_store, GetPreferenceKey(kPrefOceanOpticsSerialNumbers), &serials, kPrefTypeText);
}

void GPreferences::ReadMapKey() {
    std::wstring key;
    if (!ReadPreference(m_store, kMapKeyKey, &key, kPrefTypeText))
        return;
    key = TrimMapKey(key);
    // A key no one could have typed is a damaged file: the user enters it again.
    if (key.size() > kMaxMapKeyLength) {
        GTRACE(L"The stored map key is longer than a key can be; it is not used");
        return;
    }
    m_googleMapsKey = key;
}

bool GPreferences::WriteAllPreferences() {
    WriteBindings(kStepDisplay);
    WriteBindings(kStepStartup);
    WriteBindings(kStepAutomatic);
    WriteBindings(kStepPrinting);
    WriteOceanOpticsPreferences();

    std::wstring olderList;
    WritePreference(m_store, GetPreferenceKey(kPrefLastGoodKDXSerialPortNames), &olderList, kPrefTypeText);
    WritePreference(m_store, GetPreferenceKey(kPrefLastGoodAutoOpenPortNames), &m_lastGoodAutoOpenPortNames,
                    kPrefTypeText);
    // Keys past the list's end keep what the store held.
    for (size_t i = 0; i < m_recentFiles.size() && i < kMaxRecentFiles; ++i)
        WritePreference(m_store, GetPreferenceKey(kPrefRecentFileNames0 + static_cast<int32_t>(i)),
                        &m_recentFiles[i], kPrefTypeFileRef);

    WriteBindings(kStepWindows);
    WritePreference(m_store, kMapKeyKey, &m_googleMapsKey, kPrefTypeText);
    if (m_store.OSSavePreferences()) {
        fToldSaveError = 0;
        return true;
    }
    GTRACE(L"The preferences could not be saved");
    const int error = m_store.GetSaveError() != 0 ? m_store.GetSaveError() : EIO;
    if (error != fToldSaveError) {
        fToldSaveError = error;
        ErrorBox(WithWriteCause(GetStringByKey(L"IDSX_PREFS_NOT_SAVED"), error));
    }
    return false;
}

void LoadPreferences(GPreferences* prefs, bool manualSensorConfig) {
    if (!Assert(prefs != nullptr, __FILE__, __func__, __LINE__, L"No preferences to load"))
        return;
    prefs->m_store.OSLoadPreferences(prefs->m_defaultFolderRef);

    prefs->ReadBindings(kStepDisplay);
    if (static_cast<uint32_t>(prefs->m_nUndoLevels) > static_cast<uint32_t>(kMaxUndoLevels))
        prefs->m_nUndoLevels = kMaxUndoLevels;
    prefs->ReadBindings(kStepStartup);
    prefs->CheckDefaultFolder();
    prefs->ReadBindings(kStepAutomatic);
    if (manualSensorConfig)
        prefs->m_bAutomaticNewFileEnabled = false;
    prefs->ReadBindings(kStepPrinting);
    prefs->ReadOceanOpticsPreferences();
    prefs->ReadPortNames();
    prefs->ReadRecentFiles();
    prefs->ReadBindings(kStepWindows);
    prefs->ReadMapKey();

    prefs->InstallViewPreferences();
    // A damaged file is told of once and replaced by a clean one at once, with what it held whole.
    const std::wstring problem = prefs->m_store.GetLoadProblem();
    if (!problem.empty()) {
        MessageBox(ReplaceAllInString(ReplaceAllInString(GetStringByKey(L"IDSX_PREFS_FILE_DAMAGED"),
                                                         GetStringByKey(L"IDSX_PREFS_FILE_SUB"),
                                                         UTF8ToWideString(OSGetPrefsFilePath())),
                                      GetStringByKey(L"IDSX_PREFS_PROBLEM_SUB"), problem));
        prefs->WriteAllPreferences();
    }
}
