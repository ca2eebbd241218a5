// The dialog control calls: to the dialog's real controls when it has them (the shell's dialogs),
// else over the in-memory store that stands for a dialog's widgets.
#include "core/OSDialogControls.h"
#include "core/OSTestingSeams.h"

#include "Linux/LXNativeControls.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <algorithm>
#include <map>

// One dialog as the calls below see it. With native set, most calls are forwarded and the stored
// controls are not touched; the floating menu is recorded here in both cases, and the stepper and
// slider setters always write to the store. With native null, the fields here are the whole
// dialog.
struct SPlatformDialog {
    LXNativeControls* native = nullptr; // not owned
    std::map<int32_t, SControlState> controls;
    // IDs whose control is made, of this kind, when first asked for (none while first > last).
    int32_t rangeFirst = 0;
    // Below rangeFirst at the start, so that no ID, not even 0, falls in the range until
    // OSAddControlRange is called.
    int32_t rangeLast = -1;
    EControlKind rangeKind = EControlKind::kText;
    int32_t focus = 0;
    int32_t page = 0;
    SFloatingMenu menu;
    std::wstring title;
    // Stays 0 until OSEndDialog closes a dialog without native controls.
    int32_t response = 0;
};

namespace {

// Looks a control up in the store and makes it if its ID lies in the range. With a range of 100 to
// 199, ID 150 is made on first use, while 200 gives null unless it was added by itself. A null
// dialog also gives null, which is why most callers need no check of their own. Map entries do not
// move, so the pointer stays good when further controls are made.
SControlState* Find(SPlatformDialog* dialog, int32_t id) {
    if (!dialog)
        return nullptr;
    auto found = dialog->controls.find(id);
    if (found != dialog->controls.end())
        return &found->second;
    if (id < dialog->rangeFirst || id > dialog->rangeLast)
        return nullptr;
    // Even a call that only reads can therefore add an entry, which OSMadeControlIDs then lists.
    SControlState& made = dialog->controls[id];
    made.kind = dialog->rangeKind;
    return &made;
}

int32_t Length(const SControlState& control) {
    return static_cast<int32_t>(control.text.size());
}

} // namespace

SPlatformDialog* OSNewDialogStore() {
    return new SPlatformDialog;
}

// The native controls stay the caller's: they must outlive the dialog's use, and
// OSDeleteDialogStore does not delete them.
SPlatformDialog* OSNewNativeDialog(LXNativeControls* controls) {
    auto* dialog = new SPlatformDialog;
    dialog->native = controls;
    return dialog;
}

void OSDeleteDialogStore(SPlatformDialog* dialog) {
    delete dialog;
}

void OSAddControl(SPlatformDialog* dialog, int32_t id, EControlKind kind) {
    // Adding an ID that already exists changes its kind only; its text, items and other state
    // remain.
    if (dialog)
        dialog->controls[id].kind = kind;
}

void OSAddControlRange(SPlatformDialog* dialog, int32_t first, int32_t last, EControlKind kind) {
    if (!dialog)
        return;
    // There is a single range, so a second call replaces the first. Controls already made from the
    // old range stay, with the kind they had.
    dialog->rangeFirst = first;
    dialog->rangeLast = last;
    dialog->rangeKind = kind;
}

SControlState* OSControlState(SPlatformDialog* dialog, int32_t id) {
    return Find(dialog, id);
}

std::vector<int32_t> OSMadeControlIDs(SPlatformDialog* dialog) {
    // The map is ordered, so the IDs come out ascending. IDs of the range that nobody has asked
    // for yet are missing.
    std::vector<int32_t> ids;
    if (dialog)
        for (const auto& control : dialog->controls)
            ids.push_back(control.first);
    return ids;
}

int32_t OSFocusedControl(SPlatformDialog* dialog) {
    return dialog ? dialog->focus : 0;
}

