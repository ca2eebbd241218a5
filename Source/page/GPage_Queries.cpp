// The page's questions about its objects by ID: by type, by tagged flag, by in-place edit, under a
// point, their union rectangle and the examined graph of a data set.
#include "page/GPage.h"

#include "core/GUtils.h"
#include "data/GDataSet.h"
#include "page/GUIObject.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>

namespace {

// Answers questions about the page's objects by walking the child list in order, so IDs come back
// in that order. Some methods go through GetUIObjectList, which asserts on a child that is no page
// object; others cast the children themselves and pass over such a child quietly. Nothing is
// cached here: the objects' current state is read at each call.
bool ListsType(const std::vector<int32_t>& typeCodes, int32_t type) {
    return std::find(typeCodes.begin(), typeCodes.end(), type) != typeCodes.end();
}

} // namespace

std::vector<uint32_t> GPage::GetSelectedIDsOfType(int32_t typeCode) const {
    std::vector<uint32_t> ids;
    for (GUIObject* object : GetListOfSelected(typeCode))
        ids.push_back(object->GetID());
    return ids;
}

// The fallback looks at matches, not at the selection as a whole: with one text selected and graph
// types asked for, ids is empty and allWhenNone yields all objects of those types.
std::vector<uint32_t> GPage::GetSelectedIDsByTypeVector(const std::vector<int32_t>& typeCodes,
                                                        bool allWhenNone) const {
    std::vector<uint32_t> ids;
    for (GUIObject* object : GetUIObjectList())
        if (object->IsSelected() && ListsType(typeCodes, object->GetType()))
            ids.push_back(object->GetID());
    if (ids.empty() && allWhenNone)
        return GetObjectIDsByTypeVector(typeCodes);
    return ids;
}

std::vector<uint32_t> GPage::GetObjectIDsByTypeVector(const std::vector<int32_t>& typeCodes) const {
    std::vector<uint32_t> ids;
    for (GUIObject* object : GetUIObjectList())
        if (ListsType(typeCodes, object->GetType()))
            ids.push_back(object->GetID());
    return ids;
}

std::vector<uint32_t> GPage::GetObjectIDsByTaggedFlag(bool tagged) const {
    std::vector<uint32_t> ids;
    for (GStdObject* child : GetChildList())
        if (dynamic_cast<GUIObject*>(child) != nullptr && child->IsTagged() == tagged)
            ids.push_back(child->GetID());
    return ids;
}

std::vector<uint32_t> GPage::GetObjectIDsInLocalEdit() const {
    std::vector<uint32_t> ids;
    for (GStdObject* child : GetChildList())
        if (const auto* object = dynamic_cast<GUIObject*>(child);
            object != nullptr && object->IsLocalEditActive())
            ids.push_back(child->GetID());
    return ids;
}

// Hidden objects count too, and later children, which FindObjectAtPoint treats as lying on top,
// come last.
std::vector<uint32_t> GPage::GetObjectIDsUnderPoint(const GRealPoint& point) const {
    std::vector<uint32_t> ids;
    for (GUIObject* object : GetUIObjectList())
        if (object->GetXBounds().ContainsPoint(point))
            ids.push_back(object->GetID());
    return ids;
}

// Returns the first graph showing points that has a Y column whose direct parent is the set, or 0
// when the ID is no data set or no graph fits.
uint32_t GPage::FindExaminedGraphForDataSet(uint32_t dataSetID) const {
    const auto* set = dynamic_cast<const GDataSet*>(GetObjectByID(dataSetID));
    if (set == nullptr)
        return 0;
    for (GStdObject* child : GetChildList()) {
        const auto* graph = dynamic_cast<const GUIGraph2D*>(child);
        if (graph == nullptr || !graph->GetShowPoints())
            continue;
        // A column ID may resolve to nothing, hence the null test before its parent is read.
        for (uint32_t id : graph->GetYDataColumnIDs(false))
            if (const GStdObject* column = GetObjectByID(id); column != nullptr && column->GetParent() == set)
                return graph->GetID();
    }
    return 0;
}

GUIObject* GPage::GetMouseCaptureObject() const {
    for (GStdObject* child : GetChildList())
        if (auto* object = dynamic_cast<GUIObject*>(child); object != nullptr && object->IsMouseDown())
            return object;
    return nullptr;
}
