// Files made to harm the open command: compressed documents that unpack to hundreds of megabytes in
// one tag name, one element's text, one row line or text that is no document; a damaged one whose
// report would hold all of its text; invalid UTF-8; files that are no regular files. Each is refused
// or reported with its message within its time, and changes nothing else.
#include "DocumentOpenSaveTests.h"

#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <dirent.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One gzip member of the bytes. Members in a row read as one text, so a bomb is a member for its
// beginning and then the same small member, a megabyte of one byte, many times over.
std::string GzipMember(const std::string& bytes) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string Bomb(const std::string& head, char fill, size_t megabytes) {
    const std::string member = GzipMember(std::string(size_t{1} << 20, fill));
    std::string bytes = GzipMember(head);
    for (size_t i = 0; i < megabytes; ++i)
        bytes += member;
    return bytes;
}

// The processor time the calling thread has used: the work of a call, however busy the machine.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Ends the test program when a call hangs, instead of letting it wait for ever.
class StWatchdog {
public:
    explicit StWatchdog(unsigned seconds) { alarm(seconds); }
    ~StWatchdog() { alarm(0); }
};

std::vector<std::string> SortedEntries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST_F(DocumentFilesTest, HostileFilesAreRefusedOrReportedAtOnceAndChangeNothingElse) {
    FillDocument();
    const std::string whole = [&] {
        StReplaceKeyText plain(L"IDSX_FILE_USE_COMPRESSION", L"0");
        EXPECT_TRUE(SaveTo(PathOf("whole.ckdx")));
        return ReadTestFile(folder + "/whole.ckdx");
    }();
    unlink((folder + "/whole.ckdx").c_str());
    const std::string coherent = "<Document>\n  <FileCoherence>1</FileCoherence>\n";
    const size_t cells = whole.find("<ColumnCells>\n");
    ASSERT_NE(cells, std::string::npos);
    const size_t description = whole.find("Parabola");
    ASSERT_NE(description, std::string::npos);

    // Refused before the document is touched; read and found to give no document, which leaves the
    // document as it was; read.
    enum class Outcome { kRefused, kKept, kRead };
    struct Case {
        const char* name;
        std::function<std::string()> make; // the file's path
        std::deque<int> answers;
        std::wstring message; // a part of the one message box shown, empty for none
        Outcome outcome;
        double seconds; // of processor time
    };
    const std::wstring damaged = L"Damaged file ";
    const Case cases[] = {
        {"FIFO",
         [&] {
             const std::string path = folder + "/fifo.ckdx";
             EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
             return path;
         },
         {},
         L"Could not open ",
         Outcome::kRefused,
         0.5},
        {"/dev/zero",
         [] { return std::string("/dev/zero"); },
         {},
         L"Could not open /dev/zero",
         Outcome::kRefused,
         0.5},
        {"/dev/urandom",
         [] { return std::string("/dev/urandom"); },
         {},
         L"Could not open /dev/urandom",
         Outcome::kRefused,
         0.5},
        {"tag name",
         [&] { return WriteTestFile(folder + "/name.ckdx", Bomb(coherent + "  <", 'A', 200)); },
         {},
         L"Bad element <" + std::wstring(GetLongestTagNameLength() + 1, L'A') + L"\u2026 in ",
         Outcome::kKept,
         0.5},
        {"element text",
         [&] { return WriteTestFile(folder + "/text.ckdx", Bomb(coherent + "  <FileIDString>", 'x', 200)); },
         {},
         L"Bad element <FileIDString> in ",
         Outcome::kKept,
         10.0}, // the text is gathered up to its bound: 64 MB of memory to touch
        {"row line",
         [&] {
             return WriteTestFile(folder + "/row.ckdx", Bomb(whole.substr(0, cells + 14) + "1", '1', 200));
         },
         {},
         L"Bad element <ColumnCells> in ",
         Outcome::kKept,
         0.5},
        {"cell", // a number with a tail: no cell the writer writes
         [&] {
             std::string cut = whole;
             cut.insert(cells + 14 + cut.substr(cells + 14).find('\n'), "\x01\xfe$%00000001");
             return WriteTestFile(folder + "/cell.ckdx", cut);
         },
         {},
         L"Bad element <ColumnCells> in ",
         Outcome::kKept,
         0.5},
        {"64 bytes", // changed in the middle of a column of a saved graph's document
         [&] {
             std::string fixture = ReadTestFile(FixturePath("graph/fits_and_fft.ckdx"));
             const size_t at = fixture.find("\n3.4000000000000004\n");
             EXPECT_NE(at, std::string::npos);
             for (size_t i = 0; i < 64; ++i)
                 fixture[at + 17 + i] = "\x01\xfe\x7f$%&'()*+,-./:;=>?@[]^_`{|}~\x80\x9d"[(i * 7) % 32];
             return WriteTestFile(folder + "/fits_and_fft.ckdx", fixture);
         },
         {},
         L"Bad element <ColumnCells> in ",
         Outcome::kKept,
         0.5},
        {"no document",
         [&] { return WriteTestFile(folder + "/zeros.ckdx", Bomb("", '\0', 256)); },
         {-9}, // no text import
         L"Not a document",
         Outcome::kKept,
         0.5},
        {"damage report", // a cut document, then megabytes of text to the end
         [&] { return WriteTestFile(folder + "/report.ckdx", Bomb(coherent, ' ', 4)); },
         {},
         damaged,
         Outcome::kKept,
         0.5},
        {"invalid UTF-8",
         [&] {
             return WriteTestFile(folder + "/utf8.ckdx", whole.substr(0, description) +
                                                             "\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80" +
                                                             whole.substr(description));
         },
         {},
         L"",
         Outcome::kRead,
         0.5},
    };

    // The files that are refused come first, while the document holds its data.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.SetModified(false);
        const std::wstring documentBefore = WriteDocumentText(doc);
        const std::string path = c.make();
        struct stat before {};
        ASSERT_EQ(stat(path.c_str(), &before), 0);
        const std::vector<std::string> entries = SortedEntries(folder);

        StScriptMessageBoxes boxes(c.answers);
        TakeDamageReports();
        bool opened = false;
        const double start = ThreadSeconds();
        {
            StWatchdog watchdog(60);
            opened = Open(Wide(path));
        }
        const double seconds = ThreadSeconds() - start;
        EXPECT_LT(seconds, c.seconds);

        // The message, and only that.
        if (c.message.empty()) {
            EXPECT_TRUE(boxes.Requests().empty());
        } else {
            EXPECT_TRUE(AnyBoxContains(boxes, c.message)) << WideToUTF8String(c.message);
            EXPECT_EQ(boxes.Requests().size(), 1u);
        }
        // Nothing else changed: the file, its folder, and the document unless it was replaced.
        struct stat after {};
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        if (path.rfind(folder, 0) == 0) {
            EXPECT_EQ(after.st_size, before.st_size);
            EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
            EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        }
        EXPECT_EQ(SortedEntries(folder), entries);
        EXPECT_FALSE(doc.IsModified());
        switch (c.outcome) {
        case Outcome::kRefused:
            EXPECT_FALSE(opened);
            EXPECT_EQ(WriteDocumentText(doc), documentBefore);
            break;
        case Outcome::kKept:
            EXPECT_TRUE(opened);
            EXPECT_EQ(doc.GetDisplayName(), L"whole.ckdx");
            EXPECT_EQ(WriteDocumentText(doc), documentBefore);
            break;
        case Outcome::kRead:
            EXPECT_TRUE(opened);
            EXPECT_EQ(doc.GetFileRef().GetPathName(), Wide(path));
            EXPECT_EQ(app.world->GetTotalColumnPoints(), 80u);
            break;
        }
        const std::vector<std::wstring> reports = TakeDamageReports();
        EXPECT_EQ(reports.size(), c.outcome == Outcome::kKept && c.answers.empty() ? 1u : 0u);
        if (c.message == damaged) {
            // The report holds a few hundred characters of the end of the text, not all it unpacks to.
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_NE(reports[0].find(L"<pre>" + std::wstring(300, L' ') + L"</pre>"), std::wstring::npos);
            EXPECT_LT(reports[0].size(), 4000u);
        }
        if (std::string(c.name) == "invalid UTF-8") {
            // Every ill-formed piece read as U+FFFD, and written back as well-formed UTF-8.
            EXPECT_EQ(doc.GetCustomCurveFitDescriptions().at(0).substr(0, 10),
                      std::wstring(9, L'\uFFFD') + L"P");
            ASSERT_TRUE(SaveTo(PathOf("again.ckdx")));
            const std::string again = ReadTestFile(folder + "/again.ckdx");
            std::string replacements;
            for (int i = 0; i < 9; ++i)
                replacements += "\xEF\xBF\xBD";
            EXPECT_NE(again.find(replacements + "Parabola"), std::string::npos);
            EXPECT_EQ(again.find('\xC0'), std::string::npos);
            unlink((folder + "/again.ckdx").c_str());
            doc.SetModified(false);
        }
    }
}
