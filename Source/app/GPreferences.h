#pragma once
// The user's preferences for the whole program. The application controller creates them with their
// defaults, loads them once from the preferences file (LoadPreferences) and owns them; every other
// part reads the members directly through the controller. The preferences file is an INI store kept
// by GPreferencesFile; here the typed members are converted to and from its texts.
//
// The number locale and its decimal point live in core/GAppContext.h, where the text utilities read
// them; the accessors below reach them there. The "LargeText" preference is mirrored there too, which
// is why it has a setter.
//
// GUI thread only.

#include "core/GFileRef.h"
#include "core/GIntRect.h"
#include "core/GPreferencesFile.h"

#include <array>
#include <cstdint>
#include <list>
#include <locale>
#include <string>
#include <variant>
#include <vector>

class GXColor;

// Indexes of the preference key table (GetPreferenceKey). Indexes left out here name keys that are
// kept in the table but neither read nor written.
enum EPreferenceKey : int32_t {
    kPrefLargeText = 0,
    kPrefThickGraphLines = 1,
    kPrefLargeToolbars = 2,
    kPrefGraphRainbowAsStrip = 3,
    kPrefToolbarLabels = 4,
    kPrefSimplifiedMenus = 5,
    kPrefAllowAutomaticCurveFit = 6,
    kPrefDefaultFitPrecision = 7,
    kPrefDefaultFitPrecisionDecimal = 8,
    kPrefShowMostRecentFiles = 9,
    kPrefUndoLevels = 10,
    kPrefNewDataSetTemplate = 11,
    kPrefAutomaticallyStoreRuns = 12,
    kPrefStartupFile = 13,
    kPrefStartupFileRef = 14,
    kPrefStartupFileReadOnly = 15,
    kPrefStartupFileForFileNew = 16,
    kPrefDefaultFolderRef = 17,
    kPrefAlwaysShowDialog = 18,
    kPrefShowFooter = 19,
    kPrefFooterName = 20,
    kPrefFooterComment = 21,
    kPrefShowFooterDate = 22,
    kPrefShowFooterPageTitle = 23,
    kPrefShowFooterPageNumber = 24,
    kPrefShowFooterFileName = 25,
    kPrefPrintGridLinesBlack = 26,
    kPrefPrintRainbow = 27,
    kPrefLastGoodKDXSerialPortNames = 34,
    kPrefLastGoodAutoOpenPortNames = 35,
    kPrefRecentFileNames0 = 36, // up to RecentFileNames9 at 45
    kPrefDataBrowserVisible = 47,
    kPrefDataBrowserPosition = 48,
    kPrefMainWindowPosition = 49,
    kPrefMainWindowState = 50,
    kPrefMoveTableSelectionDown = 51,
    kPrefTemperature = 52,
    kPrefTemperatureUnits = 53,
    kPrefAutomaticNewFileEnabled = 54,
    kPrefAutomaticOpenedFileEnabled = 55,
    kPrefAutoSaveEnabled = 59,
    kPrefColorFamilySame = 60,
    kPrefEnableMDLiveReadouts = 61,
    kPrefOceanOpticsSerialNumbers = 80,
    kPrefOceanOpticsParameters = 81,
    kPrefOceanOpticsCalibrationSize = 82,
    kPrefOceanOpticsCalibrationMin = 83,
    kPrefOceanOpticsCalibrationMax = 84,
    kPrefGPSDisplayTypeDefault = 85,
};
constexpr int32_t kPreferenceKeyCount = 86;
constexpr size_t kMaxRecentFiles = 10;
constexpr int32_t kMaxUndoLevels = 16;

// The key text of a table index; an index outside the table is a programming error (empty text).
const std::wstring& GetPreferenceKey(int32_t index);

// How a member is kept as text in the store.
enum PreferenceType : int32_t {
    kPrefTypeBool = 0,
    kPrefTypeInt = 1,
    kPrefTypeReal = 2,
    kPrefTypeText = 3,
    kPrefTypeChar = 4,
    kPrefTypeColor = 5,
    kPrefTypeUnsigned6 = 6,
    kPrefTypeUnsigned8 = 8,
    kPrefTypeSigned9 = 9,
    kPrefTypeSigned10 = 10,
    kPrefTypeUnsigned11 = 11,
    kPrefTypeIDVector = 12,
    kPrefTypeUnsigned13 = 13,
    kPrefTypeIDList = 14,
    kPrefTypeSigned15 = 15,
    kPrefTypeUnsigned16 = 16,
    kPrefTypeFileRef = 18,
    kPrefTypeRect = 19,
    kPrefTypeTemperatureUnit = 20,
};

