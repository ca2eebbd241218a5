// Reading the menu file and matching file names against a wildcard pattern. The menu figure compares
// GDynamicMenus reading a generated file of 10,000 entries with the XML reader alone on the same text;
// the pattern figure compares WildcardMatch of "*.ckdx" over 100,000 names with a plain suffix test.
#include "BenchSupport.h"
#include "app/GDynamicMenus.h"
#include "core/GWildcardMatch.h"
#include "core/GXMLReader.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Times two pairs of benchmarks, each pair working on one shared input so that its two figures can
// be set side by side. The menu text and the file names are built on first use and kept in
// function statics, and each benchmark fetches its input before its timed loop, so building it is
// not measured. Item counts are reported per iteration from the two constants, which also size the
// inputs.
const int kMenuItems = 10000;
const int kFileNames = 100000;

// Ten menus of sub-menus of entries with names, hot keys and flags; 10,000 entries in all.
const std::wstring& MenusText() {
    static std::wstring text;
    if (!text.empty())
        return text;
    const wchar_t* keys[] = {L"IDSX_MENU_FILE", L"IDSX_MENU_EDIT", L"IDSX_MENU_UNDO", L"IDSX_MENU_COPY"};
    text = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MenuDefinitions>\n<MenuBar>\n";
    int items = 0;
    // A popup counts as an item along with its up to 99 children, so each pass adds 100 items and
    // the loop ends after 100 popups, numbered M100 to M199.
    for (int menu = 0; items < kMenuItems; ++menu) {
        text += L"<MENUPOPUP MenuResourceID=\"M" + std::to_wstring(100 + menu % 900) +
                L"\" MenuName=\"IDSX_MENU_FILE\">\n";
        ++items;
        for (int i = 0; i < 99 && items < kMenuItems; ++i, ++items) {
            // Children 9, 19 and so on to 89 are separators; continue still runs the loop's
            // increments, so they count towards the total.
            if (i % 10 == 9) {
                text += L"<MENUITEM_SEPARATOR />\n";
                continue;
            }
            text += L"<MENUITEM MenuResourceID=\"I" + std::to_wstring(100 + i) + L"\" MenuName=\"" +
                    keys[i % 4] + L"\" MenuHotKey=\"Ctrl+" +
                    std::wstring(1, static_cast<wchar_t>(L'A' + i % 26)) + L"\" DatrionPro=\"1\"" +
                    (i % 7 == 0 ? L" ToggleMenu=\"1\"" : L"") + L"/>\n";
        }
        text += L"</MENUPOPUP>\n";
    }
    text += L"</MenuBar>\n</MenuDefinitions>\n";
    return text;
}

void BM_ReadMenusXMLReaderAlone(benchmark::State& state) {
    bench::ReadEnglishStringFiles({"LocalizableStrings.txt"});
    const std::wstring& text = MenusText();
    for (auto _ : state) {
        // Reading uses up the stream, so every iteration needs a new one; its copy of the text is
        // timed here and in BM_ReadMenus alike.
        std::wistringstream in(text);
        GXMLElementList elements;
        benchmark::DoNotOptimize(ReadDocument(&in, &elements));
    }
    state.SetItemsProcessed(state.iterations() * kMenuItems);
}
BENCHMARK(BM_ReadMenusXMLReaderAlone)->Unit(benchmark::kMillisecond);

void BM_ReadMenus(benchmark::State& state) {
    bench::ReadEnglishStringFiles({"LocalizableStrings.txt"});
    const std::wstring& text = MenusText();
    for (auto _ : state) {
        std::wistringstream in(text);
        // A new object each time keeps menus from an earlier iteration out of the reading; its
        // construction and destruction are timed too.
        GDynamicMenus menus;
        benchmark::DoNotOptimize(menus.ReadMenus(in));
    }
    state.SetItemsProcessed(state.iterations() * kMenuItems);
}
BENCHMARK(BM_ReadMenus)->Unit(benchmark::kMillisecond);

const std::vector<std::wstring>& FileNames() {
    static std::vector<std::wstring> names;
    if (names.empty()) {
        // The endings take turns, so 20,000 of the 100,000 names end in .ckdx. Those ending in
        // .ckdx.bak hold the same text but not at the end.
        const wchar_t* extensions[] = {L".ckdx", L".gkdx", L".txt", L".ckdx.bak", L".csv"};
        for (int i = 0; i < kFileNames; ++i)
            names.push_back(L"Run " + std::to_wstring(i) + L" of the lab" + extensions[i % 5]);
    }
    return names;
}

void BM_MatchFileNamesWildcard(benchmark::State& state) {
    const std::vector<std::wstring>& names = FileNames();
    for (auto _ : state) {
        int matched = 0;
        for (const std::wstring& name : names)
            matched += WildcardMatch(L"*.ckdx", name.c_str());
        benchmark::DoNotOptimize(matched);
    }
    state.SetItemsProcessed(state.iterations() * kFileNames);
}
BENCHMARK(BM_MatchFileNamesWildcard)->Unit(benchmark::kMillisecond);

void BM_MatchFileNamesSuffix(benchmark::State& state) {
    const std::vector<std::wstring>& names = FileNames();
    const std::wstring suffix = L".ckdx";
    for (auto _ : state) {
        int matched = 0;
        // The length test must come first: for a name shorter than the suffix the unsigned
        // subtraction would wrap to a huge position and compare would throw.
        for (const std::wstring& name : names)
            matched += name.size() >= suffix.size() &&
                       name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        benchmark::DoNotOptimize(matched);
    }
    state.SetItemsProcessed(state.iterations() * kFileNames);
}
BENCHMARK(BM_MatchFileNamesSuffix)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
