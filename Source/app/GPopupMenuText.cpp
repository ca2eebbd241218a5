// The UI text and action list of the floating, axis and sensor pop-up menus.
#include "app/GPopupMenuText.h"

#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <algorithm>
#include <limits>

namespace {

// Counts past this mean "to the end of the list" already; reading stops growing there.
constexpr int64_t kCountCap = std::numeric_limits<int32_t>::max();

// The result holds only digits and perhaps a leading minus, so it can go into a quoted attribute
// of the UI text without escaping.
std::string Decimal(int64_t number) {
    return WideToUTF8String(std::to_wstring(number));
}

// The name enters the text unescaped, so callers pass a fixed word or a decimal number. Close must
// follow once every line has been added, or the two elements opened here stay open.
void Open(SPopupMenu& menu, const std::string& popupName) {
    menu.popupName = popupName;
    menu.uiText = "<ui>\n <popup name='" + popupName + "'>\n";
}

void Close(SPopupMenu& menu) {
    menu.uiText += " </popup>\n</ui>\n";
}

// Indentation of a line at a level: 1 first level, 2 inside a sub-menu, 3 inside its sub-menu.
std::string Indent(int level) {
    return std::string(static_cast<size_t>(2 * level), ' ');
}

// Adds the line to the text and the action to the list in one step, which keeps both in the same
// order. The name is read for the text before the entry is moved from.
void Item(SPopupMenu& menu, int level, SPopupMenuEntry entry) {
    menu.uiText += Indent(level) + "<menuitem action='" + entry.name + "'/>\n";
    menu.entries.push_back(std::move(entry));
}

// Leaves the menu element open: the lines added next fall inside it until EndSubMenu is called
// with the same level. Its entry keeps the default callback kNone, as opening a sub-menu is no
// choice.
void SubMenu(SPopupMenu& menu, int level, const std::string& name, const std::wstring& label) {
    menu.uiText += Indent(level) + "<menu action='" + name + "'>\n";
    SPopupMenuEntry entry;
    entry.name = name;
    entry.label = GPopupMenuText::LabelText(label);
    entry.subMenu = true;
    menu.entries.push_back(std::move(entry));
}

void EndSubMenu(SPopupMenu& menu, int level) {
    menu.uiText += Indent(level) + "</menu>\n";
}

// A flag list may be shorter than the texts; a position past its end reads as false instead of
// being accessed.
bool Flag(const std::vector<bool>& flags, size_t i) {
    return i < flags.size() && flags[i];
}

} // namespace

std::string GPopupMenuText::LabelText(const std::wstring& text) {
    std::wstring label;
    label.reserve(text.size());
    for (wchar_t c : text) {
        const auto code = static_cast<uint32_t>(c);
        // Values that UTF-8 cannot carry are replaced one for one, so two surrogates in a row give
        // two replacement characters. The cast to unsigned also sends a negative wchar_t into the
        // last test.
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            label += L'\xFFFD';
        else if (c == L'_')
            label += L"__";
        else
            label += c;
    }
    return WideToUTF8String(label);
}

// With the marker ">", the text ">3>Trig" has its second marker at 2, so the digits between give 3
// and the label is "Trig". The label is written only on success; after a 0 it holds what it held
// before.
int32_t GPopupMenuText::HeaderCount(const std::wstring& text, const std::wstring& marker,
                                    std::wstring* label) {
    // An empty marker would match the start of any text, so it has to be ruled out first.
    if (marker.empty() || text.compare(0, marker.size(), marker) != 0)
        return 0;
    const size_t second = text.find(marker, marker.size());
    // A second marker directly after the first leaves no digits to read, so the text is no header.
    if (second == std::wstring::npos || second == marker.size())
        return 0;
    int64_t count = 0;
    for (size_t i = marker.size(); i < second; ++i) {
        // Only plain digits pass: a sign or a space makes the whole text an ordinary entry.
        if (text[i] < L'0' || text[i] > L'9')
            return 0;
        // Capping after each digit keeps the product far inside 64 bits however many digits
        // follow, and lets the result fit the int32_t returned.
        count = std::min(kCountCap, count * 10 + (text[i] - L'0'));
    }
    if (count < 1)
        return 0;
    if (label != nullptr)
        *label = text.substr(second + marker.size());
    return static_cast<int32_t>(count);
}

