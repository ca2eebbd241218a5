// Parsing cost: 10,000 equations of the kinds calculated columns and function models use, each
// parsed (delocalized, scanned, built) and released.
#include "app/GDocument.h"
#include "core/GTextUtils_Resources.h"
#include "data/GDataWorld.h"
#include "data/GEquationParser.h"
#include "data/GTreeNode.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Widens byte by byte without decoding, so a path passed here must be plain ASCII.
std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// The installed string tables, and the default variable's key while they lack it.
void LoadStrings() {
    const std::string folder = std::string(DP_SOURCE_DIR) + "/Source/Support/en-US/";
    for (const char* file : {"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"})
        ReadStringsFromFile(Wide(folder + file));
    // The lookup has to follow the loop above. Only when none of the three files supplied the key
    // is the temporary file below written.
    std::wstring text;
    if (FindStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB", text))
        return;
    // mkstemp overwrites the X's in place, so this is a writable array, and afterwards it holds
    // the real file name used for reading and unlinking.
    char path[] = "/tmp/bench_parse-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        std::abort();
    const char kKey[] = "IDSX_DEFAULT_EQ_VAR_SUB \"x\"\n";
    // sizeof counts the terminating null; subtracting 1 keeps it out of the file. A short write
    // aborts just as an error does.
    if (write(fd, kKey, sizeof kKey - 1) != static_cast<ssize_t>(sizeof kKey - 1))
        std::abort();
    close(fd);
    ReadStringsFromFile(Wide(path));
    // The name must last until the table has been read from it, so the file is removed only here.
    unlink(path);
}

std::vector<std::wstring> Equations() {
    const std::wstring kinds[] = {
        L"A*exp(-B*x)+C",
        L"A*sin(B*x+C)+D",
        L"A*x^2+B*x+C",
        L"(!12.-!13.)/2",
        L"derivative(!12., !13.)*1000",
        L"sqrt(abs(x))+ln(x+1)-log(x+2)",
        L"max2(!12., 0.5)+min2(!13., -1.25e-3)",
        L"A/(1+x^B)",
        L"smoothAve(!12.)",
        L"exp(-(x-A)^2/(2*B^2))",
    };
    std::vector<std::wstring> equations;
    // The modulus equals the number of kinds, so each kind occurs 1,000 times, evenly mixed;
    // adding a kind means changing the 10 too.
    for (int i = 0; i < 10000; ++i)
        equations.push_back(kinds[i % 10]);
    return equations;
}

void BM_Parse10000Equations(benchmark::State& state) {
    LoadStrings();
    GDataWorld world(nullptr);
    GDocument document(true);
    const std::vector<std::wstring> equations = Equations();
    for (auto _ : state) {
        for (const std::wstring& equation : equations) {
            GTreeNode* tree = ParseEquationString(equation);
            benchmark::DoNotOptimize(tree);
            DeleteTree(tree);
        }
    }
    // Iterations times 10,000, so the reported rate is equations per second, not passes per
    // second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * equations.size()));
}
BENCHMARK(BM_Parse10000Equations)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
