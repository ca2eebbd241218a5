// The animated display's vector dialog logic over the platform's controls.
#include "dialogs/displays/GAnimatedVectorDlg.h"

#include "app/GTypedField.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/GDialogs.h"
#include "page/meters/GUIAnimatedMeter.h"

#include <cmath>

namespace {

// Edits one of the record's three vectors through a working copy. Initialize binds the dialog,
// record and vector number and has SetControls load the copy and fill the controls. Handlers raise
// flags in the record as soon as the user acts, while the values themselves wait in the controls.
// OnOK checks the typed numbers first; GetControls then reads the flagged fields into the copy and
// stores it in the record. A flag therefore decides both whether a value is shown on loading and
// whether its control is read on OK.
std::wstring NumberText(double value) {
    return FormatNumber(value, 12, 0);
}

} // namespace

void GAnimatedVectorDlg::Initialize(SPlatformDialog* dialog, SGUIAnimatedMeterDlgOptions* record,
                                    int32_t vector) {
    // Both checks return before a member is set, so after a failed first call fRecord is still
    // null and the handlers that test it do nothing. The range 1 to 3 keeps fVector - 1 within 0
    // to 2, the index used on the record's arrays.
    if (!Assert(dialog != nullptr && record != nullptr, "GAnimatedVectorDlg", "Initialize", __LINE__,
                L"No dialog or no record") ||
        !Assert(vector >= 1 && vector <= 3, "GAnimatedVectorDlg", "Initialize", __LINE__, L"No such vector"))
        return;
    m_dialog = dialog;
    fRecord = record;
    fVector = vector;
    SetControls();
}

// Points into the record itself, so a write through the result changes the record at once, before
// OK. It is null until Initialize has succeeded, and callers test fRecord before they follow it.
// Vector 3 gives the flags at index 2.
SGUIAnimatedMeterDlgOptions::SVectorFlags* GAnimatedVectorDlg::Flags() const {
    return fRecord != nullptr ? &fRecord->m_vectorFlags[fVector - 1] : nullptr;
}

void GAnimatedVectorDlg::SetControls() {
    if (fRecord == nullptr)
        return;
    // Taking the copy afresh drops whatever GetControls had not yet stored, so this runs when the
    // dialog is loaded and not between edits.
    fWorking = fRecord->m_vectors[fVector - 1];
    const SGUIAnimatedMeterDlgOptions::SVectorFlags& flags = *Flags();
    const std::wstring fixed = GetStringByKey(L"IDSX_FIXED_COMPONENT");
    // Returns the text to select in the pop-up and, on the way, sets up the matching entry and
    // label. With the flag off it returns the blank text and leaves both untouched. A fixed 2.5 is
    // written to the entry, which is enabled with its label, and the fixed-component text is
    // returned; a column disables both and returns the column's display name.
    auto choice = [&](bool set, bool isFixed, double value, int32_t component, int32_t edit, int32_t label) {
        if (!set)
            return GetStringByKey(L"IDSX_BLANK");
        if (isFixed)
            OSSetControlText(m_dialog, edit, NumberText(value));
        OSEnableControl(m_dialog, edit, isFixed);
        OSEnableControl(m_dialog, label, isFixed);
        return isFixed ? fixed : GetComponentColumnDisplayName(static_cast<uint32_t>(component));
    };
    const std::wstring x = choice(flags.m_bX, fWorking.m_fixedX, fWorking.m_fixedXValue,
                                  fWorking.m_xComponentID, kFixedXEdit, kFixedXLabel);
    const std::wstring y = choice(flags.m_bY, fWorking.m_fixedY, fWorking.m_fixedYValue,
                                  fWorking.m_yComponentID, kFixedYEdit, kFixedYLabel);
    OSLoadPopupItems(m_dialog, kXComponentPopup, fRecord->m_columnMenuNames, x, -1);
    OSLoadPopupItems(m_dialog, kYComponentPopup, fRecord->m_columnMenuNames, y, -1);
    // A field whose flag is off is not filled in, and GetControls will not read it back, so the
    // copy's own value survives.
    if (flags.m_bScaleFactor)
        OSSetControlText(m_dialog, kScaleEdit, NumberText(fWorking.m_scaleFactor));
    if (flags.m_bName)
        OSSetControlText(m_dialog, kNameEdit, fWorking.m_name);
    OSTriStateSetState(m_dialog, kHideCheck, flags.m_bHidden, fWorking.m_hidden);
    FillColorPopup(m_dialog, kColorPopup, false);
    if (flags.m_bColor) {
        OSSetColorButtonColor(m_dialog, kColorSwatch, fWorking.m_color);
        SelectColorInPopup(m_dialog, kColorPopup, fWorking.m_color, false);
    }
}

