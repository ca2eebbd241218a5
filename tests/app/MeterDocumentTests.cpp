// Meters in documents: each fixture opens, links its meter to its column again, and saves back to the
// same bytes with each meter's own elements once and in order; damaged meter elements are refused
// element by element and the meters keep their own values.
#include "DocumentOpenSaveTests.h"

#include "core/GMessenger.h"
#include "page/meters/GUIDigitalMeter.h"
#include "page/meters/GUIGauge.h"
#include "page/meters/GUIThermometer.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

namespace {

// The build's own date and time, which every save writes, left out of the comparison.
std::string WithoutBuildTime(std::string text) {
    const std::string open = "<ApplicationBuildDateTime>", close = "</ApplicationBuildDateTime>";
    const size_t from = text.find(open), to = text.find(close);
    if (from != std::string::npos && to != std::string::npos && to > from)
        text.erase(from + open.size(), to - from - open.size());
    return text;
}

// The element names inside the block, in order, each once per line.
std::vector<std::string> ElementsOf(const std::string& text, const std::string& block) {
    std::vector<std::string> names;
    const size_t from = text.find("<" + block + ">");
    const size_t to = text.find("</" + block + ">");
    if (from == std::string::npos || to == std::string::npos)
        return names;
    const std::string inside = text.substr(from, to - from);
    static const std::regex element(R"(\n\s*<(Meter\w*)>)");
    for (auto it = std::sregex_iterator(inside.begin(), inside.end(), element); it != std::sregex_iterator();
         ++it)
        names.push_back((*it)[1]);
    return names;
}

struct SFixture {
    const char* file;
    const char* block;
    std::vector<std::string> elements;
};

const SFixture kFixtures[] = {
    {"digital_meter.ckdx",
     "PageMeter",
     {"MeterColumnID", "MeterAudio", "MeterUseShortName", "MeterDisplayBlackText", "MeterAlarmEnabled",
      "MeterAlarmAbove", "MeterAlarmValue", "MeterAlertSound"}},
    {"alarmed_meter.ckdx",
     "PageMeter",
     {"MeterColumnID", "MeterAudio", "MeterUseShortName", "MeterDisplayBlackText", "MeterAlarmEnabled",
      "MeterAlarmAbove", "MeterAlarmValue", "MeterAlertSound"}},
    {"log_gauge.ckdx",
     "PageGauge",
     {"MeterColumnID", "MeterAudio", "MeterAxisMin", "MeterAxisMax", "MeterHideColumnName", "MeterAutoscale",
      "MeterLog"}},
    {"thermometer_fahrenheit.ckdx",
     "PageThermometer",
     {"MeterColumnID", "MeterAudio", "MeterAxisMin", "MeterAxisMax", "MeterHideColumnName", "MeterLog",
      "MeterSecondAxis"}},
};

class MeterDocumentTest : public DocumentFilesTest {
protected:
    GPage* Page() { return doc.GetCurrentPage(); }
    template <class T> T* Find() {
        for (GStdObject* child : Page()->GetChildList())
            if (auto* object = dynamic_cast<T*>(child))
                return object;
        return nullptr;
    }
    template <class T> T* AddMeter(const GRect& bounds) {
        auto* meter = new T(Page());
        Page()->InsertObject(meter);
        meter->SetXBounds(bounds);
        return meter;
    }
    // Run 1 with Time, Temperature (°C) and Pressure (kPa).
    void BuildData() {
        GDataSet* set = app.world->CreateDataSet(L"Run 1");
        const wchar_t* names[] = {L"Time", L"Temperature", L"Pressure"};
        const wchar_t* units[] = {L"s", L"°C", L"kPa"};
        for (int c = 0; c < 3; ++c) {
            auto* column = new GColumn(set);
            column->SetName(names[c], false);
            column->SetUnits(units[c]);
            for (int i = 0; i < 5; ++i)
                column->AppendValue(c == 0 ? i : (c == 1 ? 20.5 + i : 101.25 - 0.5 * i));
            set->AddColumn(column, false);
            fColumns[c] = column;
        }
    }
    // The document of the fixture, built from scratch.
    void Build(const std::string& file) {
        BuildData();
        if (file == "digital_meter.ckdx") {
            AddMeter<GUIDigitalMeter>(GRect(0.5, 0.5, 3.0, 1.5))->SetColumnID(fColumns[2]->GetID());
        } else if (file == "alarmed_meter.ckdx") {
            auto* meter = AddMeter<GUIDigitalMeter>(GRect(0.5, 0.5, 3.0, 1.5));
            meter->SetColumnID(fColumns[2]->GetID());
            SGUIDigitalMeterDlgOptions options = meter->GetSGUIDigitalMeterDlgOptions();
            options.m_AlarmEnabled = true;
            options.m_AlarmAbove = false;
            options.m_AlarmLimit = 99.125;
            options.m_AlertSound = true;
            options.m_UseShortName = true;
            options.m_BlackText = true;
            meter->SetSGUIDigitalMeterDlgOptions(options);
        } else if (file == "log_gauge.ckdx") {
            auto* gauge = AddMeter<GUIGauge>(GRect(0.5, 0.5, 4.2, 2.683));
            gauge->SetColumnID(fColumns[2]->GetID());
            SGUIGaugeDlgOptions options = gauge->GetSGUIGaugeDlgOptions();
            options.m_HideName = true;
            options.m_Log = true;
            options.m_Min = 1;
            options.m_Max = 1000;
            gauge->SetSGUIGaugeDlgOptions(options);
        } else {
            auto* thermometer = AddMeter<GUIThermometer>(GRect(0.5, 0.5, 1.7, 5.5));
            thermometer->SetColumnID(fColumns[1]->GetID());
            SGUIThermometerDlgOptions options = thermometer->GetSGUIThermometerDlgOptions();
            options.m_SecondAxisUnits = GUIThermometer::kFahrenheit;
            options.m_Min = -10;
            options.m_Max = 110;
            thermometer->SetSGUIThermometerDlgOptions(options);
        }
        DeliverAllPendingMessages();
        doc.SetModified(true);
    }
    GColumn* fColumns[3] = {};
};

class MeterFixtureTest : public MeterDocumentTest, public ::testing::WithParamInterface<SFixture> {
protected:
    // A folder of the fixture's own: the parameterised test's name holds a slash.
    void SetUp() override {
        std::string name = GetParam().file;
        folder = MakeTestFolder("meter-" + name.substr(0, name.find('.')));
    }
};

TEST_P(MeterFixtureTest, OpensAndSavesBackByteIdentical) {
    {
        const SFixture& fixture = GetParam();
        const std::string path = FixturePath(std::string("documents/meters/") + fixture.file);
        if (const char* out = std::getenv("DP_WRITE_METER_FIXTURES")) {
            // Writes the fixture anew from the build above, for a change of the format.
            Build(fixture.file);
            ASSERT_TRUE(SaveTo(Wide(std::string(out) + "/" + fixture.file)));
            return;
        }
        const std::string text = ReadTestFile(path);
        EXPECT_EQ(ElementsOf(text, fixture.block), fixture.elements);
        ASSERT_TRUE(Open(Wide(path)));
        DeliverAllPendingMessages();
        auto* meter = Find<GUIMeter>();
        ASSERT_NE(meter, nullptr);
        GColumn* column = meter->GetColumn();
        ASSERT_NE(column, nullptr) << "the meter links its column once the document is open";
        EXPECT_TRUE(column->IsListener(meter->GetID()));
        ASSERT_TRUE(SaveTo(PathOf(fixture.file)));
        EXPECT_EQ(WithoutBuildTime(ReadTestFile(folder + "/" + fixture.file)), WithoutBuildTime(text));
    }
}

INSTANTIATE_TEST_SUITE_P(Meters, MeterFixtureTest, ::testing::ValuesIn(kFixtures),
                         [](const ::testing::TestParamInfo<SFixture>& info) {
                             std::string name = info.param.file;
                             name.erase(name.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

TEST_F(MeterDocumentTest, WhatTheFixturesHold) {
    ASSERT_TRUE(Open(Wide(FixturePath("documents/meters/alarmed_meter.ckdx"))));
    DeliverAllPendingMessages();
    auto* meter = Find<GUIDigitalMeter>();
    ASSERT_NE(meter, nullptr);
    const SGUIDigitalMeterDlgOptions options = meter->GetSGUIDigitalMeterDlgOptions();
    EXPECT_TRUE(options.m_AlarmEnabled);
    EXPECT_FALSE(options.m_AlarmAbove);
    EXPECT_EQ(options.m_AlarmLimit, 99.125);

    ASSERT_TRUE(Open(Wide(FixturePath("documents/meters/thermometer_fahrenheit.ckdx"))));
    DeliverAllPendingMessages();
    auto* thermometer = Find<GUIThermometer>();
    ASSERT_NE(thermometer, nullptr);
    EXPECT_EQ(thermometer->GetSecondAxisUnits(), GUIThermometer::kFahrenheit);
    EXPECT_EQ(thermometer->GetAxis().m_Min, -10.0);

    ASSERT_TRUE(Open(Wide(FixturePath("documents/meters/log_gauge.ckdx"))));
    DeliverAllPendingMessages();
    auto* gauge = Find<GUIGauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(gauge->GetAxis().m_IsLog);
    EXPECT_TRUE(gauge->GetHideColumnName());
    EXPECT_EQ(gauge->GetAxis().m_Max, 1000.0);
}

TEST_F(MeterDocumentTest, DamagedMeterElementsKeepTheMetersOwnValues) {
    struct {
        const char* file;
        const char* from;
        const char* to;
    } const cases[] = {
        {"alarmed_meter.ckdx", "<MeterAlarmValue>99.125</MeterAlarmValue>",
         "<MeterAlarmValue>abc</MeterAlarmValue>"},
        {"log_gauge.ckdx", "<MeterAxisMax>1000</MeterAxisMax>", "<MeterAxisMax>nan</MeterAxisMax>"},
        {"thermometer_fahrenheit.ckdx", "<MeterAxisMin>-10</MeterAxisMin>", "<MeterAxisMin>x</MeterAxisMin>"},
        {"thermometer_fahrenheit.ckdx", "<MeterSecondAxis>2</MeterSecondAxis>",
         "<MeterSecondAxis>9</MeterSecondAxis>"},
        {"digital_meter.ckdx", "<MeterColumnID>", "<MeterColumnID>77"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = ReadTestFile(FixturePath(std::string("documents/meters/") + c.file));
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        const std::string path = WriteTestFile(folder + "/damaged.ckdx", text);
        ASSERT_TRUE(Open(Wide(path)));
        DeliverAllPendingMessages();
        if (auto* meter = Find<GUIDigitalMeter>();
            meter != nullptr && std::string(c.file) == "alarmed_meter.ckdx")
            EXPECT_EQ(meter->GetSGUIDigitalMeterDlgOptions().m_AlarmLimit, 0.0);
        if (auto* meter = Find<GUIDigitalMeter>();
            meter != nullptr && std::string(c.file) == "digital_meter.ckdx") {
            EXPECT_NE(meter->GetColumnID(), 0u) << "an ID naming nothing is kept";
            EXPECT_EQ(meter->GetColumn(), nullptr);
        }
        if (auto* gauge = Find<GUIGauge>())
            EXPECT_EQ(gauge->GetAxis().m_Max, 100.0);
        if (auto* thermometer = Find<GUIThermometer>()) {
            EXPECT_TRUE(std::isfinite(thermometer->GetAxis().m_Min));
            EXPECT_LE(thermometer->GetSecondAxisUnits(), GUIThermometer::kKelvin);
        }
    }
}

} // namespace
