// The calculated-column source: its equation, parsing, inputs, points needed, ID remapping and the
// deletion of an input.
#include "data/GCalcColumnSource.h"

#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GEquationParser.h"
#include "data/GEquationPreprocess.h"
#include "data/GSourceServer.h"

namespace {

// Keeps the equation text of a calculated column and the tree parsed from it, and reads the inputs
// off that tree. SetEquationString drops the tree, PrepareFilter has it parsed when none is held,
// and ParseEquation then registers the source with its inputs; until then GetInputIDs is empty.
// Columns are looked up by ID at each use, and ColumnByID gives null for 0, an unknown ID or an
// object that is no column. Dropping the tree or changing its column IDs also forgets which rows
// were written.
GColumn* ColumnByID(uint32_t id) {
    GStdObject* object = id != 0 ? GetObjectByID(id) : nullptr;
    if (!object || object->GetType() != kTypeDataColumn)
        return nullptr;
    return dynamic_cast<GColumn*>(object);
}

} // namespace

GCalcColumnSource::GCalcColumnSource(GStdObject* parent) : GDataFilterSource(kTypeSourceCalcColumn, parent) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GCalcColumnSource::SetEquationString(const std::wstring& text) {
    // WriteChangedRows recognises the tree by its address alone. A new tree could land at the old
    // address, so the note of written rows has to go with the old tree.
    ForgetWrittenRows();
    m_expressionTree.reset();
    m_equationText = ReplaceAllInString(text, L", #NAN", GetStringByKey(L"IDSX_BLANK"));
    // Works on m_equationText rather than text, so that the replacement above is kept.
    if (GetDataHost().IsFileVersionBefore(L"1.3", L"3.4", L"3.4"))
        m_equationText = ReplaceAllInString(m_equationText, GetStringByKey(L"IDSX_OLD_SEPARATOR"),
                                            GetStringByKey(L"IDSX_SEPARATOR"));
}

void GCalcColumnSource::ParseEquation() {
    ForgetWrittenRows();
    m_expressionTree.reset();
    // Column names are looked up in the data world; without it nothing can be parsed.
    if (!GetObjectByID(kTypeDataWorld))
        return;
    const std::wstring text = PreprocessEquation(m_equationText, GetOutputDataSetID());
    m_expressionTree.reset(ParseEquationString(text));
    AddInputListeners();
}

void GCalcColumnSource::PrepareFilter() {
    if (!m_expressionTree)
        ParseEquation();
}

void GCalcColumnSource::AddInputListeners() {
    for (uint32_t id : GetInputIDs()) {
        GColumn* column = ColumnByID(id);
        if (!column)
            continue;
        // GetInputIDs can name a column twice, and this also runs again after new data objects
        // appear, hence the check before registering.
        if (!column->IsListener(GetID()))
            column->AddListener(GetID());
        GStdObject* set = column->GetParent();
        if (set && !set->IsListener(GetID()))
            set->AddListener(GetID());
    }
}

uint32_t GCalcColumnSource::GetOutputDataSetID() const {
    GColumn* column = ColumnByID(m_outputColumnID);
    if (!column || !column->GetParent())
        return 0;
    return column->GetParent()->GetID();
}

int32_t GCalcColumnSource::GetNumPointsNeeded() const {
    std::set<uint32_t> visited;
    return PointsNeeded(visited);
}

// Calculated inputs are followed once each: a cycle among calculated columns read from a file ends
// at a source already visited.
int32_t GCalcColumnSource::PointsNeeded(std::set<uint32_t>& visited) const {
    visited.insert(GetID());
    int32_t points = 1;
    if (m_expressionTree)
        GetTreePointsNeeded(m_expressionTree.get(), points);
    if (points == 0)
        return 0;
    std::vector<uint32_t> inputs;
    const_cast<GCalcColumnSource*>(this)->GetInputColumnIDs(inputs, false);
    for (uint32_t id : inputs) {
        GColumn* column = ColumnByID(id);
        auto* source =
            column ? dynamic_cast<GCalcColumnSource*>(GetObjectByID(column->m_dataSourceID)) : nullptr;
        if (!source || visited.count(source->GetID()) != 0)
            continue;
        const int32_t needed = source->PointsNeeded(visited);
        if (needed == 0)
            return 0;
        // The widest window wins and windows are not added up: 1 here with inputs needing 5 and 3
        // gives 5. A 0 has already ended the walk, as it means whole columns.
        points = std::max(points, needed);
    }
    return points;
}

