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

#include "core/GXColor.h"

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
// The user clicked the tri-state box: it becomes definite with the check state the click gave it;
// answers whether the box is now definite.
bool OSTriStateOnClick(SPlatformDialog* dialog, int32_t id);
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
// firstCommand. The choice comes back to the dialog logic by the anchor. An insert-symbol menu names
// its text field as targetID (its entries then number from 0, and the choice inserts into the field).
void BuildFloatingMenu(SPlatformDialog* dialog, const std::vector<std::wstring>& entries,
                       int32_t firstCommand, int32_t x, int32_t y, int32_t anchorID, int32_t targetID = 0);
// Check boxes and radio buttons (events suppressed when set).
void OSSetCheckState(SPlatformDialog* dialog, int32_t id, bool checked);
bool OSGetCheckState(SPlatformDialog* dialog, int32_t id);
// The selected row of a pop-up, -1 when none.
int32_t OSGetPopupIndex(SPlatformDialog* dialog, int32_t id);
void OSSetPopupIndex(SPlatformDialog* dialog, int32_t id, int32_t index);
void OSInvalidateControl(SPlatformDialog* dialog, int32_t id);
// Scroll bars: the range of positions and the page size, the position.
void OSSetScrollRange(SPlatformDialog* dialog, int32_t id, int32_t minimum, int32_t maximum, int32_t page);
void OSSetScrollPosition(SPlatformDialog* dialog, int32_t id, int32_t position);
int32_t OSGetScrollPosition(SPlatformDialog* dialog, int32_t id);
void OSSetDialogTitle(SPlatformDialog* dialog, const std::wstring& title);
// Ends the modal run with the OK response (-5) when ok, else with the Cancel response (-6).
void OSEndDialog(SPlatformDialog* dialog, bool ok);
// Steppers and sliders (slider positions 0 to 100). The Linux shell has none: each call traces, the
// readers answer 0.
void OSSetStepperRange(SPlatformDialog* dialog, int32_t id, int32_t minimum, int32_t maximum);
void OSSetStepperValue(SPlatformDialog* dialog, int32_t id, int32_t value);
int32_t OSGetStepperValue(SPlatformDialog* dialog, int32_t id);
void OSSetNewSliderValue(SPlatformDialog* dialog, int32_t id, int32_t value);
int32_t OSGetNewSliderValue(SPlatformDialog* dialog, int32_t id);

// ---- Lists, progress, colour and font buttons, column trees, the dialog window.
// Adds items without clearing, then selects as OSSetPopupItems does; in a list view the last item of
// the selection text wins. An empty list does nothing.
void OSAppendPopupItems(SPlatformDialog* dialog, int32_t id, const std::vector<std::wstring>& items,
                        const std::wstring& selectedText, int32_t selectedIndex);
// The same as OSSetPopupItems.
void OSLoadPopupItems(SPlatformDialog* dialog, int32_t id, const std::vector<std::wstring>& items,
                      const std::wstring& selectedText, int32_t selectedIndex);
// Refills a pop-up with the names of the colour codes, nothing selected.
void OSSetColorPopupItems(SPlatformDialog* dialog, int32_t id, const std::vector<int32_t>& codes);
// Replaces rows by the indexes of the selected rows of a list.
void OSGetListSelection(SPlatformDialog* dialog, int32_t id, std::vector<int32_t>& rows);
// The scroll range as OSSetScrollRange took it; page may be null.
void OSGetScrollRange(SPlatformDialog* dialog, int32_t id, int32_t* minimum, int32_t* maximum, int32_t* page);
// Shows the fraction clamped to 0..1 (NaN shows 0).
void OSSetProgressBarFraction(SPlatformDialog* dialog, int32_t id, double fraction);
// 1 with the colour written; 0 (nothing written) when the id names no colour button.
int32_t OSGetColorButtonColor(SPlatformDialog* dialog, int32_t id, GXColor* color);
void OSSetColorButtonColor(SPlatformDialog* dialog, int32_t id, const GXColor& color);
// A font button's font: each property with its definite flag (false when the objects edited differ in
// it). A size of 0 shows as 10. The getter writes only the values asked for.
struct SFontButtonFont {
    bool familyDefinite = true;
    std::wstring family;
    bool sizeDefinite = true;
    int32_t size = 0;
    bool boldDefinite = true;
    bool bold = false;
    bool italicDefinite = true;
    bool italic = false;
    bool underlineDefinite = true;
    bool underline = false;
};
void OSSetFontButtonFont(SPlatformDialog* dialog, int32_t id, const SFontButtonFont& font);
void OSGetFontButtonFont(SPlatformDialog* dialog, int32_t id, bool* familyDefinite, std::wstring* family,
                         bool* sizeDefinite, int32_t* size, bool* boldDefinite, bool* bold,
                         bool* italicDefinite, bool* italic, bool* underlineDefinite, bool* underline);
