// The Garmin core's record readers: the protocol array, PVT and position packets, waypoints, track
// points and the receiver's time. Every field is read only within the packet's length.
#include "collect/gps/GKDXGPSCoreGarmin.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSThreads.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {
const char* const kRecordsFile = "GKDXGPSCoreGarmin_Records";

// 180 / pi, since the PVT and position packets carry latitude and longitude in radians.
constexpr double kRadiansToDegrees = 57.29577951308232;
// Degrees per semicircle: 180 / 2^31.
constexpr double kSemicirclesToDegrees = 180.0 / 2147483648.0;
// Altitudes and positions beyond these are not measurements.
constexpr double kAltitudeLimit = 100000.0;
constexpr double kDegreesLimit = 10000.0;
// Track points have narrower altitude limits of their own. An altitude outside them becomes NaN,
// and the point itself is kept.
constexpr double kTrackAltitudeLow = -10000.0;
constexpr double kTrackAltitudeHigh = 50000.0;

// Record sizes the readers need.
constexpr uint32_t kPVTSize = 58;
// Two 8-byte doubles, latitude at 0 and longitude at 8.
constexpr uint32_t kPositionSize = 16;
// Reaches to the end of the altitude (offset 32 plus 4 bytes). The name lies further back and is
// bounded separately by PacketText.
constexpr uint32_t kWaypointSize = 36;
constexpr uint32_t kTrackPointSize = 16;

// Marks a value as unknown. It compares false with everything, so range checks written as "inside
// the limits" refuse it without a separate test.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Assembled byte by byte, so neither the alignment of the packet data nor the byte order of the
// host matters: 78 56 34 12 gives 0x12345678. The casts come before the shifts because a byte of
// 0x80 or more shifted by 24 does not fit a signed int.
uint32_t Little32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

