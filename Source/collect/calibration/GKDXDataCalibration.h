#pragma once
// The calibration object: turns a sensor's raw readings into values in the calibration's units and
// back, by the equation of its own copy of a calibration record, and fits the equation's coefficients
// to calibration points. The base class is the identity calibration and inverts any equation
// numerically through a table of 4096 raw grid points. Each equation type is a subclass
// (GKDXDataCalib...), chosen by CreateCalibrationObject.
//
// CalibrateData runs for every reading, on the collection and live-readout workers as well as the GUI
// thread: it allocates nothing, takes no lock and does no string work. Everything else runs on the GUI
// thread while the sensor's source neither collects nor shows live readouts; the inversion tables and
// the coefficients are not guarded.

#include "collect/calibration/SCalibrationRecord.h"

#include <cstdint>
#include <string>
#include <vector>

class GKDXSensor;

// Equation types of calibration records (documents, the catalogue and sensor memory share them).
enum : int32_t {
    kCalibrationIdentity = 0,
    kCalibrationLinear = 1,
    kCalibrationQuadratic = 2,
    kCalibrationPower = 3,
    kCalibrationModPower = 4,
    kCalibrationLog = 5,
    kCalibrationModLog = 6,
    kCalibrationExp = 7,
    kCalibrationModExp = 8,
    kCalibrationGeometric = 9,
    kCalibrationModGeometric = 10,
    kCalibrationReciprocalLog = 11,
    kCalibrationSteinhartHart = 12,
    kCalibrationMotion = 13,
    kCalibrationRotary = 14,
    kCalibrationHeatPulser = 15,
    kCalibrationDropCounter = 16,
};

// The catalogue's sensor type whose raw range is -10 to 10 V; every other type reads 0 to 5.
constexpr int32_t kCalibrationSensorType10V = 3;

class GKDXDataCalibration {
public:
    explicit GKDXDataCalibration(const SCalibrationRecord& record);
    virtual ~GKDXDataCalibration();
    GKDXDataCalibration(const GKDXDataCalibration&) = delete;
    GKDXDataCalibration& operator=(const GKDXDataCalibration&) = delete;

    // The calibrated value of a raw reading; reverse and offset are the sensor's settings.
    virtual double CalibrateData(double raw, bool reverse, double offset);
    // The raw reading of a calibrated value. The base inverts through the table over the raw range of
    // the sensor type of its first call, ignoring reverse and offset, without interpolation: the
    // lower grid point of the interval that holds the value, else the value itself.
    virtual double UnCalibrateData(int32_t sensorType, double value, bool reverse, double offset);
    // Called for the object of every sensor of a source that prepares a collection.
    virtual void PrepareForCollection(GKDXSensor* sensor);
    // Makes the reading show as zero where the equation can; returns the number the sensor keeps as
    // its offset (the base changes nothing and returns 0).
    virtual double ZeroCalibration(double reading, bool reverse);
    virtual double GetExtraCoefficient();
    // May coefficient i be zero?
    virtual bool IsZeroCoefficientValueOK(int32_t index);
    // Is coefficient i shown to the user?
    virtual bool IsCalibrationCoefficientDisplayable(int32_t index);
    // The string-table index of the first coefficient's label (the others follow it); 0 for none.
    virtual uint32_t GetCoefficientLabelIndex();
    // The string-table index of the equation's notes; 0 for none.
    virtual uint32_t GetCoefficientNotesIndex();
    // Empty when the points can be fitted, else the message to show.
    virtual std::wstring CheckCalibrationPoints(const std::vector<SCalibrationPoint>& points);
    // Fits the coefficients to the points (units: those of the known values, "C", "F" or "K", read by
    // the thermistor equation only); 0 on success, -1 when no fit was possible.
    virtual int32_t CalibrateToPoints(const std::vector<SCalibrationPoint>& points,
                                      const std::wstring& units);

    // The number of coefficients an equation type uses; 0 outside 0 to 16.
    static int32_t GetNumCalibrationCoefficients(int32_t equationType);
    // Exactly as many coefficients as the type uses; a missing one reads 0, except K1, which reads 1.
    std::vector<double> GetCoefficients() const;
    // False for the motion, rotary, heat-pulser and drop-counter types.
    bool IsLiveCalibrationSupported() const;
    std::wstring GetCalibrationCoefficientNotes();
    // The label of coefficient i: the equation's label run, else "K" followed by i.
    std::wstring GetCalibrationCoefficientNName(int32_t index);
    // The record the object computes with (fits and zeroing change its coefficients).
    const SCalibrationRecord& GetCalibrationRecord() const { return m_record; }
    // The display places of the record (a balance reports the places it shows).
    void SetNumPlaces(int32_t places) { m_record.m_NumPlaces = places; }
    // Files the record under another ID name and storage place, keeping its coefficients. The value
    // path reads neither field, so a worker may go on calibrating while the GUI thread does this.
    void SetRecordIDNameAndStorage(const std::wstring& idName, int32_t storage) {
        m_record.m_IDName = idName;
        m_record.m_StorageLocation = storage;
    }

    // The same questions for a record, through an object made for it without a sensor.
    static bool IsStaticZeroCoefficientValueOK(const SCalibrationRecord& record, int32_t index);
    static std::wstring GetStaticCalibrationCoefficientNotes(const SCalibrationRecord& record);
    static bool IsStaticCalibrationCoefficientDisplayable(const SCalibrationRecord& record, int32_t index);
    static std::wstring GetStaticCalibrationCoefficientNName(const SCalibrationRecord& record, int32_t index);

protected:
    // Coefficient i as GetCoefficients fills it: never reads past the stored ones. Inline, as the
    // next one: CalibrateData asks for every reading.
    double CoefficientOrFill(size_t index) const {
        if (index < m_record.m_Coefficients.size())
            return m_record.m_Coefficients[index];
        return index == 1 ? 1.0 : 0.0;
    }
    // True when the record holds fewer than count coefficients.
    bool LacksCoefficients(size_t count) const { return m_record.m_Coefficients.size() < count; }
    // The answer for a record with too few coefficients: traces the message and returns the input
    // unchanged. Kept out of the readings' way; called last, so CalibrateData needs no frame for it.
    [[gnu::cold]] static double UnchangedForMissingCoefficients(const wchar_t* message, double input);
    // The base point check over the given number of points.
    std::wstring CheckPointsAgainst(const std::vector<SCalibrationPoint>& points, size_t count) const;
    // Traces the sum of squared residuals of the points under the calibration as it now stands,
    // after a fit ("RMSE on <where>: <sum>").
    void TraceFitResiduals(const wchar_t* where, const std::vector<SCalibrationPoint>& points);

    SCalibrationRecord m_record;

private:
    std::vector<double> fRawGrid;
    std::vector<double> fCalibratedGrid;
};

// A new calibration object for the record (the sensor may be null); the caller owns it. Never null.
GKDXDataCalibration* CreateCalibrationObject(const SCalibrationRecord& record, GKDXSensor* sensor);
// The range of values the calibration gives over the raw range of the sensor type.
void ComputeYExtremes(int32_t sensorType, const SCalibrationRecord& record, double& yMin, double& yMax);
// The decimal places of a calibration's values over the raw range of the sensor type.
int32_t ComputeNumPlacesFromCalibration(int32_t sensorType, const SCalibrationRecord& record);

// Texts shared by the equations' point checks.
std::wstring CalibrationEqualValuesMessage();