// Column trees: data sets with their columns as child rows. The selection mode decides what a
// selection answers: 0 data sets only, 1 other objects (columns) only, any other value all.
void OSSetColumnTree(SPlatformDialog* dialog, int32_t id, const std::vector<uint32_t>& dataSetIDs,
                     const std::vector<uint32_t>& expandIDs, const std::vector<uint32_t>& selectIDs,
                     int32_t selectionMode);
// Refills the rows with these data sets; the ticks of the rows still shown stay, their data sets open.
void OSSetColumnTreeDataSets(SPlatformDialog* dialog, int32_t id, const std::vector<uint32_t>& dataSetIDs);
void OSSelectColumnTreeIDs(SPlatformDialog* dialog, int32_t id, const std::vector<uint32_t>& ids);
void OSEnableColumnTree(SPlatformDialog* dialog, int32_t id, bool enable);
// 1 with the object ids of the selected rows kept by the selection mode; 0 when the id names no tree.
int32_t OSGetColumnTreeSelection(SPlatformDialog* dialog, int32_t id, std::vector<uint32_t>& ids);
void OSGetDialogTitle(SPlatformDialog* dialog, std::wstring& title);
// The control becomes the dialog's default widget.
void OSSetDefaultButton(SPlatformDialog* dialog, int32_t id);

// Hooks the dialog logic calls around its controls; this platform needs none of them. OSGetFontNames
// leaves the list empty: font popups stay empty and the dialog's font button carries the font.
void OSControlEnableHook(SPlatformDialog* dialog, int32_t id, bool enable);
void OSControlFlagHook(SPlatformDialog* dialog, int32_t id, int32_t flag);
void OSGetFontNames(std::vector<std::wstring>& names);
void OSPopupFilledHook(SPlatformDialog* dialog, int32_t id, int32_t value);
void OSSymbolInsertedHook(SPlatformDialog* dialog, int32_t id);

// ---- The in-memory store behind the calls.
enum class EControlKind {
    kText,
    kTriState,
    kPopup,
    kButton,
    kList,
    kScrollBar,
    kProgress,
    kColorButton,
    kFontButton,
    kColumnTree
};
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
    int32_t invalidations = 0;
    int32_t scrollMinimum = 0;
    int32_t scrollMaximum = 0;
    int32_t scrollPage = 0;
    int32_t scrollPosition = 0;
    // What the logic last wrote to a stepper or slider; the readers still answer 0.
    int32_t stepperMaximum = 0;
    int32_t stepperPosition = 0;
    int32_t sliderPosition = 0;
    // Lists, progress bars, colour and font buttons, column trees.
    std::vector<int32_t> listSelection;
    double fraction = 0.0;
    GXColor color;
    SFontButtonFont font;
    std::vector<uint32_t> treeDataSets;
    std::vector<uint32_t> treeSelection;
    int32_t treeSelectionMode = 2;
};
struct SFloatingMenu {
    std::vector<std::wstring> entries;
    int32_t firstCommand = 0;
    int32_t anchorID = 0;
    int32_t targetID = 0;
};
SPlatformDialog* OSNewDialogStore();
void OSDeleteDialogStore(SPlatformDialog* dialog);
void OSAddControl(SPlatformDialog* dialog, int32_t id, EControlKind kind);
// The control's state; null when the dialog has no such control.
SControlState* OSControlState(SPlatformDialog* dialog, int32_t id);
// The control with the focus (0: none) and the last floating menu built.
int32_t OSFocusedControl(SPlatformDialog* dialog);
const SFloatingMenu& OSLastFloatingMenu(SPlatformDialog* dialog);
// The dialog's title and how its modal run ended (0 while running, -5 OK, -6 Cancel).
std::wstring OSDialogTitle(SPlatformDialog* dialog);
int32_t OSDialogResponse(SPlatformDialog* dialog);
