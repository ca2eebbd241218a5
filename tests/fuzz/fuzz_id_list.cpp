// Number lists read from documents and preferences: every reader stays bounded by its text, and a
// list read back from what was written from it is the same list.

#include "core/GUtils_Numeric.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    // Bytes as characters; the readers see digits, signs, white space and everything else.
    std::wstring text(data, data + size);

    std::vector<uint32_t> ids = ParseIDList(text);
    const size_t bound = text.size() / 2 + 1;
    if (ids.size() > bound || ParseIntList(text).size() > bound || ParseUIntList(text).size() > bound ||
        ParseBoolList(text).size() > bound || ParseIDPairList(text).size() > bound ||
        ParseIDListToList(text).size() != ids.size())
        std::abort();

    std::vector<uint32_t> copy = ids;
    if (ParseIDList(IDVectorToString(copy, true, false)) != ids)
        std::abort();
    std::vector<int32_t> ints = ParseIntList(text);
    if (ParseIntList(IntVectorToString(ints)) != ints)
        std::abort();
    auto pairs = ParseIDPairList(text);
    if (ParseIDPairList(IDPairVectorToString(pairs)) != pairs)
        std::abort();
    return 0;
}
