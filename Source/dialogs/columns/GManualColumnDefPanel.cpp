// The definition page of the manual-column dialog: its controls, handlers, check and help.
#include "dialogs/columns/GManualColumnDefPanel.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/SColumnOptions.h"
#include "dialogs/GDialogs.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using P = GManualColumnDefPanel;

// Bounds the generate types the page accepts: a stored type outside 0 to 7 shows no entry, and the
// type popup is filled from this many strings.
constexpr int32_t kGenerateTypeCount = 8;
constexpr int32_t kMonthCount = 12;
constexpr int32_t kDayCount = 7;

// Null when the registry has no object of this type under the id, so callers test the result
// before using it.
GKDXBrain* Brain() {
    return dynamic_cast<GKDXBrain*>(GetObjectByID(kTypeKDXBrain));
}

bool IsDateOrTime(int32_t dataType) {
    return dataType == P::kDate || dataType == P::kDateAndTime || dataType == P::kTimeOfDay;
}

// The sensor's source when the brain may talk to it now: no collection runs, the source exists and
// is connected.
GKDXSource* ReachableSource(int32_t sourceID) {
    GKDXBrain* brain = Brain();
    // The id is tested before it is cast, because a negative one would turn into a large unsigned
    // id: -1 would become 4294967295.
    if (brain == nullptr || brain->IsCollecting() || sourceID <= 0)
        return nullptr;
    GKDXSource* source = brain->GetSourceByID(static_cast<uint32_t>(sourceID));
    if (source == nullptr || source->GetPortType() == -1)
        return nullptr;
    return source;
}

// The first key of the name run of a generate type and the run's length (0 for the other types).
int32_t NameRun(int32_t type, const wchar_t** key) {
    // The names of a run are consecutive strings, so a key and a length describe it: type 2 covers
    // the 12 strings from IDSX_MONTH_NAME on.
    switch (type) {
    case 2:
        *key = L"IDSX_MONTH_NAME";
        return kMonthCount;
    case 3:
        *key = L"IDSX_SHORT_MONTH_NAME";
        return kMonthCount;
    case 4:
        *key = L"IDSX_DAY_OF_WEEK_NAME";
        return kDayCount;
    case 5:
        *key = L"IDSX_SHORT_DAY_OF_WEEK_NAME";
        return kDayCount;
    default:
        *key = nullptr;
        return 0;
    }
}

std::wstring GeneralNumber(double value) {
    return FormatNumber(value, 3, 0);
}

// The symbol button of a text field of the page, or 0.
int32_t SymbolButtonOf(int32_t id) {
    // The 0 for other ids lets OnControlEnter and OnControlLeave ignore controls that have no
    // symbol button.
    switch (id) {
    case P::kLongName:
        return P::kLongNameSymbol;
    case P::kShortName:
        return P::kShortNameSymbol;
    case P::kUnits:
        return P::kUnitsSymbol;
    default:
        return 0;
    }
}

} // namespace

// Only stores the dialog and the record. SetControls then shows the record, the handlers follow
// the user, GetControls reads the page into the record and Validate checks that record, in this
// order. Apart from OnIdentify and OnHelp, the handlers that touch the record do so without a null
// test, so they need a record to have been set here.
void GManualColumnDefPanel::Initialize(SPlatformDialog* dialog, SColumnOptions* options) {
    m_dialog = dialog;
    m_options = options;
}

double GManualColumnDefPanel::EditNumber(int32_t id) const {
    std::wstring text;
    OSGetControlText(m_dialog, id, text);
    return TypedTextToDouble(text);
}

void GManualColumnDefPanel::FillUnitChoices() {
    OSSetPopupItems(m_dialog, kUnitsPopup, m_options->m_conversionNames, m_options->m_units, -1);
    OSShowControl(m_dialog, kUnitsPopup, true);
}