// Must skip exactly the texts that FloatingMenu turns into headers, which is why both ask
// HeaderCount. With first 100 and the texts "a", ">2>T", "b", command 101 answers position 2. For
// a menu built with a targetID other than 0, first has to be 0 here, as that menu numbered from 0.
int32_t GPopupMenuText::TextOfCommand(const std::vector<std::wstring>& texts, int32_t first, int32_t command,
                                      const std::wstring& marker) {
    // Counted in 64 bits so that a first value near the int32_t limit does not overflow while
    // stepping on.
    int64_t number = first;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (HeaderCount(texts[i], marker, nullptr) > 0)
            continue;
        if (number++ == command)
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t GPopupMenuText::TextOfCommand(const std::vector<std::wstring>& texts, int32_t first,
                                      int32_t command) {
    return TextOfCommand(texts, first, command, GetStringByKey(L"IDSX_FLOATING_MENU_SPECIAL_CHAR"));
}

SPopupMenu GPopupMenuText::FloatingMenu(const std::vector<std::wstring>& texts, int32_t first,
                                        int32_t controlID, int32_t targetID) {
    return FloatingMenu(texts, first, controlID, targetID,
                        GetStringByKey(L"IDSX_FLOATING_MENU_SPECIAL_CHAR"));
}

SPopupMenu GPopupMenuText::FloatingMenu(const std::vector<std::wstring>& texts, int32_t first,
                                        int32_t controlID, int32_t targetID, const std::wstring& marker) {
    SPopupMenu menu;
    Open(menu, Decimal(controlID));
    // Each control gets a block of 65536 numbers, so names of different controls stay apart while
    // the commands are between 0 and 65535. Control 3 starts at 196608, and its command 10 is
    // named "float_196618". The product is formed in 64 bits because it can exceed int32_t.
    const int64_t base = static_cast<int64_t>(controlID) * 65536;
    int64_t command = targetID == 0 ? first : 0;
    int64_t subMenus = 1;
    bool inside = false;
    int64_t last = -1; // the position of the open sub-menu's last entry
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::wstring& text = texts[i];
        std::wstring label;
        // The label is filled only for a real header; a malformed one falls through and is listed
        // with its full text, marker included.
        if (const int32_t count = HeaderCount(text, marker, &label); count > 0) {
            if (inside)
                EndSubMenu(menu, 1); // no nesting: the new header ends the open sub-menu
            SubMenu(menu, 1, "floatsub_" + Decimal(base + subMenus++), label);
            inside = true;
            // A header at position 1 with count 2 gives last = 3, so the texts at 2 and 3 go
            // inside. The sum is 64-bit because the count may be as large as the cap.
            last = static_cast<int64_t>(i) + count;
            continue;
        }
        if (!marker.empty() && text.compare(0, marker.size(), marker) == 0)
            GTRACE(L"Floating menu: malformed sub-menu header listed as an entry: " + text);
        SPopupMenuEntry entry;
        entry.name = "float_" + Decimal(base + command);
        entry.label = LabelText(text);
        entry.callback = SPopupMenuEntry::ECallback::kFloatingChoice;
        // The callback gets the bare command without the control's base, the number TextOfCommand
        // turns back into a position.
        entry.value = static_cast<int32_t>(command);
        Item(menu, inside ? 2 : 1, std::move(entry));
        ++command;
        // Checked after the entry was added, so the text at position last is still inside the
        // sub-menu.
        if (inside && static_cast<int64_t>(i) == last) {
            EndSubMenu(menu, 1);
            inside = false;
            last = -1;
        }
    }
    // Reached with an open sub-menu when the header promised more entries than the list holds, or
    // was itself the last text.
    if (inside)
        EndSubMenu(menu, 1);
    Close(menu);
    return menu;
}

SPopupMenu GPopupMenuText::AxisMenu(const std::vector<std::wstring>& texts) {
    SPopupMenu menu;
    Open(menu, "PopupAxisMenu");
    for (size_t i = 0; i < texts.size(); ++i) {
        SPopupMenuEntry entry;
        entry.name = "stringitem_" + Decimal(static_cast<int64_t>(i));
        entry.label = LabelText(texts[i]);
        entry.callback = SPopupMenuEntry::ECallback::kAxisChoice;
        entry.value = static_cast<int32_t>(i);
        Item(menu, 1, std::move(entry));
    }
    Close(menu);
    return menu;
}

// Both texts are looked up at each call and compared with whole menu texts, so the caller's texts
// must come from the same resources to be recognised.
SPopupMenu GPopupMenuText::SensorMenu(const std::vector<std::wstring>& texts,
                                      const std::vector<std::vector<std::wstring>>& groups,
                                      const std::vector<bool>& enabled, const std::vector<bool>& checked) {
    return SensorMenu(texts, groups, enabled, checked, GetStringByKey(L"IDSX_MENU_SEPARATOR"),
                      GetStringByKey(L"IDSX_SENSOR_MENU_CHOOSE_SENSOR"));
}

