#pragma once
// The input stream of an older multi-channel interface's collect handler: a fixed 50,000-byte buffer
// of the bytes the interface sent and the handler has not yet read, pulled from the source's device
// (AppendAvailableBytes), counted in complete records (CountBlocks) and consumed one record at a time
// (ProcessNextRecord) as lists of doubles, one value per column. The unread bytes are always followed
// by a NUL so that text parsers can run over them. The kinds of stream override the record grammar.
//
// A stream is used by one thread at a time (its handler's preparation, then its worker); it has no
// lock of its own.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GKDXSensor;
class GKDXSource;

class GKDXInputStream {
public:
    static constexpr uint32_t kCapacity = 50000;
    static constexpr int32_t kReadTimeoutMS = 50;

    // source may be null: then nothing is pulled.
    explicit GKDXInputStream(GKDXSource* source);
    virtual ~GKDXInputStream() = default;
    GKDXInputStream(const GKDXInputStream&) = delete;
    GKDXInputStream& operator=(const GKDXInputStream&) = delete;

    // ---- Virtual operations, in the order the family knows them.
    virtual void ConfigureForSensors(const std::vector<GKDXSensor*>& sensors);
    // Pulls the bytes waiting at the device into the buffer, as many as fit; the read's result (below 0
    // on failure), 0 when nothing waited or there was no room.
    virtual int32_t AppendAvailableBytes();
    virtual int32_t GetNumRecordsAvailable() const;
    // The next record's values (values is replaced); the record is consumed. The number of values.
    virtual int32_t ProcessNextRecord(std::vector<double>* values);
    // Every available record, one list each (records is replaced); their number.
    virtual int32_t ProcessAllRecords(std::vector<std::vector<double>>* records);
    virtual void Restart();
    // Empties the buffer.
    virtual void Reset();
    virtual void ResetFilter();
    // Complete records in the unread data.
    virtual int32_t CountBlocks();
    // Keeps the first bytes of a run just read; answers how many (all of them here).
    virtual int32_t FilterIncomingBytes(uint8_t* bytes, int32_t count);

    GKDXSource* GetSource() const { return fSource; }
    const uint8_t* GetDataStart() const { return fBuffer.data() + fStart; }
    const uint8_t* GetDataEnd() const { return fBuffer.data() + fStart + fLength; }
    uint32_t GetDataLength() const { return fLength; }
    uint32_t GetStartOffset() const { return fStart; }
    uint32_t GetFreeSpace() const { return kCapacity - fStart - fLength - 1; }
    // Consumes the unread data before newStart (a position from GetDataStart to GetDataEnd) and lowers
    // the records available by recordsConsumed; an emptied stream is Reset. A position outside the
    // unread data is reported and changes nothing.
    void SetStartOfDataPointer(const uint8_t* newStart, int32_t recordsConsumed);
    // Hands the text to the source's KDXCommandToInterface without a pause.
    void SendCommand(const std::string& text);

protected:
    const char* GetTextStart() const { return reinterpret_cast<const char*>(GetDataStart()); }
    void SetRecordsAvailable(int32_t records) { fRecords = records; }
    int32_t RecordsAvailable() const { return fRecords; }
    // Consumes the first bytes of the unread data (at most all of it) as records, as
    // SetStartOfDataPointer does, for the readers that take one record at a time.
    void ConsumeFront(uint32_t bytes, int32_t records) {
        if (bytes > fLength)
            bytes = fLength;
        fStart += bytes;
        fLength -= bytes;
        fRecords = fRecords > records ? fRecords - records : 0;
        if (fLength == 0)
            Reset();
    }

private:
    GKDXSource* fSource;
    std::array<uint8_t, kCapacity> fBuffer{};
    uint32_t fStart = 0;
    uint32_t fLength = 0;
    int32_t fRecords = 0;
};
