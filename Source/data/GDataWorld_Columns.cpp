// New manual columns, the look of a new column, adding, moving and renaming columns and data sets.
#include "data/GDataWorld.h"

#include "core/GKRXData.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/GDataWorld_NewColumns.h"
#include "data/OSClipboard.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SColumnOptions.h"

#include <array>
#include <memory>
#include <new>

namespace {

// Creates, moves and renames columns and data sets on the user's command. A new manual column
// starts as an options record with a unique name and a proposed look; the dialog edits that
// record, and after OK one column per target data set is made from it. Colour and point style come
// from GetNewColumnLook, which goes by what the document already holds, so it has to run before
// the new column is added. Renaming refuses bad or duplicate names before it records an undo step.
constexpr int32_t kAppMsgDataChanged = 563;
// Styles 1 to 16 take part in the count. The array has 17 slots so that a style is its own index,
// and slot 0 stays unused.
constexpr int32_t kHighestCountedPointStyle = 16;

bool HoldsSeparatorOrQuote(const std::wstring& name) {
    const std::wstring separator = GetStringByKey(L"IDSX_SEPARATOR");
    // An empty separator has to be ruled out first: find with an empty string succeeds at position
    // 0, and every name would be refused.
    return (!separator.empty() && name.find(separator) != std::wstring::npos) ||
           name.find(L'"') != std::wstring::npos;
}

bool HoldsSeparator(const std::wstring& name) {
    const std::wstring separator = GetStringByKey(L"IDSX_SEPARATOR");
    return !separator.empty() && name.find(separator) != std::wstring::npos;
}

// One undo step including the data world's content; the command goes on without an application.
void RecordUndo(const wchar_t* key, int line, const char* function) {
    Assert(GetDataHost().RecordUndo(GetStringByKey(key), true, false), "GDataWorld", function, line, L"");
}

// The manual-column dialog's data-set page keeps its choice in the record's working fields: the
// target data sets as numbers, the create-new-data-set flag and the new data set's name.
void SetTargetDataSets(SColumnOptions& options, const std::vector<uint32_t>& ids) {
    // The record keeps its numbers as doubles, which hold every 32-bit ID exactly, so the IDs come
    // back unchanged.
    options.m_dialogNumbers.assign(ids.begin(), ids.end());
}

std::vector<uint32_t> TargetDataSets(const SColumnOptions& options) {
    std::vector<uint32_t> ids;
    // The range is tested before the cast because converting a double outside the range of
    // uint32_t is undefined. NaN fails both comparisons and is dropped as well.
    for (double number : options.m_dialogNumbers)
        if (number >= 0 && number <= 4294967295.0)
            ids.push_back(static_cast<uint32_t>(number));
    return ids;
}

bool CreatesNewDataSet(const SColumnOptions& options) {
    return options.m_bDialogFlag;
}
const std::wstring& NewDataSetName(const SColumnOptions& options) {
    return options.m_dialogText;
}

} // namespace

int32_t GDataWorld::GetLeastUsedPointStyle() const {
    std::array<int32_t, kHighestCountedPointStyle + 1> counts{};
    for (const GColumn* column : GetAllColumnPtrs()) {
        const int32_t style = column->m_pointStyle;
        if (style >= 1 && style <= kHighestCountedPointStyle)
            ++counts[static_cast<size_t>(style)];
    }
    // The strict comparison gives ties to the lowest style. With two columns in style 1 and one in
    // style 2, the search moves from 1 to 2 and then to 3, and stays there because the unused
    // styles after it are not lower.
    int32_t least = 1;
    for (int32_t style = 2; style <= kHighestCountedPointStyle; ++style)
        if (counts[static_cast<size_t>(style)] < counts[static_cast<size_t>(least)])
            least = style;
    return least;
}

