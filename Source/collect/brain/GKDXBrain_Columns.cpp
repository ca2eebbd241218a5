// The data-collection brain's columns for a sensor: the sensor's own column and its derived columns in
// the latest run, taken over from earlier columns or made, named, numbered and set up from the
// sensor's calibration; the filling of derived-column equation templates.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/sensors/SSensorRecord.h"

#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GEquationParser.h"
#include "data/GEquationPreprocess.h"
#include "data/GTreeNode.h"
#include "data/SSensorMatchInfo.h"

#include <algorithm>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_Columns.cpp";

void EndTrace() {
    Trace(L"Brain-AddColumnsForSensor-end");
}

SSensorMatchInfo MatchInfoOf(const GKDXSensor& sensor) {
    SSensorMatchInfo info;
    const SSensorRecord& record = sensor.GetSensorRecord();
    info.m_sensorIDName = record.m_IDName;
    info.m_text1 = record.m_SensorSubFamily;
    info.m_text2 = record.m_SensorFamily;
    info.m_units = sensor.GetUnits();
    info.m_calibrationPrettyUnits = sensor.GetCalibrationPrettyUnits();
    info.m_conversions = record.m_UnitConversions;
    return info;
}

void SetUniqueName(GDataSet& latest, GColumn& column, const std::wstring& wanted) {
    std::wstring name = wanted.empty() ? column.m_name : wanted;
    column.SetName(latest.MakeUniqueName(name, column.m_name), true);
}

// The equation as the data set's preprocessing and the parser read it, printed back in the stored
// form. A text that does not parse stays as it is, so that the column keeps an equation the user
// can see and mend.
std::wstring NormalizeCalcEquation(const std::wstring& equation, uint32_t dataSetID) {
    GTreeNodePtr tree(ParseEquationString(PreprocessEquation(equation, dataSetID)));
    std::wstring text;
    if (tree)
        GetTreeAsString(tree.get(), text, true, false, false, 0.0);
    if (text.empty()) {
        Trace(L"NormalizeCalcEquation: kept the equation that does not parse: " + equation);
        return equation;
    }
    return text;
}

} // namespace

