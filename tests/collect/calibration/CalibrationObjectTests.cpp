// The calibration object: which class the factory builds (from the record, the sensor and its
// source), the coefficient helpers and texts, the table inversion, the Y range and decimal places
// derived from a calibration, and the rotary calibration's own zero.
#include "collect/brain/SDeviceFamily.h"
#include "collect/calibration/GKDXDataCalibDropCounter.h"
#include "collect/calibration/GKDXDataCalibExp.h"
#include "collect/calibration/GKDXDataCalibGeometric.h"
#include "collect/calibration/GKDXDataCalibHeatPulser.h"
#include "collect/calibration/GKDXDataCalibLinear.h"
#include "collect/calibration/GKDXDataCalibLog.h"
#include "collect/calibration/GKDXDataCalibModExp.h"
#include "collect/calibration/GKDXDataCalibModGeometric.h"
#include "collect/calibration/GKDXDataCalibModLog.h"
#include "collect/calibration/GKDXDataCalibModPower.h"
#include "collect/calibration/GKDXDataCalibMotion.h"
#include "collect/calibration/GKDXDataCalibMotionOmbrix.h"
#include "collect/calibration/GKDXDataCalibMotionTessaro.h"
#include "collect/calibration/GKDXDataCalibPower.h"
#include "collect/calibration/GKDXDataCalibQuad.h"
#include "collect/calibration/GKDXDataCalibReciprocalLog.h"
#include "collect/calibration/GKDXDataCalibRotary.h"
#include "collect/calibration/GKDXDataCalibSteinhartHart.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace {

// Builds calibration records in memory, turns them into objects through CreateCalibrationObject
// and compares the answers with values worked out by hand. Record describes a calibration, Make
// passes it to the factory with an optional sensor, and ClassOf reads back which class came out.
// The sources and sensors are plain local objects, since the factory's choice can depend on them.
// Some objects remember earlier calls, namely the grid of the table inversion and the rotary
// origin, so the order of calls in those tests is part of what they check.
SSensorRecord SensorRecordNamed(const wchar_t* idName) {
    SSensorRecord record;
    record.m_IDName = idName;
    return record;
}

// Coefficients are stored exactly as given, so a test can hand over fewer or more than the
// equation type uses. Fields not set here keep the record's own defaults.
SCalibrationRecord Record(int32_t type, std::vector<double> k = {}, const wchar_t* idName = L"") {
    SCalibrationRecord record;
    record.m_EquationType = type;
    record.m_Coefficients = std::move(k);
    record.m_IDName = idName;
    return record;
}

// The factory returns a bare pointer that the caller owns, and it is wrapped at once so that a
// failing assertion cannot leak it. The sensor stays the caller's and may be null.
std::unique_ptr<GKDXDataCalibration> Make(const SCalibrationRecord& record, GKDXSensor* sensor = nullptr) {
    return std::unique_ptr<GKDXDataCalibration>(CreateCalibrationObject(record, sensor));
}

// Applied to a reference, typeid gives the class of the object itself, while on the pointer it
// would give only the pointer's type. The comparison is exact: a derived class does not pass for
// its base, as it would with dynamic_cast. The pointer must not be null.
std::type_index ClassOf(const std::unique_ptr<GKDXDataCalibration>& calibration) {
    const GKDXDataCalibration& object = *calibration;
    return typeid(object);
}

// A handheld interface whose device reports a tick of 10 microseconds on every channel but 3.
class TickingHandheld : public GKDXOmbrixBaseSource {
public:
    explicit TickingHandheld(int32_t kind) : GKDXOmbrixBaseSource(kind, nullptr) {}
    // The detectors below sit on channel 3, so a tick of 2e-5 proves that the sensor's own channel
    // was asked for. 1e-5 would mean another one was.
    double GetMeasurementTick(int32_t channelIndex) const override { return channelIndex == 3 ? 2e-5 : 1e-5; }
};

} // namespace