void GManualColumnDefPanel::SetControls() {
    if (m_options == nullptr)
        return;
    SColumnOptions& o = *m_options;
    if (o.m_bUseName)
        OSSetControlText(m_dialog, kLongName, o.m_name);
    // A locked name is the long and the short name.
    if (o.m_bNameLocked)
        OSEnableControl(m_dialog, kLongName, false);
    if (o.m_bUseShortName)
        OSSetControlText(m_dialog, kShortName, o.m_shortName);
    if (o.m_bNameLocked)
        for (int32_t id : {kShortName, kLongNameSymbol, kShortNameSymbol})
            OSEnableControl(m_dialog, id, false);
    if (o.m_bUseUnits)
        OSSetControlText(m_dialog, kUnits, o.m_units);

    const bool hasChoices = !o.m_conversionNames.empty();
    if (o.m_bHasSensor) {
        OSSetControlText(m_dialog, kSensorText, o.m_sensorName);
        OSShowControl(m_dialog, kSensorText, true);
        // Identify is offered only when the source is reachable, can identify itself and is not
        // being polled. OnIdentify tests reachability and polling again, because both can change
        // while the page is open.
        GKDXSource* source = ReachableSource(o.m_sourceID);
        OSEnableControl(m_dialog, kIdentify,
                        source != nullptr && source->CanIdentify() && !source->IsPollTimerRunning());
        OSSetCheckState(m_dialog, kShowLiveReadout, o.m_bShowLiveReadout);
        OSShowControl(m_dialog, kShowLiveReadout, true);
        OSShowControl(m_dialog, kUnitsSymbol, false);
        // One of the two unit controls is shown: the text field when there are no conversions, the
        // popup when there are. The text field is disabled here, so a sensor's unit cannot be
        // typed over.
        if (!hasChoices) {
            OSShowControl(m_dialog, kUnits, true);
            OSEnableControl(m_dialog, kUnits, false);
            OSShowControl(m_dialog, kUnitsPopup, false);
        } else {
            OSShowControl(m_dialog, kUnits, false);
            FillUnitChoices();
            // The spectrometer's wavelength sensor keeps its unit while its source is in use.
            GKDXBrain* brain = Brain();
            bool changeable = true;
            // With no brain there is no collection or firmware update to wait for, so the unit
            // stays changeable.
            if (brain != nullptr) {
                const GKDXSensor* sensor =
                    o.m_sourceID > 0 ? brain->GetSensorForChannelIndex(static_cast<uint32_t>(o.m_sourceID), 1)
                                     : nullptr;
                changeable =
                    !brain->IsCollecting() && !brain->IsAnyFirmwareUpdateRunning() &&
                    !(sensor != nullptr && sensor->GetSensorIDName() == kSensorIDSpectrometerWavelength);
            }
            OSEnableControl(m_dialog, kUnitsPopup, changeable);
        }
    } else {
        OSShowControl(m_dialog, kIdentify, false);
        OSShowControl(m_dialog, kSensorText, false);
        OSShowControl(m_dialog, kShowLiveReadout, false);
        if (!hasChoices) {
            OSShowControl(m_dialog, kUnits, true);
            OSShowControl(m_dialog, kUnitsPopup, false);
        } else {
            OSShowControl(m_dialog, kUnits, false);
            OSShowControl(m_dialog, kUnitsSymbol, false);
            FillUnitChoices();
        }
    }
    // Has to follow the branches above, because they make a unit control visible again, the popup
    // through FillUnitChoices.
    if (!o.m_bShowUnits) {
        for (int32_t id : {kUnits, kUnitsSymbol, kUnitsPopup, kUnitsLabel})
            OSShowControl(m_dialog, id, false);
    }
    // Comes after the sensor branch so that the lock wins over the popup being enabled there.
    if (o.m_bUnitsLocked) {
        for (int32_t id : {kUnits, kUnitsSymbol, kUnitsPopup})
            OSEnableControl(m_dialog, id, false);
    }

    OSTriStateSetState(m_dialog, kProtect, o.m_bUseProtected, o.m_bProtected);

    std::vector<std::wstring> types{GetStringByKey(L"IDSX_MANUAL_COLUMN_TYPE_NUMERIC")};
    if (o.m_bOfferTimeTypes) {
        types.push_back(GetStringByKey(L"IDSX_MANUAL_COLUMN_TYPE_TIME_OF_DAY_DATE"));
        types.push_back(GetStringByKey(L"IDSX_MANUAL_COLUMN_TYPE_TIME_OF_DAY_DATE_AND_TIME"));
        types.push_back(GetStringByKey(L"IDSX_MANUAL_COLUMN_TYPE_TIME_OF_DAY_TIME"));
    }
    if (!o.m_bProtected || o.m_bUserEditable)
        types.push_back(GetStringByKey(L"IDSX_MANUAL_COLUMN_TYPE_TREAT_AS_TEXT"));
    // A data type the popup does not list (a document's) shows no entry and stays as it is.
    const bool listed = o.m_dataType >= 0 && o.m_dataType < static_cast<int32_t>(types.size());
    OSSetPopupItems(m_dialog, kDataType, types, std::wstring(), listed ? o.m_dataType : -1);
    OSEnableControl(m_dialog, kDataType, !o.m_bHasSensor);

    OSTriStateSetState(m_dialog, kGenerate, o.m_bUseGenerate, o.m_bGenerateValues);
    // Has to follow the setting of the generate box, because a date or time type clears that box;
    // in the other order the record's state would overwrite the cleared one.
    UpdateDataTypeControls(false);

    if (!o.m_bUserEditable) {
        OSEnableControl(m_dialog, kGenerate, false);
        OSEnableControl(m_dialog, kProtect, false);
    }

    const uint32_t first = GetStringIndexByKey(L"IDSX_GENERATE_TYPE");
    // A stored type such as 9 selects no entry, and UpdateGenerateParameterControls then finds no
    // type to show parameters for.
    const int32_t type =
        o.m_generateType >= 0 && o.m_generateType < kGenerateTypeCount ? o.m_generateType : -1;
    FillPopupFromStringRange(m_dialog, kGenerateType, first, first + kGenerateTypeCount, std::wstring(),
                             type);
    // Needs the filled type popup, since it takes the type from there. True keeps the record's
    // start name and count instead of the defaults used after a change of type.
    UpdateGenerateParameterControls(true);
    UpdateGenerateControls();

    OSSetFocus(m_dialog, kLongName);
}