void GCalcColumnSource::RemapObjectID(const ObjectIDPair* pair) {
    // 0 stands for no object; without this test a source that has no output column yet would be
    // given one.
    if (!pair || pair->first == 0)
        return;
    // The tree keeps its address while its column IDs change, so the address check in
    // WriteChangedRows would not notice the new inputs.
    ForgetWrittenRows();
    if (m_outputColumnID == pair->first)
        m_outputColumnID = pair->second;
    ReplaceColumnID(m_expressionTree.get(), *pair);
}

void GCalcColumnSource::DependentObjectDeleted(uint32_t id) {
    std::vector<uint32_t> ids;
    // Takes the columns the tree itself names, not GetInputIDs: losing a column that is an input
    // only through its shared name does not delete this one.
    GetColumnIDs(m_expressionTree.get(), ids);
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        return;
    DeleteColumnAndSelf();
}

void GCalcColumnSource::DeleteColumnAndSelf() {
    // The data set is found through the output column, so its ID must be fetched before the column
    // goes.
    if (auto* set = dynamic_cast<GDataSet*>(GetObjectByID(GetOutputDataSetID())))
        DeleteDescendantByID(set, m_outputColumnID);
    // A source made by a data set or the data world lives in the source server, not below the parent
    // it was made with: the server is asked to delete it.
    GSourceServer* server = GetSourceServer();
    if (server && GetParent() != server && server->FindChildByID(GetID()) == this) {
        PostAsyncMessage(SAsyncMessage(server->GetID(), kMsgDeleteDescendant, new uint32_t(GetID()), true),
                         __FILE__, __func__, __LINE__);
        return;
    }
    DeleteSelf();
}

std::vector<uint32_t> GCalcColumnSource::GetInputIDs() {
    std::vector<uint32_t> ids;
    if (!m_expressionTree)
        return ids;
    GetColumnIDs(m_expressionTree.get(), ids);
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    std::vector<GTreeNode*> calls;
    GTreeNode::FindDataSetsAndAnalysisNodes(m_expressionTree.get(), calls);
    // Inside these calls a column stands for its name: if the tree names column 7 and the world
    // lists 7 and 12 under that name, the result is 7, 7, 12. Columns created later can therefore
    // become inputs without a new parse.
    for (GTreeNode* call : calls) {
        std::vector<GTreeNode*> columns;
        GTreeNode::FindNodesOfType(kNodeColumn, call, columns);
        for (GTreeNode* node : columns) {
            GColumn* column = ColumnByID(GetReferenceNumber(node->m_name));
            if (!column || !world)
                continue;
            for (uint32_t id : world->GetColumnIDsWithName(column->GetName()))
                ids.push_back(id);
        }
    }
    return ids;
}

std::vector<uint32_t> GCalcColumnSource::GetOutputIDs() {
    return {m_outputColumnID};
}

void GCalcColumnSource::DebugTrace() {
    GDataFilterSource::DebugTrace();
    Trace(L"    Equation: " + m_equationText + L"\r");
}

int32_t GCalcColumnSource::CollectReferencedIDs(std::vector<uint32_t>& ids) {
    for (uint32_t id : GetInputIDs())
        ids.push_back(id);
    return 0;
}

GColumn* GCalcColumnSource::OutputColumn() const {
    GColumn* column = ColumnByID(m_outputColumnID);
    // A disabled column gives null just like a missing one, so the computations stop before
    // writing to it.
    return column && column->m_bCalculationEnabled ? column : nullptr;
}
