// The shell's menu text built from the menu definitions, headless: the golden UI text of a fixture
// menu file, the generated entries, the accelerator translation and what bad menu files and resource
// texts leave behind.
#include "app/GMenuUIBuilder.h"

#include "TestSupport.h"
#include "app/GDynamicMenus.h"
#include "app/GMenuCommands.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

std::unique_ptr<GDynamicMenus> ReadMenus(const std::string& text) {
    auto menus = std::make_unique<GDynamicMenus>();
    std::wistringstream stream(UTF8ToWideString(text));
    menus->ReadMenus(stream);
    return menus;
}

// Whether the text is well-formed markup as GTK's UI manager reads it.
bool IsWellFormed(const std::string& text) {
    GMarkupParser parser{};
    GMarkupParseContext* context =
        g_markup_parse_context_new(&parser, GMarkupParseFlags(0), nullptr, nullptr);
    GError* error = nullptr;
    const bool parsed = g_markup_parse_context_parse(context, text.c_str(), gssize(text.size()), &error) &&
                        g_markup_parse_context_end_parse(context, &error);
    if (error != nullptr)
        g_error_free(error);
    g_markup_parse_context_free(context);
    return parsed;
}

std::string Names(const std::vector<SMenuMergeEntry>& entries) {
    std::string names;
    for (const SMenuMergeEntry& entry : entries)
        names += entry.path + "/" + entry.name + (entry.menu ? "(menu) " : " ");
    return names;
}

class MenuUIBuilderTest : public ::testing::Test {
protected:
    void Build(const std::string& menuText) {
        menus = ReadMenus(menuText);
        builder = std::make_unique<GMenuUIBuilder>(*menus);
        builder->Build();
    }
    std::unique_ptr<GDynamicMenus> menus;
    std::unique_ptr<GMenuUIBuilder> builder;
};

} // namespace

TEST_F(MenuUIBuilderTest, FixtureMenuFileGivesTheGoldenUIText) {
    Build(ReadTestFile(FixturePath("menus/shell_menus.xml")));
    EXPECT_EQ(builder->GetUIText(), ReadTestFile(FixturePath("menus/shell_menus_ui.txt")));
    EXPECT_TRUE(IsWellFormed(builder->GetUIText()));
    EXPECT_TRUE(builder->GetProblems().empty());

    // Paths of the dynamic sub-menus and their placeholders after their fixed entries.
    EXPECT_EQ(builder->GetMenuPaths().at("TxSz"), "/MenuBar/EDIT/TxSt/TxSz");
    EXPECT_EQ(builder->GetPlaceholderPaths().at("TxSz"), "/MenuBar/EDIT/TxSt/TxSz/TxSz_place");
    EXPECT_EQ(builder->GetPlaceholderPaths().at("Rcnt"), "/MenuBar/FILE/Rcnt/Rcnt_place");
    EXPECT_EQ(builder->GetTopMenuNames(), (std::vector<std::string>{"FILE", "EDIT", "PAGE"}));

    // The 16 text sizes go to the end of the text-size sub-menu, as toggles.
    const auto& sizes = builder->GetTextSizeEntries();
    ASSERT_EQ(sizes.size(), 16u);
    EXPECT_EQ(sizes.front().path, "/MenuBar/EDIT/TxSt/TxSz");
    EXPECT_EQ(sizes.front().name, "Tsz8");
    EXPECT_EQ(sizes.back().name, "Tsz72");
    const SMenuAction* twelve = builder->FindAction("Tsz12");
    ASSERT_NE(twelve, nullptr);
    EXPECT_EQ(twelve->kind, SMenuAction::EKind::kToggle);
    EXPECT_EQ(twelve->value, 12);

    // Stock commands show GTK's stock label; icon files give their own icon and keep the label; a
    // command without either is a plain action; a tool-bar command of a menu shares its action.
    const SMenuAction* fileNew = builder->FindAction("FNew");
    EXPECT_EQ(fileNew->stockID, "gtk-new");
    EXPECT_EQ(fileNew->label, "");
    EXPECT_EQ(fileNew->accelerator, "<Control>N");
    EXPECT_EQ(fileNew->tooltip, WideToUTF8String(GetStringByKey(L"IDSX_TT_NEW_DOCUMENT")));
    const SMenuAction* zoom = builder->FindAction("Zoom");
    EXPECT_EQ(zoom->stockID, "Zoom");
    EXPECT_EQ(zoom->label, WideToUTF8String(GetStringByKey(L"IDSX_TB_ZOOM_IN")));
    EXPECT_EQ(builder->FindAction("Stat")->stockID, "");
    EXPECT_EQ(builder->FindAction("TxBd")->kind, SMenuAction::EKind::kToggle);
    EXPECT_TRUE(builder->FindAction("TxSz")->subMenu);
    EXPECT_EQ(builder->FindAction("TxSz")->handler, SMenuAction::EHandler::kNone);
    EXPECT_EQ(builder->FindAction("EDIT")->handler, SMenuAction::EHandler::kUpdateMenu);
    EXPECT_EQ(builder->FindAction("PrPg")->accelerator, "<Control>Page_Up");
    EXPECT_TRUE(builder->HasGoToPageAction());
    // Icon names are taken without their extension.
    ASSERT_FALSE(builder->GetToolBarIcons().empty());
    EXPECT_EQ(builder->GetToolBarIcons().front().code, "Coll");
    EXPECT_EQ(builder->GetToolBarIcons().front().iconName, L"Coll");
}