TEST(CalibrationObject, FactoryBuildsTheClassOfTheEquationType) {
    // The position in this array is the equation type, 0 to 16, so the order must not change.
    // Index 12, for example, is the Steinhart-Hart class.
    const std::type_index classes[] = {
        typeid(GKDXDataCalibration),        typeid(GKDXDataCalibLinear),
        typeid(GKDXDataCalibQuad),          typeid(GKDXDataCalibPower),
        typeid(GKDXDataCalibModPower),      typeid(GKDXDataCalibLog),
        typeid(GKDXDataCalibModLog),        typeid(GKDXDataCalibExp),
        typeid(GKDXDataCalibModExp),        typeid(GKDXDataCalibGeometric),
        typeid(GKDXDataCalibModGeometric),  typeid(GKDXDataCalibReciprocalLog),
        typeid(GKDXDataCalibSteinhartHart), typeid(GKDXDataCalibMotion),
        typeid(GKDXDataCalibRotary),        typeid(GKDXDataCalibHeatPulser),
        typeid(GKDXDataCalibDropCounter),
    };
    // No sensor is passed, so type 13 yields the plain motion class here.
    for (int32_t type = 0; type <= 16; ++type) {
        SCOPED_TRACE(type);
        std::unique_ptr<GKDXDataCalibration> calibration = Make(Record(type));
        EXPECT_EQ(ClassOf(calibration), classes[type]);
    }
    // A type outside 0 to 16 still yields a usable object. It is the base class, which returns a
    // reading unchanged (3.5 stays 3.5) and reports no coefficients, although the record stores
    // two.
    for (int32_t type : {17, -1, 1000}) {
        SCOPED_TRACE(type);
        std::unique_ptr<GKDXDataCalibration> calibration = Make(Record(type, {1, 2}));
        EXPECT_EQ(ClassOf(calibration), std::type_index(typeid(GKDXDataCalibration)));
        EXPECT_EQ(calibration->CalibrateData(3.5, true, 1.0), 3.5);
        EXPECT_TRUE(calibration->GetCoefficients().empty());
    }
}