void GManualColumnDefPanel::GetControls() {
    if (m_options == nullptr)
        return;
    SColumnOptions& o = *m_options;
    // A name, short name or unit whose use flag is off was not shown by SetControls, so it is not
    // read either; otherwise the field's text would replace the record's.
    if (o.m_bUseName)
        OSGetControlText(m_dialog, kLongName, o.m_name);
    if (o.m_bUseShortName)
        OSGetControlText(m_dialog, kShortName, o.m_shortName);
    if (o.m_bUseUnits)
        OSGetControlText(m_dialog, kUnits, o.m_units);
    // With conversions the popup is the control in use, so it is read after the text field and its
    // text wins.
    if (!o.m_conversionNames.empty())
        OSGetControlText(m_dialog, kUnitsPopup, o.m_units);
    OSTriStateGetState(m_dialog, kProtect, &o.m_bUseProtected, &o.m_bProtected);
    const int32_t dataType = OSGetPopupIndex(m_dialog, kDataType);
    if (dataType >= 0)
        o.m_dataType = dataType;
    OSGetControlText(m_dialog, kTimeFormat, o.m_timeOfDayFormat);
    o.m_bShowLiveReadout = OSGetCheckState(m_dialog, kShowLiveReadout);
    OSTriStateGetState(m_dialog, kGenerate, &o.m_bUseGenerate, &o.m_bGenerateValues);
    o.m_generateType = OSGetPopupIndex(m_dialog, kGenerateType);
    o.m_generateStart = EditNumber(kParameter1);
    // The name popup is filled only for the name types; otherwise the start index stays.
    const int32_t nameStart = OSGetPopupIndex(m_dialog, kNameStart);
    if (nameStart >= 0)
        o.m_nameStart = nameStart;
    // kParameter2 has two meanings: the end value for type 0 and a number of rows for the others.
    if (o.m_generateType == 0) {
        o.m_generateEnd = EditNumber(kParameter2);
    } else {
        // A count: whole rows, none for a text that is no positive number.
        const double count = EditNumber(kParameter2);
        // Writing the test as !(count > 0) also sends NaN to 0. The upper limit is tested before
        // the cast, since converting a double beyond the int32_t range is undefined. So 12.7 gives
        // 12, 0.5 gives 0 and 3000000000 gives 2147483647.
        o.m_number = !(count > 0) ? 0 : count >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(count);
    }
    o.m_generateIncrement = EditNumber(kParameter3);
}

