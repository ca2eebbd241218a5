// The older interface's firmware download: the file read and checked, the installed Tabulo asked,
// the images sent line by line, each line answered.
#include "collect/multichannel/GFirmwareUpdaterTessaro.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"
#include "devices/GTessaroCommon.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Brings an older interface up to the firmware file's versions. DoFirmwareUpdate reads and checks
// the whole file before it touches the device, then sends the Tabulo image if the installed one is
// older, and last the operating code. Both images go through SendImage, which opens with
// SendAndCollect for a header line and then waits in WaitForReply after each image line. The two
// sizes and m_position are shared by both images, so one progress bar runs across them; an image
// that is skipped has to have its size set to 0 or the bar's end would be too far away.
constexpr char kSourceFile[] = "GFirmwareUpdaterTessaro.cpp";
constexpr char kOKReply[] = "; OK\r\n";
// Serves as a pattern, not as text to compare: IsAnswered uses the part up to the colon and the
// number of characters after it.
constexpr char kDateReply[] = "DATE:mm.dd.yy";
constexpr char kTabuloVersionCommand[] = "s{201,955,3,2}\r";
constexpr char kTabuloRoomCommand[] = "s{201,1,0,0,83.1}\r";
constexpr char kResetAllCommand[] = "\n; ResetALL ResetAll ResetAll ResetAll \n";
constexpr char kOperatingCodeHeader[] = "; Fenwo Base Code - Hi Orvel\n";
constexpr char kTabuloHeaderStart[] = "; Fenwo User Image ";
constexpr char kPing[] = ";\n";
constexpr int32_t kQueryTimeoutS = 30;
constexpr int32_t kTabuloTimeoutS = 70;
constexpr int32_t kOperatingCodeTimeoutS = 30;
constexpr int32_t kTabuloVersionBytes = 13;
// The room query has no end text, so this byte count alone tells when its reply is complete.
constexpr int32_t kTabuloRoomBytes = 117;
// A Tabulo byte moves the bar four times as far as an operating-code byte. TotalBytes and
// SendImage must use the same weights, or the bar would not end at its maximum.
constexpr int32_t kTabuloWeight = 4;
constexpr int32_t kOperatingCodeWeight = 1;
constexpr int32_t kReadPauseMS = 70;
constexpr int32_t kLinePauseMS = 10;
constexpr int32_t kTabuloSettleMS = 6000;
constexpr int32_t kSerialTries = 30;
constexpr int32_t kSerialTryPauseMS = 1000;
constexpr size_t kLinesPerMessage = 100;
constexpr size_t kReadChunk = 511;
constexpr size_t kTabuloReserve = 750000;
constexpr size_t kOperatingCodeReserve = 650000;

// Whether the reply counts as the answer the end text stands for: a line ("; OK\r\n": the reply ends
// in "\n"), or the text before the end text's ":" followed by as many characters as the end text has
// after it ("DATE:" and 8).
bool IsAnswered(const std::string& reply, const std::string& endText) {
    if (!endText.empty() && endText.back() == '\n')
        return !reply.empty() && reply.back() == '\n';
    const size_t colon = endText.find(':');
    if (colon == std::string::npos)
        return reply.find(endText) != std::string::npos;
    const std::string lead = endText.substr(0, colon + 1);
    const size_t at = reply.find(lead);
    // For "DATE:mm.dd.yy" 8 characters must follow the lead: "DATE:03.15.0" has 7 and is read on,
    // while "DATE:03.15.06" is complete. The subtraction cannot wrap, since the lead was found
    // whole at this position.
    return at != std::string::npos && reply.size() - (at + lead.size()) >= endText.size() - lead.size();
}

// Sizes above 32 bits stop at UINT32_MAX instead of wrapping to a small number.
uint32_t ClampedSize(size_t size) {
    return static_cast<uint32_t>(std::min<size_t>(size, UINT32_MAX));
}

} // namespace

GFirmwareUpdaterTessaro::GFirmwareUpdaterTessaro(GKDXSource* source) : GFirmwareUpdater(source) {}

GDeviceIO* GFirmwareUpdaterTessaro::Device() const {
    return m_source != nullptr ? m_source->GetDeviceIO() : nullptr;
}

