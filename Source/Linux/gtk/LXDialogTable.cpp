// The table of the dialogs' GTK windows by launcher name, and the windows entered at start.
#include "Linux/gtk/LXDialogTable.h"

#include "Linux/gtk/LXAppErrorWindow.h"
#include "Linux/gtk/dialogs/LXAboutDlg.h"
#include "Linux/gtk/dialogs/LXAboutKestromDlg.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitDlgRelays.h"
#include "Linux/gtk/dialogs/analysis/LXCustomCurveFitDlg.h"
#include "Linux/gtk/dialogs/analysis/LXEditMathConstantsDlg.h"
#include "Linux/gtk/dialogs/collection/LXCollectWarningDlg.h"
#include "Linux/gtk/dialogs/collection/LXDataCollectionDlg.h"
#include "Linux/gtk/dialogs/collection/LXEventsWithEntryDlg.h"
#include "Linux/gtk/dialogs/columns/LXCalcColumnOptsDlg.h"
#include "Linux/gtk/dialogs/columns/LXDataSetOptionsDlg.h"
#include "Linux/gtk/dialogs/devices/LXAnalogOutDlg.h"
#include "Linux/gtk/dialogs/displays/LXAnimatedMeterOptionsDlg.h"
#include "Linux/gtk/dialogs/displays/LXAnimatedPointDlg.h"
#include "Linux/gtk/dialogs/displays/LXAnimatedVectorDlg.h"
#include "Linux/gtk/dialogs/displays/LXConstantOptsDlg.h"
#include "Linux/gtk/dialogs/displays/LXDigitalMeterOptionsDlg.h"
#include "Linux/gtk/dialogs/displays/LXGaugeOptionsDlg.h"
#include "Linux/gtk/dialogs/graph/LXGraphCartesianOptsDlg.h"
#include "Linux/gtk/dialogs/pages/LXAddNewPageDlg.h"
#include "Linux/gtk/dialogs/preferences/LXFileSettingsDlg.h"
#include "Linux/gtk/dialogs/sensors/LXBurnSmartSensorDlg.h"
#include "Linux/gtk/dialogs/sensors/LXCalibrateDlg.h"
#include "Linux/gtk/dialogs/sensors/LXCalibrateDropCounterDlg.h"
#include "data/GDataSet.h"
// The print options and preferences windows.
#include "Linux/gtk/dialogs/preferences/LXPrefsDlg.h"
#include "Linux/gtk/dialogs/preferences/LXPrintOptionsDlg.h"
#include "app/GPreferences.h"
#include "app/SPrintOptions.h"
// The analysis boxes' options, the double Y axis and the text appearance windows.
#include "Linux/gtk/dialogs/LXSimpleEditDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperCurveFitOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperExamineOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperIntegralOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperInterpCalcOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperLegendOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperLinearFitOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperStatisticsOptionsDlg.h"
#include "Linux/gtk/dialogs/devices/LXWendrixLostSignalDlg.h"
#include "Linux/gtk/dialogs/devices/LXWendrixRemoteSetupDlg.h"
#include "Linux/gtk/dialogs/devices/LXWendrixRetrieveRemoteDataDlg.h"
#include "Linux/gtk/dialogs/graph/LXDoubleYOptionsDlg.h"
#include "Linux/gtk/dialogs/pages/LXAppearanceDlg.h"
#include "Linux/gtk/dialogs/pages/LXAppearanceSimpleText1ColorDlg.h"
#include "Linux/gtk/dialogs/pages/LXAppearanceSimpleTextDlg.h"
// The sensor parameters of the channel menu and the curve-fit step; the sensor conflicts.
#include "Linux/gtk/dialogs/analysis/LXSetDeltaDlg.h"
#include "Linux/gtk/dialogs/collection/LXSetDistanceLengthDlg.h"
#include "Linux/gtk/dialogs/sensors/LXSensorConflictDlg.h"
#include "Linux/gtk/dialogs/sensors/LXSetOffsetDlg.h"
#include "Linux/gtk/dialogs/sensors/LXSetRadiationIntervalDlg.h"
#include "Linux/gtk/dialogs/sensors/LXSetTemperatureDlg.h"
// The FFT and histogram options and the manual-fit options windows.
#include "Linux/gtk/dialogs/analysis/LXManualCurveFitOptsDlg.h"
#include "Linux/gtk/dialogs/columns/LXFFTHistColumnOptsDlg.h"
#include "Linux/gtk/dialogs/graph/LXGraphFFTOptionsDlg.h"
#include "Linux/gtk/dialogs/graph/LXGraphHistogramOptsDlg.h"
// The device tools: remote set-up of the motion detector and the older interface, digital out.
#include "Linux/gtk/dialogs/devices/LXDigitalOutDlg.h"
#include "Linux/gtk/dialogs/devices/LXTessaroRemoteSetupDlg.h"
#include "Linux/gtk/dialogs/devices/LXVantrelRemoteSetupDlg.h"
#include "Linux/gtk/dialogs/devices/LXWURemoteSetupDlg.h"
#include "app/SAddPageRequest.h"
#include "app/SFileSettings.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/SCalibrateDlgRecord.h"
#include "collect/sensors/SSensorConflictDialogRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/settings/SEventEntryValues.h"
#include "collect/wireless/GKDXWendrixSource.h"
#include "collect/wireless/SWendrixRetrieveDlgRecord.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SColumnDisplayOptions.h"
#include "data/SMathConstant.h"
#include "dialogs/GSimpleEditDlg.h"
#include "dialogs/analysis/SCustomCurveFitRecord.h"
#include "dialogs/analysis/SSetDeltaRecord.h"
#include "dialogs/collection/SPhotogateDistanceRecord.h"
#include "dialogs/sensors/GSensorConflictDialog.h"
#include "dialogs/sensors/SValueWithUnitRecord.h"
#include "page/STextAppearance.h"
#include "page/analysis/GUIHelperDataIntegral.h"
#include "page/analysis/GUIHelperDataInterpCalc.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/analysis/GUIHelperLegend.h"
#include "page/analysis/GUIHelperPointsTangent.h"
#include "page/analysis/SCurveFitDlgRecord.h"
#include "page/analysis/SGUIHelperDataCurveFitDlgOptions.h"
#include "page/graph/GUIGraphFFT.h"
#include "page/graph/GUIGraphHistogram.h"
#include "page/graph/SGUIGraphCartesianMultiDlgOptions.h"
// The options windows of shapes, pages, page information, text annotations and texts.
#include "Linux/gtk/dialogs/pages/LXOvalAndRectOptionsDlg.h"
#include "Linux/gtk/dialogs/pages/LXPageOptionsDlg.h"
#include "Linux/gtk/dialogs/pages/LXPageShowInfoDlg.h"
#include "Linux/gtk/dialogs/pages/LXTextAnnotOptionsDlg.h"
#include "Linux/gtk/dialogs/pages/LXTextOptionsDlg.h"
// The thermometer and the X and Y axis options windows.
#include "Linux/gtk/dialogs/displays/LXThermometerOptionsDlg.h"
#include "Linux/gtk/dialogs/graph/LXXOptionsDlg.h"
#include "Linux/gtk/dialogs/graph/LXYOptionsDlg.h"
#include "page/meters/SGUIThermometerDlgOptions.h"
// The data-side windows: manual columns, table options, sorting.
#include "Linux/gtk/dialogs/columns/LXManualColumnOptsDlg.h"
#include "Linux/gtk/dialogs/columns/LXSortDataSetDlg.h"
#include "Linux/gtk/dialogs/displays/LXTableOptionsDlg.h"
#include "data/SColumnOptions.h"
#include "data/SDataSetDlgOptions.h"
#include "page/table/SGUITableDlgOptions.h"
// The wait for a device to be unplugged and the questions about data stored on devices.
#include "Linux/gtk/dialogs/devices/LXRemoteDataDetectedDlg.h"
#include "Linux/gtk/dialogs/devices/LXRemoteRetrieveDlg.h"
#include "Linux/gtk/dialogs/devices/LXWaitForDisconnectDlg.h"
#include "collect/framework/GKDXSource.h"
// The GPS receiver's retrieval and the web map export windows.
#include "Linux/gtk/dialogs/devices/LXGPSGarminRetrieveRemoteDataDlg.h"
#include "Linux/gtk/dialogs/devices/LXLaunchGoogleMapsDlg.h"
#include "collect/gps/SGPSRetrievalChoice.h"
#include "collect/gps/SGoogleMapsSettings.h"
// The handheld's file-transfer window.
#include "Linux/gtk/dialogs/devices/LXOmbrixFileTransportDlg.h"