// The member a preference reads into or writes from. The pointer's type must fit the type code:
// bool 0; int32_t 1, 9, 10, 15, 20; double 2; wstring 3; wchar_t 4; GXColor 5; uint32_t 6, 8, 11, 13,
// 16; vector 12; list 14; GFileRef 18; GIntRect 19.
using PreferenceMember = std::variant<bool*, int32_t*, uint32_t*, double*, std::wstring*, wchar_t*, GXColor*,
                                      std::vector<uint32_t>*, std::list<uint32_t>*, GFileRef*, GIntRect*>;

// Reads the key of section 0 into the member when the key is present; an absent key, or a text that
// does not read as the number the code asks for, leaves the member as it was. A boolean is true
// exactly when its text is the "IDSX_ONE" text. settable, when given, is set by the store.
// Answers whether the member was set.
bool ReadPreference(const GPreferencesFile& store, const std::wstring& key, PreferenceMember member,
                    PreferenceType type, bool* settable = nullptr);
// Stores the member's text under the key of section 0. Numbers are written in the "C" locale, reals
// with full precision. A type code outside the table, or a member that does not fit it, is a
// programming error: an empty text is then stored.
void WritePreference(GPreferencesFile& store, const std::wstring& key, PreferenceMember member,
                     PreferenceType type);

// One stored spectrometer, named by its serial number.
struct SOceanOpticsInfo {
    std::wstring serialNumber; // records with an empty serial number are not saved
    std::wstring parameters;
    int32_t calibrationSize = 0; // the number of minimum values
    std::vector<double> calibrationMin;
    std::vector<double> calibrationMax;
};

class GPreferences {
public:
    // Every member at its default; the version text is read from the version file.
    GPreferences();
    virtual ~GPreferences();

    GPreferences(const GPreferences&) = delete;
    GPreferences& operator=(const GPreferences&) = delete;

    // Stores every saved key and writes the preferences file safely (a temporary file renamed over
    // it). False (traced) when the file could not be written; the old file then stays.
    bool WriteAllPreferences();
    static std::wstring GetSectionName(int32_t index);

    // ---- Values and helpers.
    bool GetLargeText() const { return m_bLargeText; }
    void SetLargeText(bool largeText);
    // Hands the preferences that the lower layers read while they draw or colour new columns (large
    // text, thick graph lines, the rainbow as a strip, the colour families) to those layers; called
    // whenever the preferences are loaded or edited.
    void InstallViewPreferences() const;
    // Keeps the count, at most 16 (a negative count taken as unsigned is above it); a count other than
    // the one kept empties the application's undo and redo stacks (when it exists) first.
    void SetUndoLevels(int32_t count);
    // The temperature in degrees Celsius whatever its unit.
    double GetTemperatureInCelsius() const;
    // With large text on, the size times 1.25, truncated.
    void ScaleForLargeText(int32_t& size) const;
    bool IsSettable(int32_t keyIndex) const;
    // Marks a key as fixed by the installation (or settable again); the reader marks every key it
    // reads settable, so only tests make one fixed. An index outside the keys is ignored.
    void SetSettableForTesting(int32_t keyIndex, bool settable);

    // The number locale and its decimal point (shared with the text utilities).
    std::locale GetLocale() const;
    char GetDecimalPoint() const;
    // Replaces the locale and brings the decimal point up to date.
    void SetLocale(const std::locale& locale);
    void UpdateDecimalPoint();
    // The user's environment locale becomes the number locale.
    void OSSetUserLocale();

    // ---- Recent files, most recent first.
    // Puts an existing file first, drops entries with its path (letter case ignored) and duplicates,
    // keeps at most ten.
    void AddRecentFile(const GFileRef& fileRef);
    std::vector<std::wstring> GetRecentFileNames() const;
    void SetRecentFileNames(const std::vector<std::wstring>& paths);
    const std::vector<GFileRef>& GetRecentFiles() const { return m_recentFiles; }