TEST(MenuAcceleratorTest, MenuFileTextsBecomeGtkAccelerators) {
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"Ctrl+Shift+S", "<Shift><Control>S"},
        {L"Ctrl++", "<Control>plus"},
        {L"Shift+Ctrl+Del", "<Shift><Control>Delete"},
        {L"Opt+RgAr", "<Alt>Right"},
        {L"F5", "F5"},
        {L"Alt+Opt+X", "<Alt>X"},
        {L"Cmd+LfAr", "<Control>Left"},
        {L"Ctrl+PgDn", "<Control>Page_Down"},
        {L"Ctrl+MINUS", "<Control>minus"},
        {L"Shift+Tab", "<Shift>Tab"},
        {L"", ""},
    };
    for (const auto& [text, accelerator] : cases)
        EXPECT_EQ(GMenuUIBuilder::TranslateAccelerator(text), accelerator) << WideToUTF8String(text);
}

TEST(MenuCodeTest, NumbersReadInMemoryOrderAndStockIdsOnlyForTheirCodes) {
    EXPECT_EQ(GMenuUIBuilder::CommandCodeToString('F' | 'N' << 8 | 'e' << 16 | 'w' << 24), "FNew");
    // Codes from a damaged menu file: bytes that would break the UI markup are written out.
    EXPECT_EQ(GMenuUIBuilder::CommandCodeToString('T' | 'b' << 8), "Tb_x00_x00");
    EXPECT_EQ(GMenuUIBuilder::CommandCodeToString('M' | 0xE5 << 8 | '\n' << 16 | 0x7F << 24),
              "M_xE5_x0A_x7F");
    EXPECT_EQ(GMenuUIBuilder::GetStockIDForCommand("HALP"), "gtk-about");
    EXPECT_EQ(GMenuUIBuilder::GetStockIDForCommand("Coll"), "");
    EXPECT_EQ(GMenuUIBuilder::EscapeAttribute("a'<b>&\""), "a&apos;&lt;b&gt;&amp;&quot;");
}

TEST_F(MenuUIBuilderTest, MissingToolBarMenusAndSubMenusAreReportedAndLeftOut) {
    StScriptMessageBoxes boxes;
    Build("<?xml version=\"1.0\"?><MenuDefinitions><MenuBar></MenuBar></MenuDefinitions>");
    EXPECT_EQ(builder->GetProblems().size(), 4u); // tool bar, menus, text sizes, symbols
    EXPECT_TRUE(IsWellFormed(builder->GetUIText()));
    EXPECT_NE(builder->GetUIText().find("<toolbar name='ToolBar'>\n</toolbar>"), std::string::npos);
    EXPECT_TRUE(builder->GetTextSizeEntries().empty());
    EXPECT_FALSE(builder->HasGoToPageAction());
}

TEST_F(MenuUIBuilderTest, InsertSymbolHeadersOpenSubMenusAndBadHeadersArePassedOver) {
    // ">" opens a sub-menu of the next n display texts; a header without its second ">", or with no
    // count, is passed over; a count past the list is cut at its end.
    StReplaceKeyText special(L"IDSX_FLOATING_MENU_SPECIAL_CHAR", L">");
    StReplaceKeyText d1(L"IDSX_INSERT_SYMBOL_DISPLAY01", L"° degree");
    StReplaceKeyText d2(L"IDSX_INSERT_SYMBOL_DISPLAY02", L">2>Greek");
    StReplaceKeyText d3(L"IDSX_INSERT_SYMBOL_DISPLAY03", L"α alpha");
    StReplaceKeyText d4(L"IDSX_INSERT_SYMBOL_DISPLAY04", L"β beta");
    StReplaceKeyText d5(L"IDSX_INSERT_SYMBOL_DISPLAY05", L">broken");
    StReplaceKeyText d6(L"IDSX_INSERT_SYMBOL_DISPLAY06", L">x>no count");
    StReplaceKeyText d7(L"IDSX_INSERT_SYMBOL_DISPLAY07", L">99>More");
    StReplaceKeyText d8(L"IDSX_INSERT_SYMBOL_DISPLAY08", L"γ gamma");
    StReplaceKeyText s2(L"IDSX_INSERT_SYMBOL02", L"αx");
    Build(ReadTestFile(FixturePath("menus/shell_menus.xml")));

    const std::string place = "/MenuBar/EDIT/TxSt/TxIn";
    // The last sub-menu takes every display text after its header: the one above and the rest of the
    // table's run.
    const size_t run = GetStringIndexByKey(L"IDSX_INSERT_SYMBOL_DISPLAY_LAST") -
                       GetStringIndexByKey(L"IDSX_INSERT_SYMBOL_DISPLAY01");
    std::string last;
    for (size_t entry = 4; entry + 4 <= run; ++entry)
        last += place + "/ICsub01/IC" + (entry < 10 ? "0" : "") + std::to_string(entry) + " ";
    EXPECT_EQ(Names(builder->GetSymbolEntries()), place + "/IC01 " + place + "/ICsub00(menu) " + place +
                                                      "/ICsub00/IC02 " + place + "/ICsub00/IC03 " + place +
                                                      "/ICsub01(menu) " + last);
    EXPECT_EQ(builder->FindAction("ICsub00")->label, "Greek");
    EXPECT_EQ(builder->FindAction("IC02")->label, "α alpha");
    EXPECT_EQ(builder->FindAction("IC02")->symbol, L"α");
    EXPECT_EQ(builder->FindAction("IC02")->handler, SMenuAction::EHandler::kSymbol);
    // The first symbol takes the place of the menu file's stand-in of the same name.
    EXPECT_EQ(builder->FindAction("IC01")->label, "° degree");
    EXPECT_EQ(builder->FindAction("IC01")->handler, SMenuAction::EHandler::kSymbol);
    EXPECT_EQ(builder->GetProblems().size(), 2u);
}

