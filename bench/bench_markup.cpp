// The tag reader and writer on document-shaped markup, against the plain C calls on the same text:
// reading against a memchr scan of its UTF-8 bytes for '<', writing against fwrite of those bytes.
// Two documents: one whose bulk is column rows (long contents) and one of many small elements.
#include "core/GFileIO.h"
#include "core/GKRXStream.h"
#include "core/GTextUtils_Convert.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <istream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// ---- The documents ----

// How many data sets, columns per set, rows per column and page elements a document holds.
struct SShape {
    // The row-heavy shape gives 4 * 5 * 5000 = 100,000 cell rows. The tag-heavy one has 40 * 10 =
    // 400 columns without cells, and 20,000 page elements.
    int dataSets;
    int columns;
    int rows;
    int pageElements;
};
constexpr SShape kRowsHeavy = {4, 5, 5000, 40};
constexpr SShape kTagsHeavy = {40, 10, 0, 20000};

const std::vector<std::wstring>& RowPool() {
    static const std::vector<std::wstring> rows = [] {
        std::vector<std::wstring> result;
        // The values run from -3.5 to 10.1452, and to_wstring gives each six decimals, so the
        // first text is "-3.500000" and a newline.
        for (int i = 0; i < 997; ++i)
            result.push_back(std::to_wstring(i * 0.0137 - 3.5) + L"\n");
        return result;
    }();
    return rows;
}

// Writes a document of the shape with the tag writer; the contents are ready-made texts, so that only
// the markup layer is measured.
void WriteDocument(std::wostream& out, const SShape& shape) {
    static const std::wstring values[] = {
        L"1", L"105 ", L"2 3 7 ", L"Temperature \u00b0C", L"0.000125", L"65535 0 0 | 65535 5"};
    const std::vector<std::wstring>& rows = RowPool();
    WriteStartTag(out, kTagDocument, true);
    WriteStartTag(out, kTagFileCoherence, false);
    out << values[0];
    WriteEndTag(out, kTagFileCoherence, false);
    WriteStartTag(out, kTagDataWorld, true);
    for (int set = 0; set < shape.dataSets; ++set) {
        WriteStartTag(out, kTagDataSet, true);
        // These five tags take five neighbouring entries of values, shifted by one for each set,
        // so the same tag gets different content from set to set.
        const int setTags[] = {kTagID, kTagBroadcastTo, kTagVisible, kTagDataSetName, kTagDataSetComments};
        for (int i = 0; i < 5; ++i) {
            WriteStartTag(out, setTags[i], false);
            out << values[(set + i) % 6];
            WriteEndTag(out, setTags[i], false);
        }
        for (int column = 0; column < shape.columns; ++column) {
            WriteStartTag(out, kTagDataColumn, true);
            // The loop counts through tag numbers, so it writes whatever tags lie between these
            // two constants. Renumbering the tags changes the document measured.
            for (int tag = kTagColumnUnits; tag <= kTagColumnErrorColumnID; ++tag) {
                WriteStartTag(out, tag, false);
                out << values[(tag + column) % 6];
                WriteEndTag(out, tag, false);
            }
            // With zero rows the cells element is left out altogether, not written empty.
            if (shape.rows > 0) {
                WriteStartTag(out, kTagColumnCells, true);
                // 31 and 997 share no factor, so a column goes through all 997 texts before one
                // repeats. The column number shifts the start: row 0 of column 2 takes text 2, row
                // 1 takes text 33.
                for (int row = 0; row < shape.rows; ++row)
                    out << rows[(row * 31 + column) % rows.size()];
                WriteEndTag(out, kTagColumnCells, true);
            }
            WriteEndTag(out, kTagDataColumn, true);
        }
        WriteEndTag(out, kTagDataSet, true);
    }
    WriteEndTag(out, kTagDataWorld, true);
    WriteStartTag(out, kTagPage, true);
    for (int element = 0; element < shape.pageElements; ++element) {
        // The elements cycle through 40 consecutive tag numbers while their contents cycle through
        // 6, so a pairing of tag and content returns after 120 elements.
        int tag = kTagGraphPlotBaseColumnID + element % 40;
        WriteStartTag(out, tag, false);
        out << values[element % 6];
        WriteEndTag(out, tag, false);
    }
    WriteEndTag(out, kTagPage, true);
    WriteEndTag(out, kTagDocument, true);
}

struct SDocument {
    std::wstring text;
    std::string bytes; // UTF-8
    std::vector<std::string> lines;
};

const SShape& ShapeOf(int which) {
    return which == 0 ? kRowsHeavy : kTagsHeavy;
}

