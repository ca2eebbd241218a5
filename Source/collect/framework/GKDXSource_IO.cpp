// The measuring-device source: raw transfers with its device, trouble reporting and its description.
#include "collect/framework/GKDXSource.h"

#include "collect/brain/GKDXBrain.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/GDeviceIO.h"

namespace {

// Moves raw bytes between a source and its device and turns failed transfers into one trouble
// report. Every transfer first checks that the device is open, then passes the work to m_deviceIO.
// A failed write, a wanted read that brings nothing or a negative byte count ends in
// HandleTroubleCommunicating, which notes the cause and posts the source's id to the brain.
// GetTroubleCause later tells whether the device was unplugged or merely went silent.
const char* const kSourceFile = "GKDXSource_IO";

} // namespace

int32_t GKDXSource::KDXRawBytesToInterface(const uint8_t* bytes, int32_t* count) {
    if (!IsDeviceOpen()) {
        // Nothing can be written to a closed device: a failure, not a success.
        if (count != nullptr)
            *count = 0;
        return -1;
    }
    const int32_t result = m_deviceIO->Write(bytes, count);
    // Only -1 is treated as trouble; any other result goes back to the caller unreported, with the
    // count as Write left it.
    if (result == -1) {
        Trace(L"============================ Write timeout? ==========================", kSourceFile,
              "KDXRawBytesToInterface", __LINE__);
        LogToFile(L"Write timeout?", kSourceFile, "KDXRawBytesToInterface", __LINE__);
        HandleTroubleCommunicating();
    }
    return result;
}

int32_t GKDXSource::KDXRawBytesFromInterface(uint8_t* buffer, int32_t* count, int32_t capacity,
                                             int32_t timeoutMS) {
    if (buffer == nullptr || count == nullptr) {
        Assert(false, kSourceFile, "KDXRawBytesFromInterface", __LINE__,
               L"A read needs a buffer and a count");
        return -1;
    }
    if (!IsDeviceOpen()) {
        *count = 0;
        return -1;
    }
    // Taken before Read, which overwrites the count. A caller that asks for 8 bytes and gets 0
    // raises trouble; one that asks for 0 does not, and neither does a partial read.
    const bool wanted = *count != 0;
    const int32_t result = m_deviceIO->Read(buffer, count, capacity, timeoutMS);
    if (wanted && *count == 0) {
        LogToFile(L"Read Zero bytes.", kSourceFile, "KDXRawBytesFromInterface", __LINE__);
        HandleTroubleCommunicating();
    }
    return result;
}

int32_t GKDXSource::KDXRawBytesToDelimeterFromInterface(uint8_t* buffer, uint8_t delimiter, int32_t* count,
                                                        int32_t capacity, int32_t timeoutMS) {
    if (buffer == nullptr || count == nullptr) {
        Assert(false, kSourceFile, "KDXRawBytesToDelimeterFromInterface", __LINE__,
               L"A read needs a buffer and a count");
        return -1;
    }
    if (!IsDeviceOpen()) {
        *count = 0;
        return -1;
    }
    // Reading one byte at a time leaves whatever follows the delimiter for the next read. The
    // timeout holds for each byte, so 64 slow bytes at 100 ms can take about 6.4 s. The delimiter
    // is stored and counted: "OK;" read up to ';' gives a count of 3, with no closing zero added.
    int32_t stored = 0;
    int32_t result = 0;
    while (stored < capacity) {
        int32_t one = 1;
        result = m_deviceIO->Read(buffer + stored, &one, 1, timeoutMS);
        if (one <= 0)
            break;
        ++stored;
        if (buffer[stored - 1] == delimiter)
            break;
    }
    *count = stored;
    // A line cut short by a timeout or a full buffer is not trouble. The result is that of the
    // last single read, so a caller must look at the count and the last byte to know whether the
    // delimiter came.
    if (stored == 0) {
        LogToFile(L"Read zero bytes...", kSourceFile, "KDXRawBytesToDelimeterFromInterface", __LINE__);
        HandleTroubleCommunicating();
    }
    return result;
}

int32_t GKDXSource::KDXBytesAvailableFromInterface() {
    if (!IsDeviceOpen())
        return 0;
    const int32_t waiting = m_deviceIO->BytesAvailable();
    // A device that is gone never has bytes again: a stream polling it would wait for ever.
    if (waiting < 0)
        HandleTroubleCommunicating();
    // The negative value is passed on after the report, so callers must not take the result for a
    // size unchecked.
    return waiting;
}