TEST_F(MenuUIBuilderTest, TheDebugMenuIsShownOnlyWhenAskedFor) {
    const std::string programMenus =
        ReadTestFile(SourceDir() + "/Source/Support/LanguageIndependent/Menus.xml");
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        menus = ReadMenus(programMenus);
        builder = std::make_unique<GMenuUIBuilder>(*menus);
        builder->SetShowsDebugMenu(asked);
        builder->Build();
        EXPECT_TRUE(IsWellFormed(builder->GetUIText()));
        const std::vector<std::string>& top = builder->GetTopMenuNames();
        EXPECT_EQ(std::count(top.begin(), top.end(), "DEBG"), asked ? 1 : 0);
        EXPECT_EQ(top.front(), "FILE");
        EXPECT_EQ(builder->GetUIText().find("action='DEBG'") != std::string::npos, asked);
        EXPECT_EQ(builder->GetUIText().find("action='DTRC'") != std::string::npos, asked);
        EXPECT_EQ(builder->GetMenuPaths().count("DEBG"), asked ? 1u : 0u);
        // Its codes stay known to enabling and the dispatcher either way; the menu before it is whole.
        EXPECT_NE(builder->FindAction("DTRC"), nullptr);
        EXPECT_NE(builder->FindAction("ToLg"), nullptr);
        EXPECT_NE(builder->GetUIText().find("<menuitem action='HALP'/>"), std::string::npos);
    }

    // The environment asks with any value but an empty one or "0".
    const struct {
        const char* value;
        bool asked;
    } values[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const auto& v : values)
        EXPECT_EQ(GMenuUIBuilder::IsDebugMenuAsked(v.value), v.asked) << (v.value ? v.value : "(unset)");
}

TEST_F(MenuUIBuilderTest, EveryEntryOfTheRightButtonMenusHasAnActionTheDispatcherKnows) {
    Build(ReadTestFile(SourceDir() + "/Source/Support/LanguageIndependent/Menus.xml"));
    ASSERT_FALSE(menus->GetContextMenus().empty());
    size_t entries = 0;
    size_t subMenus = 0;
    for (const auto& menu : menus->GetContextMenus())
        for (const auto& entry : menu->children) {
            if (entry->separator)
                continue;
            ++entries;
            const std::string code = WideToUTF8String(entry->idText);
            const SMenuAction* action = builder->FindAction(code);
            ASSERT_NE(action, nullptr) << code;
            EXPECT_NE(FindMenuCommand(entry->idText), nullptr) << code;
            // A sub-menu (the column and data-set lists of graphs and tables) is the menu bar's own.
            if (entry->popup) {
                EXPECT_TRUE(action->subMenu) << code;
                ++subMenus;
                continue;
            }
            EXPECT_EQ(action->handler, SMenuAction::EHandler::kActivate) << code;
        }
    EXPECT_GT(entries, 50u);
    EXPECT_EQ(subMenus, 4u); // the graph's column options; the table's columns, data sets and sorting
    // Context help is offered only by the right-button menus: its action has the menu file's label,
    // and the menu bar does not show it.
    const SMenuAction* help = builder->FindAction("PaHe");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->label, WideToUTF8String(GetStringByKey(L"IDSX_MENU_CONTEXT_HELP")));
    EXPECT_EQ(builder->GetUIText().find("'PaHe'"), std::string::npos);
    // A code the menu bar has keeps the menu bar's action.
    EXPECT_EQ(builder->FindAction("ECpy")->accelerator, "<Control>C");
}
