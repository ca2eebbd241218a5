// The thermometer options dialog logic over the platform's controls.
#include "dialogs/displays/GThermometerOptionsDlg.h"

#include "app/GTypedField.h"
#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"

#include <cmath>

namespace {

// Initialize and ShowLimits both format through here, so a limit looks the same when the dialog
// opens and after a switch of scale.
std::wstring LimitText(double value) {
    return FormatNumber(value, 3, 0);
}

// Converts the field's text as it stands, without a message or a range check. OnLogCheck uses it
// to carry limits between modes; OnOK reads the fields through the checked calls instead.
double ReadNumber(SPlatformDialog* dialog, int32_t id) {
    std::wstring text;
    OSGetControlText(dialog, id, text);
    return StringToDouble(text);
}

} // namespace

// The record's limits go to the pair of its current mode and the other mode gets defaults, which
// OnLogCheck shows on the first switch. Undecided settings leave their field, label or radio
// buttons without a value from the record.
void GThermometerOptionsDlg::Initialize(SPlatformDialog* dialog, SGUIThermometerDlgOptions* options) {
    if (!GASSERT(dialog != nullptr && options != nullptr, L"No dialog or no options"))
        return;
    m_dialog = dialog;
    fOptions = options;
    OSLoadPopupItems(m_dialog, kColumnPopup, options->m_ColumnNames,
                     options->m_bColumnSet ? options->m_ColumnName : std::wstring(), -1);
    OSTriStateSetState(m_dialog, kHideNameCheck, options->m_bHideNameSet, options->m_HideName);
    OSTriStateSetState(m_dialog, kLogCheck, options->m_bLogSet, options->m_Log);
    ShowUnits(options->m_bUnitsTextSet ? options->m_UnitsText : std::wstring());
    if (!options->m_Log) {
        fLinearMin = options->m_Min;
        fLinearMax = options->m_Max;
        // The logarithmic defaults start at 1, the lowest limit OnOK accepts with the log box
        // ticked.
        fLogMin = 1.0;
        fLogMax = 1e6;
    } else {
        fLogMin = options->m_Min;
        fLogMax = options->m_Max;
        fLinearMin = 0.0;
        fLinearMax = 100.0;
    }
    if (options->m_bMinSet)
        OSSetControlText(m_dialog, kMinEdit, LimitText(options->m_Min));
    if (options->m_bMaxSet)
        OSSetControlText(m_dialog, kMaxEdit, LimitText(options->m_Max));
    // The order must match the units array in OnOK, which is read by the same index. The list must
    // also be filled before SetRadioGroup is called, since that loops over it.
    fRadioIDs = {kSecondAxisFRadio, kSecondAxisCRadio, kSecondAxisNoneRadio};
    if (options->m_bUnitsSet) {
        switch (options->m_SecondAxisUnits) {
        case 1:
            SetRadioGroup(kSecondAxisCRadio);
            break;
        case 2:
            SetRadioGroup(kSecondAxisFRadio);
            break;
        case 0:
            SetRadioGroup(kSecondAxisNoneRadio);
            break;
        default:
            // No button has the id 0, so all are switched off. OnOK then finds none checked and
            // leaves the record's units as they are.
            SetRadioGroup(0); // Kelvin, from a document: no button stands for it
            break;
        }
    }
}

void GThermometerOptionsDlg::ShowUnits(const std::wstring& units) {
    OSSetControlText(m_dialog, kUnitsLabel1, units);
    OSSetControlText(m_dialog, kUnitsLabel2, units);
}

// Writes both fields whether or not the limits are decided, unlike Initialize, which fills only
// the decided ones.
void GThermometerOptionsDlg::ShowLimits(double lower, double upper) {
    OSSetControlText(m_dialog, kMinEdit, LimitText(lower));
    OSSetControlText(m_dialog, kMaxEdit, LimitText(upper));
}

// Each button is set on or off in one pass, so choosing one also clears the others.
void GThermometerOptionsDlg::SetRadioGroup(int32_t chosen) {
    for (int32_t id : fRadioIDs)
        OSSetCheckState(m_dialog, id, id == chosen);
}

// A box still mixed after the click is made definite with the value it reports. Only the flag,
// passed by reference from the record, is changed here; the value itself is read in OnOK.
void GThermometerOptionsDlg::TriStateClicked(int32_t id, bool& set) {
    bool definite = true;
    bool checked = false;
    OSTriStateGetState(m_dialog, id, &definite, &checked);
    if (!definite)
        OSTriStateSetState(m_dialog, id, true, checked);
    set = true;
}

void GThermometerOptionsDlg::OnColumnNameCombo() {
    if (fOptions == nullptr)
        return;
    fOptions->m_bColumnSet = true;
    const int32_t row = OSGetPopupIndex(m_dialog, kColumnPopup);
    // Without a valid row there is no column to take units from, so the labels stay. OnOK looks at
    // the row again and settles the column flag itself.
    if (row < 0 || row >= static_cast<int32_t>(fOptions->m_ColumnNames.size()))
        return;
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    auto* column =
        world != nullptr
            ? dynamic_cast<GColumn*>(world->GetDataObjectFromQualifiedName(fOptions->m_ColumnNames[row]))
            : nullptr;
    // A name that leads to no column leaves the previous units in the record and on the labels.
    if (column == nullptr)
        return;
    const std::wstring units = column->GetUnits();
    // The record's units text and the labels change together, and only when the new column's units
    // differ. The column name itself is stored in OnOK.
    if (units != fOptions->m_UnitsText) {
        fOptions->m_UnitsText = units;
        ShowUnits(units);
    }
}