    // ---- Spectrometer records.
    std::wstring GetOceanOpticsParameters(const std::wstring& serialNumber) const;
    std::vector<double> GetOceanOpticsCalibrationMin(const std::wstring& serialNumber) const;
    std::vector<double> GetOceanOpticsCalibrationMax(const std::wstring& serialNumber) const;
    void SetOceanOpticsInfo(const std::wstring& serialNumber, const std::wstring& parameters,
                            bool withCalibration, const std::vector<double>& minimum,
                            const std::vector<double>& maximum);
    const std::vector<SOceanOpticsInfo>& GetOceanOpticsInfo() const { return m_oceanOpticsInfo; }
    void ReadOceanOpticsPreferences();
    void WriteOceanOpticsPreferences();

    GPreferencesFile& GetStore() { return m_store; }
    const GPreferencesFile& GetStore() const { return m_store; }

    // ---- Members read directly (defaults as the preferences file starts out).
    bool m_bThickGraphLines = false;
    bool m_bLargeToolbars = false;
    bool m_bGraphRainbowAsStrip = false;
    bool m_bToolbarLabels = false;
    bool m_bSimplifiedMenus = false;
    bool m_bAllowAutomaticCurveFit = true;
    int32_t m_nDefaultFitPrecision = 4;
    bool m_bDefaultFitPrecisionDecimal = false;
    bool m_bShowMostRecentFiles = false;
    int32_t m_nUndoLevels = 4;
    bool m_bNewDataSetTemplate = false;
    bool m_bAutomaticallyStoreRuns = false;
    bool m_bStartupFile = false;
    GFileRef m_startupFileRef;
    bool m_bStartupFileReadOnly = true;
    bool m_bStartupFileForFileNew = true;
    GFileRef m_defaultFolderRef;
    bool m_bAlwaysShowDialog = true;
    bool m_bShowFooter = false;
    std::wstring m_footerName;
    std::wstring m_footerComment;
    bool m_bShowFooterDate = true;
    bool m_bShowFooterPageTitle = true;
    bool m_bShowFooterPageNumber = true;
    bool m_bShowFooterFileName = false;
    bool m_bPrintGridLinesBlack = true;
    bool m_bPrintRainbow = false;
    std::wstring m_lastGoodAutoOpenPortNames; // port names, each followed by ";"
    bool m_bDataBrowserVisible = false;
    GIntRect m_dataBrowserPosition;
    GIntRect m_mainWindowPosition;
    int32_t m_nMainWindowState = 2; // 2 maximized, 1 normal
    bool m_bMoveTableSelectionDown = false;
    double m_temperature = 20.0;
    int32_t m_nTemperatureUnits = 0; // 0 Celsius, 1 Fahrenheit, 2 Kelvin
    bool m_bAutomaticNewFileEnabled = true;
    bool m_bAutomaticOpenedFileEnabled = false;
    bool m_bAutoSaveEnabled = true;
    bool m_bColorFamilySame = true;
    bool m_bEnableMDLiveReadouts = false;
    // The user's key for the web map service of the map page, kept under "GoogleMapsKey", a key
    // outside the table; empty when none was entered.
    std::wstring m_googleMapsKey;

    GFileRef m_defaultSaveFolder; // no key
    int32_t m_nPlatform = 3;
    bool m_bMovieCommand = false;
    std::wstring m_appVersion;

private:
    friend void LoadPreferences(GPreferences* prefs, bool manualSensorConfig);

    // The members kept under table keys, in the order of one loading step.
    struct SBinding {
        int32_t key;
        PreferenceMember member;
        PreferenceType type;
        bool withFlag;
    };
    std::vector<SBinding> Bindings(int step);
    void ReadBindings(int step);
    void WriteBindings(int step);
    void CheckDefaultFolder();
    void ReadPortNames();
    void ReadRecentFiles();
    void ReadMapKey();

    bool m_bLargeText = false;
    std::array<bool, kPreferenceKeyCount> m_settable;
    std::vector<GFileRef> m_recentFiles;
    std::vector<SOceanOpticsInfo> m_oceanOpticsInfo;
    GPreferencesFile m_store;
    // The cause of the save failure the person was last told of; told again only for another cause
    // or after a save that succeeded.
    int fToldSaveError = 0;
};

// Fills the store from the preferences file and reads every saved key into the preferences. Under
// manual sensor configuration (the controller's flag) "AutomaticNewFileEnabled" is off whatever the
// file says.
void LoadPreferences(GPreferences* prefs, bool manualSensorConfig);
