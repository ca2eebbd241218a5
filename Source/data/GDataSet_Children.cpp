// Data objects coming into and leaving a data set, the rows of all its columns together, the hidden
// curve-fit data set and the options record of the data-set options dialog.
#include "data/GDataSet.h"

#include "core/GKRXData.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "data/GCalcColumnSource.h"
#include "data/GCellStore.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "data/GSourceServer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// Adds, creates, moves and deletes the children of a data set, clears or reorders rows across its
// columns, and exchanges settings with the options record. The adders make a name unique before
// InsertObject puts the object among the children; the creating methods build an object, set its
// texts and then go through an adder. Sorting has two halves: SortOrder only reads key cells, then
// ReorderRows moves the rows, or TakeReorderedRows takes in rows reordered elsewhere. The
// curve-fit set is found by its reserved name in the data world, so its functions need that world.
const wchar_t* const kCurveFitDataSetName = L"&&^% CurveFitFunctions %^&&";

namespace {

// Null while no data world is registered under its fixed ID, so callers test the result.
GDataWorld* TheDataWorld() {
    return dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
}

// Marks the object modified only when the text differs; setting the same short name again leaves
// the flag alone.
void SetShortName(GKRXData* data, const std::wstring& shortName) {
    if (data->m_shortName != shortName) {
        data->m_shortName = shortName;
        data->m_bModified = true;
    }
}

} // namespace

// ---- Adding data objects that exist

void GDataSet::AddGData(GKRXData* data) {
    if (!Assert(data != nullptr, "GDataSet", "AddGData", __LINE__, L""))
        return;
    // A copy, because MakeUniqueName may write a cleaned name back into the string it is given.
    std::wstring name = data->m_name;
    data->SetName(MakeUniqueName(name, std::wstring()), true);
    InsertObject(data);
    // Brings the new child to the set's own broadcast level one step at a time; at most one of the
    // two loops runs. A child at 0 entering a set at 2 gets two raise messages. The qualified call
    // goes straight to the base class handler, past any override.
    while (data->GetBroadcastLevel() < GetBroadcastLevel())
        data->GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
    while (data->GetBroadcastLevel() > GetBroadcastLevel())
        data->GStdObject::Message(kMsgLowerBroadcastLevel, nullptr);
}

void GDataSet::AddColumn(GColumn* column, bool chooseColor) {
    if (!Assert(column != nullptr, "GDataSet", "AddColumn", __LINE__, L""))
        return;
    // A copy is needed: SetName replaces m_name, and the old text is compared with the new one
    // below.
    const std::wstring oldName = column->m_name;
    std::wstring name = oldName;
    column->SetName(MakeUniqueName(name, std::wstring()), true);
    // A numbered name numbers the short name alike: Temperature 2, T 2.
    const std::wstring& newName = column->m_name;
    if (newName != oldName && newName.size() > oldName.size()) {
        // Whatever follows the old name is the number suffix. "Temperature" turned into
        // "Temperature 2" leaves " 2", so the short name "T" becomes "T 2". A name that was
        // already unique skips this and keeps its short name.
        const size_t at = newName.find(oldName);
        if (at != std::wstring::npos)
            SetShortName(column, column->m_shortName + newName.substr(at + oldName.size()));
    }
    InsertObject(column);
    column->m_bThickLines = m_bLatest;
    if (chooseColor)
        ChooseColumnColor(column);
}

void GDataSet::AddNewFunctionModel(GFunctionModel* model, bool chooseColor) {
    if (!Assert(model != nullptr, "GDataSet", "AddNewFunctionModel", __LINE__, L""))
        return;
    std::wstring name = model->m_name;
    model->SetName(MakeUniqueName(name, std::wstring()), true);
    // A model read from a document or a restore keeps the short name it was written with, as it is
    // (graphs, legends and calculated columns name it so; two fits of one equation share it); one
    // without gets its equation's fit name.
    if (model->m_shortName.empty()) {
        std::wstring fitName = model->GetFitName();
        SetShortName(model, MakeUniqueName(fitName, std::wstring()));
    }
    InsertObject(model);
    if (!chooseColor)
        return;
    GDataWorld* world = TheDataWorld();
    if (!Assert(world != nullptr, "GDataSet", "AddNewFunctionModel", __LINE__, L""))
        return;
    // Counted after the insertion, so the new model is included and models - 1 is a zero-based
    // number. The first model asks for column 0, which is black; the third asks for column 2.
    const auto models = static_cast<int32_t>(GetChildIDsOfType(kTypeFunctionModel).size());
    model->m_color = GetColumnColorForIndex(world->GetDataSetIndex(GetID()), models - 1);
}

// ---- Creating data objects

