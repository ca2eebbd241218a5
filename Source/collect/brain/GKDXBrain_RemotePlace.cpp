// Runs stored on devices placed in the open document: each run becomes a data set, its columns
// rebuilt from their descriptions and its values calibrated, converted and zeroed as the device's
// sensors would have shown them; a document a device handed over is imported instead.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GEquationParser.h"
#include "data/GTreeNode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_RemotePlace.cpp";
constexpr int32_t kLinearCalibration = 1;
constexpr int32_t kSecondsUnit = 1;
constexpr int32_t kDateAndTimeOfDay = kColumnTimeOfDay2;
// The run's columns get their collection start time this far before the placing.
constexpr int64_t kStartCollectLeadSeconds = 10;

using ColumnPairs = std::vector<std::pair<uint32_t, uint32_t>>;

GDataWorld* FindDataWorld() {
    return dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
}

// The row at which the run's time is zero: row 0 when the time column has fewer than two cells or
// its first time is zero within a thousandth of the first interval, else the first later row
// whose time is, else row 0.
size_t TriggerZeroRow(const GColumn* timeColumn) {
    if (timeColumn == nullptr || timeColumn->GetNumRows() < 2)
        return 0;
    double t0 = 0.0;
    double t1 = 0.0;
    timeColumn->GetValue(0, t0, false);
    timeColumn->GetValue(1, t1, false);
    const double tolerance = std::fabs(t1 - t0) / 1000.0;
    if (tolerance > std::fabs(t0))
        return 0;
    for (uint32_t row = 1; row < timeColumn->GetNumRows(); ++row) {
        double t = 0.0;
        if (timeColumn->GetValue(row, t, false) && std::fabs(t) < tolerance)
            return row;
    }
    return 0;
}

// A unit conversion's expression, parsed once, evaluated at every stored value. The arithmetic
// that conversions are made of (numbers, x, + - * /, negation, parentheses) runs as a flat program
// over a small stack, with the tree evaluation's results: a division by zero gives NaN, and NaN
// goes on through every step. Any other tree is evaluated node by node.
class StoredValueConversion {
public:
    explicit StoredValueConversion(const GTreeNode* tree) : fTree(tree) {
        fFlat = Compile(tree, 0);
        if (fFlat)
            fStack.resize(fDepth + 1);
    }
    void Apply(std::vector<double>& values) {
        if (!fFlat) {
            const std::vector<double> noCoefficients;
            for (double& value : values) {
                double converted = std::numeric_limits<double>::quiet_NaN();
                EvaluateTreeAtX(fTree, value, noCoefficients, &converted);
                value = converted;
            }
            return;
        }
        for (double& value : values)
            value = At(value);
    }

private:
    enum EOp : int32_t {
        kPushNumber,
        kPushX,
        kAdd,
        kSubtract,
        kMultiply,
        kDivide,
        kNegate,
        kAddNumber,
        kSubtractNumber,
        kMultiplyByNumber,
        kDivideByNumber,
    };
    struct SStep {
        EOp op;
        double number;
    };
    bool Compile(const GTreeNode* node, size_t depth) {
        if (node == nullptr)
            return false;
        fDepth = std::max(fDepth, depth);
        switch (node->m_nodeType) {
        case kNodeNumber:
            fSteps.push_back({kPushNumber, node->m_value});
            return true;
        case kNodeVariable:
            fSteps.push_back({kPushX, 0.0});
            return true;
        case kNodeParentheses:
            return Compile(node->GetChild(0), depth);
        case kNodeNegate:
            if (!Compile(node->GetChild(0), depth))
                return false;
            fSteps.push_back({kNegate, 0.0});
            return true;
        case kNodeAdd:
        case kNodeSubtract:
        case kNodeMultiply:
        case kNodeDivide: {
            const size_t which = static_cast<size_t>(node->m_nodeType - kNodeAdd);
            if (!Compile(node->GetChild(0), depth))
                return false;
            // A number on the right goes with its operation into one step.
            const GTreeNode* right = node->GetChild(1);
            if (right != nullptr && right->m_nodeType == kNodeNumber) {
                static constexpr EOp kWithNumber[] = {kAddNumber, kSubtractNumber, kMultiplyByNumber,
                                                      kDivideByNumber};
                fSteps.push_back({kWithNumber[which], right->m_value});
                return true;
            }
            if (!Compile(right, depth + 1))
                return false;
            static constexpr EOp kOps[] = {kAdd, kSubtract, kMultiply, kDivide};
            fSteps.push_back({kOps[which], 0.0});
            return true;
        }
        default:
            return false;
        }
    }
    double At(double x) {
        double* top = fStack.data() - 1;
        for (const SStep& step : fSteps) {
            switch (step.op) {
            case kPushNumber:
                *++top = step.number;
                break;
            case kPushX:
                *++top = x;
                break;
            case kNegate:
                *top = -*top;
                break;
            case kAddNumber:
                *top += step.number;
                break;
            case kSubtractNumber:
                *top -= step.number;
                break;
            case kMultiplyByNumber:
                *top *= step.number;
                break;
            case kDivideByNumber:
                *top = step.number == 0 ? std::numeric_limits<double>::quiet_NaN() : *top / step.number;
                break;
            default: {
                const double b = *top--;
                double& a = *top;
                if (step.op == kAdd)
                    a += b;
                else if (step.op == kSubtract)
                    a -= b;
                else if (step.op == kMultiply)
                    a *= b;
                else
                    a = b == 0 ? std::numeric_limits<double>::quiet_NaN() : a / b;
                break;
            }
            }
        }
        return *top;
    }

