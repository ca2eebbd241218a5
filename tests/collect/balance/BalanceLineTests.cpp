// The balance source without a balance: the printed lines it parses (readings, decimal places and
// units), its sample periods, the transports it makes for each port, the ports it offers and its
// document element.
#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/brain/FactoryDataHost.h"
#include "collect/brain/GKDXSourceFactory.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Escapes.h"
#include "data/GSourceServer.h"
#include "devices/GDeviceIO.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"
#include "devices/GUSBDevices.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "support/StSourceServer.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Balance = GKDXOhausScoutProSource;

// For the Scout Pro the parser needs at least twelve characters and reads the number from the
// first twelve only; model 1 has no such minimum and must have its number at the very start. Text
// that converts to infinity or NaN counts as no reading for either model.
TEST(BalanceLines, ReadingsNeedAFiniteNumberWhereTheModelPrintsIt) {
    struct Case {
        const char* name;
        uint8_t model;
        std::string line;
        bool read;
        double value;
    };
    // The window of twelve shows in "  1234.5678901 g": two blanks and ten characters of the
    // number give 1234.56789. The full number would differ by 1e-7, well beyond the 1e-9 tolerance
    // below, so reading past the window fails the test. "inf" ends exactly at the twelfth
    // character, so it is turned down for not being finite and not for being cut off.
    const Case cases[] = {
        {"six spaces, the number, a space, g", Balance::kModelScoutPro, "      12.34 g\r\n", true, 12.34},
        {"a negative reading", Balance::kModelScoutPro, "     -0.52 g \r\n", true, -0.52},
        {"eleven characters are too short", Balance::kModelScoutPro, "     12.3\r\n", false, 0},
        {"the number within the first twelve", Balance::kModelScoutPro, "  1234.5678901 g\r\n", true,
         1234.56789},
        {"a long line without a number", Balance::kModelScoutPro, "Unstable weighing, please wait......\r\n",
         false, 0},
        {"a long line with a number", Balance::kModelScoutPro, "     55.10 g   NET  STABLE   #00012\r\n",
         true, 55.1},
        {"not finite", Balance::kModelScoutPro, "         inf g\r\n", false, 0},
        {"model 1 at the start", Balance::kModelAdventurerPro, "7.5 g\r\n", true, 7.5},
        {"model 1 short line", Balance::kModelAdventurerPro, "3\r\n", true, 3},
        {"model 1 no number", Balance::kModelAdventurerPro, "g 7.5\r\n", false, 0},
        {"model 1 NaN", Balance::kModelAdventurerPro, "nan g\r\n", false, 0},
        {"empty", Balance::kModelAdventurerPro, "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -99, so a parser that writes its output before it fails is caught.
        double value = -99.0;
        EXPECT_EQ(Balance::ParseScaleReading(c.model, c.line, &value), c.read);
        if (c.read)
            EXPECT_NEAR(value, c.value, 1e-9);
        else
            EXPECT_EQ(value, -99.0) << "a failed reading leaves the value";
    }
}

// The places and the unit are found separately: a number without a usable unit still succeeds with
// its places and leaves the caller's unit text alone. The unit has to be lower-case letters, so
// "LB" is not taken.
TEST(BalanceLines, DecimalPlacesAndTheUnitAfterTheNumber) {
    struct Case {
        const char* name;
        std::string line;
        bool read;
        int32_t places;
        std::string units; // the text before was "was"
    };
    // Without a decimal point the leading digits themselves are counted, so "1234 g" gives 4
    // places and not 0, while "12. g" has a point with nothing after it and gives 0. In "
    // 12.345\r" a single character follows the digits, too few to look for a unit.
    const Case cases[] = {
        {"six spaces, 12.34, a space, g", "      12.34 g\r\n", true, 2, "g"},
        {"leading digits without a point", "1234 g\r\n", true, 4, "g"},
        {"blanks before the unit", "   0.500    kg\r\n", true, 3, "kg"},
        {"a unit of letters to the end", "  1.5 ozt", true, 1, "ozt"},
        {"the unit stops at the first non-letter", "  1.5 dwt*\r\n", true, 1, "dwt"},
        {"fewer than two characters after the digits", "  12.345\r", true, 3, "was"},
        {"only blanks after the number", "  12.3   ", true, 1, "was"},
        {"no lower-case letter follows", "  12.30 LB\r\n", true, 2, "was"},
        {"no digits after the point", "  12. g\r\n", true, 0, "g"},
        {"empty", "", false, 0, "was"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The places are written even on failure: the empty line returns false but must turn this
        // -1 into 0. The unit text is the opposite and keeps "was" unless a unit is found.
        int32_t places = -1;
        std::string units = "was";
        EXPECT_EQ(Balance::ParseDecimalPlacesAndUnits(c.line, &places, &units), c.read);
        EXPECT_EQ(places, c.places);
        EXPECT_EQ(units, c.units);
    }
}

class BalanceSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        // No adapter of the machine running the tests is ever asked anything.
        fSysfs = SetUSBSerialSysfsRoot("/nonexistent/sysfs");
    }
    // The sysfs root and the port names responder are set through free functions and outlive the
    // fixture, so they are put back here, or a later test would see this one's ports. Pending
    // messages are dropped while the application and the brain still exist, since members are
    // destroyed only after TearDown.
    void TearDown() override {
        SetUSBSerialSysfsRoot(fSysfs);
        SetPortNamesResponder(nullptr);
        DeleteAllPendingMessages();
    }

    std::string fSysfs;
    // The order of these members matters: the document and the brain take the application's
    // address, and reverse destruction lets both go before it.
    TestApplication fApp;
    GStdObject fDocument{kTypeDocument, &fApp};
    GKDXBrain fBrain{&fApp};
};

