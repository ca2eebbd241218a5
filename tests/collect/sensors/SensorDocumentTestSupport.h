#pragma once
// What the sensor document, memory and information tests share: the shipped catalogue and unit table
// loaded for the life of a scope (its rotary motion sensor taking a user offset, so that a document's
// offset is kept), a scripted source that answers the sensor's auto-ID and memory requests and
// records the writes, and memory records read from hexadecimal fixtures.

#include "SensorMapTestSupport.h"
#include "TestSupport.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GObjectTypes.h"
#include "core/GProgressMonitor.h"
#include "core/GTextUtils_Resources.h"
#include "support/StSourceServer.h"
#include "support/StatefulKDXSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The catalogue and unit table the program ships, with the rotary motion sensor's user offset on.
class StShippedCatalogue {
public:
    StShippedCatalogue() : fFiles(Catalogue(), std::nullopt, Shipped("UnitConversions.xml")) {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB", text))
            OSInitResourceStrings();
        loaded = fFiles.Load();
    }
    bool loaded = false;

private:
    StAppPrefsExist fPrefs; // the catalogue's searches upper-case texts
    static std::string Shipped(const char* name) {
        return ReadTestFile(SourceDir() + "/Source/Support/LanguageIndependent/" + name);
    }
    static std::string Catalogue() {
        std::string text = Shipped("sensormap.xml");
        const std::string rotary = "<Sensor ID_Name=\"RMS\"";
        const std::string after = "<ZeroSupported>1</ZeroSupported>";
        const size_t at = text.find(after, text.find(rotary));
        if (at != std::string::npos)
            text.insert(at, "<UserOffsetSupported>1</UserOffsetSupported>");
        return text;
    }
    StSensorMapFiles fFiles;
};

// A source whose interface reports an auto-ID and holds one memory record per channel; the sensor's
// memory calls reach it while the object lives.
class MemorySource : public StatefulKDXSource {
public:
    explicit MemorySource(int32_t kind = kTypeSourceKDXTessaro) : StatefulKDXSource(kind) {
        SetPortType(0);
        SetActivityState(true, false, false);
    }

    int32_t KDXReadSensorDDSMemoryBlock(int32_t, DDSRecord& bytes, int32_t) override {
        ++reads;
        if (readError == 0)
            bytes = memory;
        return readError;
    }
    int32_t KDXWriteSensorDDSMemoryBlock(int32_t, const DDSRecord& bytes, GProgressMonitor* progress,
                                         int32_t) override {
        written.push_back(bytes);
        if (progress != nullptr)
            progressShown.push_back({progress->GetName(), progress->GetMessage(), progress->GetValue()});
        return writeError;
    }
    // Display names carry no source part unless a test describes the source.
    std::wstring GetSourceDescription(bool forFileName) const override {
        return forFileName ? std::wstring() : description;
    }
    std::wstring GetChannelShortName(int32_t channel) const override {
        return channelNames ? L"CH" + std::to_wstring(channel) : std::wstring();
    }
    int32_t GetLastChannel() const override { return lastChannel; }
    std::wstring GetBuiltInSensorIDName() const override { return builtInSensor; }

    bool QueryChannelForID(int32_t, int32_t* autoID) override {
        *autoID = reportedAutoID;
        return reportedAutoID != 0;
    }

    int32_t reportedAutoID = 0;
    std::wstring description;
    bool channelNames = false;
    int32_t lastChannel = 1;
    std::wstring builtInSensor;
    DDSRecord memory{};
    int32_t readError = 0;
    int32_t writeError = 0;
    int32_t reads = 0;
    std::vector<DDSRecord> written;
    struct SProgressShown {
        std::wstring name, message;
        int32_t value;
    };
    std::vector<SProgressShown> progressShown;
};

// The brain with one memory source, as sensors find their sources through it.
class BrainWithSource {
public:
    explicit BrainWithSource(int32_t kind = kTypeSourceKDXTessaro)
        : fBrain(std::make_unique<GKDXBrain>(nullptr)),
          source(static_cast<MemorySource&>(*fBrain->AddSource(std::make_unique<MemorySource>(kind)))) {}
    GKDXBrain& Brain() { return *fBrain; }

private:
    StSourceServer fServer; // the sources' owner, made first so that it goes last
    std::unique_ptr<GKDXBrain> fBrain;

public:
    MemorySource& source;
};

// A memory record from a fixture of hexadecimal bytes ('#' starts a comment line).
inline DDSRecord ReadDDSFixture(const std::string& name) {
    std::istringstream text(ReadTestFile(FixturePath("sensors/dds/" + name)));
    DDSRecord record{};
    size_t count = 0;
    std::string line;
    while (std::getline(text, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream bytes(line);
        unsigned value = 0;
        while (bytes >> std::hex >> value && count < record.size())
            record[count++] = static_cast<uint8_t>(value);
    }
    EXPECT_EQ(count, record.size()) << name;
    return record;
}