SDocument MakeDocument(const SShape& shape) {
    SDocument document;
    std::wostringstream out;
    WriteDocument(out, shape);
    document.text = out.str();
    document.bytes = WideToUTF8String(document.text);
    // Each line keeps its newline, so the lines joined together give exactly the bytes again. For
    // "ab\ncd" the first pass takes 0 to 3 and the second, finding no newline, takes the rest.
    for (size_t at = 0; at < document.bytes.size();) {
        size_t end = document.bytes.find('\n', at);
        end = end == std::string::npos ? document.bytes.size() : end + 1;
        document.lines.push_back(document.bytes.substr(at, end - at));
        at = end;
    }
    return document;
}

const SDocument& Document(int which) {
    // The first call builds both documents, whichever is asked for, and later calls return
    // references that stay valid to the end of the program.
    static const SDocument documents[2] = {MakeDocument(ShapeOf(0)), MakeDocument(ShapeOf(1))};
    return documents[which];
}

// ---- Streams over memory ----

// Reads a wide text in place.
class MemorySource : public std::wstreambuf {
public:
    explicit MemorySource(const std::wstring& text) {
        // setg wants non-const pointers, hence the cast; the text is only read through them.
        // Nothing is copied, so the text must outlive the source and stay unchanged. At its end
        // the inherited underflow reports end of file.
        wchar_t* begin = const_cast<wchar_t*>(text.data());
        setg(begin, begin, begin + text.size());
    }
};

// Takes written characters into a fixed buffer that is reused, as a stream buffer hands its
// characters on to a file.
class DiscardingSink : public std::wstreambuf {
public:
    DiscardingSink() { setp(fBuffer, fBuffer + kSize); }
    // Adds what still sits in the buffer to what overflow has counted, so no flush is needed
    // before asking.
    size_t Written() const { return fWritten + static_cast<size_t>(pptr() - pbase()); }

protected:
    // Called when the buffer is full. The count must be taken before setp moves pptr back to the
    // start, and setp must come before sputc, which would otherwise find no room and call overflow
    // again. Writing 16,385 characters counts 16,384 here and leaves one in the buffer. not_eof
    // turns an end-of-file argument into another value, since returning eof would signal failure.
    int_type overflow(int_type c) override {
        fWritten += static_cast<size_t>(pptr() - pbase());
        // Makes the compiler treat the buffer as used, so the character stores are not dropped as
        // dead.
        benchmark::DoNotOptimize(fBuffer);
        setp(fBuffer, fBuffer + kSize);
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

private:
    static constexpr size_t kSize = 1 << 14;
    wchar_t fBuffer[kSize];
    size_t fWritten = 0;
};

// ---- Reading ----

// Reads blocks by their children and value elements by their content, as the document's objects do.
size_t ReadBlock(GFileIO& reader) {
    // A lookup table by tag number, built once. kTagColumnCells is not in it, so all the rows of a
    // column are fetched as one long content.
    static const std::vector<bool> blocks = [] {
        std::vector<bool> result(kTagCount, false);
        for (int tag : {kTagDocument, kTagDataWorld, kTagDataSet, kTagDataColumn, kTagPage})
            result[tag] = true;
        return result;
    }();
    size_t characters = 0;
    for (;;) {
        // A close tag ends the current level of the recursion, and the end of the file ends the
        // outermost one. Negative numbers other than these two must not index the table, hence the
        // test of tag >= 0 below.
        int tag = reader.GetNextTag();
        if (tag == kTagClose || tag == kTagEndOfFile)
            return characters;
        if (tag >= 0 && blocks[tag])
            characters += ReadBlock(reader);
        else
            characters += reader.GetTagContent(tag).size();
    }
}

void BM_ReadMarkup(benchmark::State& state) {
    const SDocument& document = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Reading uses up the source, so each iteration makes a new source, stream and reader, and
        // their construction is timed too.
        MemorySource source(document.text);
        std::wistream stream(&source);
        GFileIO reader(stream);
        benchmark::DoNotOptimize(ReadBlock(reader));
    }
    // The rate is given in UTF-8 bytes although wide characters are read, so that it compares
    // directly with the memchr row.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.bytes.size()));
}

void BM_MemchrScan(benchmark::State& state) {
    const SDocument& document = Document(static_cast<int>(state.range(0)));
    const char* begin = document.bytes.data();
    const char* end = begin + document.bytes.size();
    for (auto _ : state) {
        size_t found = 0;
        // The step past each hit keeps memchr from finding it again. A hit on the last byte leaves
        // a length of 0, for which memchr returns null and the loop ends. Bytes of multi-byte
        // UTF-8 characters are all 0x80 or above, so none is mistaken for '<'.
        for (const char* at = begin; (at = static_cast<const char*>(std::memchr(at, '<', end - at))); ++at)
            ++found;
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.bytes.size()));
}

