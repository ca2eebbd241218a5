// The in-memory dialog store with a range of controls made on use: every call sees what it would see
// in a store with each control of the range added beforehand.
#include "core/OSDialogControls.h"
#include "core/OSTestingSeams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int32_t kFirst = 100;
constexpr int32_t kLast = 200;

TEST(DialogStoreTest, ARangeMadeOnUseAnswersAsEveryControlAddedBeforehand) {
    SPlatformDialog* added = OSNewDialogStore();
    for (int32_t id = kFirst; id <= kLast; ++id)
        OSAddControl(added, id, EControlKind::kTriState);
    SPlatformDialog* range = OSNewDialogStore();
    OSAddControlRange(range, kFirst, kLast, EControlKind::kTriState);

    // The same calls on both, inside the range, at its ends and outside it.
    const std::vector<std::function<void(SPlatformDialog*)>> calls = {
        [](SPlatformDialog* d) { OSSetControlText(d, 150, L"12.5"); },
        [](SPlatformDialog* d) {
            OSSetPopupItems(d, kFirst, {L"a", L"b"}, L"b", 0);
        },
        [](SPlatformDialog* d) { OSTriStateSetState(d, kLast, false, true); },
        [](SPlatformDialog* d) { OSSetControlText(d, kFirst - 1, L"outside"); },
        [](SPlatformDialog* d) { OSSetCheckState(d, kLast + 1, true); },
        [](SPlatformDialog* d) { OSTriStateOnClick(d, 130); },
    };
    for (const auto& call : calls) {
        call(added);
        call(range);
    }
    for (int32_t id = kFirst - 5; id <= kLast + 5; ++id) {
        SCOPED_TRACE(id);
        const SControlState* expected = OSControlState(added, id);
        const SControlState* actual = OSControlState(range, id);
        ASSERT_EQ(actual == nullptr, expected == nullptr);
        if (expected == nullptr)
            continue;
        EXPECT_EQ(actual->kind, expected->kind);
        EXPECT_EQ(actual->text, expected->text);
        EXPECT_EQ(actual->items, expected->items);
        EXPECT_EQ(actual->popupIndex, expected->popupIndex);
        EXPECT_EQ(actual->definite, expected->definite);
        EXPECT_EQ(actual->checked, expected->checked);
        std::wstring expectedText;
        std::wstring actualText;
        OSGetControlText(added, id, expectedText);
        OSGetControlText(range, id, actualText);
        EXPECT_EQ(actualText, expectedText);
    }
    // Only the controls named so far were made, the range's whole span by the comparison above.
    SPlatformDialog* fresh = OSNewDialogStore();
    OSAddControlRange(fresh, kFirst, kLast, EControlKind::kText);
    for (const auto& call : calls)
        call(fresh);
    EXPECT_EQ(OSMadeControlIDs(fresh), (std::vector<int32_t>{kFirst, 130, 150, kLast}));
    EXPECT_EQ(OSMadeControlIDs(added).size(), static_cast<size_t>(kLast - kFirst + 1));
    OSDeleteDialogStore(fresh);
    OSDeleteDialogStore(range);
    OSDeleteDialogStore(added);
}

} // namespace
