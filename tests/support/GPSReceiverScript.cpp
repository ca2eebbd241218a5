// The scripted Garmin receiver's answers and the record builders.
#include "GPSReceiverScript.h"

#include <cmath>
#include <cstring>

namespace {
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;
// Positions as signed 32-bit fractions of a half circle, 2^31 to 180 degrees: 45 degrees becomes
// 536870912.
constexpr double kDegreesToSemicircles = 2147483648.0 / 180.0;
} // namespace

void GarminReceiverScript::SetProduct(const std::string& description, uint16_t versionHundredths) {
    std::lock_guard<std::mutex> lock(fLock);
    fProduct = description;
    fVersion = versionHundredths;
}

void GarminReceiverScript::SetProtocolArray(const std::vector<uint8_t>& entries) {
    std::lock_guard<std::mutex> lock(fLock);
    fProtocolArray = entries;
}

void GarminReceiverScript::SetPVT(const std::vector<uint8_t>& pvt) {
    std::lock_guard<std::mutex> lock(fLock);
    fPVT = pvt;
}

void GarminReceiverScript::SetDownload(int32_t command, int16_t announced,
                                       const std::vector<SScriptPacket>& records) {
    std::lock_guard<std::mutex> lock(fLock);
    // Appended, never replaced: Answer uses the first entry for a command, so a later one for the
    // same command has no effect until Reset.
    fDownloads.push_back(SDownload{command, announced, records});
}

void GarminReceiverScript::Reset() {
    std::lock_guard<std::mutex> lock(fLock);
    // These values repeat the member initialisers in the header; the two must stay equal for a
    // reset receiver to match a new one.
    fProduct = "Scripted GPS";
    fVersion = 350;
    fProtocolArray.clear();
    fPVT.clear();
    fDownloads.clear();
    fSilent = false;
    fPositionOutput = false;
    fCommands.clear();
    fPacketIDs.clear();
}

void GarminReceiverScript::SetSilent(bool silent) {
    std::lock_guard<std::mutex> lock(fLock);
    fSilent = silent;
}

bool GarminReceiverScript::IsPositionOutputOn() const {
    std::lock_guard<std::mutex> lock(fLock);
    // Reads fSilent directly, because calling IsSilent here would lock the non-recursive fLock
    // twice. Silence leaves fPositionOutput as it was, so streaming resumes when the silence ends.
    return fPositionOutput && !fSilent && !fPVT.empty();
}

bool GarminReceiverScript::IsSilent() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fSilent;
}

std::vector<uint8_t> GarminReceiverScript::GetPVT() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fPVT;
}

std::vector<int32_t> GarminReceiverScript::Commands() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fCommands;
}

int32_t GarminReceiverScript::CountPackets(int32_t id) const {
    std::lock_guard<std::mutex> lock(fLock);
    int32_t count = 0;
    for (int32_t seen : fPacketIDs)
        count += seen == id ? 1 : 0;
    return count;
}

std::vector<SScriptPacket> GarminReceiverScript::Answer(int32_t id, const std::vector<uint8_t>& data) {
    std::lock_guard<std::mutex> lock(fLock);
    // Recorded before the silence test, so Commands and CountPackets also show what the program
    // sent to a silent receiver.
    fPacketIDs.push_back(id);
    std::vector<SScriptPacket> replies;
    // The command is the first two data bytes, low byte first: {7, 0} is 7. Shorter command
    // packets count as packets but not as commands.
    if (id == 10 && data.size() >= 2)
        fCommands.push_back(data[0] | (data[1] << 8));
    if (fSilent)
        return replies;
    if (id == 254) {
        std::vector<uint8_t> product(4, 0);
        // Version in hundredths, low byte first: 350 is 0x015E, sent as 5E 01. The two bytes
        // before it stay zero, and the zero-ended description follows.
        product[2] = static_cast<uint8_t>(fVersion & 0xFF);
        product[3] = static_cast<uint8_t>(fVersion >> 8);
        product.insert(product.end(), fProduct.begin(), fProduct.end());
        product.push_back(0);
        replies.push_back(SScriptPacket{255, product});
        replies.push_back(SScriptPacket{253, fProtocolArray});
        return replies;
    }
    if (id != 10 || data.size() < 2)
        return replies;
    const int32_t command = data[0] | (data[1] << 8);
    switch (command) {
    case 49:
        // Only the state changes and no reply is made; the carrier asks IsPositionOutputOn and
        // sends the PVT records itself.
        fPositionOutput = true;
        break;
    case 50:
        fPositionOutput = false;
        break;
    case 2:
        // A fixed position, 45 degrees north and 6 east, unrelated to the one in the PVT record.
        replies.push_back(SScriptPacket{17, MakeRadianPosition(45.0, 6.0)});
        break;
    default:
        // Reached only by commands without a case above, so a download set for 2, 49 or 50 is
        // never sent.
        for (const SDownload& download : fDownloads) {
            if (download.m_command != command)
                continue;
            // The announced count goes out as given, not taken from the number of records, so a
            // test can announce 5 and send 3.
            replies.push_back(SScriptPacket{27, MakeCount(download.m_announced)});
            replies.insert(replies.end(), download.m_records.begin(), download.m_records.end());
            replies.push_back(SScriptPacket{12, MakeCount(static_cast<int16_t>(command))});
            return replies;
        }
        // With no download set, these three answer as an empty transfer, a count of 0 and then the
        // completion, so the program is not left waiting. Other unknown commands get no reply.
        if (command == 4 || command == 6 || command == 7) {
            replies.push_back(SScriptPacket{27, MakeCount(0)});
            replies.push_back(SScriptPacket{12, MakeCount(static_cast<int16_t>(command))});
        }
        break;
    }
    return replies;
}

