// The preference key table and the conversions between typed members and the store's texts.

#include "app/GPreferences.h"

#include "core/GFileIO.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/GXColor.h"

#include <climits>
#include <cmath>
#include <sstream>

namespace {

// Built before main runs and never changed. Keys that nothing reads keep their places so that the
// indexes after them hold.
const std::array<std::wstring, kPreferenceKeyCount> kPreferenceKeys = {
    L"LargeText",                             // 0
    L"ThickGraphLines",                       // 1
    L"LargeToolbars",                         // 2
    L"GraphRainbowAsStrip",                   // 3
    L"ToolbarLabels",                         // 4
    L"SimplifiedMenus",                       // 5
    L"AllowAutomaticCurveFit",                // 6
    L"DefaultFitPrecision",                   // 7
    L"DefaultFitPrecisionDecimal",            // 8
    L"ShowMostRecentFiles",                   // 9
    L"UndoLevels",                            // 10
    L"NewDataSetTemplate",                    // 11
    L"AutomaticallyStoreRuns",                // 12
    L"StartupFile",                           // 13
    L"StartupFileRef",                        // 14
    L"StartupFileReadOnly",                   // 15
    L"StartupFileForFileNew",                 // 16
    L"DefaultFolderRef",                      // 17
    L"AlwaysShowDialog",                      // 18
    L"ShowFooter",                            // 19
    L"FooterName",                            // 20
    L"FooterComment",                         // 21
    L"ShowFooterDate",                        // 22
    L"ShowFooterPageTitle",                   // 23
    L"ShowFooterPageNumber",                  // 24
    L"ShowFooterFileName",                    // 25
    L"PrintGridLinesBlack",                   // 26
    L"PrintRainbow",                          // 27
    L"TIModel",                               // 28
    L"TIPortName",                            // 29
    L"TILinkType",                            // 30
    L"TIScanForExperiments",                  // 31
    L"TessaroPortName",                       // 32
    L"TessaroLinkType",                       // 33
    L"LastGoodKDXSerialPortNames",            // 34
    L"LastGoodAutoOpenPortNames",             // 35
    L"RecentFileNames0",                      // 36
    L"RecentFileNames1",                      // 37
    L"RecentFileNames2",                      // 38
    L"RecentFileNames3",                      // 39
    L"RecentFileNames4",                      // 40
    L"RecentFileNames5",                      // 41
    L"RecentFileNames6",                      // 42
    L"RecentFileNames7",                      // 43
    L"RecentFileNames8",                      // 44
    L"RecentFileNames9",                      // 45
    L"TessaroScanForExperiments",             // 46
    L"DataBrowserVisible",                    // 47
    L"DataBrowserPosition",                   // 48
    L"MainWindowPosition",                    // 49
    L"MainWindowState",                       // 50
    L"MoveTableSelectionDown",                // 51
    L"Temperature",                           // 52
    L"TemperatureUnits",                      // 53
    L"AutomaticNewFileEnabled",               // 54
    L"AutomaticOpenedFileEnabled",            // 55
    L"AxisFontSize",                          // 56
    L"AxisFontColor",                         // 57
    L"AxisTickCount",                         // 58
    L"AutoSaveEnabled",                       // 59
    L"ColorFamilySame",                       // 60
    L"EnableMDLiveReadouts",                  // 61
    L"VideoCaptureResWidth",                  // 62
    L"VideoCaptureResHeight",                 // 63
    L"VideoCaptureSound",                     // 64
    L"VideoCaptureDuration",                  // 65
    L"VideoCaptureUnits",                     // 66
    L"VideoCaptureDurationFromCollection",    // 67
    L"VideoCaptureStartsCollection",          // 68
    L"VideoCaptureCameraLatency",             // 69
    L"VideoCaptureDataSourceLatency",         // 70
    L"VideoCaptureTimeLapseMode",             // 71
    L"VideoCaptureCaptureInterval",           // 72
    L"VideoCaptureCaptureIntervalUnits",      // 73
    L"VideoCaptureBaseName",                  // 74
    L"VideoCaptureTakePhotoAnalysisType",     // 75
    L"VideoCaptureUseSync",                   // 76
    L"VideoCaptureSync",                      // 77
    L"VideoCaptureGelPhotoCloseAfterCapture", // 78
    L"VideoCaptureGetlPhotoAutoArrange",      // 79 (spelled so in every file)
    L"OceanOpticsSerialNumbers",              // 80
    L"OceanOpticsParameters",                 // 81
    L"OceanOpticsCalibrationSize",            // 82
    L"OceanOpticsCalibrationMin",             // 83
    L"OceanOpticsCalibrationMax",             // 84
    L"GPSDisplayTypeDefault",                 // 85
};

const std::wstring kNoKey;

template <typename T> T* MemberOf(const PreferenceMember& member) {
    T* const* held = std::get_if<T*>(&member);
    return held ? *held : nullptr;
}

// The pointer the member holds when it fits; a member of another type is a programming error.
template <typename T> T* Fitting(const PreferenceMember& member, const char* function) {
    T* target = MemberOf<T>(member);
    Assert(target != nullptr, __FILE__, function, __LINE__, L"The member does not fit the preference type");
    return target;
}

// A real in the "C" locale, as short as reads back to the same double.
std::wstring RealText(double value) {
    if (std::isnan(value))
        return L"NAN";
    return RealToDocumentText(value);
}

// An unsigned 32-bit value: the text of a signed one (taken as unsigned, as older files hold it) or
// plain decimal digits up to the largest unsigned value.
bool ReadUnsigned(const std::wstring& text, uint32_t& value) {
    int32_t signedValue = 0;
    if (IsIntegerString(text, &signedValue)) {
        value = static_cast<uint32_t>(signedValue);
        return true;
    }
    size_t at = 0;
    while (at < text.size() && CLib::iswspace(text[at]))
        ++at;
    if (at < text.size() && text[at] == L'+')
        ++at;
    uint64_t read = 0;
    size_t digits = 0;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at, ++digits) {
        read = read * 10 + static_cast<uint64_t>(text[at] - L'0');
        if (read > UINT32_MAX)
            return false;
    }
    if (digits == 0)
        return false;
    value = static_cast<uint32_t>(read);
    return true;
}

