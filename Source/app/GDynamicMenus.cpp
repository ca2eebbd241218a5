// Reading the menu file into menu, accelerator, tool-bar and context-menu records.
#include "app/GDynamicMenus.h"

#include "core/GFileRef.h"
#include "core/GKRXStream.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GXMLElement.h"
#include "core/GXMLReader.h"
#include "core/OSServices.h"

#include <istream>

namespace MK = MenuKeyword;

namespace {

// Turns the menu XML into flat and nested records that the shell later reads. The stream is parsed
// whole into an element tree, the root's sections are handed to one reader each, and each reader
// appends to its own member list in file order. Menu bar and context menus share one recursive
// element reader, which also feeds the accelerator list, so accelerators come both from their own
// section and from inside menu items. Display texts are looked up by key while reading, so the
// string resources must be available before that.
constexpr wchar_t kByteOrderMark = 0xFEFF;

// An integer attribute counts as true only when it reads 1.
bool IsOne(const GXMLElement& element, const wchar_t* attribute) {
    int32_t value = 0;
    return element.GetAttributeIntValue(attribute, value) && value == 1;
}

// The edition filter: each edition attribute absent or 1.
bool PassesEditionFilter(const GXMLElement& element) {
    // An absent attribute leaves the 1 set here and passes; UseLinux="0" alone is enough to drop
    // the entry, whatever the other two say.
    for (const wchar_t* attribute : {MK::kUseLinux, MK::kDatrionPro, MK::kUseReleaseVersion}) {
        int32_t value = 1;
        if (element.GetAttributeIntValue(attribute, value) && value != 1)
            return false;
    }
    return true;
}

// The attribute holds a string-resource key, not the text itself. An absent or empty key gives an
// empty text without a look-up.
std::wstring TextOfKeyAttribute(const GXMLElement& element, const wchar_t* attribute) {
    std::wstring key;
    if (!element.GetAttributeValue(attribute, key) || key.empty())
        return std::wstring();
    return GetStringByKey(key);
}

SDynamicMenuAccel ReadAccel(const GXMLElement& element) {
    SDynamicMenuAccel accel;
    element.GetAttributeValue(MK::kAccelKey, accel.key);
    std::wstring idText;
    if (element.GetAttributeValue(MK::kMenuResourceID, idText))
        accel.id = ResourceIDFromString(idText);
    accel.alt = IsOne(element, MK::kAccelAlt);
    accel.ctrl = IsOne(element, MK::kAccelCtrl);
    accel.shift = IsOne(element, MK::kAccelShift);
    accel.virtualKey = IsOne(element, MK::kAccelVirtkey);
    std::wstring noInvert;
    // Unlike the other flags, this one is true when its attribute is absent: no AccelNoInvert
    // gives true, "1" gives true, "0" gives false.
    accel.noInvert =
        !element.GetAttributeValue(MK::kAccelNoInvert, noInvert) || IsOne(element, MK::kAccelNoInvert);
    return accel;
}

} // namespace

bool GDynamicMenus::ReadMenusFile() {
    GFileRef fileRef;
    if (!OSGetMenusFileRef(&fileRef)) {
        MessageBox(GetStringByKey(L"IDSX_CANT_OPEN_MENUS_FILE"));
        return false;
    }
    if (!fileRef.OSOpenFStream(std::ios_base::in, false) || fileRef.GetStream() == nullptr) {
        GTRACE(L"Menus.xml does not open: " + fileRef.GetPathName());
        return false;
    }
    const bool read = ReadMenus(*fileRef.GetStream());
    fileRef.OSCloseFStream();
    return read;
}

bool GDynamicMenus::ReadMenus(std::wistream& stream) {
    // Peeking first keeps the first character of a text that has no mark.
    if (stream.peek() == static_cast<std::wistream::int_type>(kByteOrderMark))
        stream.get();
    GXMLElementList top;
    if (!ReadDocument(&stream, &top)) {
        MessageBox(GetStringByKey(L"IDSX_ERROR_PARSING_MENUS_FILE"));
        return false;
    }
    // top[0] is the declaration and top[1] the root element.
    if (top.size() == 2 && top[1] != nullptr)
        ReadRoot(*top[1]);
    return true;
}

// Sections may come in any order and may repeat, each adding to what is held; elements of other
// names are passed over.
void GDynamicMenus::ReadRoot(const GXMLElement& root) {
    for (const auto& child : root.GetChildren()) {
        const std::wstring& name = child->GetName();
        if (name == MK::kMenuBar)
            ReadMenuBar(*child);
        else if (name == MK::kAccelerators)
            ReadAccelerators(*child);
        else if (name == MK::kToolBarGroup)
            ReadToolBars(*child);
        else if (name == MK::kContextMenuGroup)
            ReadContextMenus(*child);
    }
}

