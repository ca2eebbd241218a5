// The options laws' own checks of their tables under Xvfb: every layout file has a window set-up or a
// reason, and every window of the set-up table belongs to one family of the control law.
#include "GuiOptionWindowControlLaw.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace optionwindows;

namespace {

TEST(OptionWindowTables, EveryLayoutHasAWindowSetUpOrAReason) {
    ASSERT_GT(LayoutNames().size(), 50u);
    for (const std::string& layout : LayoutsWithoutEntry())
        ADD_FAILURE() << layout << " has no set-up in the options laws' window table and no reason there";
}

TEST(OptionWindowTables, EveryWindowOfTheTableIsInOneFamily) {
    std::map<size_t, int> families;
    for (const SWindowFamily& family : WindowFamilies())
        for (size_t row : FamilyRows(family.name))
            ++families[row];
    for (size_t row = 0; row < WindowSetUps().size(); ++row)
        EXPECT_EQ(families[row], 1) << WindowSetUps()[row].layouts.front() << " is in one family of the law";
}

} // namespace
