// Arbitrary bytes as a smart sensor's memory record: verified in both modes, converted from the wire
// form and prepared for writing back, its pages' units texts read and written. Nothing may crash or
// fail an internal check; the round trip keeps every byte but the capped page index and the checksum,
// and a prepared record passes its checksum.
#include "FuzzSupport.h"

#include "collect/GKDXCommon.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    static bool once = [] {
        FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
        FuzzAbortOnFailedAssertions();
        return true;
    }();
    (void)once;

    DDSRecord wire{};
    std::memcpy(wire.data(), data, std::min(size, wire.size()));
    const bool strict = VerifyDDSChecksum(wire, true);
    const bool lenient = VerifyDDSChecksum(wire, false);
    if (strict && !lenient)
        std::abort();

    DDSRecord held{};
    ConvertDDSRecordFromSensor(held, wire);
    if (held[68] > 2 || GetDDSNumValidPages(held) != held[68] + 1)
        std::abort();
    DDSRecord back{};
    const uint8_t checksum = PrepareDDSRecordForBurn(back, held, false);
    DDSRecord expected = wire;
    expected[68] = std::min<uint8_t>(wire[68], 2);
    expected[127] = checksum;
    if (back != expected || checksum != CalculateDDSDataChecksum(&back))
        std::abort();
    const bool uniform = std::all_of(back.begin(), back.end(), [&back](uint8_t b) { return b == back[0]; });
    if (!uniform && !VerifyDDSChecksum(back, true))
        std::abort();

    // A record handed over in held form goes back capped too.
    DDSRecord direct{};
    PrepareDDSRecordForBurn(direct, wire, false);
    if (direct[68] > 2)
        std::abort();

    for (int32_t page = 0; page < kDDSNumPages; ++page) {
        const uint8_t* field = held.data() + kDDSFirstPageOffset + page * kDDSPageSize + 12;
        const std::wstring units = DDSTextFieldToString(field);
        uint8_t written[kDDSUnitsFieldSize];
        StringToDDSTextField(units, written);
        DDSTextFieldToString(written);
    }
    return 0;
}
