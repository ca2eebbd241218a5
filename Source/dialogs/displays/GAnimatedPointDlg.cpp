// The animated display's point dialog logic over the platform's controls.
#include "dialogs/displays/GAnimatedPointDlg.h"

#include "app/GTypedField.h"
#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "page/meters/GUIAnimatedMeter.h"

#include <cmath>

namespace {

// The column of a component ID whose full name marks it as video-analysis data.
bool IsVideoAnalysisColumn(int32_t id) {
    // The ID may belong to no object or to one that is not a column; the cast gives null in both
    // cases.
    const auto* column = dynamic_cast<const GColumn*>(GetObjectByID(static_cast<uint32_t>(id)));
    // ID 0 means no column here. The data set's name may stand anywhere in the full name, and it
    // is taken from the resources, so the test follows the language in use.
    return id != 0 && column != nullptr &&
           column->GetFullName().find(GetStringByKey(L"IDSX_VA_DATASET_NAME")) != std::wstring::npos;
}

} // namespace

// A null dialog or record leaves fRecord null, and every handler that uses the record then returns
// early.
void GAnimatedPointDlg::Initialize(SPlatformDialog* dialog, SGUIAnimatedMeterDlgOptions* record) {
    if (!Assert(dialog != nullptr && record != nullptr, "GAnimatedPointDlg", "Initialize", __LINE__,
                L"No dialog or no record"))
        return;
    m_dialog = dialog;
    fRecord = record;
    SetControls();
}

// Fills the controls from the record, with the movie check last because its enabling depends on
// the point.
void GAnimatedPointDlg::SetControls() {
    if (fRecord == nullptr)
        return;
    const GPoint& point = fRecord->m_point;
    const std::wstring fixed = GetStringByKey(L"IDSX_FIXED_COMPONENT");
    // Sets up one coordinate's edit field and returns the text its popup should select. An empty
    // result means undecided, and the field is then left untouched. A fixed coordinate of 2.5
    // fills and enables the field and returns the fixed entry; a column disables the field and
    // returns the column's name.
    auto choice = [&](bool set, bool isFixed, double value, int32_t component, int32_t edit, int32_t label) {
        if (!set)
            return std::wstring();
        if (isFixed)
            OSSetControlText(m_dialog, edit, FormatNumber(value, 12, 0));
        OSEnableControl(m_dialog, edit, isFixed);
        OSEnableControl(m_dialog, label, isFixed);
        return isFixed ? fixed : GetComponentColumnDisplayName(static_cast<uint32_t>(component));
    };
    const std::wstring x = choice(fRecord->m_bPointXSet, point.m_fixedX, point.m_fixedXValue,
                                  point.m_xComponentID, kFixedXEdit, kFixedXLabel);
    const std::wstring y = choice(fRecord->m_bPointYSet, point.m_fixedY, point.m_fixedYValue,
                                  point.m_yComponentID, kFixedYEdit, kFixedYLabel);
    OSLoadPopupItems(m_dialog, kXComponentPopup, fRecord->m_columnMenuNames, x, -1);
    OSLoadPopupItems(m_dialog, kYComponentPopup, fRecord->m_columnMenuNames, y, -1);
    // An undecided coordinate must show no selection, and ChooseComponent takes a negative index
    // as nothing chosen.
    if (x.empty())
        OSSetPopupIndex(m_dialog, kXComponentPopup, -1);
    if (y.empty())
        OSSetPopupIndex(m_dialog, kYComponentPopup, -1);
    OSTriStateSetState(m_dialog, kDrawInMovieCheck, fRecord->m_bSetMovieLink, fRecord->m_bMovieLinked);
    UpdateDrawInMovie();
}

// Both coordinates must come from video-analysis columns; one fixed value or one other column
// disables the check. Call it after the record has changed, as it does not look at the popups.
void GAnimatedPointDlg::UpdateDrawInMovie() {
    if (fRecord == nullptr)
        return;
    // A fixed coordinate keeps the ID of the column it had before: it does not count.
    const GPoint& point = fRecord->m_point;
    const bool enable = !point.m_fixedX && !point.m_fixedY && IsVideoAnalysisColumn(point.m_xComponentID) &&
                        IsVideoAnalysisColumn(point.m_yComponentID);
    OSEnableControl(m_dialog, kDrawInMovieCheck, enable);
}

