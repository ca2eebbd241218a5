#pragma once
// The names of the sensor catalogue (sensormap.xml) that the program tests: sensor ID names,
// calibration ID names, and the resource keys whose texts name calibrations and sensor families.
// Names compare exactly, case included. Code that tests a catalogue name uses these constants, so that
// the catalogue and the code cannot drift apart: a test over the source tree finds each of them in the
// shipped catalogue (kSensorID... as a sensor, kCalibrationID... as a calibration of some sensor, the
// text of kCalibrationIDKey... as a calibration, the text of kSensorFamilyKey... as a sensor family).

// Sensor ID names.
inline constexpr const wchar_t* kSensorIDMotionDetector = L"MD";
inline constexpr const wchar_t* kSensorIDUSBMotionDetector = L"USB_MD"; // built into the USB motion detector
inline constexpr const wchar_t* kSensorIDRotaryMotion = L"RMS";
inline constexpr const wchar_t* kSensorIDPhotogate = L"KPG";
inline constexpr const wchar_t* kSensorIDDropCounter = L"KDC";
inline constexpr const wchar_t* kSensorIDTemperature = L"TMP"; // its unit conversions serve unfed columns
inline constexpr const wchar_t* kSensorIDForce = L"FRC";       // the wireless dynamics sensor's force
inline constexpr const wchar_t* kSensorIDUSBTemperature = L"USB_TMP";     // built into the USB probe
inline constexpr const wchar_t* kSensorIDInternalTemperature = L"QWITMP"; // the handheld's own thermistor
inline constexpr const wchar_t* kSensorIDInternalMicrophone = L"QWIMIC";  // the handheld's audio channel
inline constexpr const wchar_t* kSensorIDHeatPulser = L"HP";
inline constexpr const wchar_t* kSensorIDRadiationMonitor = L"RM";
inline constexpr const wchar_t* kSensorIDStudentRadiationMonitor = L"SRM";
inline constexpr const wchar_t* kSensorIDSpectrometerWavelength = L"OO_WAVE";
inline constexpr const wchar_t* kSensorIDSpectrometerFullSpectrum = L"OO_FULL";
inline constexpr const wchar_t* kSensorIDGasChromatograph = L"Chromix";
inline constexpr const wchar_t* kSensorIDDigitalControlUnit = L"Pylox";
inline constexpr const wchar_t* kSensorIDBalance = L"OHAUS";
// The 10 V probe, put on a channel whose analog output is switched on.
inline constexpr const wchar_t* kSensorIDVoltage10V = L"Voltage10V";
inline constexpr const wchar_t* kSensorIDUnknownAnalog = L"UNKNOWN_ANALOG"; // unidentified smart sensors

// The GPS receiver's channels 1 to 5.
inline constexpr const wchar_t* kSensorIDGPSLatitude = L"GPS_LAT";
inline constexpr const wchar_t* kSensorIDGPSLongitude = L"GPS_LONG";
inline constexpr const wchar_t* kSensorIDGPSAltitude = L"GPS_ALT";
inline constexpr const wchar_t* kSensorIDGPSSpeed = L"GPS_SPEED";
inline constexpr const wchar_t* kSensorIDGPSDirection = L"GPS_DIRECTION";

