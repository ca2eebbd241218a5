// File references on Linux: tests of the file system, the text stream a reference holds, deleting
// without following links, and the path helpers.

#include "core/GAppContext.h"
#include "core/GFileRef.h"
#include "core/GKRXStream.h"

#include "FileTestTexts.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Widens byte by byte without decoding, so it suits ASCII paths: a two-byte UTF-8 letter would
// come out as two wide characters, not one.
std::wstring WidePath(const std::string& path) {
    return std::wstring(path.begin(), path.end());
}

// Existence concerns the entry itself, so a link whose target is missing still counts. The last
// row puts a NUL and an "x" after the path of a real file: were the path cut at the NUL, as a C
// string is, the existing file would be found and the answer would wrongly be true.
TEST(FileRefTest, ExistsForAnythingAtThePath) {
    const std::string folder = MakeTestFolder("ref-exists");
    const std::string file = WriteTestFile(folder + "/file", "x");
    ASSERT_EQ(symlink((folder + "/nowhere").c_str(), (folder + "/dangling").c_str()), 0);
    const struct {
        std::wstring path;
        bool exists;
    } cases[] = {
        {L"", false},
        {WidePath(file), true},
        {WidePath(folder), true},
        {WidePath(folder + "/dangling"), true},
        {WidePath(folder + "/missing"), false},
        {WidePath(file) + std::wstring(1, L'\0') + L"x", false},
    };
    // PrintToString makes the wide path printable in a failure message and shows the embedded NUL,
    // which plain output would hide.
    for (const auto& c : cases)
        EXPECT_EQ(GFileRef(c.path).OSExists(), c.exists) << testing::PrintToString(c.path);
}

TEST(FileRefTest, WritesThenReadsLinesThroughItsStream) {
    const std::string path = MakeTestFolder("ref-lines") + "/doc.txt";
    // Both passes use one path, so the second begins with the plain file left by the first.
    // OSCreateFile must therefore succeed on an existing file, and the truncating open must remove
    // the old text before gzip data is written.
    for (const bool compress : {false, true}) {
        GFileRef ref(WidePath(path));
        EXPECT_TRUE(ref.OSCreateFile(0));
        ASSERT_TRUE(ref.OSOpenFStream(std::ios::out | std::ios::trunc, compress));
        *ref.GetStream() << L"first \u00E9\n" << L"second \U0001F600\n";
        // Closing comes before the file is read from disk, since text may still sit in the
        // stream's buffer until then.
        ref.OSCloseFStream();
        EXPECT_EQ(ref.GetStream(), nullptr);
        // 1F 8B are the two bytes that begin a gzip file, so they must be there in the compressed
        // pass and absent in the plain one.
        EXPECT_EQ(ReadTestFile(path).substr(0, 2) == "\x1F\x8B", compress);

        // The file is opened with compress false even when the first half of the pass wrote gzip:
        // reading has to recognise the format from the file, not from the flag.
        ASSERT_TRUE(ref.OSOpenFStream(std::ios::in, false));
        std::wstring first;
        std::wstring second;
        std::getline(*ref.GetStream(), first);
        std::getline(*ref.GetStream(), second);
        EXPECT_EQ(first, L"first \u00E9");
        // wchar_t has 32 bits on Linux, so this character beyond U+FFFF is one element of the
        // string and not a surrogate pair.
        EXPECT_EQ(second, L"second \U0001F600");
        ref.OSCloseFStream();
    }
}

// Covers mode combinations that are refused, a missing file and an empty path. Appending and
// reading while writing are refused with and without compression; opening at the end is tried here
// with compression.
TEST(FileRefTest, FailedOpensHoldNoStream) {
    const std::string folder = MakeTestFolder("ref-fail");
    const std::string path = WriteTestFile(folder + "/keep", "original");
    const struct {
        std::wstring path;
        std::ios::openmode mode;
        bool compress;
    } cases[] = {
        {WidePath(path), std::ios::out | std::ios::app, true},
        {WidePath(path), std::ios::out | std::ios::ate, true},
        {WidePath(path), std::ios::in | std::ios::out, true},
        {WidePath(path), std::ios::out | std::ios::app, false},
        {WidePath(path), std::ios::in | std::ios::out, false},
        {WidePath(folder + "/missing"), std::ios::in, false},
        {L"", std::ios::in, false},
        {L"", std::ios::out, false},
    };
    for (const auto& c : cases) {
        GFileRef ref(c.path);
        EXPECT_FALSE(ref.OSOpenFStream(c.mode, c.compress)) << testing::PrintToString(c.path) << c.mode;
        EXPECT_EQ(ref.GetStream(), nullptr);
    }
    // The rows all share this file, so a refusal has to come before anything is truncated: an open
    // that emptied the file and then failed would return false as expected, yet be caught here.
    EXPECT_EQ(ReadTestFile(path), "original");
}