TEST(CalibrationObject, FactoryAsksTheSensorAndItsSource) {
    // The thermistor's divider by the sensor.
    GKDXSensor internalProbe(SensorRecordNamed(L"QWITMP"), 0, -1, {});
    // Differs from internalProbe only in its ID name, so the different divider expected below can
    // come only from that name.
    GKDXSensor probe(SensorRecordNamed(L"TMP"), 0, -1, {});
    struct SDivider {
        GKDXSensor* sensor;
        double resistance;
        double voltage;
    } const dividers[] = {{&internalProbe, 10000, 2.5}, {&probe, 15000, 5}, {nullptr, 15000, 5}};
    // Only the QWITMP probe has the 10000 and 2.5 divider. A missing sensor is treated like an
    // ordinary probe and gets 15000 and 5.
    for (const SDivider& d : dividers) {
        std::unique_ptr<GKDXDataCalibration> calibration = Make(Record(12, {0.001, 0.0002, 0}), d.sensor);
        // The divider's accessors are reached through the thermistor class, so the cast also
        // checks the class before the pointer is used.
        auto* thermistor = dynamic_cast<GKDXDataCalibSteinhartHart*>(calibration.get());
        ASSERT_NE(thermistor, nullptr);
        EXPECT_EQ(thermistor->GetSeriesResistance(), d.resistance);
        EXPECT_EQ(thermistor->GetSupplyVoltage(), d.voltage);
    }

    // The motion calibration by the source's interface.
    GKDXSource older(kTypeSourceKDXTessaro, nullptr);
    GKDXSource link(kTypeSourceKDXVantrel, nullptr);
    GKDXSource notHandheld(kTypeSourceKDXOmbrix, nullptr); // the type alone does not make the family
    TickingHandheld handheld(kTypeSourceKDXOmbrix);
    TickingHandheld mini(kTypeSourceKDXOmbrixMini);
    // The tick is compared only where the Ombrix class is built. The 0 in the other rows is just a
    // filler.
    struct SMotion {
        uint32_t sourceID;
        std::type_index expected;
        double tick;
    } const motions[] = {
        {older.GetID(), typeid(GKDXDataCalibMotionTessaro), 0},
        {handheld.GetID(), typeid(GKDXDataCalibMotionOmbrix), 2e-5},
        {mini.GetID(), typeid(GKDXDataCalibMotionOmbrix), 2e-5},
        {link.GetID(), typeid(GKDXDataCalibMotion), 0},
        {notHandheld.GetID(), typeid(GKDXDataCalibMotion), 0},
        {0, typeid(GKDXDataCalibMotion), 0},
    };
    for (const SMotion& m : motions) {
        SCOPED_TRACE(m.sourceID);
        // The sensor is given only the ID of its source, so the sources above have to stay alive
        // for the factory to find them. ID 0 stands for no source and leads to the plain class.
        GKDXSensor detector(SensorRecordNamed(L"MD"), m.sourceID, 3, {});
        std::unique_ptr<GKDXDataCalibration> calibration = Make(Record(13), &detector);
        EXPECT_EQ(ClassOf(calibration), m.expected);
        if (auto* ticked = dynamic_cast<GKDXDataCalibMotionOmbrix*>(calibration.get())) {
            EXPECT_EQ(ticked->GetTick(), m.tick);
            // 500 ticks of 2e-5 make 0.01, and 171.5 times that is 1.715. With the 1e-5 tick of
            // the other channels the result would be half as large. The inverse below must lead
            // back to 500.
            EXPECT_DOUBLE_EQ(calibration->CalibrateData(500, false, 0), 1.715);
            EXPECT_DOUBLE_EQ(calibration->UnCalibrateData(2, 1.715, false, 0), 500);
        }
    }
    // Without a sensor the plain class, even with the older interface present.
    EXPECT_EQ(ClassOf(Make(Record(13))), std::type_index(typeid(GKDXDataCalibMotion)));

    // Every family's detector gets the class of the echo its row names, and the rows name what the
    // cases above say.
    for (const SDeviceFamily& family : DeviceFamilies()) {
        SCOPED_TRACE(family.name);
        // The handheld class is used for all families, because the type alone is not enough to get
        // the handheld calibration. A family of another type must still get the class of its own
        // echo, even though its source is of this class.
        TickingHandheld source(family.type);
        GKDXSensor detector(SensorRecordNamed(L"MD"), source.GetID(), 3, {});
        const std::type_index expected =
            family.motionEcho == EMotionEcho::kOlderInterfaceTicks ? typeid(GKDXDataCalibMotionTessaro)
            : family.motionEcho == EMotionEcho::kHandheldTicks     ? typeid(GKDXDataCalibMotionOmbrix)
                                                                   : typeid(GKDXDataCalibMotion);
        EXPECT_EQ(ClassOf(Make(Record(13), &detector)), expected);
        // The comparison above takes its expected class from the family's row, so a wrong row
        // could go unnoticed there. These two flags spell the types out again and pin the rows
        // themselves.
        const bool olderType = family.type == kTypeSourceKDXTessaro;
        const bool handheldType =
            family.type == kTypeSourceKDXOmbrix || family.type == kTypeSourceKDXOmbrixMini;
        EXPECT_EQ(family.motionEcho, olderType      ? EMotionEcho::kOlderInterfaceTicks
                                     : handheldType ? EMotionEcho::kHandheldTicks
                                                    : EMotionEcho::kSeconds);
    }
}

TEST(CalibrationObject, CoefficientsComeInTheNumberTheTypeUses) {
    // A list that is too short is completed with defaults at the missing positions only: {7} for
    // type 2 becomes {7, 1, 0}. One that is too long is cut, so five values for type 1 leave {1,
    // 2}. Type 13 uses none and drops its 4.
    struct SCase {
        int32_t type;
        std::vector<double> stored;
        std::vector<double> expected;
    } const cases[] = {
        {1, {}, {0, 1}}, {2, {7}, {7, 1, 0}}, {1, {1, 2, 3, 4, 5}, {1, 2}}, {12, {}, {0, 1, 0}},
        {13, {4}, {}},   {15, {}, {0}},       {16, {3, 4}, {3, 4}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Make(Record(c.type, c.stored))->GetCoefficients(), c.expected);
    }
    // The static count answers 0 for types below and above the known range, so callers can ask
    // with an unchecked type.
    EXPECT_EQ(GKDXDataCalibration::GetNumCalibrationCoefficients(-3), 0);
    EXPECT_EQ(GKDXDataCalibration::GetNumCalibrationCoefficients(17), 0);
    EXPECT_EQ(Make(Record(1, {1, 2}))->GetExtraCoefficient(), 0.0);
    // The loop runs past both ends on purpose. Types 13 to 16 refuse live calibration, while the
    // unknown types -1, 17 and 18 accept it, as types 0 to 12 do.
    for (int32_t type = -1; type <= 18; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Make(Record(type))->IsLiveCalibrationSupported(), type < 13 || type > 16);
    }
}

