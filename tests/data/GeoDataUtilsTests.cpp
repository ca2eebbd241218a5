// Coordinates in their display types: role and display type texts, typed coordinates in every type,
// value and difference texts with the remembered partner coordinate, column cells, the program-wide
// display type and its redisplay messages, and the UTM scale of latitude and longitude axes.

#include "TestSupport.h"

#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUTMConversion.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GGeoDataUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kFallback = -999.0;

// The northing of 45 degrees on a zone's central meridian: the WGS 84 meridian arc (4984944.38 m)
// times the UTM scale factor 0.9996.
constexpr double kNorthingAt45 = 4982950.4;

struct SUTM {
    wchar_t band = 0;
    int32_t zone = 0;
    double northing = kNaN;
    double easting = kNaN;
};

SUTM UTMOf(double latitude, double longitude) {
    SUTM p;
    EXPECT_FALSE(ConvertGeodeticToUTM(latitude, longitude, p.band, p.zone, p.northing, p.easting))
        << latitude << ", " << longitude;
    return p;
}

std::wstring Whole(double metres) {
    return FormatNumber(std::trunc(metres), 0, 1);
}

TEST(GeoTextTest, RoleAndDisplayTypeTexts) {
    EXPECT_EQ(GeoRoleFromText(L"LAT"), kGeoNone) << "case matters";
    EXPECT_EQ(GeoRoleFromText(L"dir"), kGeoDirection);
    EXPECT_EQ(GeoRoleFromText(L"n-a"), kGeoNone);
    for (int32_t role = kGeoNone; role <= kGeoDirection; ++role)
        EXPECT_EQ(GeoRoleFromText(GeoRoleToText(role)), role);
    EXPECT_EQ(GeoRoleToText(9), L"n-a");
    EXPECT_EQ(GeoDisplayTypeToText(7), L"DD");
    EXPECT_EQ(GeoDisplayTypeToText(kGeoDegreesMinutes), L"DM");
    EXPECT_EQ(GeoDisplayTypeToText(kGeoUTM), L"UTM");
    EXPECT_EQ(GeoDisplayTypeFromText(L"utm"), kGeoDecimalDegrees);
    EXPECT_EQ(GeoDisplayTypeFromText(L"DM"), kGeoDegreesMinutes);
}

