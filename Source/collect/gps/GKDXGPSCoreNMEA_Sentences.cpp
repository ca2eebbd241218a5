// The NMEA core's sentences: splitting, positions, waypoints and the route assembled from its header
// sentences, and the status text shown before the route is known.
#include "collect/gps/GKDXGPSCoreNMEA.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <cmath>
#include <limits>

namespace {
// Takes one received sentence at a time, picks a reader by its first characters, and keeps the
// result in the core's members. ProcessNMEASentence is the entry; the readers it calls all cut
// their text with SplitNMEASentence and work on numbered fields, field 0 being the sentence's own
// name. Route headers and waypoints share counters: the headers say how many waypoints to expect,
// and waypoints that come before the last header wait in m_earlyWaypoints until it lays out
// m_waypoints. Position sentences are independent of that and replace the current position each
// time.
const char* const kSentencesFile = "GKDXGPSCoreNMEA_Sentences";

// Sentences hold "." as their decimal point; read without the settings, as the collect thread may.
double NMEANumber(const std::wstring& text) {
    return StringToDoubleWithPoint(text, L'.');
}

bool StartsWith(const std::string& text, const char* prefix) {
    // A text shorter than the prefix compares as unequal, so an empty or cut-off sentence simply
    // does not match.
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// A coordinate field as a receiver writes it: degreeDigits digits of whole degrees, then the minutes
// (digits and at most one point, below 60), the whole within maxDegrees. Anything else is no position.
bool IsNMEAAngle(const std::wstring& field, size_t degreeDigits, double maxDegrees) {
    // At least one character must follow the degrees, or there would be no minutes to read.
    if (field.size() <= degreeDigits)
        return false;
    size_t points = 0;
    for (size_t i = 0; i < field.size(); ++i) {
        const wchar_t c = field[i];
        // A point among the degree digits falls through to the digit test and is refused there, as
        // are signs and blanks.
        if (c == L'.' && i >= degreeDigits)
            ++points;
        else if (c < L'0' || c > L'9')
            return false;
    }
    if (points > 1)
        return false;
    const double minutes = NMEANumber(field.substr(degreeDigits));
    // With two degree digits, "4830.0" gives 48 + 30/60 = 48.5. "4860.0" fails because its minutes
    // reach 60, and "9000.6" fails against 90 because it gives 90.01.
    const double degrees = NMEANumber(field.substr(0, degreeDigits)) + minutes / 60.0;
    return std::isfinite(minutes) && minutes < 60.0 && degrees <= maxDegrees;
}

// False only when the sentence carries a checksum that its bytes do not give.
bool ChecksumMatches(const std::string& text) {
    return GKDXGPSCoreNMEA::ReadChecksum(text) != GKDXGPSCoreNMEA::EChecksum::kWrong;
}

bool IsWholeSentence(const std::string& text) {
    // The empty test comes first because front() and back() need at least one character.
    return !text.empty() && text.front() == '$' && text.back() == '\n';
}
} // namespace

GKDXGPSCoreNMEA::EChecksum GKDXGPSCoreNMEA::ReadChecksum(const std::string& text) {
    auto hexDigit = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    // The last star is taken, so an earlier one in the text counts as data.
    const size_t star = text.rfind('*');
    // Both digits must exist after the star; a sentence cut short there counts as having no
    // checksum, not a wrong one.
    if (star == std::string::npos || star + 2 >= text.size())
        return EChecksum::kNone;
    const int high = hexDigit(text[star + 1]);
    const int low = hexDigit(text[star + 2]);
    if (high < 0 || low < 0)
        return EChecksum::kNone;
    unsigned sum = 0;
    // The sum is the exclusive-or of the bytes between the "$" at index 0 and the star, both left
    // out. For "$A*41" it is the one byte 0x41, and the digits give 4 * 16 + 1 = 65, the same
    // value.
    for (size_t i = 1; i < star; ++i)
        sum ^= static_cast<unsigned char>(text[i]);
    return sum == static_cast<unsigned>(high * 16 + low) ? EChecksum::kRight : EChecksum::kWrong;
}

bool GKDXGPSCoreNMEA::IsRouteComplete() const {
    // The test for zero matters before the first header: two counts of zero would otherwise pass
    // for a complete route.
    return m_routeSentencesSeen != 0 && m_routeSentencesSeen == m_routeSentencesAnnounced;
}

bool GKDXGPSCoreNMEA::IsRetrievalComplete() const {
    // The expected number of points is final only once the last header is in, so the route must be
    // complete before the counts are compared.
    return IsRouteComplete() && static_cast<int64_t>(m_waypointSentences) == m_routePointsExpected;
}

bool GKDXGPSCoreNMEA::ProcessNMEASentence(const std::string& text, bool* gotPosition) {
    if (gotPosition != nullptr)
        *gotPosition = false;
    // Receivers' checksums are not relied on: a sentence whose checksum is wrong is read as any
    // other, and traced.
    if (!ChecksumMatches(text))
        Trace(L"*** NMEA sentence with a wrong checksum; read as it came.", kSentencesFile,
              "ProcessNMEASentence", __LINE__);
    // Only this branch can set gotPosition to true; it was cleared above so that every other
    // sentence reports false.
    if (StartsWith(text, "$GPGGA")) {
        const bool result = ProcessNMEAPosition(text);
        if (gotPosition != nullptr)
            *gotPosition = result;
        return result;
    }
    if (StartsWith(text, "$GPRTE") || StartsWith(text, "$GPR00") || StartsWith(text, "$GPROO"))
        return ProcessNMEARouteHeader(text);
    if (StartsWith(text, "$GPWPL"))
        return ProcessNMEAWaypoint(text);
    // Kinds that are not read here still succeed when they are whole, so the result tells damage
    // from mere lack of interest.
    return IsWholeSentence(text);
}

bool GKDXGPSCoreNMEA::SplitNMEASentence(const std::string& text, std::vector<std::wstring>* fields) {
    if (fields == nullptr)
        return false;
    fields->clear();
    // A second "$" means that two sentences ran together, one having lost its end; neither is
    // read.
    if (!IsWholeSentence(text) || text.find('$', 1) != std::string::npos)
        return false;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            break;
        // Empty fields are kept, so a field's index never shifts when the receiver leaves one
        // blank: "a,,b" gives three fields.
        fields->push_back(UTF8ToWideString(text.substr(start, comma - start)));
        start = comma + 1;
    }
    std::string last = text.substr(start);
    // Cutting at the star removes the checksum and the line ending with it, so the last field
    // holds data only.
    const size_t star = last.find('*');
    if (star != std::string::npos)
        last.erase(star);
    fields->push_back(UTF8ToWideString(last));
    return true;
}