#include <map>
#include <utility>
// The handheld terminal and the choice of one handheld before it.
#include "Linux/gtk/dialogs/devices/LXOXTerminalDlg.h"
#include "collect/handheld/OSOXTerminalDialog.h"
#include "dialogs/devices/ChooseSingleOmbrix.h"

namespace {

std::map<std::string, DialogWindowRunner>& Table() {
    static std::map<std::string, DialogWindowRunner> table;
    return table;
}

} // namespace

void RegisterDialogWindow(const std::string& dialog, DialogWindowRunner runner) {
    Table()[dialog] = std::move(runner);
}

namespace {

// The program's windows are entered before the first question, whoever installed the responder.
void EnsureRegistered() {
    static const bool registered = (RegisterDialogWindows(), true);
    (void)registered;
}

} // namespace

bool HasDialogWindow(const std::string& dialog) {
    EnsureRegistered();
    return Table().count(dialog) != 0;
}

bool RunDialogWindow(const std::string& dialog, std::any& record) {
    EnsureRegistered();
    const auto found = Table().find(dialog);
    return found != Table().end() && found->second(record);
}

void RegisterDialogWindows() {
    RegisterDialogWindow<LXSimpleEditDlg, SSimpleEditDlgOptions>("OSSimpleEditDialog");
    RegisterDialogWindow<LXCollectWarningDlg, GKDXBrain::SCollectWarning>("LXCollectWarningDlg");
    // The collection set-up.
    RegisterDialogWindow<LXDataCollectionDlg, GCollectionRecord>("LXDataCollectionDlg");

    // The analysis boxes' options, the double Y axis and the text appearance windows.
    RegisterDialogWindow("OSHelperFitOptionsDialog", [](std::any& record) {
        auto* const* request = std::any_cast<SHelperFitOptionsRequest*>(&record);
        if (request == nullptr || *request == nullptr || (*request)->options == nullptr)
            return false;
        return (*request)->linearFit ? LaunchDialog<LXHelperLinearFitOptionsDlg>(*(*request)->options)
                                     : LaunchDialog<LXHelperCurveFitOptionsDlg>(*(*request)->options);
    });
    RegisterDialogWindow<LXHelperIntegralOptionsDlg, SGUIHelperDataIntegralDlgOptions>(
        "OSHelperIntegralOptionsDialog");
    RegisterDialogWindow<LXHelperStatisticsOptionsDlg, SGUIHelperDataStatisticsDlgOptions>(
        "OSHelperStatisticsOptionsDialog");
    RegisterDialogWindow<LXHelperInterpCalcOptionsDlg, SGUIHelperDataInterpCalcDlgOptions>(
        "OSHelperInterpCalcOptionsDialog");
    RegisterDialogWindow<LXHelperExamineOptionsDlg, SGUIHelperPointsTangentDlgOptions>(
        "OSHelperExamineOptionsDialog");
    RegisterDialogWindow<LXHelperLegendOptionsDlg, SGUIHelperLegendDlgOptions>("OSHelperLegendOptionsDialog");
    RegisterDialogWindow<LXDoubleYOptionsDlg, SGUIGraphCartesianMultiDlgOptions>("OSDoubleYOptionsDialog");
    // The launcher has put the kind into the record: 1 simple text, 2 one colour, else the full window.
    RegisterDialogWindow("OSAppearanceDialog", [](std::any& record) {
        auto* const* appearance = std::any_cast<STextAppearance*>(&record);
        if (appearance == nullptr || *appearance == nullptr)
            return false;
        switch ((*appearance)->m_layoutKind) {
        case 1:
            return LaunchDialog<LXAppearanceSimpleTextDlg>(**appearance);
        case 2:
            return LaunchDialog<LXAppearanceSimpleText1ColorDlg>(**appearance);
        default:
            return LaunchDialog<LXAppearanceDlg>(**appearance);
        }
    });

    // The events-with-entry prompt and the math-constants editor.
    RegisterDialogWindow<LXEventsWithEntryDlg, SEventEntryValues>("OSEventsWithEntryDialog");
    RegisterDialogWindow<LXEditMathConstantsDlg, SMathConstantList>("OSEditMathConstantsDialog");

    // The Cartesian graph options: the launcher titles the window.
    RegisterDialogWindow("OSGraphCartesianOptionsDialog", [](std::any& record) {
        auto* const* options = std::any_cast<SGUIGraphCartesianMultiDlgOptions*>(&record);
        if (options == nullptr || *options == nullptr)
            return false;
        LXGraphCartesianOptsDlg dialog(*options);
        dialog.set_title(WideToUTF8String(GetStringByKey(L"IDSX_GRAPH_CARTESIAN_OPTIONS")));
        return dialog.run() == Gtk::RESPONSE_OK;
    });
    // The curve fit (full or small-screen form, chosen per showing) and its user-equation window.
    RegisterDialogWindow("OSCurveFitDialog", [](std::any& record) {
        auto* const* typed = std::any_cast<SCurveFitDlgRecord*>(&record);
        return typed != nullptr && *typed != nullptr && RunCurveFitWindow(**typed);
    });
    RegisterDialogWindow<LXCustomCurveFitDlg, SCustomCurveFitRecord>("OSCustomCurveFitDialog");

    // The display objects' option windows: digital meters, gauges, parameter controls, animated
    // displays with their point and arrow windows.
    RegisterDialogWindow<LXDigitalMeterOptionsDlg, SGUIDigitalMeterDlgOptions>("OSDigitalMeterOptionsDialog");
    RegisterDialogWindow<LXGaugeOptionsDlg, SGUIGaugeDlgOptions>("OSGaugeOptionsDialog");
    RegisterDialogWindow<LXConstantOptsDlg, SGUIConstantDlgOptions>("OSConstantOptionsDialog");
    RegisterDialogWindow<LXAnimatedMeterOptionsDlg, SGUIAnimatedMeterDlgOptions>(
        "OSAnimatedMeterOptionsDialog");
    RegisterDialogWindow<LXAnimatedPointDlg, SGUIAnimatedMeterDlgOptions>("OSAnimatedPointDialog");
    RegisterDialogWindow<LXAnimatedVectorDlg, SAnimatedVectorRequest>("OSAnimatedVectorDialog");
    // The application-error report, which may be asked for on any thread.
    NoteAppErrorGuiThread();
    RegisterDialogWindow("OSAppErrorDialog", [](std::any& record) {
        auto* const* texts = std::any_cast<const SAppErrorDialogTexts*>(&record);
        return texts != nullptr && *texts != nullptr && RunAppErrorWindow(**texts);
    });
    // The add-page dialog.
    RegisterDialogWindow<LXAddNewPageDlg, SAddPageRequest>("OSAddNewPageDialog");
    // The about boxes: run to their end, nothing comes back.
    RegisterDialogWindow("OSAboutDialog", [](std::any&) {
        LXAboutDlg dialog;
        dialog.run();
        return false;
    });
    RegisterDialogWindow("OSAboutKestromDialog", [](std::any&) {
        LXAboutKestromDlg dialog;
        dialog.run();
        return false;
    });
    // The calculated column: titled for a new column or an edit by the record's edit flag.
    RegisterDialogWindow("OSCalculatedColumnDialog", [](std::any& record) {
        auto* const* options = std::any_cast<SCalcColumnDlgOptions*>(&record);
        if (options == nullptr || *options == nullptr)
            return false;
        return LaunchDialog<LXCalcColumnOptsDlg>(GetStringByKey((*options)->m_bEdit
                                                                    ? L"IDSX_EDIT_CALCULATED_COLUMN"
                                                                    : L"IDSX_NEW_CALCULATED_COLUMN"),
                                                 **options);
    });
    // The file settings.
    RegisterDialogWindow<LXFileSettingsDlg, SFileSettings>("OSFileSettingsDialog");

    // The sensor tools: the smart-sensor write, the drop-counter calibration and the analog output.
    RegisterDialogWindow<LXBurnSmartSensorDlg, SBurnSmartSensorRecord>("OSBurnSmartSensorDialog");
    RegisterDialogWindow<LXCalibrateDropCounterDlg, SDropCounterCalibration>("OSCalibrateDropCounterDialog");
    RegisterDialogWindow<LXAnalogOutDlg, SAnalogOutSettings>("OSAnalogOutDialog");

    // The wireless dynamics sensor: the retrieval of its logged runs, its remote set-up and its lost
    // connection.
    RegisterDialogWindow<LXWendrixRetrieveRemoteDataDlg, SWendrixRetrieveDlgRecord>(
        "OSWendrixRetrieveRemoteDataDialog");
    RegisterDialogWindow<LXWendrixRemoteSetupDlg, GKDXWendrixSource>("OSWendrixRemoteSetupDialog");
    RegisterDialogWindow<LXWendrixLostSignalDlg, GKDXSource>("LXWendrixLostSignalDlg");

    // The data-set options.
    RegisterDialogWindow<LXDataSetOptionsDlg, SDataSetOptions>("OSDataSetOptionsDialog");

    // The sensor calibration window and its four pages.
    RegisterDialogWindow(kCalibrateDialogName, [](std::any& record) {
        auto* const* typed = std::any_cast<SCalibrateDlgRecord*>(&record);
        return typed != nullptr && *typed != nullptr &&
               LaunchDialog<LXCalibrateDlg>(GetStringByKey(L"IDSX_CALIBRATION_DIALOG_TITLE"), **typed);
    });

    // The options windows of shapes, pages, page information, text annotations and texts.
    RegisterDialogWindow<LXOvalAndRectOptionsDlg, SGUIOvalAndRectDlgOptions>("OSOvalAndRectOptionsDialog");
    RegisterDialogWindow<LXPageOptionsDlg, SGPageDlgOptions>("OSPageOptionsDialog");
    RegisterDialogWindow<LXPageShowInfoDlg, std::wstring>("OSPageShowInfoDialog");
    RegisterDialogWindow<LXTextAnnotOptionsDlg, SGUITextAnnotationDlgOptions>(
        "OSTextAnnotationOptionsDialog");
    RegisterDialogWindow<LXTextOptionsDlg, SGUITextDlgOptions>("OSTextOptionsDialog");
    // The print options and the preferences.
    RegisterDialogWindow<LXPrintOptionsDlg, SPrintOptions>("OSPrintOptionsDialog");
    RegisterDialogWindow<LXPrefsDlg, GPreferences>("OSPrefsDialog");
    // The thermometer options and the X and Y axis options of a Cartesian graph.
    RegisterDialogWindow<LXThermometerOptionsDlg, SGUIThermometerDlgOptions>("OSThermometerOptionsDialog");
    RegisterDialogWindow<LXXOptionsDlg, SGUIGraphCartesianMultiDlgOptions>("OSXOptionsDialog");
    RegisterDialogWindow<LXYOptionsDlg, SGUIGraphCartesianMultiDlgOptions>("OSYOptionsDialog");

    // The sensor parameters of the channel menu: the motion detector's offset and temperature, the
    // counting interval and the photogate's distance; and the step of a curve-fit coefficient.
    RegisterDialogWindow<LXSetOffsetDlg, SValueWithUnitRecord>("OSSetOffsetDialog");
    RegisterDialogWindow<LXSetTemperatureDlg, SValueWithUnitRecord>("OSSetTemperatureDialog");
    RegisterDialogWindow<LXSetRadiationIntervalDlg, SValueWithUnitRecord>("OSSetRadiationIntervalDialog");
    RegisterDialogWindow<LXSetDistanceLengthDlg, SPhotogateDistanceRecord>("OSSetDistanceLengthDialog");
    RegisterDialogWindow<LXSetDeltaDlg, SSetDeltaRecord>("OSSetDeltaDialog");

    // The sensor conflicts: the reconcile command's dialog builds the logic on its record, and the
    // logic's modal run shows the full or the small form.
    RegisterDialogWindow("LXSensorConflictDlg", [](std::any& record) {
        auto* const* typed = std::any_cast<SSensorConflictDialogRecord*>(&record);
        return typed != nullptr && *typed != nullptr && RunSensorConflictDialog(**typed);
    });
    RegisterDialogWindow("GSensorConflictDialog::OSRunDialog", [](std::any& record) {
        auto* const* typed = std::any_cast<GSensorConflictDialog*>(&record);
        return typed != nullptr && *typed != nullptr && RunSensorConflictForm(**typed);
    });

    // The FFT and histogram options and the manual-fit options windows.
    RegisterDialogWindow<LXFFTHistColumnOptsDlg, SColumnDisplayOptions>("OSFFTHistColumnOptionsDialog");
    RegisterDialogWindow<LXGraphFFTOptionsDlg, SGUIGraphFFTOptions>("OSGraphFFTOptionsDialog");
    RegisterDialogWindow("OSGraphHistogramOptionsDialog", [](std::any& record) {
        auto* const* options = std::any_cast<SGUIGraphHistogramOptions*>(&record);
        return options != nullptr && *options != nullptr &&
               LaunchDialog<LXGraphHistogramOptsDlg>(GetStringByKey(L"IDSX_GRAPH_HISTOGRAM_OPTIONS"),
                                                     **options);
    });
    RegisterDialogWindow<LXManualCurveFitOptsDlg, SGUIHelperDataCurveFitDlgOptions>(
        "OSManualCurveFitOptionsDialog");

    // The data-side windows: manual columns (titled for a new column or an edit by the record's edit
    // flag), table options, sorting.
    RegisterDialogWindow("OSManualColumnDialog", [](std::any& record) {
        auto* const* options = std::any_cast<SColumnOptions*>(&record);
        if (options == nullptr || *options == nullptr)
            return false;
        return LaunchDialog<LXManualColumnOptsDlg>(
            GetStringByKey((*options)->m_bEdit ? L"IDSX_EDIT_MANUAL_COLUMN" : L"IDSX_NEW_MANUAL_COLUMN"),
            **options);
    });
    RegisterDialogWindow<LXTableOptionsDlg, SGUITableDlgOptions>("OSTableOptionsDialog");
    RegisterDialogWindow<LXSortDataSetDlg, SSortDataSetRecord>("OSSortDataSetDialog");

    // The wait for a device to be unplugged (a source the brain no longer holds is gone already) and
    // the questions about data stored on devices.
    RegisterDialogWindow("LXWaitForDisconnectDlg", [](std::any& record) {
        auto* const* wait = std::any_cast<GKDXBrain::SWaitForDisconnect*>(&record);
        if (wait == nullptr || *wait == nullptr)
            return false;
        GKDXBrain* brain = FindKDXBrain();
        GKDXSource* source = brain != nullptr ? brain->GetSourceByID((*wait)->m_sourceID) : nullptr;
        return source == nullptr || LaunchDialog<LXWaitForDisconnectDlg>(*source, (*wait)->m_text);
    });
    RegisterDialogWindow<LXRemoteDataDetectedDlg, SRemoteDataDetectedRecord>("OSRemoteDataDetectedDialog");
    RegisterDialogWindow<LXRemoteRetrieveDlg, SRemoteRetrieveRecord>("OSRemoteRetrieveDialog");

    // The device tools: the remote set-ups of the motion detector, the older interface and the power
    // meter, and one line of the digital control unit.
    RegisterDialogWindow<LXVantrelRemoteSetupDlg, GKDXVantrelSource>("OSVantrelRemoteSetupDialog");
    RegisterDialogWindow<LXTessaroRemoteSetupDlg, GKDXTessaroSource>("LXTessaroRemoteSetupDlg");
    RegisterDialogWindow("OSWattsUpRemoteSetupDialog", [](std::any& record) {
        auto* const* typed = std::any_cast<GKDXWattsUpSource*>(&record);
        if (typed == nullptr || *typed == nullptr)
            return false;
        LXWURemoteSetupDlg dialog(**typed);
        return dialog.Run();
    });
    RegisterDialogWindow<LXDigitalOutDlg, SDigitalOutSettings>("OSDigitalOutDialog");
    // The GPS receiver's retrieval (built on the record's address) and the web map export.
    RegisterDialogWindow("LXGPSGarminRetrieveRemoteDataDlg", [](std::any& record) {
        auto* const* typed = std::any_cast<SGPSRetrievalChoice*>(&record);
        return typed != nullptr && *typed != nullptr &&
               LaunchDialog<LXGPSGarminRetrieveRemoteDataDlg>(*typed);
    });
    RegisterDialogWindow<LXLaunchGoogleMapsDlg, SGoogleMapsSettings>("LXLaunchGoogleMapsDlg");
    // The handheld's file-transfer window, not run when its first listing failed.
    RegisterDialogWindow("OSOmbrixFileTransportDialog", [](std::any& record) {
        auto* const* typed = std::any_cast<SOmbrixTransportRecord*>(&record);
        return typed != nullptr && *typed != nullptr && RunOmbrixFileTransportWindow(**typed);
    });

    // The handheld terminal, and the choice of one handheld that comes before it.
    RegisterDialogWindow<LXOXTerminalDlg, GKDXOmbrixSource>("OSOXTerminalDialog");
    SetOmbrixChooser(&ChooseSingleOmbrix);
}
