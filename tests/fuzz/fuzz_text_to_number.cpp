// Numbers, UTF-8 and character escapes read from outside text: nothing may crash, hang or read past
// the input, and what reads must keep its promises.
#include "FuzzSupport.h"

#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Format.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
void Check(bool condition) {
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::wstring text = UTF8ToWideString(bytes);

    // Decoding gives scalar values only, so the text encodes again and decodes to itself.
    for (wchar_t c : text)
        Check(static_cast<uint32_t>(c) <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF) && c != 0);
    const std::string encoded = WideToUTF8String(text);
    Check(encoded.empty() == text.empty());
    Check(UTF8ToWideString(encoded) == text);

    int32_t integer = 1;
    const bool isInteger = IsIntegerString(text, &integer);
    Check(isInteger || integer == 0);
    Check(StringToInt(text) == integer);
    Check(IsNarrowIntegerString(bytes, &integer) || integer == 0);
    HexStringToInt(text);

    double value = 0;
    if (ParseDouble(text, &value)) {
        Check(std::isfinite(value) && std::fabs(value) <= kHugeValue);
        Check(value == 0 || std::fabs(value) >= kTinyValue);
        // A valid number formats and, written in full, reads back.
        Check(ParseDouble(FormatNumber(value, 3, static_cast<int>(size % 5), true)));
        double again = 0;
        Check(ParseDouble(FormatNumber(value, 16, 4, true), &again) && again == value);
    }
    StringToDouble(text);
    NarrowStringToDouble(bytes);
    WideCStringToDouble(text.c_str());

    // Escapes: reading never grows a text, and written texts read back unchanged.
    Check(CopyWithCharacterEscapesReplaced(text).size() <= text.size());
    Check(CopyWithCharacterEscapesReplaced(CopyWithCharactersEscaped(text, true)) == text);
    return 0;
}