std::wstring RectText(const GIntRect& rect) {
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");
    return LongToString(rect.left) + space + LongToString(rect.top) + space + LongToString(rect.right) +
           space + LongToString(rect.bottom);
}

// Four integers, left, top, right, bottom, separated by blanks.
bool ReadRect(const std::wstring& text, GIntRect& rect) {
    std::wistringstream stream(text);
    stream.imbue(std::locale::classic());
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    if (!(stream >> left >> top >> right >> bottom))
        return false;
    rect.SetRect(left, top, right, bottom);
    return true;
}

bool ReadText(const std::wstring& text, PreferenceMember member, PreferenceType type) {
    const char* const function = "ReadPreference";
    switch (type) {
    case kPrefTypeBool:
        if (bool* target = Fitting<bool>(member, function)) {
            *target = text == GetStringByKey(L"IDSX_ONE");
            return true;
        }
        return false;
    case kPrefTypeInt:
    case kPrefTypeSigned9:
    case kPrefTypeSigned10:
    case kPrefTypeSigned15:
    case kPrefTypeTemperatureUnit:
        if (int32_t* target = Fitting<int32_t>(member, function)) {
            int32_t value = 0;
            if (!IsIntegerString(text, &value))
                return false;
            *target = value;
            return true;
        }
        return false;
    case kPrefTypeUnsigned6:
    case kPrefTypeUnsigned8:
    case kPrefTypeUnsigned11:
    case kPrefTypeUnsigned13:
    case kPrefTypeUnsigned16:
        if (uint32_t* target = Fitting<uint32_t>(member, function))
            return ReadUnsigned(text, *target);
        return false;
    case kPrefTypeReal:
        if (double* target = Fitting<double>(member, function)) {
            double value = 0;
            if (!StringToDoubleWithDecimalPoint(text, &value))
                return false;
            *target = value;
            return true;
        }
        return false;
    case kPrefTypeText:
        if (std::wstring* target = Fitting<std::wstring>(member, function)) {
            *target = text;
            return true;
        }
        return false;
    case kPrefTypeChar:
        if (wchar_t* target = Fitting<wchar_t>(member, function)) {
            *target = text.empty() ? L'\0' : text[0];
            return true;
        }
        return false;
    case kPrefTypeColor:
        if (GXColor* target = Fitting<GXColor>(member, function)) {
            std::wistringstream stream(text);
            stream.imbue(std::locale::classic());
            GXColor color;
            if (!ColorFromStream(stream, color))
                return false;
            *target = color;
            return true;
        }
        return false;
    case kPrefTypeIDVector:
        if (auto* target = Fitting<std::vector<uint32_t>>(member, function)) {
            *target = ParseIDList(text);
            return true;
        }
        return false;
    case kPrefTypeIDList:
        if (auto* target = Fitting<std::list<uint32_t>>(member, function)) {
            *target = ParseIDListToList(text);
            return true;
        }
        return false;
    case kPrefTypeFileRef:
        if (GFileRef* target = Fitting<GFileRef>(member, function)) {
            target->SetPathName(text);
            target->SetKind(0);
            return true;
        }
        return false;
    case kPrefTypeRect:
        if (GIntRect* target = Fitting<GIntRect>(member, function))
            return ReadRect(text, *target);
        return false;
    }
    Assert(false, __FILE__, function, __LINE__, L"");
    return false;
}

