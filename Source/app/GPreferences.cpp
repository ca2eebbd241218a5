// The preferences: defaults, values and helpers, the recent-file list and the spectrometer records.

#include "app/GPreferences.h"

#include "app/GApplicationBrain.h"
#include "core/GAppContext.h"
#include "core/GTextUtils.h"
#include "core/OSServices.h"
#include "data/GDataSet.h"
#include "page/graph/SGraphDrawingPrefs.h"

namespace {

constexpr double kLargeTextFactor = 1.25;
// The program has one set of preferences; tests may briefly hold two.
int gLivePreferences = 0;

} // namespace

// Besides filling the members, this publishes their defaults to the shared state that lower layers
// read, so those layers agree with the object before any file is loaded.
GPreferences::GPreferences() {
    m_settable.fill(true);
    OSGetDefaultStartupFileRef(&m_startupFileRef);
    OSGetDefaultOpenFolder(&m_defaultFolderRef);
    OSGetDefaultSaveFolder(&m_defaultSaveFolder);
    // The store has read the version file by now.
    m_appVersion = GetAppVersionText();
    m_footerName = OSGetUserName();
    UpdateDecimalPoint();
    InstallViewPreferences();
    ++gLivePreferences;
    SetAppPrefsExist(true);
}

GPreferences::~GPreferences() {
    // Only the last object alive resets the shared state; if one of two goes, the other still
    // counts as existing. The values put back equal the member defaults: normal text, default
    // drawing and one colour family setting of true.
    if (--gLivePreferences == 0) {
        SetAppPrefsExist(false);
        SetAppLargeText(false);
        SetGraphDrawingPrefs(SGraphDrawingPrefs());
        SetColorFamilySame(true);
    }
}

// The lower layers hold their own settings, so assigning one of these public members changes
// nothing they see until this runs again.
void GPreferences::InstallViewPreferences() const {
    SetAppLargeText(m_bLargeText);
    SGraphDrawingPrefs drawing;
    drawing.m_thickGraphLines = m_bThickGraphLines;
    drawing.m_rainbowAsStrip = m_bGraphRainbowAsStrip;
    SetGraphDrawingPrefs(drawing);
    SetColorFamilySame(m_bColorFamilySame);
}

// Updates the member and the shared copy together; the member is private so that the two cannot
// drift apart through a direct assignment.
void GPreferences::SetLargeText(bool largeText) {
    m_bLargeText = largeText;
    SetAppLargeText(largeText);
}

void GPreferences::SetUndoLevels(int32_t count) {
    // The unsigned comparison catches both ends at once: 20 gives 16, and -1 becomes 4294967295
    // and gives 16 too. A count of 0 is kept.
    const int32_t levels =
        static_cast<uint32_t>(count) > static_cast<uint32_t>(kMaxUndoLevels) ? kMaxUndoLevels : count;
    // The history is emptied only for a new number of levels: the same number keeps the steps.
    if (levels != m_nUndoLevels)
        if (GApplicationBrain* app = GetApplicationBrain())
            app->ClearUndoAndRedo();
    m_nUndoLevels = levels;
}

// 68 degrees Fahrenheit gives (68 - 32) * 5 / 9 = 20, and 293.15 Kelvin also gives 20. Any unit
// code other than 1 or 2 is read as Celsius.
double GPreferences::GetTemperatureInCelsius() const {
    switch (m_nTemperatureUnits) {
    case 1:
        return (m_temperature - 32.0) * 5.0 / 9.0;
    case 2:
        return m_temperature - 273.15;
    default:
        return m_temperature;
    }
}

void GPreferences::ScaleForLargeText(int32_t& size) const {
    // A size of 10 becomes 12, as 12.5 loses its fraction. The argument is changed in place, so
    // scaling the same variable twice enlarges it twice.
    if (m_bLargeText)
        size = static_cast<int32_t>(size * kLargeTextFactor);
}

bool GPreferences::IsSettable(int32_t keyIndex) const {
    // The range test comes before the cast to size_t, where a negative index would turn into a
    // huge one.
    if (keyIndex < 0 || keyIndex >= kPreferenceKeyCount)
        return false;
    return m_settable[static_cast<size_t>(keyIndex)];
}

void GPreferences::SetSettableForTesting(int32_t keyIndex, bool settable) {
    if (keyIndex >= 0 && keyIndex < kPreferenceKeyCount)
        m_settable[static_cast<size_t>(keyIndex)] = settable;
}

// ---- Locale

std::locale GPreferences::GetLocale() const {
    return GetAppLocale();
}

char GPreferences::GetDecimalPoint() const {
    return GetAppDecimalPoint();
}