    const GTreeNode* fTree;
    std::vector<SStep> fSteps;
    std::vector<double> fStack;
    size_t fDepth = 0;
    bool fFlat = false;
};

// The stored values as the column shows them: the device's linear calibration, the unit
// conversion's expression (parsed once; a text that does not parse leaves the values), then the
// shift of a sensor zeroed at the start.
void TransformStoredValues(const SRemoteColumnInfo& record, const GColumn* timeColumn,
                           std::vector<double>& values) {
    const bool calibrate = record.m_calibrationType == kLinearCalibration;
    const double k0 = record.m_k0;
    const double k1 = record.m_k1;
    if (calibrate && !(std::isfinite(k0) && std::isfinite(k1))) {
        GTRACE(L"A stored column's calibration has no usable coefficients; its values stay: " +
               record.m_name);
    } else if (calibrate) {
        for (double& value : values)
            value = k1 * value + k0;
    }
    if (!record.m_equation.empty()) {
        if (GTreeNode* tree = ParseEquationString(record.m_equation)) {
            StoredValueConversion(tree).Apply(values);
            DeleteTree(tree);
        } else {
            GTRACE(L"A stored column's unit conversion does not parse; its values stay: " +
                   record.m_equation);
        }
    }
    if (!record.m_bZeroAtCollection || values.empty())
        return;
    size_t row = record.m_bTriggerZero ? TriggerZeroRow(timeColumn) : 0;
    if (row >= values.size())
        row = 0;
    const double reference = values[row] - (record.m_bTriggerZero ? record.m_triggerValue : 0.0);
    if (!std::isfinite(reference)) {
        // A missing first reading would blank the whole column.
        GTRACE(L"A stored column has no reading to zero on; its values stay: " + record.m_name);
        return;
    }
    for (double& value : values)
        value -= reference;
}

// Lines 10 to 15 and 24 of the description: the column's display settings and GPS role.
void TakeDisplaySettings(const SRemoteColumnInfo& record, GColumn* column) {
    column->m_bPrecisionDecimal = record.m_bPrecisionDecimal || record.m_bAutomaticPrecision;
    column->SetPrecision(record.m_places);
    column->m_bAutomaticDecimal = record.m_bAutomaticPrecision;
    column->m_bForceScientific = record.m_bForceScientific;
    column->m_pointInterval = record.m_pointInterval;
    column->m_bPointIntervalAuto = record.m_bPointIntervalAuto;
    if (record.m_gpsRole == kGeoNone)
        return;
    if (record.m_gpsRole < kGeoLatitude || record.m_gpsRole > kGeoDirection) {
        GTRACE(L"Unknown GPS role of a stored column: " + LongToString(record.m_gpsRole));
        return;
    }
    column->m_geoRole = record.m_gpsRole;
    column->SetGPSColumnNames(GetGlobalGeoDisplayType());
}

} // namespace

