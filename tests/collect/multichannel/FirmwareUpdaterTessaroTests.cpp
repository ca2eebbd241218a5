// The older interface's firmware: the file's text header, flash-file headers and Intel HEX lines
// (every line checked before anything is sent), then the download to a scripted interface that
// answers each image line: what is sent and in which order, the progress, and each way it fails.
#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GFirmwareUpdaterTessaro.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GPortRef.h"

#include "TessaroPtyPeer.h"
#include "TessaroTestDevice.h"
#include "TessaroTestSource.h"
#include "TestSupport.h"
#include "collect/brain/AutoSetupTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Updater = GFirmwareUpdaterTessaro;

const char kOK[] = "; OK\r\n";

std::string Fixture(const std::string& name) {
    return ReadTestFile(FixturePath("firmware/" + name));
}

// A flash-file header that passes the check, with the data size.
std::string FlashHeaderBytes(uint32_t dataSize) {
    std::string header(78, '\0');
    header.replace(0, 8, "**TIFL**");
    header[10] = '\x01';
    header[11] = '\x88';
    header[48] = 'B';
    header[49] = '#';
    for (int i = 0; i < 4; ++i)
        header[74 + i] = static_cast<char>((dataSize >> (8 * i)) & 0xFF);
    return header;
}

std::string TextHeader(const std::string& firmware, const std::string& tabulo) {
    return "a\nb\nc\nFirmwareVersion:" + firmware + "\nTabuloVersion: " + tabulo +
           "\nFirmwareOSSizeBytes:10\nTabuloSizeBytes:20\n";
}

const std::string kGoodLine = ":0400100001020304E2\r\n";
const std::string kEndLine = ":00000001FF\r\n";

// The image lines of a whole file text, split after each "\n".
std::vector<std::string> Lines(const std::string& image) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < image.size();) {
        const size_t end = std::min(image.find('\n', at), image.size() - 1) + 1;
        lines.push_back(image.substr(at, end - at));
        at = end;
    }
    return lines;
}

} // namespace

TEST(FirmwareFileTessaro, IntelHexRecordsAreCheckedByFormAndChecksum) {
    struct Case {
        const char* line;
        bool good;
    };
    const Case cases[] = {
        {":0400100001020304E2", true},
        {":00000001FF", true},
        {":0400100001020304e2", true},  // lower-case digits
        {":0400100001020304E3", false}, // checksum
        {":0500100001020304E2", false}, // count does not match the data
        {":0400100001020304E", false},  // odd digit count
        {":04001000010203G4E2", false}, // not hexadecimal
        {"04001000010203044E2", false}, // no ":"
        {":00000001", false},           // too short for a record
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Updater::IsIntelHexRecord(c.line, std::strlen(c.line)), c.good);
    }
}

