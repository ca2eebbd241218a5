// Text conversion costs: UTF-8 to and from wide text, and number formatting.
#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"

#include <benchmark/benchmark.h>

#include <locale>
#include <random>
#include <string>
#include <vector>

namespace {

// About 1 MB of UTF-8 like a document's: mostly ASCII markup and numbers, some accented letters,
// units and the odd symbol outside the basic plane.
std::wstring DocumentLikeText() {
    const std::wstring pieces[] = {L"<ColumnName>Temp\u00E9rature</ColumnName>\n",
                                   L"  12.3456 ",
                                   L"\u00B0C ",
                                   L"\u00B5s ",
                                   L"\u20AC ",
                                   L"\U0001F600",
                                   L"<Value>0.000125</Value>\n"};
    std::mt19937 random(1);
    std::wstring text;
    while (text.size() < 1000000)
        text += pieces[random() % 7];
    return text;
}

void BM_WideToUTF8(benchmark::State& state) {
    const std::wstring text = DocumentLikeText();
    const size_t bytes = WideToUTF8String(text).size();
    for (auto _ : state)
        benchmark::DoNotOptimize(WideToUTF8String(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WideToUTF8);

void BM_UTF8ToWide(benchmark::State& state) {
    const std::string bytes = WideToUTF8String(DocumentLikeText());
    for (auto _ : state)
        benchmark::DoNotOptimize(UTF8ToWideString(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_UTF8ToWide);

std::vector<double> SampleValues() {
    std::mt19937_64 random(2);
    std::uniform_real_distribution<double> mantissa(-1000.0, 1000.0);
    std::vector<double> values(4096);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = mantissa(random) * (i % 3 == 0 ? 1e-4 : i % 3 == 1 ? 1.0 : 1e6);
    return values;
}

// Kind and precision as arguments: 1 with 3 places, 3 with 5, 0 (general), 2 with 4 figures.
void BM_FormatNumber(benchmark::State& state) {
    SetAppLocale(std::locale::classic());
    const std::vector<double> values = SampleValues();
    const int kind = static_cast<int>(state.range(0));
    const int precision = static_cast<int>(state.range(1));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatNumber(values[i], precision, kind, false));
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_FormatNumber)->Args({1, 3})->Args({3, 5})->Args({0, 0})->Args({2, 4});

} // namespace

BENCHMARK_MAIN();