// A device's document is opened or imported, and deleted, only as a regular file (no link) in
// the program's temporary folder or below it.
bool GKDXBrain::IsFileInTemporaryFolder(const std::wstring& path) {
    namespace fs = std::filesystem;
    if (path.empty())
        return false;
    std::error_code error;
    const fs::path file(WideToUTF8String(path));
    if (!file.is_absolute() || !fs::is_regular_file(fs::symlink_status(file, error)) || error)
        return false;
    const fs::path folder = fs::canonical(fs::path(WideToUTF8String(OSGetTempFolder())), error);
    if (error)
        return false;
    const fs::path parent = fs::canonical(file.parent_path(), error);
    if (error)
        return false;
    const fs::path inside = parent.lexically_relative(folder);
    return !inside.empty() && *inside.begin() != "..";
}

// 286: each retrieved run becomes a data set of the open document (one undo step); then the list
// is emptied.
void GKDXBrain::UseTemporaryRemoteData() {
    if (m_temporaryRemoteData.empty())
        return;
    GDataWorld* world = FindDataWorld();
    if (!Assert(world != nullptr, kSourceFile, "UseTemporaryRemoteData", __LINE__, L"No data world"))
        return;
    const int64_t now = static_cast<int64_t>(OSGetCurrentTime()) - kStartCollectLeadSeconds;
    const int32_t notedTime = static_cast<int32_t>(
        std::max<int64_t>(std::numeric_limits<int32_t>::min(), std::min<int64_t>(now, INT32_MAX)));
    GetDataHost().RecordUndo(GetStringByKey(L"IDSX_RETRIEVEREMOTEDATA"), true, true);

    if (GDataSet* latest = GetLatestDataSetPtr(); latest != nullptr && latest->IsEmpty())
        world->ShowOrHideDataSet(latest->GetName(), false, false);
    // Each pass removes one set: at most as many passes as there are sets.
    for (size_t sets = world->GetChildList().size() + 1; sets > 0 && world->RemoveEmptyAutoCreatedDataSet();
         --sets) {
    }

    ColumnPairs pairs;
    std::vector<uint32_t> madeIDs;
    for (const STemporaryRemoteData& entry : m_temporaryRemoteData) {
        if (!entry.m_documentFile.GetPathName().empty())
            PlaceRemoteDocumentFile(entry, &pairs);
        else
            PlaceRemoteColumns(entry, notedTime, &pairs, &madeIDs);
    }

    for (uint32_t id : madeIDs) {
        GColumn* column = GetColumnFromID(id);
        if (column != nullptr && IsFromCalcColumnSource(column))
            SendMessageToID(column->m_dataSourceID, kMsgColumnDataChanged, nullptr);
    }
    if (!madeIDs.empty())
        SendMessageToID(kTypeAppBrain, kMsgAppNewDataObjects, &madeIDs);
    const bool allowNewGraph = GetStringNumberByKey(L"IDSX_REMOTE_ALLOW_GRAPH_CREATION", 1.0) == 1.0;
    GetCollectHost().EnsureColumnsAreGraphed(pairs, allowNewGraph);
    GetCollectHost().SetDocumentModified();
    m_temporaryRemoteData.clear();
}

void GKDXBrain::PlaceRemoteDocumentFile(const STemporaryRemoteData& entry, ColumnPairs* pairs) {
    const std::wstring path = entry.m_documentFile.GetPathName();
    if (!IsFileInTemporaryFolder(path)) {
        GTRACE(L"A device's document outside the temporary folder is not imported: " + path);
        return;
    }
    GDataWorld* world = FindDataWorld();
    uint32_t baseColumnID = 0;
    const std::vector<uint32_t> dataSetIDs = GetCollectHost().ImportDocumentDataSets(path, &baseColumnID);
    std::wstring baseName;
    if (GColumn* base = GetColumnFromID(baseColumnID))
        baseName = base->GetNameWithUnits();
    for (uint32_t dataSetID : dataSetIDs) {
        GDataSet* dataSet = world != nullptr ? world->GetDataSetByID(dataSetID) : nullptr;
        if (dataSet == nullptr) {
            GTRACE(L"An imported data set is gone: " + UnsignedLongToString(dataSetID));
            continue;
        }
        dataSet->SetName(world->MakeUniqueDataSetName(GetStringByKey(L"IDSX_TESSARO_REMOTE")));
        const std::vector<uint32_t> columnIDs = dataSet->GetColumnIDs(true);
        uint32_t independentID = 0;
        for (uint32_t id : columnIDs) {
            GColumn* column = dataSet->GetColumn(id);
            if (column != nullptr && !baseName.empty() && column->GetNameWithUnits() == baseName) {
                independentID = id;
                break;
            }
        }
        if (independentID == 0)
            continue;
        for (uint32_t id : columnIDs)
            if (id != independentID)
                pairs->emplace_back(independentID, id);
    }
    // A file that gave nothing (an import cancelled or refused) stays for another try.
    if (dataSetIDs.empty())
        GTRACE(L"Nothing was imported from the device's document: " + path);
    else if (!entry.m_documentFile.OSDeleteFile())
        GTRACE(L"The device's document could not be deleted: " + path);
}