void GPreferences::SetLocale(const std::locale& locale) {
    SetAppLocale(locale);
    UpdateDecimalPoint();
}

void GPreferences::UpdateDecimalPoint() {
    // The shared context takes the decimal point from the locale whenever the locale is replaced.
    SetAppLocale(GetAppLocale());
}

void GPreferences::OSSetUserLocale() {
    ::OSSetUserLocale();
    UpdateDecimalPoint();
}

// ---- Recent files

void GPreferences::AddRecentFile(const GFileRef& fileRef) {
    // A file that does not exist leaves the list as it is, order included.
    if (!fileRef.OSExists())
        return;
    const std::wstring path = fileRef.GetPathName();
    std::vector<GFileRef> taken;
    for (const GFileRef& entry : m_recentFiles) {
        const std::wstring entryPath = entry.GetPathName();
        if (EqualsIgnoringCase(entryPath, path))
            continue;
        bool duplicate = false;
        // Of several entries with the same path the first is kept, which is the most recent one.
        for (const GFileRef& kept : taken)
            duplicate = duplicate || EqualsIgnoringCase(kept.GetPathName(), entryPath);
        if (!duplicate)
            taken.push_back(entry);
    }
    m_recentFiles.clear();
    m_recentFiles.push_back(fileRef);
    // The new file already takes one place, so at most nine older entries follow; a full list of
    // ten other files loses its last.
    for (size_t i = 0; i < taken.size() && m_recentFiles.size() < kMaxRecentFiles; ++i)
        m_recentFiles.push_back(taken[i]);
}

std::vector<std::wstring> GPreferences::GetRecentFileNames() const {
    std::vector<std::wstring> names;
    for (const GFileRef& entry : m_recentFiles)
        names.push_back(entry.GetPathName());
    return names;
}

// Takes the paths in the order given and ignores those past the tenth. Unlike AddRecentFile it
// looks neither for duplicates nor for whether a file exists.
void GPreferences::SetRecentFileNames(const std::vector<std::wstring>& paths) {
    m_recentFiles.clear();
    for (size_t i = 0; i < paths.size() && i < kMaxRecentFiles; ++i)
        m_recentFiles.emplace_back(paths[i], 0);
}

// ---- Spectrometer records

namespace {

// Runs through all records without stopping, so the last one wins if a serial number occurs twice.
// The pointer goes into the vector and holds only until records are added or removed.
const SOceanOpticsInfo* FindRecord(const std::vector<SOceanOpticsInfo>& records, const std::wstring& serial) {
    const SOceanOpticsInfo* found = nullptr;
    for (const SOceanOpticsInfo& record : records)
        if (record.serialNumber == serial)
            found = &record;
    return found;
}

} // namespace

// An unknown serial number and a record without parameters both answer an empty text.
std::wstring GPreferences::GetOceanOpticsParameters(const std::wstring& serialNumber) const {
    const SOceanOpticsInfo* record = FindRecord(m_oceanOpticsInfo, serialNumber);
    return record ? record->parameters : std::wstring();
}

std::vector<double> GPreferences::GetOceanOpticsCalibrationMin(const std::wstring& serialNumber) const {
    const SOceanOpticsInfo* record = FindRecord(m_oceanOpticsInfo, serialNumber);
    return record ? record->calibrationMin : std::vector<double>();
}

std::vector<double> GPreferences::GetOceanOpticsCalibrationMax(const std::wstring& serialNumber) const {
    const SOceanOpticsInfo* record = FindRecord(m_oceanOpticsInfo, serialNumber);
    return record ? record->calibrationMax : std::vector<double>();
}

void GPreferences::SetOceanOpticsInfo(const std::wstring& serialNumber, const std::wstring& parameters,
                                      bool withCalibration, const std::vector<double>& minimum,
                                      const std::vector<double>& maximum) {
    // The search is shared with the const getters; removing const is allowed here because the
    // records belong to this non-const object.
    SOceanOpticsInfo* record = const_cast<SOceanOpticsInfo*>(FindRecord(m_oceanOpticsInfo, serialNumber));
    if (!record) {
        m_oceanOpticsInfo.emplace_back();
        // Taken after the record was added, since growing the vector may move its elements.
        record = &m_oceanOpticsInfo.back();
    }
    record->serialNumber = serialNumber;
    record->parameters = parameters;
    // Without calibration a known record keeps its earlier values, and a new one stays at size 0
    // with empty lists.
    if (withCalibration) {
        // The size comes from the minimum list alone; the maximum list is stored as given,
        // whatever its length.
        record->calibrationSize = static_cast<int32_t>(minimum.size());
        record->calibrationMin = minimum;
        record->calibrationMax = maximum;
    }
}