TEST(FirmwareFileTessaro, FlashHeaderChecksTheMarkedBytesAndReadsTheSize) {
    struct Case {
        size_t offset;
        char value;
        bool good;
    };
    const Case cases[] = {
        {49, ')', true},  {49, '#', true},  {11, '\x89', false}, {10, '\x02', false},
        {48, 'C', false}, {49, '!', false}, {3, 'X', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        std::string bytes = FlashHeaderBytes(0x01020304);
        bytes[c.offset] = c.value;
        Updater::FlashHeader header{};
        std::copy(bytes.begin(), bytes.end(), header.begin());
        EXPECT_EQ(Updater::CheckFlashHeader(header), c.good);
        EXPECT_EQ(Updater::FlashDataSize(header), 0x01020304u);
    }
}

TEST(FirmwareFileTessaro, TabuloVersionsReadYearThenMonthAndDay) {
    EXPECT_DOUBLE_EQ(Updater::ParseTabuloVersion("03.15.06"), 6.0315);
    EXPECT_DOUBLE_EQ(Updater::ParseTabuloVersion("12.31.99"), 99.1231);
    EXPECT_EQ(Updater::ParseTabuloVersion("03.15.0"), 0.0);
    EXPECT_EQ(Updater::ParseTabuloVersion(""), 0.0);
    EXPECT_EQ(Updater::ParseTabuloVersion("00.00.00"), 0.0);
}

TEST(FirmwareFileTessaro, BothImagesAndTheTextHeaderAreRead) {
    const std::string bytes = Fixture("base-tb6.2-both.hex");
    Updater::SFirmwareFile file;
    std::wstring problem;
    size_t calls = 0;
    size_t lastBytes = 0;
    ASSERT_TRUE(Updater::ParseFirmwareFile(bytes, &file, &problem, [&](size_t line, size_t imageBytes) {
        ++calls;
        EXPECT_EQ(line, calls);
        EXPECT_GT(imageBytes, lastBytes);
        lastBytes = imageBytes;
    })) << problem;
    EXPECT_DOUBLE_EQ(file.firmwareVersion, 6.2);
    EXPECT_DOUBLE_EQ(file.tabuloVersion, 6.0315);
    EXPECT_EQ(file.operatingCodeSize, 256u) << "leading 0: octal";
    EXPECT_EQ(file.tabuloSize, 180u);
    EXPECT_TRUE(Updater::CheckFlashHeader(file.tabuloHeader));
    EXPECT_EQ(Updater::FlashDataSize(file.tabuloHeader), 2000u);
    EXPECT_EQ(Lines(file.tabuloImage).size(), 6u);
    EXPECT_EQ(Lines(file.operatingCodeImage).size(), 9u);
    EXPECT_EQ(Lines(file.operatingCodeImage).back(), kEndLine);
    EXPECT_EQ(calls, 15u);
    EXPECT_EQ(lastBytes, file.tabuloImage.size() + file.operatingCodeImage.size());
    // The images are the file's own text, line ends included.
    EXPECT_NE(bytes.find(file.tabuloImage), std::string::npos);
    EXPECT_NE(bytes.find(file.operatingCodeImage), std::string::npos);

    ASSERT_TRUE(Updater::ParseFirmwareFile(Fixture("base-tb6.1-os.hex"), &file, &problem)) << problem;
    EXPECT_EQ(file.tabuloVersion, 0.0);
    EXPECT_TRUE(file.tabuloImage.empty());
    EXPECT_EQ(file.operatingCodeSize, 512u) << "0x: hexadecimal";
}

TEST(FirmwareFileTessaro, DamagedOrShortFilesAreRefused) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string os = TextHeader("6.1", "00.00.00");
    const std::string both = TextHeader("6.1", "03.15.06");
    const Case cases[] = {
        {"damaged fixture", Fixture("base-tb6.1-damaged.hex")},
        {"cut fixture", Fixture("base-tb6.1-cut.hex")},
        {"flash header cut short", os + FlashHeaderBytes(0).substr(0, 77)},
        {"no end record", os + FlashHeaderBytes(0) + kGoodLine + kGoodLine},
        {"a blank line in the image", os + FlashHeaderBytes(0) + kGoodLine + "\r\n" + kEndLine},
        {"text after the end record's start", os + FlashHeaderBytes(0) + kGoodLine + ":00000001FFxx\r\n"},
        {"the second image missing", both + FlashHeaderBytes(0) + kGoodLine + kEndLine},
        {"empty", ""},
        {"text header cut short", "a\nb\nc\nFirmwareVersion:0\nTabuloVersion: 00.00.00\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Updater::SFirmwareFile file;
        std::wstring problem;
        EXPECT_FALSE(Updater::ParseFirmwareFile(c.bytes, &file, &problem));
        EXPECT_FALSE(problem.empty());
    }
    // Neither image announced: nothing to read, nothing wrong.
    Updater::SFirmwareFile file;
    EXPECT_TRUE(Updater::ParseFirmwareFile(TextHeader("0", "00.00.00"), &file, nullptr));
}

TEST(FirmwareFileTessaro, LinesOfAnyLengthAreReadWhole) {
    // 255 data bytes: a 521-character record.
    std::string record = ":FF000000";
    uint32_t sum = 0xFF;
    for (int i = 0; i < 255; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", i);
        record += pair;
        sum += static_cast<uint32_t>(i);
    }
    char check[3];
    std::snprintf(check, sizeof check, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
    record += check;
    record += "\n";
    Updater::SFirmwareFile file;
    std::wstring problem;
    ASSERT_TRUE(Updater::ParseFirmwareFile(TextHeader("6.1", "x") + FlashHeaderBytes(0) + record + kEndLine,
                                           &file, &problem))
        << problem;
    EXPECT_EQ(Lines(file.operatingCodeImage).front(), record);
}

namespace {

// The interface's side of a download: every write kept as written; the Tabulo version and room
// queries, the reset, the image headers and each image line answered as scripted; other commands go to
// the scripted interface beneath (the status of the connection test).
class FirmwarePeer : public TessaroTestDevice {
public:
    std::string tabuloDate = "DATE:00.00.00";
    double room = 50000;
    bool answerHeaders = true;
    bool answerReset = true;
    int32_t silentLine = -1; // 0-based image line left without an answer
    bool splitReplies = false;

    std::vector<std::string> Pieces() const {
        std::lock_guard<std::mutex> lock(fMutex);
        return fPieces;
    }
    int32_t ImageLines() const {
        std::lock_guard<std::mutex> lock(fMutex);
        return fImageLines;
    }
    std::string AllWritten() const {
        std::string all;
        for (const std::string& piece : Pieces())
            all += piece;
        return all;
    }

protected:
    int32_t OSWrite(const uint8_t* bytes, int32_t count) override {
        const std::string piece(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
        {
            std::lock_guard<std::mutex> lock(fMutex);
            fPieces.push_back(piece);
            if (piece == "s{201,955,3,2}\r") {
                // A "|" splits the reply into two deliveries.
                const size_t cut = tabuloDate.find('|');
                fChunks.push_back(tabuloDate.substr(0, cut));
                if (cut != std::string::npos)
                    fChunks.push_back(tabuloDate.substr(cut + 1));
                return 0;
            }
            if (piece == "s{201,1,0,0,83.1}\r") {
                std::string block = TessaroTestDevice::MakeReplyBlock({1, 0, 0, room}) + "\r\n";
                block.resize(117, ' ');
                fChunks.push_back(block);
                return 0;
            }
            if (piece == ";\n")
                return 0;
            if (piece.rfind("\n; ResetALL", 0) == 0) {
                if (answerReset)
                    fChunks.push_back(kOK);
                return 0;
            }
            if (piece.rfind("; Fenwo", 0) == 0) {
                if (answerHeaders)
                    fChunks.push_back(kOK);
                return 0;
            }
            if (!piece.empty() && piece[0] == ':') {
                const int32_t line = fImageLines++;
                if (line == silentLine)
                    return 0;
                if (splitReplies) {
                    fChunks.push_back("; O");
                    fChunks.push_back("K\r\n");
                } else {
                    fChunks.push_back(kOK);
                }
                return 0;
            }
        }
        return TessaroTestDevice::OSWrite(bytes, count);
    }
    int32_t OSRead(uint8_t* buffer, int32_t* count, int32_t timeoutMS) override {
        {
            std::lock_guard<std::mutex> lock(fMutex);
            if (!fChunks.empty()) {
                std::string& front = fChunks.front();
                const size_t n = std::min(front.size(), static_cast<size_t>(std::max(*count, 0)));
                std::copy_n(front.begin(), n, buffer);
                front.erase(0, n);
                if (front.empty())
                    fChunks.pop_front();
                *count = static_cast<int32_t>(n);
                return 0;
            }
        }
        return TessaroTestDevice::OSRead(buffer, count, timeoutMS > 0 ? 0 : timeoutMS);
    }
    int32_t OSBytesAvailable() override {
        {
            std::lock_guard<std::mutex> lock(fMutex);
            if (!fChunks.empty())
                return static_cast<int32_t>(fChunks.front().size());
        }
        return TessaroTestDevice::OSBytesAvailable();
    }
    int32_t OSClearIO() override {
        {
            std::lock_guard<std::mutex> lock(fMutex);
            fChunks.clear();
        }
        return TessaroTestDevice::OSClearIO();
    }

private:
    mutable std::mutex fMutex;
    std::vector<std::string> fPieces;
    std::deque<std::string> fChunks;
    int32_t fImageLines = 0;
};

// The updater on a file the test names, its pauses noted instead of slept.
class TestUpdater : public GFirmwareUpdaterTessaro {
public:
    TestUpdater(GKDXSource* source, std::string path)
        : GFirmwareUpdaterTessaro(source), fPath(std::move(path)) {}
    std::vector<int32_t> pauses;

protected:
    std::wstring GetFirmwareFileFullPath() const override { return UTF8ToWideString(fPath); }
    void Pause(int32_t milliseconds) override { pauses.push_back(milliseconds); }

private:
    std::string fPath;
};

// An application that keeps the texts it is asked to show.
class BoxApplication : public TestApplication {
public:
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgShowTextBox && data != nullptr)
            shown.push_back(*static_cast<const std::wstring*>(data));
        return TestApplication::Message(messageID, data);
    }
    std::vector<std::wstring> shown;
};

class FirmwareDownloadTessaro : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_FIRMWAREUPDATER_BYTES_REMAINING", text))
            OSInitResourceStrings();
        Open(GPortRef::kPortUSB);
    }
    void TearDown() override { DeleteAllPendingMessages(); }
    void Open(int32_t portType) {
        if (fSource != nullptr)
            fBrain.DestroyKDXSource(fSource->GetID(), false);
        auto peer = std::make_unique<FirmwarePeer>();
        fPeer = peer.get();
        fSource = static_cast<TessaroTestSource*>(
            fBrain.AddSource(std::make_unique<TessaroTestSource>(&fBrain, std::move(peer))));
        ASSERT_NE(fSource, nullptr);
        const GPortRef port(portType, L"tessaro-a", L"tessaro-a", GPortRef::kMakerVendorID, 1);
        fSource->SetPortRef(port);
        fSource->OpenDevice(port);
        ASSERT_TRUE(fSource->IsDeviceOpen());
        fSource->SetFirmwareUpdating(true);
        fBrain.AddProgressRecord(fSource);
    }
    int32_t Run(const std::string& path) {
        fUpdater = std::make_unique<TestUpdater>(fSource, path);
        return fUpdater->DoFirmwareUpdate();
    }
    int32_t RunFixture(const std::string& name) { return Run(FixturePath("firmware/" + name)); }
    // A fixture with its bytes changed, as a file of its own.
    std::string Variant(const std::string& name, const std::function<void(std::string&)>& change) {
        std::string bytes = Fixture(name);
        change(bytes);
        return WriteTestFile(MakeTestFolder("firmware-variant") + "/base-tb9.hex", bytes);
    }
    std::vector<std::string> ImagePieces() const {
        std::vector<std::string> lines;
        for (const std::string& piece : fPeer->Pieces())
            if (!piece.empty() && piece[0] == ':')
                lines.push_back(piece);
        return lines;
    }
    size_t Count(const std::string& piece) const {
        const std::vector<std::string> pieces = fPeer->Pieces();
        return static_cast<size_t>(std::count(pieces.begin(), pieces.end(), piece));
    }
    long SecondPauses() const { return std::count(fUpdater->pauses.begin(), fUpdater->pauses.end(), 1000); }
    SFirmwareProgress Progress() const { return fBrain.GetProgressRecord(fSource); }

    BoxApplication fApp;
    GKDXBrain fBrain{&fApp};
    TessaroTestSource* fSource = nullptr;
    FirmwarePeer* fPeer = nullptr;
    std::unique_ptr<TestUpdater> fUpdater;
};

} // namespace

