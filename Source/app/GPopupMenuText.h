#pragma once
// The short-lived pop-up menus the shell builds at a click: a dialog's floating menu (function,
// constant and column lists, insert-symbol lists), the column menu of a graph axis and the sensor menu
// of a sensor-setup window's channel button. This class computes, without any GUI, the UI-manager text
// of one pop-up and the list of its entries (action name, label, kind, state and what a choice calls
// back with); the GTK side makes the actions from the entries and loads the text.
//
// Only generated action names ("float_", "floatsub_", "stringitem_", "sensoritem_", "sensor_",
// "OXConfig_" and a decimal number) and the pop-up's fixed name enter the UI text, so any texts give
// well-formed text; the texts themselves become labels: underscores doubled so they show as typed (no
// mnemonic), and characters that are no Unicode scalar value (or NUL) replaced by U+FFFD.
//
// A floating-menu text is a sub-menu header only when it starts with the marker, holds a second marker
// and the decimal count between them is at least 1 ("><count>><label>"); anything else (a column name
// holding the marker, a header without its second marker or count) is traced and listed as a plain
// entry. A header met while a sub-menu is still open closes that sub-menu and opens its own, since the
// text form knows no nesting. An open sub-menu closes at the end of the list.
//
// Any thread; no state.

#include <cstdint>
#include <string>
#include <vector>

// One action of a pop-up.
struct SPopupMenuEntry {
    // What choosing the entry calls: the floating menu's choice handler, the axis choice, the channel
    // menu's entry or the sensor of that number.
    enum class ECallback { kNone, kFloatingChoice, kAxisChoice, kSensorChooser, kSensorNames };

    std::string name;  // the action's name
    std::string label; // UTF-8, as GTK shows it
    bool subMenu = false;
    bool toggle = false; // a toggle action (checked channel-menu entries)
    bool active = false;
    bool sensitive = true;
    ECallback callback = ECallback::kNone;
    int32_t value = 0; // command id, position or sensor number the callback gets
};

// The UI text of one pop-up, its name ("/" + name is the menu's widget path) and its actions in the
// order of the text.
struct SPopupMenu {
    std::string popupName;
    std::string uiText;
    std::vector<SPopupMenuEntry> entries;
};

class GPopupMenuText {
public:
    // A dialog's floating menu. Command ids count from first when targetID is 0, else from 0 (an
    // insert-symbol list numbers its symbols); headers take none. marker: the header marker (the text
    // of "IDSX_FLOATING_MENU_SPECIAL_CHAR"); empty: no headers.
    static SPopupMenu FloatingMenu(const std::vector<std::wstring>& texts, int32_t first, int32_t controlID,
                                   int32_t targetID, const std::wstring& marker);
    // As above with the resource marker.
    static SPopupMenu FloatingMenu(const std::vector<std::wstring>& texts, int32_t first, int32_t controlID,
                                   int32_t targetID);
    // A graph axis's column menu: one entry per text, the position as value.
    static SPopupMenu AxisMenu(const std::vector<std::wstring>& texts);
    // A channel button's sensor menu from its channel menu (texts, enabled and checked flags by
    // position; a missing flag reads as clear) and the sensor groups (one name, or a title followed
    // by its names; empty groups are left out). separator and choose: the texts that stand for a
    // separator line and for the sensor sub-menu, compared as whole texts.
    static SPopupMenu SensorMenu(const std::vector<std::wstring>& texts,
                                 const std::vector<std::vector<std::wstring>>& groups,
                                 const std::vector<bool>& enabled, const std::vector<bool>& checked,
                                 const std::wstring& separator, const std::wstring& choose);
    // As above with "IDSX_MENU_SEPARATOR" and "IDSX_SENSOR_MENU_CHOOSE_SENSOR".
    static SPopupMenu SensorMenu(const std::vector<std::wstring>& texts,
                                 const std::vector<std::vector<std::wstring>>& groups,
                                 const std::vector<bool>& enabled, const std::vector<bool>& checked);

    // The sensor groups the sensor menu of the source's channel offers (GetChooseSensorPopupNames for
    // the channel's class and the source's type) and the sensor-map ID name of each sensor number;
    // both empty when the source is gone.
    static void GetSensorChoices(uint32_t sourceID, int32_t channel,
                                 std::vector<std::vector<std::wstring>>* groups,
                                 std::vector<std::wstring>* idNames);

    // The text as a menu label (see above).
    static std::string LabelText(const std::wstring& text);
    // The count of a floating-menu header, or 0 when the text is no header; label gets the header's
    // label.
    static int32_t HeaderCount(const std::wstring& text, const std::wstring& marker, std::wstring* label);
    // The position in texts of the entry a floating menu of them numbered command (counting from
    // first, headers taking none), or -1 when no entry has that number. The owner of a list turns a
    // choice back into its text with this, so that menu and owner always count alike.
    static int32_t TextOfCommand(const std::vector<std::wstring>& texts, int32_t first, int32_t command,
                                 const std::wstring& marker);
    // As above with the resource marker.
    static int32_t TextOfCommand(const std::vector<std::wstring>& texts, int32_t first, int32_t command);

    // A handheld channel's configuration menu ("OXConfigPopup") from its channel menu (texts, enabled
    // and checked flags by position; a missing flag reads as clear): a separator line for every text
    // equal to separator, else a toggle action "OXConfig_" + the text's position (separators counted),
    // active when checked and sensitive when enabled, that calls the channel menu with its position.
    static SPopupMenu ConfigMenu(const std::vector<std::wstring>& texts, const std::vector<bool>& enabled,
                                 const std::vector<bool>& checked, const std::wstring& separator);
    // As above with "IDSX_MENU_SEPARATOR".
    static SPopupMenu ConfigMenu(const std::vector<std::wstring>& texts, const std::vector<bool>& enabled,
                                 const std::vector<bool>& checked);
};