// The sum is made in 64 bits because four times a 32-bit size can overflow. A Tabulo image of
// 300000 bytes and an operating code of 500000 give 4 x 300000 + 500000 = 1700000.
uint32_t GFirmwareUpdaterTessaro::TotalBytes() const {
    const uint64_t total = static_cast<uint64_t>(m_tabuloSize) * kTabuloWeight + m_operatingCodeSize;
    return static_cast<uint32_t>(std::min<uint64_t>(total, UINT32_MAX));
}

std::wstring GFirmwareUpdaterTessaro::GetFirmwareFileFullPath() const {
    // No file found beside the program: no path (the folder alone would open as a file).
    const std::wstring name = m_source->GetFirmwareFilePath();
    return name.empty() ? std::wstring() : GetRuntimeSupportFolder() + name;
}

// The updater's own sleeps all go through this virtual method, so a subclass can replace them;
// time spent inside device reads is not covered.
void GFirmwareUpdaterTessaro::Pause(int32_t milliseconds) {
    OSSleepMilliseconds(milliseconds);
}

// Does nothing without a brain: progress is optional and never decides whether the update goes on.
void GFirmwareUpdaterTessaro::SetProgressMessageRemaining(size_t remaining) {
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return;
    // Looked up once: the file's reading tells the bytes left after nearly every line.
    if (m_remainingText.empty()) {
        m_remainingText = GetStringByKey(L"IDSX_FIRMWAREUPDATER_BYTES_REMAINING");
        m_remainingPlaceholder = GetStringByKey(L"IDSX_FIRMWAREUPDATER_BYTES_REMAINING_BYTES");
    }
    brain->SetProgressMessage(m_source, ReplaceAllInString(m_remainingText, m_remainingPlaceholder,
                                                           UnsignedLongToString(ClampedSize(remaining))));
}

// The file is read first, so a missing or refused file ends the update with nothing sent. A
// version of 0 means that the file has no such image and its step is skipped.
int32_t GFirmwareUpdaterTessaro::DoFirmwareUpdate() {
    FlashHeader tabuloHeader{};
    FlashHeader operatingCodeHeader{};
    std::string tabuloImage;
    std::string operatingCodeImage;
    tabuloImage.reserve(kTabuloReserve);
    operatingCodeImage.reserve(kOperatingCodeReserve);
    if (!ReadHexFile(&tabuloHeader, &tabuloImage, &operatingCodeHeader, &operatingCodeImage))
        return kUpdateFailed;

    auto* tessaro = dynamic_cast<GKDXTessaroSource*>(m_source);
    // The commands below exist on the older interface's source only, so another kind of source
    // ends the update here.
    if (!GASSERT(tessaro != nullptr, L"The older interface's firmware goes to an older interface only"))
        return kUpdateFailed;
    tessaro->SendBareCommand();
    tessaro->PowerAlwaysOn();
    GKDXBrain* brain = FindKDXBrain();
    if (brain != nullptr) {
        brain->SetProgressText(m_source, GetStringByKey(L"IDSX_FIRMWAREUPDATER_CHECKING_TABULO"));
        brain->SetProgressValue(m_source, 0);
    }

    int32_t result = kUpdateSucceeded;
    if (m_tabuloVersion != 0.0) {
        // An unreadable answer gives version 0, which is below a positive file version, so the
        // image is then sent. Versions compare as numbers because the year comes first: 03.15.06
        // is 6.0315 and 01.02.07 is 7.0102.
        const double installed = GetInstalledTabuloVersion();
        if (installed >= m_tabuloVersion)
            m_tabuloSize = 0;
        else if (!UpdateTabulo(tabuloHeader, tabuloImage))
            result = kUpdateTabuloFailed;
    } else {
        m_tabuloSize = 0;
    }
    // The operating code is tried even after the Tabulo failed. If both fail, kUpdateFailed
    // replaces kUpdateTabuloFailed; if only the Tabulo fails, its own code is returned.
    if (m_firmwareVersion != 0.0 && !UpdateOperatingCode(operatingCodeHeader, operatingCodeImage))
        result = kUpdateFailed;
    return result;
}