void GDynamicMenus::ReadMenuBar(const GXMLElement& section) {
    // A null record stands for an element of another name or one the edition filter dropped.
    for (const auto& child : section.GetChildren())
        if (auto record = ReadMenuElement(*child))
            fMenuBar.push_back(std::move(record));
}

void GDynamicMenus::ReadAccelerators(const GXMLElement& section) {
    for (const auto& child : section.GetChildren())
        fAccelerators.push_back(ReadAccel(*child));
}

void GDynamicMenus::ReadToolBars(const GXMLElement& section) {
    for (const auto& child : section.GetChildren()) {
        SDynamicToolBar toolBar;
        // A tool bar without a name is skipped with all its items. One whose items are all
        // filtered out is still kept, with an empty list.
        if (!child->GetAttributeValue(MK::kToolBarName, toolBar.name))
            continue;
        for (const auto& item : child->GetChildren())
            ReadToolBarItem(*item, toolBar);
        fToolBars.push_back(std::move(toolBar));
    }
}

void GDynamicMenus::ReadContextMenus(const GXMLElement& section) {
    for (const auto& child : section.GetChildren()) {
        std::wstring name;
        if (!child->GetAttributeValue(MK::kMenuName, name))
            continue;
        if (auto record = ReadMenuElement(*child))
            fContextMenus.push_back(std::move(record));
    }
}

// Calls itself for the entries of a popup. A popup dropped by the edition filter takes its whole
// subtree with it, including the accelerators of the items inside, since its children are never
// visited.
std::unique_ptr<SDynamicMenuItem> GDynamicMenus::ReadMenuElement(const GXMLElement& element) {
    const std::wstring& name = element.GetName();
    const bool item = name == MK::kMenuItem;
    const bool popup = name == MK::kMenuPopup;
    const bool separator = name == MK::kMenuSeparator;
    if (!item && !popup && !separator)
        return nullptr;
    if (!PassesEditionFilter(element))
        return nullptr;
    auto record = std::make_unique<SDynamicMenuItem>();
    // Separators return early: they carry no code, text or flags.
    if (separator) {
        record->separator = true;
        return record;
    }
    if (element.GetAttributeValue(MK::kMenuResourceID, record->idText))
        record->id = ResourceIDFromString(record->idText);
    record->name = TextOfKeyAttribute(element, MK::kMenuName);
    // The three attributes write to the same hotKey in this order, so a later one replaces an
    // earlier one: MenuHotKey "A" with LinuxMenuHotKey "B" gives "B".
    for (const wchar_t* attribute : {MK::kMenuHotKey, MK::kMacMenuHotKey, MK::kLinuxMenuHotKey})
        element.GetAttributeValue(attribute, record->hotKey);
    record->dynamic = IsOne(element, MK::kDynamicMenu);
    record->hidden = IsOne(element, MK::kMenuHidden);
    record->toggle = IsOne(element, MK::kToggleMenu);
    if (item) {
        for (const auto& child : element.GetChildren()) {
            if (child->GetName() != MK::kAccel)
                continue;
            SDynamicMenuAccel accel = ReadAccel(*child);
            // The accelerator always fires its enclosing item: the item's code replaces any that
            // the ACCEL element names itself.
            accel.id = record->id;
            fAccelerators.push_back(accel);
        }
    } else {
        record->popup = true;
        for (const auto& child : element.GetChildren())
            if (auto entry = ReadMenuElement(*child))
                record->children.push_back(std::move(entry));
    }
    return record;
}

void GDynamicMenus::ReadToolBarItem(const GXMLElement& element, SDynamicToolBar& toolBar) {
    SDynamicToolBarItem item;
    if (element.GetName() == MK::kToolBarItem) {
        std::wstring idText;
        if (element.GetAttributeValue(MK::kMenuResourceID, idText)) {
            item.id = ResourceIDFromString(idText);
            auto indexed = fIDIndex.find(idText);
            if (indexed != fIDIndex.end()) {
                item.firstIDs = indexed->second.first;
                item.secondIDs = indexed->second.second;
            }
        }
        item.label = TextOfKeyAttribute(element, MK::kToolBarLabel);
        element.GetAttributeValue(MK::kToolTip, item.tooltipKey);
        // The key is kept beside the text it resolves to.
        item.tooltip = TextOfKeyAttribute(element, MK::kToolTip);
        element.GetAttributeValue(MK::kToolbarIconFile, item.iconFile);
        item.conditional = IsOne(element, MK::kConditional);
    } else if (element.GetName() == MK::kToolBarSeparator) {
        item.separator = true;
    }
    // The filter covers separators as well as items. It can come last because building the item
    // changes nothing outside it.
    if (PassesEditionFilter(element))
        toolBar.items.push_back(std::move(item));
}
