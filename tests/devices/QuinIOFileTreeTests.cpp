// The stand-in's handheld files: listings with the device's dots and a cut buffer, the drives, reads
// and writes by offset, new folders, and what each call refuses.
#include "devices/standin/QuinIO_Files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Checks a small scripted file tree through the device's file calls. SetUp builds a folder with
// one ordinary and one read-only file, plus a file on the drive USB1, and the tests list, read,
// write and add folders there. Paths without a drive name and paths on USB1 lead to separate
// roots. A call reports refusal, a bad argument or a dead handle through its result, while lengths
// and contents come back through pointers.
const char* const kName = "Handheld files";

class QuinIOFileTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        QuinIOStandIn_Reset();
        fLibrary = QuinIO_Init();
        QuinIOStandIn_AddMeasuringDevice(kName, 1, nullptr);
        ASSERT_EQ(QuinIO_OpenDevice(fLibrary, kName, &fDevice), 0);
        QuinIOStandIn_SetDrives(kName, {"USB1"});
        // No call creates /d: adding a file is enough to make the folder it lies in, as the
        // listing of the root shows.
        QuinIOStandIn_AddFile(kName, "/d/f.txt", "hello");
        QuinIOStandIn_AddFile(kName, "/d/ro", "r", kQuinIOEntryFile | kQuinIOEntryReadable);
        QuinIOStandIn_AddFile(kName, "USB1:/s", "s");
    }
    void TearDown() override {
        QuinIOStandIn_Reset();
        QuinIO_Uninit(fLibrary);
    }
    // Lists one folder into a byte string. The result code goes to the caller, and a refused call
    // gives an empty string, so check both.
    std::string List(const char* path, int32_t* result) {
        std::vector<uint8_t> buffer(256);
        int32_t bytes = int32_t(buffer.size());
        *result = QuinIO_Device_ListFolder(fDevice, path, buffer.data(), bytes, &bytes);
        // The length that comes back is that of the whole listing, even when the buffer was too
        // small. Listings made through this helper must therefore fit in 256 bytes.
        return *result == 0 ? std::string(buffer.begin(), buffer.begin() + bytes) : std::string();
    }

    QuinIOHandle fLibrary = 0;
    QuinIODeviceHandle fDevice = 0;
};

} // namespace

TEST_F(QuinIOFileTreeTest, ListingsCarryTheDotsAndEveryEntryWithItsFlags) {
    using namespace std::string_literals;
    int32_t result = -9;
    // An entry is a flag byte, the name and a zero byte. The s suffix keeps the zeros inside the
    // string, where a plain literal would end at the first one.
    const std::string dots = "\x74.\0\x74..\0"s;
    // The literal is split after the flag because d is a hex digit and would be read as part of
    // the escape. The same goes for the f of f.txt below.
    EXPECT_EQ(List("/", &result), dots + "\x74"
                                         "d\0"s);
    // The read-only file has 0x12 where f.txt has 0x32, so the two differ in the bit 0x20 alone.
    EXPECT_EQ(List("/d/", &result), dots + "\x32"
                                           "f.txt\0\x12ro\0"s);
    EXPECT_EQ(List("USB1:/", &result), dots + "\x32s\0"s);
    // A file is not a folder, the second path does not exist, and no drive SD was set up.
    for (const char* refused : {"/d/f.txt", "/nothing", "SD:/"}) {
        List(refused, &result);
        EXPECT_EQ(result, kQuinIOErrorRefused) << refused;
    }
    // A buffer too small takes what fits and learns the whole length.
    uint8_t small[4];
    int32_t bytes = int32_t(sizeof small);
    ASSERT_EQ(QuinIO_Device_ListFolder(fDevice, "/d", small, bytes, &bytes), 0);
    // The dots take 7 bytes, f.txt takes 7 with its flag and zero, and ro takes 4, which makes 18.
    // The four bytes that fit end inside the second entry, so a cut listing may stop in the middle
    // of one.
    EXPECT_EQ(bytes, int32_t(dots.size() + 11));
    EXPECT_EQ(std::string(small, small + 4), dots.substr(0, 4));
    char drives[16];
    bytes = int32_t(sizeof drives);
    ASSERT_EQ(QuinIO_Device_ListDrives(fDevice, drives, bytes, &bytes), 0);
    EXPECT_EQ(std::string(drives, size_t(bytes)), "USB1\0"s);
    // Three good listings, three refused ones and the cut one make seven. Listing the drives is
    // not counted.
    EXPECT_EQ(QuinIOStandIn_ListingCount(kName), 7);
}