TEST(CalibrationObject, CoefficientNamesNotesAndPermissions) {
    // The labels of one equation stand next to each other in the string table, so the second is
    // found by adding 1 to the index of the first. New strings must not be inserted between them.
    auto text = [](const wchar_t* key, uint32_t after = 0) {
        return GetStringByIndex(GetStringIndexByKey(key) + after);
    };
    // Types 0 and 2 have no labels of their own here and get the K text with the index, even for
    // index 4 of type 0, which uses no coefficients. Type 4 shares the labels of type 3.
    struct SName {
        int32_t type;
        int32_t index;
        std::wstring expected;
    } const names[] = {
        {2, 1, GetStringByKey(L"IDSX_K") + L"1"},
        {0, 4, GetStringByKey(L"IDSX_K") + L"4"},
        {1, 0, text(L"IDSX_CALEQUATION_LINEAR_LABEL1")},
        {1, 1, text(L"IDSX_CALEQUATION_LINEAR_LABEL1", 1)},
        {3, 1, text(L"IDSX_CALEQUATION_POWER_LABEL1", 1)},
        {4, 0, text(L"IDSX_CALEQUATION_POWER_LABEL1")},
        {14, 1, text(L"IDSX_ROTARY_COUNTERPERREV_LABEL", 1)},
    };
    for (const SName& n : names) {
        SCOPED_TRACE(n.type);
        // If a label were absent, both sides could be empty and compare equal, so the expected
        // text has to be there first.
        EXPECT_FALSE(n.expected.empty());
        EXPECT_EQ(GKDXDataCalibration::GetStaticCalibrationCoefficientNName(Record(n.type), n.index),
                  n.expected);
    }
    EXPECT_EQ(GKDXDataCalibration::GetStaticCalibrationCoefficientNotes(Record(1)),
              GetStringByKey(L"IDSX_CALEQUATION_LINEAR"));
    EXPECT_EQ(GKDXDataCalibration::GetStaticCalibrationCoefficientNotes(Record(16)),
              GetStringByKey(L"IDSX_CALEQUATION_DROP_COUNTER"));
    EXPECT_EQ(GKDXDataCalibration::GetStaticCalibrationCoefficientNotes(Record(0)), L"");

    // A linear calibration may have a K0 of zero but not a K1 of zero: each raw value would then
    // give K0, and nothing could be inverted. Type 4 accepts zero in neither place, type 2 does
    // for its K1, and type 14 refuses it for its first coefficient.
    struct SZero {
        int32_t type;
        int32_t index;
        bool ok;
    } const zeros[] = {{1, 0, true},   {1, 1, false}, {4, 0, false}, {4, 1, false},
                       {14, 0, false}, {2, 1, true},  {0, 0, true}};
    for (const SZero& z : zeros) {
        // Type and index are packed into one number for the failure message: 41 is type 4, index
        // 1.
        SCOPED_TRACE(z.type * 10 + z.index);
        EXPECT_EQ(GKDXDataCalibration::IsStaticZeroCoefficientValueOK(Record(z.type), z.index), z.ok);
    }

    // The rotary calibration hides the diameter of its angular calibrations.
    SCalibrationRecord angle = Record(14, {360, 0});
    // The phrase comes from the string resources rather than being written out, so the name fits
    // whatever texts are loaded. Other words stand on both sides of it, as it need not be the
    // whole name.
    angle.m_UserName = L"Rotary " + GetStringByKey(L"IDSX_USER_NAME_ROTARY_ANGULAR_CALIBRATIONS") + L" (deg)";
    SCalibrationRecord distance = Record(14, {360, 0.02});
    distance.m_UserName = L"Rotary distance (m)";
    EXPECT_TRUE(GKDXDataCalibration::IsStaticCalibrationCoefficientDisplayable(angle, 0));
    EXPECT_FALSE(GKDXDataCalibration::IsStaticCalibrationCoefficientDisplayable(angle, 1));
    EXPECT_TRUE(GKDXDataCalibration::IsStaticCalibrationCoefficientDisplayable(distance, 1));
    // Index 2 lies past the two coefficients of this calibration, so it is not displayable
    // whatever the name says.
    EXPECT_FALSE(GKDXDataCalibration::IsStaticCalibrationCoefficientDisplayable(distance, 2));
    EXPECT_TRUE(GKDXDataCalibration::IsStaticCalibrationCoefficientDisplayable(Record(1), 1));
}