// The sensor's own and derived columns in the latest run from its calibration: taken over (by ID,
// name or match; an earlier own column left as it is with keepExisting) or made, named, numbered
// and protected; its earlier columns not taken over go. Then, unless the application configures
// sensors by hand: with setUpDisplays and the document's automatic set-up, a data table when the
// document has none, each plotted column on a suitable or new graph, the meters its catalogue
// entries ask for; with setUpDisplays off, empty graphs and digital meters show the first plotted
// column. Last the run's columns are put in order.
void GKDXBrain::AddColumnsForSensor(GKDXSensor* sensor, bool setUpDisplays, bool keepExisting,
                                    bool updatePrimaryColumns) {
    Trace(L"Brain-AddColumnsForSensor");
    SSensorRecord catalogue;
    if (!Assert(sensor != nullptr, kSourceFile, "AddColumnsForSensor", __LINE__, L"No sensor") ||
        !FindSensorRecordByIDName(sensor->GetSensorIDName(), &catalogue) ||
        catalogue.m_Calibrations.empty()) {
        EndTrace();
        return;
    }
    if (GKDXSource* source = GetSourceByID(sensor->GetSourceID(), true))
        source->KDXCreateCollectHandler();
    std::vector<SColumnMatch> old = sensor->GetColumnMatches();
    sensor->SetColumnMatches({});
    GDataSet* latest = FindOrCreateLatestDataSet();
    if (latest == nullptr) {
        EndTrace();
        return;
    }
    if (updatePrimaryColumns)
        HandlePrimaryColumns(false, keepExisting);
    SetNumPlacesForTime();
    SCalibrationRecord calibration;
    Assert(sensor->GetCurrentCalibrationRecord(&calibration), kSourceFile, "AddColumnsForSensor", __LINE__,
           L"The sensor has no calibration");

    // The primary column: by ID, else a column a removed sensor left that matches, else a new one.
    const SSensorMatchInfo matchInfo = MatchInfoOf(*sensor);
    GColumn* column = nullptr;
    bool takenOver = false;
    std::vector<uint32_t> added;
    if (!old.empty()) {
        const uint32_t first = old.front().m_columnID;
        for (SColumnMatch& entry : old)
            if (entry.m_columnID == first)
                entry.m_columnID = 0;
        column = latest->GetColumn(first);
        if (column != nullptr) {
            takenOver = true;
            column->m_bFormerSensorColumn = false;
            column->m_bSensorColumn = true;
            column->m_bSensorInputColumn = true;
            sensor->SetSensorColumnIDs({column->GetID()});
        }
    }
    if (column == nullptr) {
        int32_t conversion = -1;
        column = MatchOldSensorColumn(matchInfo, latest, &conversion, 0, std::wstring());
        if (column != nullptr) {
            takenOver = true;
            column->m_bFormerSensorColumn = false;
            if (conversion != -1) {
                sensor->SetSelectedUnitConversion(conversion);
                SCalibrationRecord byUnits;
                if (conversion >= 0 && static_cast<size_t>(conversion) < catalogue.m_UnitConversions.size() &&
                    GetCalibrationRecordByPrettyUnits(sensor->GetSensorRecord(), &byUnits,
                                                      catalogue.m_UnitConversions[conversion].m_toUnits,
                                                      sensor->GetSensorRecord().m_BaseAutoID, -1))
                    calibration = byUnits;
            }
        }
    }
    if (column == nullptr) {
        column = latest->CreateDefaultColumn();
        if (!Assert(column != nullptr, kSourceFile, "AddColumnsForSensor", __LINE__, L"No column made")) {
            EndTrace();
            return;
        }
        column->m_bSensorColumn = true;
        column->m_bPointIntervalAuto = calibration.m_NumPP == -1;
        if (calibration.m_NumPP != -1)
            column->m_pointInterval = calibration.m_NumPP;
        column->SetShowLiveReadout(sensor->ShowsLiveReadout());
        added.push_back(column->GetID());
    }

    // Gates.
    const bool manual = GetCollectHost().IsManualSensorConfiguration();
    if (manual)
        setUpDisplays = false;
    if (takenOver && keepExisting) {
        EndTrace();
        return;
    }
    const bool automatic = GetCollectHost().IsAutomaticSetupEnabled();
    // Limits of graphs that already plot a column, when the document arranges nothing itself.
    const bool adjustShownLimits = !automatic && setUpDisplays && m_bAutomaticSensorSetup;
    SSensorDisplayWork work;
    if (calibration.m_Trace) {
        work.m_plotted.push_back(
            {column->GetID(), calibration.m_StripChart, calibration.m_YMin, calibration.m_YMax});
        if (adjustShownLimits && !takenOver)
            ApplyColumnLimitsToGraphs(column->GetID(), calibration.m_YMin, calibration.m_YMax,
                                      &calibration.m_PrettyUnits);
    }

    // The primary column's properties.
    SetUniqueName(*latest, *column, calibration.m_ColumnName);
    column->m_shortName = calibration.m_ShortColumnName;
    column->SetUnits(calibration.m_PrettyUnits);
    column->SetDisplayPrecision(calibration.m_NumPlaces);
    column->m_bProtected = true;
    column->m_bUserEditable = false;
    column->m_bThickLines = true;
    column->m_bUserCreated = false;
    column->m_bAllowUserDelete = false;
    column->m_bSensorColumn = true;
    column->SetGeoRoleFromSensorName(sensor->GetSensorIDName());
    column->m_bSensorInputColumn = true;
    column->m_dataSourceID = sensor->GetSourceID();
    column->m_matchTag = calibration.m_ColumnName;
    sensor->AddColumnMatch({column->GetID(), calibration.m_ColumnName});
    AdjustColumnNames(calibration.m_ColumnName, calibration.m_ShortColumnName);
    if (!takenOver)
        latest->ChooseColumnColor(column);
    const uint32_t primaryID = column->GetID();
    const SSensorRecord& sensorRecord = sensor->GetSensorRecord();
    if (sensorRecord.m_AutoAddDigitalMeter)
        work.m_digitalMeterColumns.push_back(primaryID);
    if (sensorRecord.m_AutoAddGauge)
        work.m_gaugeColumns.push_back(primaryID);

    // Derived columns, each from its entry's equation template.
    GColumn* base = latest->GetColumn(latest->GetBaseColumnID());
    const std::wstring baseName = base != nullptr ? base->m_name : std::wstring();
    const std::wstring baseUnits = base != nullptr ? base->GetUnits() : std::wstring();
    std::vector<std::wstring> derivedNames;
    uint32_t distanceID = 0;
    const std::wstring distancePlaceholder = GetStringByKey(L"IDSX_D_SUB");
    for (size_t j = 0; j < calibration.m_CalcColumns.size(); ++j) {
        const SCalcColumnEntry& entry = calibration.m_CalcColumns[j];
        const std::wstring units =
            ReplaceAllInString(entry.m_Units, GetStringByKey(L"IDSX_T_UNITS_SUB"),
                               baseUnits.empty() ? GetStringByKey(L"IDSX_SECONDS_ABBREVIATION") : baseUnits);
        GColumn* primary = latest->GetColumn(primaryID);
        const std::wstring equation = NormalizeCalcEquation(
            BuildCalcColumnEquation(entry.m_Equation, primary != nullptr ? primary->m_name : std::wstring(),
                                    calibration.m_UserParameterUnits, baseName, derivedNames,
                                    sensor->GetSourceID(), sensor->GetChannelIndex()),
            latest->GetID());
        GColumn* derived = nullptr;
        for (SColumnMatch& entryOld : old) {
            if (entryOld.m_columnID == 0 || entryOld.m_matchTag != entry.m_Name)
                continue;
            GColumn* candidate = latest->GetColumn(entryOld.m_columnID);
            if (candidate == nullptr)
                continue;
            entryOld.m_columnID = 0;
            SetUniqueName(*latest, *candidate, entry.m_Name);
            candidate->m_shortName = entry.m_ShortName;
            candidate->SetUnits(units);
            auto* source = dynamic_cast<GCalcColumnSource*>(candidate->GetDataSource());
            if (Assert(source != nullptr, kSourceFile, "AddColumnsForSensor", __LINE__,
                       L"A derived column without equation"))
                source->SetEquationString(equation);
            derived = candidate;
        }
        if (derived == nullptr) {
            derived = MatchOldSensorColumn(matchInfo, latest, nullptr, static_cast<int32_t>(j + 1), equation);
            if (derived != nullptr) {
                derived->m_bFormerSensorColumn = false;
                for (SColumnMatch& entryOld : old)
                    if (entryOld.m_columnID == derived->GetID())
                        entryOld.m_columnID = 0;
            }
        }
        if (derived == nullptr) {
            derived = latest->NewColumnFromNames(entry.m_Name, entry.m_ShortName, units, equation);
            if (!Assert(derived != nullptr, kSourceFile, "AddColumnsForSensor", __LINE__, L"No column made"))
                continue;
            latest->ChooseColumnColor(derived);
            derived->SetShowLiveReadout(entry.m_LiveReadouts);
            added.push_back(derived->GetID());
        }
        if (entry.m_Trace) {
            work.m_plotted.push_back({derived->GetID(), entry.m_StripChart, entry.m_YMin, entry.m_YMax});
            if (adjustShownLimits)
                ApplyColumnLimitsToGraphs(derived->GetID(), entry.m_YMin, entry.m_YMax, nullptr);
        }
        derived->SetDisplayPrecision(entry.m_DecimalPlaces);
        derived->m_matchTag = entry.m_Name;
        derived->m_equationTemplate = entry.m_Equation;
        sensor->AddColumnMatch({derived->GetID(), entry.m_Name});
        AdjustColumnNames(entry.m_Name, entry.m_ShortName);
        derivedNames.push_back(derived->m_name);
        if (!distancePlaceholder.empty() && entry.m_Equation.find(distancePlaceholder) != std::wstring::npos)
            distanceID = derived->GetID();
        if (entry.m_AutoAddDigitalMeter)
            work.m_digitalMeterColumns.push_back(derived->GetID());
        if (entry.m_AutoAddGauge)
            work.m_gaugeColumns.push_back(derived->GetID());
    }

    // Every column of the sensor is a protected sensor column; photogate distances take the
    // sensor's distance units.
    // The new units are all worked out from the units as they stand before any is set: setting the
    // distance column's units already carries the change into the columns computed from it, and a
    // second replacement there would turn "cm/s" into "ccm/s".
    const std::wstring meters = GetStringByKey(L"IDSX_SENSORMAP_UNITS_METERS");
    std::vector<std::pair<GColumn*, std::wstring>> distanceUnits;
    for (uint32_t id : sensor->GetColumnIDs()) {
        GColumn* own = latest->GetColumn(id);
        if (!Assert(own != nullptr, kSourceFile, "AddColumnsForSensor", __LINE__,
                    L"A sensor column is missing"))
            continue;
        own->m_bThickLines = true;
        own->m_bProtected = true;
        own->m_bSensorColumn = true;
        own->m_bUserCreated = false;
        if (calibration.m_SetDistance && distanceID != 0 && !meters.empty() &&
            (id == distanceID || own->DependsOnColumn(distanceID)))
            distanceUnits.emplace_back(
                own, ReplaceAllInString(own->GetUnits(), meters, sensor->GetPhotogateUnits()));
    }
    for (const auto& [own, units] : distanceUnits)
        own->SetUnits(units);

    // Notices; the earlier columns of the sensor that were not taken over go.
    SendMessageToID(kTypeAppBrain, kMsgAppNewDataObjects, &added);
    uint32_t brainID = GetID();
    for (uint32_t id : added)
        SendMessageToID(id, kMsgAddListener, &brainID);
    for (const SColumnMatch& entry : old)
        if (entry.m_columnID != 0 && latest->GetColumn(entry.m_columnID) != nullptr)
            DeleteDescendantByID(latest, entry.m_columnID);
    if (auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld)))
        world->RemoveEmptyAutoCreatedDataSet();
    PostAsyncMessageNoData(GetID(), kMsgKDXPrunePhotogateConstants, kSourceFile, "AddColumnsForSensor",
                           __LINE__);

    // A heat pulser's first column sets the point protectors of every latest column.
    const std::vector<GKDXSensor*> pulsers = GetSensorPtrVector(std::wstring(kSensorIDHeatPulser));
    if (!pulsers.empty()) {
        const std::vector<uint32_t> pulserColumns = pulsers.front()->GetColumnIDs();
        const uint32_t pulserColumn = pulserColumns.empty() ? 0 : pulserColumns.front();
        for (uint32_t id : latest->GetColumnIDs(true))
            if (GColumn* any = latest->GetColumn(id)) {
                any->m_bPointIntervalFromColumn = true;
                any->SetPointColumnID(pulserColumn);
            }
        work.m_bHeatPulser = true;
    }

    if (!manual)
        SetUpSensorDisplays(sensor, setUpDisplays, work);
    // The run's columns in their order whether or not the document arranges its displays: the
    // primary columns were put in order before the sensor's columns were appended, and opening the
    // document again puts them in that order.
    if (GetLatestDataSetPtr() != nullptr)
        ReorderColumnsInTables();
    EndTrace();
}

