// Editing columns through their dialogs: the columns' settings are merged into one record (a setting
// on which they differ loses its use flag, so the dialog shows it as mixed and leaves it alone), the
// dialog runs on it, and after OK one undo step is recorded and the record is applied to each column
// (the step goes again when that changed nothing).

#include "data/GDataWorld.h"

#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SColumnOptions.h"

#include <cmath>

namespace {

// Runs the settings dialogs for one or many columns of three kinds: manual, calculated, and FFT or
// histogram. EditColumn and EditColumns sort columns by the source that computes them and hand ID
// lists to the three editors. Each editor starts from the first column's settings, folds the
// others in through the merge functions, shows the dialog and applies the result. Columns are
// looked up again by ID after the dialog, so pointers taken before it are not used to apply
// anything.
const char* const kSourceFile = "GDataWorld";

// Which dialog a merge is for: each compares its own set of display settings.
enum class EColumnDialog { kManual, kCalculated, kFFTHist };

bool SameColorValue(const GXColor& a, const GXColor& b) {
    // The standard index counts as well, so two colours with equal components but different
    // indexes are treated as mixed.
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha &&
           a.standardIndex == b.standardIndex;
}

// Clears the use flag when the values differ.
template <typename T> void Merge(bool& useFlag, const T& merged, const T& other) {
    // The flag can only go from on to off, and the merged value stays the first column's. For
    // precisions 2, 2 and 3 it is still on after the second column and off after the third, with 2
    // left in the record.
    if (!(merged == other))
        useFlag = false;
}

void MergeDisplayOptions(SColumnDisplayOptions& merged, const SColumnDisplayOptions& other,
                         EColumnDialog dialog) {
    // FFT and histogram columns skip the point settings taken from a column and the automatic and
    // scientific number formats; differences there leave the use flags as they were.
    const bool notFFTHist = dialog != EColumnDialog::kFFTHist;
    Merge(merged.m_bUsePointStyle, merged.m_pointStyle, other.m_pointStyle);
    Merge(merged.m_bUsePointInterval, merged.m_pointInterval, other.m_pointInterval);
    Merge(merged.m_bUsePointIntervalAuto, merged.m_bPointIntervalAuto, other.m_bPointIntervalAuto);
    if (notFFTHist) {
        Merge(merged.m_bUsePointIntervalFromColumn, merged.m_bPointIntervalFromColumn,
              other.m_bPointIntervalFromColumn);
        Merge(merged.m_bUsePointColumn, merged.m_pointColumnNames, other.m_pointColumnNames);
    }
    if (!SameColorValue(merged.m_color, other.m_color))
        merged.m_bUseColor = false;
    Merge(merged.m_bUsePrecisionDecimal, merged.m_bPrecisionDecimal, other.m_bPrecisionDecimal);
    Merge(merged.m_bUsePrecision, merged.m_precision, other.m_precision);
    if (notFFTHist) {
        Merge(merged.m_bUseAutomaticDecimal, merged.m_bAutomaticDecimal, other.m_bAutomaticDecimal);
        Merge(merged.m_bUseForceScientific, merged.m_bForceScientific, other.m_bForceScientific);
    }
    Merge(merged.m_bUseErrorCalculationsFlag, merged.m_bUseErrorCalculations, other.m_bUseErrorCalculations);
    Merge(merged.m_bUseErrorFixed, merged.m_bErrorFixed, other.m_bErrorFixed);
    Merge(merged.m_bUseErrorConstant, merged.m_bErrorConstant, other.m_bErrorConstant);
    // NaN differs from every value, itself included.
    if (!(merged.m_errorValue == other.m_errorValue))
        merged.m_bUseErrorValue = false;
    Merge(merged.m_bUseErrorColumn, merged.m_errorColumnNames, other.m_errorColumnNames);
}

// Folds one more column into the record. It is called once for each column after the first, so
// whatever it switches off has to stay off in later calls.
void MergeManualOptions(SColumnOptions& merged, const SColumnOptions& other) {
    Merge(merged.m_bUseName, merged.m_name, other.m_name);
    Merge(merged.m_bUseShortName, merged.m_shortName, other.m_shortName);
    Merge(merged.m_bUseUnits, merged.m_units, other.m_units);
    Merge(merged.m_bUseProtected, merged.m_bProtected, other.m_bProtected);
    Merge(merged.m_bUseDataType, merged.m_dataType, other.m_dataType);
    // One flag stands for all seven generator settings, so a difference in any of them makes the
    // whole group mixed. The limits and the increment are compared through a negated ==, which
    // makes NaN count as different.
    if (merged.m_bGenerateValues != other.m_bGenerateValues ||
        merged.m_generateType != other.m_generateType || !(merged.m_generateStart == other.m_generateStart) ||
        !(merged.m_generateEnd == other.m_generateEnd) ||
        !(merged.m_generateIncrement == other.m_generateIncrement) ||
        merged.m_nameStart != other.m_nameStart || merged.m_number != other.m_number)
        merged.m_bUseGenerate = false;
    MergeDisplayOptions(merged.m_displayOptions, other.m_displayOptions, EColumnDialog::kManual);

    // A single column that is not editable makes the whole selection so, in the record and in its
    // display part.
    if (!other.m_bUserEditable) {
        merged.m_bUserEditable = false;
        merged.m_displayOptions.m_bUserEditable = false;
    }
    // Locks add up: one column with a locked name or locked units locks that field for all of
    // them.
    merged.m_bNameLocked = merged.m_bNameLocked || other.m_bNameLocked;
    merged.m_bUnitsLocked = merged.m_bUnitsLocked || other.m_bUnitsLocked;
    // The sensor's name and conversions are offered for a single column only.
    merged.m_bHasSensor = false;
    // The units may be converted only when every column offers the same conversions from the same
    // units. (The flag between the units and the protected pair is the record's units-conversion flag.)
    if (merged.m_conversionNames.empty() && !other.m_conversionNames.empty())
        merged.m_conversionNames = other.m_conversionNames;
    merged.m_bEnableProtected =
        (merged.m_conversionNames.empty() && other.m_conversionNames.empty()) ||
        (merged.m_conversionNames == other.m_conversionNames && merged.m_units == other.m_units);
}

void MergeCalcOptions(SCalcColumnDlgOptions& merged, const SCalcColumnDlgOptions& other,
                      const GColumn* column) {
    Merge(merged.m_bUseName, merged.m_name, other.m_name);
    Merge(merged.m_bUseShortName, merged.m_shortName, other.m_shortName);
    Merge(merged.m_bUseUnits, merged.m_units, other.m_units);
    Merge(merged.m_bUseEquation, merged.m_equation, other.m_equation);
    Merge(merged.m_bUseShowLiveReadout, merged.m_bShowLiveReadout, other.m_bShowLiveReadout);
    MergeDisplayOptions(merged.m_displayOptions, other.m_displayOptions, EColumnDialog::kCalculated);
    // Whether the column is editable is asked of the column itself, which is why it is passed in
    // beside its options.
    if (!column->m_bUserEditable)
        merged.m_displayOptions.m_bUserEditable = false;
    // Holds only while it holds for every merged column.
    if (!other.m_bIndependentOfSensors)
        merged.m_bIndependentOfSensors = false;
}

// The live columns the IDs name, in order; IDs that name none are passed over, with a report when
// the function asks for one.
std::vector<GColumn*> NamedColumns(const std::vector<uint32_t>* ids, const char* reportingFunction) {
    std::vector<GColumn*> columns;
    if (!ids)
        return columns;
    for (uint32_t id : *ids) {
        GColumn* column = GetColumnFromID(id);
        // Without a function name the Assert is skipped and an unknown ID passes in silence; with
        // one, it is reported and then passed over.
        if (reportingFunction && !Assert(column != nullptr, kSourceFile, reportingFunction, __LINE__))
            continue;
        if (column)
            columns.push_back(column);
    }
    return columns;
}

// At least two of the columns belong to one data set.
bool ShareADataSet(const GDataWorld* world, const std::vector<GColumn*>& columns) {
    if (columns.size() < 2)
        return false;
    // Stops at the first data set met twice: columns from sets A, B and A give true at the third.
    // Columns without a data set are ignored, so two of them do not count as sharing one.
    std::vector<const GDataSet*> seen;
    for (GColumn* column : columns) {
        const GDataSet* dataSet = world->GetParentDataSet(column->GetID());
        if (!dataSet)
            continue;
        for (const GDataSet* other : seen) {
            if (other == dataSet)
                return true;
        }
        seen.push_back(dataSet);
    }
    return false;
}

bool IsCalculatedColumn(const GColumn* column) {
    return IsFromCalcColumnSource(column);
}

bool IsFFTHistColumn(const GColumn* column) {
    return IsFromFFTSource(column) || IsFromHistogramSource(column);
}

// One undo step for the column options; the application controller must exist.
void RecordColumnOptionsUndo(const char* function) {
    Assert(GetDataHost().RecordUndo(GetStringByKey(L"IDSX_CURRENTCOLUMNOPTIONS"), true, false), kSourceFile,
           function, __LINE__);
}

} // namespace