std::wstring GAnimatedVectorDlg::Choice(int32_t popup) const {
    std::wstring text;
    // Without a chosen row the text is not read at all; the empty result is what makes GetControls
    // leave the component as it was.
    if (OSGetPopupIndex(m_dialog, popup) >= 0)
        OSGetControlText(m_dialog, popup, text);
    return text;
}

void GAnimatedVectorDlg::ComponentChosen(int32_t popup, int32_t edit, int32_t label, bool& flag) {
    // The flag is a reference into the record and covers the component as a whole, so choosing a
    // column raises it just as choosing the fixed number does.
    flag = true;
    const bool fixed = Choice(popup) == GetStringByKey(L"IDSX_FIXED_COMPONENT");
    // Focus moves to the name entry before the fixed entry is disabled, so that the focus does not
    // stay on a disabled control.
    if (!fixed)
        OSSetFocus(m_dialog, kNameEdit);
    OSEnableControl(m_dialog, edit, fixed);
    OSEnableControl(m_dialog, label, fixed);
}

void GAnimatedVectorDlg::OnXComponent() {
    if (fRecord != nullptr)
        ComponentChosen(kXComponentPopup, kFixedXEdit, kFixedXLabel, Flags()->m_bX);
}

void GAnimatedVectorDlg::OnYComponent() {
    if (fRecord != nullptr)
        ComponentChosen(kYComponentPopup, kFixedYEdit, kFixedYLabel, Flags()->m_bY);
}

// Typing a number raises the same flag as the pop-up, since one flag stands for the X component
// whether it is a column or a number.
void GAnimatedVectorDlg::OnFixedXChanged() {
    if (fRecord != nullptr)
        Flags()->m_bX = true;
}

void GAnimatedVectorDlg::OnFixedYChanged() {
    if (fRecord != nullptr)
        Flags()->m_bY = true;
}

void GAnimatedVectorDlg::OnNameChanged() {
    if (fRecord != nullptr)
        Flags()->m_bName = true;
}

void GAnimatedVectorDlg::OnScaleChanged() {
    if (fRecord != nullptr)
        Flags()->m_bScaleFactor = true;
}

void GAnimatedVectorDlg::OnColorCombo() {
    // Custom with the chooser cancelled leaves the swatch as it was: nothing was chosen then.
    if (fRecord != nullptr && OnColorPopupChanged(m_dialog, kColorPopup, kColorSwatch, false))
        Flags()->m_bColor = true;
}

void GAnimatedVectorDlg::OnColorPicker() {
    // GetControls reads the swatch only when this flag is up, so it is raised just for a colour
    // that was really chosen.
    if (fRecord != nullptr && ChooseCustomColor(m_dialog, kColorPopup, kColorSwatch, false))
        Flags()->m_bColor = true;
}

void GAnimatedVectorDlg::OnHideArrow() {
    // Takes the result of the click, so this flag can go down as well as up; the other handlers
    // only ever raise theirs.
    if (fRecord != nullptr)
        Flags()->m_bHidden = OSTriStateOnClick(m_dialog, kHideCheck);
}