// The same scan over the text as the reader holds it, 32-bit characters.
void BM_WmemchrScan(benchmark::State& state) {
    const SDocument& document = Document(static_cast<int>(state.range(0)));
    const wchar_t* begin = document.text.data();
    const wchar_t* end = begin + document.text.size();
    for (auto _ : state) {
        size_t found = 0;
        for (const wchar_t* at = begin; (at = std::wmemchr(at, L'<', static_cast<size_t>(end - at))); ++at)
            ++found;
        benchmark::DoNotOptimize(found);
    }
    // Counts UTF-8 bytes, not four bytes per character, to stay on the same scale as the other
    // rows.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.bytes.size()));
}

std::string ScratchFile(int which) {
    // The process id and the document number keep runs at the same time, and the two documents,
    // from overwriting each other's file.
    std::string path = "/tmp/bench_markup-" + std::to_string(getpid()) + "-" + std::to_string(which) + ".txt";
    FILE* file = std::fopen(path.c_str(), "wb");
    const std::string& bytes = Document(which).bytes;
    // The order matters: a null file must stop the test before fwrite, and fclose comes last
    // because buffered bytes may fail to be written only then.
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0)
        std::abort();
    return path;
}

void BM_ReadMarkupFromFile(benchmark::State& state) {
    int which = static_cast<int>(state.range(0));
    // The file is written once, before the timed loop; opening it and reading it are timed in
    // every iteration.
    const std::string path = ScratchFile(which);
    for (auto _ : state) {
        GKRXStream stream;
        if (!stream.Open(UTF8ToWideString(path), std::ios::in))
            std::abort();
        GFileIO reader(stream);
        benchmark::DoNotOptimize(ReadBlock(reader));
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document(which).bytes.size()));
}

// ---- Writing ----

void BM_WriteMarkup(benchmark::State& state) {
    int which = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // A new sink per iteration starts its count at zero, so Written covers one document.
        DiscardingSink sink;
        std::wostream out(&sink);
        WriteDocument(out, ShapeOf(which));
        benchmark::DoNotOptimize(sink.Written());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document(which).bytes.size()));
}

void BM_WriteMarkupToFile(benchmark::State& state) {
    int which = static_cast<int>(state.range(0));
    for (auto _ : state) {
        GKRXStream out;
        if (!out.Open(L"/dev/null", std::ios::out))
            std::abort();
        WriteDocument(out, ShapeOf(which));
        // Closing inside the loop makes the handing over of characters still buffered part of the
        // measured time.
        out.Close();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document(which).bytes.size()));
}

// fwrite of the document's UTF-8 bytes, line by line as the writer produces them, to /dev/null.
void BM_FwriteLines(benchmark::State& state) {
    const SDocument& document = Document(static_cast<int>(state.range(0)));
    FILE* file = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        for (const std::string& line : document.lines)
            std::fwrite(line.data(), 1, line.size(), file);
        // Pushes out what stdio still buffers, so each iteration pays for all its own bytes and
        // leaves none to the next.
        std::fflush(file);
    }
    std::fclose(file);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.bytes.size()));
}

// fwrite of the whole text at once, to /dev/null.
void BM_FwriteWhole(benchmark::State& state) {
    const SDocument& document = Document(static_cast<int>(state.range(0)));
    FILE* file = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        std::fwrite(document.bytes.data(), 1, document.bytes.size(), file);
        std::fflush(file);
    }
    std::fclose(file);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.bytes.size()));
}

// ---- Names ----

void BM_FindTagNumber(benchmark::State& state) {
    // The names are copied into wide strings beforehand, so the loop times the lookups and no
    // conversions.
    std::vector<std::wstring> names(gTagNames.begin(), gTagNames.end());
    for (auto _ : state)
        for (const std::wstring& name : names)
            benchmark::DoNotOptimize(FindTagNumber(name));
    // One item is one lookup, so the reported rate is an average over the whole name table.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}

} // namespace

// Argument 0: the document of column rows; 1: the document of small elements.
BENCHMARK(BM_ReadMarkup)->Arg(0)->Arg(1);
// The argument arrives as state.range(0). Each baseline takes the same two as the reader and
// writer, so rows with equal arguments concern the same document.
BENCHMARK(BM_MemchrScan)->Arg(0)->Arg(1);
BENCHMARK(BM_WmemchrScan)->Arg(0)->Arg(1);
BENCHMARK(BM_ReadMarkupFromFile)->Arg(0)->Arg(1);
BENCHMARK(BM_WriteMarkup)->Arg(0)->Arg(1);
BENCHMARK(BM_WriteMarkupToFile)->Arg(0)->Arg(1);
BENCHMARK(BM_FwriteLines)->Arg(0)->Arg(1);
BENCHMARK(BM_FwriteWhole)->Arg(0)->Arg(1);
BENCHMARK(BM_FindTagNumber);

BENCHMARK_MAIN();