TEST_F(BalanceSourceTest, SamplePeriodsAndSynchronization) {
    Balance balance(&fBrain);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int32_t mode;
        double deltaT;
        double period;
    };
    // In time mode the period is raised to at least 1 second: 0.5 becomes 1.0 and 2.5 stays. NaN
    // also has to give 1.0, which a plain maximum does not ensure, because comparisons with NaN
    // are false and the result depends on the order of the arguments. The two event modes ignore
    // the record's 10.0 altogether.
    const Case cases[] = {
        {GCollectionRecord::kModeTime, 0.5, 1.0},
        {GCollectionRecord::kModeTime, 2.5, 2.5},
        {GCollectionRecord::kModeTime, nan, 1.0},
        {GCollectionRecord::kModeEventsWithEntry, 10.0, 1.0},
        {GCollectionRecord::kModeSelectedEvents, 10.0, 1.0},
    };
    for (const Case& c : cases) {
        GCollectionRecord record;
        record.m_collectionMode = c.mode;
        record.m_deltaT = c.deltaT;
        EXPECT_DOUBLE_EQ(balance.GetRealSamplePeriod(record), c.period) << c.mode << " " << c.deltaT;
    }
    EXPECT_DOUBLE_EQ(balance.GetShortestSamplePeriod(100.0, true, false), 1.0);
    EXPECT_EQ(balance.GetSynchronizationDelay(), 500u);
}

TEST_F(BalanceSourceTest, OneChannelOfTheBalanceSensor) {
    Balance balance(&fBrain);
    // Three entries go in and one must come out, so the call replaces the list and does not append
    // to it.
    std::vector<SAutoIDValue> values(3);
    balance.AutoIDAllChannels(&values);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].m_channel, 1);
    EXPECT_EQ(values[0].m_sensorIDName, L"OHAUS");
    EXPECT_EQ(values[0].m_autoID, 0);
    int32_t autoID = -1;
    EXPECT_TRUE(balance.QueryChannelForID(1, &autoID));
    EXPECT_EQ(autoID, 0);
    EXPECT_EQ(balance.KDXGetChannelType(1), 2);
    EXPECT_EQ(balance.GetBuiltInSensorIDName(), L"OHAUS");
    EXPECT_FALSE(balance.CanIdentify());
    // Without the balance's collect handler there is no reading, and nothing is sent.
    double value = 5.0;
    // A failed live query sets the value to 0, unlike ParseScaleReading, which leaves it as it
    // was.
    EXPECT_FALSE(balance.QueryForLiveData(1, &value));
    EXPECT_EQ(value, 0.0);
}

