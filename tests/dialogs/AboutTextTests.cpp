// The about text of a setup window's source: each family's template filled from the source, the
// older interface's version and battery from its status record, and the texts left empty.
#include "app/GApplicationBrain.h"
#include "app/GKDXInterface.h"
#include "app/GMainWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SDeviceFamily.h"
#include "collect/framework/GKDXSource.h"
#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Gives each test a fresh application object and the brain that holds its sources. A test adds a
// configured source and reads its about text through a GKDXInterface, as a setup window would.
class AboutText : public ::testing::Test {
protected:
    // A failed load is fatal here, and the test framework then skips the test body, so no test
    // runs without its texts.
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        brain = GetKDXBrain(true);
    }
    // Runs before the fixture's members are destroyed, so pending messages are dropped while app
    // still exists.
    void TearDown() override { DeleteAllPendingMessages(); }
    // The window is given the source's ID and not the pointer, so the tests put a source into the
    // brain before calling this.
    std::wstring AboutOf(const GKDXSource* source) {
        GKDXInterface window(app.GetMainWindow(), source->GetID());
        return window.GetVersionInfo();
    }
    // Ownership moves to the brain; the returned pointer is for further set-up. Port type 0 makes
    // the source count as online, and the offline test overrides it with -1. The numeric version
    // is fixed at 2.5, whatever the version text.
    GKDXSource* Add(std::unique_ptr<GKDXSource> source, const std::wstring& version,
                    const std::wstring& serial) {
        GKDXSource* added = brain->AddSource(std::move(source));
        added->SetPortType(0);
        added->SetVersion(2.5, version);
        added->SetSerialNumber(serial);
        return added;
    }
    // The cast relies on AddSource returning the object just passed in. An empty status is
    // expected to be accepted as well, which is how a source without a whole record is set up.
    GKDXTessaroSource* AddTessaro(double version, std::vector<double> status) {
        auto* tessaro =
            static_cast<GKDXTessaroSource*>(Add(std::make_unique<GKDXTessaroSource>(brain), L"", L""));
        // Replaces the 2.5 that Add has just set.
        tessaro->SetVersion(version, L"");
        EXPECT_TRUE(tessaro->SetLastStatusRecord(status));
        return tessaro;
    }

    GApplicationBrain app;
    // Borrowed from GetKDXBrain; the fixture does not delete it.
    GKDXBrain* brain = nullptr;
};

// A whole status record with the battery (value 2) at the level.
std::vector<double> StatusWithBattery(double level) {
    std::vector<double> status(kTessaroStatusValues, 0.0);
    status[2] = level;
    return status;
}

} // namespace

