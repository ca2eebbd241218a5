// The UI-manager text and the action list of the menu bar, the tool bar and the generated entries.
#include "app/GMenuUIBuilder.h"

#include "app/GDynamicMenus.h"
#include "app/GMenuCommands.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <cstdio>
#include <cwctype>

namespace {

std::string UTF8(const std::wstring& text) {
    return WideToUTF8String(text);
}

// The format must take exactly one unsigned number. Both callers pass a two-digit minimum, so 3
// gives "IC03" while 120 gives "IC120". The buffer is ample for these names, and snprintf would
// cut a longer one off, not overrun it.
std::string Numbered(const char* format, unsigned value) {
    char name[32];
    std::snprintf(name, sizeof name, format, value);
    return name;
}

} // namespace

const std::vector<int32_t>& GMenuUIBuilder::GetTextSizes() {
    static const std::vector<int32_t> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

// An empty result is how callers learn that the code has no stock id: BuildToolBarIcons then
// considers a custom icon, and the action rules fall back to a label. The lookup is
// case-sensitive.
std::string GMenuUIBuilder::GetStockIDForCommand(const std::string& code) {
    static const std::map<std::string, std::string> stock = {
        {"FNew", "gtk-new"},     {"FOpN", "gtk-open"},   {"FSav", "gtk-save"},
        {"FSas", "gtk-save-as"}, {"Prin", "gtk-print"},  {"Pref", "gtk-preferences"},
        {"Quit", "gtk-quit"},    {"Undo", "gtk-undo"},   {"Redo", "gtk-redo"},
        {"ECpy", "gtk-copy"},    {"ECut", "gtk-cut"},    {"EPst", "gtk-paste"},
        {"EClr", "gtk-clear"},   {"Dele", "gtk-delete"}, {"SAll", "gtk-select-all"},
        {"HLPR", "gtk-help"},    {"HALP", "gtk-about"},
    };
    const auto found = stock.find(code);
    return found != stock.end() ? found->second : std::string();
}

// Tool-bar items carry a number while menu entries carry text, and this conversion lets both meet
// in fActionIndex. For example 0x77654E46 holds the bytes 46 4E 65 77, lowest first, and gives
// "FNew", the same name a menu entry with that code uses.
std::string GMenuUIBuilder::CommandCodeToString(int32_t code) {
    const auto value = static_cast<uint32_t>(code);
    std::string text;
    for (int i = 0; i < 4; ++i) {
        const auto byte = static_cast<unsigned>((value >> (8 * i)) & 0xFF);
        if (byte >= 0x20 && byte < 0x7F) {
            text += static_cast<char>(byte);
        } else {
            // Four characters and the terminating zero: a zero byte becomes "_x00".
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "_x%02X", byte);
            text += escaped;
        }
    }
    return text;
}

// Modifiers are searched for anywhere in the text and written in the fixed order Shift, Control,
// Alt, whatever order the menu file uses. The key is what follows the last plus sign, or the whole
// text when there is none, so "F5" passes through as it is.
std::string GMenuUIBuilder::TranslateAccelerator(const std::wstring& text) {
    std::string result;
    if (text.find(L"Shift") != std::wstring::npos)
        result += "<Shift>";
    // Ctrl and Cmd share one test, so a text with both still gets a single Control modifier; Alt
    // and Opt are joined in the same way.
    if (text.find(L"Ctrl") != std::wstring::npos || text.find(L"Cmd") != std::wstring::npos)
        result += "<Control>";
    if (text.find(L"Alt") != std::wstring::npos || text.find(L"Opt") != std::wstring::npos)
        result += "<Alt>";
    const size_t plus = text.rfind(L'+');
    std::wstring key = plus == std::wstring::npos ? text : text.substr(plus + 1);
    // When the key is the plus sign itself, the cut above leaves nothing. "Ctrl++" has its last
    // plus at the end, so key is empty, the "++" ending is recognised and the table turns the key
    // into "plus".
    if (key.empty() && text.size() >= 2 && text.compare(text.size() - 2, 2, L"++") == 0)
        key = L"+";
    static const std::map<std::wstring, std::string> names = {
        {L"PgUp", "Page_Up"}, {L"PgDn", "Page_Down"}, {L"Tab", "Tab"},   {L"RgAr", "Right"},
        {L"LfAr", "Left"},    {L"+", "plus"},         {L"PLUS", "plus"}, {L"-", "minus"},
        {L"MINUS", "minus"},  {L"Del", "Delete"},
    };
    // A key the table doesn't list, such as a letter or a function key, is taken over unchanged.
    const auto found = names.find(key);
    return result + (found != names.end() ? found->second : UTF8(key));
}

