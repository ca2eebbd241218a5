// The handheld's configuration menu: its actions are numbered by the entry's position with the
// separators counted, every entry is a toggle action with the channel menu's checked and enabled
// flags (a missing flag reads as clear), and a choice calls the channel menu with the position.
#include "app/GPopupMenuText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ConfigMenuTextTest, ActionsCountSeparatorsAndCarryTheChannelMenusFlags) {
    const SPopupMenu menu = GPopupMenuText::ConfigMenu({L"Calibrate...", L"-", L"Zero", L"-", L"°C_raw"},
                                                       {true, false, true, false}, {false, false, true},
                                                       L"-");
    EXPECT_EQ(menu.popupName, "OXConfigPopup");
    EXPECT_EQ(menu.uiText, "<ui>\n <popup name='OXConfigPopup'>\n"
                           "  <menuitem action='OXConfig_0'/>\n"
                           "  <separator/>\n"
                           "  <menuitem action='OXConfig_2'/>\n"
                           "  <separator/>\n"
                           "  <menuitem action='OXConfig_4'/>\n"
                           " </popup>\n</ui>\n");
    struct SExpected {
        const char* name;
        bool active;
        bool sensitive;
        int32_t value;
        const char* label;
    };
    const SExpected expected[] = {
        {"OXConfig_0", false, true, 0, "Calibrate..."},
        {"OXConfig_2", true, true, 2, "Zero"},
        // Beyond the flags given: neither checked nor enabled; the underscore shows as typed.
        {"OXConfig_4", false, false, 4, "\xC2\xB0" "C__raw"},
    };
    ASSERT_EQ(menu.entries.size(), std::size(expected));
    for (size_t i = 0; i < menu.entries.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const SPopupMenuEntry& entry = menu.entries[i];
        EXPECT_EQ(entry.name, expected[i].name);
        EXPECT_TRUE(entry.toggle);
        EXPECT_EQ(entry.active, expected[i].active);
        EXPECT_EQ(entry.sensitive, expected[i].sensitive);
        EXPECT_EQ(entry.value, expected[i].value);
        EXPECT_EQ(entry.callback, SPopupMenuEntry::ECallback::kSensorChooser);
        EXPECT_EQ(entry.label, expected[i].label);
    }
}