void GDataWorld::GetNewColumnLook(GXColor& color, int32_t& pointStyle, uint32_t dataSetID) const {
    // When the ID names no data set, both outputs keep the caller's values, so callers pass in
    // variables that are already set.
    const auto* set = dynamic_cast<const GDataSet*>(GetObjectByID(dataSetID));
    if (set == nullptr)
        return;
    // The number of columns present serves as the index of the next one: a data set with three
    // columns asks for the colour of index 3. Counted after the addition, it would be one too
    // high.
    const auto columns = static_cast<int32_t>(set->GetChildIDsOfType(kTypeDataColumn).size());
    color = GetColumnColorForIndex(GetDataSetIndex(dataSetID), columns);
    pointStyle = GetLeastUsedPointStyle();
}

void GDataWorld::NewManualColumn(const std::vector<uint32_t>* targetIDs) {
    RunNewColumnsCommand(this, [&](SNewColumns& added) {
        SColumnOptions options = GetNewDefaultManualColumnOptions();
        // A null list means the visible data sets; an empty list is kept as it is and offers no
        // target.
        const std::vector<uint32_t> offered = targetIDs != nullptr ? *targetIDs : GetVisibleDataSetIDs();
        SetTargetDataSets(options, offered);

        std::wstring name = GetStringByKey(L"IDSX_COLUMN");
        // The name returned for one data set is the starting point for the next, so a single
        // proposed name passes through all the offered sets.
        for (uint32_t id : offered)
            if (const GDataSet* set = GetDataSetByID(id))
                name = set->MakeUniqueName(name, std::wstring());
        options.m_name = name;
        options.m_shortName = GetStringByKey(L"IDSX_COLUMN_SHORT_NAME");
        options.m_bGenerateValues = false;

        SColumnDisplayOptions& look = options.m_displayOptions;
        if (!offered.empty())
            GetNewColumnLook(look.m_color, look.m_pointStyle, offered.front());
        if (offered.size() > 1) {
            // Each data set gives its own colour and style unless the user picks one.
            look.m_bUseColor = false;
            look.m_bUsePointStyle = false;
        }

        options.m_bEdit = false;
        if (OSManualColumnDialog(options)) {
            // Recorded only after OK, and before a data set or column is made, so that undo takes
            // back both and a cancelled dialog leaves no step.
            RecordUndo(L"IDSX_NEWMANUALCOLUMNS", __LINE__, "NewManualColumn");
            std::vector<uint32_t> targets = TargetDataSets(options);
            // Without any target a data set is made so that the column has a home. With the flag
            // set, the new data set is added to the chosen ones and does not replace them.
            if (targets.empty() || CreatesNewDataSet(options))
                targets.push_back(
                    CreateDataSet(CreatesNewDataSet(options) ? NewDataSetName(options) : std::wstring())
                        ->GetID());

            for (uint32_t id : targets) {
                GDataSet* set = GetDataSetByID(id);
                if (set == nullptr)
                    continue;
                // Made with its data set as parent: an object's parent stays the one it was made with,
                // and the column's data set is found through it.
                auto column = std::make_unique<GColumn>(set);
                // The one look record serves all targets. The user's choice is remembered here,
                // the use flags are switched on so that this column receives the look worked out
                // for it, and they are put back below. Left on, they would make the second data
                // set take the first one's colour as the user's pick.
                const bool colorChosen = look.m_bUseColor;
                const bool styleChosen = look.m_bUsePointStyle;
                GXColor color = look.m_color;
                int32_t style = look.m_pointStyle;
                GetNewColumnLook(color, style, id);
                if (!colorChosen) {
                    look.m_color = color;
                    look.m_bUseColor = true;
                }
                if (!styleChosen) {
                    look.m_pointStyle = style;
                    look.m_bUsePointStyle = true;
                }
                column->SetColumnOptions(options);
                look.m_bUseColor = colorChosen;
                look.m_bUsePointStyle = styleChosen;

                // The plain pointer is taken first because release() leaves the unique_ptr empty,
                // and the column is still needed for the list of additions.
                GColumn* made = column.get();
                set->AddColumn(column.release(), false);
                added.Add(made, set);
            }
            return true;
        }
        return false;
    });
}

