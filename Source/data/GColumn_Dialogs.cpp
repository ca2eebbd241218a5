// What the column dialogs exchange with the data world: the calculated-column record read from and
// applied to a column, the options a new manual column starts with, the checks made before the
// dialogs are accepted, the point-symbol sizes and the sensor column a computed column depends on.

#include "data/GColumn.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GCalcColumnSource.h"
#include "data/GDataSet.h"
#include "data/GDataSource.h"
#include "data/GDataWorld.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SColumnOptions.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kSourceFile = "GColumn";

constexpr int32_t kPointSizeSteps = 5;

// Sequences longer than this are refused; longer than the warning count the user is asked first.
constexpr double kMaxGeneratedRows = 1000000.0;
constexpr double kWarnGeneratedRows = 35000.0;

GDataWorld* DataWorld() {
    return dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
}

// The name a dialog may give: not empty and free of the separator and double quotes. Shows why not
// and answers false.
bool CheckNewName(const std::wstring& name) {
    if (name.empty()) {
        MessageBox(GetStringByKey(L"IDSX_EMPTY_NAME_ERROR"));
        return false;
    }
    if (ContainsSeparatorOrQuote(name)) {
        MessageBox(GetStringByKey(L"IDSX_ILLEGAL_CHARACTER_ERROR"));
        return false;
    }
    return true;
}

void ShowNameClash(const std::wstring& name) {
    MessageBox(ReplaceAllInString(GetStringByKey(L"IDSX_NAMES_MUST_BE_UNIQUE_ERROR"),
                                  GetStringByKey(L"IDSX_NAMES_MUST_BE_UNIQUE_ERROR_SUB"), name));
}

// Another column than the one renamed holds the name in the data set.
bool NameTakenInDataSet(GDataSet* dataSet, const std::wstring& name, const GColumn* renamed) {
    if (!dataSet)
        return false;
    GColumn* holder = dataSet->GetColumnByName(name);
    return holder != nullptr && holder != renamed;
}

// The IDs a column record carries for its dialog (edited columns or target data sets).
uint32_t RecordID(double number) {
    return (number >= 0 && number <= 4294967295.0) ? static_cast<uint32_t>(number) : 0;
}

int32_t CheckDataSetChoice(bool createNew, const std::wstring& newName, size_t checkedCount) {
    if (createNew)
        return CheckNewName(newName) ? 0 : 1;
    if (checkedCount == 0) {
        MessageBox(GetStringByKey(L"IDSX_MUST_CHECK_A_DATASET"));
        return 2;
    }
    return 0;
}

// The generate settings of a manual column record; 0 when they can be used (steps after the name
// checks and the question about existing values).
int32_t CheckGenerateSettings(const SColumnOptions& options) {
    const int32_t type = options.m_generateType;
    if (type == 1) {
        if (!std::isfinite(options.m_generateStart)) {
            MessageBox(GetStringByKey(L"IDSX_ERROR_NUMERICFILL_NAN"));
            return 7;
        }
        return 0;
    }
    if (type >= 2 && type <= 5) {
        if (options.m_number == 0) {
            MessageBox(GetStringByKey(L"IDSX_ERROR_NUMBER_NOT_POSITIVE"));
            return 7;
        }
        return 0;
    }
    if (type != 0)
        return 0;

    const double start = options.m_generateStart;
    const double end = options.m_generateEnd;
    const double increment = options.m_generateIncrement;
    int32_t field = 0;
    if (const wchar_t* refusal = GetSequenceSettingsRefusal(start, end, increment, &field)) {
        MessageBox(GetStringByKey(refusal));
        return field;
    }
    // The generator fits the increment's sign to the direction, so the count does too.
    double rows = 0.0;
    GetSequenceCellCount(start, end, increment, &rows);
    if (rows > kMaxGeneratedRows) {
        MessageBox(ReplaceAllInString(GetStringByKey(L"IDSX_TOO_MANY_CELLS"),
                                      GetStringByKey(L"IDSX_TOO_MANY_CELLS_SUB"), FormatNumber(rows, 0, 0)));
        return 6;
    }
    if (rows > kWarnGeneratedRows) {
        const std::wstring question =
            ReplaceAllInString(GetStringByKey(L"IDSX_WARNING_A_LOT_OF_CELLS"),
                               GetStringByKey(L"IDSX_WARNING_A_LOT_OF_CELLS_SUB"), FormatNumber(rows, 0, 0));
        if (!YesNo(question))
            return 6;
    }
    return 0;
}

} // namespace

