// New calculated column: the dialog's record is prepared with a name free in every offered data set,
// and on OK the column and its source are made in the chosen data set and, when asked, in every
// similar one.
#include "data/GDataWorld.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/GDataWorld_NewColumns.h"
#include "data/GSourceServer.h"
#include "data/OSClipboard.h"
#include "data/SCalcColumnDlgOptions.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// True when every wanted name occurs in names; order and extra names don't matter, and an empty
// wanted list is always satisfied.
bool HoldsAllNames(const std::vector<std::wstring>& names, const std::vector<std::wstring>& wanted) {
    return std::all_of(wanted.begin(), wanted.end(), [&names](const std::wstring& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    });
}

} // namespace

// Finds the other data sets that could take the same calculated column. A null pointer or an ID
// that names no data set asserts and gives an empty list. The data set itself is left out, so a
// caller that wants it too has to add it.
std::vector<uint32_t> GDataWorld::GetSimilarDataSets(const uint32_t* dataSetID) const {
    std::vector<uint32_t> similar;
    const GDataSet* set = dataSetID != nullptr ? GetDataSetByID(*dataSetID) : nullptr;
    if (!Assert(set != nullptr, "GDataWorld", "GetSimilarDataSets", __LINE__, L""))
        return similar;
    const std::vector<std::wstring> names = set->GetColumnNames(false, false);
    for (GStdObject* child : GetChildList()) {
        auto* other = dynamic_cast<GDataSet*>(child);
        if (other == nullptr || other == set)
            continue;
        // A histogram or FFT data set matches only its own kind, and one shown in the data browser
        // never matches one that isn't.
        if (other->m_bHistogram != set->m_bHistogram || other->m_bFFT != set->m_bFFT ||
            other->m_bShowInDataBrowser != set->m_bShowInDataBrowser)
            continue;
        // The test runs one way: for a set with columns X and Y, a set with X, Y and Z is similar,
        // but starting from the larger set the smaller one is not.
        if (HoldsAllNames(other->GetColumnNames(false, false), names))
            similar.push_back(other->GetID());
    }
    return similar;
}

// Answers 0 whether the dialog was confirmed or cancelled; the outcome goes to
// RunNewColumnsCommand through the lambda's result.
int32_t GDataWorld::NewCalculatedColumn() {
    RunNewColumnsCommand(this, [&](SNewColumns& added) {
        SCalcColumnDlgOptions options;
        options.m_targetDataSets = GetVisibleDataSetIDs();
        Assert(!options.m_targetDataSets.empty(), "GDataWorld", "NewCalculatedColumn", __LINE__, L"");

        const std::wstring baseName = GetStringByKey(L"IDSX_CALC_COLUMN");
        std::wstring name = baseName;
        // Each data set starts from the name the one before it settled on, so a number added for
        // one is carried on to the next.
        for (uint32_t id : options.m_targetDataSets)
            if (const GDataSet* set = GetDataSetByID(id))
                name = set->MakeUniqueName(name, std::wstring());
        options.m_name = name;

        SColumnDisplayOptions& display = options.m_displayOptions;
        display.m_pointColumnNames.clear();
        display.m_errorColumnNames.clear();
        display.m_pointColumnIndex = -1;
        display.m_errorColumnIndex = -1;
        for (uint32_t id : GetColumnIDsBelow(this)) {
            if (const GColumn* column = GetColumnFromID(id)) {
                display.m_pointColumnNames.push_back(column->GetFullName());
                display.m_errorColumnNames.push_back(column->GetFullName());
            }
        }

        // A numbered name numbers the short name alike.
        options.m_shortName = GetStringByKey(L"IDSX_CALC_COLUMN_SHORT_NAME");
        // The tail past the base name is taken by length, which relies on the name still starting
        // with the base: "Calc" grown to "Calc 2" adds " 2" to the short name.
        if (name.size() > baseName.size())
            options.m_shortName += name.substr(baseName.size());

        if (!options.m_targetDataSets.empty())
            GetNewColumnLook(display.m_color, display.m_pointStyle, options.m_targetDataSets.front());
        if (options.m_targetDataSets.size() > 1) {
            // Every new column then chooses its own look in its data set.
            display.m_bUseColor = false;
            // While both flags are false, NewCalculatedColumnFromOptions does not copy the one
            // look in the options over each column's own.
            display.m_bUsePointStyle = false;
        }

        options.m_bEdit = false;
        if (OSCalculatedColumnDialog(options)) {
            // Recorded after OK and before the first column is made, so cancelling adds no undo
            // step and one step covers all the targets.
            Assert(GetDataHost().RecordUndo(GetStringByKey(L"IDSX_NEWCALCULATEDCOLUMN"), true, false),
                   "GDataWorld", "NewCalculatedColumn", __LINE__, L"");

            const uint32_t destination = options.m_destinationDataSetID;
            std::vector<uint32_t> targets;
            // The destination comes from the dialog: one that names no data set gets no column.
            if (options.m_bAddToAllSimilarDataSets && GetDataSetByID(destination) != nullptr)
                targets = GetSimilarDataSets(&destination);
            // GetSimilarDataSets leaves the destination out, so adding it here gives it one
            // column, not two: with 4 and 7 similar to 2, the targets are 4, 7, 2.
            targets.push_back(destination);

            for (uint32_t id : targets) {
                GDataSet* set = GetDataSetByID(id);
                if (set == nullptr)
                    continue;
                const SCalcColumnDlgOptions copy = options;
                GColumn* column = set->NewCalculatedColumnFromOptions(copy);
                if (column == nullptr)
                    continue;
                added.Add(column, set);
            }
            // True means the dialog was confirmed, even if no target yielded a column.
            return true;
        }
        return false;
    });
    return 0;
}

// Builds the column, puts it in this data set, then ties a calculating source to it. The returned
// pointer is not the caller's to delete, since the column has been handed to AddColumn.
GColumn* GDataSet::NewCalculatedColumnFromOptions(const SCalcColumnDlgOptions& options) {
    auto column = std::make_unique<GColumn>(this);
    // The automatic colour comes first so that a colour chosen in the options can replace it.
    ChooseColumnColor(column.get());
    const SColumnDisplayOptions& look = options.m_displayOptions;
    if (look.m_bUseColor)
        column->m_color = look.m_color;
    if (look.m_bUsePointStyle)
        column->m_pointStyle = look.m_pointStyle;
    SetCalcColumnMultiDlgOptions(column.get(), SCalcColumnDlgOptions(options));
    column->m_bProtected = true;
    column->SetDataType(kColumnNumber);

    auto source = std::make_unique<GCalcColumnSource>(this);
    // The link is kept as IDs on both sides, and both are set before the source receives its
    // equation and the change message.
    source->m_outputColumnID = column->GetID();
    column->m_dataSourceID = source->GetID();
    // Kept because release() below empties the smart pointer.
    GColumn* added = column.get();
    AddColumn(column.release(), false);
    source->SetEquationString(options.m_equation);
    source->Message(kMsgColumnDataChanged, nullptr);

    GSourceServer* server = GetSourceServer();
    if (!Assert(server != nullptr, "GApplicationBrain", "GetSourceServer", __LINE__, L"")) {
        // Nobody would own the source: the column stays a plain one.
        added->m_dataSourceID = 0;
        return added;
    }
    // The source is let go only once the server has accepted it. Otherwise it is destroyed on
    // return, and the column's source ID is cleared so that it doesn't refer to a source that is
    // gone.
    if (AddSource(server, source.get()))
        source.release();
    else
        added->m_dataSourceID = 0;
    return added;
}
