#pragma once
// What the output tests share (digital-out lines, heat pulses, the output commands): a source that
// records the device commands it is asked to carry out and plays an analog output, a handler whose
// collecting state a test sets, a host that keeps the document's constants and constant displays in
// the test's data host, and a brain with the shipped catalogue and a latest run.

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXSourceFactory.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GAppContext.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/SMathConstant.h"

#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// One device command as the source was asked to carry it out.
struct SSentCommand {
    int32_t kind;
    int32_t channel;
    int32_t value;
    int32_t timeoutMS;
    bool operator==(const SSentCommand& other) const {
        return std::tie(kind, channel, value, timeoutMS) ==
               std::tie(other.kind, other.channel, other.value, other.timeoutMS);
    }
};

inline std::ostream& operator<<(std::ostream& out, const SSentCommand& command) {
    return out << "{kind " << command.kind << ", channel " << command.channel << ", value " << command.value
               << ", " << command.timeoutMS << " ms}";
}

// A handler that never runs a worker: a test switches its collecting flag.
class FlagHandler : public GKDXCollectHandler {
public:
    using GKDXCollectHandler::GKDXCollectHandler;
    using GKDXCollectHandler::SetCollectingFlag;
    ~FlagHandler() override { SetCollectingFlag(false); }
};

class RecordingSource : public GKDXSource {
public:
    static constexpr int32_t kCommandTimeoutMS = 750;

    RecordingSource(GStdObject* parent, bool analogOut = false, int32_t portType = 0)
        : GKDXSource(kTypeSourceKDXTessaro, parent), fAnalogOut(analogOut) {
        SetPortType(portType);
        KDXAddCollectHandler(std::make_unique<FlagHandler>(this));
    }
    void ProcessDeferredCommand(const SDeferredCommand& command) override {
        sent.push_back({command.m_kind, command.m_channel, command.m_value, command.m_timeoutMS});
    }
    int32_t GetCommandTimeout() const override { return kCommandTimeoutMS; }
    bool SupportsAnalogOut() const override { return fAnalogOut; }
    int32_t GetAnalogOutChannel() const override { return fAnalogOut ? kAnalogOutChannel : -1; }
    void SendAnalogOut() override { applied.push_back(GetAnalogOutSettings()); }
    FlagHandler& Handler() { return static_cast<FlagHandler&>(*GetCollectHandler(0)); }
    using GKDXSource::HeatPulseTimerTick;

    static constexpr int32_t kAnalogOutChannel = 4;
    std::vector<SSentCommand> sent;
    std::vector<SAnalogOutSettings> applied;

private:
    bool fAnalogOut;
};

// The document's constants are the test data host's; the constant displays made are noted.
class OutputHost : public GCollectHost {
public:
    explicit OutputHost(TestDataHost& data) : fData(data) {}
    std::wstring AddMathConstant(const std::wstring& name, double value, double increment,
                                 const std::wstring& units) override {
        return fData.AddMathConstant(name, value, increment, units);
    }
    void SetMathConstantValue(const std::wstring& name, double value, double increment,
                              const std::wstring& units) override {
        for (SMathConstant& constant : fData.mathConstants)
            if (constant.name == name) {
                constant.value = value;
                constant.increment = increment;
                constant.units = units;
                return;
            }
    }
    bool ShowConstantOnCurrentPage(const std::wstring& name) override {
        displays.push_back(name);
        return true;
    }
    std::vector<std::wstring> displays;

private:
    TestDataHost& fData;
};

// The line sources come from the collection layer's factory, as the document's host makes them.
class FactoryTestDataHost : public TestDataHost {
public:
    GDataSource* CreateDeviceSource(int32_t type, GStdObject* parent, bool* keepElement) const override {
        if (keepElement != nullptr)
            *keepElement = false;
        return CreateKDXSourceOfType(type, parent);
    }
};

class OutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_Pylox_1", text))
            OSInitResourceStrings();
        TraceCapture traces;
        ASSERT_TRUE(InitMap());
        fPreviousHost = SetCollectHost(&fHost);
        fPrefsBefore = AppPrefsExist();
        SetAppPrefsExist(true); // the sensor menus sort by upper-case names
        fBrain.FindOrCreateLatestDataSet();
    }
    void TearDown() override {
        SetCollectHost(fPreviousHost);
        SetAppPrefsExist(fPrefsBefore);
        DeleteAllPendingMessages();
    }
    RecordingSource* AddRecordingSource(bool analogOut = false, int32_t portType = 0) {
        return static_cast<RecordingSource*>(
            fBrain.AddSource(std::make_unique<RecordingSource>(&fBrain, analogOut, portType)));
    }
    GKDXSensor* Connect(GKDXSource* source, int32_t channel, const wchar_t* idName, int32_t autoID) {
        TraceCapture traces;
        if (!fBrain.ConnectSensorToChannel(source->GetID(), channel, idName, autoID, false))
            return nullptr;
        return fBrain.GetSensorForChannelIndex(source->GetID(), channel);
    }
    GDataSet* Latest() { return GetLatestDataSetPtr(); }
    GColumn* FirstColumn(const GKDXSensor* sensor) {
        if (sensor == nullptr || sensor->GetColumnIDs().empty() || Latest() == nullptr)
            return nullptr;
        return Latest()->GetColumn(sensor->GetColumnIDs().front());
    }

    TestApplication fApp;
    FactoryTestDataHost fData;
    GKDXBrain fBrain{&fApp};
    OutputHost fHost{fData};
    GCollectHost* fPreviousHost = nullptr;
    bool fPrefsBefore = false;
};
