// The digital meter's options dialog logic over the platform's controls.
#include "dialogs/displays/GDigitalMeterOptionsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GXColor.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "dialogs/GDialogs.h"

#include <cmath>

namespace {

// Shows a digital meter options record in the dialog and writes the user's choices back into it.
// Most settings come with a flag saying whether the value is definite; Initialize leaves a control
// without a definite state where the flag is off. Click handlers update the flags at once, while
// most values are collected in OnOK. The column choice drives the units label, and the alarm
// switch enables the alarm controls. OnOK writes straight into the record field by field and can
// refuse at the alarm limit or at the final colour test, when earlier fields are already stored.
constexpr int32_t kTransparentSwatchColor = 44;
constexpr int32_t kBlackColor = 46;

} // namespace

void GDigitalMeterOptionsDlg::Initialize(SPlatformDialog* dialog, SGUIDigitalMeterDlgOptions* record) {
    if (!Assert(dialog != nullptr && record != nullptr, "GDigitalMeterOptionsDlg", "Initialize", __LINE__,
                L"No dialog or no record"))
        return;
    // Set only after the check, so a failed first call leaves fRecord null and the handlers that
    // test it do nothing.
    m_dialog = dialog;
    fRecord = record;
    SGUIDigitalMeterDlgOptions& r = *record;
    OSSetPopupItems(m_dialog, kColumnPopup, r.m_ColumnNames, r.m_bColumnSet ? r.m_ColumnName : std::wstring(),
                    -1);
    // Clears the selection explicitly when there is no definite column, because OnOK takes any
    // valid row as a column chosen for the meters.
    if (!r.m_bColumnSet || r.m_ColumnName.empty())
        OSSetPopupIndex(m_dialog, kColumnPopup, -1);
    OSTriStateSetState(m_dialog, kShortNameCheck, r.m_bShortNameSet, r.m_UseShortName);

    // The platform's font names (none on Linux: the font button carries the font).
    std::vector<std::wstring> fonts;
    OSGetFontNames(fonts);
    OSSetPopupItems(m_dialog, kFontNamePopup, fonts, r.m_bFontNameSet ? r.m_FontName : std::wstring(), -1);
    OSTriStateSetState(m_dialog, kBoldCheck, r.m_bBoldSet, r.m_Bold);
    OSTriStateSetState(m_dialog, kItalicCheck, r.m_bItalicSet, r.m_Italic);
    // The font button gets the same family and styles as the separate pop-up and checks, since
    // OnOK reads all of them and they have to agree from the start.
    SFontButtonFont font;
    font.familyDefinite = r.m_bFontNameSet;
    font.family = r.m_FontName;
    font.size = 0; // the meter's text size is not edited here
    font.boldDefinite = r.m_bBoldSet;
    font.bold = r.m_Bold;
    font.italicDefinite = r.m_bItalicSet;
    font.italic = r.m_Italic;
    OSSetFontButtonFont(m_dialog, kFontButton, font);

    FillColorPopup(m_dialog, kBackColorPopup, true);
    if (r.m_bColorSet) {
        // Transparent is row 0 of a background pop-up, with a standard colour in the swatch;
        // r.m_Color is not shown then.
        if (r.m_Transparent) {
            OSSetPopupIndex(m_dialog, kBackColorPopup, 0);
            OSSetColorButtonColor(m_dialog, kBackColorSwatch, GetStandardColor(kTransparentSwatchColor));
        } else {
            OSSetColorButtonColor(m_dialog, kBackColorSwatch, r.m_Color);
            SelectColorInPopup(m_dialog, kBackColorPopup, r.m_Color, true);
        }
    }
    OSTriStateSetState(m_dialog, kBlackTextCheck, r.m_bBlackTextSet, r.m_BlackText);
    OSTriStateSetState(m_dialog, kEnableAlarmsCheck, r.m_bAlarmEnabledSet, r.m_AlarmEnabled);
    // Filled before the first use of the group: the two radio handlers pass this same list. When
    // the direction is not definite neither button is set here, and OnOK keeps the record's
    // direction if it finds neither checked.
    fRadioIDs = {kAlarmAboveRadio, kAlarmBelowRadio};
    if (r.m_bAlarmAboveSet)
        SetRadioGroup(m_dialog, fRadioIDs, r.m_AlarmAbove ? kAlarmAboveRadio : kAlarmBelowRadio);
    // Left empty when the limit is not definite, which lets OnOK tell "each keeps its own" from a
    // typed number.
    if (r.m_bAlarmLimitSet)
        OSSetControlText(m_dialog, kAlarmValueEdit, FormatNumber(r.m_AlarmLimit, 12, 0));
    OSTriStateSetState(m_dialog, kAlarmSoundCheck, r.m_bAlertSoundSet, r.m_AlertSound);
    // These two work from the record and the column pop-up, so they come after both are filled.
    UpdateAlarmControls();
    OnColumn();
}

