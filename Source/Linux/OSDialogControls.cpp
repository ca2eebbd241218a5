// The dialog control calls: to the dialog's real controls when it has them (the shell's dialogs),
// else over the in-memory store that stands for a dialog's widgets.
#include "core/OSDialogControls.h"

#include "Linux/LXNativeControls.h"
#include "core/GUtils.h"

#include <algorithm>
#include <map>

struct SPlatformDialog {
    LXNativeControls* native = nullptr; // not owned
    std::map<int32_t, SControlState> controls;
    int32_t focus = 0;
    int32_t page = 0;
    SFloatingMenu menu;
    std::wstring title;
    int32_t response = 0;
};

namespace {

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

SPlatformDialog* OSNewNativeDialog(LXNativeControls* controls) {
    auto* dialog = new SPlatformDialog;
    dialog->native = controls;
    return dialog;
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

std::wstring OSDialogTitle(SPlatformDialog* dialog) {
    return dialog ? dialog->title : std::wstring();
}

int32_t OSDialogResponse(SPlatformDialog* dialog) {
    return dialog ? dialog->response : 0;
}

void OSEnableControl(SPlatformDialog* dialog, int32_t id, bool enable) {
    if (dialog && dialog->native) {
        dialog->native->EnableControl(id, enable);
        return;
    }
    if (SControlState* control = Find(dialog, id))
        control->enabled = enable;
}

void OSIsControlEnabled(SPlatformDialog* dialog, int32_t id, bool* enabled) {
    if (dialog && dialog->native) {
        if (enabled)
            dialog->native->IsControlEnabled(id, *enabled);
        return;
    }
    if (SControlState* control = Find(dialog, id); control && enabled)
        *enabled = control->enabled;
}

void OSShowControl(SPlatformDialog* dialog, int32_t id, bool show) {
    if (dialog && dialog->native) {
        dialog->native->ShowControl(id, show);
        return;
    }
    if (SControlState* control = Find(dialog, id))
        control->shown = show;
}

void OSSetFocus(SPlatformDialog* dialog, int32_t id) {
    if (dialog && dialog->native) {
        dialog->native->SetFocus(id);
        return;
    }
    if (Find(dialog, id))
        dialog->focus = id;
}

bool OSControlHasFocus(SPlatformDialog* dialog, int32_t id) {
    if (dialog && dialog->native) {
        bool focus = false;
        dialog->native->HasFocus(id, focus);
        return focus;
    }
    return Find(dialog, id) && dialog->focus == id;
}

void OSSetControlText(SPlatformDialog* dialog, int32_t id, const std::wstring& text) {
    if (dialog && dialog->native) {
        dialog->native->SetControlText(id, text);
        return;
    }
    if (SControlState* control = Find(dialog, id)) {
        control->text = text;
        control->selectionStart = control->selectionEnd = Length(*control);
    }
}

void OSGetControlText(SPlatformDialog* dialog, int32_t id, std::wstring& text) {
    if (dialog && dialog->native) {
        dialog->native->GetControlText(id, text);
        return;
    }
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
    if (dialog && dialog->native) {
        dialog->native->TriStateSetState(id, definite, checked);
        return;
    }
    if (SControlState* control = Find(dialog, id)) {
        control->definite = definite;
        control->checked = checked;
    }
}

void OSTriStateGetState(SPlatformDialog* dialog, int32_t id, bool* definite, bool* checked) {
    if (dialog && dialog->native) {
        dialog->native->TriStateGetState(id, definite, checked);
        return;
    }
    if (SControlState* control = Find(dialog, id)) {
        if (definite)
            *definite = control->definite;
        if (checked)
            *checked = control->checked;
    }
}

void OSSetPopupItems(SPlatformDialog* dialog, int32_t id, const std::vector<std::wstring>& items,
                     const std::wstring& selectedText, int32_t selectedIndex) {
    if (dialog && dialog->native) {
        dialog->native->SetPopupItems(id, items, selectedText, selectedIndex);
        return;
    }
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
    if (dialog && dialog->native) {
        dialog->native->EditSetSelectionIndex(id, start, end);
        return;
    }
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
    if (dialog && dialog->native) {
        dialog->native->EditGetSelectionIndex(id, start, end);
        return;
    }
    if (SControlState* control = Find(dialog, id)) {
        if (start)
            *start = control->selectionStart;
        if (end)
            *end = control->selectionEnd;
    }
}

void OSEditReplaceSelection(SPlatformDialog* dialog, int32_t id, const std::wstring& text) {
    if (dialog && dialog->native) {
        dialog->native->EditReplaceSelection(id, text);
        return;
    }
    SControlState* control = Find(dialog, id);
    if (!control)
        return;
    const auto start = static_cast<size_t>(control->selectionStart);
    const auto end = static_cast<size_t>(control->selectionEnd);
    control->text.replace(start, end - start, text);
    control->selectionStart = control->selectionEnd = static_cast<int32_t>(start + text.size());
}

void OSSetActivePageIndex(SPlatformDialog* dialog, int32_t index) {
    if (dialog && dialog->native) {
        dialog->native->SetActivePageIndex(index);
        return;
    }
    if (dialog)
        dialog->page = index;
}

int32_t OSGetActivePageIndex(SPlatformDialog* dialog) {
    if (dialog && dialog->native)
        return dialog->native->GetActivePageIndex();
    return dialog ? dialog->page : 0;
}

void BuildFloatingMenu(SPlatformDialog* dialog, const std::vector<std::wstring>& entries,
                       int32_t firstCommand, int32_t, int32_t, int32_t anchorID) {
    if (dialog)
        dialog->menu = {entries, firstCommand, anchorID};
}

void OSSetCheckState(SPlatformDialog* dialog, int32_t id, bool checked) {
    if (SControlState* control = Find(dialog, id)) {
        control->definite = true;
        control->checked = checked;
    }
}

bool OSGetCheckState(SPlatformDialog* dialog, int32_t id) {
    const SControlState* control = Find(dialog, id);
    return control && control->checked;
}

int32_t OSGetPopupIndex(SPlatformDialog* dialog, int32_t id) {
    const SControlState* control = Find(dialog, id);
    return control ? control->popupIndex : -1;
}

void OSSetPopupIndex(SPlatformDialog* dialog, int32_t id, int32_t index) {
    if (SControlState* control = Find(dialog, id))
        control->popupIndex = index >= 0 && index < static_cast<int32_t>(control->items.size()) ? index : -1;
}

void OSInvalidateControl(SPlatformDialog* dialog, int32_t id) {
    if (SControlState* control = Find(dialog, id))
        ++control->invalidations;
}

void OSSetScrollRange(SPlatformDialog* dialog, int32_t id, int32_t minimum, int32_t maximum, int32_t page) {
    if (SControlState* control = Find(dialog, id)) {
        control->scrollMinimum = minimum;
        control->scrollMaximum = maximum;
        control->scrollPage = page;
        control->scrollPosition = std::clamp(control->scrollPosition, minimum, std::max(minimum, maximum));
    }
}

void OSSetScrollPosition(SPlatformDialog* dialog, int32_t id, int32_t position) {
    if (SControlState* control = Find(dialog, id))
        control->scrollPosition = std::clamp(position, control->scrollMinimum,
                                             std::max(control->scrollMinimum, control->scrollMaximum));
}

int32_t OSGetScrollPosition(SPlatformDialog* dialog, int32_t id) {
    const SControlState* control = Find(dialog, id);
    return control ? control->scrollPosition : 0;
}

void OSSetDialogTitle(SPlatformDialog* dialog, const std::wstring& title) {
    if (dialog)
        dialog->title = title;
}

void OSEndDialog(SPlatformDialog* dialog, bool ok) {
    if (dialog)
        dialog->response = ok ? -5 : -6;
}

void OSSetStepperRange(SPlatformDialog* dialog, int32_t id, int32_t, int32_t maximum) {
    GTRACE(L"OSSetStepperRange: no steppers on Linux");
    if (SControlState* control = Find(dialog, id))
        control->stepperMaximum = maximum;
}

void OSSetStepperValue(SPlatformDialog* dialog, int32_t id, int32_t value) {
    GTRACE(L"OSSetStepperValue: no steppers on Linux");
    if (SControlState* control = Find(dialog, id))
        control->stepperPosition = value;
}

int32_t OSGetStepperValue(SPlatformDialog*, int32_t) {
    GTRACE(L"OSGetStepperValue: no steppers on Linux");
    return 0;
}

void OSSetNewSliderValue(SPlatformDialog* dialog, int32_t id, int32_t value) {
    GTRACE(L"OSSetNewSliderValue: no sliders on Linux");
    if (SControlState* control = Find(dialog, id))
        control->sliderPosition = value;
}

int32_t OSGetNewSliderValue(SPlatformDialog*, int32_t) {
    GTRACE(L"OSGetNewSliderValue: no sliders on Linux");
    return 0;
}