SCalcColumnDlgOptions GetCalcColumnMultiDlgOptions(GColumn* column) {
    SCalcColumnDlgOptions options;
    options.m_name.clear();
    options.m_shortName.clear();
    options.m_units.clear();
    options.m_equation.clear();
    options.m_newDataSetName.clear();
    if (!Assert(column != nullptr, kSourceFile, "GetCalcColumnMultiDlgOptions", __LINE__))
        return options;
    GDataWorld* world = DataWorld();

    options.m_name = column->GetName();
    options.m_shortName = column->m_shortName;
    options.m_units = column->GetUnits();

    // A column computed from a sensor column of the latest run follows that sensor.
    options.m_bIndependentOfSensors = true;
    GDataSet* latest = world ? world->GetDataSetByID(world->GetLatestDataSetID()) : nullptr;
    if (latest) {
        for (uint32_t id : latest->GetColumnIDs(true)) {
            GColumn* candidate = latest->GetColumn(id);
            if (!Assert(candidate != nullptr, kSourceFile, "GetCalcColumnMultiDlgOptions", __LINE__))
                continue;
            if (candidate->m_bSensorColumn && column->DependsOnColumn(candidate->GetID()))
                options.m_bIndependentOfSensors = false;
        }
    }

    options.m_bShowLiveReadout = column->GetShowLiveReadout();
    if (IsFromCalcColumnSource(column)) {
        if (auto* source = dynamic_cast<GCalcColumnSource*>(column->GetDataSource()))
            options.m_equation = source->GetEquationString();
    }

    // A record of an existing column adds nothing to other data sets; its own set is the destination.
    options.m_bAddToAllSimilarDataSets = false;
    GDataSet* parent = world ? world->GetParentDataSet(column->GetID()) : nullptr;
    options.m_destinationDataSetID = parent ? parent->GetID() : 0;

    SColumnDisplayOptions& display = options.m_displayOptions;
    display = column->GetDisplayOptions();
    display.m_pointColumnNames.clear();
    display.m_errorColumnNames.clear();
    display.m_pointColumnIndex = -1;
    display.m_errorColumnIndex = -1;
    if (world) {
        int32_t index = 0;
        for (uint32_t id : GetColumnIDsBelow(world)) {
            GColumn* listed = GetColumnFromID(id);
            const std::wstring name = listed ? listed->GetFullName() : std::wstring();
            display.m_pointColumnNames.push_back(name);
            display.m_errorColumnNames.push_back(name);
            if (id == column->m_pointColumnID)
                display.m_pointColumnIndex = index;
            if (id == column->m_errorColumnID)
                display.m_errorColumnIndex = index;
            ++index;
        }
    }

    options.m_targetDataSets.clear();
    options.m_bCreateNewDataSet = false;
    options.m_newDataSetName = GetStringByKey(L"IDSX_BLANK");
    return options;
}

bool SetCalcColumnMultiDlgOptions(GColumn* column, const SCalcColumnDlgOptions& options) {
    if (!Assert(column != nullptr, kSourceFile, "SetCalcColumnMultiDlgOptions", __LINE__))
        return false;
    bool changed = column->SetDisplayOptions(options.m_displayOptions);

    column->SuspendBroadcasts();
    if (options.m_bUseName && options.m_name != column->GetName()) {
        column->SetName(options.m_name, true);
        changed = true;
    }
    if (options.m_bUseShortName && options.m_shortName != column->m_shortName) {
        column->m_shortName = options.m_shortName;
        column->m_bModified = true;
        changed = true;
    }
    if (options.m_bUseUnits && options.m_units != column->GetUnits()) {
        column->SetUnits(options.m_units);
        changed = true;
    }
    if (options.m_bUseShowLiveReadout)
        column->SetShowLiveReadout(options.m_bShowLiveReadout);

    auto* source =
        IsFromCalcColumnSource(column) ? dynamic_cast<GCalcColumnSource*>(column->GetDataSource()) : nullptr;
    if (source && options.m_bUseEquation && options.m_equation != source->GetEquationString()) {
        source->SetEquationString(options.m_equation);
        column->ResumeBroadcasts();
        source->Message(kMsgSourceGenerateData, nullptr);
    } else {
        column->ResumeBroadcasts();
    }

    if (changed)
        column->Broadcast(kMsgColumnOptionsChanged, column);
    return changed;
}