TEST(GeoTextTest, TypedCoordinatesInEveryDisplayType) {
    struct Case {
        const wchar_t* text;
        int32_t role;
        int32_t type;
        double expected; // NaN: no number read
    } cases[] = {
        // Decimal degrees and degrees with minutes read alike in both types.
        {L"45.5", kGeoLatitude, kGeoDecimalDegrees, 45.5},
        {L"45d30m", kGeoLatitude, kGeoDecimalDegrees, 45.5},
        {L"45\u00b030'", kGeoLatitude, kGeoDegreesMinutes, 45.5},
        {L"45 d 30 m", kGeoLatitude, kGeoDegreesMinutes, 45.5},
        {L"45D30M", kGeoLatitude, kGeoDegreesMinutes, 45.5},
        {L"45d30mS", kGeoLatitude, kGeoDegreesMinutes, -45.5},
        {L"-12d30m", kGeoLatitude, kGeoDegreesMinutes, -12.5},
        {L"-0d30m", kGeoLatitude, kGeoDegreesMinutes, -0.5},
        {L"-0\u00b0 30.00'", kGeoLatitude, kGeoDegreesMinutes, -0.5},
        {L"45d", kGeoLatitude, kGeoDegreesMinutes, 45.0},
        {L"12.5s", kGeoLatitude, kGeoDecimalDegrees, -12.5},
        {L"-12.5N", kGeoLatitude, kGeoDecimalDegrees, 12.5},
        {L"12.5W", kGeoLongitude, kGeoDecimalDegrees, -12.5},
        {L"-12.5E", kGeoLongitude, kGeoDecimalDegrees, 12.5},
        {L"-1.5E-01", kGeoLongitude, kGeoDecimalDegrees, -0.15}, // an exponent is no hemisphere
        {L"-1.5e-01 E", kGeoLongitude, kGeoDecimalDegrees, 0.15},
        {L"10d15mW", kGeoLongitude, kGeoDegreesMinutes, -10.25},
        {L"170.5", kGeoLongitude, kGeoDecimalDegrees, 170.5},
        // Beyond the limits: the fallback; no number at all: NaN.
        {L"100d", kGeoLatitude, kGeoDegreesMinutes, kFallback},
        {L"90.5", kGeoLatitude, kGeoDecimalDegrees, kFallback},
        {L"99999999999d30m", kGeoLatitude, kGeoDegreesMinutes, kFallback},
        {L"180.5W", kGeoLongitude, kGeoDecimalDegrees, kFallback},
        {L"north", kGeoLatitude, kGeoDecimalDegrees, kNaN},
        {L"45dxm", kGeoLatitude, kGeoDegreesMinutes, kNaN},
        {L"", kGeoLongitude, kGeoDecimalDegrees, kNaN},
        // UTM: metres with [zone and band]; without brackets zone 10 of the north.
        {L"500000 [31N]", kGeoLongitude, kGeoUTM, 3.0},
        {L"500000 [31]", kGeoLongitude, kGeoUTM, 3.0},
        {L"500000", kGeoLongitude, kGeoUTM, -123.0},
        {L"500000[32u]", kGeoLongitude, kGeoUTM, 9.0},
        {L"0 [31N]", kGeoLatitude, kGeoUTM, 0.0},
        {L"10000000 [31C]", kGeoLatitude, kGeoUTM, 0.0},
        {L"0 [31C]", kGeoLatitude, kGeoUTM, kFallback},      // the south pole is beyond UTM
        {L"50000 [31N]", kGeoLongitude, kGeoUTM, kFallback}, // an easting below 100000 m
        {L"500000 [99N]", kGeoLongitude, kGeoUTM, kFallback},
        {L"[31N]", kGeoLongitude, kGeoUTM, kNaN},
        // Other roles read the leading number.
        {L"12.5 m", kGeoAltitude, kGeoUTM, 12.5},
        {L"fast", kGeoSpeed, kGeoDegreesMinutes, kNaN},
    };
    for (const Case& c : cases) {
        const double v = ParseGeoValue(c.text, c.role, c.type, kFallback);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(v)) << WideToUTF8String(c.text) << " gave " << v;
        else
            EXPECT_NEAR(v, c.expected, 1e-7) << WideToUTF8String(c.text);
    }
    // A negative zero's sign is not lost: -0d30m is south of the equator.
    EXPECT_LT(ParseGeoValue(L"-0d30m", kGeoLatitude, kGeoDegreesMinutes, kFallback), 0.0);
    // The latitude of a typed northing is taken at easting 100000 of its zone.
    double latitude = kNaN, longitude = kNaN;
    ASSERT_FALSE(ConvertUTMToGeodetic(L'T', 32, 4982950.0, 100000.0, latitude, longitude));
    EXPECT_NEAR(ParseGeoValue(L"4982950 [32T]", kGeoLatitude, kGeoUTM, kFallback), latitude, 1e-9);
}

