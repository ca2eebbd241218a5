#pragma once
// The controls of a dialog, reached by the dialog logic through its platform dialog and a numeric
// control id. The logic never touches a widget: it reads and sets texts, check states, pop-up items,
// selections, focus and pages through these calls. A call naming no dialog or an id the dialog has no
// control for does nothing and leaves its out-arguments as the caller set them.
//
// Until the GTK dialogs exist, the platform keeps every dialog's controls in memory: the platform
// dialog is a store that tests create, fill with controls and read back.
//
// GUI thread only.

#include <cstdint>
#include <string>
#include <vector>

// The platform's dialog, opaque to the logic.
struct SPlatformDialog;

void OSEnableControl(SPlatformDialog* dialog, int32_t id, bool enable);
void OSIsControlEnabled(SPlatformDialog* dialog, int32_t id, bool* enabled);
void OSShowControl(SPlatformDialog* dialog, int32_t id, bool show);
// Gives the control the focus, keeping its text selection.
void OSSetFocus(SPlatformDialog* dialog, int32_t id);
bool OSControlHasFocus(SPlatformDialog* dialog, int32_t id);
// Sets the text with the control's change events suppressed.
void OSSetControlText(SPlatformDialog* dialog, int32_t id, const std::wstring& text);
void OSGetControlText(SPlatformDialog* dialog, int32_t id, std::wstring& text);
void OSTriStateSetState(SPlatformDialog* dialog, int32_t id, bool definite, bool checked);
void OSTriStateGetState(SPlatformDialog* dialog, int32_t id, bool* definite, bool* checked);
// Refills a pop-up list and selects the given text, else the given index.
void OSSetPopupItems(SPlatformDialog* dialog, int32_t id, const std::vector<std::wstring>& items,
                     const std::wstring& selectedText, int32_t selectedIndex);
// Selects from start to end (end -1: to the end of the text) in a text entry.
void OSEditSetSelectionIndex(SPlatformDialog* dialog, int32_t id, int32_t start, int32_t end);
void OSEditGetSelectionIndex(SPlatformDialog* dialog, int32_t id, int32_t* start, int32_t* end);
// Replaces the selection of a text entry by the text and puts the caret after it.
void OSEditReplaceSelection(SPlatformDialog* dialog, int32_t id, const std::wstring& text);
void OSSetActivePageIndex(SPlatformDialog* dialog, int32_t index);
int32_t OSGetActivePageIndex(SPlatformDialog* dialog);
// Pops up a menu of the entries beside the anchor control; entries holding the text of
// "IDSX_FLOATING_MENU_SPECIAL_CHAR" open sub-menus and take no number, the others are numbered from
// firstCommand. The choice comes back to the dialog logic by the anchor.
void BuildFloatingMenu(SPlatformDialog* dialog, const std::vector<std::wstring>& entries,
                       int32_t firstCommand, int32_t x, int32_t y, int32_t anchorID);
// Opens the help page of a topic of the help-topic table.
void OSDisplayHTMLHelpPage(int32_t topic);

// ---- The in-memory store behind the calls.
enum class EControlKind { kText, kTriState, kPopup, kButton };
struct SControlState {
    EControlKind kind = EControlKind::kText;
    bool enabled = true;
    bool shown = true;
    std::wstring text;
    int32_t selectionStart = 0;
    int32_t selectionEnd = 0;
    bool definite = true;
    bool checked = false;
    std::vector<std::wstring> items;
    int32_t popupIndex = -1;
};
struct SFloatingMenu {
    std::vector<std::wstring> entries;
    int32_t firstCommand = 0;
    int32_t anchorID = 0;
};
SPlatformDialog* OSNewDialogStore();
void OSDeleteDialogStore(SPlatformDialog* dialog);
void OSAddControl(SPlatformDialog* dialog, int32_t id, EControlKind kind);
// The control's state; null when the dialog has no such control.
SControlState* OSControlState(SPlatformDialog* dialog, int32_t id);
// The control with the focus (0: none), the last floating menu built, the last help topic shown.
int32_t OSFocusedControl(SPlatformDialog* dialog);
const SFloatingMenu& OSLastFloatingMenu(SPlatformDialog* dialog);
int32_t OSLastHelpTopic();
