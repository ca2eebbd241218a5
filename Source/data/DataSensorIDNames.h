#pragma once
// The sensor ID names of the sensor catalogue (sensormap.xml) that the data layer tests, for the
// columns that sensors feed. They are the collection layer's (collect/sensors/KDXSensorIDNames.h), which this
// layer cannot include; the same test over the source tree finds each of them in the shipped catalogue.

inline constexpr const wchar_t* kDataSensorIDMotionDetector = L"MD";
inline constexpr const wchar_t* kDataSensorIDUSBMotionDetector = L"USB_MD";

// The GPS receiver's channels, whose columns take a geographic role.
inline constexpr const wchar_t* kDataSensorIDGPSLatitude = L"GPS_LAT";
inline constexpr const wchar_t* kDataSensorIDGPSLongitude = L"GPS_LONG";
inline constexpr const wchar_t* kDataSensorIDGPSAltitude = L"GPS_ALT";
inline constexpr const wchar_t* kDataSensorIDGPSSpeed = L"GPS_SPEED";
inline constexpr const wchar_t* kDataSensorIDGPSDirection = L"GPS_DIRECTION";