TEST(FileRefTest, CopiesNeverShareTheStream) {
    const std::string folder = MakeTestFolder("ref-copy");
    GFileRef source(WidePath(folder + "/a"));
    ASSERT_TRUE(source.OSOpenFStream(std::ios::out, false));
    // Kept to show later that neither copying nor assigning replaces or closes the source's
    // stream. The reference still owns it, and the pointer is not to be used after OSCloseFStream.
    GKRXStream* const held = source.GetStream();

    GFileRef copy(source);
    EXPECT_EQ(copy.GetStream(), nullptr);
    EXPECT_EQ(copy.GetPathName(), source.GetPathName());

    // The target has its own stream on "b" when it is assigned to. It must give that up and take
    // the path "a" without a stream; keeping the old one would pair the new path with the wrong
    // file.
    GFileRef target(WidePath(folder + "/b"));
    ASSERT_TRUE(target.OSOpenFStream(std::ios::out, false));
    target = source;
    EXPECT_EQ(target.GetStream(), nullptr);
    EXPECT_EQ(target.GetPathName(), WidePath(folder + "/a"));
    EXPECT_EQ(source.GetStream(), held);
    *held << L"still writable";
    source.OSCloseFStream();
    EXPECT_EQ(ReadTestFile(folder + "/a"), "still writable");
}

// The first stream is not closed by the test. Reopening has to flush and close it before the new
// stream reads, or getline would find an empty file instead of "written".
TEST(FileRefTest, OpeningAgainClosesTheEarlierStream) {
    const std::string path = MakeTestFolder("ref-reopen") + "/doc";
    GFileRef ref(WidePath(path));
    ASSERT_TRUE(ref.OSOpenFStream(std::ios::out, false));
    *ref.GetStream() << L"written";
    ASSERT_TRUE(ref.OSOpenFStream(std::ios::in, false));
    std::wstring text;
    std::getline(*ref.GetStream(), text);
    EXPECT_EQ(text, L"written");
}

// Unlike existence, the folder mark follows links, so a link to a folder is a folder. A final '/'
// makes no difference, and a path with nothing behind it is not a folder.
TEST(FileRefTest, FolderMarkFollowsThePathWhenSet) {
    const std::string folder = MakeTestFolder("ref-folder");
    const std::string file = WriteTestFile(folder + "/file", "x");
    ASSERT_EQ(symlink(folder.c_str(), (folder + "/link").c_str()), 0);
    const struct {
        std::string path;
        bool isFolder;
    } cases[] = {{folder, true},
                 {folder + "/", true},
                 {folder + "/link", true},
                 {file, false},
                 {folder + "/none", false}};
    for (const auto& c : cases) {
        GFileRef ref(WidePath(c.path), 3);
        EXPECT_EQ(ref.IsFolder(), c.isFolder) << c.path;
        EXPECT_EQ(ref.OSIsFolder(), c.isFolder) << c.path;
        EXPECT_EQ(ref.GetKind(), 3);
    }
    // Contrasts the two setters. SetPathName swaps the text of the path and leaves the mark taken
    // from the old file, so a folder's path can go with IsFolder() false. SetPath looks at the
    // disk again and also clears the stationery flag.
    GFileRef ref(WidePath(file));
    ref.SetStationery(true);
    ref.SetPathName(WidePath(folder));
    EXPECT_FALSE(ref.IsFolder()); // the bare path changes nothing else
    EXPECT_TRUE(ref.IsStationery());
    ref.SetPath(WidePath(folder), 0);
    EXPECT_TRUE(ref.IsFolder());
    EXPECT_FALSE(ref.IsStationery());
}

