#pragma once
// A walk for the emulated NMEA receiver: fix n lies n steps from the start (a step north and a step
// east), one fix a second, each sent as a GGA and an RMC sentence with their checksums. The sentences
// round the position to what NMEA holds (thousandths of a minute), and Latitude/Longitude give the
// degrees a reader takes back from them.

#include <cstdint>
#include <string>

class NMEAWalk {
public:
    NMEAWalk(double startLatitude = 51.5, double startLongitude = -0.125, double stepDegrees = 0.0005);

    // The GGA and RMC sentences of fix n, CR LF ended.
    std::string Sentences(int64_t n) const;
    std::string GGA(int64_t n) const;
    std::string RMC(int64_t n) const;
    // The degrees the sentences of fix n hold.
    double Latitude(int64_t n) const;
    double Longitude(int64_t n) const;
    double Altitude(int64_t n) const;

    // "$" body "*" checksum CR LF: the checksum is the XOR of the body's bytes, in two hex digits.
    static std::string Sentence(const std::string& body);
    // The body with a checksum that does not match it.
    static std::string SentenceWithBadChecksum(const std::string& body);

private:
    // Degrees as NMEA writes them: whole degrees (width digits) then minutes to thousandths.
    static std::string Angle(double degrees, int width, char positive, char negative);
    static double Rounded(double degrees);
    std::string Clock(int64_t n) const;

    double fStartLatitude;
    double fStartLongitude;
    double fStep;
};