void GDataWorld::EditColumn(const uint32_t* columnID) {
    GColumn* column = columnID ? GetColumnFromID(*columnID) : nullptr;
    if (!Assert(column != nullptr, kSourceFile, "EditColumn", __LINE__))
        return;
    // Even a single column goes through the list editors, where the merge loop then has nothing to
    // do and the use flags stay as the column gave them.
    const std::vector<uint32_t> ids{column->GetID()};
    if (IsCalculatedColumn(column))
        EditCalculatedColumns(&ids);
    else if (IsFFTHistColumn(column))
        EditFFTHistColumns(&ids);
    else
        EditManualColumns(&ids);
}

void GDataWorld::EditColumns(const std::vector<uint32_t>* columnIDs) {
    // The groups hold IDs and not pointers because up to three dialogs run one after the other,
    // and a column may be gone by the time its own dialog is due.
    std::vector<uint32_t> manual;
    std::vector<uint32_t> calculated;
    std::vector<uint32_t> fftHist;
    for (GColumn* column : NamedColumns(columnIDs, "EditColumns")) {
        if (IsCalculatedColumn(column))
            calculated.push_back(column->GetID());
        else if (IsFFTHistColumn(column))
            fftHist.push_back(column->GetID());
        else
            manual.push_back(column->GetID());
    }
    // An empty group opens no dialog, since each editor returns at once when it finds no columns.
    // Cancelling one dialog does not keep the next from opening, and each accepted one records its
    // own undo step.
    EditManualColumns(&manual);
    EditCalculatedColumns(&calculated);
    EditFFTHistColumns(&fftHist);
}