const wchar_t* GetSequenceSettingsRefusal(double start, double end, double increment, int32_t* field) {
    struct SRule {
        bool refused;
        const wchar_t* key;
        int32_t field;
    };
    // An increment typed with the sign that leads away from the end is refused rather than turned.
    const SRule rules[] = {
        {!std::isfinite(start), L"IDSX_ERROR_START_NAN", 4},
        {!std::isfinite(end), L"IDSX_ERROR_END_NAN", 5},
        {!std::isfinite(increment), L"IDSX_ERROR_INCREMENT_NAN", 3},
        {increment == 0.0, L"IDSX_ERROR_ZERO_INCREMENT", 3},
        {start == end, L"IDSX_ERROR_START_SAME_AS_END", 4},
        {(end - start) * increment<0, end> start ? L"IDSX_ERROR_INCREMENT_UP" : L"IDSX_ERROR_INCREMENT_DOWN",
         3},
    };
    for (const SRule& rule : rules) {
        if (rule.refused) {
            if (field)
                *field = rule.field;
            return rule.key;
        }
    }
    return nullptr;
}

uint32_t GetSequenceCellCount(double start, double end, double increment, double* rows) {
    if (rows)
        *rows = 0.0;
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(increment) || increment == 0.0)
        return 0;
    const double count = std::fabs(start - end) / std::fabs(increment) + 1.0;
    if (rows)
        *rows = count;
    if (!(count < kMaxGeneratedRows))
        return static_cast<uint32_t>(kMaxGeneratedRows);
    // Steps that land on the end but for rounding count it, as the generator does (0 to 0.3 by 0.1
    // makes four rows).
    const double span = count - 1.0;
    return static_cast<uint32_t>(std::floor(span + 1e-9 * std::max(1.0, span))) + 1u;
}

SColumnOptions GetNewDefaultManualColumnOptions() {
    // A new column carries the options of the column made last.
    GColumn temporary(GetObjectByID(kTypeAppBrain));
    SColumnOptions options = temporary.GetColumnOptions();

    std::vector<GXColor> usedColors;
    bool usedStyles[kPointStyleCount] = {};
    if (GDataWorld* world = DataWorld()) {
        for (uint32_t id : world->GetColumnIDs()) {
            GColumn* column = GetColumnFromID(id);
            if (!Assert(column != nullptr, kSourceFile, "GetNewDefaultManualColumnOptions", __LINE__))
                continue;
            GDataSet* dataSet = world->GetParentDataSet(id);
            if (!Assert(dataSet != nullptr, kSourceFile, "GetNewDefaultManualColumnOptions", __LINE__))
                continue;
            if (!dataSet->m_bShowInDataBrowser)
                continue;
            usedColors.push_back(column->m_color);
            if (column->m_pointStyle >= 0 && column->m_pointStyle < kPointStyleCount)
                usedStyles[column->m_pointStyle] = true;
        }
    }

    for (uint32_t n = 0; n < kColumnColorSequenceLength; ++n) {
        const GXColor candidate = GetColumnSequenceColor(n);
        bool used = false;
        for (const GXColor& color : usedColors)
            used = used || AreColorsEqual(color, candidate);
        if (!used) {
            options.m_displayOptions.m_color = candidate;
            break;
        }
    }
    for (int32_t style = 0; style < kPointStyleCount; ++style) {
        if (!usedStyles[style]) {
            options.m_displayOptions.m_pointStyle = style;
            break;
        }
    }
    return options;
}

