// An older multi-channel interface's archive list read back as column descriptions: its values as
// character codes (any number, NaN and infinities included), or its values reply as raw text, with
// the list's count and size replies chosen by the input. Nothing crashes or asserts; a refused archive
// gives no records; every record's texts hold characters only; there are never more records than
// terminators.
#include "FuzzCollectWorld.h"
#include "FuzzSupport.h"
#include "FuzzTessaroInterface.h"
#include "TessaroTestDevice.h"
#include "TessaroTestSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SRemoteColumnInfo.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "devices/GPortRef.h"
#include "devices/GTessaroCommon.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kMostValues = 2048;

std::string Reply(const std::vector<double>& values) {
    return TessaroTestDevice::MakeReplyBlock(values) + "\r\n";
}

bool IsCharacter(wchar_t c) {
    const auto code = static_cast<int64_t>(c);
    return code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF) &&
           !(code >= 0xFDD0 && code <= 0xFDEF) && (code & 0xFFFE) != 0xFFFE;
}

void CheckText(const std::wstring& text) {
    for (wchar_t c : text)
        if (!IsCharacter(c))
            FuzzFail("a record's text holds a code that is no character", static_cast<long long>(c), 0);
}

// A value from the input: a character code of up to 23 bits, or with the high bit eight raw bytes.
double NextValue(FuzzInput& in) {
    const uint8_t first = in.Byte();
    if ((first & 0x80) == 0)
        return static_cast<double>((static_cast<uint32_t>(first) << 16) |
                                   (static_cast<uint32_t>(in.Byte()) << 8) | in.Byte());
    uint8_t bytes[8];
    for (uint8_t& b : bytes)
        b = in.Byte();
    double value = 0.0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    FuzzInput in(data, size);
    // The first byte: raw values text, a list count other than 1, a size other than the values', a
    // version other than 1.1.
    const uint8_t setup = in.Byte();
    const bool rawText = (setup & 1) != 0;
    const double lists = (setup & 2) != 0 ? static_cast<double>(in.Int()) : 1.0;
    const bool ownSize = (setup & 4) != 0;
    const double claimedSize = ownSize ? static_cast<double>(in.Int()) : 0.0;

    std::vector<double> values{(setup & 8) != 0 ? NextValue(in) : 1.1};
    std::string text;
    while (!in.Empty() && values.size() < kMostValues) {
        if (rawText)
            text.push_back(static_cast<char>(in.Byte()));
        else
            values.push_back(NextValue(in));
    }
    size_t terminators = 0;
    for (size_t i = 1; i < values.size(); ++i)
        terminators += std::isfinite(values[i]) && values[i] > -1.0 && values[i] < 1.0;

    FuzzCollectWorld collect;
    TessaroTestDevice* device = nullptr;
    TessaroTestSource* source = OpenFuzzTessaro(collect.brain, GPortRef::kPortUSB, &device);
    const double listSize = ownSize ? claimedSize : static_cast<double>(values.size());
    device->SetReply(kTessaroDataListCountQuery, Reply({0, 0, 0, 0, lists, 0, 0, 0}));
    device->SetReply(MakeDataListHeaderRequest(1), Reply({kTessaroArchiveHeaderA, kTessaroArchiveHeaderB}));
    device->SetReply(MakeDataListSizeRequest(1), Reply({listSize}));
    device->SetReply(MakeDataListValuesRequest(1), rawText ? text : Reply(values));

    std::vector<SRemoteColumnInfo> records;
    const int32_t result = source->GetArchivedRemoteColumnInformation(&records);
    if (result != 0 && result != -1)
        FuzzFail("an archive read answered other than 0 or -1", result, 0);
    if (result != 0 && !records.empty())
        FuzzFail("a refused archive gave records", static_cast<long long>(records.size()), 0);
    if (!rawText && records.size() > terminators)
        FuzzFail("more records than terminators", static_cast<long long>(records.size()),
                 static_cast<long long>(terminators));
    for (const SRemoteColumnInfo& record : records) {
        CheckText(record.m_name);
        CheckText(record.m_shortName);
        CheckText(record.m_units);
        CheckText(record.m_equation);
    }
    return 0;
}