// Two failures share the false result and differ in opened: false means that the file could not be
// opened, true that it is larger than kMaxFileBytes. ReadHexFile picks its reaction from that.
bool GFirmwareUpdaterTessaro::ReadFileBytes(const std::wstring& path, std::string* bytes, bool* opened) {
    bytes->clear();
    std::ifstream in(WideToUTF8String(path), std::ios::binary);
    *opened = static_cast<bool>(in);
    if (!in)
        return false;
    // The whole file in one read when its size is known, else piece by piece.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // Tested before the resize, so an oversized file never has memory set aside for it.
    if (size > static_cast<std::streamoff>(kMaxFileBytes))
        return false;
    if (size > 0) {
        bytes->resize(static_cast<size_t>(size));
        in.read(&(*bytes)[0], size);
        // Cut to what was really read, so a file that got shorter after its size was taken leaves
        // no zero bytes at the end.
        bytes->resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        return true;
    }
    // A failed seek or tell leaves the stream in a failed state, in which the reads below would
    // deliver nothing.
    in.clear();
    std::vector<char> chunk(64 * 1024);
    // The last, partly filled chunk makes read fail but still has a count, hence the second test.
    // 100000 bytes arrive as 65536 and then 34464.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        bytes->append(chunk.data(), static_cast<size_t>(in.gcount()));
        if (bytes->size() > kMaxFileBytes)
            return false;
    }
    return true;
}

// The output arguments are filled only when the whole file has passed the parser; on failure they
// stay as the caller had them.
bool GFirmwareUpdaterTessaro::ReadHexFile(FlashHeader* tabuloHeader, std::string* tabuloImage,
                                          FlashHeader* operatingCodeHeader, std::string* operatingCodeImage) {
    if (!GASSERT(tabuloHeader != nullptr && tabuloImage != nullptr && operatingCodeHeader != nullptr &&
                     operatingCodeImage != nullptr,
                 L"The firmware file needs somewhere to go"))
        return false;
    const std::wstring path = GetFirmwareFileFullPath();
    std::string bytes;
    bool opened = false;
    if (path.empty() || !ReadFileBytes(path, &bytes, &opened)) {
        // With an empty path nothing was opened, so that case goes on to the message for the user;
        // a file that is too large is only traced.
        if (opened) {
            Trace(L"The firmware file '" + path + L"' is too large to be one", kSourceFile, "ReadHexFile",
                  __LINE__);
            return false;
        }
        // This runs on the firmware thread: the box is shown on the GUI thread, once the queue
        // delivers again.
        std::wstring name = m_source->GetFirmwareFilePath();
        // With no file found there is no name to show, so the message gives the pattern that was
        // searched for.
        if (name.empty())
            name = m_source->GetFirmwareFilePattern();
        Trace(L"The firmware file '" + path + L"' cannot be opened", kSourceFile, "ReadHexFile", __LINE__);
        PostAsyncMessage(SAsyncMessage(kApplicationObjectID, kMsgShowTextBox,
                                       new std::wstring(ReplaceAllInString(
                                           GetStringByKey(L"IDSX_NO_FIRMWARE_FILE_FOUND"),
                                           GetStringByKey(L"IDSX_NO_FIRMWARE_FILE_FOUND_SUB"), name)),
                                       true),
                         kSourceFile, "ReadHexFile", __LINE__);
        return false;
    }
    GKDXBrain* brain = FindKDXBrain();
    if (brain != nullptr) {
        brain->SetProgressText(m_source, GetStringByKey(L"IDSX_FIRMWAREUPDATER_UPDATE_READING_FILE"));
        brain->SetProgressMaximum(m_source, ClampedSize(bytes.size()));
        brain->SetProgressValue(m_source, 0);
    }
    const size_t size = bytes.size();
    SFirmwareFile file;
    std::wstring problem;
    const bool read = ParseFirmwareFile(bytes, &file, &problem, [&](size_t lineNumber, size_t imageBytes) {
        if (brain == nullptr || lineNumber % kLinesPerMessage == 0)
            return;
        // The image bytes are set against the whole file's size, which includes the text header
        // and the flash-file headers, so the number left does not reach 0 here.
        SetProgressMessageRemaining(size > imageBytes ? size - imageBytes : 0);
        brain->SetProgressValue(m_source, static_cast<int32_t>(std::min<size_t>(imageBytes, INT32_MAX)));
    });
    // Taken over even from a refused file, whose images are not handed on. The sizes are the text
    // header's claims until SendImage puts the real image lengths in their place.
    m_firmwareVersion = file.firmwareVersion;
    m_tabuloVersion = file.tabuloVersion;
    m_operatingCodeSize = file.operatingCodeSize;
    m_tabuloSize = file.tabuloSize;
    if (!read) {
        Trace(L"The firmware file '" + path + L"' is refused: " + problem, kSourceFile, "ReadHexFile",
              __LINE__);
        return false;
    }
    *tabuloHeader = file.tabuloHeader;
    *operatingCodeHeader = file.operatingCodeHeader;
    *tabuloImage = std::move(file.tabuloImage);
    *operatingCodeImage = std::move(file.operatingCodeImage);
    return true;
}

