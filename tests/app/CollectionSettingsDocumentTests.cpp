// The collection settings in a document the application saves and opens: they come back whole (a NaN
// trigger too), and a document written by a version before the enhanced-timing change sets the older
// interface's enhanced timing from what it holds.
#include "DocumentOpenSaveTests.h"

#include "CatalogueSensor.h"

#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/wireless/GKDXWendrixSource.h"
#include "core/GMessenger.h"

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

namespace {

std::wstring Written(const GCollectionRecord& record) {
    std::wostringstream out;
    record.WriteToXKDXStream(out);
    return out.str();
}

} // namespace

TEST_F(DocumentFilesTest, CollectionSettingsTravelWithTheDocument) {
    GKDXBrain& brain = *app.application.GetKDXBrainObject();
    if (GetSensorMapRecords().empty())
        ASSERT_TRUE(InitMap());
    auto* tessaro =
        static_cast<GKDXTessaroSource*>(brain.AddSource(std::make_unique<GKDXTessaroSource>(&brain)));
    // With a sensor the source goes into the document; opening it reads the source back.
    brain.AddSensor(CatalogueSensor(L"TMP", tessaro->GetID(), 1));
    const auto readTessaro = [&brain]() {
        const std::vector<uint32_t> ids = brain.GetKDXSourceIDs(kTypeSourceKDXTessaro);
        return ids.size() == 1 ? dynamic_cast<GKDXTessaroSource*>(brain.GetSourceByID(ids[0])) : nullptr;
    };
    GCollectionRecord& record = brain.GetCollectionRecord();
    record.m_collectionMode = GCollectionRecord::kModeEventsWithEntry;
    record.m_numEWEColumns = 2;
    record.SetEWEColumnHeader(1, {L"Volume & <more>", L"V", L"mL"});
    record.SetDeltaT(0.05);
    record.m_triggerRecord.m_triggerValue = std::numeric_limits<double>::quiet_NaN();
    tessaro->SetEnhancedTiming(true);
    FillDocument();
    ASSERT_TRUE(SaveTo(PathOf("settings.ckdx")));
    const std::wstring saved = Written(record);
    // The source's own element says off: only an older document's collection settings switch it on.
    {
        const std::string path = folder + "/settings.ckdx";
        std::string text = ReadTestFile(path);
        const std::string on = "<KDXTessaro_EnhancedTiming>1</KDXTessaro_EnhancedTiming>";
        const size_t at = text.find(on);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, on.size(), "<KDXTessaro_EnhancedTiming>0</KDXTessaro_EnhancedTiming>");
        WriteTestFile(path, text);
    }

    // This program's version (1.0.0) sorts before "3.5": the document counts as older.
    const struct {
        const wchar_t* change;
        bool enhancedAfterOpen;
    } cases[] = {{L"3.5", true}, {L"1.0", false}};
    for (const auto& c : cases) {
        StReplaceKeyText change(L"IDSX_VERSION_ENHANCEDTIMING_CHANGE", c.change);
        brain.GetCollectionRecord() = GCollectionRecord();
        ASSERT_TRUE(Open(PathOf("settings.ckdx")));
        // The source comes back offline from its element; the timing question needs it.
        tessaro = readTessaro();
        ASSERT_NE(tessaro, nullptr) << c.change;
        EXPECT_EQ(tessaro->GetEnhancedTiming(), c.enhancedAfterOpen) << c.change;
        tessaro->SetEnhancedTiming(true); // as it was written
        EXPECT_EQ(Written(brain.GetCollectionRecord()), saved) << c.change;
        EXPECT_EQ(brain.GetCollectionRecord().m_numEWEColumns, 2u) << c.change;
        EXPECT_DOUBLE_EQ(brain.GetCollectionRecord().m_deltaT, 0.05) << c.change;
        EXPECT_TRUE(std::isnan(brain.GetCollectionRecord().m_triggerRecord.m_triggerValue));
    }
}

