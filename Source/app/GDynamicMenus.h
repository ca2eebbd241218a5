#pragma once
// The menu definitions: the menu bar, the accelerators, the tool bars and the context menus, read
// from the resource file "Menus.xml" of the runtime support folder. Entries are named by their
// command codes (app/GMenuCommands.h); an entry carries the edition attributes "UseLinux",
// "DatrionPro" and "UseReleaseVersion" and exists only when each is absent or 1. The GTK shell builds
// its menus and tool bars from the records and asks for the texts that change at run time.
//
// Bodies: GDynamicMenus.cpp (reading), GDynamicMenus_Texts.cpp (look-ups and run-time texts).
//
// GUI thread only.

#include "app/SDynamicMenuAccel.h"
#include "app/SDynamicMenuItem.h"
#include "app/SDynamicToolBar.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GXMLElement;

// Keywords of the menu-definition language.
namespace MenuKeyword {
inline constexpr const wchar_t* kMenuBar = L"MenuBar";
inline constexpr const wchar_t* kMenuItem = L"MENUITEM";
inline constexpr const wchar_t* kMenuPopup = L"MENUPOPUP";
inline constexpr const wchar_t* kMenuSeparator = L"MENUITEM_SEPARATOR";
inline constexpr const wchar_t* kMenuName = L"MenuName";
inline constexpr const wchar_t* kMenuResourceID = L"MenuResourceID";
inline constexpr const wchar_t* kDynamicMenu = L"DynamicMenu";
inline constexpr const wchar_t* kMenuHidden = L"MenuHidden";
inline constexpr const wchar_t* kMenuHotKey = L"MenuHotKey";
inline constexpr const wchar_t* kMacMenuHotKey = L"MacMenuHotKey";
inline constexpr const wchar_t* kLinuxMenuHotKey = L"LinuxMenuHotKey";
inline constexpr const wchar_t* kToggleMenu = L"ToggleMenu";
inline constexpr const wchar_t* kUseLinux = L"UseLinux";
inline constexpr const wchar_t* kUseReleaseVersion = L"UseReleaseVersion";
inline constexpr const wchar_t* kDatrionPro = L"DatrionPro";
inline constexpr const wchar_t* kAccelerators = L"ACCELERATORS";
inline constexpr const wchar_t* kAccel = L"ACCEL";
inline constexpr const wchar_t* kAccelKey = L"AccelKey";
inline constexpr const wchar_t* kAccelVirtkey = L"AccelVirtkey";
inline constexpr const wchar_t* kAccelShift = L"AccelShift";
inline constexpr const wchar_t* kAccelCtrl = L"AccelCtrl";
inline constexpr const wchar_t* kAccelAlt = L"AccelAlt";
inline constexpr const wchar_t* kAccelNoInvert = L"AccelNoInvert";
inline constexpr const wchar_t* kToolTip = L"ToolTip";
inline constexpr const wchar_t* kToolBarGroup = L"TOOLBARGROUP";
inline constexpr const wchar_t* kToolBarItem = L"TOOLBARITEM";
inline constexpr const wchar_t* kToolBarName = L"ToolBarName";
inline constexpr const wchar_t* kToolBarLabel = L"ToolBarLabel";
inline constexpr const wchar_t* kToolbarIconFile = L"ToolbarIconFile";
inline constexpr const wchar_t* kConditional = L"Conditional";
inline constexpr const wchar_t* kToolBarSeparator = L"TOOLBARITEM_SEPARATOR";
inline constexpr const wchar_t* kContextMenuGroup = L"RMBMENUGROUP";
inline constexpr const wchar_t* kMainToolBar = L"MainToolBar";
inline constexpr const wchar_t* kSecondaryToolBar = L"SecondaryToolBar";
inline constexpr const wchar_t* kVariableToolBar = L"VariableToolBar";
inline constexpr const wchar_t* kDatrionLiteToolBar = L"DatrionLiteToolBar";
inline constexpr const wchar_t* kLiteCompatibilityToolBar = L"LiteCompatibilityToolBar";
} // namespace MenuKeyword

