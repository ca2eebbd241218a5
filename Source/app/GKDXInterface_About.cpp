// The about text of a setup window's source: one string-table template per device family with its
// placeholders replaced by what the source knows of its device.
#include "app/GKDXInterface.h"

#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GVersion.h"

#include <cmath>

namespace {

// The battery texts follow one another in the string table, from IDSX_BATTERY_OK on.
constexpr double kBatteryTextCount = 3;

// Both the template and the placeholder's spelling come from the string table. A placeholder that
// does not occur in the text leaves it unchanged.
std::wstring Replace(const std::wstring& text, const wchar_t* placeholderKey, const std::wstring& value) {
    return ReplaceAllInString(text, GetStringByKey(placeholderKey), value);
}

std::wstring TessaroAbout(const GKDXTessaroSource& source) {
    // Status value 2 is NaN until the interface sent its first whole status record.
    const double battery = source.GetLastStatusValue(2);
    const double version = source.GetVersionNumber();
    // Until both values are known there is no about text at all. An infinite battery value passes
    // this test and is caught by the range check further down.
    if (std::isnan(battery) || !std::isfinite(version))
        return L"";
    // 6.0626 reads "606.26"; the interface's version is shown as "6.26".
    const std::wstring hundredths = FormatNumber(version * 100, 3, 0);
    // Dropping the first two characters turns "606.26" into "6.26". The length test is needed
    // because substr throws when the start lies past the end; a text of exactly two characters
    // gives an empty version.
    const std::wstring shown = hundredths.size() >= 2 ? hundredths.substr(2) : std::wstring();
    std::wstring text = Replace(GetStringByKey(L"IDSX_ABOUT_TESSARO"), L"IDSX_ABOUT_TESSARO_VERSION", shown);
    // The range is checked before the conversion below, since turning a negative or far too large
    // double into an unsigned integer is undefined, and an index past the last battery text would
    // pick an unrelated string.
    if (!std::isfinite(battery) || battery < 0 || battery >= kBatteryTextCount) {
        GTRACE(L"GetVersionInfo: battery status " + FormatNumber(battery, 12, 0) + L" has no text");
        return text;
    }
    // The conversion cuts off any fraction: 0 picks IDSX_BATTERY_OK itself, 1 the text after it
    // and 2 the last one.
    const uint32_t index = GetStringIndexByKey(L"IDSX_BATTERY_OK") + uint32_t(battery);
    return Replace(text, L"IDSX_ABOUT_TESSARO_B", GetStringByIndex(index));
}

// The version goes into the template twice: once parsed and formatted again by GVersion, once
// exactly as the source tells it. Without a version text both places become empty.
std::wstring OmbrixAbout(const GKDXOmbrixBaseSource& source, const wchar_t* templateKey) {
    GVersion firmware;
    std::wstring firmwareText;
    if (!source.GetVersionText().empty()) {
        firmware.SetFromString(source.GetVersionText());
        firmwareText = firmware.GetAsString(2);
    }
    // This family's serial number is its device ID, unlike SimpleAbout, which asks for
    // GetSerialNumber. A missing one is replaced by a text that says so.
    std::wstring serial = source.GetDeviceID();
    if (serial.empty())
        serial = GetStringByKey(L"IDSX_OX_SN_NOT_FOUND_SN");
    // The replacements run one after another over the whole text, so a value put in early is
    // searched for the later placeholders as well.
    std::wstring text = Replace(GetStringByKey(templateKey), L"IDSX_ABOUT_OMBRIX_VERSION_SUB", firmwareText);
    // The handheld tells no battery state over this connection.
    text = Replace(text, L"IDSX_ABOUT_OMBRIX_BATTERY_SUB", L"");
    text = Replace(text, L"IDSX_ABOUT_OMBRIX_SW_VERSION_SUB", source.GetVersionText());
    return Replace(text, L"IDSX_ABOUT_OMBRIX_SN_SUB", serial);
}

// A template with the version text and, for some families, the serial number.
std::wstring SimpleAbout(const GKDXSource& source, const wchar_t* templateKey, const wchar_t* versionKey,
                         const wchar_t* serialKey) {
    std::wstring text = Replace(GetStringByKey(templateKey), versionKey, source.GetVersionText());
    // A null key marks a template without a serial number, and the source is then not asked for
    // one.
    if (serialKey != nullptr)
        text = Replace(text, serialKey, source.GetSerialNumber());
    return text;
}

std::wstring OmbrixAboutOf(const GKDXSource& source, const wchar_t* templateKey) {
    const auto* ombrix = dynamic_cast<const GKDXOmbrixBaseSource*>(&source);
    // GASSERT hands back its condition, so a source of another class gives an empty text and the
    // null pointer is never followed.
    return GASSERT(ombrix != nullptr, L"not a handheld-interface source") ? OmbrixAbout(*ombrix, templateKey)
                                                                          : L"";
}

// The about text of each family's source; none for a family whose window tells none.
struct SAboutRow {
    // The key matched against the source's interface kind. A row with a null function still counts
    // as a row: HasAboutRow answers true for it, while GetVersionInfo answers an empty text.
    int32_t family;
    std::wstring (*about)(const GKDXSource& source);
};

// The order of the rows does not matter as long as each family stands here once; of two rows for
// one family the first would win. The lambdas must capture nothing and return std::wstring to
// convert to the plain function pointer, so one that returns a bare literal has to spell out its
// return type.
const SAboutRow kAboutRows[] = {
    {kTypeSourceKDXTessaro,
     [](const GKDXSource& source) -> std::wstring {
         const auto* tessaro = dynamic_cast<const GKDXTessaroSource*>(&source);
         return GASSERT(tessaro != nullptr, L"not an older-interface source") ? TessaroAbout(*tessaro) : L"";
     }},
    {kTypeSourceKDXZandle,
     [](const GKDXSource& source) {
         return SimpleAbout(source, L"IDSX_ABOUT_ZANDLE", L"IDSX_ABOUT_ZANDLE_VERSION",
                            L"IDSX_ABOUT_ZANDLE_SERIALNUMBER");
     }},
    {kTypeSourceKDXChromix,
     [](const GKDXSource& source) {
         return SimpleAbout(source, L"IDSX_ABOUT_CHROMIX", L"IDSX_ABOUT_CHROMIX_VERSION", nullptr);
     }},
    {kTypeSourceKDXTervola,
     [](const GKDXSource& source) {
         return SimpleAbout(source, L"IDSX_ABOUT_TER_VOLA", L"IDSX_ABOUT_TER_VOLA_VERSION",
                            L"IDSX_ABOUT_TER_VOLA_SERIALNUMBER");
     }},
    {kTypeSourceKDXVantrel,
     [](const GKDXSource& source) {
         return SimpleAbout(source, L"IDSX_ABOUT_VERSION", L"IDSX_ABOUT_VERSION_SUB", nullptr);
     }},
    {kTypeSourceKDXOhausScoutPro,
     [](const GKDXSource& source) {
         return SimpleAbout(source, L"IDSX_ABOUT_OHAUSSCOUTPRO", L"IDSX_ABOUT_OHAUSSCOUTPRO_VERSION",
                            nullptr);
     }},
    {kTypeSourceKDXGPSGarmin,
     [](const GKDXSource& source) {
         return SimpleAbout(source, L"IDSX_ABOUT_GPSGARMIN", L"IDSX_ABOUT_GPSGARMIN_VERSION", nullptr);
     }},
    {kTypeSourceKDXKorbix,
     [](const GKDXSource& source) {
         // The acquisition driver tells no version on Linux.
         return Replace(SimpleAbout(source, L"IDSX_ABOUT_KORBIX", L"IDSX_ABOUT_KORBIX_VERSION", nullptr),
                        L"IDSX_ABOUT_KORBIX_NIDAQ_VERSION", L"");
     }},
    {kTypeSourceKDXOmbrix,
     [](const GKDXSource& source) { return OmbrixAboutOf(source, L"IDSX_ABOUT_OMBRIX"); }},
    {kTypeSourceKDXOmbrixMini,
     [](const GKDXSource& source) { return OmbrixAboutOf(source, L"IDSX_ABOUT_OMBRIX_MINI"); }},
    {kTypeSourceKDXSpectrometer,
     [](const GKDXSource& source) {
         return SimpleAbout(source, L"IDSX_ABOUT_SPECTROMETER", L"IDSX_ABOUT_SPECTROMETER_VERSION", nullptr);
     }},
    {kTypeSourceKDXKGPS, nullptr},
    {kTypeSourceKDXWattsUp, nullptr},
    {kTypeSourceKDXWendrix, [](const GKDXSource&) -> std::wstring { return L"This is Wendrix (SKYLO) 0.1"; }},
};

// A linear search is enough for a table this short. Null means the family has no row, which
// GetVersionInfo turns into an empty text.
const SAboutRow* FindAboutRow(int32_t family) {
    for (const SAboutRow& row : kAboutRows)
        if (row.family == family)
            return &row;
    return nullptr;
}

} // namespace

bool HasAboutRow(int32_t family) {
    return FindAboutRow(family) != nullptr;
}

std::wstring GKDXInterface::GetVersionInfo() const {
    GKDXBrain* brain = GetKDXBrain(false);
    const GKDXSource* source = brain != nullptr ? brain->GetSourceByID(m_sourceID) : nullptr;
    if (source == nullptr) {
        GTRACE(L"GetVersionInfo: no source " + std::to_wstring(m_sourceID));
        return L"";
    }
    // An offline source is an ordinary state and gives an empty text without a trace, while a
    // source that no longer exists is traced above. The test also keeps the about functions from
    // running on a source without a connection.
    if (source->GetPortType() == -1)
        return L"";
    const SAboutRow* row = FindAboutRow(source->GetInterfaceKind());
    // Both a missing row and a row without a function have to be ruled out before the call, as
    // calling through a null pointer is undefined.
    return row != nullptr && row->about != nullptr ? row->about(*source) : L"";
}
