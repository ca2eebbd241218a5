// The Cartesian graph's axis title pop-ups: the column names offered for an axis, and the choice of
// one of them (or of "All", or of the axis options dialog).
#include "page/graph/GUIGraphCartesian.h"

#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GPageViewHost.h"

#include <algorithm>

namespace {

// The data sets of the graph's visible Y columns, else (when asked) the latest data set alone.
std::vector<GDataSet*> SearchedDataSets(GUIGraphCartesian* graph, GDataWorld* world, bool fallBackToLatest) {
    // The cast leaves out IDs that do not lead to a data set. The world is used only for the
    // fallback, but must not be null when that is asked for.
    std::vector<GDataSet*> sets;
    for (uint32_t id : graph->GetDataSetIDsOfColumns(graph->GetYColumnIDs(true)))
        if (auto* set = dynamic_cast<GDataSet*>(GetObjectByID(id)))
            sets.push_back(set);
    if (sets.empty() && fallBackToLatest)
        if (GDataSet* latest = world->GetDataSetByID(world->GetLatestDataSetID()))
            sets.push_back(latest);
    return sets;
}

bool ListHolds(const std::vector<std::wstring>& list, const std::wstring& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Puts the column on the Y axis, choosing an X column first when the graph has none.
void PutOnYAxis(GUIGraphCartesian* graph, GDataSet* set, GColumn* column, bool right) {
    // The set must be the one that holds the column, since a missing X column is picked from it.
    // An X column ID that no longer finds a column counts as missing too.
    const uint32_t id = column->GetID();
    if (GetGraphColumn(graph->GetXColumnID()) == nullptr) {
        uint32_t x = set->GetBaseColumnID();
        // The set's base column is preferred as X. If that is the chosen column itself, or there
        // is none, the first other column is taken: with columns 11 and 12, base 11 and 11 chosen,
        // X becomes 12. A set with a single column is plotted against itself.
        if (x == id || x == 0) {
            x = id;
            for (uint32_t other : set->GetColumnIDs(true))
                if (other != id) {
                    x = other;
                    break;
                }
        }
        graph->SetXColumn(x, true);
    }
    graph->AddYColumn(id, 0);
    // The column joins the Y columns for either axis; the right list only tells which axis it
    // belongs to. A left choice therefore has to take it off that list.
    if (right)
        graph->AddRightYAxisColumn(id);
    else if (graph->IsRightYAxisColumn(id))
        graph->RemoveRightYAxisColumn(id);
    if (column->GetNumRows() > 0 && graph->mYAutoscaleMode != 2)
        graph->Autoscale(right ? graph->mRightYAutoscaleMode : graph->mYAutoscaleMode, nullptr);
}

} // namespace

// Builds the menu in a fixed order: column names, "All", the X column's name, "More".
// DoPopupColumnSelection finds the special entries by counting from the end, so both must change
// together. Two sets with Time, Force and Position, and Time on X, give Force, Position, All,
// Time, More for the left axis.
std::vector<std::wstring> GetPopupColumnNames(GUIGraphCartesian* graph, int32_t axis) {
    std::vector<std::wstring> list;
    GDataWorld* world = GetGraphDataWorld();
    if (!Assert(graph != nullptr && world != nullptr, "GUIGraphCartesian", "GetPopupColumnNames", 1219) ||
        graph == nullptr || world == nullptr) {
        list.push_back(GetStringByKey(L"IDSX_MORE"));
        return list;
    }
    const std::wstring xName = graph->GetXColumnName();
    for (GDataSet* set : SearchedDataSets(graph, world, true)) {
        for (uint32_t id : set->GetColumnIDs(true)) {
            GColumn* column = GetGraphColumn(id);
            if (column == nullptr)
                continue;
            // Compared by name with units, not by ID, so the same column in other data sets is
            // left out as well.
            if (axis != 0 && column->GetNameWithUnits() == xName)
                continue;
            if (axis == 2 && graph->IsLeftYAxisColumn(id))
                continue;
            // A name found in several sets is listed once, without units. Choosing it for a Y axis
            // brings in the matching column of each searched set.
            if (!ListHolds(list, column->GetName()))
                list.push_back(column->GetName());
        }
    }
    if (axis != 0) {
        // With a single name "All" would offer nothing more, so it is left out, and the reader of
        // the list has to allow for that.
        if (list.size() >= 2)
            list.push_back(GetStringByKey(L"IDSX_ALL"));
        if (GColumn* base = GetGraphColumn(graph->GetXColumnID()))
            list.push_back(base->GetName());
    }
    list.push_back(GetStringByKey(L"IDSX_MORE"));
    return list;
}

void DoPopupColumnSelection(GUIGraphCartesian* graph, const std::vector<std::wstring>& list, int32_t index,
                            int32_t axis) {
    GDataWorld* world = GetGraphDataWorld();
    if (!Assert(graph != nullptr && world != nullptr, "GUIGraphCartesian", "DoPopupColumnSelection", 1271) ||
        graph == nullptr || world == nullptr)
        return;
    // An index outside the list leaves before the undo step is recorded, so it adds no step.
    if (list.empty() || index < 0 || static_cast<size_t>(index) >= list.size())
        return;
    // A column chosen fits the graph's fit boxes again, and their models are data: the step keeps it.
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_ONGRAPHCARTESIANOPTIONS", true);
    // "More" is known by its place at the end, not by its text, so a column of the same name
    // earlier in the list is still treated as a column.
    const bool last = static_cast<size_t>(index) + 1 == list.size();
    const std::wstring& chosen = list[static_cast<size_t>(index)];
    GPage* page = graph->GetPage();
    if (axis == 0) {
        if (last) {
            if (page != nullptr)
                page->EditGraphXAxisOptions({graph});
            return;
        }
        // An axis has one X column, so the search stops at the first set that has the name.
        for (GDataSet* set : SearchedDataSets(graph, world, false)) {
            GColumn* column = set->GetColumnByName(chosen);
            if (column == nullptr)
                continue;
            graph->SetXColumn(column->GetID(), true);
            if (column->GetNumRows() > 0 && graph->mXAutoscaleMode != 2)
                graph->Autoscale(graph->mXAutoscaleMode, nullptr);
            break;
        }
    } else {
        if (last) {
            if (page != nullptr)
                page->EditGraphYAxisOptions({graph}, axis == 2);
            return;
        }
        if (list.size() < 2)
            return;
        // Must come before the removals below: the sets are found through the graph's Y columns,
        // and with those gone only the latest data set would be searched.
        const std::vector<GDataSet*> sets = SearchedDataSets(graph, world, true);
        const bool right = axis == 2;
        // "All" stands before the X column's entry (when there is one) and "More".
        const size_t fixed = GetGraphColumn(graph->GetXColumnID()) != nullptr ? 3 : 2;
        // The choice replaces what the axis showed. With the right axis on, only the clicked side
        // is emptied; otherwise the graph's Y data columns all go.
        if (graph->IsRightYAxisShown()) {
            if (right) {
                for (uint32_t id : graph->GetRightYAxisColumnIDs()) {
                    graph->RemoveRightYAxisColumn(id);
                    graph->RemoveYColumn(id);
                }
            } else {
                for (uint32_t id : graph->GetLeftYAxisDataColumnIDs(false))
                    graph->RemoveYColumn(id);
            }
        } else {
            for (uint32_t id : graph->GetYDataColumnIDs(false))
                graph->RemoveYColumn(id);
        }
        // Place and text must both match. For Force, Position, All, Time, More the size is 5 and
        // fixed is 3, so index 2 is "All". For Force, Time, More the size equals fixed, so there
        // is no "All" to choose.
        const bool all = list.size() > fixed && static_cast<size_t>(index) == list.size() - fixed &&
                         chosen == GetStringByKey(L"IDSX_ALL");
        std::vector<std::wstring> names;
        if (all)
            names.assign(list.begin(), list.begin() + index);
        else
            names.push_back(chosen);
        // Names form the outer loop, so traces are added in menu order, and for each name in the
        // order of the sets.
        for (const std::wstring& name : names)
            for (GDataSet* set : sets)
                if (GColumn* column = set->GetColumnByName(name))
                    PutOnYAxis(graph, set, column, right);
    }
    graph->OptionsChanged();
    graph->Invalidate();
}

void GUIGraphCartesian::HandleAxisTitleClick(const GXMouseEvent& /*event*/, int32_t which) {
    OSShowAxisColumnMenu(which);
}

void GUIGraphCartesian::OSShowAxisColumnMenu(int32_t axis) {
    if (GetHostWidget() != nullptr)
        return;
    if (GPageViewHost* views = GetPageViewHost())
        views->PopUpAxisColumnMenu(GetID(), axis, GetPopupColumnNames(this, axis));
}

void GUIGraphCartesian::OSAxisColumnMenuChosen(int32_t axis, int32_t index) {
    if (axis < 0 || axis > 2)
        return;
    // The index refers to the list as it was shown, so it fits only while the graph's columns and
    // data sets give the same names again.
    DoPopupColumnSelection(this, GetPopupColumnNames(this, axis), index, axis);
}

void GUIGraphCartesian::HandlePopupSelection(const SPopupSelection& selection) {
    OSAxisColumnMenuChosen(selection.subject, selection.index);
}