void GDigitalMeterOptionsDlg::UpdateAlarmControls() {
    if (fRecord == nullptr)
        return;
    // An indefinite alarm state counts as off here, so the direction, limit, sound and units
    // controls are disabled until alarms are definitely on.
    const bool on = fRecord->m_bAlarmEnabledSet && fRecord->m_AlarmEnabled;
    for (int32_t id :
         {kAlarmAboveRadio, kAlarmBelowRadio, kAlarmValueEdit, kAlarmSoundCheck, kAlarmUnitsLabel})
        OSEnableControl(m_dialog, id, on);
}

void GDigitalMeterOptionsDlg::OnColumn() {
    if (fRecord == nullptr)
        return;
    // Only provisional: OnOK sets this flag again according to whether a row is selected.
    fRecord->m_bColumnSet = true;
    std::wstring name;
    const int32_t row = OSGetPopupIndex(m_dialog, kColumnPopup);
    // With no row, index -1, the name stays empty. If no column is found for the name, the units
    // label is cleared, so it does not keep the units of an earlier column.
    if (row >= 0 && row < static_cast<int32_t>(fRecord->m_ColumnNames.size()))
        name = fRecord->m_ColumnNames[static_cast<size_t>(row)];
    // The cast gives null both when there is no such object and when it is of another type; the
    // units are then left blank.
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    GColumn* column = world != nullptr ? world->GetColumnByMenuName(name) : nullptr;
    OSSetControlText(m_dialog, kAlarmUnitsLabel, column != nullptr ? column->GetUnits() : std::wstring());
}

void GDigitalMeterOptionsDlg::OnUseShortName() {
    // Only the definite flag is taken at the click; the value itself is read in OnOK. The black
    // text, sound, bold and italic handlers work the same way.
    if (fRecord != nullptr)
        fRecord->m_bShortNameSet = OSTriStateOnClick(m_dialog, kShortNameCheck);
}

void GDigitalMeterOptionsDlg::OnBlackText() {
    if (fRecord != nullptr)
        fRecord->m_bBlackTextSet = OSTriStateOnClick(m_dialog, kBlackTextCheck);
}

void GDigitalMeterOptionsDlg::OnAlarmSound() {
    if (fRecord != nullptr)
        fRecord->m_bAlertSoundSet = OSTriStateOnClick(m_dialog, kAlarmSoundCheck);
}

void GDigitalMeterOptionsDlg::OnBold() {
    if (fRecord != nullptr)
        fRecord->m_bBoldSet = OSTriStateOnClick(m_dialog, kBoldCheck);
}

void GDigitalMeterOptionsDlg::OnItalic() {
    if (fRecord != nullptr)
        fRecord->m_bItalicSet = OSTriStateOnClick(m_dialog, kItalicCheck);
}

void GDigitalMeterOptionsDlg::OnEnableAlarms() {
    if (fRecord == nullptr)
        return;
    fRecord->m_bAlarmEnabledSet = OSTriStateOnClick(m_dialog, kEnableAlarmsCheck);
    // Unlike the other checks, this one has its value read at once, because UpdateAlarmControls
    // looks at the record and not at the control. The click has to be handled first so that the
    // new state is the one read.
    OSTriStateGetState(m_dialog, kEnableAlarmsCheck, &fRecord->m_bAlarmEnabledSet, &fRecord->m_AlarmEnabled);
    UpdateAlarmControls();
}

void GDigitalMeterOptionsDlg::OnAlarmAbove() {
    // Changes only the buttons; the record learns the direction in OnOK.
    SetRadioGroup(m_dialog, fRadioIDs, kAlarmAboveRadio);
}

void GDigitalMeterOptionsDlg::OnAlarmBelow() {
    SetRadioGroup(m_dialog, fRadioIDs, kAlarmBelowRadio);
}

void GDigitalMeterOptionsDlg::OnBackColorCombo() {
    if (fRecord == nullptr)
        return;
    // Custom with the chooser cancelled leaves the swatch as it was: nothing was chosen then.
    if (OnColorPopupChanged(m_dialog, kBackColorPopup, kBackColorSwatch, true))
        fRecord->m_bColorSet = true;
}

void GDigitalMeterOptionsDlg::OnBackColorPicker() {
    if (fRecord == nullptr)
        return;
    if (ChooseCustomColor(m_dialog, kBackColorPopup, kBackColorSwatch, true))
        fRecord->m_bColorSet = true;
}

