#pragma once
// The older multi-channel interface's firmware update: one file beside the program carries a short
// text header and up to two images, the calculator program the interface stores (Tabulo) and the
// interface's own operating code, each a 78-byte flash-file header followed by Intel HEX lines up to
// the end record. Every line of the file is checked before anything is sent; the images then go out
// line by line, each line answered before the next. Runs on the firmware-update thread, which holds
// the source's device lock; progress goes to the brain's record of the source.

#include "collect/framework/GFirmwareUpdater.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class GDeviceIO;

class GFirmwareUpdaterTessaro : public GFirmwareUpdater {
public:
    static constexpr size_t kFlashHeaderSize = 78;
    using FlashHeader = std::array<uint8_t, kFlashHeaderSize>;
    // A file larger than this is no firmware file (the two images together take well under 2 MB).
    static constexpr size_t kMaxFileBytes = 16u * 1024u * 1024u;

    // What a firmware file holds. A version of 0 means the file carries no such image.
    struct SFirmwareFile {
        double firmwareVersion = 0.0;
        double tabuloVersion = 0.0;
        uint32_t operatingCodeSize = 0; // as the text header gives them
        uint32_t tabuloSize = 0;
        FlashHeader tabuloHeader{};
        std::string tabuloImage; // the image lines as the file has them, line ends included
        FlashHeader operatingCodeHeader{};
        std::string operatingCodeImage;
    };
    // Called after each image line read: the line's number (1-based) and the image bytes read so far.
    using ReadProgress = std::function<void(size_t lineNumber, size_t imageBytes)>;

    // The file's bytes, in memory; false when it cannot be opened (opened set to false) or is larger
    // than any firmware file.
    static bool ReadFileBytes(const std::wstring& path, std::string* bytes, bool* opened);
    // Reads a whole firmware file. False, with the reason in problem, when an image the versions
    // announce has no full flash-file header, ends before its end record, or holds a line that is no
    // well-formed Intel HEX record with a good checksum.
    static bool ParseFirmwareFile(const std::string& bytes, SFirmwareFile* file, std::wstring* problem,
                                  const ReadProgress& progress = {});
    // One Intel HEX record without its line end: ":", then byte count, address, type, data and
    // checksum as hexadecimal pairs, the byte count matching and all bytes summing to 0 modulo 256.
    static bool IsIntelHexRecord(const char* text, size_t length);
    // "**TIFL**" at 0, 0x01 at 10, 0x88 at 11, "B" at 48 and "#" or ")" at 49.
    static bool CheckFlashHeader(const FlashHeader& header);
    // The little-endian data size at byte 74.
    static uint32_t FlashDataSize(const FlashHeader& header);
    // "mm.dd.yy" as yy.mmdd ("03.15.06" is 6.0315); shorter than 8 characters gives 0.
    static double ParseTabuloVersion(const std::string& text);

    explicit GFirmwareUpdaterTessaro(GKDXSource* source);

    // 0 success (also when nothing needed sending), 1 the file cannot be used or the operating code
    // failed, 2 the Tabulo failed.
    int32_t DoFirmwareUpdate() override;

    // The progress bar's end: each Tabulo byte counts 4 times, each operating-code byte once.
    uint32_t TotalBytes() const;
    uint32_t GetProgressPosition() const { return m_position; }

protected:
    // Both headers' and images' contents from the source's firmware file; false (and, for a missing
    // file, the message to the user) when it cannot be used.
    bool ReadHexFile(FlashHeader* tabuloHeader, std::string* tabuloImage, FlashHeader* operatingCodeHeader,
                     std::string* operatingCodeImage);
    // Writes the command and collects the reply: with no end text until count bytes came, with "; OK"
    // once a reply ends in "\n", with "DATE:mm.dd.yy" once "DATE:" and 8 characters came. count goes
    // in as the bytes expected and comes out as the bytes received.
    bool SendAndCollect(const std::string& command, const char* endText, std::string* reply, int32_t* count,
                        int32_t timeoutSeconds, bool pings);
    // One reply line (ending in "\n") within the time.
    bool WaitForReply(int32_t timeoutSeconds, std::string* reply);
    bool SendImage(bool operatingCode, const std::string& image);
    bool UpdateTabulo(const FlashHeader& header, const std::string& image);
    bool UpdateOperatingCode(const FlashHeader& header, const std::string& image);
    double GetInstalledTabuloVersion();
    int32_t GetTabuloRoom();
    bool SendResetAll();

    // The firmware file, with its folder; empty when none was found.
    virtual std::wstring GetFirmwareFileFullPath() const;
    virtual void Pause(int32_t milliseconds);

private:
    GDeviceIO* Device() const;
    void SetProgressMessageRemaining(size_t remaining);

    int32_t m_replyTimeoutMS = 100;
    uint32_t m_position = 0;
    uint32_t m_operatingCodeSize = 0;
    uint32_t m_tabuloSize = 0;
    double m_firmwareVersion = 0.0;
    double m_tabuloVersion = 0.0;
    std::wstring m_remainingText;
    std::wstring m_remainingPlaceholder;
};