// One exchange: old input is dropped, the command written, and the reply polled until it is
// complete or the attempts run out. On a timeout or a read error the bytes that did arrive stay in
// reply and count, and the two query methods parse them without looking at the result.
bool GFirmwareUpdaterTessaro::SendAndCollect(const std::string& command, const char* endText,
                                             std::string* reply, int32_t* count, int32_t timeoutSeconds,
                                             bool pings) {
    reply->clear();
    // Saved before count is cleared, since the same variable carries the expected length in and
    // the received length out.
    const int32_t expected = *count;
    *count = 0;
    GDeviceIO* device = Device();
    if (device == nullptr)
        return false;
    device->SetReadTimeout(m_replyTimeoutMS);
    // Late bytes of an earlier reply get one reply time to arrive before ClearIO drops them;
    // otherwise they could pass for the answer to this command.
    Pause(m_replyTimeoutMS);
    device->ClearIO();
    int32_t written = static_cast<int32_t>(command.size());
    const int32_t wrote = device->Write(reinterpret_cast<const uint8_t*>(command.data()), &written);
    Pause(kReadPauseMS);
    if (wrote != 0)
        return false;
    // With the 100 ms reply timeout and the 70 ms pause, 30 s become 30000 / 170 = 176 attempts.
    // The loop counts attempts, not elapsed time.
    const int32_t attempts = timeoutSeconds * 1000 / (m_replyTimeoutMS + kReadPauseMS);
    const std::string end = endText != nullptr ? endText : "";
    int32_t total = 0;
    bool complete = false;
    for (int32_t attempt = 0; attempt < attempts && !complete; ++attempt) {
        // The ping is repeated on each attempt, and its own write result is ignored: only a reply
        // or the end of the attempts matters.
        if (pings) {
            int32_t pingCount = static_cast<int32_t>(sizeof(kPing) - 1);
            device->Write(reinterpret_cast<const uint8_t*>(kPing), &pingCount);
        }
        Pause(kReadPauseMS);
        const int32_t available = device->BytesAvailable();
        if (available < 0) {
            *count = total;
            return false;
        }
        // Nothing there yet costs one attempt and is no error, unlike a negative count.
        if (available == 0)
            continue;
        uint8_t buffer[kReadChunk + 1];
        int32_t got = std::min<int32_t>(available, static_cast<int32_t>(kReadChunk));
        if (device->Read(buffer, &got, static_cast<int32_t>(kReadChunk)) != 0) {
            *count = total;
            return false;
        }
        if (got <= 0)
            continue;
        total += got;
        reply->append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(got));
        // The whole reply so far is tested, not just the new piece, because an answer may arrive
        // split over several reads.
        complete = endText == nullptr ? total >= expected : IsAnswered(*reply, end);
    }
    *count = total;
    return complete;
}

// Relies on the read timeout that SendAndCollect set for the image's header line; this method
// neither sets one nor pauses. At 100 ms, 70 s give 70000 / 101 = 693 reads. On failure reply is
// left untouched.
bool GFirmwareUpdaterTessaro::WaitForReply(int32_t timeoutSeconds, std::string* reply) {
    GDeviceIO* device = Device();
    if (device == nullptr)
        return false;
    const int32_t attempts = timeoutSeconds * 1000 / (m_replyTimeoutMS + 1);
    // The length of "; OK\r\n"; a longer reply is read on until its line end.
    int32_t remaining = static_cast<int32_t>(sizeof(kOKReply) - 1);
    std::string collected;
    for (int32_t attempt = 0; attempt < attempts; ++attempt) {
        uint8_t buffer[128];
        int32_t got = std::min<int32_t>(remaining, static_cast<int32_t>(sizeof(buffer)));
        if (device->Read(buffer, &got, static_cast<int32_t>(sizeof(buffer))) == 0 && got > 0) {
            collected.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(got));
            if (collected.find('\n') != std::string::npos) {
                *reply = collected;
                return true;
            }
            // Asks only for what an OK line still lacks: after 4 of its 6 bytes, 2 more. Once 6
            // have come without a line end it goes on byte by byte, so as not to read past the end
            // of the line.
            remaining = std::max(remaining - got, 1);
        }
    }
    return false;
}