TEST(CalibrationObject, TableInversionKeepsTheRangeOfItsFirstCall) {
    // A rising calibration: a value below the first calibrated value comes back unchanged.
    std::unique_ptr<GKDXDataCalibration> quad = Make(Record(2, {1, 2, 3}));
    // At raw 0 the quadratic gives 1 and it rises from there, so no raw value from 0 to 5 produces
    // 0.5.
    EXPECT_EQ(quad->UnCalibrateData(2, 0.5, false, 0), 0.5);

    // The identity first inverted over -10 to 10 keeps that grid: 7 is a grid interval there, not a
    // value beyond the 0 to 5 grid.
    std::unique_ptr<GKDXDataCalibration> identity = Make(Record(0));
    // This call has to come first, as it fixes the grid for the rest of the object's life.
    double first = identity->UnCalibrateData(kCalibrationSensorType10V, -5.0, false, 0);
    EXPECT_LE(first, -5.0);
    // One step of the grid is 20 / 4095, about 0.0049. The inversion may answer with the lower end
    // of the interval holding the value, so the bounds allow a result up to one step below -5.
    EXPECT_GT(first, -5.0 - 20.0 / 4095);
    // Sensor type 2 alone would mean 0 to 5, but the old grid still applies. On it 7 lies 3480.75
    // steps above -10, so the answer is a little under 7. The new object below returns exactly 7,
    // as the value is beyond its grid.
    double second = identity->UnCalibrateData(2, 7.0, false, 0);
    EXPECT_LT(second, 7.0);
    EXPECT_GT(second, 7.0 - 20.0 / 4095);
    EXPECT_EQ(Make(Record(0))->UnCalibrateData(2, 7.0, false, 0), 7.0);
}

TEST(CalibrationObject, YExtremesOverTheRawRange) {
    // Sensor type 2 spans raw 0 to 5, so {1, 2} runs from 1 to 11. A falling line gives its ends
    // in reverse, and they are swapped so that the minimum stays below the maximum. A flat line at
    // 4 is widened by 0.1, so the range is never empty.
    struct SCase {
        SCalibrationRecord record;
        int32_t sensorType;
        double yMin;
        double yMax;
    } const cases[] = {
        {Record(1, {1, 2}), 2, 1, 11},
        {Record(1, {0, -1}), 2, -5, 0},
        {Record(1, {0, 1}), kCalibrationSensorType10V, -10, 10},
        {Record(1, {4, 0}), 2, 4, 4.1},
    };
    for (const SCase& c : cases) {
        double yMin = 0;
        double yMax = 0;
        ComputeYExtremes(c.sensorType, c.record, yMin, yMax);
        EXPECT_DOUBLE_EQ(yMin, c.yMin);
        EXPECT_DOUBLE_EQ(yMax, c.yMax);
    }
    // A NaN at the top of the range: the bottom and 0.1 more.
    SCalibrationRecord legal = Record(1, {1, 2});
    // Raw 5 calibrates to 11, above the legal maximum of 4, and so turns into NaN. The bottom
    // value 1 is legal and is kept, which leaves 1 to 1.1.
    legal.m_LegalMin = 0;
    legal.m_LegalMax = 4;
    double yMin = 0;
    double yMax = 0;
    ComputeYExtremes(2, legal, yMin, yMax);
    EXPECT_DOUBLE_EQ(yMin, 1);
    EXPECT_DOUBLE_EQ(yMax, 1.1);
}

