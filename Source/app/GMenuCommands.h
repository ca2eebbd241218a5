#pragma once
// The menu command codes: every command of the menu bar, the tool bars and the context menus is named
// by a four-character code ("FNew", "Coll", "Zoom"), compared whole and case included ("PAGE" is the
// Page menu, "Page" the next-page button). One table says, for each of the 313 codes in menu order,
// how the command is carried out; the dispatcher and menu enabling both read it. Sub-menus whose items
// are generated at run time name their family in a second table.
//
// GUI thread only (the tables themselves are constant).

#include <cstddef>
#include <cstdint>
#include <string>

// How a code is carried out.
enum class EMenuAction : uint8_t {
    kNoHandler,    // only names an entry of the menu file (a group, a sub-menu, a place holder)
    kNoAction,     // accepted and ignored
    kApp,          // message number, no data, to the application controller (it routes it)
    kBrain,        // message number straight to the data-collection brain (ID 4)
    kHelp,         // help page of topic number
    kInsert,       // the current page creates a page object for insert command number
    kSubMenu,      // a sub-menu of generated items (see the families)
    kDynamicItem,  // the first generated item of a family, as the menu file lists it
    kAddInterface, // a source of interface kind number without hardware
    kSpecial,      // the named action of the row
};

// What a command's time grows with. A command over the rows of the data (a fit, a sort, a copy, a
// save) runs as long work (core/GLongWork.h): on a worker or in slices, with its progress and a Cancel
// once it takes a while; the long-command law runs every such row on a large data set. A sub-menu's
// row speaks for the generated items of its family.
enum class EMenuCost : uint8_t {
    kFixed, // bounded whatever the data holds: a window, a setting, a page object
    kRows,  // grows with the rows the command reads or changes
};

// The owner the application controller routes a kApp message to.
enum class EMenuReceiver : uint8_t {
    kNone,
    kItself,
    kDocument,
    kPage,
    kDataWorld,
    kMainWindow,
    kBrain,
    kSourceServer,
    kChain, // data world, document, main window, source server, temporary objects; always the brain
};

struct SMenuCommand {
    const wchar_t* code;
    EMenuAction action;
    int32_t number; // message, help topic, insert command or interface kind; 0 when none
    EMenuReceiver receiver;
    const wchar_t* special; // the name of a kSpecial action; "" otherwise
    EMenuCost cost = EMenuCost::kFixed;
};

// A family of generated items: the sub-menu's code, the prefix of its items' action names (the item's
// index follows) and what an item does.
struct SMenuFamily {
    const wchar_t* subMenuCode;
    const wchar_t* itemPrefix;
    EMenuAction action; // kApp, kBrain, kAddInterface or kSpecial
    int32_t number;     // message or interface kind
    const wchar_t* special;
};

constexpr size_t kMenuCommandCount = 313;

// The table in menu order; index < kMenuCommandCount.
const SMenuCommand& GetMenuCommand(size_t index);
// The row of a code; null for a code the table lacks.
const SMenuCommand* FindMenuCommand(const std::wstring& code);
bool IsKnownMenuCode(const std::wstring& code);

size_t GetMenuFamilyCount();
const SMenuFamily& GetMenuFamily(size_t index);
// The family whose item prefix starts the action name and is followed only by decimal digits, with the
// item's index; null when no family matches.
const SMenuFamily* FindMenuFamilyOfItem(const std::wstring& actionName, int32_t* itemIndex);

// Codes the program compares by name.
namespace MenuCode {
inline constexpr const wchar_t* kUndo = L"Undo";
inline constexpr const wchar_t* kRedo = L"Redo";
inline constexpr const wchar_t* kFileSettings = L"fset";
inline constexpr const wchar_t* kSwitchTemperature = L"ESwi";
} // namespace MenuCode