void GDataWorld::EditManualColumns(const std::vector<uint32_t>* columnIDs) {
    const std::vector<GColumn*> columns = NamedColumns(columnIDs, nullptr);
    if (columns.empty())
        return;
    // Fetched before the dialog and given back at the end, because the data browser is rebuilt in
    // between.
    SDataBrowserSelection selection;
    SendAppMessage(kMsgAppGetSelection, &selection);

    SColumnOptions merged = columns.front()->GetColumnOptions();
    merged.m_bEdit = true;
    for (size_t i = 1; i < columns.size(); ++i)
        MergeManualOptions(merged, columns[i]->GetColumnOptions());

    // The record's flag after the protected pair carries the same-data-set flag, its numbers the
    // edited columns.
    merged.m_bEnableGenerate = ShareADataSet(this, columns);
    // The record came from the first column, so numbers it may have brought along are dropped
    // before the edited IDs go in.
    merged.m_dialogNumbers.clear();
    for (GColumn* column : columns)
        merged.m_dialogNumbers.push_back(column->GetID());
    // Switched off after the merge, which still has to compare the columns' own values. From here
    // on, values are generated only if the dialog switches this on again.
    merged.m_bGenerateValues = false;
    if (!OSManualColumnDialog(merged))
        return;

    RecordColumnOptionsUndo("EditManualColumns");
    // The IDs travel as doubles in the record, so their range is checked before the cast; a number
    // that is no valid ID is passed over.
    for (double number : merged.m_dialogNumbers) {
        // The dialog may have run a command that deleted a column: look each one up again.
        const bool isID = number >= 0 && number <= 4294967295.0;
        if (GColumn* column = isID ? GetColumnFromID(static_cast<uint32_t>(number)) : nullptr) {
            column->SetColumnOptions(merged);
            GetDataHost().TakeCollectionColumnHeader(*column);
        }
    }
    // Has to follow the last change to a column, since only then can it be told whether the step
    // holds a difference.
    GetDataHost().DiscardUndoIfUnchanged();
    // The rebuild comes before the selection is set, so that the selection applies to the new
    // browser content.
    SendAppMessage(kMsgAppRebuildDataBrowser, nullptr);
    SendAppMessage(kMsgAppSetSelection, &selection);
}