SPopupMenu GPopupMenuText::SensorMenu(const std::vector<std::wstring>& texts,
                                      const std::vector<std::vector<std::wstring>>& groups,
                                      const std::vector<bool>& enabled, const std::vector<bool>& checked,
                                      const std::wstring& separator, const std::wstring& choose) {
    SPopupMenu menu;
    Open(menu, "PopupSensorMenu");
    // Two counters are needed because sub-menu titles use up a name but no sensor number. For the
    // groups {A} and {T, B, C} the chooser is "sensor_0", A is "sensor_1" with value 0, T is
    // "sensor_2", and B and C are "sensor_3" and "sensor_4" with values 1 and 2.
    int64_t running = 0; // the "sensor_" names
    int32_t sensor = 0;  // the sensor numbers the names stand for
    auto sensorName = [&](int level, const std::wstring& name) {
        SPopupMenuEntry entry;
        entry.name = "sensor_" + Decimal(running++);
        entry.label = LabelText(name);
        entry.callback = SPopupMenuEntry::ECallback::kSensorNames;
        entry.value = sensor++;
        Item(menu, level, std::move(entry));
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::wstring& text = texts[i];
        if (text == separator) {
            // A separator has no action, so nothing joins the entries; its position still counts
            // for the texts after it.
            menu.uiText += "  <separator/>\n";
        } else if (text == choose) {
            // The enabled and checked flags at this position are not looked at; the sub-menu keeps
            // the default state, sensitive and no toggle.
            SubMenu(menu, 1, "sensor_" + Decimal(running++), text);
            for (const std::vector<std::wstring>& group : groups) {
                // Tested first because the other branches read the group's front element.
                if (group.empty()) {
                    GTRACE(L"Sensor menu: an empty sensor group left out");
                } else if (group.size() == 1) {
                    sensorName(2, group.front());
                } else {
                    SubMenu(menu, 2, "sensor_" + Decimal(running++), group.front());
                    for (size_t n = 1; n < group.size(); ++n)
                        sensorName(3, group[n]);
                    EndSubMenu(menu, 2);
                }
            }
            EndSubMenu(menu, 1);
        } else {
            SPopupMenuEntry entry;
            entry.name = "sensoritem_" + Decimal(static_cast<int64_t>(i));
            entry.label = LabelText(text);
            // Only a checked text becomes a toggle, so an unchecked one shows as a plain item;
            // ConfigMenu instead makes every entry a toggle.
            entry.toggle = Flag(checked, i);
            entry.active = entry.toggle;
            entry.sensitive = Flag(enabled, i);
            entry.callback = SPopupMenuEntry::ECallback::kSensorChooser;
            entry.value = static_cast<int32_t>(i);
            Item(menu, 1, std::move(entry));
        }
    }
    Close(menu);
    return menu;
}

// With either pointer null nothing is touched. Otherwise both lists are emptied before the lookup,
// so results of an earlier call never remain.
void GPopupMenuText::GetSensorChoices(uint32_t sourceID, int32_t channel,
                                      std::vector<std::vector<std::wstring>>* groups,
                                      std::vector<std::wstring>* idNames) {
    if (groups == nullptr || idNames == nullptr)
        return;
    groups->clear();
    idNames->clear();
    // The cast yields null both for an ID without an object and for an object of another kind, and
    // the lists then stay empty.
    if (auto* source = dynamic_cast<GKDXSource*>(GetObjectByID(sourceID)))
        GetChooseSensorPopupNames(source->IsAnalogChannel(channel), source->GetType(), groups, idNames);
}

SPopupMenu GPopupMenuText::ConfigMenu(const std::vector<std::wstring>& texts,
                                      const std::vector<bool>& enabled, const std::vector<bool>& checked) {
    return ConfigMenu(texts, enabled, checked, GetStringByKey(L"IDSX_MENU_SEPARATOR"));
}

SPopupMenu GPopupMenuText::ConfigMenu(const std::vector<std::wstring>& texts,
                                      const std::vector<bool>& enabled, const std::vector<bool>& checked,
                                      const std::wstring& separator) {
    SPopupMenu menu;
    Open(menu, "OXConfigPopup");
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == separator) {
            menu.uiText += "  <separator/>\n";
            continue;
        }
        SPopupMenuEntry entry;
        entry.name = "OXConfig_" + Decimal(static_cast<int64_t>(i));
        entry.label = LabelText(texts[i]);
        entry.toggle = true;
        entry.active = Flag(checked, i);
        entry.sensitive = Flag(enabled, i);
        entry.callback = SPopupMenuEntry::ECallback::kSensorChooser;
        // The value is the position in texts, separators included, so it indexes the same flags
        // and texts the caller passed in.
        entry.value = static_cast<int32_t>(i);
        Item(menu, 1, std::move(entry));
    }
    Close(menu);
    return menu;
}