TEST(FileRefTest, SetPathResetAndCopiesKeepNoStreamAndLoseNoText) {
    const std::string folder = MakeTestFolder("ref-reset");
    GFileRef ref(WidePath(folder + "/a"));
    ASSERT_TRUE(ref.OSOpenFStream(std::ios::out, true));
    *ref.GetStream() << L"pending";
    EXPECT_TRUE(ref.IsStreamOpen());
    // The path changes while compressed text is still pending. SetPath must finish the stream on
    // "a" first; otherwise the text would be lost or the gzip data cut short.
    ref.SetPath(WidePath(folder + "/b"), 0);
    EXPECT_EQ(ref.GetStream(), nullptr);
    EXPECT_FALSE(ref.IsStreamOpen());
    gzFile packed = gzopen((folder + "/a").c_str(), "rb");
    char bytes[16] = {};
    // "pending" has 7 characters, one byte apiece. The buffer holds 16, so surplus text would
    // raise the count as surely as missing text would lower it.
    EXPECT_EQ(gzread(packed, bytes, sizeof bytes), 7);
    gzclose(packed);

    ref.SetKind(5);
    ref.SetStationery(true);
    ref.SetEncoding(2);
    ASSERT_TRUE(ref.OSOpenFStream(std::ios::out, false));
    // A copy takes the stationery flag and the encoding but not the kind, which goes from 5 back
    // to 0, nor the open stream.
    GFileRef copy(ref);
    EXPECT_EQ(copy.GetKind(), 0);
    EXPECT_TRUE(copy.IsStationery());
    EXPECT_EQ(copy.GetEncoding(), 2);
    EXPECT_FALSE(copy.IsStreamOpen());

    *ref.GetStream() << L"kept";
    // Reset closes the stream before it forgets the path, so "kept" still reaches "b" although the
    // reference no longer names that file.
    ref.Reset();
    EXPECT_EQ(ref.GetPathName(), L"");
    EXPECT_EQ(ref.GetKind(), 0);
    EXPECT_FALSE(ref.IsStationery());
    EXPECT_EQ(ref.GetStream(), nullptr);
    EXPECT_EQ(ReadTestFile(folder + "/b"), "kept");
}

// The size of a link is that of the link itself: its target text "seven" has 5 characters, while
// the file it leads to has 7 bytes. A missing file and an empty path give 0 rather than an error.
TEST(FileRefTest, SizesListingsAndFolders) {
    const std::string folder = MakeTestFolder("ref-sizes");
    const std::string file = WriteTestFile(folder + "/seven", "1234567");
    ASSERT_EQ(symlink("seven", (folder + "/link").c_str()), 0);
    const struct {
        std::string path;
        uint32_t size;
    } sizes[] = {{file, 7}, {folder + "/link", 5}, {folder + "/none", 0}, {"", 0}};
    for (const auto& c : sizes)
        EXPECT_EQ(GFileRef(WidePath(c.path)).OSGetFileSize(), c.size) << c.path;

    // Creating a folder reports false when it is already there, and does not make missing parents:
    // "none/sub" fails because "none" does not exist.
    GFileRef sub(WidePath(folder + "/sub"));
    EXPECT_TRUE(sub.OSCreateFolder());
    EXPECT_FALSE(sub.OSCreateFolder());
    EXPECT_FALSE(GFileRef(WidePath(folder + "/none/sub")).OSCreateFolder());

    // Directory entries come in no fixed order, hence the sort. The items are bare names without
    // "." and "..", and the link is listed like any other entry.
    std::vector<std::wstring> items = GFileRef(WidePath(folder)).OSGetFolderItems();
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::wstring>{L"link", L"seven", L"sub"}));
    EXPECT_TRUE(GFileRef(WidePath(file)).OSGetFolderItems().empty());
    EXPECT_TRUE(GFileRef(L"").OSGetFolderItems().empty());
}

// A folder outside the one being deleted, reached through links from inside it.
struct SOutsideFolder {
    std::string path;
    explicit SOutsideFolder(const std::string& name) : path(MakeTestFolder(name)) {
        WriteTestFile(path + "/precious", "keep");
    }
    // Checks the content and not just the presence of the file, so emptying it through a link
    // would be noticed too.
    bool Intact() const { return ReadTestFile(path + "/precious") == "keep"; }
};