void GDataWorld::EditCalculatedColumns(const std::vector<uint32_t>* columnIDs) {
    std::vector<GColumn*> columns;
    for (GColumn* column : NamedColumns(columnIDs, nullptr)) {
        // FFT and histogram columns are accepted here too; manual columns in the list are dropped
        // without a report.
        if (IsCalculatedColumn(column) || IsFFTHistColumn(column))
            columns.push_back(column);
    }
    if (columns.empty())
        return;
    SDataBrowserSelection selection;
    SendAppMessage(kMsgAppGetSelection, &selection);

    SCalcColumnDlgOptions merged = GetCalcColumnMultiDlgOptions(columns.front());
    merged.m_bEdit = true;
    for (size_t i = 1; i < columns.size(); ++i)
        MergeCalcOptions(merged, GetCalcColumnMultiDlgOptions(columns[i]), columns[i]);
    // Filled in after the merge, since both this flag and the ID list describe the selection as a
    // whole and not any one column.
    merged.m_bSameDataSet = ShareADataSet(this, columns);
    merged.m_editedColumnIDs.clear();
    for (GColumn* column : columns)
        merged.m_editedColumnIDs.push_back(column->GetID());
    if (!OSCalculatedColumnDialog(merged))
        return;

    RecordColumnOptionsUndo("EditCalculatedColumns");
    for (uint32_t id : merged.m_editedColumnIDs) {
        GColumn* column = GetColumnFromID(id);
        if (!column)
            continue;
        const SCalcColumnDlgOptions options = merged;
        SetCalcColumnMultiDlgOptions(column, options);
        // Fetched after the new options are applied, so the inputs read below are those of the
        // edited equation. A column that fails the test keeps its new options and only misses the
        // linking.
        auto* source = dynamic_cast<GCalcColumnSource*>(column->GetDataSource());
        if (!Assert(source != nullptr && IsCalculatedColumn(column), kSourceFile, "EditCalculatedColumns",
                    __LINE__))
            continue;
        // A changed equation may name other columns: keep the links both ways.
        source->AddListener(column->GetID());
        // Changes travel from an input column to the source and from there to the computed column.
        // Without these links a column newly named in the equation could change and the result
        // would not follow.
        for (uint32_t inputID : source->GetInputIDs()) {
            GColumn* input = GetColumnFromID(inputID);
            if (!input)
                continue;
            input->AddListener(source->GetID());
            // The source also listens to the data set that holds the input, not just to the input
            // itself.
            if (GDataSet* dataSet = GetParentDataSet(inputID))
                dataSet->AddListener(source->GetID());
        }
    }
    GetDataHost().DiscardUndoIfUnchanged();
    SendAppMessage(kMsgAppRebuildDataBrowser, nullptr);
    SendAppMessage(kMsgAppSetSelection, &selection);
}

void GDataWorld::EditFFTHistColumns(const std::vector<uint32_t>* columnIDs) {
    const std::vector<GColumn*> columns = NamedColumns(columnIDs, "EditFFTHistColumns");
    if (columns.empty())
        return;
    // These columns are edited through their display options alone; name, units and equation do
    // not enter the record.
    SColumnDisplayOptions merged = columns.front()->GetDisplayOptions();
    for (size_t i = 1; i < columns.size(); ++i)
        MergeDisplayOptions(merged, columns[i]->GetDisplayOptions(), EColumnDialog::kFFTHist);
    // Unlike the other two records, this one carries no column list, so the IDs are kept here
    // across the dialog.
    std::vector<uint32_t> ids;
    for (GColumn* column : columns)
        ids.push_back(column->GetID());
    if (!OSFFTHistColumnOptionsDialog(merged))
        return;

    RecordColumnOptionsUndo("EditFFTHistColumns");
    for (uint32_t id : ids) {
        GColumn* column = GetColumnFromID(id);
        if (!column)
            continue;
        const SColumnDisplayOptions options = merged;
        column->SetDisplayOptions(options);
        // Sent after the options are in place, so that listeners reading the column find the new
        // ones.
        column->Broadcast(kMsgColumnOptionsChanged, column);
    }
    // This editor neither rebuilds the data browser nor touches its selection.
    GetDataHost().DiscardUndoIfUnchanged();
}