TEST(CalibrationObject, DecimalPlacesFromTheCalibratedRange) {
    // Wider ranges need fewer places: a span of 0.05 gives 5, a span of 5 gives 3, 500 gives 1 and
    // 5000 gives 0. The last row has minus infinity at its lower end and still answers 3.
    struct SCase {
        SCalibrationRecord record;
        int32_t places;
    } const cases[] = {
        {Record(1, {0, 1}), 3},           {Record(1, {0, 100}), 1},
        {Record(1, {0, 1000}), 0},        {Record(1, {0, 0.01}), 5},
        {Record(12, {1e6, 1e6, 1e6}), 3}, {Record(13), 3},
        {Record(14, {0, 0}), 3},          {Record(0), 3},
        {Record(5, {1, 2}), 3}, // ln 0 at the bottom
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.record.m_EquationType);
        EXPECT_EQ(ComputeNumPlacesFromCalibration(2, c.record), c.places);
    }
    // Capturing starts only after the loop, so that the text compared below holds this one call's
    // message and nothing from the cases above.
    TraceCapture trace;
    // Both ends of the range calibrate to 4, which leaves no span to derive places from. The
    // answer is 0, and the message names the record by its ID name.
    EXPECT_EQ(ComputeNumPlacesFromCalibration(2, Record(1, {4, 0}, L"FLAT")), 0);
    EXPECT_EQ(trace.Text(), L"FLAT returns equal values (4) when applied to 0 and 5.\n");
}

