// Options edits of digital meters, thermometers and gauges. The column names a record offers are never
// merged: each record carries the list its getter filled.
#include "page/GOptionEdit.h"
#include "page/GPage.h"
#include "page/GUIDigitalMeter.h"
#include "page/GUIGauge.h"
#include "page/GUIThermometer.h"

// Edits the options of digital meters, thermometers and gauges through one shared routine. Each
// method fills an SOptionEditKind with an edit name, a dialog name, an undo key and three lambdas,
// then passes it with the objects to RunOptionEdit and returns that answer. The get lambda copies
// an object's options into a record, merge folds a second record into the first entry by entry,
// and set hands a record back to an object. The lambdas capture nothing and the methods share no
// state, so they can be called in any order.
bool GPage::EditDigitalMeterOptions(const std::vector<GUIObject*>& objects) {
    SOptionEditKind<SGUIDigitalMeterDlgOptions, GUIDigitalMeter> kind;
    kind.editName = L"EditDigitalMeterOptions";
    kind.dialogName = "OSDigitalMeterOptionsDialog";
    kind.undoKey = L"IDSX_ONMETEROPTIONS";
    kind.get = [](GUIDigitalMeter& meter, SGUIDigitalMeterDlgOptions& record) {
        record = meter.GetSGUIDigitalMeterDlgOptions();
    };
    // r is changed in place while o is only read. Each entry takes its flag from r alone; the
    // flags that o carries are not looked at here.
    kind.merge = [](SGUIDigitalMeterDlgOptions& r, const SGUIDigitalMeterDlgOptions& o) {
        MergeOptionEntry(r.m_bColumnSet, r.m_ColumnName, o.m_ColumnName);
        MergeOptionEntry(r.m_bBlackTextSet, r.m_BlackText, o.m_BlackText);
        MergeOptionEntry(r.m_bColorSet, r.m_Color, o.m_Color);
        // Color and transparency share m_bColorSet, so that one flag answers for the pair and
        // cannot tell which of the two entries differs.
        MergeOptionEntry(r.m_bColorSet, r.m_Transparent, o.m_Transparent);
        MergeOptionEntry(r.m_bFontNameSet, r.m_FontName, o.m_FontName);
        MergeOptionEntry(r.m_bBoldSet, r.m_Bold, o.m_Bold);
        MergeOptionEntry(r.m_bItalicSet, r.m_Italic, o.m_Italic);
        MergeOptionEntry(r.m_bAlarmEnabledSet, r.m_AlarmEnabled, o.m_AlarmEnabled);
        MergeOptionEntry(r.m_bAlarmAboveSet, r.m_AlarmAbove, o.m_AlarmAbove);
        MergeOptionEntry(r.m_bAlarmLimitSet, r.m_AlarmLimit, o.m_AlarmLimit);
        MergeOptionEntry(r.m_bAlertSoundSet, r.m_AlertSound, o.m_AlertSound);
        MergeOptionEntry(r.m_bShortNameSet, r.m_UseShortName, o.m_UseShortName);
    };
    kind.set = [](GUIDigitalMeter& meter, const SGUIDigitalMeterDlgOptions& record) {
        meter.SetSGUIDigitalMeterDlgOptions(record);
    };
    return RunOptionEdit(objects, kind);
}

bool GPage::EditThermometerOptions(const std::vector<GUIObject*>& objects) {
    // An empty list or a null first entry ends the edit with false before the kind is set up.
    if (objects.empty() || objects.front() == nullptr)
        return false;
    SOptionEditKind<SGUIThermometerDlgOptions, GUIThermometer> kind;
    kind.editName = L"EditThermometerOptions";
    kind.dialogName = "OSThermometerOptionsDialog";
    kind.undoKey = L"IDSX_ONTHERMOMETEROPTIONS";
    kind.get = [](GUIThermometer& thermometer, SGUIThermometerDlgOptions& record) {
        record = thermometer.GetSGUIThermometerDlgOptions();
    };
    kind.merge = [](SGUIThermometerDlgOptions& r, const SGUIThermometerDlgOptions& o) {
        MergeOptionEntry(r.m_bColumnSet, r.m_ColumnName, o.m_ColumnName);
        MergeOptionEntry(r.m_bHideNameSet, r.m_HideName, o.m_HideName);
        MergeOptionEntry(r.m_bLogSet, r.m_Log, o.m_Log);
        MergeOptionEntry(r.m_bMinSet, r.m_Min, o.m_Min);
        MergeOptionEntry(r.m_bMaxSet, r.m_Max, o.m_Max);
        MergeOptionEntry(r.m_bUnitsSet, r.m_SecondAxisUnits, o.m_SecondAxisUnits);
        MergeOptionEntry(r.m_bUnitsTextSet, r.m_UnitsText, o.m_UnitsText);
    };
    kind.set = [](GUIThermometer& thermometer, const SGUIThermometerDlgOptions& record) {
        thermometer.SetSGUIThermometerDlgOptions(record);
    };
    return RunOptionEdit(objects, kind);
}

bool GPage::EditGaugeOptions(const std::vector<GUIObject*>& objects) {
    if (objects.empty() || objects.front() == nullptr)
        return false;
    SOptionEditKind<SGUIGaugeDlgOptions, GUIGauge> kind;
    kind.editName = L"EditGaugeOptions";
    kind.dialogName = "OSGaugeOptionsDialog";
    kind.undoKey = L"IDSX_ONGAUGEOPTIONS";
    kind.get = [](GUIGauge& gauge, SGUIGaugeDlgOptions& record) { record = gauge.GetSGUIGaugeDlgOptions(); };
    kind.merge = [](SGUIGaugeDlgOptions& r, const SGUIGaugeDlgOptions& o) {
        MergeOptionEntry(r.m_bColumnSet, r.m_ColumnName, o.m_ColumnName);
        MergeOptionEntry(r.m_bHideNameSet, r.m_HideName, o.m_HideName);
        MergeOptionEntry(r.m_bAutoscaleSet, r.m_Autoscale, o.m_Autoscale);
        MergeOptionEntry(r.m_bLogSet, r.m_Log, o.m_Log);
        // A scale value counts as common only while the autoscale setting is common.
        MergeOptionEntry(r.m_bMinSet, r.m_Min, o.m_Min);
        MergeOptionEntry(r.m_bMaxSet, r.m_Max, o.m_Max);
        // This must follow the merges of both limits, so that it has the last word on their flags.
        // With one gauge autoscaling and another not, a minimum of 0 in both still ends with
        // m_bMinSet false, because the same number does not play the same part in both gauges.
        if (!r.m_bAutoscaleSet) {
            r.m_bMinSet = false;
            r.m_bMaxSet = false;
        }
    };
    kind.set = [](GUIGauge& gauge, const SGUIGaugeDlgOptions& record) {
        gauge.SetSGUIGaugeDlgOptions(record);
    };
    return RunOptionEdit(objects, kind);
}