// Saved, opened and saved again, the document writes the same collection settings whatever the older
// interface's enhanced timing and whether its source has a sensor. A source without sensors is not
// written and opening the document leaves none: the settings must not tell of its timing either.
TEST_F(DocumentFilesTest, EnhancedTimingWrittenIsWhatOpeningTheDocumentGivesBack) {
    GKDXBrain& brain = *app.application.GetKDXBrainObject();
    if (GetSensorMapRecords().empty())
        ASSERT_TRUE(InitMap());
    const struct {
        bool sensor;
        bool enhanced;
    } cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    ASSERT_TRUE(SaveTo(PathOf("blank.ckdx")));
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sensor " << c.sensor << ", enhanced timing " << c.enhanced);
        // The blank document opened: no source or sensor of the case before.
        ASSERT_TRUE(Open(PathOf("blank.ckdx")));
        ASSERT_TRUE(brain.GetKDXSourceIDs(kTypeSourceKDXTessaro).empty());
        auto* tessaro =
            static_cast<GKDXTessaroSource*>(brain.AddSource(std::make_unique<GKDXTessaroSource>(&brain)));
        tessaro->SetEnhancedTiming(c.enhanced);
        if (c.sensor)
            brain.AddSensor(CatalogueSensor(L"TMP", tessaro->GetID(), 1));
        FillDocument();
        const std::string step = std::to_string(++index);
        ASSERT_TRUE(SaveTo(PathOf(step + "-first.ckdx")));
        const std::wstring first = FileText(PathOf(step + "-first.ckdx"));
        ASSERT_TRUE(Open(PathOf(step + "-first.ckdx")));
        ASSERT_TRUE(SaveTo(PathOf(step + "-second.ckdx")));
        const std::wstring second = FileText(PathOf(step + "-second.ckdx"));
        const auto timing = [](const std::wstring& text) {
            const std::wstring tag = L"<KDXCollectionEnhancedTiming>";
            const size_t at = text.find(tag);
            return at == std::wstring::npos ? std::wstring() : text.substr(at + tag.size(), 1);
        };
        EXPECT_FALSE(timing(first).empty());
        EXPECT_EQ(timing(second), timing(first));
    }
}

// A document's sensors kept without their interface are held by an offline older interface, which
// times them enhanced; with another interface and its sensor beside them, or with that offline
// interface removed (opening the document makes it again), saved, opened and saved again, the
// document still writes that timing.
TEST_F(DocumentFilesTest, HeldSensorsKeepTheirEnhancedTimingBesideAnotherInterface) {
    GKDXBrain& brain = *app.application.GetKDXBrainObject();
    if (GetSensorMapRecords().empty())
        ASSERT_TRUE(InitMap());
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"another interface beside them",
         [&brain] {
             GKDXSource* other = brain.AddSource(std::make_unique<GKDXWendrixSource>(&brain));
             brain.AddSensor(CatalogueSensor(L"TMP", other->GetID(), 1));
         }},
        {"their offline interface removed",
         [&brain] {
             const std::vector<uint32_t> ids = brain.GetKDXSourceIDs(kTypeSourceKDXTessaro);
             ASSERT_EQ(ids.size(), 1u);
             brain.RemoveInterface(ids[0]);
             ASSERT_TRUE(brain.GetKDXSourceIDs(0).empty());
         }},
    };
    const auto timing = [](const std::wstring& text) {
        const std::wstring tag = L"<KDXCollectionEnhancedTiming>";
        const size_t at = text.find(tag);
        return at == std::wstring::npos ? std::wstring() : text.substr(at + tag.size(), 1);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open(Wide(FixturePath("documents/sensors/memory_page_and_rotary.ckdx"))));
        DeliverAllPendingMessages();
        ASSERT_TRUE(brain.HasSensorsWithoutTheirInterface());
        c.change();
        DeliverAllPendingMessages();
        ASSERT_TRUE(SaveTo(PathOf("first.ckdx")));
        const std::wstring first = FileText(PathOf("first.ckdx"));
        EXPECT_EQ(timing(first), L"1");
        ASSERT_TRUE(Open(PathOf("first.ckdx")));
        DeliverAllPendingMessages();
        ASSERT_TRUE(SaveTo(PathOf("second.ckdx")));
        EXPECT_EQ(timing(FileText(PathOf("second.ckdx"))), timing(first));
    }
}
