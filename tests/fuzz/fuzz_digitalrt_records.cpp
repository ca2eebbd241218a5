// Arbitrary record sequences from an older interface fed to its real-time digital handler: text
// records of any size and values (status records and odd sizes among them), raw binary bytes, answers
// to the digital queries (counts, state and time blocks, of any length), stop requests and the clock
// moving, in the handler's set-ups and rates. Nothing crashes or asserts, and the handed-over rows
// stay whole: every shared-data record holds as many values as the time record.
#include "CatalogueSensor.h"
#include "FuzzCollectWorld.h"
#include "FuzzSupport.h"
#include "StSourceServer.h"
#include "TessaroTestDevice.h"
#include "TessaroTestSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXCollectHandlerDigitalRT.h"
#include "collect/multichannel/GKDXMultiChannelQuery.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils.h"
#include "core/OSServices.h"
#include "core/OSTestingSeams.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "devices/GPortRef.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kMostSteps = 32;

struct SSensorOnChannel {
    const wchar_t* idName;
    int32_t channel;
};
const std::vector<SSensorOnChannel> kSetUps[] = {
    {{L"TMP", 1}, {L"KPG", 5}},
    {{L"KPG", 5}, {L"KPG", 6}},
    {{L"TMP", 1}, {L"RM", 5}},
    {{L"KPG", 5}},
    {{L"DVP", 1}, {L"DVP", 2}, {L"KPG", 5}},
};
const double kPeriods[] = {0.2, 0.05, 0.004, 1.0 / 30.0};

double gSeconds = 100.0;

void SetUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    FuzzUseOwnFoldersRemovedAtExit("/tmp/dpfuzz-digitalrt-XXXXXX");
    FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
    // The shipped catalogue, where the program looks for it.
    const std::string support = WideToUTF8String(GetRuntimeSupportFolder());
    std::error_code error;
    std::filesystem::create_directories(support, error);
    std::ifstream shipped(std::string(DP_SOURCE_DIR) + "/Source/Support/LanguageIndependent/sensormap.xml",
                          std::ios::binary);
    const std::string map((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    if (map.empty() || !FuzzWriteInputFile(support + "sensormap.xml",
                                           reinterpret_cast<const uint8_t*>(map.data()), map.size(), false))
        FuzzFail("the sensor map could not be put in place", 0, 0);
    InitMap();
    GKDXCollectHandlerDigitalRT::SetTickSecondsForTesting([] { return gSeconds; });
    // The scripted interface has answered before anything waits for it, and the retrieval thread is
    // stopped: the handler's pauses for the interface only yield.
    OSSetSleepScaleForTesting(0.0);
}

// A number from the bytes: mostly small, sometimes not a number, infinite or huge.
double Number(FuzzInput& in) {
    const uint8_t kind = in.Byte();
    switch (kind % 8) {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return std::numeric_limits<double>::infinity();
    case 2:
        return static_cast<double>(in.Int()) * 1e30;
    default:
        return static_cast<double>(in.Int()) / 1000.0;
    }
}

std::string TextRecord(FuzzInput& in) {
    const size_t count = in.Byte() % 20;
    std::string text = "{";
    for (size_t i = 0; i < count; ++i) {
        char number[64];
        std::snprintf(number, sizeof number, "%s%.6g", i == 0 ? "" : ",", Number(in));
        text += number;
    }
    return text + "}\r\n";
}

std::string RawBytes(FuzzInput& in) {
    std::string bytes(in.Byte() % 48, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(in.Byte());
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    SetUpOnce();
    FuzzAbortOnFailedAssertions();
    FuzzInput in(data, size);
    const std::vector<SSensorOnChannel>& setUp = kSetUps[in.Byte() % std::size(kSetUps)];
    const double period = kPeriods[in.Byte() % std::size(kPeriods)];
    const uint8_t flags = in.Byte();
    {
        FuzzCollectWorld collectWorld;
        GKDXBrain& brain = collectWorld.brain;
        AddTimeColumn(brain);

        auto owned = std::make_unique<TessaroTestDevice>();
        TessaroTestDevice* device = owned.get();
        auto* source = static_cast<TessaroTestSource*>(
            brain.AddSource(std::make_unique<TessaroTestSource>(&brain, std::move(owned))));
        const GPortRef port(GPortRef::kPortUSB, L"fuzz-tessaro", L"fuzz-tessaro", GPortRef::kMakerVendorID,
                            1);
        source->SetPortRef(port);
        source->OpenDevice(port);
        if (!source->IsDeviceOpen())
            FuzzFail("the scripted interface did not open", 0, 0);
        for (const SSensorOnChannel& entry : setUp) {
            GKDXSensor* sensor =
                brain.AddSensor(CatalogueSensor(entry.idName, source->GetID(), entry.channel));
            brain.AddColumnsForSensor(sensor, false, false, false);
            if (sensor->GetColumnIDs().empty()) {
                AddPlainSensorColumn(brain, sensor, source->GetID(), L"Value", L"v", L"");
            }
        }
        source->KDXCreateCollectHandler();
        auto* handler = dynamic_cast<GKDXCollectHandlerDigitalRT*>(source->GetCollectHandler(0));
        if (handler == nullptr)
            FuzzFail("the interface made no digital handler", 0, 0);

        GCollectionRecord& record = brain.GetCollectionRecord();
        record.m_collectionMode =
            (flags & 2) != 0 ? GCollectionRecord::kModeDigitalEvents : GCollectionRecord::kModeTime;
        record.m_timeUnit = 1;
        record.SetDeltaT(period);
        record.m_bSampleAtZero = (flags & 1) != 0;
        record.m_bContinuous = (flags & 4) != 0;
        record.m_bOversampling = (flags & 8) != 0;
        record.m_bTriggerEnabled = false;
        record.m_maxDuration = 10.0;
        record.m_bEndDigitalAfterNum = (flags & 16) != 0;
        record.m_numDigitalEvents = flags >> 5;

        // Every command takes the next answer the bytes queued, if any.
        std::deque<std::string> answers;
        device->SetResponder([&answers](const std::string&) {
            if (answers.empty())
                return std::string();
            std::string answer = answers.front();
            answers.pop_front();
            return answer;
        });

        handler->SetStartTime(0.0);
        if (handler->PrepareForStart() == 0) {
            handler->StopRetrievalThread();
            handler->StartCollection();
            for (size_t step = 0; step < kMostSteps && !in.Empty(); ++step) {
                const uint8_t code = in.Byte();
                switch (code % 9) {
                case 0:
                    device->PushInput(TextRecord(in));
                    break;
                case 1:
                    device->PushInput(RawBytes(in));
                    break;
                case 2:
                    answers.push_back(TextRecord(in));
                    break;
                case 3:
                    answers.push_back(RawBytes(in));
                    break;
                case 4:
                    handler->RetrieveStep();
                    break;
                case 5:
                    // A stop that waits for answers nobody sends only waits out its rounds: skipped.
                    if (!(handler->IsStopping() && handler->GetDigitalQueries()->IsWaitingForResponse()))
                        handler->ProcessStreamRecords();
                    break;
                case 6:
                    handler->SendPendingQueries();
                    handler->CollectNRTQueryData();
                    break;
                case 7:
                    handler->SetCollectionDone((code & 0x80) != 0);
                    break;
                default:
                    gSeconds += in.Byte() * 0.1;
                    break;
                }
                const std::vector<SSharedColumnData>& shared = handler->GetSharedData();
                for (const SSharedColumnData& column : shared)
                    if (column.m_values.size() != shared.front().m_values.size())
                        FuzzFail("a row lost values", static_cast<long long>(column.m_values.size()),
                                 static_cast<long long>(shared.front().m_values.size()));
            }
            handler->StopCollection();
        }
        DeliverAllPendingMessages();
        brain.DeleteAllSensors();
        ClearPendingMessages();
        // The interface outlives this block (it powers down as the world goes): its answers go first.
        device->SetResponder(nullptr);
    }
    ClearPendingMessages();
    return 0;
}