// Sends the text exactly as given, with no terminator added. The pause follows a successful write
// only and blocks the calling thread.
int32_t GKDXSource::KDXCommandToInterface(const std::string& command, int32_t delayMS) {
    int32_t count = static_cast<int32_t>(command.size());
    const int32_t result = KDXRawBytesToInterface(reinterpret_cast<const uint8_t*>(command.data()), &count);
    if (result < 0)
        return result;
    if (delayMS > 0)
        OSSleepMilliseconds(delayMS);
    return result;
}

void GKDXSource::HandleTroubleCommunicating() {
    // The worker reads no brain state (the GUI thread may be deleting sources): every source's own
    // firmware flag is asked under the lock that guards the list of sources.
    if (IsAnySourceUpdatingFirmware())
        return;
    // Noted ahead of the once-only check below, so a later failure can still change the cause to
    // unplugged although no second message is posted.
    if (m_deviceIO && m_deviceIO->IsGone())
        m_troubleUnplugged = true;
    // One report per source: the brain deletes the source on the first, later failures add only
    // their cause.
    if (m_troubleReported.exchange(true))
        return;
    Trace(L"HandleTroubleCommunicating is posting message to delete " + GetSourceDescription(false),
          kSourceFile, "HandleTroubleCommunicating", __LINE__);
    // The message carries the source's id, not its pointer, because the source may be gone by the
    // time the brain handles it.
    PostAsyncMessage(
        SAsyncMessage(kBrainObjectID, kMsgSourceTrouble, new int32_t(static_cast<int32_t>(GetID())), true),
        kSourceFile, "HandleTroubleCommunicating", __LINE__);
}

// The cause moves one way only: once marked unplugged it stays so, and the line is not looked at
// again.
GKDXSource::ELossCause GKDXSource::GetTroubleCause() {
    // The worker may still be in a transfer on the line: the look is taken only when it is free.
    if (!m_troubleUnplugged && m_deviceIO && m_deviceIO->IsOpen() && m_deviceIO->LooksGoneNow())
        m_troubleUnplugged = true;
    return m_troubleUnplugged ? ELossCause::kUnplugged : ELossCause::kStoppedAnswering;
}

std::wstring GKDXSource::GetSourceDescription(bool forFileName) const {
    std::wstring text =
        ReplaceAllInString(GetStringByKey(L"IDSX_SOURCE_DESCRIPTION"),
                           GetStringByKey(L"IDSX_SOURCE_DESCRIPTION_NAME_SUB"), GetStdTypeName(GetType()));
    // The port is filled in after the type name. For a file name the marks are then stripped from
    // the whole text, so a port named "\\.\COM3" contributes ".COM3".
    text = ReplaceAllInString(text, GetStringByKey(L"IDSX_SOURCE_DESCRIPTION_PORT_SUB"), m_portName);
    if (forFileName)
        for (const wchar_t* mark : {L":", L"\\", L"/"})
            text = ReplaceAllInString(text, mark, L"");
    return text;
}

void HandleTroubleCommunicating(GKDXSource* source) {
    if (source != nullptr)
        source->HandleTroubleCommunicating();
}

std::wstring GetSourceDescription(const GKDXSource* source, bool forFileName) {
    return source != nullptr ? source->GetSourceDescription(forFileName) : std::wstring();
}

// Returns -1 for text that is empty, longer than 32 characters, not a number or negative, so a
// caller needs just one test: "2.41" gives 2.41, "beta" gives -1.
double ParseFirmwareVersion(const std::wstring& text) {
    double number = -1.0;
    if (text.empty() || text.size() > 32 || !ParseDouble(text, &number) || number < 0.0)
        return -1.0;
    return number;
}

int32_t GKDXSource::TakeReportedDeviceInfo(const char* version, const char* serial) {
    const std::wstring text = UTF8ToWideString(version);
    const double number = ParseFirmwareVersion(text);
    // Checked before anything is stored, so a bad version leaves both the old version and the old
    // serial number in place.
    if (number < 0.0) {
        Trace(L"The device reports a version that is no number: " + text, kSourceFile,
              "TakeReportedDeviceInfo", __LINE__);
        return -1;
    }
    SetVersion(number, text);
    SetSerialNumber(UTF8ToWideString(serial));
    return 0;
}