// folder/f, folder/sub/g, folder/sub/deeper/h, and links to the outside folder at two depths.
void FillTree(const std::string& folder, const SOutsideFolder& outside) {
    // Parents are made before children. The links need their names to be free, so the folder
    // passed in must not already hold an "outside" entry.
    mkdir((folder + "/sub").c_str(), 0700);
    mkdir((folder + "/sub/deeper").c_str(), 0700);
    WriteTestFile(folder + "/f", "1");
    WriteTestFile(folder + "/sub/g", "2");
    WriteTestFile(folder + "/sub/deeper/h", "3");
    // A failing ASSERT returns from this function alone, which must therefore return void; the
    // calling test carries on.
    ASSERT_EQ(symlink(outside.path.c_str(), (folder + "/outside").c_str()), 0);
    ASSERT_EQ(symlink(outside.path.c_str(), (folder + "/sub/outside").c_str()), 0);
}

TEST(FileRefTest, DeletingNeverFollowsLinks) {
    const SOutsideFolder outside("ref-outside");
    const std::string root = MakeTestFolder("ref-delete");
    const std::string tree = root + "/tree";
    mkdir(tree.c_str(), 0700);
    FillTree(tree, outside);
    ASSERT_EQ(symlink(outside.path.c_str(), (root + "/link").c_str()), 0);

    // Deleting works on the whole tree in one call, including the nested folders. The two
    // "outside" links in it are to be removed as links, without entering the folder they name.
    EXPECT_TRUE(GFileRef(WidePath(tree)).OSDeleteFile());
    EXPECT_FALSE(GFileRef(WidePath(tree)).OSExists());
    // A link to a folder, named with a final '/': the link goes, the folder stays.
    EXPECT_TRUE(GFileRef(WidePath(root + "/link/")).OSDeleteFile());
    EXPECT_FALSE(GFileRef(WidePath(root + "/link")).OSExists());
    EXPECT_TRUE(outside.Intact());

    const std::string file = WriteTestFile(root + "/file", "x");
    EXPECT_TRUE(GFileRef(WidePath(file)).OSDeleteFile());
    // The file went with the call before, so a second delete has nothing to remove and must report
    // false.
    EXPECT_FALSE(GFileRef(WidePath(file)).OSDeleteFile());
    EXPECT_FALSE(GFileRef(L"").OSDeleteFile());

    // Clearing a folder keeps it; an empty path does nothing.
    FillTree(root, outside);
    DeleteFolderContents(WidePath(root));
    EXPECT_TRUE(GFileRef(WidePath(root)).OSIsFolder());
    EXPECT_TRUE(GFileRef(WidePath(root)).OSGetFolderItems().empty());
    EXPECT_TRUE(outside.Intact());
    DeleteFolderContents(L"");
}

