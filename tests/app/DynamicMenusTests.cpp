/*
 * Feeds menu text to GDynamicMenus and checks what it builds: the menu bar tree, accelerators,
 * tool bars and context menus. The earlier tests read a small fixture through ReadText and rely on
 * its exact entries and positions. The later ones read the shipped file with ReadMenusFile, and
 * one of them moves that file aside for a moment, so it must not run beside another reader of the
 * file. The run-time text test also needs a live application, because some item texts follow
 * preferences, undo state, the document's name and the data world's columns.
 */
#include "app/GDynamicMenus.h"

#include "TestSupport.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuUIBuilder.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwctype>
#include <map>
#include <set>
#include <sstream>

namespace {

// Cuts each character down to one byte, which keeps ASCII intact and nothing else. It serves for
// codes and paths; labels, which may hold other characters, go through WideToUTF8String.
std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

std::wstring Text(const wchar_t* key) {
    return GetStringByKey(key);
}

// Bytes are widened one by one without decoding, so a fixture has to stay ASCII to arrive
// unchanged.
std::wstring ReadFixture(const std::string& name) {
    const std::string bytes = ReadTestFile(FixturePath("menus/" + name));
    return std::wstring(bytes.begin(), bytes.end());
}

// Reads menu text (ASCII) as the file reader would.
bool ReadText(GDynamicMenus& menus, const std::wstring& text) {
    std::wistringstream stream(text);
    return menus.ReadMenus(stream);
}

// at() throws when the index is out of range, so a missing child fails the test instead of reading
// past the end of the list.
const SDynamicMenuItem& Child(const SDynamicMenuItem& item, size_t index) {
    return *item.children.at(index);
}

} // namespace

TEST(DynamicMenus, EditionFiltersDropEntriesWithTheirChildren) {
    GDynamicMenus menus;
    ASSERT_TRUE(ReadText(menus, ReadFixture("editions.xml")));
    ASSERT_EQ(menus.GetMenuBar().size(), 2u);
    const SDynamicMenuItem& file = *menus.GetMenuBar()[0];
    EXPECT_TRUE(file.popup);
    EXPECT_EQ(file.id, ResourceIDFromString(L"FILE"));
    std::vector<std::wstring> codes;
    for (const auto& child : file.children)
        codes.push_back(child->idText);
    // FSav (DatrionPro 0), Pref (UseReleaseVersion 0) and ExSb with its child are gone; DatrionLite has
    // no effect; the unknown element yields nothing.
    EXPECT_EQ(codes, (std::vector<std::wstring>{L"FNew", L"FOpN", L"FSas", L"Quit", L"Rcnt", L""}));
    // Index 5 is the entry with the empty code at the end of the list above.
    const SDynamicMenuItem& separator = Child(file, 5);
    EXPECT_TRUE(separator.separator);
    EXPECT_TRUE(separator.name.empty() && separator.children.empty() && separator.id == 0);
    EXPECT_FALSE(separator.popup || separator.dynamic || separator.hidden || separator.toggle);

    std::wstring name, hotKey;
    // Starts as true, so the look-up itself has to write false for a code that was filtered out.
    bool found = true;
    GetMenuTextByID(menus.GetMenuBar(), L"ExTx", &name, &hotKey, &found);
    EXPECT_FALSE(found);
}

TEST(DynamicMenus, AttributesOfEntries) {
    GDynamicMenus menus;
    ASSERT_TRUE(ReadText(menus, ReadFixture("editions.xml")));
    const SDynamicMenuItem& file = *menus.GetMenuBar()[0];
    const SDynamicMenuItem& edit = *menus.GetMenuBar()[1];
    EXPECT_EQ(Child(file, 0).hotKey, L"Ctrl+Shift+N"); // the Linux hot key wins
    EXPECT_EQ(Child(file, 1).hotKey, L"Cmd+O");        // the Mac one comes after the general one
    EXPECT_EQ(Child(file, 0).name, Text(L"IDSX_MENU_NEW_DOCUMENT"));
    EXPECT_TRUE(Child(file, 4).dynamic);
    EXPECT_EQ(Child(Child(file, 4), 0).idText, L"Rcn1");
    // The values in the remarks here and on the next line are not taken as true, so neither flag
    // is set.
    EXPECT_FALSE(edit.dynamic);          // "2"
    EXPECT_FALSE(Child(edit, 0).toggle); // "yes"
    EXPECT_TRUE(Child(edit, 1).toggle);
    EXPECT_TRUE(Child(edit, 1).hidden);
}