bool GDigitalMeterOptionsDlg::OnOK() {
    if (fRecord == nullptr)
        return false;
    SGUIDigitalMeterDlgOptions& r = *fRecord;
    const int32_t row = OSGetPopupIndex(m_dialog, kColumnPopup);
    // No usable row means the column is not definite, and m_ColumnName keeps what it had.
    // Otherwise the name is taken from the record's own list by row, not from the control's text.
    if (row < 0 || row >= static_cast<int32_t>(r.m_ColumnNames.size())) {
        r.m_bColumnSet = false;
    } else {
        r.m_bColumnSet = true;
        r.m_ColumnName = r.m_ColumnNames[static_cast<size_t>(row)];
    }
    OSTriStateGetState(m_dialog, kShortNameCheck, &r.m_bShortNameSet, &r.m_UseShortName);

    // The font: the font-name pop-up first (empty on Linux), then the font button, which carries the
    // family and the styles on this platform.
    if (OSGetPopupIndex(m_dialog, kFontNamePopup) < 0) {
        r.m_bFontNameSet = false;
        r.m_FontName.clear();
    } else {
        r.m_bFontNameSet = true;
        OSGetControlText(m_dialog, kFontNamePopup, r.m_FontName);
    }
    // Gets the same family and style fields as the controls around it, so the order of the reads
    // matters: the button can overwrite the pop-up's family, and the bold and italic checks after
    // it can overwrite the button's styles. Size and underline are not asked for.
    OSGetFontButtonFont(m_dialog, kFontButton, &r.m_bFontNameSet, &r.m_FontName, nullptr, nullptr,
                        &r.m_bBoldSet, &r.m_Bold, &r.m_bItalicSet, &r.m_Italic, nullptr, nullptr);
    OSTriStateGetState(m_dialog, kBoldCheck, &r.m_bBoldSet, &r.m_Bold);
    OSTriStateGetState(m_dialog, kItalicCheck, &r.m_bItalicSet, &r.m_Italic);

    // Does not touch m_bColorSet, so the colour is read even while it is mixed; the test at the
    // end therefore looks at that flag first.
    GetColor(m_dialog, kBackColorPopup, kBackColorSwatch, &r.m_Color, &r.m_Transparent);
    OSTriStateGetState(m_dialog, kBlackTextCheck, &r.m_bBlackTextSet, &r.m_BlackText);
    OSTriStateGetState(m_dialog, kEnableAlarmsCheck, &r.m_bAlarmEnabledSet, &r.m_AlarmEnabled);
    // If neither button is checked, both the flag and the direction stay as they were.
    if (OSGetCheckState(m_dialog, kAlarmAboveRadio)) {
        r.m_bAlarmAboveSet = true;
        r.m_AlarmAbove = true;
    } else if (OSGetCheckState(m_dialog, kAlarmBelowRadio)) {
        r.m_bAlarmAboveSet = true;
        r.m_AlarmAbove = false;
    }
    std::wstring text;
    OSGetControlText(m_dialog, kAlarmValueEdit, text);
    // A limit is needed while alarms are on: an emptied field is refused, not taken as 0, unless the
    // meters differ in their limits and each keeps its own. A text that is no number, or one past the
    // magnitudes a meter keeps, is refused too.
    const bool alarms = r.m_bAlarmEnabledSet && r.m_AlarmEnabled;
    // An empty field is skipped when alarms are off or the limit is not definite, and the record's
    // limit stays. With alarms on and a definite limit it goes to the check and is refused. Text
    // in the field is checked even when alarms are off.
    if (!text.empty() || (alarms && r.m_bAlarmLimitSet)) {
        const double value = ReadTypedFieldNumber(m_dialog, kAlarmValueEdit);
        if (!TakeTypedNumber(m_dialog, kAlarmValueEdit, GetStringByKey(L"IDSX_FIELD_ALARM_VALUE"), value,
                             -kHugeValue, kHugeValue))
            return false;
        // A typed number makes the limit definite, even if it was not so when the dialog opened.
        r.m_bAlarmLimitSet = true;
        r.m_AlarmLimit = value;
    }
    OSTriStateGetState(m_dialog, kAlarmSoundCheck, &r.m_bAlertSoundSet, &r.m_AlertSound);

    // Only a black text and a black background that both apply to every meter are refused: while
    // either is mixed each meter keeps its own, and the swatch of a mixed colour shows no meter's.
    if (r.m_bColorSet && !r.m_Transparent && r.m_bBlackTextSet && r.m_BlackText &&
        AreColorsEqual(r.m_Color, GetStandardColor(kBlackColor))) {
        MessageBox(GetStringByKey(L"IDSX_SAME_COLOR_ERROR"));
        return false;
    }
    return true;
}

void GDigitalMeterOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