double GKDXGPSCoreNMEA::NMEAToDegrees(const std::wstring& degrees, const std::wstring& minutes,
                                      const std::wstring& hemisphere) {
    // "48", "30.0" and "S" give 48 + 0.5, then -48.5; any hemisphere other than S or W leaves the
    // value positive.
    double value = NMEANumber(degrees) + NMEANumber(minutes) / 60.0;
    if (!hemisphere.empty() && (hemisphere[0] == L'S' || hemisphere[0] == L'W'))
        value = -value;
    return value;
}

bool GKDXGPSCoreNMEA::ProcessNMEAPosition(const std::string& text) {
    std::vector<std::wstring> fields;
    const bool split = SplitNMEASentence(text, &fields);
    // This flag says that the sentence could be split, not that it held a position; the
    // coordinates may still be NaN.
    m_positionValid = split ? 1 : 0;
    // A whole sentence with too few fields succeeds but leaves the last position and the counter
    // as they were.
    if (!split || fields.size() < 10)
        return split;
    ++m_positionSentences;
    // Blank fields are what a sentence without a fix looks like, so they are kept apart from bad
    // values: both give an unknown position, but only the bad values are traced.
    const bool present = fields[2].size() >= 3 && !fields[3].empty() && fields[4].size() >= 3 &&
                         !fields[5].empty() && !fields[9].empty();
    // A position the earth cannot have (a damaged sentence) is an unknown one, not a wrong one.
    const bool valid = present && IsNMEAAngle(fields[2], 2, 90.0) && IsNMEAAngle(fields[4], 3, 180.0) &&
                       std::isfinite(NMEANumber(fields[9]));
    if (present && !valid)
        Trace(L"*** NMEA position out of range or not a number; taken as unknown.", kSentencesFile,
              "ProcessNMEAPosition", __LINE__);
    if (valid) {
        m_position.m_latitude = NMEAToDegrees(fields[2].substr(0, 2), fields[2].substr(2), fields[3]);
        m_position.m_longitude = NMEAToDegrees(fields[4].substr(0, 3), fields[4].substr(3), fields[5]);
        m_position.m_altitude = NMEANumber(fields[9]);
    } else {
        // The three values become unknown together, so a bad altitude also discards good
        // coordinates and no old value remains beside a new one.
        m_position.m_latitude = std::numeric_limits<double>::quiet_NaN();
        m_position.m_longitude = std::numeric_limits<double>::quiet_NaN();
        m_position.m_altitude = std::numeric_limits<double>::quiet_NaN();
    }
    return split;
}