TEST_F(QuinIOFileTreeTest, FilesAreReadAndWrittenByOffsetWhereTheyMayBe) {
    int64_t size = 0;
    ASSERT_EQ(QuinIO_Device_GetFileSize(fDevice, "/d/f.txt", &size), 0);
    EXPECT_EQ(size, 5);
    uint8_t buffer[8];
    int32_t bytes = 0;
    // Eight bytes are asked for but two remain after offset 3, so the count is 2. A short read is
    // a success, and so is one that starts past the end.
    ASSERT_EQ(QuinIO_Device_ReadFile(fDevice, "/d/f.txt", 3, buffer, 8, &bytes), 0);
    EXPECT_EQ(std::string(buffer, buffer + bytes), "lo");
    ASSERT_EQ(QuinIO_Device_ReadFile(fDevice, "/d/f.txt", 9, buffer, 8, &bytes), 0);
    EXPECT_EQ(bytes, 0) << "past the end";

    const uint8_t data[] = {'a', 'b', 'c'};
    // The rows run in order on one tree. The first creates /d/new with abc, and the second writes
    // at its end, offset 3, making 6 bytes. Offset 9 would then leave a gap and is refused, as is
    // a new file that doesn't begin at 0.
    struct Case {
        const char* path;
        int64_t offset;
        int32_t result;
    } cases[] = {
        {"/d/new", 0, 0},
        {"/d/new", 3, 0},
        {"/d/new", 9, kQuinIOErrorRefused},
        {"/d/ro", 0, kQuinIOErrorRefused},
        {"/missing/x", 0, kQuinIOErrorRefused},
        {"/d", 0, kQuinIOErrorRefused},
        {"/", 0, kQuinIOErrorRefused},
        {"/d/other", 2, kQuinIOErrorRefused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuinIO_Device_WriteFile(fDevice, c.path, c.offset, data, 3), c.result)
            << c.path << " at " << c.offset;
    std::string contents;
    uint8_t flags = 0;
    ASSERT_TRUE(QuinIOStandIn_GetFile(kName, "/d/new", &contents, &flags));
    EXPECT_EQ(contents, "abcabc");
    EXPECT_EQ(flags, kQuinIOStandInFileFlags);
    EXPECT_EQ(QuinIO_Device_ReadFile(fDevice, "/d/ro", 0, buffer, 8, &bytes), 0);
    EXPECT_EQ(QuinIO_Device_ReadFile(fDevice, "/d", 0, buffer, 8, &bytes), kQuinIOErrorRefused);

    EXPECT_EQ(QuinIO_Device_CreateFolder(fDevice, "/d/sub"), 0);
    // In turn: the folder exists already, the parent is a file, the parent is missing, and the
    // root can't be created.
    for (const char* refused : {"/d/sub", "/d/f.txt/x", "/none/x", "/"})
        EXPECT_EQ(QuinIO_Device_CreateFolder(fDevice, refused), kQuinIOErrorRefused) << refused;
    QuinIOStandIn_SetFileCallsFail(kName, true);
    EXPECT_EQ(QuinIO_Device_ReadFile(fDevice, "/d/f.txt", 0, buffer, 8, &bytes), kQuinIOErrorRefused);
    // The name is a new one, because /d/sub would be refused for existing even without the failure
    // switch.
    EXPECT_EQ(QuinIO_Device_CreateFolder(fDevice, "/d/sub2"), kQuinIOErrorRefused);
}

TEST_F(QuinIOFileTreeTest, OnlyTheOpenDeviceItselfAnswers) {
    QuinIODeviceHandle audio = 0;
    // The audio handle is valid, but the files belong to the main service, so a listing through it
    // gets no answer.
    ASSERT_EQ(QuinIO_Device_OpenAudioService(fDevice, &audio), 0);
    int32_t bytes = 0;
    EXPECT_EQ(QuinIO_Device_ListFolder(audio, "/", nullptr, 0, &bytes), kQuinIOErrorNoAnswer);
    EXPECT_EQ(QuinIO_Device_ListFolder(fDevice, nullptr, nullptr, 0, &bytes), kQuinIOErrorBadArgument);
    EXPECT_EQ(QuinIO_Device_ListFolder(fDevice, "/", nullptr, 0, nullptr), kQuinIOErrorBadArgument);
    ASSERT_EQ(QuinIO_CloseDevice(fDevice), 0);
    EXPECT_EQ(QuinIO_Device_ListFolder(fDevice, "/", nullptr, 0, &bytes), kQuinIOErrorNoAnswer);
    int64_t size = 0;
    EXPECT_EQ(QuinIO_Device_GetFileSize(fDevice, "/d/f.txt", &size), kQuinIOErrorNoAnswer);
}
