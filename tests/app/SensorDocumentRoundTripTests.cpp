// Documents with sensors open as documents and save back to the same bytes: a memory page calibration
// (back once the sensor's memory is read, as when its interface connects), a rotary sensor in X4 mode
// with an offset, a converted temperature and a zeroed trigger sensor, with every collection and
// trigger setting changed from its default.
#include "DocumentOpenSaveTests.h"

#include "collect/SensorDocumentTestSupport.h"

#include "app/GApplicationBrain.h"
#include "collect/GKDXBrain.h"
#include "core/GMessenger.h"

namespace {

// The build's own date and time, which every save writes, left out of the comparison.
std::string WithoutBuildTime(std::string text) {
    const std::string open = "<ApplicationBuildDateTime>", close = "</ApplicationBuildDateTime>";
    const size_t from = text.find(open), to = text.find(close);
    if (from != std::string::npos && to != std::string::npos && to > from)
        text.erase(from + open.size(), to - from - open.size());
    return text;
}

} // namespace

TEST_F(DocumentFilesTest, SensorDocumentsOpenAndSaveBackByteIdentical) {
    StShippedCatalogue catalogue;
    ASSERT_TRUE(catalogue.loaded);
    GKDXBrain& brain = *app.application.GetKDXBrainObject();
    for (const char* file : {"memory_page_and_rotary.ckdx", "temperature_and_trigger.ckdx"}) {
        SCOPED_TRACE(file);
        const std::string path = FixturePath(std::string("documents/sensors/") + file);
        const std::string text = ReadTestFile(path);
        ASSERT_TRUE(Open(Wide(path)));
        DeliverAllPendingMessages();
        const std::vector<GKDXSensor*> sensors = brain.GetSensorPtrVector(std::wstring());
        ASSERT_EQ(sensors.size(), 2u);
        for (GKDXSensor* sensor : sensors)
            if (sensor->GetCalibrationStorage() == kCalibrationStorageSensorMemory) {
                // The sensor's interface comes and reports its memory, then goes again.
                auto& source = static_cast<MemorySource&>(*brain.AddSource(std::make_unique<MemorySource>()));
                source.memory = ReadDDSFixture("ph-two-pages.hex");
                source.reportedAutoID = 23;
                const uint32_t documentSource = sensor->GetSourceID();
                sensor->AttachToSource(source.GetID());
                ASSERT_EQ(sensor->ReadDDSMemory(true), 0);
                sensor->AttachToSource(documentSource);
                brain.RemoveSource(source.GetID());
            }
        ASSERT_TRUE(SaveTo(PathOf(file)));
        EXPECT_EQ(WithoutBuildTime(ReadTestFile(folder + "/" + file)), WithoutBuildTime(text));
    }
}