// Sends one image in step with the interface: the header line must be answered before the first
// image line, and each line before the next. The real length replaces the size from the file's
// text header, and the bar's maximum is set again to match.
bool GFirmwareUpdaterTessaro::SendImage(bool operatingCode, const std::string& image) {
    const size_t length = image.size();
    std::string header;
    int32_t timeout = 0;
    int32_t weight = 0;
    if (operatingCode) {
        header = kOperatingCodeHeader;
        m_operatingCodeSize = ClampedSize(length);
        timeout = kOperatingCodeTimeoutS;
        weight = kOperatingCodeWeight;
    } else {
        header = kTabuloHeaderStart + std::to_string(length) + "\n";
        m_tabuloSize = ClampedSize(length);
        timeout = kTabuloTimeoutS;
        weight = kTabuloWeight;
    }
    GKDXBrain* brain = FindKDXBrain();
    SetProgressMessageRemaining(length);
    if (brain != nullptr)
        brain->SetProgressMaximum(m_source, TotalBytes());
    std::string reply;
    int32_t count = 0;
    // Also sets the device's read timeout, which the WaitForReply calls below depend on.
    if (!SendAndCollect(header, kOKReply, &reply, &count, timeout, false))
        return false;
    GDeviceIO* device = Device();
    size_t at = 0;
    size_t line = 0;
    while (at < length) {
        // Looked at before each line, so a stop takes effect between two lines and never in the
        // middle of one.
        if (!m_source->IsFirmwareUpdating()) {
            Trace(L"The firmware download was stopped", kSourceFile, "SendImage", __LINE__);
            return false;
        }
        const size_t newline = image.find('\n', at);
        // The line end is sent along with the line; a last line without one runs to the end of the
        // image.
        const size_t end = newline == std::string::npos ? length : newline + 1;
        int32_t written = static_cast<int32_t>(std::min<size_t>(end - at, INT32_MAX));
        if (device == nullptr ||
            device->Write(reinterpret_cast<const uint8_t*>(image.data() + at), &written) != 0)
            return false;
        at = end;
        // m_position is not reset between images, so the operating code goes on from where the
        // Tabulo ended. A Tabulo line of 45 bytes adds 4 x 45 = 180, an operating-code line of 45
        // bytes adds 45.
        const uint64_t position = static_cast<uint64_t>(m_position) + static_cast<uint64_t>(weight) * written;
        m_position = static_cast<uint32_t>(std::min<uint64_t>(position, UINT32_MAX));
        const bool last = at >= length;
        // Every hundredth line, and the last, so the bar ends at the total.
        if (line % kLinesPerMessage == 0 || last) {
            SetProgressMessageRemaining(length - at);
            if (brain != nullptr)
                brain->SetProgressValue(m_source,
                                        static_cast<int32_t>(std::min<uint32_t>(m_position, INT32_MAX)));
        }
        ++line;
        // The interface may restart without answering the last line.
        if (!WaitForReply(timeout, &reply) && !last) {
            if (brain != nullptr)
                brain->SetProgressMessage(m_source,
                                          GetStringByKey(L"IDSX_FIRMWAREUPDATER_STATUS_ERROR_WRITING"));
            return false;
        }
        Pause(kLinePauseMS);
    }
    return true;
}

