// Options edits of digital meters, thermometers and gauges. The column names a record offers are never
// merged: each record carries the list its getter filled.
#include "page/GPage.h"
#include "page/meters/GUIDigitalMeter.h"
#include "page/meters/GUIGauge.h"
#include "page/meters/GUIThermometer.h"
#include "page/options/GOptionEdit.h"

namespace {

using DigitalRecord = SGUIDigitalMeterDlgOptions;
using ThermometerRecord = SGUIThermometerDlgOptions;
using GaugeRecord = SGUIGaugeDlgOptions;

// Each kind's record entries, merged in this order.
const auto kDigitalRows =
    std::make_tuple(OptionField(&DigitalRecord::m_bColumnSet, &DigitalRecord::m_ColumnName),
                    OptionField(&DigitalRecord::m_bBlackTextSet, &DigitalRecord::m_BlackText),
                    OptionField(&DigitalRecord::m_bColorSet, &DigitalRecord::m_Color),
                    OptionField(&DigitalRecord::m_bColorSet, &DigitalRecord::m_Transparent),
                    OptionField(&DigitalRecord::m_bFontNameSet, &DigitalRecord::m_FontName),
                    OptionField(&DigitalRecord::m_bBoldSet, &DigitalRecord::m_Bold),
                    OptionField(&DigitalRecord::m_bItalicSet, &DigitalRecord::m_Italic),
                    OptionField(&DigitalRecord::m_bAlarmEnabledSet, &DigitalRecord::m_AlarmEnabled),
                    OptionField(&DigitalRecord::m_bAlarmAboveSet, &DigitalRecord::m_AlarmAbove),
                    OptionField(&DigitalRecord::m_bAlarmLimitSet, &DigitalRecord::m_AlarmLimit),
                    OptionField(&DigitalRecord::m_bAlertSoundSet, &DigitalRecord::m_AlertSound),
                    OptionField(&DigitalRecord::m_bShortNameSet, &DigitalRecord::m_UseShortName));

// Each row pairs a flag with the value it speaks for. Here no two rows share a flag, so the units
// setting and the units text can differ independently. A row given the wrong flag would still
// compile and would report the difference under another entry.
const auto kThermometerRows =
    std::make_tuple(OptionField(&ThermometerRecord::m_bColumnSet, &ThermometerRecord::m_ColumnName),
                    OptionField(&ThermometerRecord::m_bHideNameSet, &ThermometerRecord::m_HideName),
                    OptionField(&ThermometerRecord::m_bLogSet, &ThermometerRecord::m_Log),
                    OptionField(&ThermometerRecord::m_bMinSet, &ThermometerRecord::m_Min),
                    OptionField(&ThermometerRecord::m_bMaxSet, &ThermometerRecord::m_Max),
                    OptionField(&ThermometerRecord::m_bUnitsSet, &ThermometerRecord::m_SecondAxisUnits),
                    OptionField(&ThermometerRecord::m_bUnitsTextSet, &ThermometerRecord::m_UnitsText));

// The rows treat autoscale, minimum and maximum as independent; the link between them is added by
// the merge in EditGaugeOptions.
const auto kGaugeRows = std::make_tuple(OptionField(&GaugeRecord::m_bColumnSet, &GaugeRecord::m_ColumnName),
                                        OptionField(&GaugeRecord::m_bHideNameSet, &GaugeRecord::m_HideName),
                                        OptionField(&GaugeRecord::m_bAutoscaleSet, &GaugeRecord::m_Autoscale),
                                        OptionField(&GaugeRecord::m_bLogSet, &GaugeRecord::m_Log),
                                        OptionField(&GaugeRecord::m_bMinSet, &GaugeRecord::m_Min),
                                        OptionField(&GaugeRecord::m_bMaxSet, &GaugeRecord::m_Max));

// An edit of one meter kind: the kind's names, its record's getter and setter, and its merge.
template <class Record, class Meter, class Merge>
bool EditMeters(const std::vector<GUIObject*>& objects, const wchar_t* editName, const char* dialogName,
                const wchar_t* undoKey, Record (Meter::*get)() const, void (Meter::*set)(const Record&),
                Merge merge) {
    // Record and Meter are deduced from the two member pointers, so a getter and setter of
    // different meters or records do not compile together.
    SOptionEditKind<Record, Meter> kind;
    kind.editName = editName;
    kind.dialogName = dialogName;
    kind.undoKey = undoKey;
    // The member pointer is captured by value, so the callback does not depend on this function's
    // parameters. The parentheses around meter.*get are required, because a call binds more
    // tightly than .* does.
    kind.get = [get](Meter& meter, Record& record) { record = (meter.*get)(); };
    // The merge is a template parameter so that a kind can add rules of its own after its rows, as
    // the gauges do.
    kind.merge = merge;
    kind.set = [set](Meter& meter, const Record& record) { (meter.*set)(record); };
    return RunOptionEdit(objects, kind);
}

} // namespace

