// The gauge's options dialog logic over the platform's controls.
#include "dialogs/displays/GGaugeOptionsDlg.h"

#include "dialogs/GDialogs.h"

#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GDataWorld.h"

#include <cmath>
#include <limits>

// The record holds one pair of limits, for the scale mode it is in. Initialize puts that pair in
// the member for that mode and starts the other mode from fixed defaults, so OnLog can switch both
// ways. ShowLimits comes last because it needs the record, the pairs and the column to be in
// place.
void GGaugeOptionsDlg::Initialize(SPlatformDialog* dialog, SGUIGaugeDlgOptions* record) {
    if (!Assert(dialog != nullptr && record != nullptr, "GGaugeOptionsDlg", "Initialize", __LINE__,
                L"No dialog or no record"))
        return;
    m_dialog = dialog;
    fRecord = record;
    OSSetPopupItems(m_dialog, kColumnPopup, record->m_ColumnNames,
                    record->m_bColumnSet ? record->m_ColumnName : std::wstring(), -1);
    // With an undecided or empty column no row may look chosen, so the selection is cleared
    // explicitly after the items are filled.
    if (!record->m_bColumnSet || record->m_ColumnName.empty())
        OSSetPopupIndex(m_dialog, kColumnPopup, -1);
    OSTriStateSetState(m_dialog, kHideNameCheck, record->m_bHideNameSet, record->m_HideName);
    OSTriStateSetState(m_dialog, kAutoscaleCheck, record->m_bAutoscaleSet, record->m_Autoscale);
    OSTriStateSetState(m_dialog, kLogCheck, record->m_bLogSet, record->m_Log);
    // A gauge that is already logarithmic brings its own limits, so OnLog will not replace them
    // with the linear ones.
    fLogHasLimits = record->m_Log;
    if (record->m_Log) {
        fLog = {record->m_Min, record->m_Max};
        fLinear = {0.0, 100.0};
    } else {
        fLinear = {record->m_Min, record->m_Max};
        // The defaults of the logarithmic pair start at 1, the lowest limit OnOK accepts on such a
        // scale.
        fLog = {1.0, 1000000.0};
    }
    // Unforced, so a limit on which the gauges differ is not written into its field.
    ShowLimits(false);
}

// The column is looked up at each call and not kept, so the result follows the record as soon as
// OnColumn changes it. Callers must expect null.
GColumn* GGaugeOptionsDlg::GetColumn() const {
    if (fRecord == nullptr || !fRecord->m_bColumnSet || fRecord->m_ColumnName.empty())
        return nullptr;
    // The record holds the column pop-up's menu text.
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    return world != nullptr ? world->GetColumnByMenuName(fRecord->m_ColumnName) : nullptr;
}

// ShowLimits writes with this format and ReadLimit parses with it, so both directions agree.
// Without a column, a plain number format stands in.
SColumnDisplayFormat GGaugeOptionsDlg::DisplayFormat() const {
    if (const GColumn* column = GetColumn())
        return column->GetDisplayFormat();
    SColumnDisplayFormat format;
    format.m_numberStyle = 3; // automatic
    format.m_places = 0;
    format.m_dataType = kColumnNumber;
    format.m_geoRole = kGeoNone;
    format.m_timeUnit = 1;
    format.m_timeOfDayFormat = GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_TIME");
    return format;
}

// While the field still shows what the dialog put there, the exact number behind the text is
// returned, so a limit shown with fewer digits is not rounded by a round trip. Only text the user
// changed is parsed, and that result may not be finite; OnOK tests for it.
double GGaugeOptionsDlg::ReadLimit(int32_t id) const {
    double shown = 0.0;
    if (fShown.Recall(m_dialog, id, shown))
        return shown;
    std::wstring text;
    OSGetControlText(m_dialog, id, text);
    return ReadTypedColumnValue(text, DisplayFormat());
}