GColumn* GDataSet::CreateColumn(const std::wstring& name) {
    GStdObject* made = NewDataObjectOfType(kTypeDataColumn, this);
    auto* column = dynamic_cast<GColumn*>(made);
    if (column == nullptr) {
        // An object of another type is deleted here, since nobody else has taken it; when nothing
        // was made, deleting null does nothing.
        delete made;
        return nullptr;
    }
    column->SetName(name, true);
    // The first letter has to be set before AddColumn, which appends the number suffix to the
    // short name it finds. An empty name gives an empty short name.
    SetShortName(column, column->m_name.substr(0, 1));
    AddColumn(column, true);
    return column;
}

GColumn* GDataSet::CreateDefaultColumn() {
    return CreateColumn(GetStringByKey(L"IDSX_COLUMN"));
}

GColumn* GDataSet::AddNewColumn(const std::wstring& name, const std::wstring& shortName,
                                const std::wstring& units, bool isProtected, bool userEditable) {
    GColumn* column = CreateColumn(name);
    if (!Assert(column != nullptr, "GDataSet", "AddNewColumn", __LINE__, L""))
        return nullptr;
    // Replaces the short name CreateColumn derived from the first letter, including any number
    // suffix it received.
    SetShortName(column, shortName);
    column->SetUnits(units);
    column->m_bProtected = isProtected;
    column->m_bUserEditable = userEditable;
    return column;
}

GColumn* GDataSet::NewColumnFromNames(const std::wstring& name, const std::wstring& shortName,
                                      const std::wstring& units, const std::wstring& equation) {
    auto* column = new GColumn(this);
    ChooseColumnColor(column);
    std::wstring cleaned = name;
    // The name is made unique here already, so AddColumn finds nothing to number and the short
    // name stays as the caller gave it.
    column->SetName(MakeUniqueName(cleaned, std::wstring()), false);
    SetShortName(column, shortName);
    column->SetUnits(units);
    column->m_bProtected = true;
    column->SetDataType(kColumnNumber);

    auto* source = new GCalcColumnSource(this);
    // Column and source refer to each other by ID, not by pointer. Both links are set before the
    // column joins the set; the failure path below has to clear the column's link again.
    source->m_outputColumnID = column->GetID();
    column->m_dataSourceID = source->GetID();
    AddColumn(column, false);
    source->SetEquationString(equation);

    GSourceServer* server = GetSourceServer();
    if (!Assert(server != nullptr, "GApplicationBrain", "GetSourceServer", __LINE__, L"")) {
        // Nobody would own the source: the column stays a plain one.
        column->m_dataSourceID = 0;
        delete source;
        return column;
    }
    source->Message(kMsgColumnDataChanged, nullptr);
    AddSource(server, source);
    return column;
}

GFunctionModel* GDataSet::AddNewFunctionModel(const std::wstring& name) {
    GStdObject* made = NewDataObjectOfType(kTypeFunctionModel, this);
    auto* model = dynamic_cast<GFunctionModel*>(made);
    if (!Assert(model != nullptr, "GDataSet", "AddNewFunctionModel", __LINE__, L"")) {
        delete made;
        return nullptr;
    }
    std::wstring cleaned = name;
    model->SetName(MakeUniqueName(cleaned, std::wstring()), true);
    // The short name is the first word: "Linear Fit" gives "Linear". Without a blank, find returns
    // npos and substr takes the whole name.
    SetShortName(model, model->m_name.substr(0, model->m_name.find(L' ')));
    AddGData(model);
    return model;
}

// ---- The curve-fit data set

GDataSet* GetCurveFitDataSet(bool mustExist) {
    GDataWorld* world = TheDataWorld();
    GDataSet* set = world != nullptr ? world->GetDataSet(kCurveFitDataSetName) : nullptr;
    if (mustExist && set == nullptr)
        Assert(false, "GDataSet", "GetCurveFitDataSet", __LINE__, L"");
    return set;
}

GDataSet* GetOrCreateCurveFitDataSet() {
    if (GDataSet* set = GetCurveFitDataSet(false))
        return set;
    GDataWorld* world = TheDataWorld();
    GDataSet* set = world != nullptr ? world->CreateDataSet(kCurveFitDataSetName) : nullptr;
    if (!Assert(set != nullptr, "GDataSet", "GetOrCreateCurveFitDataSet", __LINE__, L""))
        return nullptr;
    set->m_bShowInDataBrowser = false;
    return set;
}

void DeleteCurveFitDataSetIfEmpty() {
    GDataSet* set = GetCurveFitDataSet(false);
    GStdObject* world = set != nullptr ? set->GetParent() : nullptr;
    if (world == nullptr || !set->GetChildList().empty())
        return;
    // The ID is kept in a local because the message below is sent after the set is gone and passes
    // the address of this value.
    uint32_t setID = set->GetID();
    world->RemoveChildByID(setID);
    delete set;
    // As every deleted data set is told.
    SendAppMessage(kMsgDataSetDeleted, &setID);
}

