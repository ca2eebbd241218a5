// The walked path's sentences: positions in degrees and minutes, the UTC time of each fix, checksums.
#include "NMEAWalk.h"

#include <cmath>
#include <cstdio>

// Builds NMEA text for numbered fixes along a straight diagonal path. GGA and RMC each assemble a
// body from Clock and Angle, and Sentence frames it with its checksum. Angle and the Latitude and
// Longitude getters share Rounded, so the degrees a test expects match those in the text. No
// method changes the walk, so fixes can be asked for in any order and repeated.
NMEAWalk::NMEAWalk(double startLatitude, double startLongitude, double stepDegrees)
    : fStartLatitude(startLatitude), fStartLongitude(startLongitude), fStep(stepDegrees) {}

std::string NMEAWalk::Sentence(const std::string& body) {
    uint8_t sum = 0;
    for (char c : body)
        sum ^= static_cast<uint8_t>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

std::string NMEAWalk::SentenceWithBadChecksum(const std::string& body) {
    std::string sentence = Sentence(body);
    const size_t star = sentence.rfind('*');
    // The second hex digit becomes 0, or 1 if it was 0, so it always differs: 5B turns into 50,
    // and 50 into 51. The rest of the sentence stays well formed.
    sentence[star + 2] = sentence[star + 2] == '0' ? '1' : '0';
    return sentence;
}

double NMEAWalk::Rounded(double degrees) {
    const double magnitude = std::fabs(degrees);
    double whole = std::floor(magnitude);
    double thousandths = std::round((magnitude - whole) * 60000.0);
    // Rounding can reach a full 60 minutes, which must carry into the degrees: 51.999999999 gives
    // 60000 thousandths and becomes 52 degrees 0 minutes.
    if (thousandths >= 60000.0) {
        whole += 1.0;
        thousandths = 0.0;
    }
    const double rounded = whole + thousandths / 60000.0;
    return degrees < 0 ? -rounded : rounded;
}

std::string NMEAWalk::Angle(double degrees, int width, char positive, char negative) {
    const double magnitude = std::fabs(Rounded(degrees));
    const double whole = std::floor(magnitude);
    const double minutes = (magnitude - whole) * 60.0;
    char text[32];
    // Zero padding keeps the field widths fixed: 51.5 at width 2 gives 5130.000,N and -0.125 at
    // width 3 gives 00007.500,W.
    std::snprintf(text, sizeof text, "%0*d%06.3f,%c", width, static_cast<int>(whole), minutes,
                  degrees < 0 ? negative : positive);
    return text;
}

double NMEAWalk::Latitude(int64_t n) const {
    return Rounded(fStartLatitude + static_cast<double>(n) * fStep);
}

double NMEAWalk::Longitude(int64_t n) const {
    return Rounded(fStartLongitude + static_cast<double>(n) * fStep);
}

double NMEAWalk::Altitude(int64_t n) const {
    // Climbs 0.1 per fix from 30.0 to 39.9, then starts again at n = 100.
    return 30.0 + static_cast<double>(n % 100) / 10.0;
}

std::string NMEAWalk::Clock(int64_t n) const {
    // Fix 0 is at 12:35:00; the remainder wraps at midnight, so fix 41100 reads 000000.
    const int64_t seconds = (12 * 3600 + 35 * 60 + n) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

std::string NMEAWalk::GGA(int64_t n) const {
    char altitude[16];
    std::snprintf(altitude, sizeof altitude, "%.1f", Altitude(n));
    return Sentence("GPGGA," + Clock(n) + "," + Angle(fStartLatitude + n * fStep, 2, 'N', 'S') + "," +
                    Angle(fStartLongitude + n * fStep, 3, 'E', 'W') + ",1,08,0.9," + altitude +
                    ",M,46.9,M,,");
}

std::string NMEAWalk::RMC(int64_t n) const {
    return Sentence("GPRMC," + Clock(n) + ",A," + Angle(fStartLatitude + n * fStep, 2, 'N', 'S') + "," +
                    Angle(fStartLongitude + n * fStep, 3, 'E', 'W') + ",001.5,045.0,281226,,");
}

std::string NMEAWalk::Sentences(int64_t n) const {
    return GGA(n) + RMC(n);
}