void GGaugeOptionsDlg::ShowLimits(bool force, bool keepTyped) {
    if (fRecord == nullptr)
        return;
    // The mode is read from the record, not from the check box, so a caller that switches modes
    // must set m_Log first.
    const SLimits& pair = fRecord->m_Log ? fLog : fLinear;
    const SColumnDisplayFormat format = DisplayFormat();
    // One buffer serves both fields; it is filled anew before each is shown.
    std::wstring text;
    // A limit the user typed stays as typed: OK takes it or says why it cannot.
    const auto typed = [this, keepTyped](int32_t field, bool set) {
        // Recall is used here only for its answer; the number it yields is dropped. A field counts
        // as typed when its limit is set and Recall no longer recognises its text.
        double shown = 0.0;
        return keepTyped && set && !fShown.Recall(m_dialog, field, shown);
    };
    // An undecided limit is written only when forced. With force and keepTyped, as OnLog calls it,
    // an undecided field is filled and a typed one is left alone.
    if ((fRecord->m_bMinSet || force) && !typed(kMinEdit, fRecord->m_bMinSet)) {
        FormatColumnValueText(pair.min, &text, format);
        fShown.Show(m_dialog, kMinEdit, pair.min, text);
    }
    if ((fRecord->m_bMaxSet || force) && !typed(kMaxEdit, fRecord->m_bMaxSet)) {
        FormatColumnValueText(pair.max, &text, format);
        fShown.Show(m_dialog, kMaxEdit, pair.max, text);
    }
}

void GGaugeOptionsDlg::OnColumn() {
    if (fRecord == nullptr)
        return;
    const int32_t row = OSGetPopupIndex(m_dialog, kColumnPopup);
    if (row < 0 || row >= static_cast<int32_t>(fRecord->m_ColumnNames.size())) {
        // The old name stays in the record; the cleared flag is what makes GetColumn return null.
        fRecord->m_bColumnSet = false;
    } else {
        fRecord->m_bColumnSet = true;
        fRecord->m_ColumnName = fRecord->m_ColumnNames[static_cast<size_t>(row)];
    }
    // The new column may have another display format, so the set limits are written again. This
    // must follow the record's update, since DisplayFormat finds the column through the record.
    ShowLimits(false);
}

// Only the decided flag is kept at the click; the box's value is read in OnOK. OnAutoscale works
// the same way.
void GGaugeOptionsDlg::OnHideName() {
    if (fRecord != nullptr)
        fRecord->m_bHideNameSet = OSTriStateOnClick(m_dialog, kHideNameCheck);
}

void GGaugeOptionsDlg::OnAutoscale() {
    if (fRecord != nullptr)
        fRecord->m_bAutoscaleSet = OSTriStateOnClick(m_dialog, kAutoscaleCheck);
}

void GGaugeOptionsDlg::OnLog() {
    if (fRecord == nullptr)
        return;
    fRecord->m_bLogSet = OSTriStateOnClick(m_dialog, kLogCheck);
    const bool log = OSGetCheckState(m_dialog, kLogCheck);
    // The limits shown belong to the mode being left, which shows them again when it comes back; a
    // limit typed stays in its field.
    SLimits& left = log ? fLinear : fLog;
    // The fields must be read before ShowLimits overwrites them, or the limits of the mode being
    // left would be lost.
    left = {ReadLimit(kMinEdit), ReadLimit(kMaxEdit)};
    // A logarithmic scale without limits of its own keeps each linear limit it can show (1 and
    // above); only a limit it cannot show takes its default.
    if (log && !fLogHasLimits) {
        // Linear limits 0 and 100 give 1 and 100: the 0 is replaced by the default, the 100 is
        // kept. A limit that is not a number fails the comparison and also takes the default.
        const SLimits kept = {fLinear.min >= 1.0 ? fLinear.min : fLog.min,
                              fLinear.max >= 1.0 ? fLinear.max : fLog.max};
        // Linear limits 0 and 1 would give 1 and 1, a scale without length, so the defaults 1 and
        // 1000000 stay.
        if (kept.min != kept.max)
            fLog = kept;
    }
    // Once the logarithmic scale has been shown its pair counts as its own, and later switches no
    // longer derive it from the linear limits.
    fLogHasLimits = fLogHasLimits || log;
    fRecord->m_Log = log;
    ShowLimits(true, true);
}