// Checks the record, not the controls, so GetControls has to run first. Returns 0 when the page is
// acceptable, otherwise the control that needs attention: codes 5 and 7, for example, both lead to
// kParameter2. A code without a case counts as acceptable.
int32_t GManualColumnDefPanel::Validate() {
    if (m_options == nullptr)
        return 0;
    int32_t control = 0;
    switch (ValidateManualColumnOptions(*m_options)) {
    case 0:
        return 0;
    case 1:
        control = kLongName;
        break;
    case 2:
        control = kShortName;
        break;
    case 3:
        control = kParameter3;
        break;
    case 4:
    case 6:
        control = kParameter1;
        break;
    case 5:
    case 7:
        control = kParameter2;
        break;
    case 8:
        // The user keeps the columns' values: nothing is generated.
        OSTriStateSetState(m_dialog, kGenerate, true, false);
        // Disables the parameters to match the cleared box. The record's generate flags are not
        // written here; the next GetControls takes them from the box.
        UpdateGenerateControls();
        return kGenerate;
    default:
        return 0;
    }
    // The range 0 to -1 selects the whole text, so that typing replaces it.
    OSEditSetSelectionIndex(m_dialog, control, 0, -1);
    return control;
}

// Page 41 is shown when the record's m_bEdit is set, and page 8 otherwise, also without a record.
void GManualColumnDefPanel::OnHelp() {
    OSDisplayHTMLHelpPage(m_options != nullptr && m_options->m_bEdit ? 41 : 8);
}

// Shows and enables the symbol button of the field being entered; OnControlLeave hides it again,
// so the two calls belong together.
void GManualColumnDefPanel::OnControlEnter(int32_t id) {
    if (const int32_t button = SymbolButtonOf(id)) {
        OSShowControl(m_dialog, button, true);
        OSEnableControl(m_dialog, button, true);
    }
}

void GManualColumnDefPanel::OnControlLeave(int32_t id) {
    if (const int32_t button = SymbolButtonOf(id))
        OSShowControl(m_dialog, button, false);
}

// A choice by the user turns the type's use flag on. The type is stored before
// UpdateDataTypeControls runs, because that method reads it from the record. Passing true selects
// the first format of the new type, as the old format belongs to another list.
void GManualColumnDefPanel::OnDataTypeChanged() {
    m_options->m_bUseDataType = true;
    const int32_t dataType = OSGetPopupIndex(m_dialog, kDataType);
    if (dataType >= 0)
        m_options->m_dataType = dataType;
    UpdateDataTypeControls(true);
}

void GManualColumnDefPanel::OnTimeFormatChanged() {
    OSGetControlText(m_dialog, kTimeFormat, m_options->m_timeOfDayFormat);
}

// A click decides a mixed box, so the use flag goes on here; the box's value reaches the record in
// GetControls.
void GManualColumnDefPanel::OnProtectCheck() {
    OSTriStateOnClick(m_dialog, kProtect);
    m_options->m_bUseProtected = true;
}

void GManualColumnDefPanel::OnGenerateCheck() {
    OSTriStateOnClick(m_dialog, kGenerate);
    m_options->m_bUseGenerate = true;
    // Reads the box itself rather than the record, so it has to come after the click has been
    // handled.
    UpdateGenerateControls();
}

// False drops the record's start name and count for the name types: a change to month names starts
// at the first month with a count of 12.
void GManualColumnDefPanel::OnGenerateTypeChanged() {
    UpdateGenerateParameterControls(false);
}

// This and the next two handlers store the typed value at once, because ShowCellCount calculates
// from the record and not from the edit fields.
void GManualColumnDefPanel::OnStartEdit() {
    m_options->m_generateStart = EditNumber(kParameter1);
    ShowCellCount();
}

void GManualColumnDefPanel::OnEndEdit() {
    m_options->m_generateEnd = EditNumber(kParameter2);
    ShowCellCount();
}

void GManualColumnDefPanel::OnIncrementEdit() {
    m_options->m_generateIncrement = EditNumber(kParameter3);
    ShowCellCount();
}