TEST_F(FirmwareDownloadTessaro, OperatingCodeAloneGoesLineByLineAndTheBarEndsAtTheTotal) {
    Updater::SFirmwareFile file;
    ASSERT_TRUE(Updater::ParseFirmwareFile(Fixture("base-tb6.1-os.hex"), &file, nullptr));
    EXPECT_EQ(RunFixture("base-tb6.1-os.hex"), 0);
    const std::vector<std::string> pieces = fPeer->Pieces();
    ASSERT_GE(pieces.size(), 4u);
    // Power always on goes after a bare command of its own.
    EXPECT_EQ(std::vector<std::string>(pieces.begin(), pieces.begin() + 3),
              (std::vector<std::string>{"s\r", "s\r", "s{102,-1}\r"}));
    EXPECT_EQ(Count("s{201,955,3,2}\r"), 0u) << "no Tabulo in the file: no query";
    EXPECT_EQ(Count("\n; ResetALL ResetAll ResetAll ResetAll \n"), 1u);
    EXPECT_EQ(Count("; Fenwo Base Code - Hi Orvel\n"), 1u);
    EXPECT_EQ(ImagePieces(), Lines(file.operatingCodeImage)) << "each line as the file has it";
    const uint32_t total = static_cast<uint32_t>(file.operatingCodeImage.size());
    EXPECT_EQ(fUpdater->TotalBytes(), total) << "only the operating-code bytes count";
    const SFirmwareProgress progress = Progress();
    EXPECT_EQ(progress.m_maximum, total);
    EXPECT_EQ(progress.m_value, static_cast<int32_t>(total));
    const std::vector<int32_t>& pauses = fUpdater->pauses;
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 10), static_cast<long>(ImagePieces().size()));
}