TEST_F(BalanceSourceTest, EachPortTypeGetsItsTransport) {
    struct Case {
        const char* name;
        GPortRef port;
        const std::type_info* device; // null: none
    };
    const Case cases[] = {
        {"serial port", GPortRef(GPortRef::kPortSerial, L"/dev/ttyS0", L"/dev/ttyS0", 0, 0),
         &typeid(GSerialDevice)},
        {"USB-serial adapter",
         GPortRef(GPortRef::kPortUSB, L"/dev/ttyUSB0", L"/dev/ttyUSB0", GPortRef::kFTDIVendorID,
                  GPortRef::kFTDISerialProductID),
         &typeid(GFTDISerialDevice)},
        {"offline", GPortRef(GPortRef::kPortOffline, L"/dev/ttyS0", L"/dev/ttyS0", 0, 0), nullptr},
        {"no location", GPortRef(GPortRef::kPortSerial, L"", L"", 0, 0), nullptr},
        {"Bluetooth", GPortRef(GPortRef::kPortBluetooth, L"x", L"x", 0, 0), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Balance balance(&fBrain);
        // A device from before is replaced whatever the new port.
        balance.InitDevice(GPortRef(GPortRef::kPortSerial, L"/dev/ttyS9", L"/dev/ttyS9", 0, 0));
        ASSERT_NE(balance.GetDeviceIO(), nullptr);
        // InitDevice succeeds and stores the port even when it makes no transport, so callers have
        // to check GetDeviceIO for null and not rely on the result.
        EXPECT_TRUE(balance.InitDevice(c.port));
        EXPECT_EQ(balance.GetPortRef(), c.port);
        if (c.device == nullptr) {
            EXPECT_EQ(balance.GetDeviceIO(), nullptr);
            continue;
        }
        ASSERT_NE(balance.GetDeviceIO(), nullptr);
        const GDeviceIO& device = *balance.GetDeviceIO();
        // The exact type is compared because the FTDI device is also a GSerialDevice, as the cast
        // below relies on; a cast alone could not tell the two transports apart.
        EXPECT_TRUE(typeid(device) == *c.device);
        balance.ConfigureSerialDevice(balance.GetDeviceIO());
        auto* serial = dynamic_cast<GSerialDevice*>(balance.GetDeviceIO());
        ASSERT_NE(serial, nullptr);
        EXPECT_EQ(serial->GetBaudRate(), 2400);
        EXPECT_EQ(serial->GetReadTimeout(), 0);
    }
}

// An adapter remembered as a power meter is left out, and one remembered as a balance moves to the
// end with kind 7. ttyUSB2, about which nothing is remembered, stays among the serial ports with
// kind 1.
TEST_F(BalanceSourceTest, TheConnectMenuOffersSerialPortsThenAdaptersHoldingABalance) {
    SetPortNamesResponder([] {
        return std::vector<std::wstring>{L"/dev/ttyS0", L"/dev/ttyUSB0", L"/dev/ttyUSB1", L"/dev/ttyS1",
                                         L"/dev/ttyUSB2"};
    });
    RememberUSBSerialDevice(L"/dev/ttyUSB0", kUSBSerialPowerMeter);
    RememberUSBSerialDevice(L"/dev/ttyUSB1", kUSBSerialBalance);
    // Stale entries in both lists show that the call clears them first; names and kinds then run
    // in parallel, one kind for each name.
    std::vector<std::wstring> names{L"stale"};
    std::vector<int32_t> kinds{99};
    Balance::GetUnusedPorts(&names, &kinds);
    // What is remembered about adapters is not undone by TearDown, so it is reset here, ahead of
    // the checks. With both adapters unknown again, the last call below offers all five ports, and
    // it also accepts a null list of kinds.
    RememberUSBSerialDevice(L"/dev/ttyUSB0", kUSBSerialUnknown);
    RememberUSBSerialDevice(L"/dev/ttyUSB1", kUSBSerialUnknown);
    EXPECT_EQ(names,
              (std::vector<std::wstring>{L"/dev/ttyS0", L"/dev/ttyS1", L"/dev/ttyUSB2", L"/dev/ttyUSB1"}));
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 1, 1, 7}));
    // The kinds are the brain's connection kinds of a balance on a serial port and on an adapter.
    Balance::GetUnusedPorts(&names, nullptr);
    EXPECT_EQ(names.size(), 5u);
}

