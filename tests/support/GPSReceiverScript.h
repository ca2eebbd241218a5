#pragma once
// A scripted Garmin receiver at the packet level, and the record builders the receiver tests use. The
// script answers each packet the program sends with the packets a receiver would send back: product data
// and protocol array to the product request, a position to "send position", the announced records and a
// transfer-complete to each download command. Position output turns on and off with its commands; while
// on, the carrier (a pty line, an in-memory line, a USB queue) sends the PVT record on its own clock.
// All state is under one lock: the carrier's thread and the test may use the script at once.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct SScriptPacket {
    int32_t m_id = 0;
    std::vector<uint8_t> m_data;
};

class GarminReceiverScript {
public:
    // ---- What the receiver holds and how it behaves (set before the program talks to it).
    void SetProduct(const std::string& description, uint16_t versionHundredths);
    void SetProtocolArray(const std::vector<uint8_t>& entries);
    // The PVT record streamed while position output is on (none: nothing streams).
    void SetPVT(const std::vector<uint8_t>& pvt);
    // A download: the count announced in the records packet and the records sent before transfer
    // complete (command 7 waypoints, 4 routes, 6 tracks).
    void SetDownload(int32_t command, int16_t announced, const std::vector<SScriptPacket>& records);
    // Back to a fresh receiver (nothing stored, nothing recorded).
    void Reset();
    // A silent receiver answers nothing and streams nothing.
    void SetSilent(bool silent);

    // ---- The carrier's side.
    // The packets answering one packet from the program.
    std::vector<SScriptPacket> Answer(int32_t id, const std::vector<uint8_t>& data);
    bool IsPositionOutputOn() const;
    bool IsSilent() const;
    std::vector<uint8_t> GetPVT() const;

    // ---- What the program sent.
    std::vector<int32_t> Commands() const;
    int32_t CountPackets(int32_t id) const;

    // ---- Record builders (little-endian as the receiver sends them).
    static std::vector<uint8_t> MakeProtocolArray(const std::vector<std::string>& entries);
    static std::vector<uint8_t> MakePVT(double latitudeDeg, double longitudeDeg, float altitude,
                                        float meanSeaLevel, float east, float north, float eph = 5.0f);
    static std::vector<uint8_t> MakeRadianPosition(double latitudeDeg, double longitudeDeg);
    static std::vector<uint8_t> MakeWaypoint(int32_t format, double latitudeDeg, double longitudeDeg,
                                             float altitude, const std::string& name);
    static std::vector<uint8_t> MakeTrackPoint(double latitudeDeg, double longitudeDeg, uint32_t time,
                                               float altitude);
    // A header: the name, zero-ended, at the offset (route header 0, track header 2).
    static std::vector<uint8_t> MakeNamed(const std::string& name, size_t offset);
    static std::vector<uint8_t> MakeCount(int16_t count);
    static void Put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);
    static void PutFloat(std::vector<uint8_t>& bytes, size_t offset, float value);
    static void PutDouble(std::vector<uint8_t>& bytes, size_t offset, double value);

private:
    struct SDownload {
        int32_t m_command = 0;
        int16_t m_announced = 0;
        std::vector<SScriptPacket> m_records;
    };
    mutable std::mutex fLock;
    std::string fProduct = "Scripted GPS";
    uint16_t fVersion = 350;
    std::vector<uint8_t> fProtocolArray;
    std::vector<uint8_t> fPVT;
    std::vector<SDownload> fDownloads;
    bool fSilent = false;
    bool fPositionOutput = false;
    std::vector<int32_t> fCommands;
    std::vector<int32_t> fPacketIDs;
};