TEST_F(FirmwareDownloadTessaro, AnOlderTabuloGoesFirstAndCountsFourTimes) {
    Updater::SFirmwareFile file;
    ASSERT_TRUE(Updater::ParseFirmwareFile(Fixture("base-tb6.2-both.hex"), &file, nullptr));
    fPeer->tabuloDate = "DATE:03.14.06";
    EXPECT_EQ(RunFixture("base-tb6.2-both.hex"), 0);
    const std::string header = "; Fenwo User Image " + std::to_string(file.tabuloImage.size()) + "\n";
    const std::vector<std::string> pieces = fPeer->Pieces();
    const auto tabulo = std::find(pieces.begin(), pieces.end(), header);
    const auto reset = std::find(pieces.begin(), pieces.end(), "\n; ResetALL ResetAll ResetAll ResetAll \n");
    ASSERT_NE(tabulo, pieces.end());
    EXPECT_LT(tabulo, reset) << "the Tabulo before the operating code";
    std::vector<std::string> expected = Lines(file.tabuloImage);
    for (const std::string& line : Lines(file.operatingCodeImage))
        expected.push_back(line);
    EXPECT_EQ(ImagePieces(), expected);
    const uint32_t total =
        static_cast<uint32_t>(file.tabuloImage.size() * 4 + file.operatingCodeImage.size());
    EXPECT_EQ(fUpdater->TotalBytes(), total);
    EXPECT_EQ(Progress().m_value, static_cast<int32_t>(total));
    EXPECT_EQ(Progress().m_maximum, total);
    EXPECT_NE(std::find(fUpdater->pauses.begin(), fUpdater->pauses.end(), 6000), fUpdater->pauses.end())
        << "the interface is given time to store the Tabulo";
}

