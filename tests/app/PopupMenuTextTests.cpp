// The pop-up menus' UI text and actions: the golden texts of the floating, insert-symbol and sensor
// menus, which texts are sub-menu headers, what each choice calls back with, and labels that show any
// text as typed without ever entering the UI text.
#include "app/GPopupMenuText.h"

#include "TestSupport.h"
#include "core/GTextUtils_Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ECallback = SPopupMenuEntry::ECallback;

// Reads the file in binary mode, so the comparison with the built text is byte for byte, line
// endings included. A file that can't be opened gives an empty string rather than an error; the
// golden comparison then fails because the built text isn't empty.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(FixturePath("menus/popups/" + name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The result points into menu.entries, so the menu must outlive it: call this on a named menu, not
// on a temporary. The first entry with the name wins, and nullptr means the menu has no such
// entry, which some tests check for on purpose.
const SPopupMenuEntry* Find(const SPopupMenu& menu, const std::string& name) {
    for (const SPopupMenuEntry& entry : menu.entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// The sensor menu of the example: a separator, the sensor chooser with a one-name group and a
// three-name group, and one plain entry.
SPopupMenu ExampleSensorMenu(const std::vector<bool>& enabled = {true, true, true},
                             const std::vector<bool>& checked = {false, false, false}) {
    // The flags go by position in the first list, separator and chooser included, so the third
    // flag belongs to "Calibrate...". The last two arguments say which texts count as separator
    // and chooser, which keeps this example independent of the program's resource texts.
    return GPopupMenuText::SensorMenu({L"-", L"Choose Sensor", L"Calibrate..."},
                                      {{L"Force"}, {L"Temperature", L"Stainless", L"Surface"}}, enabled,
                                      checked, L"-", L"Choose Sensor");
}

TEST(PopupMenuTextTest, EachPopupGivesItsGoldenUIText) {
    // The builders are stored as functions and run inside the loop, so whatever goes wrong while a
    // menu is built is reported under its fixture's name.
    struct SCase {
        const char* fixture;
        std::function<SPopupMenu()> build;
    } cases[] = {
        {"float_functions.txt",
         [] {
             return GPopupMenuText::FloatingMenu({L"sin", L"cos"}, 3348, 1440, 0, L">");
         }},
        {"float_submenu.txt",
         [] {
             // The count of 2 takes in sin and cos; mean comes after the sub-menu has closed and
             // is a top-level entry again.
             return GPopupMenuText::FloatingMenu({L">2>Math", L"sin", L"cos", L"mean"}, 3348, 1440, 0, L">");
         }},
        // The insert-symbol list: control 0, numbered from 0 whatever first says.
        {"float_insert_symbol.txt",
         [] {
             return GPopupMenuText::FloatingMenu({L"° degree", L"± plus", L"µ micro"}, 2037, 0, 30, L">");
         }},
        {"sensor_channel.txt", [] { return ExampleSensorMenu(); }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        EXPECT_EQ(c.build().uiText, ReadFixture(c.fixture));
    }
}

TEST(PopupMenuTextTest, FloatingEntriesCallBackWithTheirCommandAndHeadersTakeNone) {
    const SPopupMenu two = GPopupMenuText::FloatingMenu({L"sin", L"cos"}, 3348, 1440, 0, L">");
    EXPECT_EQ(two.popupName, "1440");
    // The action name joins the control number and the command in one number: 1440 * 65536 + 3349
    // = 94375189. The popup's own name is the control number alone.
    const SPopupMenuEntry* second = Find(two, "float_94375189");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->callback, ECallback::kFloatingChoice);
    EXPECT_EQ(second->value, 3349);
    EXPECT_EQ(second->label, "cos");

    const SPopupMenu sub =
        GPopupMenuText::FloatingMenu({L">2>Math", L"sin", L"cos", L"mean"}, 3348, 1440, 0, L">");
    // A header is an entry too, so four texts give four entries, in list order whether they lie
    // inside the sub-menu or after it.
    ASSERT_EQ(sub.entries.size(), 4u);
    EXPECT_TRUE(sub.entries[0].subMenu);
    EXPECT_EQ(sub.entries[0].label, "Math");
    EXPECT_EQ(sub.entries[0].callback, ECallback::kNone);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(sub.entries[i].subMenu);
        // The header uses up no command: the entry at index 1 gets 3348, and mean at index 3 gets
        // 3350 although it stands outside the sub-menu.
        EXPECT_EQ(sub.entries[i].value, 3348 + i - 1);
    }

    // With control 0 the first command, here 30, is ignored and the values are plain list
    // positions.
    const SPopupMenu symbols = GPopupMenuText::FloatingMenu({L"a", L"b"}, 2037, 0, 30, L">");
    EXPECT_EQ(symbols.entries[0].value, 0);
    EXPECT_EQ(symbols.entries[1].value, 1);
}

TEST(PopupMenuTextTest, OnlyAWellFormedHeaderAtTheStartOpensASubMenu) {
    struct SCase {
        const wchar_t* text;
        int32_t count;
        const wchar_t* label;
    } cases[] = {
        {L">2>Math", 2, L"Math"},
        {L">12>", 12, L""},
        {L">99999999999999>Big", 2147483647, L"Big"}, // huge counts mean "to the end"
        {L">Math", 0, L""},                           // no second marker
        {L">0>None", 0, L""},                         // a count of 0
        {L">>Empty", 0, L""},                         // no count
        {L">2x>Mixed", 0, L""},                       // no number
        {L">-1>Negative", 0, L""},
        {L"x>2>y", 0, L""}, // a column name holding the marker
        {L"", 0, L""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        std::wstring label;
        // The count is the return value and the label comes back through the pointer. A count too
        // large for int32_t is capped at 2147483647 instead of wrapping round or being refused.
        EXPECT_EQ(GPopupMenuText::HeaderCount(c.text, L">", &label), c.count);
        if (c.count > 0)
            EXPECT_EQ(label, c.label);
        // In a menu a non-header is a numbered plain entry.
        const SPopupMenu menu = GPopupMenuText::FloatingMenu({c.text, L"next"}, 100, 5, 0, L">");
        // "next" is the last entry in both cases, so its value shows whether the text before it
        // took a number. After a header it gets the first command, 100; after a plain entry, which
        // took 100 itself, it gets 101.
        EXPECT_EQ(menu.entries.front().subMenu, c.count > 0);
        EXPECT_EQ(menu.entries.back().value, c.count > 0 ? 100 : 101);
    }
    // Without a marker nothing is a header.
    EXPECT_EQ(GPopupMenuText::HeaderCount(L">2>Math", L"", nullptr), 0);
}

TEST(PopupMenuTextTest, SubMenusNeverNestAndCloseAtTheEndOfTheList) {
    // In the expected shapes M opens a sub-menu, E closes it, i2 is an item inside one and i1 an
    // item at the top level. In the first case A asks for three entries but gets only a, because
    // B's header ends it; B then takes b, its count of 1 is used up, and c is back at the top
    // level.
    struct SCase {
        std::vector<std::wstring> texts;
        std::string expected; // the entry lines of the text, one letter per line kind
    } cases[] = {
        // A second header inside the first closes it and opens its own.
        {{L">3>A", L"a", L">1>B", L"b", L"c"}, "M i2 E M i2 E i1"},
        // A count past the list closes at the end.
        {{L">5>A", L"a", L"b"}, "M i2 i2 E"},
        // A header at the end gives an empty sub-menu.
        {{L"a", L">2>A"}, "i1 M E"},
    };
    for (const SCase& c : cases) {
        const SPopupMenu menu = GPopupMenuText::FloatingMenu(c.texts, 1, 7, 0, L">");
        std::istringstream lines(menu.uiText);
        std::string line, shape;
        while (std::getline(lines, line)) {
            // The space after "<menu" keeps this from matching "<menuitem". The indentation is
            // tested as well: a menu opened or closed at any other depth than two spaces adds a
            // question mark, which no expected shape contains, so nesting fails the test.
            if (line.find("<menu ") != std::string::npos)
                shape += line.rfind("  <menu ", 0) == 0 ? "M " : "M? ";
            else if (line.find("</menu>") != std::string::npos)
                shape += line == "  </menu>" ? "E " : "E? ";
            else if (line.find("<menuitem") != std::string::npos)
                shape += line.rfind("    <", 0) == 0 ? "i2 " : "i1 ";
        }
        // Each token is added with a space after it, hence the one appended to the expected shape.
        // Lines of other kinds add nothing to it.
        EXPECT_EQ(shape, c.expected + " ") << menu.uiText;
    }
}

TEST(PopupMenuTextTest, SensorMenuNumbersSensorsAndShowsTheChannelMenuFlags) {
    const SPopupMenu menu = ExampleSensorMenu({true, true, false}, {false, false, true});
    EXPECT_EQ(menu.popupName, "PopupSensorMenu");
    // Two numberings run side by side. The names sensor_N count headers as well, while the values
    // count only sensors: Stainless is sensor_3 but has value 1, after Force with 0. A group of
    // one name is a plain entry; in a longer group the first name is the header and the rest are
    // its sensors. Entries from the first list take their position there for both name and value.
    struct SCase {
        const char* name;
        bool subMenu;
        ECallback callback;
        int32_t value;
        const char* label;
    } cases[] = {
        {"sensor_0", true, ECallback::kNone, 0, "Choose Sensor"},
        {"sensor_1", false, ECallback::kSensorNames, 0, "Force"},
        {"sensor_2", true, ECallback::kNone, 0, "Temperature"},
        {"sensor_3", false, ECallback::kSensorNames, 1, "Stainless"},
        {"sensor_4", false, ECallback::kSensorNames, 2, "Surface"},
        {"sensoritem_2", false, ECallback::kSensorChooser, 2, "Calibrate..."},
    };
    // Six entries, since the separator stands in the UI text only and gets none.
    ASSERT_EQ(menu.entries.size(), std::size(cases));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SPopupMenuEntry* entry = Find(menu, c.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->subMenu, c.subMenu);
        EXPECT_EQ(entry->callback, c.callback);
        // A header calls nothing back, so its value is left unchecked.
        if (c.callback != ECallback::kNone)
            EXPECT_EQ(entry->value, c.value);
        EXPECT_EQ(entry->label, c.label);
    }
    // No null check is needed here: the loop has already asserted that this entry exists.
    const SPopupMenuEntry* item = Find(menu, "sensoritem_2");
    EXPECT_TRUE(item->toggle);
    EXPECT_TRUE(item->active);
    EXPECT_FALSE(item->sensitive);

    // Flags shorter than the texts read as clear; an empty group is left out and numbers nothing.
    const SPopupMenu sparse = GPopupMenuText::SensorMenu({L"Zero", L"Choose", L"Two"}, {{}, {L"Only"}},
                                                         {true}, {}, L"-", L"Choose");
    // Only the first text has an enabled flag, so the third reads as disabled. No checked flags
    // are given, and an unchecked entry of this menu is not a toggle at all.
    EXPECT_TRUE(Find(sparse, "sensoritem_0")->sensitive);
    EXPECT_FALSE(Find(sparse, "sensoritem_0")->toggle);
    EXPECT_FALSE(Find(sparse, "sensoritem_2")->sensitive);
    ASSERT_NE(Find(sparse, "sensor_1"), nullptr);
    EXPECT_EQ(Find(sparse, "sensor_1")->value, 0);
    EXPECT_EQ(Find(sparse, "sensor_2"), nullptr);
}

TEST(PopupMenuTextTest, LabelsShowAnyTextAsTypedAndNeverEnterTheUIText) {
    // Underscores are doubled, and a character that has no valid UTF-8 form, or a null inside the
    // text, becomes U+FFFD, the bytes EF BF BD. The literals are split after a hex escape because
    // a following C or b would be read as another hex digit. The text with the null is given its
    // length, as the constructor would otherwise stop there.
    struct SCase {
        std::wstring text;
        std::string label;
    } cases[] = {
        {L"Run_1", "Run__1"},
        {L"__", "____"},
        {L"Temp \x00B0"
         L"C",
         "Temp \xC2\xB0"
         "C"},
        {std::wstring(L"a") + wchar_t(0xD800) + L"b", "a\xEF\xBF\xBD"
                                                      "b"}, // a lone surrogate
        {std::wstring(L"a") + wchar_t(0x110000) + L"b", "a\xEF\xBF\xBD"
                                                        "b"}, // past Unicode
        {std::wstring(L"a\0b", 3), "a\xEF\xBF\xBD"
                                   "b"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(GPopupMenuText::LabelText(c.text), c.label);

    // Put into the UI text unescaped, this would close the popup and add an item of its own. The
    // menus below use it as plain entry, header, group name and sensor name.
    const std::wstring hostile = L"x'/></popup><menuitem action='Quit'/>";
    const std::vector<SPopupMenu> menus = {
        GPopupMenuText::FloatingMenu({hostile, L">1>" + hostile, hostile}, 1, 1437, 0, L">"),
        GPopupMenuText::AxisMenu({hostile}),
        GPopupMenuText::SensorMenu({hostile, L"C"}, {{hostile}, {hostile, hostile}}, {}, {}, L"-", L"C"),
    };
    for (const SPopupMenu& menu : menus) {
        EXPECT_EQ(menu.uiText.find("Quit"), std::string::npos) << menu.uiText;
        // The text must still reach the user through the label of the entry. The chooser,
        // sensor_0, is left out because its label is the "C" given as chooser text.
        for (const SPopupMenuEntry& entry : menu.entries)
            if (entry.name != "sensor_0")
                EXPECT_NE(entry.label.find("Quit"), std::string::npos);
    }
}

TEST(PopupMenuTextTest, TheResourceFormsUseTheProgramsTexts) {
    const std::wstring marker = GetStringByKey(L"IDSX_FLOATING_MENU_SPECIAL_CHAR");
    // An empty marker makes no text a header, so without this check a missing resource would show
    // up only as a puzzling failure below.
    ASSERT_FALSE(marker.empty());
    const SPopupMenu floating =
        GPopupMenuText::FloatingMenu({marker + L"1" + marker + L"Sub", L"a"}, 3, 9, 0);
    EXPECT_TRUE(floating.entries.front().subMenu);
    const std::wstring separator = GetStringByKey(L"IDSX_MENU_SEPARATOR");
    const std::wstring choose = GetStringByKey(L"IDSX_SENSOR_MENU_CHOOSE_SENSOR");
    const SPopupMenu sensor = GPopupMenuText::SensorMenu({separator, choose}, {{L"Force"}}, {}, {});
    EXPECT_NE(sensor.uiText.find("  <separator/>\n"), std::string::npos);
    EXPECT_TRUE(Find(sensor, "sensor_0")->subMenu);
}

TEST(PopupMenuTextTest, ConfigMenuNumbersItsActionsBySeparatorsIncluded) {
    const std::vector<std::wstring> texts = {L"Calibrate...",
                                             L"-",
                                             L"Zero",
                                             L"Reverse",
                                             L"-",
                                             L"    \x00B0"
                                             L"C",
                                             L"    K"};
    // Seven texts but six flags in each list, and the flags count separators too: the false in
    // third place disables "Zero", and the checked ones are "Reverse" and the degree entry. The
    // last text has no flag and reads as disabled and unchecked.
    const SPopupMenu menu = GPopupMenuText::ConfigMenu(texts, {true, true, false, true, true, true},
                                                       {false, false, false, true, false, true}, L"-");
    std::ifstream in(FixturePath("menus/ombrix_config"), std::ios::binary);
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(menu.uiText, golden.str());
    EXPECT_EQ(menu.popupName, "OXConfigPopup");

    struct SCase {
        const char* name;
        int32_t value;
        bool active;
        bool sensitive; // the last entry has no flag: clear
    } cases[] = {
        {"OXConfig_0", 0, false, true}, {"OXConfig_2", 2, false, false}, {"OXConfig_3", 3, true, true},
        {"OXConfig_5", 5, true, true},  {"OXConfig_6", 6, false, false},
    };
    // The two separators get no entries but keep their numbers, so the names skip 1 and 4.
    ASSERT_EQ(menu.entries.size(), std::size(cases));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SPopupMenuEntry* entry = Find(menu, c.name);
        ASSERT_NE(entry, nullptr);
        // Unlike in the sensor menu, entries here are toggles even when unchecked.
        EXPECT_TRUE(entry->toggle);
        EXPECT_EQ(entry->callback, ECallback::kSensorChooser);
        EXPECT_EQ(entry->value, c.value);
        EXPECT_EQ(entry->active, c.active);
        EXPECT_EQ(entry->sensitive, c.sensitive);
    }
    // The leading spaces belong to the label and are kept.
    EXPECT_EQ(Find(menu, "OXConfig_5")->label, "    \xC2\xB0"
                                               "C");

    // A label never reaches the text; the resource form takes the program's separator text.
    const std::wstring hostile = L"x'/></popup><menuitem action='Quit'/>";
    EXPECT_EQ(GPopupMenuText::ConfigMenu({hostile}, {}, {}, L"-").uiText.find("Quit"), std::string::npos);
    const SPopupMenu resource =
        GPopupMenuText::ConfigMenu({GetStringByKey(L"IDSX_MENU_SEPARATOR"), L"Zero"}, {}, {});
    // "Zero" is number 1 because the separator before it has taken 0.
    EXPECT_NE(resource.uiText.find("  <separator/>\n  <menuitem action='OXConfig_1'/>"), std::string::npos);
}

} // namespace
