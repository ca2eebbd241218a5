// The trigger condition's document elements: what is written reads back whole (a NaN value too,
// texts escaped), the dialog's source and channel never travel, and an older document's trigger
// channel marks the sensor on that channel of the first source.
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GTriggerRecord.h"

#include "core/GFileIO.h"
#include "core/GObjectTypes.h"

#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

namespace {

std::wstring Written(const GTriggerRecord& record) {
    gTagIndentLevel = 0;
    std::wostringstream out;
    record.WriteToXKDXStream(out);
    return out.str();
}

// Reads every element of the text into the record; answers whether each was handled.
std::vector<bool> ReadInto(GTriggerRecord& record, const std::wstring& text) {
    std::wistringstream in(text);
    GFileIO reader(in);
    std::vector<bool> handled;
    for (int32_t tag = reader.GetNextTag(); tag != kTagEndOfFile; tag = reader.GetNextTag()) {
        handled.push_back(record.ProcessTag(reader, tag));
        if (!handled.back())
            reader.FlushTag(tag);
    }
    return handled;
}

} // namespace

TEST(TriggerRecord, WrittenConditionReadsBackWholeAndLeavesTheDialogsSlotsAlone) {
    GTriggerRecord written;
    written.m_triggerType = GTriggerRecord::kDecreasing;
    written.m_triggerValue = 1.23456789012345;
    written.m_bUseConstant = true;
    written.m_constantName = L"k & <d> \u00b0";
    written.m_preTriggerData = 17;
    written.m_triggerSourceID = 33;
    written.m_triggerChannel = 2;
    const std::wstring text = Written(written);
    EXPECT_EQ(text.find(L"<d>"), std::wstring::npos) << "texts are escaped";

    GTriggerRecord read;
    read.m_triggerSourceID = 7;
    read.m_triggerChannel = 4;
    EXPECT_EQ(ReadInto(read, text), std::vector<bool>(5, true));
    EXPECT_EQ(Written(read), text);
    EXPECT_EQ(read.m_triggerValue, written.m_triggerValue);
    EXPECT_EQ(read.m_constantName, written.m_constantName);
    EXPECT_EQ(read.m_triggerSourceID, 7);
    EXPECT_EQ(read.m_triggerChannel, 4);

    // A trigger value that is no number stays none, and bad numbers fall back.
    written.m_triggerValue = std::numeric_limits<double>::quiet_NaN();
    ReadInto(read, Written(written));
    EXPECT_TRUE(std::isnan(read.m_triggerValue));
    ReadInto(read, L"<KDXTriggerType>x</KDXTriggerType><KDXTriggerValue>y</KDXTriggerValue>"
                   L"<KDXTriggerUnits>V</KDXTriggerUnits>");
    EXPECT_EQ(read.m_triggerType, 0);
    EXPECT_TRUE(std::isnan(read.m_triggerValue));
    EXPECT_EQ(ReadInto(read, L"<KDXTriggerUnits>V</KDXTriggerUnits>"), std::vector<bool>{false});
}

TEST(TriggerRecord, OlderChannelTagsMarkTheSensorOnTheFirstSource) {
    TestApplication app;
    GKDXBrain brain(&app);
    GKDXSource* first = brain.AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXTessaro, &brain));
    GKDXSource* second = brain.AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXTessaro, &brain));
    auto sensorOn = [&](GKDXSource* source, int32_t channel) {
        SSensorRecord record;
        record.m_IDName = L"TMP";
        return brain.AddSensor(
            std::make_unique<GKDXSensor>(record, source->GetID(), channel, SCalibrationRecord()));
    };
    GKDXSensor* onFirst1 = sensorOn(first, 1);
    GKDXSensor* onFirst5 = sensorOn(first, 5);
    GKDXSensor* onFirst3 = sensorOn(first, 3);
    GKDXSensor* onSecond2 = sensorOn(second, 2);
    const struct {
        const wchar_t* text;
        GKDXSensor* marked; // null: none
    } cases[] = {
        {L"<KDXTriggerChannelNumber>11</KDXTriggerChannelNumber>", onFirst5},
        {L"<KDXTriggerChannelNumber>0</KDXTriggerChannelNumber>", onFirst1},
        {L"<KDXTriggerChannelNumber>3</KDXTriggerChannelNumber>", onFirst3},
        {L"<KDXTriggerChannelIndex>3</KDXTriggerChannelIndex>", onFirst3},
        {L"<KDXTriggerChannelIndex>2</KDXTriggerChannelIndex>", nullptr}, // only on the second source
        {L"<KDXTriggerChannelIndex>nine</KDXTriggerChannelIndex>", nullptr},
    };
    for (const auto& c : cases) {
        for (GKDXSensor* sensor : brain.GetSensorPtrVector(std::wstring()))
            sensor->SetTriggerFlag(false);
        GTriggerRecord record;
        EXPECT_EQ(ReadInto(record, c.text), std::vector<bool>{true}) << c.text;
        for (GKDXSensor* sensor : {onFirst1, onFirst5, onFirst3, onSecond2})
            EXPECT_EQ(sensor->GetTriggerFlag(), sensor == c.marked) << c.text;
        EXPECT_EQ(record.m_triggerChannel, -1) << c.text;
    }

    // Without a source the tag is taken and changes nothing.
    brain.RemoveSource(first->GetID());
    brain.RemoveSource(second->GetID());
    onFirst1->SetTriggerFlag(false);
    GTriggerRecord record;
    EXPECT_EQ(ReadInto(record, L"<KDXTriggerChannelIndex>1</KDXTriggerChannelIndex>"),
              std::vector<bool>{true});
    EXPECT_FALSE(onFirst1->GetTriggerFlag());
}