double LittleFloat(const uint8_t* bytes) {
    const uint32_t bits = Little32(bytes);
    float value = 0.0f;
    // The bits are copied rather than read through a cast pointer, which would break the aliasing
    // rules.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

double LittleDouble(const uint8_t* bytes) {
    // The low word comes first, so bytes 4 to 7 form the upper half.
    const uint64_t bits =
        static_cast<uint64_t>(Little32(bytes)) | (static_cast<uint64_t>(Little32(bytes + 4)) << 32);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The sign comes from the cast to int32_t: 0x40000000 is 2^30 and gives 90 degrees, 0xC0000000
// gives -90. Without the cast, southern and western positions would come out as large positive
// angles.
double Semicircles(const uint8_t* bytes) {
    return static_cast<int32_t>(Little32(bytes)) * kSemicirclesToDegrees;
}

// NaN and the infinities fail as well, so a caller can start from NaN and let this one check
// refuse a field that was not read.
bool WithinDegrees(double value) {
    return value > -kDegreesLimit && value < kDegreesLimit;
}
} // namespace

// Besides building the text, this sets the waypoint formats that DownloadStep later hands to
// ParseGarminWaypoint, so it has to run before a download can choose the right record layout. Null
// data gives an empty text and leaves the formats alone.
std::wstring GKDXGPSCoreGarmin::BuildCapabilityText(const uint8_t* data, uint32_t length) {
    std::wstring text;
    if (data == nullptr)
        return text;
    // Carried from one entry to the next: an entry with another tag belongs to the nearest "A"
    // entry before it.
    int32_t kind = 0;
    // Only whole 3-byte entries: a trailing part entry is not read.
    const uint32_t entries = length / 3;
    for (uint32_t i = 0; i < entries; ++i) {
        const uint8_t* entry = data + 3 * i;
        const wchar_t tag = static_cast<wchar_t>(entry[0]);
        // Low byte first: 44 6C 00 is "D" with 0x6C = 108.
        const int32_t number = entry[1] | (entry[2] << 8);
        if (tag == L'A') {
            const wchar_t* label = nullptr;
            if (number < 100) {
                kind = 1;
                label = L"IDSX_GPSGARMIN_COMMAND_FORMAT_LABEL";
            } else if (number < 200) {
                kind = 2;
                label = L"IDSX_GPSGARMIN_WAYPOINT_FORMAT_LABEL";
            } else if (number < 300) {
                kind = 3;
                label = L"IDSX_GPSGARMIN_ROUTE_FORMAT_LABEL";
            } else if (number < 400) {
                kind = 4;
                label = L"IDSX_GPSGARMIN_TRACK_FORMAT_LABEL";
            } else if (number >= 800 && number < 900) {
                kind = 5;
                label = L"IDSX_GPSGARMIN_PVT_FORMAT_LABEL";
            } else {
                kind = 0;
            }
            if (label != nullptr) {
                const std::wstring labelText = GetStringByKey(label);
                if (!labelText.empty())
                    text += L"\n" + labelText;
            }
        }
        // These are the three formats ParseGarminWaypoint reads. If several are reported for the
        // same kind, the last one stays.
        if (number >= 108 && number <= 110) {
            if (kind == 1 || kind == 2)
                m_waypointFormat = number;
            else if (kind == 3)
                m_routeWaypointFormat = number;
        }
        // Entries before the first "A", or after an "A" number outside the ranges above, are left
        // out of the text. A100 followed by D108 reads "A100,D108" after its label.
        if (kind != 0) {
            if (tag != L'A')
                text += L",";
            // At least three digits: 10 becomes "010".
            std::wstring digits = std::to_wstring(number);
            if (digits.size() < 3)
                digits.insert(0, 3 - digits.size(), L'0');
            text += tag;
            text += digits;
        }
    }
    return text;
}

// The report time is taken before the length check, so a refused packet also counts as a sign of
// life. The last field read starts at 54 and takes 4 bytes, which is where the minimum of 58 comes
// from.
bool GKDXGPSCoreGarmin::ParsePVTData(const SGarminPacket& packet) {
    m_lastPositionReport = OSGetTickSeconds();
    if (packet.m_length < kPVTSize) {
        Trace(L"*** Garmin PVT packet too short; refused.", kRecordsFile, "ParsePVTData", __LINE__);
        m_position.m_latitude = m_position.m_longitude = m_position.m_altitude = kNaN;
        return false;
    }
    const uint8_t* data = packet.m_data;
    const double altitudeField = LittleFloat(data + 0);
    const double eph = LittleFloat(data + 8);
    const double latitude = LittleDouble(data + 26) * kRadiansToDegrees;
    const double longitude = LittleDouble(data + 34) * kRadiansToDegrees;
    const double east = LittleFloat(data + 42);
    const double north = LittleFloat(data + 46);
    const double meanSeaLevel = LittleFloat(data + 54);
    // Stays NaN if the altitude field is out of range. The second height is added only when it is
    // itself plausible; otherwise the altitude is stored without it.
    double altitude = kNaN;
    if (altitudeField >= -kAltitudeLimit && altitudeField <= kAltitudeLimit) {
        altitude = altitudeField;
        if (meanSeaLevel > -kAltitudeLimit && meanSeaLevel < kAltitudeLimit)
            altitude += meanSeaLevel;
    }
    // Stored before the position is judged, so it is updated even when the method returns false;
    // speed and heading then keep their earlier values.
    m_position.m_horizontalError = eph;
    if (!WithinDegrees(latitude) || !WithinDegrees(longitude)) {
        m_position.m_latitude = m_position.m_longitude = m_position.m_altitude = kNaN;
        return false;
    }
    m_position.m_latitude = latitude;
    m_position.m_longitude = longitude;
    m_position.m_altitude = altitude;
    m_position.m_speed = std::sqrt(east * east + north * north);
    // The arctangent covers only -90 to 90 degrees, so the signs of the two speeds pick the
    // quadrant. East -1, north 1 gives -45 + 360 = 315; east 1, north -1 gives -45 + 180 = 135;
    // east -1, north -1 gives 45 + 180 = 225.
    double heading = std::atan(east / north) * kRadiansToDegrees;
    if (north >= 0.0 && east < 0.0)
        heading += 360.0;
    if (north < 0.0)
        heading += 180.0;
    m_position.m_heading = heading;
    return true;
}

// A short packet leaves both values NaN and is refused by the same check as an implausible
// position. This packet carries no altitude, so any earlier one is cleared in either case.
bool GKDXGPSCoreGarmin::ParseRadianPosition(const SGarminPacket& packet) {
    double latitude = kNaN;
    double longitude = kNaN;
    if (packet.m_length >= kPositionSize) {
        latitude = LittleDouble(packet.m_data + 0) * kRadiansToDegrees;
        longitude = LittleDouble(packet.m_data + 8) * kRadiansToDegrees;
    }
    m_position.m_altitude = kNaN;
    if (!WithinDegrees(latitude) || !WithinDegrees(longitude)) {
        m_position.m_latitude = m_position.m_longitude = kNaN;
        return false;
    }
    m_position.m_latitude = latitude;
    m_position.m_longitude = longitude;
    return true;
}

// The output point is written only on success and may be null. Position and altitude sit at the
// same offsets in all three formats; just the place of the name differs.
bool GKDXGPSCoreGarmin::ParseGarminWaypoint(const SGarminPacket& packet, int32_t format, SGPSPoint* point) {
    uint32_t nameOffset = 0;
    switch (format) {
    case 108:
        nameOffset = 48;
        break;
    case 109:
        nameOffset = 52;
        break;
    case 110:
        nameOffset = 62;
        break;
    default:
        Trace(L"*** Garmin waypoint in a format the program does not read: " + std::to_wstring(format),
              kRecordsFile, "ParseGarminWaypoint", __LINE__);
        return false;
    }
    if (packet.m_length < kWaypointSize) {
        Trace(L"*** Garmin waypoint record too short; refused.", kRecordsFile, "ParseGarminWaypoint",
              __LINE__);
        return false;
    }
    SGPSPoint parsed;
    parsed.m_latitude = Semicircles(packet.m_data + 24);
    parsed.m_longitude = Semicircles(packet.m_data + 28);
    const double altitude = LittleFloat(packet.m_data + 32);
    parsed.m_altitude = (altitude >= -kAltitudeLimit && altitude <= kAltitudeLimit) ? altitude : kNaN;
    // A record that ends before the name offset is still accepted, with an empty name.
    parsed.m_name = PacketText(packet, nameOffset);
    parsed.m_time = 0;
    if (point != nullptr)
        *point = parsed;
    return true;
}

bool GKDXGPSCoreGarmin::ParseTrackPoint(const SGarminPacket& packet, SGPSPoint* point) {
    if (packet.m_id != kPidTrackPoint || packet.m_length < kTrackPointSize) {
        Trace(L"*** Garmin track point record too short; refused.", kRecordsFile, "ParseTrackPoint",
              __LINE__);
        return false;
    }
    SGPSPoint parsed;
    parsed.m_latitude = Semicircles(packet.m_data + 0);
    parsed.m_longitude = Semicircles(packet.m_data + 4);
    const uint32_t receiverTime = Little32(packet.m_data + 8);
    const double altitude = LittleFloat(packet.m_data + 12);
    // A NaN altitude passes both comparisons and is stored as the NaN it already is.
    parsed.m_altitude = (altitude < kTrackAltitudeLow || altitude > kTrackAltitudeHigh) ? kNaN : altitude;
    parsed.m_time = 0;
    // The first dated point of a track sets the start time, and the points hold seconds relative
    // to it: a start of 1000 and a point at 1060 store 60. A point without a time stores 0.
    if (receiverTime != kNoTime) {
        const int64_t calendar = GarminTimeToCalendarTime(receiverTime);
        if (m_currentStartTime == 0)
            m_currentStartTime = calendar;
        // Two receiver times can lie further apart than a point's 32-bit time holds.
        const int64_t offset = calendar - m_currentStartTime;
        const int64_t limit = std::numeric_limits<int32_t>::max();
        parsed.m_time = static_cast<int32_t>(offset > limit ? limit : (offset < -limit ? -limit : offset));
    }
    if (point != nullptr)
        *point = parsed;
    return true;
}

// Puts right two neighbours that arrive in the wrong order: after times 10 and 20, a point at 15
// gives 10, 15, 20. The new point is compared with the last one only.
void GKDXGPSCoreGarmin::InsertTrackPoint(const SGPSPoint& point) {
    if (!m_currentPoints.empty() && point.m_time < m_currentPoints.back().m_time) {
        // A copy, because the next line overwrites the element it comes from.
        const SGPSPoint last = m_currentPoints.back();
        m_currentPoints.back() = point;
        m_currentPoints.push_back(last);
        return;
    }
    m_currentPoints.push_back(point);
}

int64_t GKDXGPSCoreGarmin::GarminTimeToCalendarTime(uint32_t receiverTime) {
    // Receiver time counts UTC seconds: no local zone or daylight saving enters.
    return kGarminEpoch + static_cast<int64_t>(receiverTime);
}

// The offset check comes first because the subtraction below is unsigned and would wrap. A text
// without a closing zero ends with the packet.
std::wstring GKDXGPSCoreGarmin::PacketText(const SGarminPacket& packet, uint32_t offset) {
    if (offset >= packet.m_length)
        return std::wstring();
    const char* start = reinterpret_cast<const char*>(packet.m_data + offset);
    const size_t room = packet.m_length - offset;
    const void* end = std::memchr(start, 0, room);
    const size_t length = end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - start) : room;
    return UTF8ToWideString(std::string(start, length));
}