TEST(GeoTextTest, ValueTextsInEachDisplayType) {
    struct Case {
        double v;
        int32_t role;
        int32_t type;
        int32_t style;
        double other;
        std::wstring expected;
    } cases[] = {
        {45.5, kGeoLatitude, kGeoDecimalDegrees, 2, kNaN, L"45.50"},
        {45.5, kGeoAltitude, kGeoDegreesMinutes, 2, kNaN, L"45.50"},
        {-12.5, kGeoLatitude, kGeoDegreesMinutes, 2, kNaN, L"-12\u00b0 30.00'"},
        {-0.5, kGeoLongitude, kGeoDegreesMinutes, 2, kNaN, L"-0\u00b0 30.00'"},
        {45.25, kGeoLatitude, kGeoDegreesMinutes, 2, kNaN, L"45\u00b0 15.00'"},
        {85.0, kGeoLatitude, kGeoUTM, 2, 9.0, L"85.0\u00b0 (outside UTM)"},
        {-80.6, kGeoLatitude, kGeoUTM, 1, 9.0, L"-80.6\u00b0 (outside UTM)"},
        {361.0, kGeoLongitude, kGeoUTM, 2, 45.0, L"361.0\u00b0 (outside UTM)"},
        {45.0, kGeoLatitude, kGeoUTM, 0, 9.0, Whole(kNorthingAt45)},
        {45.0, kGeoLatitude, kGeoUTM, 1, 9.0, Whole(kNorthingAt45) + L" [32T]"},
        {45.0, kGeoLatitude, kGeoUTM, 2, 9.0, Whole(kNorthingAt45) + L" [T]"},
        {45.0, kGeoLatitude, kGeoUTM, 3, 9.0, L"[32T]"},
        {9.0, kGeoLongitude, kGeoUTM, 2, 45.0, L"500000 [32]"},
        {kNaN, kGeoLatitude, kGeoUTM, 2, 9.0, GetStringByKey(L"IDSX_NOT_A_NUMBER")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatGeoValue(c.v, c.role, c.type, 1, 2, c.style, c.other), c.expected) << c.v;
    // The minutes take the column's kind and places; the degrees are always whole.
    EXPECT_EQ(FormatGeoValue(10.125, kGeoLatitude, kGeoDegreesMinutes, 1, 1, 2, kNaN), L"10\u00b0 7.5'");
}

TEST(GeoTextTest, UTMTextsRememberTheLastCoordinateOfTheOtherKind) {
    // A latitude with a zone label is remembered; a metres-only text and an out-of-range one are not.
    FormatGeoValue(45.0, kGeoLatitude, kGeoUTM, 1, 2, kUTMLabelOwnPart, 9.0);
    FormatGeoValue(10.0, kGeoLatitude, kGeoUTM, 1, 2, kUTMLabelMetresOnly, 9.0);
    FormatGeoValue(85.0, kGeoLatitude, kGeoUTM, 1, 2, kUTMLabelFullZone, 9.0);
    EXPECT_EQ(FormatGeoValue(3.0, kGeoLongitude, kGeoUTM, 1, 2, kUTMLabelFullZone, kNaN),
              Whole(UTMOf(45.0, 3.0).easting) + L" [31T]");
    // The longitude just shown is the partner of the next latitude cell.
    EXPECT_EQ(FormatGeoValue(45.0, kGeoLatitude, kGeoUTM, 1, 2, kUTMLabelOwnPart, kNaN),
              Whole(UTMOf(45.0, 3.0).northing) + L" [T]");
    // A partner coordinate beyond the limits gives no metres.
    EXPECT_EQ(FormatGeoValue(9.0, kGeoLongitude, kGeoUTM, 1, 2, kUTMLabelOwnPart, 88.0),
              L"9.0\u00b0 (outside UTM)");
}

TEST(GeoTextTest, ALongitudeCellBeforeAnyLatitudeTakesTheEquator) {
    // The remembered coordinates are process-wide: only a fresh process shows their start value.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool equator =
                FormatGeoValue(3.0, kGeoLongitude, kGeoUTM, 1, 2, kUTMLabelFullZone, kNaN) == L"500000 [31N]";
            std::exit(equator ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(GeoTextTest, DifferencesInUTMPairEachEndWithItsLastPartner) {
    // Degrees and minutes, and decimal degrees, show the span itself.
    EXPECT_EQ(FormatGeoDifference(10.0, 10.5, kGeoLatitude, kGeoDegreesMinutes, 1, 2), L"0\u00b0 30.00'");
    EXPECT_EQ(FormatGeoDifference(12.5, 10.0, kGeoLongitude, kGeoDecimalDegrees, 1, 2), L"2.50");
    EXPECT_EQ(FormatGeoDifference(1.0, 4.0, kGeoSpeed, kGeoUTM, 1, 1), L"3.0");

    // Longitudes 9 and 9 at whatever latitudes are paired; then latitudes 44 and 45 are on meridian 9.
    FormatGeoDifference(9.0, 9.0, kGeoLongitude, kGeoUTM, 1, 0);
    const double northings = std::fabs(UTMOf(45.0, 9.0).northing - UTMOf(44.0, 9.0).northing);
    EXPECT_EQ(FormatGeoDifference(44.0, 45.0, kGeoLatitude, kGeoUTM, 1, 0), FormatNumber(northings, 0, 1));
    // The longitudes 8 and 10 are now paired with those latitudes, 44 and 45.
    const double eastings = std::fabs(UTMOf(45.0, 10.0).easting - UTMOf(44.0, 8.0).easting);
    EXPECT_EQ(FormatGeoDifference(8.0, 10.0, kGeoLongitude, kGeoUTM, 1, 1), FormatNumber(eastings, 1, 1));
    // An end that does not convert gives no distance and leaves the pairing as it was.
    EXPECT_EQ(FormatGeoDifference(44.0, 89.0, kGeoLatitude, kGeoUTM, 1, 0),
              GetStringByKey(L"IDSX_NOT_A_NUMBER"));
    const double again = std::fabs(UTMOf(45.0, 10.0).easting - UTMOf(44.0, 8.0).easting);
    EXPECT_EQ(FormatGeoDifference(8.0, 10.0, kGeoLongitude, kGeoUTM, 1, 1), FormatNumber(again, 1, 1));
}

// Records what the application and the data browser are sent.
class Recorder : public GStdObject {
public:
    explicit Recorder(int32_t type) : GStdObject(type, nullptr) {}
    int32_t Message(int32_t messageID, void* data) override {
        if (gLog)
            gLog->push_back({GetID(), messageID});
        return GStdObject::Message(messageID, data);
    }
    static std::vector<std::pair<uint32_t, int32_t>>* gLog;
};
std::vector<std::pair<uint32_t, int32_t>>* Recorder::gLog = nullptr;

class GeoColumnTest : public ::testing::Test {
protected:
    GeoColumnTest()
        : fApp(kTypeAppBrain), fBrowser(kTypeDataBrowser), fDocument(kTypeDocument, nullptr),
          fWorld(std::make_unique<GDataWorld>(&fApp)), fSet(new GDataSet(fWorld.get())) {
        SetGlobalGeoDisplayType(kGeoDecimalDegrees, false, false);
        fSet->SetName(L"Walk");
        fWorld->InsertObject(fSet);
        ClearPendingMessages();
        Recorder::gLog = &fLog;
    }
    ~GeoColumnTest() override {
        Recorder::gLog = nullptr;
        ClearPendingMessages();
        SetGlobalGeoDisplayType(kGeoDecimalDegrees, false, false);
    }
    GColumn* Add(int32_t role, std::vector<double> values) {
        auto* column = new GColumn(fSet);
        column->SetName(L"c", false);
        fSet->InsertObject(column);
        column->SetGeoRole(role, GetGlobalGeoDisplayType());
        column->m_precision = 2;
        column->m_bAutomaticDecimal = false;
        for (double v : values)
            column->AppendValue(v);
        return column;
    }
    std::vector<std::pair<uint32_t, int32_t>> Delivered() {
        fLog.clear();
        DeliverAllPendingMessages();
        return fLog;
    }

    Recorder fApp;
    Recorder fBrowser;
    GStdObject fDocument;
    std::unique_ptr<GDataWorld> fWorld;
    GDataSet* fSet;
    std::vector<std::pair<uint32_t, int32_t>> fLog;
};

TEST_F(GeoColumnTest, ChangingTheProgramWideTypeRenamesColumnsAndAsksForRedisplay) {
    GColumn* latitude = Add(kGeoLatitude, {45.0});
    GColumn* altitude = Add(kGeoAltitude, {100.0});
    GColumn* plain = Add(kGeoNone, {1.0});
    const std::wstring latitudeName = latitude->GetName();
    const std::wstring plainName = plain->GetName();
    const std::vector<std::pair<uint32_t, int32_t>> redisplay = {
        {kTypeAppBrain, kMsgRedraw},
        {kTypeAppBrain, kMsgRefreshSourceWindows},
        {kTypeDataBrowser, kMsgAppRebuildDataBrowser},
        {kTypeAppBrain, kMsgRefreshDisplay}};
    struct Case {
        int32_t type;
        bool convert;
        bool notify;
        int32_t columnType; // the latitude column's type afterwards
        bool posted;
    } cases[] = {
        {kGeoUTM, true, true, kGeoUTM, true},
        {kGeoUTM, true, true, kGeoUTM, false}, // the current type: nothing at all
        {kGeoDegreesMinutes, false, true, kGeoUTM, true},
        {kGeoDecimalDegrees, true, false, kGeoDecimalDegrees, false},
    };
    for (const Case& c : cases) {
        SetGlobalGeoDisplayType(c.type, c.convert, c.notify);
        EXPECT_EQ(GetGlobalGeoDisplayType(), c.type);
        EXPECT_EQ(latitude->m_geoDisplay, c.columnType) << c.type;
        EXPECT_EQ(altitude->m_geoDisplay, c.columnType) << "every GPS role takes the type";
        EXPECT_EQ(plain->m_geoDisplay, kGeoDecimalDegrees);
        EXPECT_EQ(Delivered(), c.posted ? redisplay : decltype(redisplay){}) << c.type;
    }
    EXPECT_EQ(latitude->GetName(), latitudeName);
    EXPECT_EQ(plain->GetName(), plainName);
    SetGlobalGeoDisplayType(kGeoUTM, true, false);
    EXPECT_EQ(latitude->GetName(), GetStringByKey(L"IDSX_GPS_UNIT_UTM_NORTHING_LONG"));
    EXPECT_EQ(latitude->GetUnits(), GetStringByKey(L"IDSX_SENSORMAP_UNITS_METERS"));
    EXPECT_EQ(Add(kGeoLongitude, {})->m_geoDisplay, kGeoUTM) << "new columns take the program-wide type";
}

TEST_F(GeoColumnTest, CellsShowAndReadTheirDisplayType) {
    GColumn* latitude = Add(kGeoLatitude, {-12.5, 45.0});
    GColumn* longitude = Add(kGeoLongitude, {9.0, 3.0});
    EXPECT_EQ(latitude->GetCellText(0, false), L"-12.50");

    latitude->SetGPSColumnNames(kGeoDegreesMinutes);
    EXPECT_EQ(latitude->GetCellText(0, false), L"-12\u00b0 30.00'");
    latitude->SetCellFromText(2, L"10d15mS");
    double v = 0;
    ASSERT_TRUE(latitude->GetValue(2, v, true));
    EXPECT_DOUBLE_EQ(v, -10.25);
    latitude->SetCellFromText(3, L"95d");
    EXPECT_TRUE(latitude->IsTextCell(3)) << "a latitude beyond 90 is kept as the text typed";

    // UTM: the cells name their part of the zone; a cell takes the other coordinate shown before it.
    latitude->SetGPSColumnNames(kGeoUTM);
    longitude->SetGPSColumnNames(kGeoUTM);
    longitude->GetCellText(1, false);
    EXPECT_EQ(latitude->GetCellText(1, false), Whole(UTMOf(45.0, 3.0).northing) + L" [T]");
    EXPECT_EQ(longitude->GetCellText(0, false), L"500000 [32]");
    longitude->SetCellFromText(2, L"500000 [31]");
    ASSERT_TRUE(longitude->GetValue(2, v, true));
    EXPECT_NEAR(v, 3.0, 1e-9);
    EXPECT_EQ(latitude->GetCellDisplayText(1), Whole(UTMOf(45.0, 9.0).northing) + L" [T]");

    // The difference text of a coordinate column is a distance in metres in UTM.
    std::wstring text;
    FormatGeoDifference(9.0, 9.0, kGeoLongitude, kGeoUTM, 1, 0);
    SColumnDisplayFormat format = latitude->GetDisplayFormat();
    format.m_places = 0;
    latitude->GetDifferenceText(44.0, 45.0, text, format);
    EXPECT_EQ(text, FormatNumber(std::fabs(UTMOf(45.0, 9.0).northing - UTMOf(44.0, 9.0).northing), 0, 1));
    latitude->SetGPSColumnNames(kGeoDegreesMinutes);
    latitude->GetDifferenceText(10.0, 11.25, text, latitude->GetDisplayFormat());
    EXPECT_EQ(text, L"1\u00b0 15.00'");
}

// The 1-2-5 steps the axes use, enough for the tests: a tenth of the span rounded to 1, 2 or 5.
void TestTicks(double minimum, double maximum, std::vector<double>* ticks, uint32_t* minor) {
    ticks->clear();
    const double span = std::fabs(maximum - minimum);
    if (!(span > 0))
        return;
    const double unit = std::pow(10.0, std::floor(std::log10(span / 5.0)));
    const double step = span / unit > 25 ? 5 * unit : (span / unit > 10 ? 2 * unit : unit);
    const double lo = std::fmin(minimum, maximum), hi = std::fmax(minimum, maximum);
    for (double t = std::floor(lo / step) * step; t <= hi + step * 1e-9; t += step)
        ticks->push_back(t);
    *minor = 4;
}

class UTMAxisTest : public GeoColumnTest {
protected:
    // Asks for ticks of a column of the role; ticks and labels start as a marker that a refusal keeps.
    bool Ask(int32_t role, int32_t type, double minimum, double maximum, double other) {
        GColumn* column = Add(role, {});
        column->SetGPSColumnNames(type);
        fPositions = {-1.0};
        fLabels = {L"untouched"};
        fMinor = 99;
        return ComputeUTMAxisTicks(column->GetID(), minimum, maximum, other, &fPositions, &fLabels, &fMinor,
                                   TestTicks);
    }
    std::vector<double> fPositions;
    std::vector<std::wstring> fLabels;
    uint32_t fMinor = 0;
};

TEST_F(UTMAxisTest, ALongitudeAxisAcrossAZoneEdgeGoesOnInTheNextZone) {
    ASSERT_TRUE(Ask(kGeoLongitude, kGeoUTM, 5.5, 6.5, 45.0));
    EXPECT_EQ(fMinor, 4u);
    const SUTM low = UTMOf(45.0, 5.5);
    EXPECT_EQ(low.zone, 31);
    EXPECT_EQ(UTMOf(45.0, 6.5).zone, 32);
    // The metres run on from zone 31 as if it went on: the far end lies beyond zone 31's eastings.
    const double far = CalculateSynthesizedEastingMaxForLongitudeSpan(5.5, 6.5, 45.0);
    EXPECT_GT(far, UTMOf(45.0, 5.99).easting);
    EXPECT_NEAR(far, low.easting + 78800.0, 1000.0) << "about 78.8 km per degree at 45 degrees";
    EXPECT_DOUBLE_EQ(CalculateSynthesizedEastingMaxForLongitudeSpan(6.5, 5.5, 45.0), -far);

    std::vector<double> ticks;
    uint32_t minor = 0;
    TestTicks(low.easting, far, &ticks, &minor);
    ASSERT_EQ(fPositions.size(), ticks.size());
    ASSERT_EQ(fLabels.size(), ticks.size());
    bool sawZone31 = false, sawZone32 = false;
    for (size_t i = 0; i < ticks.size(); ++i) {
        // Positions in degrees at the metre values, spread evenly over the axis.
        EXPECT_NEAR(fPositions[i], 5.5 + (ticks[i] - low.easting) / (far - low.easting), 1e-9) << i;
        const SUTM real = UTMOf(45.0, fPositions[i]);
        EXPECT_EQ(fLabels[i], Whole(real.easting) + L" [" + std::to_wstring(real.zone) + L"]") << i;
        sawZone31 |= real.zone == 31;
        sawZone32 |= real.zone == 32;
    }
    EXPECT_TRUE(sawZone31 && sawZone32) << "ticks on both sides of the edge at 6 degrees";
}

TEST_F(UTMAxisTest, ALatitudeAxisIsScaledByItsNorthings) {
    ASSERT_TRUE(Ask(kGeoLatitude, kGeoUTM, 44.0, 46.0, 9.0));
    const double a = UTMOf(44.0, 9.0).northing, b = UTMOf(46.0, 9.0).northing;
    std::vector<double> ticks;
    uint32_t minor = 0;
    TestTicks(a, b, &ticks, &minor);
    ASSERT_EQ(fPositions.size(), ticks.size());
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_NEAR(fPositions[i], 44.0 + 2.0 * (ticks[i] - a) / (b - a), 1e-9) << i;
        EXPECT_EQ(fLabels[i], Whole(ticks[i]) + L" [T]") << i;
    }
}

TEST_F(UTMAxisTest, AxesItCannotScaleFallBackToOrdinaryTicks) {
    struct Case {
        const char* what;
        int32_t role;
        int32_t type;
        double minimum, maximum, other;
    } cases[] = {
        {"degrees and minutes", kGeoLongitude, kGeoDegreesMinutes, 5.5, 6.5, 45.0},
        {"altitude", kGeoAltitude, kGeoUTM, 5.5, 6.5, 45.0},
        {"three zones", kGeoLongitude, kGeoUTM, 5.5, 12.5, 45.0},
        {"five zones", kGeoLongitude, kGeoUTM, 1.0, 25.0, 45.0},
        {"NaN latitude", kGeoLongitude, kGeoUTM, 5.5, 6.5, kNaN},
        {"latitude beyond UTM", kGeoLongitude, kGeoUTM, 5.5, 6.5, 86.0},
        {"lo on a zone edge", kGeoLongitude, kGeoUTM, 5.995, 6.5, 45.0},
        {"reversed across an edge", kGeoLongitude, kGeoUTM, 6.5, 5.5, 45.0},
        {"equal limits", kGeoLatitude, kGeoUTM, 45.0, 45.0, 9.0},
        {"infinite limit", kGeoLatitude, kGeoUTM, 45.0, std::numeric_limits<double>::infinity(), 9.0},
        {"latitude beyond UTM", kGeoLatitude, kGeoUTM, 80.0, 86.0, 9.0},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Ask(c.role, c.type, c.minimum, c.maximum, c.other)) << c.what;
        EXPECT_EQ(fPositions, std::vector<double>{-1.0}) << c.what;
        EXPECT_EQ(fLabels, std::vector<std::wstring>{L"untouched"}) << c.what;
        EXPECT_EQ(fMinor, 99u) << c.what;
    }
    EXPECT_FALSE(ComputeUTMAxisTicks(0, 5.5, 6.5, 45.0, &fPositions, &fLabels, &fMinor, TestTicks));
    // A span that never leaves its zone has no synthesized easting; nor does one that starts right
    // at its zone's end, or one that is no number.
    EXPECT_TRUE(std::isnan(CalculateSynthesizedEastingMaxForLongitudeSpan(6.5, 7.5, 45.0)));
    EXPECT_TRUE(std::isnan(CalculateSynthesizedEastingMaxForLongitudeSpan(5.995, 6.5, 45.0)));
    EXPECT_TRUE(std::isnan(CalculateSynthesizedEastingMaxForLongitudeSpan(5.5, kNaN, 45.0)));
    EXPECT_TRUE(std::isnan(CalculateSynthesizedEastingMaxForLongitudeSpan(1e300, 2e300, 45.0)));
    // A far end far away: the walk ends at the near end's zone edge, not at the far end.
    EXPECT_TRUE(std::isfinite(CalculateSynthesizedEastingMaxForLongitudeSpan(5.5, 1e300, 45.0)));
}

} // namespace