class GDynamicMenus {
public:
    GDynamicMenus() = default;
    GDynamicMenus(const GDynamicMenus&) = delete;
    GDynamicMenus& operator=(const GDynamicMenus&) = delete;

    // Reads Menus.xml of the runtime support folder. A missing file shows "IDSX_CANT_OPEN_MENUS_FILE"
    // and damaged XML "IDSX_ERROR_PARSING_MENUS_FILE"; both take nothing and answer false, so that the
    // shell can refuse to start without menus. A file whose top level is not one declaration and one
    // root element takes nothing, silently, and answers true.
    bool ReadMenusFile();
    // The same from a text stream (a leading byte-order mark is passed over). Records already held
    // stay; the file's records are appended only when the whole text parsed.
    bool ReadMenus(std::wistream& stream);

    const SDynamicMenuList& GetMenuBar() const { return fMenuBar; }
    const std::vector<SDynamicMenuAccel>& GetAccelerators() const { return fAccelerators; }
    const std::vector<SDynamicToolBar>& GetToolBars() const { return fToolBars; }
    const SDynamicMenuList& GetContextMenus() const { return fContextMenus; }

    // The item list of the first tool bar of that name; null when there is none.
    const std::vector<SDynamicToolBarItem>* FindToolBarItems(const std::wstring& name) const;
    const std::vector<SDynamicToolBarItem>* GetMainToolBar() const;
    const std::vector<SDynamicToolBarItem>* GetSecondaryToolBar() const;
    const std::vector<SDynamicToolBarItem>* GetVariableToolBar() const;
    const std::vector<SDynamicToolBarItem>* GetDatrionLiteToolBar() const;
    const std::vector<SDynamicToolBarItem>* GetLiteCompatibilityToolBar() const;

    // The first context menu whose name text is the given text; null when none.
    const SDynamicMenuItem* FindContextMenu(const std::wstring& name) const;

    // The positions (from 0, top level first) of the first entry whose name text is the given text,
    // in the menu bar or, when contextMenu is given, in that context menu. False when not found.
    bool GetMenuItemPath(const std::wstring& name, std::vector<int32_t>* path,
                         const std::wstring* contextMenu = nullptr) const;

    // The names, ids and codes of the direct entries of the first menu-bar entry named name (the
    // lists are replaced; empty when there is none). False when an output is missing.
    bool GetSubMenuList(const std::wstring& name, std::vector<std::wstring>* names, std::vector<int32_t>* ids,
                        std::vector<std::wstring>* idTexts) const;

    // The text the shell shows for the menu-bar entry of the code: the entry's name, or the text built
    // from the document and the application for Undo, Redo, fset and ESwi. A code the menu bar lacks
    // is traced and gives an empty text (or the built one).
    std::wstring GetTextForMenuItem(const std::wstring& code) const;

private:
    void ReadRoot(const GXMLElement& root);
    void ReadMenuBar(const GXMLElement& section);
    void ReadAccelerators(const GXMLElement& section);
    void ReadToolBars(const GXMLElement& section);
    void ReadContextMenus(const GXMLElement& section);
    std::unique_ptr<SDynamicMenuItem> ReadMenuElement(const GXMLElement& element);
    void ReadToolBarItem(const GXMLElement& element, SDynamicToolBar& toolBar);

    SDynamicMenuList fMenuBar;
    std::vector<SDynamicMenuAccel> fAccelerators;
    std::vector<SDynamicToolBar> fToolBars;
    SDynamicMenuList fContextMenus;
    std::map<std::wstring, std::pair<std::vector<int32_t>, std::vector<int32_t>>> fIDIndex; // never filled
};

// Searches the list depth first, in order, for the first entry whose code is idText; on a match sets
// name and hot key and found to true. A missing output is reported and nothing is searched.
void GetMenuTextByID(const SDynamicMenuList& list, const std::wstring& idText, std::wstring* name,
                     std::wstring* hotKey, bool* found);
