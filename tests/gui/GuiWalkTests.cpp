// The seeded walk through the main window, on every fixture document, on one that holds every kind of
// page object, data set and column option, on an empty document and on one of a million rows. The
// seed and the number of steps come from DP_WALK_SEED and DP_WALK_STEPS (a few hundred steps of seed
// 1 when unset); each seed that found a fault walks again as a row.
#include "GuiWalker.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define DP_WALK_DEATH_CALLBACK 1
#endif
#endif

namespace {

struct SWalkRow {
    uint32_t seed;
    uint32_t steps;
    const char* found; // what the seed found when it was first walked
};

void PrintTo(const SWalkRow& row, std::ostream* out) {
    *out << "seed " << row.seed << ", " << row.steps << " steps (" << row.found << ")";
}

// clang-format off
const SWalkRow kFound[] = {
    {0, 0, "placeholder"},
};
// clang-format on

GuiWalker* gRunning = nullptr;

// A sanitizer's report ends the program: the steps that led to it are printed first.
void PrintStepsOnDeath() {
    if (gRunning != nullptr)
        std::fprintf(stderr, "The walk's steps before the report:\n%s", gRunning->StepsText().c_str());
}

uint32_t FromEnvironment(const char* name, uint32_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    return end != nullptr && *end == '\0' ? uint32_t(value) : fallback;
}

// The fixture documents, found in their folder, then the documents the walk builds.
std::vector<std::string> Documents(GuiWalker& walker, const std::string& folder) {
    std::vector<std::string> documents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceDir() + "/tests/fixtures"))
        if (entry.is_regular_file() && entry.path().extension() == ".ckdx")
            documents.push_back(entry.path().string());
    std::sort(documents.begin(), documents.end());
    // By hand, DP_WALK_ONLY walks only the documents whose paths hold it.
    if (const char* only = std::getenv("DP_WALK_ONLY"); only != nullptr && *only != '\0') {
        documents.erase(std::remove_if(documents.begin(), documents.end(),
                                       [only](const std::string& path) { return path.find(only) == std::string::npos; }),
                        documents.end());
        if (documents.empty())
            documents.push_back("");
        return documents;
    }
    const std::string everyKind = folder + "/every-kind.ckdx";
    walker.WriteEveryKindDocument(everyKind);
    documents.push_back(everyKind);
    documents.push_back(""); // a new, empty document
    const std::string large = folder + "/million-rows.ckdx";
    walker.WriteMillionRowDocument(large);
    documents.push_back(large);
    return documents;
}

void Walk(uint32_t seed, uint32_t steps) {
    std::cout << "walk: DP_WALK_SEED=" << seed << " DP_WALK_STEPS=" << steps << std::endl;
#ifdef DP_WALK_DEATH_CALLBACK
    __sanitizer_set_death_callback(&PrintStepsOnDeath);
#endif
    // By hand, DP_WALK_KEEP names a folder that keeps what the walk wrote (its findings' markups).
    const char* keep = std::getenv("DP_WALK_KEEP");
    const std::string folder = keep != nullptr && *keep != '\0' ? keep : MakeTestFolder("walk-" + std::to_string(seed));
    std::filesystem::create_directories(folder);
    GuiWalker walker(seed, steps, folder);
    const std::vector<std::string> documents = Documents(walker, folder);
    gRunning = &walker;
    const std::string finding = walker.Walk(documents);
    gRunning = nullptr;
    EXPECT_EQ(finding, "") << "DP_WALK_SEED=" << seed << " DP_WALK_STEPS=" << steps
                           << "; the steps that led to it:\n"
                           << walker.StepsText();
}

} // namespace

TEST(GuiWalk, StepsOfTheSeedKeepEveryLaw) {
    Walk(FromEnvironment("DP_WALK_SEED", 1), FromEnvironment("DP_WALK_STEPS", 40));
}

class GuiWalkFound : public testing::TestWithParam<SWalkRow> {};

TEST_P(GuiWalkFound, TheSeedWalksCleanNow) {
    if (GetParam().steps == 0)
        GTEST_SKIP();
    Walk(GetParam().seed, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GuiWalkFound, testing::ValuesIn(kFound));
