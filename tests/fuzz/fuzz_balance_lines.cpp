// A serial balance's bytes on a line in memory, read as the balance source reads them: the
// connection test, readings through the collect handler, decimal places and units; and each line of
// them parsed alone for both models. Nothing crashes or asserts; a line read is at most 256 bytes; a
// reading taken is a finite number; the places never pass the line's length.
#include "FuzzSupport.h"

#include "collect/balance/GKDXCollectHandlerOhausScoutPro.h"
#include "collect/balance/GKDXOhausScoutProSource.h"
#include "core/GMessenger.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// A line whose input is the fuzzer's bytes; what is written goes nowhere.
class MemoryLine : public GDeviceIO {
public:
    explicit MemoryLine(std::string bytes) : fBytes(std::move(bytes)) {}
    ~MemoryLine() override { Close(); }

protected:
    int32_t OSOpen(const GPortRef&) override { return 0; }
    void OSClose() override {}
    int32_t OSRead(uint8_t* buffer, int32_t* count, int32_t /*timeoutMS*/) override {
        const size_t n = std::min(static_cast<size_t>(std::max(*count, 0)), fBytes.size() - fPosition);
        std::memcpy(buffer, fBytes.data() + fPosition, n);
        fPosition += n;
        *count = static_cast<int32_t>(n);
        return 0;
    }
    int32_t OSWrite(const uint8_t*, int32_t) override { return 0; }
    int32_t OSBytesAvailable() override { return static_cast<int32_t>(fBytes.size() - fPosition); }
    int32_t OSClearIO() override { return 0; }

private:
    std::string fBytes;
    size_t fPosition = 0;
};

class MemoryBalance : public GKDXOhausScoutProSource {
public:
    explicit MemoryBalance(std::string bytes) : GKDXOhausScoutProSource(nullptr) {
        SetPortRef(GPortRef(GPortRef::kPortSerial, L"memory", L"memory", 0, 0));
        m_deviceIO = std::make_unique<MemoryLine>(std::move(bytes));
        m_deviceIO->Open(GetPortRef());
    }
    bool Exhausted() { return KDXBytesAvailableFromInterface() <= 0; }

protected:
    void Pause(int32_t) override {}
};

void SetUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    FuzzUseOwnFoldersRemovedAtExit("/tmp/dpfuzz-balance-XXXXXX");
    FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
}

void Check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    SetUpOnce();
    FuzzAbortOnFailedAssertions();
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Through the source, as the balance's replies.
    {
        MemoryBalance balance(bytes);
        balance.KDXTestConnection();
        balance.KDXCreateCollectHandler();
        for (int32_t pass = 0; pass < 64 && !balance.Exhausted(); ++pass) {
            double value = 0.0;
            if (balance.QueryForLiveData(1, &value))
                Check(std::isfinite(value));
            std::string line;
            if (balance.ReadScaleLine(&line))
                Check(!line.empty() && line.size() <= GKDXOhausScoutProSource::kMaxLineBytes);
            int32_t places = 0;
            std::string units;
            if (balance.GetScaleDecimalPlacesAndUnits(&places, &units))
                Check(places >= 0 && places <= GKDXOhausScoutProSource::kMaxLineBytes);
        }
        DeleteAllPendingMessages();
    }

    // Line by line, for both models.
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        const std::string line = bytes.substr(start, end - start);
        start = end;
        for (uint8_t model :
             {GKDXOhausScoutProSource::kModelScoutPro, GKDXOhausScoutProSource::kModelAdventurerPro}) {
            double value = 0.0;
            if (GKDXOhausScoutProSource::ParseScaleReading(model, line, &value))
                Check(std::isfinite(value));
        }
        int32_t places = -1;
        std::string units;
        if (GKDXOhausScoutProSource::ParseDecimalPlacesAndUnits(line, &places, &units)) {
            Check(places >= 0 && static_cast<size_t>(places) <= line.size());
            Check(units.size() <= line.size());
        }
    }
    return 0;
}