void GManualColumnDefPanel::OnIdentify() {
    GKDXBrain* brain = Brain();
    GKDXSource* source = m_options != nullptr ? ReachableSource(m_options->m_sourceID) : nullptr;
    // A source that is not null also proves that m_options is set, since the lookup is skipped
    // without a record; the code below relies on that.
    if (brain == nullptr || source == nullptr || source->IsPollTimerRunning())
        return;
    bool enabled = false;
    OSIsControlEnabled(m_dialog, kIdentify, &enabled);
    // The button stays disabled during the identification and the poll request, so that it cannot
    // be clicked again meanwhile. Afterwards it gets back the state read just before, rather than
    // simply being enabled.
    OSEnableControl(m_dialog, kIdentify, false);
    source->Identify();
    // The brain starts the source's poll, which picks up what the identification changed.
    uint32_t sourceID = static_cast<uint32_t>(m_options->m_sourceID);
    SendMessageToID(brain->GetID(), kMsgKDXStartSourcePollTimer, &sourceID);
    OSEnableControl(m_dialog, kIdentify, enabled);
}

// Brings the format popup, the record's time-of-day flag and the generate box in line with the
// record's data type. Types other than kDate and kDateAndTime get the list of time formats, which
// stays hidden unless the type is kTimeOfDay.
void GManualColumnDefPanel::UpdateDataTypeControls(bool useDefaultFormat) {
    SColumnOptions& o = *m_options;
    const wchar_t* firstKey = L"IDSX_TIME_OF_DAY_FORMAT_TIME";
    const wchar_t* lastKey = L"IDSX_TIME_OF_DAY_FORMAT_TIME_LAST";
    if (o.m_dataType == kDate) {
        firstKey = L"IDSX_TIME_OF_DAY_FORMAT_DATE";
        lastKey = L"IDSX_TIME_OF_DAY_FORMAT_DATE_LAST";
    } else if (o.m_dataType == kDateAndTime) {
        firstKey = L"IDSX_TIME_OF_DAY_FORMAT_DATE_AND_TIME";
        lastKey = L"IDSX_TIME_OF_DAY_FORMAT_DATE_AND_TIME_LAST";
    }
    const std::wstring format = useDefaultFormat ? GetStringByKey(firstKey) : o.m_timeOfDayFormat;
    FillPopupFromStringRange(m_dialog, kTimeFormat, GetStringIndexByKey(firstKey),
                             GetStringIndexByKey(lastKey), format, -1);

    const bool dateOrTime = IsDateOrTime(o.m_dataType);
    OSShowControl(m_dialog, kTimeFormat, dateOrTime);
    OSShowControl(m_dialog, kTimeFormatLabel, dateOrTime);
    o.m_displayOptions.m_bTimeOfDay = dateOrTime;

    // Dates and times are not generated; a column the user may not edit is not generated either.
    OSEnableControl(m_dialog, kGenerate, !dateOrTime && o.m_bUserEditable);
    // Clears the box as a definite off, not a mixed state, and then disables the parameters. Going
    // back to a type that can be generated enables the box again for a user-editable column but
    // does not tick it.
    if (dateOrTime) {
        OSTriStateSetState(m_dialog, kGenerate, true, false);
        UpdateGenerateControls();
    }
}

void GManualColumnDefPanel::UpdateGenerateControls() {
    bool definite = false;
    bool on = false;
    OSTriStateGetState(m_dialog, kGenerate, &definite, &on);
    // A mixed box counts as off, so the parameters can be edited only when the box is definitely
    // ticked.
    const bool enable = definite && on;
    for (int32_t id : {kGenerateType, kParameter1Label, kParameter2Label, kParameter3Label, kParameter1,
                       kParameter2, kParameter3, kNameStart, kCellCountLabel, kCellCount})
        OSEnableControl(m_dialog, id, enable);
    ShowCellCount();
}