TEST(DynamicMenus, AcceleratorsToolBarsAndContextMenus) {
    GDynamicMenus menus;
    ASSERT_TRUE(ReadText(menus, ReadFixture("editions.xml")));
    const auto& accels = menus.GetAccelerators();
    ASSERT_EQ(accels.size(), 3u);
    // Inside a menu item the item's id wins over the accelerator's own.
    EXPECT_EQ(accels[0].id, ResourceIDFromString(L"Dele"));
    EXPECT_EQ(accels[0].key, L"Del");
    EXPECT_TRUE(accels[0].virtualKey);
    EXPECT_TRUE(accels[0].noInvert); // absent
    EXPECT_FALSE(accels[0].ctrl || accels[0].alt || accels[0].shift);
    EXPECT_EQ(accels[1].id, ResourceIDFromString(L"NxPg"));
    EXPECT_TRUE(accels[1].ctrl && accels[1].shift && accels[1].alt);
    EXPECT_FALSE(accels[1].noInvert);
    EXPECT_EQ(accels[2].id, 1234); // any element name, not filtered

    ASSERT_EQ(menus.GetToolBars().size(), 2u); // the child without ToolBarName is ignored
    const auto* main = menus.GetMainToolBar();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->size(), 4u); // Heat is filtered out
    EXPECT_EQ((*main)[0].label, Text(L"IDSX_MENU_NEW_DOCUMENT"));
    EXPECT_EQ((*main)[0].tooltip, Text(L"IDSX_MENU_OPEN_A_DOCUMENT"));
    EXPECT_EQ((*main)[0].tooltipKey, L"IDSX_MENU_OPEN_A_DOCUMENT");
    EXPECT_EQ((*main)[0].iconFile, L"FNew.png");
    EXPECT_TRUE((*main)[1].separator);
    EXPECT_TRUE((*main)[2].conditional);
    // The foreign element still takes a place in the bar, so the size above counts it and code
    // that walks the bar has to expect an id of 0.
    EXPECT_EQ((*main)[3].id, 0); // an element of another name: an empty item
    // A tool bar that is present without items gives an empty list, while one that is absent gives
    // null. Callers have to check for null before they ask whether the list is empty.
    ASSERT_NE(menus.GetSecondaryToolBar(), nullptr);
    EXPECT_TRUE(menus.GetSecondaryToolBar()->empty());
    EXPECT_EQ(menus.GetVariableToolBar(), nullptr);

    ASSERT_EQ(menus.GetContextMenus().size(), 1u); // the oval menu is filtered, EDIT has no MenuName
    const SDynamicMenuItem* table = menus.FindContextMenu(Text(L"IDSX_RMB_TABLE"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(menus.FindContextMenu(Text(L"IDSX_RMB_OVAL")), nullptr);
    std::vector<int32_t> path;
    const std::wstring tableName = Text(L"IDSX_RMB_TABLE");
    // With a menu name the path is counted inside that context menu: {1} is its second entry, and
    // the menu's own index is not part of the path.
    EXPECT_TRUE(menus.GetMenuItemPath(Text(L"IDSX_MENU_CONTEXT_HELP"), &path, &tableName));
    EXPECT_EQ(path, (std::vector<int32_t>{1}));
    const std::wstring none = L"no such menu";
    // A name that matches no context menu makes the search fail; it does not fall back to the menu
    // bar.
    EXPECT_FALSE(menus.GetMenuItemPath(Text(L"IDSX_MENU_CONTEXT_HELP"), &path, &none));
    // Without a name the menu bar is searched, and the path begins with the index of the menu in
    // the bar. Here 0 is the File menu, 4 its fifth entry, Rcnt, and the last 0 the first child of
    // that, Rcn1.
    EXPECT_TRUE(menus.GetMenuItemPath(Text(L"IDSX_MENU_FIRST_RECENT_DOCUMENT"), &path));
    EXPECT_EQ(path, (std::vector<int32_t>{0, 4, 0}));
}

TEST(DynamicMenus, LookUpsGiveTheFirstEntryDepthFirst) {
    GDynamicMenus menus;
    ASSERT_TRUE(ReadText(menus, ReadFixture("editions.xml")));
    std::wstring name, hotKey;
    bool found = false;
    // FNew stands in both menus of the bar, as the first entry of File and the last of Edit.
    // Depth-first order reaches the one in File first, and its name is the one expected.
    GetMenuTextByID(menus.GetMenuBar(), L"FNew", &name, &hotKey, &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(name, Text(L"IDSX_MENU_NEW_DOCUMENT"));
    EXPECT_EQ(menus.GetTextForMenuItem(L"FNew"), Text(L"IDSX_MENU_NEW_DOCUMENT"));
    // Codes are compared by case, so fnew is not FNew.
    GetMenuTextByID(menus.GetMenuBar(), L"fnew", &name, &hotKey, &found);
    EXPECT_FALSE(found);

    std::vector<std::wstring> names{L"stale"}, idTexts;
    std::vector<int32_t> ids;
    EXPECT_TRUE(menus.GetSubMenuList(Text(L"IDSX_MENU_EDIT"), &names, &ids, &idTexts));
    EXPECT_EQ(idTexts, (std::vector<std::wstring>{L"Undo", L"TxBd", L"Dele", L"FNew"}));
    EXPECT_EQ(ids[2], ResourceIDFromString(L"Dele"));
    // An unknown menu name is no failure: the call returns true and empties the three lists, which
    // still hold the Edit entries from the call above. Callers therefore have to look at the
    // lists, not just the result.
    EXPECT_TRUE(menus.GetSubMenuList(L"nothing", &names, &ids, &idTexts));
    EXPECT_TRUE(names.empty() && ids.empty() && idTexts.empty());
    // Null output pointers are reported through assertions. The recorder catches them, and the two
    // calls below, each with one null pointer, add up to the count of 2.
    StRecordAssertions assertions;
    EXPECT_FALSE(menus.GetSubMenuList(L"x", nullptr, &ids, &idTexts));
    GetMenuTextByID(menus.GetMenuBar(), L"FNew", &name, nullptr, &found);
    EXPECT_EQ(assertions.Count(), 2u);
}

TEST(DynamicMenus, DamagedOrOddFilesTakeNothing) {
    struct Case {
        const char* what;
        std::wstring text;
        bool result;
        size_t messages;
    };
    const std::wstring good = ReadFixture("editions.xml");
    // A true result does not mean that entries were read. The texts with two roots and without a
    // declaration are accepted with no message and still leave the menu bar empty.
    const Case cases[] = {
        {"text after the root", good + L"junk", false, 1},
        {"start tag cut", L"<MenuDefinitions", false, 1},
        {"empty", L"", false, 1},
        {"two roots",
         L"<?xml version=\"1.0\"?><A/><B><MenuBar><MENUITEM MenuResourceID=\"FNew\"/></MenuBar></B>", true,
         0},
        {"no declaration", L"<Menus><MenuBar><MENUITEM MenuResourceID=\"FNew\"/></MenuBar></Menus>", true, 0},
        {"byte-order mark", L"\xFEFF" + good, true, 0},
    };
    for (const Case& c : cases) {
        // Made anew for each case and before the read, so the requests counted below belong to
        // this text alone.
        StScriptMessageBoxes boxes;
        GDynamicMenus menus;
        EXPECT_EQ(ReadText(menus, c.text), c.result) << c.what;
        // Has to stop the test on a mismatch, because the first request is read next.
        ASSERT_EQ(boxes.Requests().size(), c.messages) << c.what;
        if (c.messages > 0)
            EXPECT_EQ(boxes.Requests()[0].message, Text(L"IDSX_ERROR_PARSING_MENUS_FILE")) << c.what;
        // The byte-order mark case is the one that yields the fixture's two menus. The text with
        // junk after the root also holds both menus in full, yet 0 is expected, so a failed read
        // must not leave a partly filled bar.
        EXPECT_EQ(menus.GetMenuBar().size(), c.text == L"\xFEFF" + good ? 2u : 0u) << c.what;
    }
}

TEST(DynamicMenus, ShippedFileReadsAndAMissingFileIsRefused) {
    {
        GDynamicMenus menus;
        StScriptMessageBoxes boxes;
        ASSERT_TRUE(menus.ReadMenusFile());
        EXPECT_TRUE(boxes.Requests().empty());
        EXPECT_EQ(menus.GetMenuBar().size(), 10u);
        ASSERT_NE(menus.GetMainToolBar(), nullptr);
        EXPECT_FALSE(menus.GetMainToolBar()->empty());
        bool deleteKey = false;
        // Looks for the pair of key and command anywhere in the list, so the shipped file may
        // reorder its accelerators.
        for (const SDynamicMenuAccel& accel : menus.GetAccelerators())
            deleteKey = deleteKey || (accel.key == L"Del" && accel.id == ResourceIDFromString(L"Dele"));
        EXPECT_TRUE(deleteKey);
        EXPECT_NE(menus.FindContextMenu(Text(L"IDSX_RMB_GRAPH_CARTESIAN")), nullptr);
        EXPECT_NE(menus.FindContextMenu(Text(L"IDSX_RMB_TABLE")), nullptr);
    }
    const std::string path = Narrow(GetRuntimeSupportFolder()) + "Menus.xml";
    const std::string saved = ReadTestFile(path);
    // The real file is renamed, not a copy. If the rename fails, the test ends here with the file
    // still in place.
    ASSERT_EQ(std::rename(path.c_str(), (path + ".away").c_str()), 0);
    GDynamicMenus menus;
    StScriptMessageBoxes boxes;
    EXPECT_FALSE(menus.ReadMenusFile());
    // The file goes back before the next ASSERT, which leaves the function on failure and would
    // otherwise take the menu file away from the tests that follow.
    std::rename((path + ".away").c_str(), path.c_str());
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, Text(L"IDSX_CANT_OPEN_MENUS_FILE"));
    EXPECT_TRUE(menus.GetMenuBar().empty());
}

TEST(DynamicMenus, RunTimeTexts) {
    // The application has to exist first, since the preferences, the document and the data world
    // used below are all reached through it.
    GApplicationBrain application;
    GDynamicMenus menus;
    ASSERT_TRUE(menus.ReadMenusFile());
    GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    ASSERT_NE(prefs, nullptr);

    // With 0 undo levels the Undo text says that undo is off; with 4 levels and nothing recorded
    // it says that there is nothing to undo. Once an action is recorded, the text is the one the
    // application gives.
    prefs->SetUndoLevels(0);
    EXPECT_EQ(menus.GetTextForMenuItem(L"Undo"), Text(L"IDSX_CANT_UNDO_LEVELS_0"));
    prefs->SetUndoLevels(4);
    EXPECT_EQ(menus.GetTextForMenuItem(L"Undo"), Text(L"IDSX_CANT_UNDO"));
    EXPECT_EQ(menus.GetTextForMenuItem(L"Redo"), Text(L"IDSX_CANT_REDO"));
    application.RecordComboUndo(L"Move", false, false);
    EXPECT_EQ(menus.GetTextForMenuItem(L"Undo"), application.GetUndoMenuText());

    application.GetDocument()->GetFileRef().SetPathName(Wide(TestTempRoot()) + L"/Lab 3.ckdx");
    // The folder and the extension are dropped from the path, so Lab 3.ckdx appears as Lab 3
    // between the command's text and the ellipsis.
    EXPECT_EQ(menus.GetTextForMenuItem(L"fset"),
              Text(L"IDSX_FILE_SETTINGS_MENU_TEXT") + L"Lab 3" + Text(L"IDSX_ELLIPSIS"));

    // The switch command follows the temperature units of the data world's columns.
    GDataWorld* world = application.GetDataWorld();
    ASSERT_NE(world, nullptr);
    // Each row gives the units of the columns to create and the key of the expected text. No
    // columns, or a unit such as V that is no temperature, give the neutral text. Celsius alone
    // offers Fahrenheit; Fahrenheit, Kelvin, or Celsius mixed with Fahrenheit offer Celsius.
    const std::pair<std::vector<const wchar_t*>, const wchar_t*> switches[] = {
        {{}, L"IDSX_MENU_EXPERIMENT_SWITCH"},
        {{L"V"}, L"IDSX_MENU_EXPERIMENT_SWITCH"},
        {{L"IDSX_SENSORMAP_UNITS_CELSIUS", L"IDSX_SENSORMAP_UNITS_FARENHEIT"},
         L"IDSX_MENU_EXPERIMENT_SWITCH_TO_CELSIUS"},
        {{L"IDSX_SENSORMAP_UNITS_CELSIUS"}, L"IDSX_MENU_EXPERIMENT_SWITCH_TO_FARENHEIGHT"},
        {{L"IDSX_SENSORMAP_UNITS_FARENHEIT"}, L"IDSX_MENU_EXPERIMENT_SWITCH_TO_CELSIUS"},
        {{L"IDSX_SENSORMAP_UNITS_KELVIN"}, L"IDSX_MENU_EXPERIMENT_SWITCH_TO_CELSIUS"},
    };
    int run = 0;
    for (const auto& [unitKeys, key] : switches) {
        GDataSet* set = world->CreateDataSet(L"Units " + std::to_wstring(++run));
        ASSERT_NE(set, nullptr);
        for (const wchar_t* units : unitKeys)
            set->AddNewColumn(L"T", L"T", units[0] == L'I' ? Text(units) : units, false, true);
        EXPECT_EQ(menus.GetTextForMenuItem(L"ESwi"), Text(key)) << run;
        // Removed before the next row, because the text depends on the columns of the whole data
        // world. The Fahrenheit column of the third row would otherwise turn the fourth, Celsius
        // alone, into the mixed case.
        world->DeleteDataSet(set->GetName(), false);
    }

    // A code the menu bar lacks: traced, an empty text, the program goes on.
    TraceCapture trace;
    EXPECT_EQ(menus.GetTextForMenuItem(L"Nope"), L"");
    EXPECT_NE(trace.Text().find(L"Nope"), std::wstring::npos);
}

namespace {

// Words that describe a place in the menu file instead of naming a command.
bool DescribesAnEntry(std::wstring text) {
    // Works on its own copy of the text, so the caller's label keeps its case for the failure
    // message. The words in the list below have to be lower case to match.
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    static const wchar_t* const kWords[] = {L"entry",      L"menu definition", L"known only",  L"variant",
                                            L"command of", L"debug command",   L"first recent"};
    // A word counts wherever it stands in the label: Debug Command 3 becomes debug command 3 and
    // matches.
    for (const wchar_t* word : kWords)
        if (text.find(word) != std::wstring::npos)
            return true;
    return false;
}

void CollectLabels(const SDynamicMenuItem& item, std::vector<std::pair<std::wstring, std::wstring>>& labels) {
    // Separators are left out because they have no name and would fail the check for empty labels.
    // Menus that open other menus are kept, as their names are shown too.
    if (!item.separator)
        labels.emplace_back(item.idText, item.name);
    for (const auto& child : item.children)
        CollectLabels(*child, labels);
}

// Every hot key of the menu bar with the codes that use it, in the form GTK is given.
void CollectHotKeys(const SDynamicMenuItem& item, std::map<std::string, std::set<std::wstring>>& keys) {
    // Keyed by the translated form, so two spellings that give GTK the same string meet under one
    // key. The set holds a code once, so a command listed twice with the same hot key is no clash.
    if (!item.hotKey.empty())
        keys[GMenuUIBuilder::TranslateAccelerator(item.hotKey)].insert(item.idText);
    for (const auto& child : item.children)
        CollectHotKeys(*child, keys);
}

} // namespace

TEST(DynamicMenus, ShippedLabelsNameTheirCommandsAndNoTwoCommandsShareAHotKey) {
    GDynamicMenus menus;
    ASSERT_TRUE(menus.ReadMenusFile());
    std::vector<std::pair<std::wstring, std::wstring>> labels;
    for (const auto& menu : menus.GetMenuBar())
        CollectLabels(*menu, labels);
    for (const auto& menu : menus.GetContextMenus())
        CollectLabels(*menu, labels);
    for (const SDynamicToolBar& bar : menus.GetToolBars())
        for (const SDynamicToolBarItem& item : bar.items)
            if (!item.separator) {
                // Tool bar items are recorded with a fixed word in place of a code, so a failure
                // message shows which kind of text was wrong.
                labels.emplace_back(L"tool bar", item.label);
                labels.emplace_back(L"tool tip", item.tooltip);
            }
    // A lower bound on the labels keeps the loop below from passing just because little or nothing
    // was read.
    ASSERT_GT(labels.size(), 300u);
    for (const auto& [code, label] : labels) {
        EXPECT_FALSE(label.empty()) << Narrow(code);
        EXPECT_FALSE(DescribesAnEntry(label)) << Narrow(code) << ": " << WideToUTF8String(label);
    }

    std::map<std::string, std::set<std::wstring>> keys;
    // Hot keys are gathered from the menu bar alone; context menus and the accelerator list take
    // no part in the comparison.
    for (const auto& menu : menus.GetMenuBar())
        CollectHotKeys(*menu, keys);
    // One known key in GTK's form shows that collecting and translating worked; with an empty map
    // the loop below would check nothing.
    EXPECT_EQ(keys.count("<Control>minus"), 1u);
    for (const auto& [key, codes] : keys) {
        std::string names;
        for (const std::wstring& code : codes)
            names += Narrow(code) + " ";
        EXPECT_EQ(codes.size(), 1u) << key << " is the hot key of " << names;
    }
}