// Both checks come before the first byte is sent, and each clears m_tabuloSize when it fails. A
// failure inside SendImage keeps the size, because m_position may already have moved.
bool GFirmwareUpdaterTessaro::UpdateTabulo(const FlashHeader& header, const std::string& image) {
    // An image not sent counts nothing towards the bar.
    if (!CheckFlashHeader(header)) {
        Trace(L"The Tabulo image's flash-file header is wrong", kSourceFile, "UpdateTabulo", __LINE__);
        m_tabuloSize = 0;
        return false;
    }
    GKDXBrain* brain = FindKDXBrain();
    if (brain != nullptr)
        brain->SetProgressText(m_source, GetStringByKey(L"IDSX_FIRMWAREUPDATER_UPDATE_TABULO"));
    const int32_t room = GetTabuloRoom();
    // Half the header's data size must be strictly below the room: a size of 100000 needs at least
    // 50001. A room of 0, which also stands for an unreadable answer, refuses any image.
    if (!(static_cast<int64_t>(FlashDataSize(header) / 2) < room)) {
        Trace(L"The interface has no room for the Tabulo image", kSourceFile, "UpdateTabulo", __LINE__);
        m_tabuloSize = 0;
        return false;
    }
    if (!SendImage(false, image))
        return false;
    if (brain != nullptr)
        brain->SetProgressMessage(m_source, GetStringByKey(L"IDSX_FIRMWAREUPDATER_WAITING_FOR_TABULO"));
    // Gives the interface 6 seconds after the last line; without them the reset for the operating
    // code could follow at once.
    Pause(kTabuloSettleMS);
    return true;
}

// Takes the 8 characters after the colon: "DATE:03.15.06" gives "03.15.06" and so 6.0315. A reply
// that is cut short leaves fewer than 8, which ParseTabuloVersion turns into 0.
double GFirmwareUpdaterTessaro::GetInstalledTabuloVersion() {
    std::string reply;
    int32_t count = kTabuloVersionBytes;
    SendAndCollect(kTabuloVersionCommand, kDateReply, &reply, &count, kQueryTimeoutS, false);
    const size_t colon = reply.find(':');
    const size_t from = colon == std::string::npos ? 0 : colon + 1;
    return ParseTabuloVersion(reply.substr(std::min(from, reply.size()), 8));
}

// The room is the last number of the reply, without its fraction. Fewer than two numbers, a
// negative one or NaN all give 0, which makes UpdateTabulo refuse the image.
int32_t GFirmwareUpdaterTessaro::GetTabuloRoom() {
    std::string reply;
    int32_t count = kTabuloRoomBytes;
    SendAndCollect(kTabuloRoomCommand, nullptr, &reply, &count, kQueryTimeoutS, false);
    std::vector<double> values;
    ParseTessaroBlock(reply.c_str(), &values);
    if (values.size() < 2)
        return 0;
    const double room = std::trunc(values.back());
    // Written as a negated comparison so that NaN ends here too and never reaches the integer
    // cast.
    if (!(room > 0.0))
        return 0;
    return room >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(room);
}

// Pings while it waits, unlike the other exchanges, and is done once the collected reply ends in a
// line end.
bool GFirmwareUpdaterTessaro::SendResetAll() {
    std::string reply;
    int32_t count = 0;
    return SendAndCollect(kResetAllCommand, kOKReply, &reply, &count, kQueryTimeoutS, true);
}

// The header is checked before the reset, so an unusable image leaves the interface as it was.
// From SendResetAll on, the device has been acted upon even if this returns false.
bool GFirmwareUpdaterTessaro::UpdateOperatingCode(const FlashHeader& header, const std::string& image) {
    if (!CheckFlashHeader(header)) {
        Trace(L"The operating code's flash-file header is wrong", kSourceFile, "UpdateOperatingCode",
              __LINE__);
        return false;
    }
    GKDXBrain* brain = FindKDXBrain();
    if (brain != nullptr)
        brain->SetProgressText(
            m_source, ReplaceAllInString(GetStringByKey(L"IDSX_FIRMWAREUPDATER_UPDATE_TYPE_FIRMWARE"),
                                         GetStringByKey(L"IDSX_FIRMWAREUPDATER_UPDATE_TYPE_FIRMWARE_SUB"),
                                         m_source->GetSourceDescription(false)));
    if (!SendResetAll())
        return false;
    bool result = SendImage(true, image);
    // On any port but USB a fully sent image is not yet success: the connection must answer a test
    // first. Up to 30 tries, with a second's pause after each failed one, give the interface about
    // half a minute plus the time the tests take.
    if (result && m_source->GetPortType() != GPortRef::kPortUSB) {
        if (brain != nullptr)
            brain->SetProgressText(m_source, GetStringByKey(L"IDSX_FIRMWAREUPDATER_SERIAL_MSG"));
        result = false;
        for (int32_t tries = 0; tries < kSerialTries && !result; ++tries) {
            if (m_source->KDXTestConnection() == 0)
                result = true;
            else
                Pause(kSerialTryPauseMS);
        }
    }
    return result;
}
