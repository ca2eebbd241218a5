// Date and time texts from outside: clock times and dates read through formats, build stamps, the
// entries of the interval table, version numbers and number-vector texts.
// Input: 4 bytes of base time, 1 byte of flags, then the text and the format separated by a zero byte.
#include "FuzzSupport.h"

#include "core/GAbsoluteTimeHelper.h"
#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils_Fit.h"
#include "core/GVersion.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The formats' keys and delimiter sets and the interval table come from the English resource strings
// of the source tree: the first lookup finds no installed support folder, then the file is read.
void LoadEnglishStrings() {
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    GetStringByKey(L"IDSX_BLANK");
    FuzzLoadSourceStrings({"EnglishStrings.txt"});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    SetAppPrefsExist(true); // as in the running program
    LoadEnglishStrings();
    if (size < 5)
        return 0;
    int32_t base = 0;
    std::memcpy(&base, data, 4);
    const uint8_t flags = data[4];
    const std::string rest(reinterpret_cast<const char*>(data + 5), size - 5);
    const size_t split = rest.find('\0');
    const std::wstring text = UTF8ToWideString(rest.substr(0, split));
    const std::wstring format =
        split == std::string::npos ? std::wstring() : UTF8ToWideString(rest.substr(split + 1));

    ParseTimeOfDayText(text, format, base);
    ParseDateText(text, format);
    ConvertToTimeOfDayFormat(base, format, flags, (flags & 1) != 0);

    int32_t y, mo, d, h, mi, s;
    ConvertBuildDateTime(text, &y, &mo, &d, &h, &mi, &s);
    CompareBuildDateTimes(text, format);
    FormatBuildDate(text);

    SIntervalTableEntry entry;
    ParseIntervalTableEntry(entry, text);

    GVersion version;
    version.SetFromString(text);
    version.GetAsString(flags & 7);
    version.GetAsFullString(flags & 7);

    StringToDoubleVector(text);
    return 0;
}