void GAnimatedVectorDlg::GetControls() {
    if (fRecord == nullptr)
        return;
    // Expects OnOK to have checked the typed numbers already: the texts are converted here without
    // a test of their own.
    const SGUIAnimatedMeterDlgOptions::SVectorFlags& flags = *Flags();
    if (flags.m_bColor)
        OSGetColorButtonColor(m_dialog, kColorSwatch, &fWorking.m_color);
    if (flags.m_bName)
        OSGetControlText(m_dialog, kNameEdit, fWorking.m_name);
    bool definite = false;
    bool hidden = false;
    OSTriStateGetState(m_dialog, kHideCheck, &definite, &hidden);
    // The check box's own state decides here, not the record's flag. While it is indefinite the
    // copy keeps the hidden value it was loaded with.
    if (definite)
        fWorking.m_hidden = hidden;
    std::wstring text;
    if (flags.m_bScaleFactor) {
        OSGetControlText(m_dialog, kScaleEdit, text);
        fWorking.m_scaleFactor = TypedTextToDouble(text);
    }
    const std::wstring fixed = GetStringByKey(L"IDSX_FIXED_COMPONENT");
    // Leaves the component alone when its flag is off or nothing is chosen. The fixed entry with
    // 2.5 typed gives isFixed true, value 2.5 and id 0. A column gives its id and isFixed false,
    // and the last fixed number stays in the copy.
    auto readComponent = [&](bool set, int32_t popup, int32_t edit, bool& isFixed, double& value,
                             int32_t& id) {
        const std::wstring choice = Choice(popup);
        if (!set || choice.empty())
            return;
        if (choice == fixed) {
            isFixed = true;
            OSGetControlText(m_dialog, edit, text);
            value = TypedTextToDouble(text);
            id = 0;
        } else {
            id = static_cast<int32_t>(GetColumnIDFromName(choice));
            isFixed = false;
        }
    };
    readComponent(flags.m_bX, kXComponentPopup, kFixedXEdit, fWorking.m_fixedX, fWorking.m_fixedXValue,
                  fWorking.m_xComponentID);
    readComponent(flags.m_bY, kYComponentPopup, kFixedYEdit, fWorking.m_fixedY, fWorking.m_fixedYValue,
                  fWorking.m_yComponentID);
    // OK defines the vector even when no field was flagged, and the whole copy is stored, not just
    // the fields read above.
    fWorking.m_vectorDefined = true;
    fRecord->m_vectors[fVector - 1] = fWorking;
}

// The checks come before GetControls, so a refusal leaves the stored vector and the working copy
// as they were.
bool GAnimatedVectorDlg::OnOK() {
    if (fRecord == nullptr)
        return false;
    // A scale factor or fixed component typed as no number would reach the display as NaN: refused.
    const SGUIAnimatedMeterDlgOptions::SVectorFlags& flags = *Flags();
    const std::wstring fixed = GetStringByKey(L"IDSX_FIXED_COMPONENT");
    // The scale stretches the arrow: a scale of 0 or below would draw none, or one turned round.
    if (flags.m_bScaleFactor &&
        !TakeTypedPositiveNumber(m_dialog, kScaleEdit, GetStringByKey(L"IDSX_FIELD_ARROW_SCALE"),
                                 ReadTypedFieldNumber(m_dialog, kScaleEdit), kHugeValue))
        return false;
    // A fixed entry counts only while its flag is up and its pop-up stands on the fixed component.
    // Text left in an entry after a column was chosen is not checked and cannot hold up OK.
    const struct {
        bool used;
        int32_t edit;
        const wchar_t* name;
    } numbers[] = {{flags.m_bX && Choice(kXComponentPopup) == fixed, kFixedXEdit, L"IDSX_FIELD_FIXED_X"},
                   {flags.m_bY && Choice(kYComponentPopup) == fixed, kFixedYEdit, L"IDSX_FIELD_FIXED_Y"}};
    for (const auto& number : numbers)
        if (number.used &&
            !TakeTypedNumber(m_dialog, number.edit, GetStringByKey(number.name),
                             ReadTypedFieldNumber(m_dialog, number.edit), -kHugeValue, kHugeValue))
            return false;
    GetControls();
    return true;
}

void GAnimatedVectorDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