// Serves both axes, with x selecting the popup, the record's members and the edit field.
void GAnimatedPointDlg::ChooseComponent(bool x) {
    if (fRecord == nullptr)
        return;
    const int32_t popup = x ? kXComponentPopup : kYComponentPopup;
    GPoint& point = fRecord->m_point;
    bool fixed = false;
    if (OSGetPopupIndex(m_dialog, popup) >= 0) {
        std::wstring text;
        OSGetControlText(m_dialog, popup, text);
        // The fixed entry is recognised by its text, so this must be the same resource that
        // SetControls selects by.
        fixed = text == GetStringByKey(L"IDSX_FIXED_COMPONENT");
        (x ? point.m_fixedX : point.m_fixedY) = fixed;
        // The column ID is replaced only for a real column. Choosing the fixed entry leaves the
        // earlier ID in the record, which is why the fixed flags have to be tested before the ID
        // is used.
        if (!fixed)
            (x ? point.m_xComponentID : point.m_yComponentID) =
                static_cast<int32_t>(GetColumnIDFromName(text));
        UpdateDrawInMovie();
    }
    (x ? fRecord->m_bPointXSet : fRecord->m_bPointYSet) = true;
    // The number field is open to typing just while the coordinate is fixed.
    OSEnableControl(m_dialog, x ? kFixedXEdit : kFixedYEdit, fixed);
    OSEnableControl(m_dialog, x ? kFixedXLabel : kFixedYLabel, fixed);
}

void GAnimatedPointDlg::OnXComponent() {
    ChooseComponent(true);
}

void GAnimatedPointDlg::OnYComponent() {
    ChooseComponent(false);
}

// Typing a number makes the coordinate fixed and decided. The value is stored unchecked, so it can
// be no number until OnOK tests the field.
void GAnimatedPointDlg::ReadFixed(bool x) {
    if (fRecord == nullptr)
        return;
    std::wstring text;
    OSGetControlText(m_dialog, x ? kFixedXEdit : kFixedYEdit, text);
    GPoint& point = fRecord->m_point;
    (x ? point.m_fixedX : point.m_fixedY) = true;
    (x ? point.m_fixedXValue : point.m_fixedYValue) = TypedTextToDouble(text);
    (x ? fRecord->m_bPointXSet : fRecord->m_bPointYSet) = true;
    // The coordinate is fixed now, so the movie check becomes disabled.
    UpdateDrawInMovie();
}

void GAnimatedPointDlg::OnFixedX() {
    ReadFixed(true);
}

void GAnimatedPointDlg::OnFixedY() {
    ReadFixed(false);
}

// Keeps whether the link is decided; GetControls reads its on or off value on OK.
void GAnimatedPointDlg::OnDrawInMovie() {
    if (fRecord != nullptr)
        fRecord->m_bSetMovieLink = OSTriStateOnClick(m_dialog, kDrawInMovieCheck);
}

void GAnimatedPointDlg::GetControls() {
    if (fRecord != nullptr)
        OSTriStateGetState(m_dialog, kDrawInMovieCheck, &fRecord->m_bSetMovieLink, &fRecord->m_bMovieLinked);
}

// Validates the fixed fields and then takes over the movie check. The coordinates need no copying,
// as ChooseComponent and ReadFixed stored them already.
bool GAnimatedPointDlg::OnOK() {
    if (fRecord == nullptr)
        return false;
    // A fixed coordinate typed as no number would put the point at NaN: it is refused instead.
    const GPoint& point = fRecord->m_point;
    // The message names the coordinate and what it takes.
    const struct {
        // False for an undecided coordinate or one taken from a column, whose field is then not
        // checked.
        bool used;
        int32_t edit;
        const wchar_t* name;
    } fixedValues[] = {{fRecord->m_bPointXSet && point.m_fixedX, kFixedXEdit, L"IDSX_FIELD_FIXED_X"},
                       {fRecord->m_bPointYSet && point.m_fixedY, kFixedYEdit, L"IDSX_FIELD_FIXED_Y"}};
    // X is tested before Y, and the first refusal ends the loop, so a single message appears even
    // if both are wrong.
    for (const auto& fixed : fixedValues)
        if (fixed.used &&
            !TakeTypedNumber(m_dialog, fixed.edit, GetStringByKey(fixed.name),
                             ReadTypedFieldNumber(m_dialog, fixed.edit), -kHugeValue, kHugeValue))
            return false;
    // Reached after both fields passed, so a refused OK leaves the movie link in the record as it
    // was.
    GetControls();
    return true;
}

void GAnimatedPointDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