// ---- Removing and moving

void GDataSet::DeleteDataObject(const std::wstring& name) {
    for (GStdObject* child : GetChildList()) {
        auto* data = dynamic_cast<GKRXData*>(child);
        if (!Assert(data != nullptr, "GDataSet", "DeleteDataObject", __LINE__, L""))
            continue;
        if (data->m_name != name)
            continue;
        auto* column = dynamic_cast<GColumn*>(data);
        // A column the user may not delete ends the search; a later child of the same name is not
        // tried.
        if (column != nullptr && !column->m_bAllowUserDelete)
            return;
        // Sent while the object is still alive and still a child. RemoveChildByID only detaches
        // it, so the delete below is needed, and the loop ends there with any second match left in
        // place.
        data->Message(kMsgAboutToDelete, nullptr);
        RemoveChildByID(data->GetID());
        delete data;
        return;
    }
}

void GDataSet::MoveDataObjectToFront(uint32_t id) {
    if (GetChildCount() < 2 || GetChildAtIndex(0)->GetID() == id)
        return;
    GStdObject* child = FindChildByID(id);
    if (child == nullptr)
        return;
    // Read before the removal: it names the object to insert in front of. With children 5, 7, 9
    // and id 9 the order becomes 9, 5, 7.
    const uint32_t firstID = GetChildAtIndex(0)->GetID();
    RemoveChildByID(id);
    InsertObject(child, firstID);
}

// ---- Rows of the whole data set

void GDataSet::ClearAllColumns() {
    for (GStdObject* child : GetChildList()) {
        if (auto* column = dynamic_cast<GColumn*>(child)) {
            column->ClearCells(true);
            // Beyond what ClearColumnCells does, the cached value is reset to NaN and the column
            // marked modified. Children that are not columns are passed over.
            column->m_cachedValue = std::numeric_limits<double>::quiet_NaN();
            column->m_bModified = true;
        }
    }
}

void GDataSet::ClearColumnCells() {
    for (GStdObject* child : GetChildList())
        if (auto* column = dynamic_cast<GColumn*>(child))
            column->ClearCells(true);
}

// Entry i of the result is the old row that belongs at position i. Cells 30, 10, 20 give 1, 2, 0
// ascending and 0, 2, 1 descending. The cells are copied with their row numbers, so a step that
// throws abandons only local data.
std::vector<uint32_t> GDataSet::SortOrder(const GCellStore& key, bool ascending, const SortStep& step) {
    std::vector<std::pair<GCell, uint32_t>> work;
    work.reserve(key.size());
    for (size_t row = 0; row < key.size(); ++row)
        work.emplace_back(key[row], static_cast<uint32_t>(row));
    auto less = ascending ? &CompareCellsAscending : &CompareCellsDescending;
    // About n log n comparisons: the bar moves with their count, and a cancellation is seen within a
    // few thousand of them.
    const uint64_t n = work.size();
    // Adds n once for each halving: 8 rows give 8 + 3 * 8 = 32. It is an estimate, so the count is
    // capped at it when reported.
    uint64_t expected = n;
    for (uint64_t m = n; m > 1; m /= 2)
        expected += n;
    uint64_t compared = 0;
    // The counter is captured by reference because std::sort may copy the comparator; all copies
    // must share one count. The mask 0xFFF lets the step run once every 4096 comparisons.
    std::sort(work.begin(), work.end(),
              [less, &step, &compared, expected](const std::pair<GCell, uint32_t>& a,
                                                 const std::pair<GCell, uint32_t>& b) {
                  if (step && (++compared & 0xFFF) == 0)
                      step(std::min(compared, expected), expected);
                  return less(a.first, b.first);
              });
    std::vector<uint32_t> order;
    order.reserve(work.size());
    for (const auto& entry : work)
        order.push_back(entry.second);
    // Reports the end, and is the only report for a sort of fewer than 4096 comparisons. An empty
    // key reports 0 of 0, so a step must not divide by the total unchecked.
    if (step)
        step(expected, expected);
    return order;
}

void GDataSet::ReorderRows(const std::vector<uint32_t>& order, const std::vector<uint32_t>& columnIDs) {
    std::vector<GColumn*> moved;
    for (uint32_t id : columnIDs) {
        GColumn* column = GetColumn(id);
        if (!Assert(column != nullptr, "GDataSet", "ReorderRows", __LINE__, L""))
            continue;
        column->ReorderRows(order);
        moved.push_back(column);
    }
    // Listeners are told in a second pass, so none sees one column in the new order beside another
    // still in the old one.
    for (GColumn* column : moved)
        column->Broadcast(kMsgColumnDataChanged, column);
}