const SFloatingMenu& OSLastFloatingMenu(SPlatformDialog* dialog) {
    // The function returns a reference, so the answer for a null dialog needs an object that
    // outlives the call.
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
    // For an unknown control the caller's value is left alone, so what the caller put there
    // beforehand acts as the default.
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
    // An ID without a control leaves the focus where it was.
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
        // The caret goes behind the new text: "abc" gives 3 and 3. Leaving the old selection could
        // put it beyond a shorter text, which OSEditReplaceSelection could not handle.
        control->selectionStart = control->selectionEnd = Length(*control);
    }
}

void OSGetControlText(SPlatformDialog* dialog, int32_t id, std::wstring& text) {
    if (dialog && dialog->native) {
        dialog->native->GetControlText(id, text);
        return;
    }
    if (SControlState* control = Find(dialog, id)) {
        // A popup's text is its chosen item, not its text field, so a string stored by
        // OSSetControlText does not show up here. With no choice (-1) or an index past the items
        // the result is empty.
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

// A click settles a mixed control: the checked flag is kept and the state becomes definite. A
// control with definite false and checked true ends as definite and checked.
bool OSTriStateOnClick(SPlatformDialog* dialog, int32_t id) {
    bool definite = false;
    bool checked = false;
    OSTriStateGetState(dialog, id, &definite, &checked);
    OSTriStateSetState(dialog, id, true, checked);
    definite = false;
    // Read back rather than assumed, since an unknown control takes no state; definite then stays
    // false and so does the result.
    OSTriStateGetState(dialog, id, &definite, nullptr);
    return definite;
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
    // The text wins over the index, and the first of several equal items is taken. With items A
    // and B, text B and index 0 choose 1; text C and index 0 choose 0; text C and index 5 choose
    // nothing, which is -1.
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
    // A negative end means the end of the text, so 0 and -1 select all of it. In "abcde", 4 and 2
    // become the empty selection 4 to 4. The result always satisfies 0 <= start <= end <= length.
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
    // Relies on the selection lying inside the text, which the setters above ensure;
    // string::replace throws if start is past the end. Code that writes the text through
    // OSControlState must adjust the selection too.
    const auto start = static_cast<size_t>(control->selectionStart);
    const auto end = static_cast<size_t>(control->selectionEnd);
    control->text.replace(start, end - start, text);
    // The caret ends up behind the inserted text: replacing 1 to 3 of "hello" with "a" gives
    // "halo" and the caret 2. An empty text deletes the selection.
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
                       int32_t firstCommand, int32_t, int32_t, int32_t anchorID, int32_t targetID) {
    if (!dialog)
        return;
    // Recorded for native dialogs too, with the anchor as the caller gave it, so that
    // OSLastFloatingMenu can report it. Only the native call below gets 0 in place of the anchor
    // when there is a target.
    dialog->menu = {entries, firstCommand, anchorID, targetID};
    // A menu that inserts into a text field is no list of the dialog's own: its control id is 0.
    if (dialog->native)
        dialog->native->BuildFloatingMenu(entries, firstCommand, targetID != 0 ? 0 : anchorID, targetID);
}

void OSSetCheckState(SPlatformDialog* dialog, int32_t id, bool checked) {
    if (dialog && dialog->native) {
        dialog->native->SetCheckState(id, checked);
        return;
    }
    if (SControlState* control = Find(dialog, id)) {
        // Setting a check ends a mixed state as well.
        control->definite = true;
        control->checked = checked;
    }
}

bool OSGetCheckState(SPlatformDialog* dialog, int32_t id) {
    bool checked = false;
    if (dialog && dialog->native) {
        dialog->native->GetCheckState(id, checked);
        return checked;
    }
    const SControlState* control = Find(dialog, id);
    // The definite flag is not considered: a mixed control reports whatever its checked flag
    // holds.
    return control && control->checked;
}

int32_t OSGetPopupIndex(SPlatformDialog* dialog, int32_t id) {
    if (dialog && dialog->native) {
        // Preset to "no choice", so that this is the answer if the native call does not set an
        // index.
        int32_t index = -1;
        dialog->native->GetPopupIndex(id, index);
        return index;
    }
    const SControlState* control = Find(dialog, id);
    return control ? control->popupIndex : -1;
}

void OSSetPopupIndex(SPlatformDialog* dialog, int32_t id, int32_t index) {
    if (dialog && dialog->native) {
        dialog->native->SetPopupIndex(id, index);
        return;
    }
    // An index outside the items clears the choice instead of keeping the old one, so the items
    // have to be filled in before an index is chosen.
    if (SControlState* control = Find(dialog, id))
        control->popupIndex = index >= 0 && index < static_cast<int32_t>(control->items.size()) ? index : -1;
}

void OSAppendPopupItems(SPlatformDialog* dialog, int32_t id, const std::vector<std::wstring>& items,
                        const std::wstring& selectedText, int32_t selectedIndex) {
    // Nothing to append leaves the present choice alone, whatever text and index are passed.
    if (items.empty())
        return;
    if (dialog && dialog->native) {
        dialog->native->AppendPopupItems(id, items, selectedText, selectedIndex);
        return;
    }
    SControlState* control = Find(dialog, id);
    if (!control)
        return;
    // The choice is made anew over the joined list, so selectedIndex counts from the first old
    // item: appending C to A and B with index 2 chooses C. With an empty text and index -1 the
    // earlier choice is dropped.
    std::vector<std::wstring> all = control->items;
    all.insert(all.end(), items.begin(), items.end());
    OSSetPopupItems(dialog, id, all, selectedText, selectedIndex);
}

void OSLoadPopupItems(SPlatformDialog* dialog, int32_t id, const std::vector<std::wstring>& items,
                      const std::wstring& selectedText, int32_t selectedIndex) {
    OSSetPopupItems(dialog, id, items, selectedText, selectedIndex);
}

void OSSetColorPopupItems(SPlatformDialog* dialog, int32_t id, const std::vector<int32_t>& codes) {
    // Item i names code i, so a popup index can be used directly as an index into the codes. The
    // popup starts with nothing chosen.
    std::vector<std::wstring> names;
    names.reserve(codes.size());
    for (int32_t code : codes)
        names.push_back(GetStringByIndex(static_cast<uint32_t>(GetStandardColorStringID(code))));
    OSSetPopupItems(dialog, id, names, std::wstring(), -1);
}

void OSGetListSelection(SPlatformDialog* dialog, int32_t id, std::vector<int32_t>& rows) {
    if (dialog && dialog->native) {
        dialog->native->GetListSelection(id, rows);
        return;
    }
    // For a control that is not a list, rows keeps what the caller had in it.
    if (SControlState* control = Find(dialog, id); control && control->kind == EControlKind::kList)
        rows = control->listSelection;
}

void OSInvalidateControl(SPlatformDialog* dialog, int32_t id) {
    if (dialog && dialog->native) {
        dialog->native->InvalidateControl(id);
        return;
    }
    if (SControlState* control = Find(dialog, id))
        ++control->invalidations;
}

void OSSetDefaultButton(SPlatformDialog* dialog, int32_t id) {
    // The store has no notion of a default button, so the call does nothing there.
    if (dialog && dialog->native)
        dialog->native->SetDefaultButton(id);
}

namespace {
// The highest position of a scroll range: the end less the page, but not below the start (a page
// larger than the range leaves the start as the only position).
int32_t HighestScrollPosition(const SControlState& control) {
    // The maximum is inclusive, hence the + 1: a range of 0 to 99 with a page of 10 ends at
    // position 90. For 0 to 4 with a page of 10 the sum is -5, and the start 0 is taken.
    return std::max(control.scrollMinimum, control.scrollMaximum + 1 - control.scrollPage);
}
} // namespace

void OSSetScrollRange(SPlatformDialog* dialog, int32_t id, int32_t minimum, int32_t maximum, int32_t page) {
    if (!GASSERT(dialog != nullptr, L""))
        return;
    if (dialog->native) {
        dialog->native->SetScrollRange(id, minimum, maximum, page);
        return;
    }
    if (SControlState* control = Find(dialog, id)) {
        // The three limits are stored first because HighestScrollPosition reads them. The old
        // position is then pulled into the new range: 90 becomes 40 when the range shrinks to 0 to
        // 49 with a page of 10.
        control->scrollMinimum = minimum;
        control->scrollMaximum = maximum;
        control->scrollPage = page;
        control->scrollPosition =
            std::clamp(control->scrollPosition, minimum, std::max(minimum, HighestScrollPosition(*control)));
    }
}

void OSGetScrollRange(SPlatformDialog* dialog, int32_t id, int32_t* minimum, int32_t* maximum,
                      int32_t* page) {
    if (!GASSERT(minimum != nullptr && maximum != nullptr, L""))
        return;
    // Worked on in locals that begin with the caller's values and are copied out only at the end,
    // so that a failed lookup changes none of the outputs. The page is optional, the two limits
    // are not.
    int32_t low = *minimum;
    int32_t high = *maximum;
    int32_t size = page ? *page : 0;
    if (dialog && dialog->native) {
        if (!dialog->native->GetScrollRange(id, low, high, size))
            return;
    } else if (const SControlState* control = Find(dialog, id)) {
        low = control->scrollMinimum;
        high = control->scrollMaximum;
        size = control->scrollPage;
    } else {
        return;
    }
    *minimum = low;
    *maximum = high;
    if (page)
        *page = size;
}

void OSSetScrollPosition(SPlatformDialog* dialog, int32_t id, int32_t position) {
    if (!GASSERT(dialog != nullptr, L""))
        return;
    if (dialog->native) {
        dialog->native->SetScrollPosition(id, position);
        return;
    }
    // The store holds the position inside its range, as a scroll bar does.
    if (SControlState* control = Find(dialog, id))
        control->scrollPosition =
            std::clamp(position, control->scrollMinimum, HighestScrollPosition(*control));
}

int32_t OSGetScrollPosition(SPlatformDialog* dialog, int32_t id) {
    int32_t position = 0;
    if (dialog && dialog->native) {
        dialog->native->GetScrollPosition(id, position);
        return position;
    }
    if (SControlState* control = Find(dialog, id)) {
        // The upper limit is applied again on reading, and the lowered position is stored, in case
        // the range fields were changed through OSControlState since the position was set.
        control->scrollPosition = std::min(control->scrollPosition, HighestScrollPosition(*control));
        position = control->scrollPosition;
    }
    return position;
}

void OSSetProgressBarFraction(SPlatformDialog* dialog, int32_t id, double fraction) {
    // Not above 0 (NaN included) shows empty, not below 1 full.
    const double shown = !(fraction > 0.0) ? 0.0 : fraction >= 1.0 ? 1.0 : fraction;
    if (dialog && dialog->native) {
        dialog->native->SetProgressBarFraction(id, shown);
        return;
    }
    if (SControlState* control = Find(dialog, id); control && control->kind == EControlKind::kProgress)
        control->fraction = shown;
}

// Returns 1 when the colour was fetched and 0 when not. In the store only a colour button has one;
// for other kinds the caller's colour is left alone.
int32_t OSGetColorButtonColor(SPlatformDialog* dialog, int32_t id, GXColor* color) {
    if (!color)
        return 0;
    if (dialog && dialog->native)
        return dialog->native->GetColorButtonColor(id, *color) ? 1 : 0;
    const SControlState* control = Find(dialog, id);
    if (!control || control->kind != EControlKind::kColorButton)
        return 0;
    *color = control->color;
    return 1;
}

void OSSetColorButtonColor(SPlatformDialog* dialog, int32_t id, const GXColor& color) {
    if (dialog && dialog->native) {
        dialog->native->SetColorButtonColor(id, color);
        return;
    }
    if (SControlState* control = Find(dialog, id); control && control->kind == EControlKind::kColorButton)
        control->color = color;
}

void OSSetFontButtonFont(SPlatformDialog* dialog, int32_t id, const SFontButtonFont& font) {
    if (dialog && dialog->native) {
        dialog->native->SetFontButtonFont(id, font);
        return;
    }
    if (SControlState* control = Find(dialog, id); control && control->kind == EControlKind::kFontButton)
        control->font = font;
}

void OSGetFontButtonFont(SPlatformDialog* dialog, int32_t id, bool* familyDefinite, std::wstring* family,
                         bool* sizeDefinite, int32_t* size, bool* boldDefinite, bool* bold,
                         bool* italicDefinite, bool* italic, bool* underlineDefinite, bool* underline) {
    // Each output pointer may be null. None is written unless a font was found, so the caller's
    // values survive an unknown control or one of another kind.
    SFontButtonFont font;
    if (dialog && dialog->native) {
        if (!dialog->native->GetFontButtonFont(id, font))
            return;
    } else if (const SControlState* control = Find(dialog, id);
               control && control->kind == EControlKind::kFontButton) {
        font = control->font;
    } else {
        return;
    }
    auto put = [](auto* out, const auto& value) {
        if (out)
            *out = value;
    };
    put(familyDefinite, font.familyDefinite);
    put(family, font.family);
    put(sizeDefinite, font.sizeDefinite);
    put(size, font.size);
    put(boldDefinite, font.boldDefinite);
    put(bold, font.bold);
    put(italicDefinite, font.italicDefinite);
    put(italic, font.italic);
    put(underlineDefinite, font.underlineDefinite);
    put(underline, font.underline);
}

namespace {
// Gives null for a control of another kind, so the tree calls ignore an ID that belongs to, say, a
// list.
SControlState* FindTree(SPlatformDialog* dialog, int32_t id) {
    SControlState* control = Find(dialog, id);
    return control && control->kind == EControlKind::kColumnTree ? control : nullptr;
}
} // namespace

namespace {
// Whether the data set has columns in the tree and the list names each of them.
bool AllColumnsAmong(LXNativeControls& native, int32_t id, uint32_t setID, const std::vector<uint32_t>& ids) {
    const std::vector<uint32_t> columns = native.GetColumnTreeColumnsOf(id, setID);
    // The test for emptiness is needed because all_of is true for no elements: a data set without
    // columns would otherwise show ticked.
    return !columns.empty() && std::all_of(columns.begin(), columns.end(), [&](uint32_t column) {
        return std::find(ids.begin(), ids.end(), column) != ids.end();
    });
}
} // namespace

void OSSetColumnTree(SPlatformDialog* dialog, int32_t id, const std::vector<uint32_t>& dataSetIDs,
                     const std::vector<uint32_t>& expandIDs, const std::vector<uint32_t>& selectIDs,
                     int32_t selectionMode) {
    if (dialog && dialog->native) {
        // The rows come first: the data sets' columns are read back from the filled tree below. If
        // filling fails, nothing is expanded or ticked.
        if (dialog->native->SetColumnTreeDataSets(id, dataSetIDs)) {
            dialog->native->ExpandColumnTreeIDs(id, expandIDs);
            // A data set shows ticked when every one of its columns is.
            std::vector<uint32_t> ticked = selectIDs;
            // If set 7 has the columns 8 and 9, selecting 8 and 9 ticks 7 too, while selecting 8
            // alone does not. The second search keeps a set that the caller already selected from
            // being listed twice.
            for (uint32_t setID : dataSetIDs)
                if (AllColumnsAmong(*dialog->native, id, setID, selectIDs) &&
                    std::find(ticked.begin(), ticked.end(), setID) == ticked.end())
                    ticked.push_back(setID);
            dialog->native->SelectColumnTreeIDs(id, ticked);
            dialog->native->SetColumnTreeMode(id, selectionMode);
        }
        return;
    }
    if (SControlState* control = FindTree(dialog, id)) {
        control->treeDataSets = dataSetIDs;
        // The store keeps the selection exactly as given: no data set is added for its columns,
        // and the IDs to expand are not recorded.
        control->treeSelection = selectIDs;
        control->treeSelectionMode = selectionMode;
    }
}

namespace {
// The ticks that a tree of these data sets still shows: the data sets themselves and their columns.
std::vector<uint32_t> TicksKept(const std::vector<uint32_t>& ticked,
                                const std::vector<uint32_t>& dataSetIDs) {
    auto shown = [&](uint32_t setID) {
        return std::find(dataSetIDs.begin(), dataSetIDs.end(), setID) != dataSetIDs.end();
    };
    std::vector<uint32_t> kept;
    // With only set 7 shown, ticks on 7, its column 8 and a column of another set leave 7 and 8.
    // An ID whose object no longer exists has no parent to go by and is kept only if the ID itself
    // is among the data sets.
    for (uint32_t objectID : ticked) {
        const GStdObject* object = GetObjectByID(objectID);
        const GStdObject* parent = object != nullptr ? object->GetParent() : nullptr;
        if (shown(objectID) || (parent != nullptr && shown(parent->GetID())))
            kept.push_back(objectID);
    }
    return kept;
}

// The data sets of the tree that hold a tick: shown open, so that a kept tick stays in sight.
std::vector<uint32_t> SetsHoldingTicks(const std::vector<uint32_t>& ticked) {
    // A set with several ticked columns appears once for each of them. Ticks whose object is gone
    // or has no parent add nothing.
    std::vector<uint32_t> sets;
    for (uint32_t objectID : ticked)
        if (const GStdObject* object = GetObjectByID(objectID); object != nullptr && object->GetParent())
            sets.push_back(object->GetParent()->GetID());
    return sets;
}
} // namespace

void OSSetColumnTreeDataSets(SPlatformDialog* dialog, int32_t id, const std::vector<uint32_t>& dataSetIDs) {
    // The rows are refilled; the ticks of the rows still shown stay as the user left them.
    if (dialog && dialog->native) {
        std::vector<uint32_t> ticked;
        int32_t mode = 2;
        // The ticks have to be read before the rows are refilled. The mode is fetched only because
        // the call returns it; it is not set again below.
        dialog->native->GetColumnTreeSelection(id, ticked, mode);
        if (dialog->native->SetColumnTreeDataSets(id, dataSetIDs)) {
            const std::vector<uint32_t> kept = TicksKept(ticked, dataSetIDs);
            dialog->native->ExpandColumnTreeIDs(id, SetsHoldingTicks(kept));
            dialog->native->SelectColumnTreeIDs(id, kept);
        }
        return;
    }
    if (SControlState* control = FindTree(dialog, id)) {
        control->treeDataSets = dataSetIDs;
        control->treeSelection = TicksKept(control->treeSelection, dataSetIDs);
    }
}

void OSSelectColumnTreeIDs(SPlatformDialog* dialog, int32_t id, const std::vector<uint32_t>& ids) {
    if (dialog && dialog->native) {
        dialog->native->SelectColumnTreeIDs(id, ids);
        return;
    }
    if (SControlState* control = FindTree(dialog, id))
        control->treeSelection = ids;
}

void OSEnableColumnTree(SPlatformDialog* dialog, int32_t id, bool enable) {
    if (dialog && dialog->native) {
        dialog->native->EnableColumnTree(id, enable);
        return;
    }
    if (SControlState* control = FindTree(dialog, id))
        control->enabled = enable;
}

int32_t OSGetColumnTreeSelection(SPlatformDialog* dialog, int32_t id, std::vector<uint32_t>& ids) {
    std::vector<uint32_t> selected;
    // Mode 2 filters nothing, so the full selection is returned if the native call leaves the mode
    // as it is.
    int32_t mode = 2;
    if (dialog && dialog->native) {
        if (!dialog->native->GetColumnTreeSelection(id, selected, mode))
            return 0;
    } else if (const SControlState* control = FindTree(dialog, id)) {
        selected = control->treeSelection;
        mode = control->treeSelectionMode;
    } else {
        return 0;
    }
    // Mode 0 keeps the data sets, mode 1 the other objects (columns), any other mode all.
    if (mode == 0 || mode == 1) {
        // With data set 7 and its column 8 selected, mode 0 returns 7 and mode 1 returns 8. An ID
        // without an object does not count as a data set, so mode 0 drops it and mode 1 keeps it.
        const bool keepDataSets = mode == 0;
        selected.erase(std::remove_if(selected.begin(), selected.end(),
                                      [keepDataSets](uint32_t objectID) {
                                          const GStdObject* object = GetObjectByID(objectID);
                                          const bool isDataSet = object && object->GetType() == kTypeDataSet;
                                          return isDataSet != keepDataSets;
                                      }),
                       selected.end());
    }
    // Written only on success, replacing what the caller had. An empty selection is still a
    // success and returns 1.
    ids = selected;
    return 1;
}

void OSSetDialogTitle(SPlatformDialog* dialog, const std::wstring& title) {
    if (!GASSERT(dialog != nullptr, L""))
        return;
    // A native dialog's title goes to its window alone, so OSDialogTitle, which reads the store,
    // does not show it; OSGetDialogTitle does.
    if (dialog->native)
        dialog->native->SetDialogTitle(title);
    else
        dialog->title = title;
}

void OSGetDialogTitle(SPlatformDialog* dialog, std::wstring& title) {
    if (!GASSERT(dialog != nullptr, L""))
        return;
    title = dialog->native ? dialog->native->GetDialogTitle() : dialog->title;
}

void OSEndDialog(SPlatformDialog* dialog, bool ok) {
    if (!GASSERT(dialog != nullptr, L""))
        return;
    // The stored response is set only for a dialog without native controls: -5 for ok, -6
    // otherwise. OSDialogResponse stays 0 for a native one.
    if (dialog->native)
        dialog->native->EndDialog(ok);
    else
        dialog->response = ok ? -5 : -6;
}

void OSSetStepperRange(SPlatformDialog* dialog, int32_t id, int32_t, int32_t maximum) {
    GTRACE(L"OSSetStepperRange: no steppers on Linux");
    // Goes to the store even when the dialog has native controls, and the minimum is not kept. The
    // value can be seen through OSControlState.
    if (SControlState* control = Find(dialog, id))
        control->stepperMaximum = maximum;
}

void OSSetStepperValue(SPlatformDialog* dialog, int32_t id, int32_t value) {
    GTRACE(L"OSSetStepperValue: no steppers on Linux");
    if (SControlState* control = Find(dialog, id))
        control->stepperPosition = value;
}

// Answers 0 whatever OSSetStepperValue stored.
int32_t OSGetStepperValue(SPlatformDialog*, int32_t) {
    GTRACE(L"OSGetStepperValue: no steppers on Linux");
    return 0;
}

void OSSetNewSliderValue(SPlatformDialog* dialog, int32_t id, int32_t value) {
    GTRACE(L"OSSetNewSliderValue: no sliders on Linux");
    if (SControlState* control = Find(dialog, id))
        control->sliderPosition = value;
}

// As with the steppers, the position set above is not returned here.
int32_t OSGetNewSliderValue(SPlatformDialog*, int32_t) {
    GTRACE(L"OSGetNewSliderValue: no sliders on Linux");
    return 0;
}

void OSControlEnableHook(SPlatformDialog*, int32_t, bool) {}

void OSControlFlagHook(SPlatformDialog*, int32_t, int32_t) {}

// Adds no names, so the caller's list stays as it was passed.
void OSGetFontNames(std::vector<std::wstring>&) {}

void OSPopupFilledHook(SPlatformDialog*, int32_t, int32_t) {}

void OSSymbolInsertedHook(SPlatformDialog*, int32_t) {}