TEST(FileRefTest, RelativePathsBothWays) {
    // Set for the GetRelativePath calls and cleared right after them, so that later tests do not
    // inherit it.
    SetAppPrefsExist(true);
    const struct {
        std::wstring base;
        std::wstring target;
        std::wstring relative;
    } cases[] = {
        {L"/home/u/docs/run.ckdx", L"/home/u/pics/a.png", L"../pics/a.png"},
        {L"/Home/U/docs/x", L"/home/u/docs/y", L"y"},
        {L"/a/b/c/doc", L"/a/x/y/z.png", L"../../x/y/z.png"},
        {L"/a/b/doc", L"/a/b/doc", L"doc"},
        {L"/a/b/doc", L"/a/b/sub/m.mov", L"sub/m.mov"},
        {L"/a/bc/doc", L"/a/b/m.mov", L"../b/m.mov"},
        {L"/x/doc", L"/y/m.mov", L"../y/m.mov"},
    };
    // The shared leading folders are dropped and each folder left in the base becomes "..": from
    // /a/b/c/doc to /a/x/y/z.png only /a is shared, so b and c give "../../" before "x/y/z.png".
    // Whole names are compared, so "bc" does not match "b", and case is ignored, so /Home/U/docs
    // equals /home/u/docs.
    for (const auto& c : cases) {
        EXPECT_EQ(GetRelativePath(c.base, c.target), c.relative) << testing::PrintToString(c.base);
        std::wstring resolved = ResolveRelativePath(c.base, c.relative);
        // Resolving keeps the case of the base: "y" against /Home/U/docs/x gives /Home/U/docs/y.
        // Both sides are lowered before the comparison for that reason.
        std::transform(resolved.begin(), resolved.end(), resolved.begin(), ::towlower);
        std::wstring target = c.target;
        std::transform(target.begin(), target.end(), target.begin(), ::towlower);
        EXPECT_EQ(resolved, target) << testing::PrintToString(c.base);
    }
    // With no base there is nothing to be relative to, and the target comes back unchanged.
    EXPECT_EQ(GetRelativePath(L"", L"/a/b"), L"/a/b");
    SetAppPrefsExist(false);

    // Edges of resolving: a base without any folder gives an empty result, surplus ".." steps stop
    // at the root or at the start of a relative base, and "./" is kept as written. For d/doc, the
    // first ".." removes "d" and the second has nothing left to remove.
    const struct {
        std::wstring base;
        std::wstring relative;
        std::wstring resolved;
    } resolving[] = {
        {L"doc", L"a.png", L""},
        {L"/doc", L"../../a.png", L"/a.png"},
        {L"d/doc", L"../../a.png", L"a.png"},
        {L"/a/b/doc", L"./c", L"/a/b/./c"},
    };
    for (const auto& c : resolving)
        EXPECT_EQ(ResolveRelativePath(c.base, c.relative), c.resolved) << testing::PrintToString(c.base);
}

TEST(FileRefTest, UniqueNamesCountOnFromTheTrailingNumber) {
    const std::string folder = MakeTestFolder("ref-unique");
    for (const char* name : {"run.txt", "run1.txt", "run2.txt", "run05.txt", "run5.txt", "99.csv", "plain"})
        WriteTestFile(folder + "/" + name, "");
    mkdir((folder + "/dir.d").c_str(), 0700);
    WriteTestFile(folder + "/dir.d/x", "");
    // A free name is returned as it is. For run.txt, 1 and 2 are taken, giving run3.txt; run05.txt
    // counts on from 5 and loses its zero, giving run6.txt; 99 grows a digit to 100. The dot in
    // "dir.d" belongs to the folder, so the number goes at the end of "x".
    const struct {
        std::string path;
        std::string unique;
    } cases[] = {
        {"/run.txt", "/run3.txt"},  {"/run05.txt", "/run6.txt"}, {"/new.txt", "/new.txt"},
        {"/99.csv", "/100.csv"},    {"/plain", "/plain1"},       {"/dir.d/x", "/dir.d/x1"},
        {"/run0.txt", "/run0.txt"},
    };
    for (const auto& c : cases) {
        const GFileRef ref = GetUniqueFileRef(WidePath(folder + c.path));
        EXPECT_EQ(ref.GetPathName(), WidePath(folder + c.unique)) << c.path;
        EXPECT_EQ(ref.GetKind(), 0);
    }
    // Counts the assertions raised while it is in scope; a path without a folder part must raise
    // exactly one.
    StRecordAssertions record;
    GetUniqueFileRef(L"no-folder.txt");
    EXPECT_EQ(record.Count(), 1u);
}

TEST(FileRefTest, MediaPathsOfADocument) {
    const std::string folder = MakeTestFolder("ref-media");
    const std::string text = "<Document>\r\n"
                             "  <QTAbsolutePath>/m/a.mov</QTAbsolutePath>\r\n"
                             "<QTRelativePath>a.mov</QTRelativePath>\n\n"
                             "<QTAbsolutePath>/m/caf\xC3\xA9 b.png\n"
                             "x<QTAbsolutePath></QTAbsolutePath><QTAbsolutePath>/two</QTAbsolutePath>\n";
    // Gives one path per line at most, so "/two" is left out after the empty element, which itself
    // counts as an empty path. Text before the tag is skipped, a missing closing tag lets the path
    // run to the end of the line, and UTF-8 is decoded.
    const std::vector<std::wstring> expected = {L"/m/a.mov", L"/m/caf\u00E9 b.png", L""};
    WriteTestFile(folder + "/plain.dpro", text);
    EXPECT_EQ(GetDocumentMediaPaths(WidePath(folder + "/plain.dpro")), expected);
    gzFile packed = gzopen((folder + "/packed.dpro").c_str(), "wb");
    gzwrite(packed, text.data(), static_cast<unsigned>(text.size()));
    // Closing writes out the rest of the gzip data, so it has to precede the reading of the packed
    // document.
    gzclose(packed);
    EXPECT_EQ(GetDocumentMediaPaths(WidePath(folder + "/packed.dpro")), expected);
    // Reading ends at an empty line: here the very start.
    WriteTestFile(folder + "/late.dpro", "\n<QTAbsolutePath>/m/a.mov</QTAbsolutePath>\n");
    EXPECT_TRUE(GetDocumentMediaPaths(WidePath(folder + "/late.dpro")).empty());
    EXPECT_TRUE(GetDocumentMediaPaths(WidePath(folder + "/missing")).empty());
}