void GDataSet::TakeReorderedRows(std::vector<std::pair<uint32_t, GCellStore>> columns) {
    std::vector<GColumn*> moved;
    for (auto& entry : columns) {
        // A column that went while its rows were reordered apart takes nothing.
        GColumn* column = GetColumn(entry.first);
        if (column == nullptr)
            continue;
        column->TakeReorderedCells(std::move(entry.second));
        moved.push_back(column);
    }
    for (GColumn* column : moved)
        column->Broadcast(kMsgColumnDataChanged, column);
}

void GDataSet::Sort(uint32_t keyColumnID, const std::vector<uint32_t>& columnIDs, bool ascending) {
    GColumn* key = GetColumn(keyColumnID);
    if (!Assert(key != nullptr, "GDataSet", "Sort", __LINE__, L""))
        return;
    // The order is complete before any row moves, so the key column may itself be listed. It is
    // reordered only if it is.
    ReorderRows(SortOrder(key->m_cells, ascending), columnIDs);
}

int32_t GDataSet::EraseTimeForColAndValue(uint32_t columnID, double value) {
    GColumn* column = GetColumn(columnID);
    GColumn* time = GetColumn(GetTimeColumnID());
    // Both assertions run before the test, so a call lacking both columns reports both.
    const bool haveColumn = Assert(column != nullptr, "GDataSet", "EraseTimeForColAndValue", __LINE__, L"");
    const bool haveTime = Assert(time != nullptr, "GDataSet", "EraseTimeForColAndValue", __LINE__, L"");
    if (!haveColumn || !haveTime)
        return 0;
    Assert(column->m_cells.size() == time->m_cells.size(), "GDataSet", "EraseTimeForColAndValue", __LINE__,
           L"");
    // Columns of unequal length are handled up to the shorter one, keeping the row valid in both.
    const size_t rows = std::min(column->m_cells.size(), time->m_cells.size());
    int32_t count = 0;
    for (size_t row = 0; row < rows; ++row) {
        // Exact comparison: values 1, 2, 2 with 2 to erase set the times of the last two rows to
        // NaN and return 2. A NaN argument equals nothing and changes no row.
        if (column->m_cells.Value(row) == value) {
            time->SetValue(static_cast<uint32_t>(row), std::numeric_limits<double>::quiet_NaN());
            ++count;
        }
    }
    return count;
}

// ---- Options

SDataSetOptions GDataSet::GetDataSetOptions() {
    SDataSetOptions options;
    options.m_name = m_setName;
    options.m_comments = m_comments;
    options.m_sourceName = m_sourceName;
    options.m_bHidden = !IsVisible();
    options.m_dataSet = this;
    options.m_creationTime = GetStringByKey(L"IDSX_BLANK");
    // The time stays blank for predictions, FFTs and histograms, and when the base column is
    // absent, has no cells or has no positive start time.
    GColumn* base = GetColumn(GetBaseColumnID());
    if (base != nullptr && !m_bPrediction && !m_bFFT && !m_bHistogram && !base->m_cells.empty() &&
        base->m_startTime > 0)
        options.m_creationTime = ConvertToTimeOfDayFormat(
            0, GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_COMPLETE_FORMAT"), base->m_startTime, true);
    return options;
}

void GDataSet::SetDataSetOptions(const SDataSetOptions& options) {
    bool renamed = false;
    {
        // Holds the set's broadcasts back until the closing brace, while name, comment, source and
        // visibility change together.
        StSuspendBroadcasts suspend(this);
        std::wstring name = options.m_name;
        GDataWorld* world = TheDataWorld();
        if (Assert(world != nullptr, "GDataSet", "SetDataSetOptions", __LINE__, L"")) {
            GDataSet* holder = world->GetDataSet(name);
            // Finding this set itself means the name was left unchanged, which is no clash. Only a
            // name held by another set is numbered.
            if (holder != nullptr && holder != this)
                name = world->MakeUniqueDataSetName(options.m_name);
        }
        if (name != m_setName) {
            SetName(name);
            renamed = true;
        }
        // The comment read from a document has its line breaks in one convention; so has one typed.
        m_comments = OSNormalizeLineEndings(options.m_comments);
        m_sourceName = options.m_sourceName;
        bool visible = !options.m_bHidden;
        SetVisible(visible);
        // Children receive the address of this local flag, so it has to outlive the call.
        MessageToAllChildren(kMsgSetVisible, &visible, false);
    }
    if (!renamed)
        return;
    // Done outside the block above, once broadcasts are no longer suspended by it. Each column,
    // derived ones included, tells its own listeners, but the data passed is the renamed set, not
    // the column.
    for (uint32_t id : GetColumnIDs(true))
        if (GColumn* column = GetColumn(id))
            column->Broadcast(kMsgDataObjectRenamed, this);
}
