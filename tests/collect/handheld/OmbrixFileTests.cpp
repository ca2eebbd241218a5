// The handheld's files on the stand-in's scripted tree: the made-up top level, listings as the device
// sends them (bounded, decoded, filtered), path flags, copies both ways and new folders.
#include "OmbrixTestSupport.h"

#include "core/GFileRef.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"
#include "devices/standin/QuinIO_Files.h"

#include <fstream>
#include <sstream>

namespace {

// Each test scripts the device "hh-a" through QuinIOStandIn calls, asks the handheld source about
// it and compares what comes back. fRoot is the prefix that leads to the device's own "/" folder,
// so fRoot + L"data" reaches the scripted "/data". List fetches a folder and Names flattens it
// into one string, which lets a single comparison cover names, flags and order. Copies are checked
// from both ends, by reading the local file back and by asking the scripted device what it holds.
class OmbrixFiles : public OmbrixSourceFixture {
protected:
    void SetUp() override {
        OmbrixSourceFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before fSource is used.
        if (HasFatalFailure())
            return;
        fHandheld = static_cast<GKDXOmbrixSource*>(fSource);
        // Ends in a slash, so tests append a name directly.
        fRoot = L"/" + GKDXOmbrixSource::GetAbstractRootName() + L"/";
    }
    // The entries come back whatever the call answered; a test that expects failure has to pass ok
    // and look at it.
    std::vector<SOmbrixFolderEntry> List(const std::wstring& folder, bool* ok = nullptr) {
        std::vector<SOmbrixFolderEntry> entries;
        const bool listed = fHandheld->OXListFolderContents(folder, entries);
        if (ok != nullptr)
            *ok = listed;
        return entries;
    }
    // Binary mode keeps every byte as stored. A file that can't be opened gives an empty string,
    // just like an empty file.
    static std::string Slurp(const std::wstring& path) {
        std::ifstream in(WideToUTF8String(path), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    GKDXOmbrixSource* fHandheld = nullptr;
    std::wstring fRoot;
};

// Flags are printed in decimal: 0x74 reads 116, 0x32 reads 50 and 0x12 reads 18.
std::wstring Names(const std::vector<SOmbrixFolderEntry>& entries) {
    std::wstring names;
    for (const SOmbrixFolderEntry& entry : entries)
        names += entry.name + L"=" + std::to_wstring(entry.flags) + L";";
    return names;
}

} // namespace

TEST_F(OmbrixFiles, TheTopLevelHoldsTheUnitAndItsDrivesAndPathsReachTheirDeviceFolders) {
    // Of the four drives only USB1 and SD may show up: an empty name and one with a slash could
    // not form a path.
    QuinIOStandIn_SetDrives("hh-a", {"USB1", "bad/name", "", "SD"});
    QuinIOStandIn_AddFile("hh-a", "/data/run.ombx", "abc");
    QuinIOStandIn_AddFile("hh-a", "USB1:/stick.txt", "s", 0x12);
    EXPECT_EQ(Names(List(L"/")), L"Handheld=116;USB1=116;SD=116;");
    // The device's "." and ".." are left out; its own order stays.
    EXPECT_EQ(Names(List(fRoot)), L"data=116;");
    EXPECT_EQ(Names(List(fRoot + L"data")), L"run.ombx=50;");
    EXPECT_EQ(Names(List(L"/USB1/")), L"stick.txt=18;");
    bool ok = true;
    List(L"/Nowhere/", &ok);
    EXPECT_FALSE(ok) << "a path under no entry of the top level";
    List(fRoot + L"data/run.ombx", &ok);
    EXPECT_FALSE(ok) << "a file is no folder";

    // A trailing slash makes no difference: "/USB1" and fRoot + "data/" both answer as folders.
    // The top itself, a missing file and a path without a leading slash all answer 0.
    struct Case {
        std::wstring path;
        uint8_t flags;
    } cases[] = {
        {L"/", 0},
        {fRoot, kOmbrixFlagsTopLevel},
        {L"/USB1", kOmbrixFlagsTopLevel},
        {fRoot + L"data/", 0x74},
        {fRoot + L"data/run.ombx", 0x32},
        {fRoot + L"data/missing", 0},
        {L"/USB1/stick.txt", 0x12},
        {L"relative", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fHandheld->OXGetPathFlags(c.path), c.flags) << WideToUTF8String(c.path);
}

TEST_F(OmbrixFiles, ARawListingIsBoundedDecodedAndFiltered) {
    using namespace std::string_literals;
    // One byte over the limit, so this entry must vanish altogether and not come back shortened.
    const std::string longName(kOmbrixMostNameBytes + 1, 'n');
    // A record is a flag byte, the name and a zero byte. The s suffix keeps the embedded zeros,
    // which a plain literal would end at. Flag and name are separate literals where the name
    // starts with a hex digit: "\x02file" would read the f as part of the escape.
    const std::string raw = "\x02"s + "file\0"s + "\x04"s + "dir\0"s + "\x10"s + "neither\0"s + "\x04.\0"s +
                            "\x04..\0"s + "\x02\0"s + "\x02"s + longName + "\0"s + "\x32"s +
                            "bad\xff\xfez\0"s + "\x06"s + "both\0"s + "\x02"s + "tail";
    QuinIOStandIn_SetRawListing("hh-a", "/raw", raw);
    // Five of ten records remain. Flag 0x10 has neither 0x02 nor 0x04 and is dropped, as are the
    // dots, the empty name and the long one. Each undecodable byte becomes one U+FFFD, and the
    // last record counts although its closing zero is missing.
    EXPECT_EQ(Names(List(fRoot + L"raw/")), L"file=2;dir=4;bad\xFFFD\xFFFDz=50;both=6;tail=2;");

    // More entries than the bound keeps: the first ones.
    std::string many;
    for (size_t i = 0; i < kOmbrixMostEntries + 5; ++i)
        many += "\x02"s + "f\0"s;
    // Calls the parser directly, with five entries more than it may keep.
    EXPECT_EQ(ParseOmbrixListing(reinterpret_cast<const uint8_t*>(many.data()), many.size()).size(),
              kOmbrixMostEntries);
    // A null pointer must not be read even when the length says 10.
    EXPECT_TRUE(ParseOmbrixListing(nullptr, 10).empty());

    // A listing longer than the buffer is asked again whole; one over the bound is refused.
    std::string big;
    // Comes to 228890 bytes: 7 for each record besides the number, and 88890 digits.
    for (int i = 0; i < 20000; ++i)
        big += "\x02"s + "file-" + std::to_string(i) + "\0"s;
    QuinIOStandIn_SetRawListing("hh-a", "/big", big);
    EXPECT_EQ(List(fRoot + L"big").size(), 20000u);
    QuinIOStandIn_SetRawListing("hh-a", "/huge", std::string(kOmbrixMostListingBytes + 1, '\x02'));
    bool ok = true;
    List(fRoot + L"huge", &ok);
    EXPECT_FALSE(ok);
}

TEST_F(OmbrixFiles, FailuresAnswerFalseOrNoFlags) {
    QuinIOStandIn_AddFile("hh-a", "/a.txt", "x");
    // A file's flags depend on the listing of its folder: 0 while that fails, 0x32 once it works
    // again.
    QuinIOStandIn_SetListingFails("hh-a", "/", true);
    bool ok = true;
    List(fRoot, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(fHandheld->OXGetPathFlags(fRoot + L"a.txt"), 0);
    QuinIOStandIn_SetListingFails("hh-a", "/", false);
    EXPECT_EQ(fHandheld->OXGetPathFlags(fRoot + L"a.txt"), 0x32);

    QuinIOStandIn_SetFileCallsFail("hh-a", true);
    const GFileRef local(OSGetTempFolder() + L"from-failing.txt");
    EXPECT_FALSE(fHandheld->OXCopyFileFromOmbrix(fRoot + L"a.txt", local, 0));
    // A failed copy must not leave an empty or partial file behind.
    EXPECT_FALSE(local.OSExists());
    EXPECT_FALSE(fHandheld->OXCreateFolder(fRoot, L"new"));

    // A device that falls silent answers nothing at all.
    QuinIOStandIn_SetFileCallsFail("hh-a", false);
    QuinIOStandIn_SetSilentAfterMeasurements("hh-a", 0);
    QuinIOStandIn_SetChannelSamples("hh-a", 0, 0, [](int64_t) { return 0; });
    int32_t values[1];
    int32_t read = 0;
    fSource->ReadMeasurements(0, values, nullptr, 1, &read);
    // Even the top level fails, although the unit's entry in it is made up.
    List(L"/", &ok);
    EXPECT_FALSE(ok);
}

TEST_F(OmbrixFiles, CopiesGoBothWaysWholeAndFoldersAreMade) {
    // Larger than one device exchange, with every byte value.
    std::string contents;
    // Since 7 and 256 share no factor, any 256 steps in a row run through all byte values.
    for (int i = 0; i < 200000; ++i)
        contents += static_cast<char>(i * 7);
    QuinIOStandIn_AddFile("hh-a", "/data/big.bin", contents);
    const std::wstring localPath = OSGetTempFolder() + L"big-copy.bin";
    {
        // The inner block closes the stream, so the old text is on disk before the copy has to
        // replace it.
        std::ofstream old(WideToUTF8String(localPath));
        old << "old";
    }
    ASSERT_TRUE(fHandheld->OXCopyFileFromOmbrix(fRoot + L"data/big.bin", GFileRef(localPath), 0));
    EXPECT_EQ(Slurp(localPath), contents);
    // A file the device may not read leaves the computer's file as it was.
    QuinIOStandIn_AddFile("hh-a", "/data/secret", "s", kOmbrixFlagFile);
    EXPECT_FALSE(fHandheld->OXCopyFileFromOmbrix(fRoot + L"data/secret", GFileRef(localPath), 0));
    EXPECT_EQ(Slurp(localPath), contents);

    ASSERT_TRUE(fHandheld->OXCopyFileToOmbrix(GFileRef(localPath), fRoot + L"data/back.bin"));
    std::string back;
    ASSERT_TRUE(QuinIOStandIn_GetFile("hh-a", "/data/back.bin", &back, nullptr));
    EXPECT_EQ(back, contents);
    // Neither a missing folder on the device nor a missing local file may pass as a copy.
    EXPECT_FALSE(fHandheld->OXCopyFileToOmbrix(GFileRef(localPath), fRoot + L"missing/back.bin"));
    EXPECT_FALSE(fHandheld->OXCopyFileToOmbrix(GFileRef(OSGetTempFolder() + L"none"), fRoot + L"data/x"));
    // An empty file makes an empty file.
    const std::wstring empty = OSGetTempFolder() + L"empty-copy";
    std::ofstream(WideToUTF8String(empty)).close();
    ASSERT_TRUE(fHandheld->OXCopyFileToOmbrix(GFileRef(empty), fRoot + L"data/empty"));
    // back still holds the 200000 bytes of the earlier check, so it is empty only if this call
    // filled it anew.
    EXPECT_TRUE(QuinIOStandIn_GetFile("hh-a", "/data/empty", &back, nullptr) && back.empty());

    EXPECT_TRUE(fHandheld->OXCreateFolder(fRoot + L"data/", L"made"));
    EXPECT_EQ(fHandheld->OXGetPathFlags(fRoot + L"data/made"), kQuinIOStandInFolderFlags);
    // "made" is refused because the call above created it; the others can't name a single folder.
    for (const wchar_t* refused : {L"", L".", L"..", L"a/b", L"made"})
        EXPECT_FALSE(fHandheld->OXCreateFolder(fRoot + L"data/", refused)) << WideToUTF8String(refused);
}

TEST_F(OmbrixFiles, TheRememberedFolderStartsAtTheUnit) {
    EXPECT_EQ(fHandheld->GetRememberedFolder(), fRoot);
    // The path comes back exactly as set, trailing slash included.
    fHandheld->SetRememberedFolder(fRoot + L"data/");
    EXPECT_EQ(fHandheld->GetRememberedFolder(), fRoot + L"data/");
}