TEST_F(FirmwareDownloadTessaro, TheTabuloIsLeftWhenCurrentOrWithoutRoom) {
    struct Case {
        const char* name;
        std::string date;
        double room;
        int32_t result;
        bool roomAsked;
    };
    // The file's Tabulo is 03.15.06 (6.0315) with 2000 data bytes: half of it must be below the room.
    const Case cases[] = {
        {"the same version installed", "DATE:03.15.06", 50000, 0, false},
        // The query waits for all 8 characters after "DATE:".
        {"the same version in two pieces", "DATE:03.|15.06", 50000, 0, false},
        {"a newer version installed", "DATE:01.01.07", 50000, 0, false},
        {"room for 999 of 1000", "DATE:00.00.00", 999, 2, true},
        {"room for exactly 1000", "DATE:00.00.00", 1000, 2, true},
        {"no version reply", "", 50000, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(GPortRef::kPortUSB);
        fPeer->tabuloDate = c.date;
        fPeer->room = c.room;
        Updater::SFirmwareFile file;
        ASSERT_TRUE(Updater::ParseFirmwareFile(Fixture("base-tb6.2-both.hex"), &file, nullptr));
        const int32_t result = RunFixture("base-tb6.2-both.hex");
        if (c.date.empty()) {
            // No reply reads as no Tabulo installed: it is sent.
            EXPECT_EQ(result, 0);
            continue;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Count("s{201,1,0,0,83.1}\r") == 1, c.roomAsked);
        EXPECT_EQ(ImagePieces(), Lines(file.operatingCodeImage)) << "only the operating code is sent";
        EXPECT_EQ(fUpdater->TotalBytes(), file.operatingCodeImage.size());
    }
}

TEST_F(FirmwareDownloadTessaro, AFileWithoutImagesSendsOnlyTheBareAndPowerCommands) {
    const std::string path =
        WriteTestFile(MakeTestFolder("firmware-empty") + "/base-tb1.hex", TextHeader("0", "00.00.00"));
    EXPECT_EQ(Run(path), 0);
    EXPECT_EQ(fPeer->Pieces(), (std::vector<std::string>{"s\r", "s\r", "s{102,-1}\r"}));
}

TEST_F(FirmwareDownloadTessaro, AnUnusableFileIsRefusedBeforeAnythingIsSent) {
    for (const char* name : {"base-tb6.1-damaged.hex", "base-tb6.1-cut.hex"}) {
        SCOPED_TRACE(name);
        Open(GPortRef::kPortUSB);
        TraceCapture traces;
        EXPECT_EQ(RunFixture(name), 1);
        EXPECT_TRUE(fPeer->Pieces().empty());
        EXPECT_NE(traces.Text().find(L"refused"), std::wstring::npos);
    }
}

TEST_F(FirmwareDownloadTessaro, AMissingFileIsToldOnTheGUIThread) {
    StScriptMessageBoxes boxes;
    TraceCapture traces;
    EXPECT_EQ(Run(MakeTestFolder("firmware-none") + "/base-tb6.1.hex"), 1);
    EXPECT_TRUE(fPeer->Pieces().empty());
    EXPECT_TRUE(boxes.Requests().empty()) << "no box from the firmware thread";
    ASSERT_TRUE(IsMessageIdQueued(kMsgShowTextBox));
    DeliverAllPendingMessages();
    ASSERT_EQ(fApp.shown.size(), 1u);
    EXPECT_EQ(fApp.shown[0],
              ReplaceAllInString(GetStringByKey(L"IDSX_NO_FIRMWARE_FILE_FOUND"),
                                 GetStringByKey(L"IDSX_NO_FIRMWARE_FILE_FOUND_SUB"),
                                 fSource->GetFirmwareFilePath().empty() ? fSource->GetFirmwareFilePattern()
                                                                        : fSource->GetFirmwareFilePath()));
}

TEST_F(FirmwareDownloadTessaro, ALineWithoutAnswerStopsTheDownloadUnlessItIsTheLast) {
    Updater::SFirmwareFile file;
    ASSERT_TRUE(Updater::ParseFirmwareFile(Fixture("base-tb6.1-os.hex"), &file, nullptr));
    const int32_t lines = static_cast<int32_t>(Lines(file.operatingCodeImage).size());

    fPeer->silentLine = 3;
    EXPECT_EQ(RunFixture("base-tb6.1-os.hex"), 1);
    EXPECT_EQ(ImagePieces().size(), 4u) << "nothing after the unanswered line";
    EXPECT_EQ(Progress().m_message, GetStringByKey(L"IDSX_FIRMWAREUPDATER_STATUS_ERROR_WRITING"));

    Open(GPortRef::kPortUSB);
    fPeer->silentLine = lines - 1;
    EXPECT_EQ(RunFixture("base-tb6.1-os.hex"), 0) << "the interface may restart without answering the end";
    EXPECT_EQ(ImagePieces().size(), static_cast<size_t>(lines));
}

TEST_F(FirmwareDownloadTessaro, ARepliesInTwoPiecesIsWaitedForToItsLineEnd) {
    fPeer->splitReplies = true;
    EXPECT_EQ(RunFixture("base-tb6.1-os.hex"), 0);
    EXPECT_EQ(fPeer->ImageLines(), 13);
}

TEST_F(FirmwareDownloadTessaro, NoImageIsSentWithoutItsHeaderCheckOrItsOK) {
    struct Case {
        const char* name;
        size_t headerByte; // in the operating code's flash header; 0: unchanged
        char value;
        bool answerReset;
        bool answerHeaders;
    };
    const Case cases[] = {
        {"header byte 11 is 0x89", 11, '\x89', true, true},
        {"no OK to the reset", 0, 0, false, true},
        {"no OK to the image header", 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(GPortRef::kPortUSB);
        fPeer->answerReset = c.answerReset;
        fPeer->answerHeaders = c.answerHeaders;
        const std::string path = Variant("base-tb6.1-os.hex", [&](std::string& bytes) {
            if (c.headerByte != 0)
                bytes[bytes.find("**TIFL**") + c.headerByte] = c.value;
        });
        EXPECT_EQ(Run(path), 1);
        EXPECT_TRUE(ImagePieces().empty());
    }
}

TEST_F(FirmwareDownloadTessaro, ClearingTheUpdatingFlagStopsTheDownload) {
    fSource->SetFirmwareUpdating(false);
    EXPECT_EQ(RunFixture("base-tb6.1-os.hex"), 1);
    EXPECT_TRUE(ImagePieces().empty());
}

TEST_F(FirmwareDownloadTessaro, OverSerialTheInterfaceMustAnswerAgain) {
    Open(GPortRef::kPortSerial);
    TraceCapture traces;
    EXPECT_EQ(RunFixture("base-tb6.1-os.hex"), 1) << "no status within 30 tries";
    EXPECT_EQ(SecondPauses(), 30);
    EXPECT_GE(Count("s{7}\r"), 30u);
    EXPECT_EQ(Progress().m_title, GetStringByKey(L"IDSX_FIRMWAREUPDATER_SERIAL_MSG"));

    Open(GPortRef::kPortSerial);
    std::vector<double> status(17, 0.0);
    status[0] = 6.1;
    status[1] = 3;
    status[3] = 8888;
    status[16] = 4711;
    fPeer->SetReply("s{7}\r", TessaroPtyPeer::MakeStatusReply(status));
    EXPECT_EQ(RunFixture("base-tb6.1-os.hex"), 0);
    EXPECT_EQ(SecondPauses(), 0) << "the first try passed";
    EXPECT_GE(Count("s{7}\r"), 1u);

    Open(GPortRef::kPortUSB);
    EXPECT_EQ(RunFixture("base-tb6.1-os.hex"), 0);
    EXPECT_EQ(Count("s{7}\r"), 0u) << "over USB the update ends after the last line";
}

namespace {

using FirmwareDownloadTessaroThreadTest = FirmwareDownloadTessaro;

bool WaitForDelivery() {
    for (int i = 0; i < 5000 && !gMessageDeliveryEnabled; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return gMessageDeliveryEnabled;
}

} // namespace

TEST_F(FirmwareDownloadTessaroThreadTest, WithoutAFileTheThreadFailsAndTheBoxWaitsForTheGUIThread) {
    // No firmware file lies in the test's support folder: the source's own updater finds none.
    StScriptMessageBoxes boxes;
    TraceCapture traces;
    fSource->SetFirmwareUpdating(false);
    gMessageDeliveryEnabled = false;
    fSource->StartFirmwareUpdate();
    ASSERT_TRUE(WaitForDelivery());
    EXPECT_TRUE(IsMessageIdQueued(kMsgShowTextBox));
    EXPECT_TRUE(IsMessageIdQueued(kMsgSourceFirmwareUpdateDone));
    EXPECT_TRUE(IsMessageIdQueued(kMsgSourceTrouble)) << "result 1: the brain is told";
    EXPECT_EQ(fBrain.GetProgressRecord(fSource).m_state, 2);
    EXPECT_TRUE(fPeer->Pieces().empty()) << "nothing reached the interface";
    EXPECT_TRUE(fApp.shown.empty());
    const uint32_t id = fSource->GetID();
    DeliverAllPendingMessages();
    ASSERT_EQ(fApp.shown.size(), 1u);
    EXPECT_NE(fApp.shown[0].find(L"base-tb*.hex"), std::wstring::npos);
    EXPECT_EQ(fBrain.GetSourceByID(id), nullptr) << "the failed source is disconnected";
    fSource = nullptr;
}
