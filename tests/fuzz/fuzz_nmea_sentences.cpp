// An NMEA 0183 receiver's bytes on a serial line in memory, read and processed as the core reads them,
// and each line of them split and processed alone. Nothing crashes or asserts; no sentence read passes
// 1000 bytes; the waypoint list never holds more entries than waypoint and route sentences make.
#include "FuzzSupport.h"
#include "GPSTestDevices.h"

#include "collect/gps/GKDXGPSCoreNMEA.h"
#include "core/GMessenger.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

void SetUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    FuzzUseOwnFoldersRemovedAtExit("/tmp/dpfuzz-nmea-XXXXXX");
    FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    SetUpOnce();
    FuzzAbortOnFailedAssertions();
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Sentence by sentence, as the reader hands them over.
    {
        auto line = std::make_unique<GPSMemoryLine>();
        GPSMemoryLine* raw = line.get();
        GPSCoreTestSource source(std::move(line));
        GKDXGPSCoreNMEA* core = source.Install<GKDXGPSCoreNMEA>();
        raw->Queue(bytes);
        std::string sentence;
        uint32_t budget = static_cast<uint32_t>(size);
        size_t read = 0;
        while (core->ReadOneNMEASentence(0, &sentence, &budget) || (budget > 0 && raw->Waiting() > 0)) {
            if (sentence.size() > 1000)
                FuzzFail("a sentence longer than 1000 bytes", static_cast<long long>(sentence.size()), 0);
            bool gotPosition = false;
            core->ProcessNMEASentence(sentence, &gotPosition);
            sentence.clear();
            if (++read > size + 1)
                FuzzFail("the reader went on past its bytes", static_cast<long long>(read), 0);
        }
    }

    // The whole line through the core's own reading and the waypoint step.
    auto line = std::make_unique<GPSMemoryLine>();
    GPSMemoryLine* raw = line.get();
    GPSCoreTestSource source(std::move(line));
    GKDXGPSCoreNMEA* core = source.Install<GKDXGPSCoreNMEA>();
    raw->Queue(bytes);
    std::wstring status;
    uint32_t received = 0, total = 0;
    for (int32_t step = 0; step < 3 && raw->Waiting() > 0; ++step)
        core->GetWaypointData(&status, &received, &total);
    SGPSPosition position;
    core->GetCurrentPosition(&position, false);
    size_t lines = 1;
    for (char c : bytes)
        lines += c == '\n' ? 1 : 0;
    if (core->m_waypoints.size() > lines * 256 + 1)
        FuzzFail("more waypoints than the sentences could name",
                 static_cast<long long>(core->m_waypoints.size()), static_cast<long long>(lines));

    // Each line alone.
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        const std::string text = bytes.substr(start, end - start);
        std::vector<std::wstring> fields;
        GKDXGPSCoreNMEA::SplitNMEASentence(text, &fields);
        bool gotPosition = false;
        core->ProcessNMEASentence(text, &gotPosition);
        start = end;
    }
    DeliverAllPendingMessages();
    return 0;
}