GColumn* GDataWorld::AddNewColumn(const std::wstring& dataSetName, const std::wstring& columnName) {
    Assert(!HoldsSeparator(dataSetName) && !HoldsSeparator(columnName), "GDataWorld", "AddNewColumn",
           __LINE__, L"");
    GDataSet* set = GetDataSet(dataSetName);
    // An unknown data set name gives null; no data set is made for it.
    return set != nullptr ? set->CreateColumn(columnName) : nullptr;
}

void GDataWorld::MoveColumn(const std::wstring& columnName, const std::wstring& fromDataSet,
                            const std::wstring& toDataSet) {
    GDataSet* source = GetDataSet(fromDataSet);
    GDataSet* target = GetDataSet(toDataSet);
    if (!Assert(source != nullptr && target != nullptr, "GDataWorld", "MoveColumn", __LINE__, L""))
        return;
    // Must come before the name test: within one data set the column would clash with itself and
    // be renamed for nothing.
    if (source == target)
        return;
    GColumn* column = source->GetColumnByName(columnName);
    if (column == nullptr)
        return;
    // The test covers data objects of the target by name, and the column gets its new name before
    // it enters the target, so the two never stand side by side under one name.
    if (target->GetGDataByName(columnName) != nullptr) {
        std::wstring name = columnName;
        const std::wstring unique = target->MakeUniqueName(name, std::wstring());
        column->SetName(unique, true);
        MessageBox(GetStringByKey(L"IDSX_TRIED_TO_ADD_SAME_NAME_COLUMN") + unique);
    }
    // The same pointer goes to the target next, so the removal has to detach the column without
    // destroying it.
    source->RemoveChildByID(column->GetID());
    target->AddColumn(column, true);
}

bool GDataWorld::ChangeObjectName(const std::wstring& name, GStdObject* object) {
    if (HoldsSeparatorOrQuote(name)) {
        MessageBox(GetStringByKey(L"IDSX_ILLEGAL_CHARACTER_ERROR"));
        return false;
    }
    if (name.empty()) {
        MessageBox(GetStringByKey(L"IDSX_EMPTY_NAME_ERROR"));
        return false;
    }
    if (auto* set = dynamic_cast<GDataSet*>(object)) {
        // An unchanged name returns false before the duplicate test, which would otherwise find
        // the data set itself and show an error.
        if (name == set->m_setName)
            return false;
        if (GetDataSet(name) != nullptr) {
            MessageBox(GetStringByKey(L"IDSX_DUPLICATE_NAME_ERROR"));
            return false;
        }
        // Comes before SetName so that the step holds the old name.
        GetDataHost().RecordUndo(GetStringByKey(L"IDSX_EDITCURRENTDATASET"), true, false);
        set->SetName(name);
        SendAppMessage(kAppMsgDataChanged, nullptr);
        return true;
    }
    if (auto* data = dynamic_cast<GKRXData*>(object)) {
        if (name == data->m_name)
            return false;
        // The data set that holds the object: its constructor's parent may be another object.
        GDataSet* parent = GetParentDataSet(data->GetID());
        Assert(parent != nullptr, "GDataWorld", "ChangeObjectName", __LINE__, L"");
        // Names need to be unique only within the parent data set; columns in different data sets
        // may share one.
        if (parent != nullptr && parent->GetGDataByName(name) != nullptr) {
            MessageBox(GetStringByKey(L"IDSX_DUPLICATE_NAME_ERROR"));
            return false;
        }
        RecordUndo(L"IDSX_EDITCURRENTCOLUMN", __LINE__, "ChangeObjectName");
        data->SetName(name, true);
        return true;
    }
    // Objects that are neither a data set nor a GKRXData cannot be renamed here.
    return false;
}
