// Arbitrary bytes read as the menu file, then every look-up the shell makes and the shell's UI text:
// nothing may crash, leak or fail an assertion, the records must hold together and the UI text must
// stay well-formed whatever codes the file holds.
#include "FuzzSupport.h"

#include "app/GDynamicMenus.h"
#include "app/GMenuCommands.h"
#include "app/GMenuUIBuilder.h"
#include "core/GTextUtils_Convert.h"

#include <glib.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Walks the list depth first, one call per nesting level. The context menu's name goes down
// unchanged to each level and is null for the menu bar. Apart from the aborts, the look-ups here
// only have to return; whether they find the record is not checked.
void Visit(const GDynamicMenus& menus, const SDynamicMenuList& list, const std::wstring* contextMenu) {
    for (const auto& record : list) {
        if (record->separator && (record->id != 0 || !record->children.empty()))
            std::abort();
        if (!record->popup && !record->children.empty())
            std::abort();
        std::vector<int32_t> path;
        menus.GetMenuItemPath(record->name, &path, contextMenu);
        std::vector<std::wstring> names, idTexts;
        std::vector<int32_t> ids;
        menus.GetSubMenuList(record->name, &names, &ids, &idTexts);
        // The three lists are parallel: entry n of each describes the same submenu item, so a
        // record that filled only one or two of them would shift the rest.
        if (names.size() != ids.size() || ids.size() != idTexts.size())
            std::abort();
        menus.GetTextForMenuItem(record->idText);
        Visit(menus, record->children, contextMenu);
    }
}

// Checks syntax alone: the parser has no callbacks, so element and attribute names are not looked
// at.
bool IsWellFormed(const std::string& text) {
    GMarkupParser parser{};
    GMarkupParseContext* context =
        g_markup_parse_context_new(&parser, GMarkupParseFlags(0), nullptr, nullptr);
    GError* error = nullptr;
    // The end call finds what a partial parse can't: "<a>" passes the first call and fails the
    // second, as does an empty text. It runs only if the first succeeded, so the error is set at
    // most once.
    const bool parsed = g_markup_parse_context_parse(context, text.c_str(), gssize(text.size()), &error) &&
                        g_markup_parse_context_end_parse(context, &error);
    if (error != nullptr)
        g_error_free(error);
    g_markup_parse_context_free(context);
    return parsed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    std::wistringstream in(UTF8ToWideString(std::string(reinterpret_cast<const char*>(data), size)));
    GDynamicMenus menus;
    menus.ReadMenus(in);
    for (size_t i = 0; i < kMenuCommandCount; ++i) {
        std::wstring name, hotKey;
        bool found = false;
        // A command the file does not mention is no failure, so found is left unread.
        GetMenuTextByID(menus.GetMenuBar(), GetMenuCommand(i).code, &name, &hotKey, &found);
        menus.GetTextForMenuItem(GetMenuCommand(i).code);
    }
    Visit(menus, menus.GetMenuBar(), nullptr);
    for (const auto& contextMenu : menus.GetContextMenus()) {
        // Only a null answer aborts, so of two menus with the same name either may be returned.
        if (menus.FindContextMenu(contextMenu->name) == nullptr)
            std::abort();
        Visit(menus, contextMenu->children, &contextMenu->name);
    }
    for (const SDynamicToolBar& toolBar : menus.GetToolBars())
        if (menus.FindToolBarItems(toolBar.name) == nullptr)
            std::abort();
    menus.GetMainToolBar();
    menus.GetSecondaryToolBar();
    menus.GetVariableToolBar();
    menus.GetDatrionLiteToolBar();
    menus.GetLiteCompatibilityToolBar();

    GMenuUIBuilder builder(menus);
    builder.Build();
    // Holds for an empty input too: the builder must still give at least one complete element.
    if (!IsWellFormed(builder.GetUIText()))
        std::abort();
    return 0;
}