TEST(CalibrationObject, ZeroingMovesTheEquationsOwnZero) {
    // The linear calibration moves K0; the motion calibration hands back an offset.
    struct SCase {
        // Starting from {1, 2} and a reading of 2.5, the linear type moves K0 to 1 - 2.5 = -1.5,
        // or to 1 + 2.5 = 3.5 when reversed, and returns it. Type 13 returns -2.5 and leaves its
        // coefficients alone. Type 2 has no zero of its own: it returns 0 and changes nothing.
        int32_t type;
        bool reverse;
        double returned;
        std::vector<double> after;
    } const cases[] = {
        {1, false, -1.5, {-1.5, 2}},
        {1, true, 3.5, {3.5, 2}},
        {13, false, -2.5, {1, 2}},
        {2, false, 0, {1, 2}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<GKDXDataCalibration> calibration = Make(Record(c.type, {1, 2}));
        EXPECT_EQ(calibration->ZeroCalibration(2.5, c.reverse), c.returned);
        EXPECT_EQ(calibration->GetCalibrationRecord().m_Coefficients, c.after);
    }
    // A linear record without coefficients (from a document or a sensor) has nothing to move.
    std::unique_ptr<GKDXDataCalibration> empty = Make(Record(1));
    // Both recorders must exist before the call to see what it reports. A trace message is
    // expected, an assertion is not.
    TraceCapture trace;
    StRecordAssertions assertions;
    EXPECT_EQ(empty->ZeroCalibration(2.5, false), 0.0);
    EXPECT_TRUE(empty->GetCalibrationRecord().m_Coefficients.empty());
    EXPECT_EQ(assertions.Count(), 0u);
    EXPECT_NE(trace.Text(), L"");
}

TEST(CalibrationObject, RotaryOriginFollowsZeroResetAndX4) {
    GKDXSensor sensor(SensorRecordNamed(L"RMS"), 0, -1, {});
    // Reset-on-collect is on in a new sensor, so it is switched off here to let the zero survive
    // the first start below.
    sensor.SetResetOnCollect(false);
    std::unique_ptr<GKDXDataCalibration> calibration =
        Make(Record(14, {360, 0}, L"RMSANGLE_DEGREE"), &sensor);
    // Type 14 always builds this class, so the unchecked cast holds. It is needed for
    // SetupRotaryScale.
    auto* rotary = static_cast<GKDXDataCalibRotary*>(calibration.get());
    // The first reading becomes the origin, so count 100 reads 0. With 360 counts to the turn one
    // count is one degree, and 190 - 100 gives 90.
    EXPECT_EQ(calibration->CalibrateData(100, false, 0), 0);
    EXPECT_EQ(calibration->CalibrateData(190, false, 0), 90);
    // Zeroing at 90 makes count 190 read 0.
    EXPECT_EQ(calibration->ZeroCalibration(90, false), 190);
    EXPECT_EQ(calibration->CalibrateData(190, false, 0), 0);
    // A start without reset-on-collect keeps the zero; with it, the next reading is the new zero.
    calibration->PrepareForCollection(&sensor);
    EXPECT_EQ(calibration->CalibrateData(280, false, 0), 90);
    sensor.SetResetOnCollect(true);
    calibration->PrepareForCollection(&sensor);
    // Count 280 read 90 just before the start, and now it is the origin. The next line measures
    // from it: 370 - 280 = 90.
    EXPECT_EQ(calibration->CalibrateData(280, false, 0), 0);
    EXPECT_EQ(calibration->CalibrateData(370, false, 0), 90);
    // Reversed zeroing moves the other way.
    EXPECT_EQ(calibration->ZeroCalibration(-90, true), 370);
    EXPECT_EQ(calibration->CalibrateData(370, true, 0), 0);
    // Four-times counting quarters the scale and starts a new zero.
    rotary->SetupRotaryScale(true);
    // Count 1000 only sets the origin after the change of scale. The 360 counts up to 1360 are
    // then a quarter turn, 90 degrees. The inverse has to add the origin back: 90 * 4 + 1000 =
    // 1360.
    EXPECT_EQ(calibration->CalibrateData(1000, false, 0), 0);
    EXPECT_EQ(calibration->CalibrateData(1360, false, 0), 90);
    EXPECT_EQ(calibration->UnCalibrateData(2, 90, false, 0), 1360);
}

TEST(CalibrationObject, RecordsFromOutsideNeverTripAnAssertion) {
    // Documents, the catalogue and sensor memory may hand any equation type with any number of
    // coefficients: every operation answers without an assertion and without reading past the
    // coefficients (the sanitizer build sees a stray read).
    const std::vector<double> stored = {360, 0.02, 3, 4};
    TraceCapture trace;
    StRecordAssertions assertions;
    // The range takes in one unknown type on each side of the known ones, and the inner loop gives
    // each type from none to three coefficients.
    for (int32_t type = -1; type <= 17; ++type) {
        for (size_t count = 0; count <= 3; ++count) {
            SCOPED_TRACE(type * 10 + static_cast<int32_t>(count));
            SCalibrationRecord record =
                Record(type, std::vector<double>(stored.begin(), stored.begin() + count));
            // This ID name selects the special thermistor divider when type 12 comes round.
            GKDXSensor sensor(SensorRecordNamed(L"QWITMP"), 0, -1, {});
            std::unique_ptr<GKDXDataCalibration> calibration = Make(record, &sensor);
            // A negative value, zero, a huge one and NaN reach the logarithms and powers. Each
            // result goes straight into the inversion, so the table search has to cope with
            // infinities and NaN as well.
            for (double raw : {-1.0, 0.0, 1.5, 1e300, std::nan("")})
                calibration->UnCalibrateData(2, calibration->CalibrateData(raw, true, 0.5), true, 0.5);
            // The answers of these calls are ignored on purpose, since many of the records make no
            // sense as calibrations. What counts is that each call returns.
            calibration->PrepareForCollection(&sensor);
            calibration->ZeroCalibration(1.0, false);
            calibration->GetCoefficients();
            calibration->GetCalibrationCoefficientNotes();
            calibration->GetCalibrationCoefficientNName(1);
            calibration->IsCalibrationCoefficientDisplayable(1);
            calibration->CheckCalibrationPoints({{1, 2}, {2, 3}, {3, 4}});
            double yMin = 0;
            double yMax = 0;
            // The 10 V range starts at -10, so the equations also meet negative raw values here,
            // while the next call covers the range of sensor type 2.
            ComputeYExtremes(kCalibrationSensorType10V, record, yMin, yMax);
            ComputeNumPlacesFromCalibration(2, record);
        }
    }
    // One counter covers all types and counts, so it is read once, after both loops.
    EXPECT_EQ(assertions.Count(), 0u);
}
