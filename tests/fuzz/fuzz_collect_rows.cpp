// Device rows from outside: batches of any length (whole rows or not) with NaN, infinite and backward
// times go through a collect handler's row processing and the source's 30 ms transfer into columns,
// with thinning asked between them, all on one thread. Nothing crashes, leaks or fails an internal
// check.
#include "CatalogueSensor.h"
#include "FuzzSupport.h"
#include "QuinIOTestFamily.h"
#include "StSourceServer.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A handler that collects without a worker: the fuzz input plays the worker.
class FuzzHandler : public GKDXCollectHandler {
public:
    using GKDXCollectHandler::GKDXCollectHandler;
    void Begin() { SetCollectingFlag(true); }
    void End() { SetCollectingFlag(false); }
};

class Input : public FuzzInput {
public:
    using FuzzInput::FuzzInput;
    // A reading: a few codes give NaN and the infinities, the rest small signed numbers.
    double Value() {
        const uint8_t code = Byte();
        switch (code) {
        case 0xF0:
            return std::numeric_limits<double>::quiet_NaN();
        case 0xF1:
            return std::numeric_limits<double>::infinity();
        case 0xF2:
            return -std::numeric_limits<double>::infinity();
        case 0xF3:
            return std::numeric_limits<double>::max();
        default:
            return static_cast<int8_t>(Byte()) * (code + 1) * 0.001;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    Input in(data, size);
    {
        GStdObject app(kTypeAppBrain, nullptr);
        GStdObject document(kTypeDocument, &app); // the brain tells it of new sensor columns
        GDataWorld world(&app);
        StSourceServer server;
        GKDXBrain brain(&app);
        GKDXSource* source = brain.AddSource(std::make_unique<QuinIOTestSource>(&brain));
        auto owned = std::make_unique<FuzzHandler>(source);
        FuzzHandler* handler = owned.get();
        source->KDXAddCollectHandler(std::move(owned));

        // A time column and a column for the sensor on every channel in the latest run.
        GDataSet* latest = brain.FindOrCreateLatestDataSet();
        GColumn* timeColumn = latest->AddNewColumn(L"Time", L"t", L"s", false, true);
        timeColumn->m_matchTag = L"Time";
        timeColumn->m_bUserCreated = false;
        const int32_t channels = in.Byte() % 4 + 1;
        for (int32_t c = 1; c <= channels; ++c) {
            GKDXSensor* sensor = brain.AddSensor(CatalogueSensor(L"TMP", source->GetID(), c));
            GColumn* column = latest->AddNewColumn(L"Value " + std::to_wstring(c), L"v", L"", false, true);
            column->m_bSensorColumn = true;
            column->m_bSensorInputColumn = true;
            column->m_bUserCreated = false;
            column->m_dataSourceID = source->GetID();
            sensor->SetSensorColumnIDs({column->GetID()});
        }
        GCollectionRecord& record = brain.GetCollectionRecord();
        record.SetDeltaT((in.Byte() % 100 + 1) * 0.001);
        record.m_timeUnit = in.Byte() % 4;
        record.m_maxDuration = in.Byte() + 1.0;

        if (source->KDXPrepareForCollection() == 0) {
            handler->MakeSharedData();
            handler->Begin();
            double time = 0.0;
            while (!in.Empty()) {
                switch (in.Byte() % 4) {
                case 0: { // a batch of values, with times or without, whole rows or not
                    const uint8_t flags = in.Byte();
                    const size_t count = in.Byte();
                    std::vector<double> values;
                    const size_t width = static_cast<size_t>(channels) + ((flags & 1) != 0 ? 1 : 0);
                    for (size_t i = 0; i < count; ++i) {
                        if ((flags & 1) != 0 && i % width == 0) {
                            time += in.Value(); // backward and non-finite steps too
                            values.push_back(time);
                        } else {
                            values.push_back(in.Value());
                        }
                    }
                    handler->DoProcessMultiplePoints(values, (flags & 1) != 0, (flags & 2) != 0);
                    break;
                }
                case 1:
                    source->KDXProcessCollectedData();
                    break;
                case 2: {
                    StLockSharedData hold(handler, 0);
                    if (hold.Locked())
                        handler->RequestThinning((in.Byte() & 1) != 0);
                    break;
                }
                default:
                    handler->DoProcessPoint(in.Value());
                    break;
                }
            }
            source->KDXProcessCollectedData();
            handler->End();
        }
        ClearPendingMessages();
    }
    ClearPendingMessages();
    return 0;
}