// Lays out the parameters for the type selected in the popup: hides them all, then shows and fills
// those the type uses. Types 0, 1 and 2 to 5 have a branch; another value, -1 included, leaves
// them all hidden.
void GManualColumnDefPanel::UpdateGenerateParameterControls(bool keepRecordValues) {
    SColumnOptions& o = *m_options;
    // Stored first, because the branches below and ShowCellCount work from the record's type.
    o.m_generateType = OSGetPopupIndex(m_dialog, kGenerateType);
    for (int32_t id : {kParameter1Label, kParameter2Label, kParameter3Label, kParameter1, kParameter2,
                       kParameter3, kNameStart, kCellCountLabel, kCellCount})
        OSShowControl(m_dialog, id, false);

    auto showLabeled = [this](int32_t label, const wchar_t* key, int32_t control) {
        OSSetControlText(m_dialog, label, GetStringByKey(key));
        OSShowControl(m_dialog, label, true);
        OSShowControl(m_dialog, control, true);
    };
    // A negative count in the record is shown as 0.
    const std::wstring count = std::to_wstring(o.m_number > 0 ? o.m_number : 0);
    const wchar_t* namesKey = nullptr;
    const int32_t names = NameRun(o.m_generateType, &namesKey);
    if (o.m_generateType == 0) {
        showLabeled(kParameter1Label, L"IDSX_GENERATE_START", kParameter1);
        showLabeled(kParameter2Label, L"IDSX_GENERATE_END", kParameter2);
        OSShowControl(m_dialog, kParameter3Label, true);
        OSShowControl(m_dialog, kParameter3, true);
        OSShowControl(m_dialog, kCellCountLabel, true);
        OSSetControlText(m_dialog, kParameter1, GeneralNumber(o.m_generateStart));
        OSSetControlText(m_dialog, kParameter2, GeneralNumber(o.m_generateEnd));
        OSSetControlText(m_dialog, kParameter3, GeneralNumber(o.m_generateIncrement));
        ShowCellCount();
    } else if (o.m_generateType == 1) {
        showLabeled(kParameter1Label, L"IDSX_GENERATE_FILL_WITH", kParameter1);
        showLabeled(kParameter2Label, L"IDSX_GENERATE_NUMBER", kParameter2);
        OSSetControlText(m_dialog, kParameter1, GeneralNumber(o.m_generateStart));
        OSSetControlText(m_dialog, kParameter2, count);
    } else if (names > 0) {
        showLabeled(kParameter1Label, L"IDSX_GENERATE_START", kNameStart);
        showLabeled(kParameter2Label, L"IDSX_GENERATE_NUMBER", kParameter2);
        const uint32_t first = GetStringIndexByKey(namesKey);
        // A start index from a document outside the run starts at the first name.
        const bool keepStart = keepRecordValues && o.m_nameStart >= 0 && o.m_nameStart < names;
        FillPopupFromStringRange(m_dialog, kNameStart, first, first + static_cast<uint32_t>(names),
                                 std::wstring(), keepStart ? o.m_nameStart : 0);
        // Reads the selection back so that the record agrees with the popup when the stored index
        // was replaced: with 7 day names, a stored 9 becomes 0.
        o.m_nameStart = OSGetPopupIndex(m_dialog, kNameStart);
        // The stored count is used only when the record's values are kept and it is not 0;
        // otherwise the whole run is proposed, 12 for months and 7 for days.
        OSSetControlText(m_dialog, kParameter2,
                         keepRecordValues && o.m_number != 0 ? count : std::to_wstring(names));
    }
}

// Only type 0 has a calculated count; for the others UpdateGenerateParameterControls has hidden
// the field, and returning early keeps it hidden.
void GManualColumnDefPanel::ShowCellCount() {
    if (m_options->m_generateType != 0)
        return;
    // Settings that OK refuses make no sequence, so they show no count.
    const SColumnOptions& o = *m_options;
    const bool refused =
        GetSequenceSettingsRefusal(o.m_generateStart, o.m_generateEnd, o.m_generateIncrement);
    // Refused settings blank the field, so no earlier count stays behind, and GetSequenceCellCount
    // is called only with settings that were not refused.
    OSSetControlText(m_dialog, kCellCount,
                     refused ? std::wstring()
                             : std::to_wstring(GetSequenceCellCount(o.m_generateStart, o.m_generateEnd,
                                                                    o.m_generateIncrement)));
    OSShowControl(m_dialog, kCellCount, true);
}