bool GKDXGPSCoreNMEA::ProcessNMEAWaypoint(const std::string& text) {
    std::vector<std::wstring> fields;
    const bool split = SplitNMEASentence(text, &fields);
    // Once every expected waypoint has arrived, further ones are ignored without being counted;
    // counting them would make IsRetrievalComplete false again.
    if (!split || IsRetrievalComplete() || fields.size() < 6)
        return split;
    SGPSPoint point;
    // A waypoint with blank coordinates keeps the point's initial ones but is still stored and
    // counted, so the total can reach the expected number.
    if (fields[1].size() >= 4 && !fields[2].empty() && fields[3].size() >= 4 && !fields[4].empty()) {
        point.m_latitude = NMEAToDegrees(fields[1].substr(0, 2), fields[1].substr(2), fields[2]);
        point.m_longitude = NMEAToDegrees(fields[3].substr(0, 3), fields[3].substr(3), fields[4]);
    }
    point.m_name = fields[5];
    point.m_time = 0;
    ++m_waypointSentences;
    // Until the last header arrives the number of places is unknown, so the point waits in the
    // early list.
    if (!IsRouteComplete()) {
        m_earlyWaypoints.push_back(point);
        return split;
    }
    // Later waypoints fill the places laid out for them, in arrival order; one beyond them has no place
    // (the receiver sent more than its route names) and is dropped.
    if (m_waypointWriteIndex >= 0 && m_waypointWriteIndex < fPlacesLaidOut &&
        static_cast<size_t>(m_waypointWriteIndex) < m_waypoints.size()) {
        m_waypoints[static_cast<size_t>(m_waypointWriteIndex)] = point;
    } else {
        Trace(L"*** NMEA waypoint beyond the route's places; dropped.", kSentencesFile, "ProcessNMEAWaypoint",
              __LINE__);
    }
    ++m_waypointWriteIndex;
    return split;
}

bool GKDXGPSCoreNMEA::ProcessNMEARouteHeader(const std::string& text) {
    // Repeated headers of a finished route must not raise the counts, which would undo the
    // completeness and lay the places out again.
    if (IsRouteComplete())
        return true;
    std::vector<std::wstring> fields;
    const bool split = SplitNMEASentence(text, &fields);
    if (!split || fields.size() < 5)
        return split;
    int32_t total = 0;
    int32_t number = 0;
    if (!IsIntegerString(fields[1], &total) || !IsIntegerString(fields[2], &number) || fields[3].empty())
        return split;
    if (total < number)
        Trace(L"*** NMEA route sentence numbered beyond its total.", kSentencesFile, "ProcessNMEARouteHeader",
              __LINE__);
    // The first header names the route; a later one with another name is traced but still counted.
    if (m_routeSentencesSeen == 0)
        m_routeName = fields[4];
    else if (m_routeName != fields[4])
        Trace(L"*** NMEA route sentences with different route names.", kSentencesFile,
              "ProcessNMEARouteHeader", __LINE__);
    ++m_routeSentencesSeen;
    m_routeSentencesAnnounced = total;
    // Fields 0 to 4 are the sentence's own and the rest are waypoint names: seven fields add 2
    // points. The sum grows over all headers of the route.
    m_routePointsExpected += static_cast<int32_t>(fields.size()) - 5;
    if (IsRouteComplete()) {
        // Places for the waypoints still to come (none when more came early than the route names),
        // then those that came early, in their order.
        const int64_t missing = static_cast<int64_t>(m_routePointsExpected) - m_waypointSentences;
        fPlacesLaidOut = missing > 0 ? static_cast<int32_t>(missing) : 0;
        // With 5 points expected and 2 already here, places 0 to 2 are blank and the early two
        // land at 3 and 4; later waypoints then fill 0, 1 and 2. With 6 early ones no blank place
        // is laid out and all 6 are kept.
        m_waypoints.assign(static_cast<size_t>(fPlacesLaidOut), SGPSPoint());
        m_waypoints.insert(m_waypoints.end(), m_earlyWaypoints.begin(), m_earlyWaypoints.end());
        m_earlyWaypoints.clear();
        m_waypointWriteIndex = 0;
    }
    return split;
}

void GKDXGPSCoreNMEA::SetNMEAPreHeaderStatusMessage(std::wstring* text, uint32_t number) {
    if (text == nullptr)
        return;
    std::wstring message = GetStringByKey(L"IDSX_GPSNMEA_GET_WAYPOINTS_STATUS");
    const std::wstring placeholder = GetStringByKey(L"IDSX_GPSNMEA_GET_WAYPOINTS_STATUS_NUMBER_SUB");
    // An empty placeholder marks no spot in the message, so the text is then shown without the
    // number.
    if (!placeholder.empty())
        message = ReplaceAllInString(message, placeholder, std::to_wstring(number));
    Trace(message, kSentencesFile, "SetNMEAPreHeaderStatusMessage", __LINE__);
    *text = message;
}
