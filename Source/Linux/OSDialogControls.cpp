// The dialog control calls over the in-memory store that stands for each dialog's widgets until the
// GTK dialogs exist.
#include "core/OSDialogControls.h"

#include <algorithm>
#include <map>

struct SPlatformDialog {
    std::map<int32_t, SControlState> controls;
    int32_t focus = 0;
    int32_t page = 0;
    SFloatingMenu menu;
};

namespace {

int32_t gLastHelpTopic = 0;

SControlState* Find(SPlatformDialog* dialog, int32_t id) {
    if (!dialog)
        return nullptr;
    auto found = dialog->controls.find(id);
    return found == dialog->controls.end() ? nullptr : &found->second;
}

int32_t Length(const SControlState& control) {
    return static_cast<int32_t>(control.text.size());
}

} // namespace

SPlatformDialog* OSNewDialogStore() {
    return new SPlatformDialog;
}

void OSDeleteDialogStore(SPlatformDialog* dialog) {
    delete dialog;
}

void OSAddControl(SPlatformDialog* dialog, int32_t id, EControlKind kind) {
    if (dialog)
        dialog->controls[id].kind = kind;
}

SControlState* OSControlState(SPlatformDialog* dialog, int32_t id) {
    return Find(dialog, id);
}

int32_t OSFocusedControl(SPlatformDialog* dialog) {
    return dialog ? dialog->focus : 0;
}

const SFloatingMenu& OSLastFloatingMenu(SPlatformDialog* dialog) {
    static const SFloatingMenu none;
    return dialog ? dialog->menu : none;
}

int32_t OSLastHelpTopic() {
    return gLastHelpTopic;
}

void OSEnableControl(SPlatformDialog* dialog, int32_t id, bool enable) {
    if (SControlState* control = Find(dialog, id))
        control->enabled = enable;
}

void OSIsControlEnabled(SPlatformDialog* dialog, int32_t id, bool* enabled) {
    if (SControlState* control = Find(dialog, id); control && enabled)
        *enabled = control->enabled;
}

void OSShowControl(SPlatformDialog* dialog, int32_t id, bool show) {
    if (SControlState* control = Find(dialog, id))
        control->shown = show;
}

void OSSetFocus(SPlatformDialog* dialog, int32_t id) {
    if (Find(dialog, id))
        dialog->focus = id;
}

bool OSControlHasFocus(SPlatformDialog* dialog, int32_t id) {
    return Find(dialog, id) && dialog->focus == id;
}

void OSSetControlText(SPlatformDialog* dialog, int32_t id, const std::wstring& text) {
    if (SControlState* control = Find(dialog, id)) {
        control->text = text;
        control->selectionStart = control->selectionEnd = Length(*control);
    }
}

void OSGetControlText(SPlatformDialog* dialog, int32_t id, std::wstring& text) {
    if (SControlState* control = Find(dialog, id)) {
        if (control->kind == EControlKind::kPopup)
            text =
                control->popupIndex >= 0 && static_cast<size_t>(control->popupIndex) < control->items.size()
                    ? control->items[static_cast<size_t>(control->popupIndex)]
                    : std::wstring();
        else
            text = control->text;
    }
}

void OSTriStateSetState(SPlatformDialog* dialog, int32_t id, bool definite, bool checked) {
    if (SControlState* control = Find(dialog, id)) {
        control->definite = definite;
        control->checked = checked;
    }
}

void OSTriStateGetState(SPlatformDialog* dialog, int32_t id, bool* definite, bool* checked) {
    if (SControlState* control = Find(dialog, id)) {
        if (definite)
            *definite = control->definite;
        if (checked)
            *checked = control->checked;
    }
}

void OSSetPopupItems(SPlatformDialog* dialog, int32_t id, const std::vector<std::wstring>& items,
                     const std::wstring& selectedText, int32_t selectedIndex) {
    SControlState* control = Find(dialog, id);
    if (!control)
        return;
    control->items = items;
    auto named = std::find(items.begin(), items.end(), selectedText);
    if (!selectedText.empty() && named != items.end())
        control->popupIndex = static_cast<int32_t>(named - items.begin());
    else
        control->popupIndex =
            selectedIndex >= 0 && static_cast<size_t>(selectedIndex) < items.size() ? selectedIndex : -1;
}

void OSEditSetSelectionIndex(SPlatformDialog* dialog, int32_t id, int32_t start, int32_t end) {
    SControlState* control = Find(dialog, id);
    if (!control)
        return;
    const int32_t length = Length(*control);
    if (end < 0 || end > length)
        end = length;
    control->selectionStart = std::clamp(start, 0, length);
    control->selectionEnd = std::max(control->selectionStart, end);
}

void OSEditGetSelectionIndex(SPlatformDialog* dialog, int32_t id, int32_t* start, int32_t* end) {
    if (SControlState* control = Find(dialog, id)) {
        if (start)
            *start = control->selectionStart;
        if (end)
            *end = control->selectionEnd;
    }
}

void OSEditReplaceSelection(SPlatformDialog* dialog, int32_t id, const std::wstring& text) {
    SControlState* control = Find(dialog, id);
    if (!control)
        return;
    const auto start = static_cast<size_t>(control->selectionStart);
    const auto end = static_cast<size_t>(control->selectionEnd);
    control->text.replace(start, end - start, text);
    control->selectionStart = control->selectionEnd = static_cast<int32_t>(start + text.size());
}

void OSSetActivePageIndex(SPlatformDialog* dialog, int32_t index) {
    if (dialog)
        dialog->page = index;
}

int32_t OSGetActivePageIndex(SPlatformDialog* dialog) {
    return dialog ? dialog->page : 0;
}

void BuildFloatingMenu(SPlatformDialog* dialog, const std::vector<std::wstring>& entries,
                       int32_t firstCommand, int32_t, int32_t, int32_t anchorID) {
    if (dialog)
        dialog->menu = {entries, firstCommand, anchorID};
}

void OSDisplayHTMLHelpPage(int32_t topic) {
    gLastHelpTopic = topic;
}