// The member's text; false for a member or type code that does not fit.
bool MemberText(const PreferenceMember& member, PreferenceType type, std::wstring& text) {
    const char* const function = "WritePreference";
    switch (type) {
    case kPrefTypeBool:
        if (const bool* value = Fitting<bool>(member, function)) {
            text = LongToString(*value ? 1 : 0);
            return true;
        }
        return false;
    case kPrefTypeInt:
    case kPrefTypeSigned9:
    case kPrefTypeSigned10:
    case kPrefTypeSigned15:
    case kPrefTypeTemperatureUnit:
        if (const int32_t* value = Fitting<int32_t>(member, function)) {
            text = LongToString(*value);
            return true;
        }
        return false;
    case kPrefTypeUnsigned6:
    case kPrefTypeUnsigned8:
    case kPrefTypeUnsigned11:
    case kPrefTypeUnsigned13:
    case kPrefTypeUnsigned16:
        if (const uint32_t* value = Fitting<uint32_t>(member, function)) {
            text = UnsignedLongToString(*value);
            return true;
        }
        return false;
    case kPrefTypeReal:
        if (const double* value = Fitting<double>(member, function)) {
            text = RealText(*value);
            return true;
        }
        return false;
    case kPrefTypeText:
        if (const std::wstring* value = Fitting<std::wstring>(member, function)) {
            text = *value;
            return true;
        }
        return false;
    case kPrefTypeChar:
        if (const wchar_t* value = Fitting<wchar_t>(member, function)) {
            text = *value ? std::wstring(1, *value) : std::wstring();
            return true;
        }
        return false;
    case kPrefTypeColor:
        if (const GXColor* value = Fitting<GXColor>(member, function)) {
            std::wostringstream stream;
            stream.imbue(std::locale::classic());
            ColorToStream(stream, *value);
            text = stream.str();
            return true;
        }
        return false;
    case kPrefTypeIDVector:
        if (auto* value = Fitting<std::vector<uint32_t>>(member, function)) {
            text = IDVectorToString(*value, true, false);
            return true;
        }
        return false;
    case kPrefTypeIDList:
        if (const auto* value = Fitting<std::list<uint32_t>>(member, function)) {
            text = IDListToString(*value);
            return true;
        }
        return false;
    case kPrefTypeFileRef:
        if (const GFileRef* value = Fitting<GFileRef>(member, function)) {
            text = value->GetPathName();
            return true;
        }
        return false;
    case kPrefTypeRect:
        if (const GIntRect* value = Fitting<GIntRect>(member, function)) {
            text = RectText(*value);
            return true;
        }
        return false;
    }
    Assert(false, __FILE__, function, __LINE__, L"");
    return false;
}

} // namespace

const std::wstring& GetPreferenceKey(int32_t index) {
    if (!Assert(index >= 0 && index < kPreferenceKeyCount, __FILE__, __func__, __LINE__,
                L"No preference key has this index"))
        return kNoKey;
    return kPreferenceKeys[static_cast<size_t>(index)];
}

std::wstring GPreferences::GetSectionName(int32_t index) {
    if (!Assert(index == 0, __FILE__, __func__, __LINE__, L"Unknown preferences section"))
        return std::wstring();
    return L"Application";
}

bool ReadPreference(const GPreferencesFile& store, const std::wstring& key, PreferenceMember member,
                    PreferenceType type, bool* settable) {
    std::wstring text;
    if (!store.OSReadPrefString(text, 0, key, settable))
        return false;
    return ReadText(text, member, type);
}

void WritePreference(GPreferencesFile& store, const std::wstring& key, PreferenceMember member,
                     PreferenceType type) {
    std::wstring text;
    if (!MemberText(member, type, text))
        text.clear();
    store.OSWritePrefString(0, key, text);
}