TEST_F(AboutText, EachFamilyFillsItsTemplate) {
    // Some rows pass data that must not show: Chromix leaves out its serial number, Wendrix gives
    // a fixed text whatever the version, and the last two stay empty despite a version and serial.
    // Korbix has no driver text here, so its line ends in a space.
    struct {
        int32_t kind;
        const wchar_t* serial;
        const wchar_t* expected;
    } const cases[] = {
        {kTypeSourceKDXZandle, L"S123", L"Version 2.5, serial number S123"},
        {kTypeSourceKDXChromix, L"S123", L"Version 2.5"},
        {kTypeSourceKDXTervola, L"S9", L"Version 2.5, serial number S9"},
        {kTypeSourceKDXVantrel, L"", L"Version 2.5"},
        {kTypeSourceKDXOhausScoutPro, L"", L"Version 2.5"},
        {kTypeSourceKDXSpectrometer, L"", L"Version 2.5"},
        {kTypeSourceKDXGPSGarmin, L"", L"Version 2.5"},
        {kTypeSourceKDXWendrix, L"S1", L"This is Wendrix (SKYLO) 0.1"},
        {kTypeSourceKDXKorbix, L"", L"Version 2.5, driver "},
        {kTypeSourceKDXKGPS, L"S1", L""},
        {kTypeSourceKDXWattsUp, L"S1", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(AboutOf(Add(std::make_unique<GKDXSource>(c.kind, brain), L"2.5", c.serial)), c.expected);
    }
    // A family added to the family table gets its about text, or is said to tell none.
    for (const SDeviceFamily& family : DeviceFamilies())
        EXPECT_TRUE(HasAboutRow(family.type)) << family.name << ": no about text, nor none";
    // The counterpart to the loop above: HasAboutRow must also be able to say no.
    EXPECT_FALSE(HasAboutRow(kTypeSourceKDXPylox)) << "the digital-out line is no family";
}

TEST_F(AboutText, TheHandheldsUseTheirOwnTemplatesWithTheSamePlaceholders) {
    // Version 2.5 appears as firmware 2.05 but as software 2.5. No status is set, so the battery
    // is blank, and a missing serial reads "unknown" here instead of being dropped as in the
    // simpler families.
    struct {
        int32_t kind;
        const wchar_t* serial;
        const wchar_t* expected;
    } const cases[] = {
        {kTypeSourceKDXOmbrix, L"OX42",
         L"Handheld interface: firmware 2.05, battery , software 2.5, serial number OX42"},
        {kTypeSourceKDXOmbrixMini, L"",
         L"Mini interface: firmware 2.05, battery , software 2.5, serial number unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(AboutOf(Add(std::make_unique<GKDXOmbrixBaseSource>(c.kind, brain), L"2.5", c.serial)),
                  c.expected);
    }
}

TEST_F(AboutText, TheOlderInterfaceShowsItsVersionInHundredthsAndItsBattery) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Battery values 0, 1 and 2 select the three texts. A missing status record or a version that
    // is not finite empties the whole text, while a finite version that is too small, 0.05, blanks
    // just the number and keeps the battery.
    struct {
        const char* name;
        double version;
        std::vector<double> status;
        const wchar_t* expected;
    } const cases[] = {
        {"battery OK", 6.0626, StatusWithBattery(0), L"Firmware version 6.26, battery OK"},
        {"battery low", 6.0626, StatusWithBattery(1), L"Firmware version 6.26, battery Low"},
        {"battery very low", 6.0626, StatusWithBattery(2), L"Firmware version 6.26, battery Very low"},
        {"no whole status record yet", 6.0626, {}, L""},
        {"version not a number", nan, StatusWithBattery(0), L""},
        {"version infinite", infinity, StatusWithBattery(0), L""},
        {"version below 0.1", 0.05, StatusWithBattery(0), L"Firmware version , battery OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AboutOf(AddTessaro(c.version, c.status)), c.expected);
    }
}

TEST_F(AboutText, ABatteryStatusPastTheBatteryTextsIsTracedAndLeftOut) {
    // 3 is the first value past the texts for 0 to 2, -1 lies below them, and 1e12 does not fit a
    // 32-bit integer, so the range has to be checked on the double before any such conversion.
    for (double level : {3.0, -1.0, 1e12}) {
        SCOPED_TRACE(level);
        // Created anew for each level, so every bad value must leave its own trace. The
        // placeholder stays visible in the text, and the value is reported without an assertion.
        TraceCapture traces;
        StRecordAssertions assertions;
        EXPECT_EQ(AboutOf(AddTessaro(6.0626, StatusWithBattery(level))),
                  L"Firmware version 6.26, battery {BATTERY}");
        EXPECT_NE(traces.Text().find(L"battery"), std::wstring::npos);
        EXPECT_EQ(assertions.Count(), 0u);
    }
}

TEST_F(AboutText, AnOfflineSourceHasNone) {
    for (int32_t kind : {kTypeSourceKDXZandle, kTypeSourceKDXWendrix}) {
        GKDXSource* source = Add(std::make_unique<GKDXSource>(kind, brain), L"2.5", L"S1");
        // Set after Add, which would otherwise put the port type back to 0. Wendrix is included
        // because its text is fixed: even that one must vanish offline.
        source->SetPortType(-1);
        EXPECT_EQ(AboutOf(source), L"") << kind;
    }
    // Version and battery are both good and would give "Firmware version 6.26, battery OK" online,
    // so the port type alone accounts for the empty text.
    GKDXTessaroSource* tessaro = AddTessaro(6.0626, StatusWithBattery(0));
    tessaro->SetPortType(-1);
    EXPECT_EQ(AboutOf(tessaro), L"");
}

TEST_F(AboutText, ATemplateWithoutAPlaceholderKeepsTheOtherSubstitutions) {
    // This template has no place for the version. The serial must still be filled in, and the
    // unused version 2.5 must not appear or stop the fill.
    StReplaceKeyText shorter(L"IDSX_ABOUT_ZANDLE", L"Serial {SERIAL}");
    EXPECT_EQ(AboutOf(Add(std::make_unique<GKDXSource>(kTypeSourceKDXZandle, brain), L"2.5", L"S7")),
              L"Serial S7");
}