// Every character is looked at once and replacements go to a separate string, so the ampersand of
// an inserted entity isn't escaped again. Escaping a text twice would change it, so callers pass
// raw codes. Working byte by byte suits UTF-8, as the five characters are ASCII and can't occur
// inside a longer sequence.
std::string GMenuUIBuilder::EscapeAttribute(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

bool GMenuUIBuilder::IsDebugMenuAsked(const char* value) {
    // The null test must come first, since a std::string can't be made from a null pointer. Only
    // exactly "0" counts as off: "00" or "no" asks for the menu.
    return value != nullptr && value[0] != '\0' && std::string(value) != "0";
}

GMenuUIBuilder::GMenuUIBuilder(const GDynamicMenus& menus) : fMenus(menus) {}

// The pointer leads into fActions, so it holds only until another action is appended. Fetch it
// after Build.
const SMenuAction* GMenuUIBuilder::FindAction(const std::string& name) const {
    const auto found = fActionIndex.find(name);
    return found != fActionIndex.end() ? &fActions[found->second] : nullptr;
}

// The answer depends on fIcons, which BuildToolBarIcons fills; before that step it is false for
// every code.
bool GMenuUIBuilder::HasCustomIcon(const std::string& code) const {
    for (const SToolBarIcon& icon : fIcons)
        if (icon.code == code)
            return true;
    return false;
}

// Reporting doesn't stop the build: the caller decides what to leave out and goes on.
void GMenuUIBuilder::Report(const std::wstring& problem) {
    fProblems.push_back(problem);
    Trace(problem, "GMenuUIBuilder", "Build", __LINE__);
}

void GMenuUIBuilder::AddLine(const std::string& line) {
    fXML += line;
    fXML += '\n';
}

// The order matters. Icons come first because AddEntryAction asks HasCustomIcon. The menu bar
// precedes the tool bar and the context menus, so its entries define shared actions and the later
// steps only add to them. Text sizes and symbols come last, as they need the paths recorded in
// fMenuPaths, and they write no XML. Nothing is cleared here, so a second call would append a
// second document.
void GMenuUIBuilder::Build() {
    AddLine("<ui>");
    BuildToolBarIcons();
    BuildMenuBar();
    BuildToolBar();
    BuildContextMenuActions();
    AddLine("<popup name='PagesPopup'>");
    AddLine("<placeholder name='PagesPopup_place'/>");
    AddLine("</popup>");
    AddLine("</ui>");
    BuildTextSizes();
    BuildSymbols();
}

void GMenuUIBuilder::BuildToolBarIcons() {
    const std::vector<SDynamicToolBarItem>* items = fMenus.GetMainToolBar();
    if (items == nullptr || items->empty()) {
        Report(L"The menu file has no tool bar \"MainToolBar\"; the tool bar stays empty.");
        return;
    }
    for (const SDynamicToolBarItem& item : *items) {
        if (item.separator)
            continue;
        const std::string code = CommandCodeToString(item.id);
        // A stock id wins over an icon file, and the first item with a code decides its icon, so
        // each code is listed at most once.
        if (!GetStockIDForCommand(code).empty() || item.iconFile.empty() || HasCustomIcon(code))
            continue;
        std::wstring iconName = item.iconFile;
        // "zoom.png" becomes "zoom". The length test keeps a name that is nothing but the
        // extension from becoming empty, and the comparison is case-sensitive.
        if (iconName.size() > 4 && iconName.compare(iconName.size() - 4, 4, L".png") == 0)
            iconName.erase(iconName.size() - 4);
        fIcons.push_back({code, iconName});
    }
}

// The appearance follows from three cases: a sub-menu, or a code with neither stock id nor icon,
// gets just its label; a stock code gets only the stock id, with no label of its own; a code with
// a custom icon uses itself as stock id and keeps its label.
bool GMenuUIBuilder::AddEntryAction(const SDynamicMenuItem& entry) {
    const std::string code = UTF8(entry.idText);
    if (fActionIndex.count(code) != 0)
        return false;
    SMenuAction action;
    action.name = code;
    const std::string stock = GetStockIDForCommand(code);
    if (entry.popup || (stock.empty() && !HasCustomIcon(code))) {
        action.label = UTF8(entry.name);
        if (entry.toggle && !entry.popup)
            action.kind = SMenuAction::EKind::kToggle;
    } else if (!stock.empty()) {
        action.stockID = stock;
    } else {
        action.stockID = code;
        action.label = UTF8(entry.name);
    }
    // A hot key is tested before popup, so even a sub-menu's action gets kActivate when the file
    // gives it an accelerator.
    if (!entry.hotKey.empty()) {
        action.accelerator = TranslateAccelerator(entry.hotKey);
        action.handler = SMenuAction::EHandler::kActivate;
    } else if (entry.popup) {
        action.handler = SMenuAction::EHandler::kNone;
    } else {
        action.handler = SMenuAction::EHandler::kActivate;
    }
    action.subMenu = entry.popup;
    // The size before the append is the new action's position. Positions stay valid because
    // actions are only appended or replaced in place, never removed or reordered; every place that
    // adds an action must keep both containers in step like this.
    fActionIndex[code] = fActions.size();
    fActions.push_back(action);
    return true;
}

void GMenuUIBuilder::BuildContextMenuActions() {
    // The right-button menus are built when shown, from the actions: a command only they offer (the
    // context help of each kind of object) gets its action here.
    for (const auto& menu : fMenus.GetContextMenus())
        for (const auto& entry : menu->children)
            if (!entry->separator && !entry->popup && ShowsAsItem(*entry))
                AddEntryAction(*entry);
}

void GMenuUIBuilder::BuildMenuBar() {
    AddLine("<menubar name='MenuBar'>");
    if (fMenus.GetMenuBar().empty())
        Report(L"The menu file has no menus; the menu bar stays empty.");
    for (const auto& menu : fMenus.GetMenuBar()) {
        if (menu->separator)
            continue;
        const std::string code = UTF8(menu->idText);
        // A code that already has an action keeps it, but the menu is still written below.
        if (fActionIndex.count(code) == 0) {
            SMenuAction action;
            action.name = code;
            action.label = UTF8(menu->name);
            action.handler = SMenuAction::EHandler::kUpdateMenu;
            action.subMenu = true;
            fActionIndex[code] = fActions.size();
            fActions.push_back(action);
        }
        // The Debug menu's entries keep their actions but show nothing unless it was asked for.
        if (code == "DEBG" && !fShowsDebugMenu) {
            // BuildMenuXML runs here for the actions it registers. Its text is then cut back to
            // the length noted before, and the continue keeps the menu out of fTopMenuNames.
            const size_t start = fXML.size();
            BuildMenuXML(*menu, "/MenuBar");
            fXML.resize(start);
            fMenuPaths.erase(code);
            continue;
        }
        fTopMenuNames.push_back(code);
        AddLine("<menu action='" + EscapeAttribute(code) + "'>");
        BuildMenuXML(*menu, "/MenuBar");
        AddLine("</menu>");
    }
    AddLine("</menubar>");
}

// Whether a menu-file entry that is not a sub-menu shows as an item: entries the file hides, and codes
// that only name a place in the file, are accepted and ignored, or stand for a generated list's first
// item, keep their action (enabling and the dispatcher know them) but show nothing.
bool GMenuUIBuilder::ShowsAsItem(const SDynamicMenuItem& entry) {
    if (entry.hidden)
        return false;
    const SMenuCommand* command = FindMenuCommand(entry.idText);
    // A code the command table doesn't know is still shown; only known commands with one of the
    // actions below are held back.
    if (command == nullptr)
        return true;
    switch (command->action) {
    case EMenuAction::kNoHandler:
    case EMenuAction::kNoAction:
    case EMenuAction::kDynamicItem:
        return false;
    default:
        return true;
    }
}

// Works depth first, each sub-menu passing its own path down: sub-menu B of top-level menu A gets
// "/MenuBar/A/B". Paths and map keys hold the raw codes; only the XML text is escaped. The
// returned count leaves out separators, so a sub-menu holding nothing else counts as empty.
size_t GMenuUIBuilder::BuildMenuXML(const SDynamicMenuItem& menu, const std::string& parentPath) {
    const std::string path = parentPath + "/" + UTF8(menu.idText);
    // If a code occurs in two places, the later path replaces the earlier one, whereas its action
    // stays the first.
    fMenuPaths[UTF8(menu.idText)] = path;
    size_t shown = 0;
    for (const auto& child : menu.children) {
        if (child->separator) {
            AddLine("<separator/>");
            continue;
        }
        const std::string code = UTF8(child->idText);
        // Registered before anything is decided about showing, so hidden entries and dropped
        // sub-menus have their action too.
        AddEntryAction(*child);
        if (!child->popup) {
            if (ShowsAsItem(*child)) {
                AddLine("<menuitem action='" + EscapeAttribute(code) + "'/>");
                ++shown;
            }
            continue;
        }
        // A fixed sub-menu with nothing to show is left out; a generated one fills at run time.
        const size_t start = fXML.size();
        AddLine("<menu action='" + EscapeAttribute(code) + "'>");
        const size_t inside = BuildMenuXML(*child, path);
        if (child->dynamic) {
            AddLine("<placeholder name='" + EscapeAttribute(code + "_place") + "'/>");
            // For a generated sub-menu B under "/MenuBar/A" this is "/MenuBar/A/B/B_place". This
            // branch comes before the empty test, so such a sub-menu stays although nothing is in
            // it yet.
            fPlaceholderPaths[code] = path + "/" + code + "/" + code + "_place";
        } else if (inside == 0 || child->hidden) {
            // Cuts the text back to before the opening tag, which also takes out any separators
            // written inside. The continue skips both the closing tag and the count, so a parent
            // holding only such sub-menus is dropped in turn.
            fXML.resize(start);
            continue;
        }
        AddLine("</menu>");
        ++shown;
    }
    return shown;
}

void GMenuUIBuilder::BuildToolBar() {
    AddLine("<toolbar name='ToolBar'>");
    const std::vector<SDynamicToolBarItem>* items = fMenus.GetMainToolBar();
    // A missing group was already reported by BuildToolBarIcons, so here it just leaves an empty
    // tool bar.
    if (items != nullptr) {
        for (const SDynamicToolBarItem& item : *items) {
            if (item.separator) {
                AddLine("<separator/>");
                continue;
            }
            const std::string name = CommandCodeToString(item.id);
            const auto existing = fActionIndex.find(name);
            if (existing != fActionIndex.end()) {
                // A command that is also in a menu keeps the menu's label, kind and handler and
                // gains only the tooltip.
                fActions[existing->second].tooltip = UTF8(item.tooltip);
            } else {
                SMenuAction action;
                action.name = name;
                const std::string stock = GetStockIDForCommand(name);
                if (!stock.empty()) {
                    action.stockID = stock;
                } else if (HasCustomIcon(name)) {
                    action.stockID = name;
                    action.label = UTF8(item.label);
                } else {
                    action.label = UTF8(item.label);
                }
                action.tooltip = UTF8(item.tooltip);
                action.handler = SMenuAction::EHandler::kActivate;
                fActionIndex[name] = fActions.size();
                fActions.push_back(action);
            }
            // These two get an action but no ordinary button. HasGoToPageAction relies on the
            // "PrPg" action being there.
            if (name != "PrPg" && name != "Page")
                AddLine("<toolitem action='" + EscapeAttribute(name) + "'/>");
        }
    }
    AddLine("</toolbar>");
}

// Size 12 becomes the toggle action "Tsz12" with value 12, listed under the path that BuildMenuXML
// recorded for the sub-menu.
void GMenuUIBuilder::BuildTextSizes() {
    const auto path = fMenuPaths.find("TxSz");
    if (path == fMenuPaths.end()) {
        Report(L"The menu file has no text-size sub-menu \"TxSz\"; its sizes are left out.");
        return;
    }
    for (int32_t size : GetTextSizes()) {
        SMenuAction action;
        action.name = "Tsz" + std::to_string(size);
        action.label = std::to_string(size);
        action.kind = SMenuAction::EKind::kToggle;
        action.handler = SMenuAction::EHandler::kTextSize;
        action.value = size;
        // An action already using the name is kept, and the entry below then refers to that one.
        if (fActionIndex.count(action.name) == 0) {
            fActionIndex[action.name] = fActions.size();
            fActions.push_back(action);
        }
        fTextSizeEntries.push_back({path->second, action.name, false});
    }
}

// Symbols and their display texts are two lists in the resource texts, and symbolCounter links
// them. It counts from 0 for the lookup and from 1 for the name: the first call reads the string
// at firstSymbol + 0 and makes "IC01". The caller passes the same counter for items inside and
// outside sub-menus, and headers don't advance it.
void GMenuUIBuilder::AddSymbolEntry(const std::string& path, uint32_t& symbolCounter,
                                    const std::wstring& display) {
    const uint32_t firstSymbol = GetStringIndexByKey(L"IDSX_INSERT_SYMBOL01");
    // The bound check keeps a display list longer than the symbol list from reading past the
    // string table; such an entry gets an empty symbol.
    const std::wstring symbol = firstSymbol + symbolCounter < GetStringTableLength()
                                    ? GetStringByIndex(firstSymbol + symbolCounter)
                                    : L"";
    ++symbolCounter;
    SMenuAction action;
    action.name = Numbered("IC%02u", symbolCounter);
    action.label = UTF8(display);
    action.handler = SMenuAction::EHandler::kSymbol;
    // On an empty text this gives an empty text again and doesn't throw.
    action.symbol = symbol.substr(0, 1);
    // The menu file names the first symbol's stand-in "IC01" too: the symbol's own action replaces it.
    const auto existing = fActionIndex.find(action.name);
    if (existing != fActionIndex.end()) {
        // Replaced in place, so the index entry and the position in fActions stay right.
        fActions[existing->second] = action;
    } else {
        fActionIndex[action.name] = fActions.size();
        fActions.push_back(action);
    }
    fSymbolEntries.push_back({path, action.name, false});
}

void GMenuUIBuilder::BuildSymbols() {
    const auto path = fMenuPaths.find("TxIn");
    if (path == fMenuPaths.end()) {
        Report(L"The menu file has no insert-symbol sub-menu \"TxIn\"; the symbols are left out.");
        return;
    }
    std::wstring unused;
    // All three keys are checked before any index is fetched, since the loop bounds and the symbol
    // lookup rest on them. The texts themselves aren't used.
    if (!FindStringByKey(L"IDSX_INSERT_SYMBOL_DISPLAY01", unused) ||
        !FindStringByKey(L"IDSX_INSERT_SYMBOL_DISPLAY_LAST", unused) ||
        !FindStringByKey(L"IDSX_INSERT_SYMBOL01", unused)) {
        Report(L"The resource texts lack the insert-symbol list; the symbols are left out.");
        return;
    }
    const uint32_t first = GetStringIndexByKey(L"IDSX_INSERT_SYMBOL_DISPLAY01");
    const uint32_t last = GetStringIndexByKey(L"IDSX_INSERT_SYMBOL_DISPLAY_LAST");
    const std::wstring special = GetStringByKey(L"IDSX_FLOATING_MENU_SPECIAL_CHAR");
    uint32_t symbolCounter = 0;
    unsigned subMenuCounter = 0;
    // The entry at last only marks the end and is never shown.
    for (uint32_t index = first; index < last; ++index) {
        const std::wstring display = GetStringByIndex(index);
        // The empty test is needed because searching for an empty text succeeds at once, which
        // would make every entry look like a header.
        if (special.empty() || display.find(special) == std::wstring::npos) {
            AddSymbolEntry(path->second, symbolCounter, display);
            continue;
        }
        // A sub-menu header: special, a count, special, the label.
        const size_t second = display.find(special, 1);
        // With "#" as the special text, "#3#Greek" starts at digit position 1, reads count 3 and
        // stops at 2, which is also where the second "#" stands; the label starts at 3.
        // "#3x#Greek" stops at 2 but has its second "#" at 3, so it is malformed.
        size_t digits = special.size();
        uint32_t count = 0;
        // No further digit is read once count reaches 100000, so it stays below a million and
        // can't overflow.
        while (digits < display.size() && std::iswdigit(display[digits]) && count < 100000)
            count = count * 10 + uint32_t(display[digits++] - L'0');
        if (display.compare(0, special.size(), special) != 0 || second == std::wstring::npos ||
            second != digits || count == 0) {
            // Only the header is skipped: the entries after it are then handled as ordinary ones
            // and land directly in the insert-symbol menu.
            Report(L"A malformed insert-symbol sub-menu header is passed over: " + display);
            continue;
        }
        SMenuAction action;
        // Sub-menus are numbered from 0, so the first is "ICsub00"; malformed headers use up no
        // number.
        action.name = Numbered("ICsub%02u", subMenuCounter++);
        action.label = UTF8(display.substr(second + special.size()));
        action.subMenu = true;
        if (fActionIndex.count(action.name) == 0) {
            fActionIndex[action.name] = fActions.size();
            fActions.push_back(action);
        }
        // Listed before its items, so that a sub-menu always precedes the entries whose path runs
        // through it.
        fSymbolEntries.push_back({path->second, action.name, true});
        const std::string subPath = path->second + "/" + action.name;
        // The count never reaches past the list.
        for (uint32_t entry = 0; entry < count && index + 1 < last; ++entry) {
            // Advancing the outer index consumes the item. A header at 10 with count 3 takes 11,
            // 12 and 13, and the outer loop goes on at 14. Items taken here aren't tested for the
            // special text, so sub-menus don't nest.
            ++index;
            AddSymbolEntry(subPath, symbolCounter, GetStringByIndex(index));
        }
    }
}