// The power meter's quantities, in the order of its report values 0 to 17.
inline constexpr const wchar_t* kSensorIDPowerMeterWatts = L"WU_W";
inline constexpr const wchar_t* kSensorIDPowerMeterVolts = L"WU_V";
inline constexpr const wchar_t* kSensorIDPowerMeterAmps = L"WU_A";
inline constexpr const wchar_t* kSensorIDPowerMeterWattHours = L"WU_WH";
inline constexpr const wchar_t* kSensorIDPowerMeterCost = L"WU_COST";
inline constexpr const wchar_t* kSensorIDPowerMeterWattHoursPerMonth = L"WU_WH_MO";
inline constexpr const wchar_t* kSensorIDPowerMeterCostPerMonth = L"WU_COST_MO";
inline constexpr const wchar_t* kSensorIDPowerMeterWattsMax = L"WU_W_MAX";
inline constexpr const wchar_t* kSensorIDPowerMeterVoltsMax = L"WU_V_MAX";
inline constexpr const wchar_t* kSensorIDPowerMeterAmpsMax = L"WU_A_MAX";
inline constexpr const wchar_t* kSensorIDPowerMeterWattsMin = L"WU_W_MIN";
inline constexpr const wchar_t* kSensorIDPowerMeterVoltsMin = L"WU_V_MIN";
inline constexpr const wchar_t* kSensorIDPowerMeterAmpsMin = L"WU_A_MIN";
inline constexpr const wchar_t* kSensorIDPowerMeterPowerFactor = L"WU_PF";
inline constexpr const wchar_t* kSensorIDPowerMeterDutyCycle = L"WU_DC";
inline constexpr const wchar_t* kSensorIDPowerMeterPowerCycle = L"WU_PC";
inline constexpr const wchar_t* kSensorIDPowerMeterLineFrequency = L"WU_HZ";
inline constexpr const wchar_t* kSensorIDPowerMeterVoltAmps = L"WU_VA";

// The balance's sensor ID name in older documents; it reads as kSensorIDBalance.
inline constexpr const wchar_t* kDocumentSensorIDOldBalance = L"OHAUS120";

// Calibration ID names.
inline constexpr const wchar_t* kCalibrationIDMotionFeet = L"MDFT";
inline constexpr const wchar_t* kCalibrationIDRotaryDistance = L"RMS"; // its K1 is the conversion parameter
inline constexpr const wchar_t* kCalibrationIDRotaryDistanceX4 = L"RMSREV";
inline constexpr const wchar_t* kCalibrationIDRotaryAngle = L"RMSANGLE";
inline constexpr const wchar_t* kCalibrationIDRotaryAngleX4 = L"RMSANGLE4X";
inline constexpr const wchar_t* kCalibrationIDRotaryRadians = L"RMSANGLE_RAD";
inline constexpr const wchar_t* kCalibrationIDRotaryDegrees = L"RMSANGLE_DEGREE";
inline constexpr const wchar_t* kCalibrationIDRotaryRevolutions = L"RMSANGLE_REV";
inline constexpr const wchar_t* kCalibrationIDPhotogateMotion = L"PHOTO_MOTION";
inline constexpr const wchar_t* kCalibrationIDPhotogatePendulum = L"PHOTO_PENDULUM";
inline constexpr const wchar_t* kCalibrationIDUnknownAnalog = L"UNKNOWN_ANALOG1";

// Resource keys whose texts are calibration ID names: the photogate's timing modes.
inline constexpr const wchar_t* kCalibrationIDKeyPhotogateMotion = L"IDSX_PHOTOGATE_CALIB_MOTION_ID";
inline constexpr const wchar_t* kCalibrationIDKeyPhotogatePulse = L"IDSX_PHOTOGATE_CALIB_PULSE_ID";
inline constexpr const wchar_t* kCalibrationIDKeyPhotogateGate = L"IDSX_PHOTOGATE_CALIB_GATE_ID";

// Resource keys whose texts are sensor families.
inline constexpr const wchar_t* kSensorFamilyKeyTemperature = L"IDSX_SENSORMAP_FAMILY_TEMPERATURE";
inline constexpr const wchar_t* kSensorFamilyKeyThermocouple = L"IDSX_SENSORMAP_FAMILY_THERMOCOUPLE";
inline constexpr const wchar_t* kSensorFamilyKeyInternalTemperature =
    L"IDSX_SENSORMAP_FAMILY_INTERNAL_TEMPERATURE";
inline constexpr const wchar_t* kSensorFamilyKeyCO2 = L"IDSX_SENSORMAP_FAMILY_CO2";