void GThermometerOptionsDlg::OnHideNameCheck() {
    if (fOptions != nullptr)
        TriStateClicked(kHideNameCheck, fOptions->m_bHideNameSet);
}

void GThermometerOptionsDlg::OnLogCheck() {
    if (fOptions == nullptr)
        return;
    // The box must leave its mixed state before it is read below, so that the new mode is
    // definite.
    TriStateClicked(kLogCheck, fOptions->m_bLogSet);
    bool definite = true;
    bool on = false;
    OSTriStateGetState(m_dialog, kLogCheck, &definite, &on);
    // The fields still show the mode being left, so they must be read before ShowLimits replaces
    // them.
    const double lower = ReadNumber(m_dialog, kMinEdit);
    const double upper = ReadNumber(m_dialog, kMaxEdit);
    if (on) {
        // With 0 and 100 in the fields, ticking the box saves them as the linear pair and shows 1
        // and 1000000, if those are still the logarithmic pair. Clearing it again saves what the
        // fields then hold and brings 0 and 100 back.
        fLinearMin = lower;
        fLinearMax = upper;
        ShowLimits(fLogMin, fLogMax);
    } else {
        fLogMin = lower;
        fLogMax = upper;
        ShowLimits(fLinearMin, fLinearMax);
    }
}

// The radio handlers only move the mark; the units reach the record in OnOK, which looks for the
// checked button.
void GThermometerOptionsDlg::OnSecondAxisCRadio() {
    SetRadioGroup(kSecondAxisCRadio);
}

void GThermometerOptionsDlg::OnSecondAxisFRadio() {
    SetRadioGroup(kSecondAxisFRadio);
}

void GThermometerOptionsDlg::OnSecondAxisNoneRadio() {
    SetRadioGroup(kSecondAxisNoneRadio);
}

// Settings are stored in the record as they are read, so a false return can leave it partly
// updated, including a limit that was refused.
bool GThermometerOptionsDlg::OnOK() {
    if (fOptions == nullptr)
        return false;
    SGUIThermometerDlgOptions& options = *fOptions;
    const int32_t row = OSGetPopupIndex(m_dialog, kColumnPopup);
    // No valid row means the column stays undecided; the name in the record is not changed.
    if (row < 0 || row >= static_cast<int32_t>(options.m_ColumnNames.size())) {
        options.m_bColumnSet = false;
    } else {
        options.m_bColumnSet = true;
        options.m_ColumnName = options.m_ColumnNames[row];
    }
    bool definite = true;
    bool checked = false;
    OSTriStateGetState(m_dialog, kHideNameCheck, &definite, &checked);
    options.m_bHideNameSet = definite;
    options.m_HideName = checked;
    OSTriStateGetState(m_dialog, kLogCheck, &definite, &checked);
    options.m_bLogSet = definite;
    options.m_Log = checked;
    // A mixed log box does not bring in the lower bound of 1, because the mode is then undecided.
    const bool log = options.m_bLogSet && options.m_Log;

    bool ok = true;
    // Unlike a return, this only clears ok and lets the method run on, so the second axis units
    // are still stored after a refusal.
    auto fail = [&](const wchar_t* key, int32_t field) {
        MessageBox(GetStringByKey(key));
        OSSetFocus(m_dialog, field);
        ok = false;
    };
    // A limit past the magnitudes a scale keeps is refused, never kept at the edge; text that is no
    // number is told as every typed field tells it (a number in the other decimal separator named).
    if (options.m_bMinSet) {
        options.m_Min = ReadTypedFieldNumber(m_dialog, kMinEdit);
        if (!TakeTypedNumber(m_dialog, kMinEdit, GetStringByKey(L"IDSX_FIELD_MINIMUM"), options.m_Min,
                             -kHugeValue, kHugeValue)) {
            // No message is added here, unlike the log check below, which reports through fail.
            ok = false;
        } else if (log && options.m_Min < 1.0) {
            fail(L"IDSX_WARNING_BAD_LOG_VALUE_BOTTOM", kMinEdit);
        }
    }
    // The maximum is checked only when the minimum passed, so the user gets one message at a time
    // and the focus stays on the first field refused.
    if (ok && options.m_bMaxSet) {
        options.m_Max = ReadTypedFieldNumber(m_dialog, kMaxEdit);
        if (!TakeTypedNumber(m_dialog, kMaxEdit, GetStringByKey(L"IDSX_FIELD_MAXIMUM"), options.m_Max,
                             -kHugeValue, kHugeValue)) {
            ok = false;
        } else if (log && options.m_Max < 1.0) {
            fail(L"IDSX_WARNING_BAD_LOG_VALUE_TOP", kMaxEdit);
        }
    }
    // Both limits must be decided and accepted before they are compared. Only near equality is
    // refused, not a minimum above the maximum.
    if (ok && options.m_bMinSet && options.m_bMaxSet && IsNearlyEqual(options.m_Min, options.m_Max))
        fail(L"IDSX_WARNING_BADTOPBOTTOM", kMinEdit);
    // One entry for each id in fRadioIDs, in the same order: 2 for the F button, 1 for C and 0 for
    // none, the values Initialize maps back to the buttons.
    const int32_t units[] = {2, 1, 0};
    for (size_t i = 0; i < fRadioIDs.size(); ++i)
        if (OSGetCheckState(m_dialog, fRadioIDs[i])) {
            // Reached only for a checked button, so units that were undecided stay so when none is
            // on.
            options.m_bUnitsSet = true;
            options.m_SecondAxisUnits = units[i];
        }
    return ok;
}

void GThermometerOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