void GarminReceiverScript::Put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    // Grows the buffer with zeros when the field passes its end, and never shrinks it; bytes
    // outside the field keep their values.
    if (bytes.size() < offset + 4)
        bytes.resize(offset + 4, 0);
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
}

void GarminReceiverScript::PutFloat(std::vector<uint8_t>& bytes, size_t offset, float value) {
    uint32_t bits = 0;
    // Copies the bit pattern rather than converting the number: 1.0f is 0x3F800000 and is stored
    // as 00 00 80 3F.
    std::memcpy(&bits, &value, sizeof(bits));
    Put32(bytes, offset, bits);
}

void GarminReceiverScript::PutDouble(std::vector<uint8_t>& bytes, size_t offset, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    // Low half first, so the eight bytes are little-endian whatever the host's order: 1.0 ends in
    // F0 3F.
    Put32(bytes, offset, static_cast<uint32_t>(bits & 0xFFFFFFFFu));
    Put32(bytes, offset + 4, static_cast<uint32_t>(bits >> 32));
}

std::vector<uint8_t> GarminReceiverScript::MakeProtocolArray(const std::vector<std::string>& entries) {
    std::vector<uint8_t> bytes;
    for (const std::string& entry : entries) {
        // An entry is one letter and a decimal number, which becomes three bytes: "D108" gives 44
        // 6C 00. An empty entry, or one with no digits after its letter, throws.
        const int number = std::stoi(entry.substr(1));
        bytes.push_back(static_cast<uint8_t>(entry[0]));
        bytes.push_back(static_cast<uint8_t>(number & 0xFF));
        bytes.push_back(static_cast<uint8_t>(number >> 8));
    }
    return bytes;
}

std::vector<uint8_t> GarminReceiverScript::MakePVT(double latitudeDeg, double longitudeDeg, float altitude,
                                                   float meanSeaLevel, float east, float north, float eph) {
    // The record is packed: the doubles start at 26 and 34, which are not multiples of 8, so a
    // plain struct would not match this layout. Bytes that no call below fills stay zero.
    std::vector<uint8_t> bytes(64, 0);
    PutFloat(bytes, 0, altitude);
    PutFloat(bytes, 8, eph);
    PutDouble(bytes, 26, latitudeDeg * kDegreesToRadians);
    PutDouble(bytes, 34, longitudeDeg * kDegreesToRadians);
    PutFloat(bytes, 42, east);
    PutFloat(bytes, 46, north);
    PutFloat(bytes, 54, meanSeaLevel);
    return bytes;
}

std::vector<uint8_t> GarminReceiverScript::MakeRadianPosition(double latitudeDeg, double longitudeDeg) {
    std::vector<uint8_t> bytes(16, 0);
    PutDouble(bytes, 0, latitudeDeg * kDegreesToRadians);
    PutDouble(bytes, 8, longitudeDeg * kDegreesToRadians);
    return bytes;
}

std::vector<uint8_t> GarminReceiverScript::MakeWaypoint(int32_t format, double latitudeDeg,
                                                        double longitudeDeg, float altitude,
                                                        const std::string& name) {
    // The formats differ here only in where the name starts; position and altitude end at byte 36,
    // before the smallest offset. "HOME" in format 108 makes 48 + 4 + 1 = 53 bytes.
    const size_t nameOffset = format == 108 ? 48 : (format == 109 ? 52 : 62);
    std::vector<uint8_t> bytes(nameOffset, 0);
    Put32(bytes, 24,
          static_cast<uint32_t>(static_cast<int32_t>(std::lround(latitudeDeg * kDegreesToSemicircles))));
    // Negative degrees go through int32_t to keep their two's complement bits: -6 gives -71582788.
    // The longitude must stay below +180, which would give 2^31, one more than int32_t holds; -180
    // fits.
    Put32(bytes, 28,
          static_cast<uint32_t>(static_cast<int32_t>(std::lround(longitudeDeg * kDegreesToSemicircles))));
    PutFloat(bytes, 32, altitude);
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(0);
    return bytes;
}

std::vector<uint8_t> GarminReceiverScript::MakeTrackPoint(double latitudeDeg, double longitudeDeg,
                                                          uint32_t time, float altitude) {
    std::vector<uint8_t> bytes(24, 0);
    Put32(bytes, 0,
          static_cast<uint32_t>(static_cast<int32_t>(std::lround(latitudeDeg * kDegreesToSemicircles))));
    Put32(bytes, 4,
          static_cast<uint32_t>(static_cast<int32_t>(std::lround(longitudeDeg * kDegreesToSemicircles))));
    Put32(bytes, 8, time);
    PutFloat(bytes, 12, altitude);
    return bytes;
}

std::vector<uint8_t> GarminReceiverScript::MakeNamed(const std::string& name, size_t offset) {
    // The offset leaves that many zero bytes before the name: "ABC" at 2 gives 00 00 41 42 43 00.
    std::vector<uint8_t> bytes(offset, 0);
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(0);
    return bytes;
}

std::vector<uint8_t> GarminReceiverScript::MakeCount(int16_t count) {
    // Made unsigned first so that the shift works on plain bits: -1 gives FF FF.
    const uint16_t bits = static_cast<uint16_t>(count);
    return {static_cast<uint8_t>(bits & 0xFF), static_cast<uint8_t>(bits >> 8)};
}
