#pragma once
// The text side of the GTK menus: from the menu definitions it writes the UI-manager XML of the menu
// bar, the tool bar and the pages pop-up, and lists every action the shell creates for them and for
// the right-button menus (name, label, tooltip, stock id, accelerator, kind and handler), the menu
// and placeholder paths, the top-level menus and the tool-bar icons to register. The generated text-size and
// insert-symbol entries come as separate lists, merged later under their own merge ids. Nothing here needs
// GTK, so the UI text can be checked and fuzzed headless.
//
// Every attribute value written into the UI text is escaped, so a code holding a quote or "<" cannot
// break it. A missing tool-bar group, an empty menu bar, a missing text-size or insert-symbol
// sub-menu and a malformed insert-symbol header are reported (GetProblems) and left out.
//
// The Debug menu ("DEBG") is left out of the menu bar unless the shell asks for it
// (SetShowsDebugMenu); its actions stay, so enabling and the dispatcher still know its codes.
//
// GUI thread only (it reads the resource texts).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GDynamicMenus;
struct SDynamicMenuItem;

struct SMenuAction {
    enum class EKind : uint8_t { kPlain, kToggle };
    enum class EHandler : uint8_t {
        kNone,       // sub-menus
        kActivate,   // ActivateHandler with the action's name
        kUpdateMenu, // top-level menus: refreshed as they open
        kTextSize,   // value is the size
        kSymbol,     // symbol is the text inserted
    };
    std::string name; // UTF-8, as GTK names the action
    std::string label;
    std::string tooltip;
    std::string stockID;     // empty: none
    std::string accelerator; // GTK accelerator text; empty: none
    EKind kind = EKind::kPlain;
    EHandler handler = EHandler::kNone;
    bool subMenu = false; // a sub-menu's action is shown even when empty
    int32_t value = 0;
    std::wstring symbol;
};

// A generated entry added to the UI at path: a menu item, or a sub-menu (menu true).
struct SMenuMergeEntry {
    std::string path;
    std::string name;
    bool menu = false;
};

struct SToolBarIcon {
    std::string code;      // the stock id it is registered under
    std::wstring iconName; // file name without ".png"
};

class GMenuUIBuilder {
public:
    // The 16 point sizes of the text-size sub-menu, in menu order.
    static const std::vector<int32_t>& GetTextSizes();
    // The GTK stock id of the 17 codes that have one; empty for every other code.
    static std::string GetStockIDForCommand(const std::string& code);
    // The four bytes of the number in memory order (lowest first) as text. A byte that is not a
    // printable ASCII character (a zero, a control byte, half of a UTF-8 sequence: a menu file can hold
    // any code) becomes "_x" and two hexadecimal digits, so that the name stays valid UTF-8 and markup.
    static std::string CommandCodeToString(int32_t code);
    // The menu file's accelerator text as a GTK accelerator ("Ctrl+Shift+S" gives "<Shift><Control>S").
    static std::string TranslateAccelerator(const std::wstring& text);
    // The text escaped for an XML attribute value.
    static std::string EscapeAttribute(const std::string& text);

    // The environment variable that asks for the Debug menu, and whether its value does: set, not
    // empty and not "0".
    static constexpr const char* kDebugMenuVariable = "DATRION_DEBUG_MENU";
    static bool IsDebugMenuAsked(const char* value);

    explicit GMenuUIBuilder(const GDynamicMenus& menus);
    GMenuUIBuilder(const GMenuUIBuilder&) = delete;
    GMenuUIBuilder& operator=(const GMenuUIBuilder&) = delete;

    // Before Build: whether the menu bar shows the Debug menu (not by default).
    void SetShowsDebugMenu(bool shows) { fShowsDebugMenu = shows; }
    // Builds everything once.
    void Build();

    const std::string& GetUIText() const { return fXML; }
    // In creation order; a code met twice has one action (the first).
    const std::vector<SMenuAction>& GetActions() const { return fActions; }
    const SMenuAction* FindAction(const std::string& name) const;
    const std::map<std::string, std::string>& GetMenuPaths() const { return fMenuPaths; }
    const std::map<std::string, std::string>& GetPlaceholderPaths() const { return fPlaceholderPaths; }
    const std::vector<std::string>& GetTopMenuNames() const { return fTopMenuNames; }
    const std::vector<SToolBarIcon>& GetToolBarIcons() const { return fIcons; }
    bool HasCustomIcon(const std::string& code) const;
    const std::vector<SMenuMergeEntry>& GetTextSizeEntries() const { return fTextSizeEntries; }
    const std::vector<SMenuMergeEntry>& GetSymbolEntries() const { return fSymbolEntries; }
    // Whether the tool bar has the go-to-page command (its drop-down button goes in at position 5).
    bool HasGoToPageAction() const { return FindAction("PrPg") != nullptr; }
    const std::vector<std::wstring>& GetProblems() const { return fProblems; }

private:
    void Report(const std::wstring& problem);
    void AddLine(const std::string& line);
    void BuildToolBarIcons();
    void BuildMenuBar();
    void BuildToolBar();
    void BuildContextMenuActions();
    // Writes the sub-menu's entries; the number of items and sub-menus it shows.
    size_t BuildMenuXML(const SDynamicMenuItem& menu, const std::string& parentPath);
    static bool ShowsAsItem(const SDynamicMenuItem& entry);
    // Adds the action for the entry by the action rule unless one of that name exists; false then.
    bool AddEntryAction(const SDynamicMenuItem& entry);
    void BuildTextSizes();
    void BuildSymbols();
    void AddSymbolEntry(const std::string& path, uint32_t& symbolCounter, const std::wstring& display);

    const GDynamicMenus& fMenus;
    std::string fXML;
    std::vector<SMenuAction> fActions;
    std::map<std::string, size_t> fActionIndex;
    std::map<std::string, std::string> fMenuPaths;
    std::map<std::string, std::string> fPlaceholderPaths;
    std::vector<std::string> fTopMenuNames;
    std::vector<SToolBarIcon> fIcons;
    std::vector<SMenuMergeEntry> fTextSizeEntries;
    std::vector<SMenuMergeEntry> fSymbolEntries;
    std::vector<std::wstring> fProblems;
    bool fShowsDebugMenu = false;
};