// The flag makes OnOK read and check the field. While it is clear, the record's limit is left as
// it was. OnMaxChanged does the same for the maximum.
void GGaugeOptionsDlg::OnMinChanged() {
    if (fRecord != nullptr)
        fRecord->m_bMinSet = true;
}

void GGaugeOptionsDlg::OnMaxChanged() {
    if (fRecord != nullptr)
        fRecord->m_bMaxSet = true;
}

// The controls are read into the record while the checks run, so after a false return the record
// can already hold a refused value.
bool GGaugeOptionsDlg::OnOK() {
    if (fRecord == nullptr)
        return false;
    SGUIGaugeDlgOptions& r = *fRecord;
    OSTriStateGetState(m_dialog, kHideNameCheck, &r.m_bHideNameSet, &r.m_HideName);
    OSTriStateGetState(m_dialog, kAutoscaleCheck, &r.m_bAutoscaleSet, &r.m_Autoscale);
    OSTriStateGetState(m_dialog, kLogCheck, &r.m_bLogSet, &r.m_Log);
    // The lower bound of 1 is enforced only when the log box is decided and ticked; a mixed box
    // does not trigger it.
    const bool log = r.m_bLogSet && r.m_Log;
    // Returns false so that a check can show its message, move the focus and leave OnOK in one
    // statement.
    auto refuse = [&](const wchar_t* key, int32_t field) {
        MessageBox(GetStringByKey(key));
        OSSetFocus(m_dialog, field);
        return false;
    };
    // A limit past the magnitudes a scale keeps is refused, never kept at the edge.
    if ((r.m_bMinSet &&
         !TypedNumberWithinMagnitudes(m_dialog, kMinEdit, GetStringByKey(L"IDSX_FIELD_MINIMUM"))) ||
        (r.m_bMaxSet &&
         !TypedNumberWithinMagnitudes(m_dialog, kMaxEdit, GetStringByKey(L"IDSX_FIELD_MAXIMUM"))))
        return false;
    if (r.m_bMinSet) {
        r.m_Min = ReadLimit(kMinEdit);
        // This test comes before the one for logarithmic scales because NaN < 1.0 is false and
        // would pass there.
        if (!std::isfinite(r.m_Min))
            return refuse(L"IDSX_WARNING_INVALIDMIN", kMinEdit);
        if (log && r.m_Min < 1.0)
            return refuse(L"IDSX_WARNING_BAD_LOG_VALUE_LEFT", kMinEdit);
    }
    if (r.m_bMaxSet) {
        r.m_Max = ReadLimit(kMaxEdit);
        if (!std::isfinite(r.m_Max))
            return refuse(L"IDSX_WARNING_INVALIDMAX", kMaxEdit);
        if (log && r.m_Max < 1.0)
            return refuse(L"IDSX_WARNING_BAD_LOG_VALUE_RIGHT", kMaxEdit);
    }
    // Only near equality is refused, not a minimum above the maximum. The test needs both limits
    // decided, since otherwise one of the two was not read from its field.
    if (r.m_bMinSet && r.m_bMaxSet && IsNearlyEqual(r.m_Min, r.m_Max)) {
        // The field typed in is refused: the maximum where the minimum still shows what the window
        // put in it, the minimum otherwise.
        double shown = 0.0;
        const bool minTyped = !fShown.Recall(m_dialog, kMinEdit, shown);
        return refuse(L"IDSX_WARNING_BADLEFTRIGHT", minTyped ? kMinEdit : kMaxEdit);
    }
    return true;
}

void GGaugeOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
