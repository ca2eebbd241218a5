// Finding the newest firmware file beside the program by its name pattern, and reading the version
// of the file a source names.
#include "collect/framework/GKDXSource.h"
#include "core/GFileRef.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Firmware files in the runtime support folder for the life of the object.
class StFirmwareFiles {
public:
    explicit StFirmwareFiles(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            Add(name);
    }
    ~StFirmwareFiles() {
        std::error_code error;
        for (const fs::path& path : fPaths)
            fs::remove(path, error);
    }
    StFirmwareFiles(const StFirmwareFiles&) = delete;
    StFirmwareFiles& operator=(const StFirmwareFiles&) = delete;

    void Add(const std::string& name) {
        const fs::path path = fs::path(WideToUTF8String(GetRuntimeSupportFolder())) / name;
        WriteTestFile(path.string(), ":00000001FF\n");
        fPaths.push_back(path);
    }

private:
    std::vector<fs::path> fPaths;
};

// A source whose firmware file the test names.
class FirmwareFileSource : public GKDXSource {
public:
    FirmwareFileSource() : GKDXSource(kTypeSourceKDXTessaro, nullptr) {}
    std::wstring GetFirmwareFilePath() const override { return path; }
    std::wstring path;
};

// The listed names matching the pattern, in listing order.
std::vector<std::wstring> Listed(const std::wstring& pattern) {
    return GetMatchingFileNames(GFileRef(GetRuntimeSupportFolder()), pattern, false);
}

} // namespace

TEST(FirmwareLookup, NewestFileByVersion) {
    struct Case {
        std::vector<std::string> files;
        std::wstring pattern;
        std::wstring newest;
    };
    const std::vector<Case> cases = {
        {{}, L"fwtest-*.hex", L""},
        {{"fwtest-00120.hex", "fwtest-00123.hex"}, L"fwtest-*.hex", L"fwtest-00123.hex"},
        {{"fwtest-00123.hex", "fwtest-00120.hex"}, L"fwtest-*.hex", L"fwtest-00123.hex"},
        // Names of other files, or other extensions, are not looked at.
        {{"fwtest-00120.hex", "fwtest-00999.bin", "other-00999.hex"}, L"fwtest-*.hex", L"fwtest-00120.hex"},
        // A tail that is no number is version 0, which never wins.
        {{"fwtest-beta.hex", "fwtest-00007.hex"}, L"fwtest-*.hex", L"fwtest-00007.hex"},
        {{"fwtest-beta.hex", "fwtest-00000.hex"}, L"fwtest-*.hex", L""},
        // "?" and sets match single characters.
        {{"fwtest-a00200.hex", "fwtest-b00300.hex"}, L"fwtest-?*.hex", L"fwtest-b00300.hex"},
        {{"fwtest-00200.hex", "fwtest-00300.bex", "fwtest-00400.cex"},
         L"fwtest-*.[hb]ex",
         L"fwtest-00300.bex"},
        // Without a star there is no version and nothing is chosen.
        {{"fwtest-00123.hex"}, L"fwtest-00123.hex", L""},
    };
    for (const Case& c : cases) {
        StFirmwareFiles files(c.files);
        EXPECT_EQ(GKDXSource::FindNewestFirmwareFile(c.pattern), c.newest)
            << c.pattern << " " << c.files.size();
    }
}

TEST(FirmwareLookup, EqualVersionsKeepTheFirstListed) {
    StFirmwareFiles files({"fwtest-00123.hex", "fwtest-123.hex", "fwtest-0000123.hex"});
    const std::vector<std::wstring> listed = Listed(L"fwtest-*.hex");
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(GKDXSource::FindNewestFirmwareFile(L"fwtest-*.hex"), listed.front());
}

TEST(FirmwareLookup, OddPatternsAndNamesAreTraced) {
    StFirmwareFiles files({"fwtest-beta.hex", "fwtest-00100.hex"});
    {
        TraceCapture traces;
        EXPECT_EQ(GKDXSource::FindNewestFirmwareFile(L"fwtest-*.hex"), L"fwtest-00100.hex");
        EXPECT_NE(traces.Text().find(L"fwtest-beta.hex"), std::wstring::npos);
        EXPECT_EQ(traces.Text().find(L"fwtest-00100.hex"), std::wstring::npos);
        EXPECT_EQ(traces.Text().find(L"single"), std::wstring::npos);
    }
    for (const wchar_t* pattern : {L"fwtest-00100.hex", L"fwtest-*-*.hex"}) {
        TraceCapture traces;
        GKDXSource::FindNewestFirmwareFile(pattern);
        EXPECT_NE(traces.Text().find(pattern), std::wstring::npos) << pattern;
    }
}

TEST(FirmwareLookup, LooksAtABoundedListing) {
    // One more file than the lookup looks at: the answer is the newest of the first thousand listed.
    StFirmwareFiles files({});
    for (int i = 1; i <= 1001; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "fwtest-%05d.hex", i);
        files.Add(name);
    }
    const std::vector<std::wstring> listed = Listed(L"fwtest-*.hex");
    ASSERT_EQ(listed.size(), 1001u);
    std::wstring expected;
    for (size_t i = 0; i < 1000; ++i)
        if (expected.empty() || listed[i] > expected)
            expected = listed[i];
    TraceCapture traces;
    EXPECT_EQ(GKDXSource::FindNewestFirmwareFile(L"fwtest-*.hex"), expected);
    EXPECT_NE(traces.Text().find(L"Too many firmware files"), std::wstring::npos);
}

TEST(FirmwareLookup, VersionOfTheSourcesFile) {
    struct Case {
        std::wstring path;
        double version;
    };
    const std::vector<Case> cases = {
        {L"", 0.0},
        {L"/opt/support/fwtest-00123.hex", 0.00123},
        {L"fwtest-00123", 0.00123},       // without an extension
        {L"fwtest-1234567.hex", 12.3457}, // six significant digits
        {L"fwtest-99999999.hex", 1000.0}, // rounded up to the next power of ten
        {L"fwtest-beta.hex", 0.0},
        {L"fw.hex", 0.0}, // shorter than the star's position
    };
    FirmwareFileSource source;
    for (const Case& c : cases) {
        source.path = c.path;
        EXPECT_DOUBLE_EQ(source.GetNewestFirmwareVersion(L"fwtest-*.hex"), c.version) << c.path;
    }
    // A pattern without a star gives every file version 0.
    source.path = L"fwtest-00123.hex";
    EXPECT_EQ(source.GetNewestFirmwareVersion(L"fwtest-00123.hex"), 0.0);
}