// The list is passed on as it comes; the thermometer and gauge edits look at its first entry
// beforehand.
bool GPage::EditDigitalMeterOptions(const std::vector<GUIObject*>& objects) {
    // In kDigitalRows the colour and the transparency share m_bColorSet, so two meters of one
    // colour, only one of them transparent, have no common colour entry.
    return EditMeters(objects, L"EditDigitalMeterOptions", "OSDigitalMeterOptionsDialog",
                      L"IDSX_ONMETEROPTIONS", &GUIDigitalMeter::GetSGUIDigitalMeterDlgOptions,
                      &GUIDigitalMeter::SetSGUIDigitalMeterDlgOptions,
                      [](DigitalRecord& r, const DigitalRecord& o) { MergeOptionRows(r, o, kDigitalRows); });
}

bool GPage::EditThermometerOptions(const std::vector<GUIObject*>& objects) {
    // The order of the tests matters: front() on an empty vector is undefined, so empty() must
    // come first. Only the first entry is tested for null here.
    if (objects.empty() || objects.front() == nullptr)
        return false;
    // The rows are the whole merge for thermometers: the minimum and maximum stay common even when
    // the logarithm setting m_Log differs.
    return EditMeters(
        objects, L"EditThermometerOptions", "OSThermometerOptionsDialog", L"IDSX_ONTHERMOMETEROPTIONS",
        &GUIThermometer::GetSGUIThermometerDlgOptions, &GUIThermometer::SetSGUIThermometerDlgOptions,
        [](ThermometerRecord& r, const ThermometerRecord& o) { MergeOptionRows(r, o, kThermometerRows); });
}

bool GPage::EditGaugeOptions(const std::vector<GUIObject*>& objects) {
    // Same condition as for thermometers: an empty list or a null first entry ends the edit with
    // false and no dialog.
    if (objects.empty() || objects.front() == nullptr)
        return false;
    return EditMeters(objects, L"EditGaugeOptions", "OSGaugeOptionsDialog", L"IDSX_ONGAUGEOPTIONS",
                      &GUIGauge::GetSGUIGaugeDlgOptions, &GUIGauge::SetSGUIGaugeDlgOptions,
                      [](GaugeRecord& r, const GaugeRecord& o) {
                          // The rows must run first, because they bring m_bAutoscaleSet up to date
                          // with this gauge before it is tested below.
                          MergeOptionRows(r, o, kGaugeRows);
                          // A scale value counts as common only while the autoscale setting is common.
                          if (!r.m_bAutoscaleSet) {
                              // Example: one gauge autoscales, the other does not, and both hold 0
                              // to 10. The rows leave both limits common, but the autoscale flag
                              // is cleared, so both limit flags are cleared too. When the
                              // autoscale settings agree, each limit keeps the result of its own
                              // row.
                              r.m_bMinSet = false;
                              r.m_bMaxSet = false;
                          }
                      });
}
