#pragma once
// The protocol core of a receiver that speaks NMEA 0183 sentences on a serial line at 4800 baud. The
// receiver talks on its own; the core sends nothing but a lone carriage return during its connection
// test. It reads whole sentences from the source's device, takes the live position from "$GPGGA"
// sentences and builds the receiver's active route from "$GPRTE" sentences (also "$GPR00" and
// "$GPROO") and "$GPWPL" waypoint sentences. Only the waypoint step of a retrieval does work; the
// route and track steps end at once.
//
// Sentences are outside input: one holds at most 1000 bytes (a longer one is dropped and the reader
// goes on with the next), and every wait for the receiver ends in bounded time.

#include "collect/gps/GKDXGPSCore.h"

#include <cstdint>
#include <string>
#include <vector>

class GKDXGPSCoreNMEA : public GKDXGPSCore {
public:
    explicit GKDXGPSCoreNMEA(GKDXSource* source);
    ~GKDXGPSCoreNMEA() override;

    // ---- Overrides of the core.
    double GetMinimumSamplePeriod() const override;
    int32_t GetBaudRate() const override;
    int32_t TestConnection(std::wstring* description, double* version) override;
    bool CheckGPSAttached() override;
    bool HasRemoteData() override;
    bool GetSourceFlag() const override;
    bool HasDetails() const override;
    void RestartInputTimeout() override;
    int32_t GetCurrentPosition(SGPSPosition* position, bool wait) override;
    int32_t GetWaypointData(std::wstring* status, uint32_t* received, uint32_t* total) override;
    int32_t GetRouteData(std::wstring* status, uint32_t* received, uint32_t* total) override;
    int32_t GetTrackData(std::wstring* status, uint32_t* received, uint32_t* total) override;

    // ---- Reading (GKDXGPSCoreNMEA.cpp).
    // Writes a single carriage return; the write result.
    int32_t SendCarriageReturn();
    // One sentence, "$" to the line feed, within the time-out and the byte budget (decreased by the
    // bytes read); false without one.
    bool ReadOneNMEASentence(int32_t timeoutMS, std::string* text, uint32_t* budget);
    // Reads and processes the sentences waiting in the device; the number read.
    int32_t ReadAvailableSentences(bool* gotPosition);

    // ---- Sentences (GKDXGPSCoreNMEA_Sentences.cpp).
    bool ProcessNMEASentence(const std::string& text, bool* gotPosition);
    // The comma-separated fields, the address first ("$GPGGA"), the checksum cut off; false for a text
    // that is not one sentence.
    static bool SplitNMEASentence(const std::string& text, std::vector<std::wstring>* fields);
    // What a text's checksum ("*" and two hex digits of the exclusive or of its bytes between the
    // first and the "*") says of it.
    enum class EChecksum { kNone, kWrong, kRight };
    static EChecksum ReadChecksum(const std::string& text);
    bool ProcessNMEAPosition(const std::string& text);
    bool ProcessNMEAWaypoint(const std::string& text);
    bool ProcessNMEARouteHeader(const std::string& text);
    // Degrees and minutes as degrees, negative for "S" and "W".
    static double NMEAToDegrees(const std::wstring& degrees, const std::wstring& minutes,
                                const std::wstring& hemisphere);
    static void SetNMEAPreHeaderStatusMessage(std::wstring* text, uint32_t number);

    bool IsRouteComplete() const;
    bool IsRetrievalComplete() const;
    bool IsStale() const { return m_stale; }
    uint32_t GetPositionSentencesSeen() const { return m_positionSentences; }
    uint32_t GetWaypointSentencesSeen() const { return m_waypointSentences; }
    int32_t GetRoutePointsExpected() const { return m_routePointsExpected; }

protected:
    bool m_stale = false;
    double m_staleSince = 0.0;
    uint32_t m_positionSentences = 0;
    int32_t m_routeSentencesAnnounced = 0;
    int32_t m_routeSentencesSeen = 0;
    int32_t m_routePointsExpected = 0;
    uint32_t m_waypointSentences = 0;
    int32_t m_waypointWriteIndex = -1;
    std::vector<SGPSPoint> m_earlyWaypoints;
    std::wstring m_routeName;
    int32_t m_routeStartTime = 0;
    std::vector<SGPSPoint> m_routePoints;

private:
    // Reads sentences until count position sentences have been seen since construction, or time is up.
    void ReadUntilPositionSentences(uint32_t count, double seconds);
    // The finished route into the route list (once).
    void BuildRoute(std::wstring* status);
    bool fRouteBuilt = false;
    // Sentences read whose checksum is right: the connection test takes only a line that carries at
    // least one for a receiver (any "$...\n" frame in a stream of noise is no proof).
    uint32_t fChecksummedSentences = 0;
    // The places laid out for waypoints still to come when the route became complete.
    int32_t fPlacesLaidOut = 0;
};