TEST(BalanceDocument, TheFactoryMakesTheBalanceAndItsElementRoundTrips) {
    TestApplication app;
    GStdObject document(kTypeDocument, &app);
    std::unique_ptr<GDataSource> made(CreateKDXSourceOfType(kTypeSourceKDXOhausScoutPro, nullptr));
    EXPECT_NE(dynamic_cast<Balance*>(made.get()), nullptr);
    EXPECT_TRUE(IsKDXSourceFamilyBuilt(kTypeSourceKDXOhausScoutPro));
    // The factory's source is destroyed before the block is read, so the one found by type further
    // down can only come from the block.
    made.reset();

    const GPortRef port(GPortRef::kPortSerial, L"/dev/ttyS4", L"/dev/ttyS4", 0, 0);
    // The port's text is escaped because it is placed as character data inside an element, where
    // markup of its own would be read as part of the document.
    const std::wstring block = L"<DataSourceServer>\n<ID>13 </ID>\n<KDXOhausScoutProSource>\n<ID>150 </ID>\n"
                               L"<KDXPortRef>" +
                               CopyWithCharactersEscaped(port.GetAsText(), true) +
                               L"</KDXPortRef>\n</KDXOhausScoutProSource>\n</DataSourceServer>\n";
    StSourceServer serverScope;
    FactoryDataHost host;
    GSourceServer* server = GetSourceServer();
    ASSERT_NE(server, nullptr);
    // A fatal assertion inside a helper returns only from that helper; this wrapper also stops the
    // test, so a failed read is not followed by misleading checks.
    ASSERT_NO_FATAL_FAILURE(ReadSourceServerBlock(*server, block));
    const std::vector<uint32_t> ids = server->GetDeviceSourceIDs(kTypeSourceKDXOhausScoutPro);
    ASSERT_EQ(ids.size(), 1u);
    auto* balance = dynamic_cast<Balance*>(GetObjectByID(ids[0]));
    ASSERT_NE(balance, nullptr);
    // The port was saved as serial but comes back offline, so reading a document does not put the
    // source on a live port. The path survives all the same: /dev/ttyS4 is found in the written
    // element.
    EXPECT_EQ(balance->GetPortType(), GPortRef::kPortOffline);
    EXPECT_EQ(server->GetKeptElement(ids[0]), nullptr) << "the family writes its element itself";
    std::wostringstream written;
    balance->WriteToXKDXStream(written);
    // Position 0 means the element's opening tag starts the output, with nothing written ahead of
    // it.
    EXPECT_EQ(written.str().find(L"<KDXOhausScoutProSource>"), 0u) << written.str();
    EXPECT_NE(written.str().find(L"/dev/ttyS4"), std::wstring::npos);
    EXPECT_NE(written.str().find(L"</KDXOhausScoutProSource>"), std::wstring::npos);
}

} // namespace