// Placing the runs: the columns of one run, the file of a device's document.
void GKDXBrain::PlaceRemoteColumns(const STemporaryRemoteData& entry, int32_t notedTime, ColumnPairs* pairs,
                                   std::vector<uint32_t>* madeIDs) {
    GDataWorld* world = FindDataWorld();
    if (world == nullptr)
        return;
    world->RemoveEmptyAutoCreatedDataSet();
    GDataSet* dataSet = world->CreateDataSet(GetStringByKey(L"IDSX_TESSARO_REMOTE"));
    if (!Assert(dataSet != nullptr, kSourceFile, "PlaceRemoteColumns", __LINE__, L"No data set made"))
        return;
    dataSet->m_comments =
        ReplaceAllInString(GetStringByKey(L"IDSX_REMOTE_DATASET_COMMENTS"),
                           GetStringByKey(L"IDSX_REMOTE_DATASET_COMMENTS_SUB"), entry.m_name);
    uint32_t independentID = 0;
    GColumn* timeColumn = nullptr;
    std::vector<uint32_t> dependentIDs;
    for (size_t i = 0; i < entry.m_columns.size(); ++i) {
        const SRemoteColumnInfo& record = entry.m_columns[i];
        const bool hasValues = i < entry.m_values.size();
        if (!record.m_bComputed && !hasValues) {
            GTRACE(L"A stored column came without values and is left out: " + record.m_name);
            continue;
        }
        GColumn* column = record.m_bComputed ? dataSet->NewColumnFromNames(record.m_name, record.m_shortName,
                                                                           record.m_units, record.m_equation)
                                             : dataSet->CreateDefaultColumn();
        if (column == nullptr) {
            GTRACE(L"A stored column could not be made: " + record.m_name);
            continue;
        }
        column->m_bProtected = true;
        column->SetName(record.m_name, true);
        column->m_shortName = record.m_shortName;
        column->SetUnits(record.m_units);
        TakeDisplaySettings(record, column);
        if (record.m_bDependentColumn)
            dependentIDs.push_back(column->GetID());
        if (record.m_bIndependentColumn)
            independentID = column->GetID();
        madeIDs->push_back(column->GetID());
        if (record.m_bComputed)
            continue;

        std::vector<double> values = entry.m_values[i];
        if (record.m_bTimeColumn) {
            timeColumn = column;
            column->m_startCollectTime = notedTime;
            if (entry.m_startTime > std::numeric_limits<int32_t>::max()) {
                // A column keeps its start time in 32 bits: a later start would show a wrong date, so
                // the run keeps its times from its start only.
                GTRACE(L"A stored run's start time lies past what a column keeps; its times stay relative");
            } else if (entry.m_startTime > 0) {
                column->m_startTime = static_cast<int32_t>(entry.m_startTime);
                column->m_timeOfDayFormat = GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_DATE_AND_TIME");
                column->SetDataType(kDateAndTimeOfDay);
            } else if (entry.m_startTime < 0) {
                GTRACE(L"A negative start time of a stored run is passed over: " +
                       std::to_wstring(entry.m_startTime));
            }
            const int32_t timeUnit = GetTimeUnitsFromAbbreviation(record.m_units);
            if (timeUnit != kSecondsUnit)
                for (double& value : values)
                    value = ConvertSecondsToTimeUnits(value, timeUnit);
        }
        TransformStoredValues(record, timeColumn, values);
        column->SetValues(values, 0, 0xFFFF);
    }
    if (independentID == 0)
        return;
    for (uint32_t id : dependentIDs)
        if (id != independentID)
            pairs->emplace_back(independentID, id);
}