int32_t ValidateManualColumnOptions(const SColumnOptions& options) {
    if (options.m_bUseName) {
        if (!CheckNewName(options.m_name))
            return 1;
        GDataWorld* world = DataWorld();
        bool clash = false;
        for (double number : options.m_dialogNumbers) {
            const uint32_t id = RecordID(number);
            if (options.m_bEdit) {
                GColumn* edited = GetColumnFromID(id);
                GDataSet* owner = (world && edited) ? world->GetParentDataSet(id) : nullptr;
                clash = NameTakenInDataSet(owner, options.m_name, edited);
            } else {
                clash =
                    NameTakenInDataSet(world ? world->GetDataSetByID(id) : nullptr, options.m_name, nullptr);
            }
            if (clash)
                break;
        }
        if (clash) {
            ShowNameClash(options.m_name);
            return 1;
        }
        if (options.m_bUseShortName && options.m_shortName.size() > options.m_name.size() &&
            !YesNo(GetStringByKey(L"IDSX_SHORT_NAME_TOO_LONG")))
            return 2;
    }

    if (!options.m_bUseGenerate || !options.m_bGenerateValues)
        return 0;

    // The settings are checked first: a refused value asks nothing. Generated values then replace
    // what the columns hold (struck-out rows and texts included): ask once, naming every column that
    // loses rows when more than one column is edited.
    if (const int32_t refused = CheckGenerateSettings(options))
        return refused;
    if (options.m_bEdit) {
        std::vector<uint32_t> holding;
        for (double number : options.m_dialogNumbers) {
            const GColumn* edited = GetColumnFromID(RecordID(number));
            bool hasRows = false;
            for (uint32_t row = 0; edited != nullptr && row < edited->GetNumRows() && !hasRows; ++row)
                hasRows = edited->GetCellStatus(row) != kCellBlank;
            if (hasRows)
                holding.push_back(edited->GetID());
        }
        if (options.m_dialogNumbers.size() > 1) {
            if (!GDataWorld::ConfirmChangingAlso(L"IDSX_GENERATE_WILL_WIPEOUT_COLUMNS", holding))
                return 8;
        } else if (!holding.empty() && !YesNo(GetStringByKey(L"IDSX_GENERATE_WILL_WIPEOUT_DATA"))) {
            return 8;
        }
    }
    return 0;
}

int32_t ValidateDataSetChoice(const SColumnOptions& options) {
    return CheckDataSetChoice(options.m_bDialogFlag, options.m_dialogText, options.m_dialogNumbers.size());
}

int32_t ValidateDataSetChoice(const SCalcColumnDlgOptions& options) {
    return CheckDataSetChoice(options.m_bCreateNewDataSet, options.m_newDataSetName,
                              options.m_targetDataSets.size());
}

int32_t ValidateErrorBarOptions(const SColumnDisplayOptions& options) {
    int32_t answer = 0;
    if (options.m_bUseErrorValue && !std::isfinite(options.m_errorValue)) {
        MessageBox(GetStringByKey(L"IDSX_COLUMN_OPTION_ERROR_VALUE_BAD"));
        answer = 3;
    }
    if (options.m_bUseErrorCalculations && !options.m_bErrorFixed && !options.m_bErrorConstant &&
        !YesNo(GetStringByKey(L"IDSX_WARNING_SET_TO_FIXED")))
        return 1;
    return answer;
}

double GetPointSymbolSize(int32_t step) {
    double sizes[kPointSizeSteps];
    const uint32_t first = GetStringIndexByKey(L"IDSX_PP_SIZE_SIZE0");
    for (int32_t i = 0; i < kPointSizeSteps; ++i) {
        const double size = StringToDouble(GetStringByIndex(first + static_cast<uint32_t>(i)));
        sizes[i] = std::isfinite(size) ? size : 0.1;
    }
    // A step read from a document may lie outside the table: the nearest step stands in.
    if (step < 0 || step >= kPointSizeSteps) {
        GTRACE(L"Point size step out of range: " + std::to_wstring(step));
        step = step < 0 ? 0 : kPointSizeSteps - 1;
    }
    return sizes[step];
}

GColumn* GetDependentSensorColumn(GColumn* column, bool includeInputColumns) {
    if (!column)
        return nullptr;
    for (uint32_t id : GetDependentColumnIDs(column, false)) {
        GColumn* input = GetColumnFromID(id);
        if (!Assert(input != nullptr, kSourceFile, "GetDependentSensorColumn", __LINE__))
            continue;
        if (input->m_bSensorColumn || (includeInputColumns && input->m_bSensorInputColumn))
            return input;
    }
    return nullptr;
}