TEST(FileRefTest, CFilesOpenForBinaryReadingOrWriting) {
    const std::string path = MakeTestFolder("ref-cfile") + "/data.bin";
    std::FILE* out = OSOpenCFile(WidePath(path), true);
    ASSERT_NE(out, nullptr);
    // The length is passed explicitly because the data starts with a NUL. NUL, 01 and a newline
    // would show text handling or translation of line ends.
    EXPECT_EQ(std::fwrite("\0\x01\n", 1, 3, out), 3u);
    EXPECT_EQ(std::fclose(out), 0);
    std::FILE* in = OSOpenCFile(WidePath(path), false);
    ASSERT_NE(in, nullptr);
    char bytes[4] = {};
    // Asks for 4 bytes and expects 3, so an added byte would be noticed.
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, in), 3u);
    EXPECT_EQ(std::string(bytes, 3), std::string("\0\x01\n", 3));
    std::fclose(in);
    EXPECT_EQ(OSOpenCFile(WidePath(path + ".missing"), false), nullptr);
    EXPECT_EQ(OSOpenCFile(L"", true), nullptr);
}

// Loads the texts once for the tests of this suite and clears the string table after the last, so
// these tests must not change it.
class FileRefTextsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { LoadFileLayerTestTexts(); }
    static void TearDownTestSuite() { ClearStringTable(); }
};

TEST_F(FileRefTextsTest, DefaultFileNames) {
    // Types 3 and -1 have no extension: the name still ends in its dot, with nothing after it.
    const struct {
        int32_t type;
        std::wstring name;
    } cases[] = {{0, L"Untitled.dpro"}, {1, L"Untitled.txt"}, {2, L"Untitled.ombx"},
                 {5, L"Untitled.csv"},  {3, L"Untitled."},    {-1, L"Untitled."}};
    for (const auto& c : cases)
        EXPECT_EQ(GetDefaultFileName(c.type), c.name) << c.type;
}

TEST_F(FileRefTextsTest, CharsetSwitchesTheEncodingOfTheRest) {
    // E9 is é in Windows-1252 but an incomplete sequence in UTF-8, where it reads as U+FFFD.
    // "head" is ASCII and reads alike in both.
    const std::string path = WriteTestFile(MakeTestFolder("ref-charset") + "/doc", "head\ncaf\xE9\n");
    const struct {
        std::wstring charset;
        std::wstring second;
    } cases[] = {
        {L"charset=windows-1252", L"caf\u00E9"},
        {L"UTF-8", L"caf\uFFFD"},
        {L"latin", L"caf\u00E9"},
    };
    for (const auto& c : cases) {
        GFileRef ref(WidePath(path));
        ASSERT_TRUE(ref.OSOpenFStream(std::ios::in, false));
        std::wstring line;
        std::getline(*ref.GetStream(), line);
        // The switch comes after one line was read, when the stream may already have buffered the
        // second. Those bytes must still be decoded with the new encoding.
        SetStreamEncodingFromText(*ref.GetStream(), c.charset);
        std::getline(*ref.GetStream(), line);
        EXPECT_EQ(line, c.second) << testing::PrintToString(c.charset);
    }
    std::wistringstream other(L"text");
    SetStreamEncodingFromText(other, L"UTF-8"); // not a document stream: left alone
    EXPECT_TRUE(other.good());
}

} // namespace