// Fills an equation template with quoted column names and, on a digital channel, a new
// photogate distance constant.
std::wstring GKDXBrain::BuildCalcColumnEquation(const std::wstring& equation, const std::wstring& columnName,
                                                const std::wstring& constantUnits,
                                                const std::wstring& timeColumnName,
                                                const std::vector<std::wstring>& otherColumnNames,
                                                uint32_t sourceID, int32_t channel) {
    const std::wstring quote = GetStringByKey(L"IDSX_QUOTE");
    auto replace = [](std::wstring& text, const std::wstring& placeholder, const std::wstring& by) {
        if (!placeholder.empty())
            text = ReplaceAllInString(text, placeholder, by);
    };
    std::wstring result = equation;
    replace(result, GetStringByKey(L"IDSX_COLUMNID_SUB"), quote + columnName + quote);
    replace(result, GetStringByKey(L"IDSX_T_SUB"), quote + timeColumnName + quote);
    // From the highest number down, so that the placeholder of 1 does not eat the start of 10's.
    const std::wstring other = GetStringByKey(L"IDSX_CC_SUB");
    for (size_t k = otherColumnNames.size(); k-- > 0;)
        replace(result, other + std::to_wstring(k), quote + otherColumnNames[k] + quote);

    GKDXSource* source = GetSourceByID(sourceID);
    if (!Assert(source != nullptr, kSourceFile, "BuildCalcColumnEquation", __LINE__, L"No source"))
        return result;
    const std::wstring distance = GetStringByKey(L"IDSX_D_SUB");
    if (source->IsDigitalChannel(channel) && !distance.empty() &&
        result.find(distance) != std::wstring::npos) {
        const std::wstring name = GetCollectHost().AddPhotogateDistanceConstant(
            GetStringNumberByKey(L"IDSX_KPG_DEFAULT_DISTANCE", 0.05),
            GetStringNumberByKey(L"IDSX_KPG_DEFAULT_INCREMENT", 0.001), constantUnits);
        if (!name.empty())
            result = ReplaceAllInString(result, distance, name);
        else
            Trace(L"BuildCalcColumnEquation: no document for the distance constant");
    }
    return result;
}
