// Readings from arbitrary input fitted to the live-readout bar's width, and sensor names broken into
// list titles: no crash, no failed internal check, and every chosen text one of its reading's forms.
//
// The input: two bytes of window width, one byte of pixels per character, then lines of UTF-8, read
// in pairs as a reading's long and short text (the last lines also as a local name and product).

#include "FuzzSupport.h"

#include "Linux/gtk/LXLiveReadoutManager.h"
#include "Linux/gtk/LXWidgetSensorList.h"
#include "core/GTextUtils_Convert.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    if (size < 3 || size > 4096)
        return 0;
    const int32_t windowWidth = int32_t(data[0]) | (int32_t(data[1]) << 8);
    const double perCharacter = data[2] / 8.0;
    const std::wstring input =
        UTF8ToWideString(std::string(reinterpret_cast<const char*>(data + 3), size - 3));
    std::vector<std::wstring> lines;
    for (size_t start = 0; start <= input.size();) {
        const size_t end = std::min(input.find(L'\n', start), input.size());
        lines.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    std::vector<std::wstring> longTexts, shortTexts;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        longTexts.push_back(lines[i]);
        shortTexts.push_back(lines[i + 1]);
    }
    // Wide characters measure wider, as in a real font.
    const auto measure = [perCharacter](const std::wstring& text) {
        double width = 0.0;
        for (wchar_t c : text)
            width += c < 0x80 ? perCharacter : 2.0 * perCharacter;
        return width;
    };
    const double available =
        LXLiveReadoutManager::AvailableWidth(windowWidth, 1 + data[2] % 4, longTexts.size());
    const std::vector<std::wstring> chosen =
        LXLiveReadoutManager::FitStringVectors(measure, longTexts, shortTexts, available);
    if (chosen.size() != longTexts.size())
        std::abort();
    for (size_t i = 0; i < chosen.size(); ++i)
        if (chosen[i] != longTexts[i] && chosen[i] != shortTexts[i] &&
            chosen[i] != LXLiveReadoutManager::ValueOnlyText(shortTexts[i]) && !chosen[i].empty())
            std::abort();
    (void)LXLiveReadoutManager::JoinReadings(chosen);

    const std::wstring& localName = lines.front();
    const std::wstring& product = lines.back();
    const std::wstring title = LXWidgetSensorList::MakeTitle(localName, product);
    // The title is the name with some blanks made line breaks, a separator and the product.
    if (title.size() != localName.size() + 1 + product.size() ||
        title.compare(localName.size() + 1, std::wstring::npos, product) != 0)
        std::abort();
    for (size_t i = 0; i < localName.size(); ++i)
        if (title[i] != localName[i] && !(localName[i] == L' ' && title[i] == L'\n'))
            std::abort();
    return 0;
}
