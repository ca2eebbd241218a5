// The child list of GStdObject and the tree queries over it.
#include "core/GStdObject.h"

#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"

#include <algorithm>

namespace {
constexpr const char* kSourceFile = "GStdObject";

bool Matches(const GStdObject* object, int32_t type) {
    return type == 0 || object->GetType() == type;
}
} // namespace

bool GStdObject::InsertObject(GStdObject* child, uint32_t beforeID, bool after) {
    if (!Assert(child != nullptr, kSourceFile, "InsertObject", __LINE__))
        return false;
    // Ordinary IDs are unique among live objects, so an object that no child list holds has no
    // namesake below this one; a singleton's ID may be held twice, and a listed object may be
    // below: both take the search.
    if ((child->m_listings != 0 || child->GetID() <= uint32_t(kLastSingletonType)) &&
        FindDescendantByID(this, child->GetID()))
        return false;
    if (beforeID == 0) {
        m_children.push_back(child);
        ++child->m_listings;
        return true;
    }
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (!Assert(m_children[i] != nullptr, kSourceFile, "InsertObject", __LINE__))
            continue;
        if (m_children[i]->GetID() == beforeID) {
            m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(after ? i + 1 : i), child);
            ++child->m_listings;
            return true;
        }
    }
    return false;
}

void GStdObject::ReorderChildList(const std::vector<uint32_t>& ids) {
    std::vector<GStdObject*> ordered;
    ordered.reserve(ids.size());
    for (uint32_t id : ids) {
        GStdObject* child = FindChildByID(id);
        if (!Assert(child != nullptr, kSourceFile, "ReorderChildList", __LINE__))
            return;
        // A repeated ID would leave one child in the list twice and drop another one.
        if (!Assert(std::find(ordered.begin(), ordered.end(), child) == ordered.end(), kSourceFile,
                    "ReorderChildList", __LINE__))
            return;
        ordered.push_back(child);
    }
    if (!Assert(ordered.size() == m_children.size(), kSourceFile, "ReorderChildList", __LINE__))
        return;
    m_children = std::move(ordered);
}

void GStdObject::RemoveChildByID(uint32_t id) {
    auto found = std::find_if(m_children.begin(), m_children.end(),
                              [id](const GStdObject* child) { return child && child->GetID() == id; });
    if (found != m_children.end()) {
        --(*found)->m_listings;
        m_children.erase(found);
    }
}

void GStdObject::DeleteAllChildren() {
    while (!m_children.empty()) {
        GStdObject* child = m_children.front();
        m_children.erase(m_children.begin());
        --child->m_listings;
        delete child;
    }
}

void GStdObject::ReplaceChildren(const std::vector<GStdObject*>& children) {
    for (GStdObject* child : m_children)
        if (child)
            child->Message(kMsgLowerBroadcastLevel, nullptr);
    std::vector<GStdObject*> old;
    old.swap(m_children);
    for (GStdObject* child : old)
        if (child)
            --child->m_listings;
    for (GStdObject* child : children)
        if (child)
            ++child->m_listings;
    // A child that is also in the new list stays alive.
    for (GStdObject* child : old)
        if (std::find(children.begin(), children.end(), child) == children.end())
            delete child;
    m_children = children;
}

void GStdObject::DeleteTaggedChildren() {
    size_t i = 0;
    while (i < m_children.size()) {
        GStdObject* child = m_children[i];
        if (!child) {
            ++i;
            continue;
        }
        child->DeleteTaggedChildren();
        if (!child->IsTagged()) {
            ++i;
            continue;
        }
        child->Message(kMsgAboutToDelete, nullptr);
        // The handler may have changed the list: find the child again.
        auto found = std::find(m_children.begin(), m_children.end(), child);
        if (found == m_children.end()) {
            ++i;
            continue;
        }
        i = std::min(i, static_cast<size_t>(found - m_children.begin()));
        m_children.erase(found);
        --child->m_listings;
        delete child;
    }
}

GStdObject* GStdObject::FindChildByID(uint32_t id) const {
    for (GStdObject* child : m_children)
        if (child && child->GetID() == id)
            return child;
    return nullptr;
}

GStdObject* GStdObject::GetChildAtIndex(size_t index) const {
    return index < m_children.size() ? m_children[index] : nullptr;
}

int32_t GStdObject::GetChildIndex(uint32_t id) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i] && m_children[i]->GetID() == id)
            return static_cast<int32_t>(i);
    return -1;
}

std::vector<uint32_t> GStdObject::GetChildIDVector() const {
    std::vector<uint32_t> ids;
    ids.reserve(m_children.size());
    for (GStdObject* child : m_children)
        if (Assert(child != nullptr, kSourceFile, "GetChildIDVector", __LINE__))
            ids.push_back(child->GetID());
    return ids;
}

std::vector<uint32_t> GStdObject::GetChildIDsOfType(int32_t type) const {
    std::vector<uint32_t> ids;
    for (GStdObject* child : m_children)
        if (child && Matches(child, type))
            ids.push_back(child->GetID());
    return ids;
}

std::vector<GStdObject*> GStdObject::GetChildVectorOfType(int32_t type) const {
    std::vector<GStdObject*> found;
    for (GStdObject* child : m_children)
        if (child && Matches(child, type))
            found.push_back(child);
    return found;
}

std::list<GStdObject*> GStdObject::GetChildListOfType(int32_t type) const {
    std::vector<GStdObject*> found = GetChildVectorOfType(type);
    return std::list<GStdObject*>(found.begin(), found.end());
}

std::vector<GStdObject*> GStdObject::GetChildrenOfTypes(const std::vector<int32_t>& types) const {
    std::vector<GStdObject*> found;
    for (GStdObject* child : m_children)
        for (int32_t type : types)
            if (child && Matches(child, type))
                found.push_back(child);
    return found;
}

std::list<GStdObject*> GStdObject::GetChildListOfTypes(const std::vector<int32_t>& types) const {
    std::list<GStdObject*> found;
    for (int32_t type : types)
        for (GStdObject* child : m_children)
            if (child && Matches(child, type))
                found.push_back(child);
    return found;
}

void GStdObject::CollectDescendants(int32_t type, std::list<GStdObject*>& out) const {
    for (GStdObject* child : m_children) {
        if (!child)
            continue;
        if (Matches(child, type))
            out.push_back(child);
        child->CollectDescendants(type, out);
    }
}

void GStdObject::CollectDescendantIDs(int32_t type, std::vector<uint32_t>& out) const {
    for (GStdObject* child : m_children) {
        if (!child)
            continue;
        if (Matches(child, type))
            out.push_back(child->GetID());
        child->CollectDescendantIDs(type, out);
    }
}

std::list<GStdObject*> GStdObject::GetDescendantListOfType(int32_t type) const {
    std::list<GStdObject*> found;
    CollectDescendants(type, found);
    return found;
}

std::list<GStdObject*> GStdObject::GetDescendantListOfTypes(const std::vector<int32_t>& types) const {
    std::list<GStdObject*> found;
    for (int32_t type : types)
        CollectDescendants(type, found);
    return found;
}

std::vector<uint32_t> GStdObject::GetDescendantIDsOfType(int32_t type) const {
    std::vector<uint32_t> ids;
    CollectDescendantIDs(type, ids);
    return ids;
}

std::vector<uint32_t> GStdObject::GetAllDescendantIDs() const {
    return GetDescendantIDsOfType(0);
}

bool GStdObject::HasDescendantID(uint32_t id) const {
    return FindDescendantByID(this, id) != nullptr;
}

std::vector<GStdObject*> GStdObject::GetChildrenAndGrandchildrenOfType(int32_t type) const {
    return GetChildrenAndGrandchildrenOfTypes({type});
}

std::vector<GStdObject*>
GStdObject::GetChildrenAndGrandchildrenOfTypes(const std::vector<int32_t>& types) const {
    std::vector<GStdObject*> found;
    for (GStdObject* child : m_children) {
        if (!child)
            continue;
        for (int32_t type : types) {
            if (Matches(child, type))
                found.push_back(child);
            for (GStdObject* grandchild : child->m_children)
                if (grandchild && Matches(grandchild, type))
                    found.push_back(grandchild);
        }
    }
    return found;
}

uint32_t GStdObject::GetHighestIDOfType(uint32_t excludedID, int32_t type) const {
    uint32_t highest = 0;
    if (m_ID != excludedID && Matches(this, type))
        highest = m_ID;
    for (GStdObject* child : m_children)
        if (child)
            highest = std::max(highest, child->GetHighestIDOfType(excludedID, type));
    return highest;
}

GStdObject* FindDescendantByID(const GStdObject* object, uint32_t id) {
    if (!object)
        return nullptr;
    for (GStdObject* child : object->GetChildList()) {
        if (!child)
            continue;
        if (child->GetID() == id)
            return child;
        if (GStdObject* found = FindDescendantByID(child, id))
            return found;
    }
    return nullptr;
}

bool DeleteDescendantByID(GStdObject* object, uint32_t id) {
    if (!object)
        return false;
    const uint32_t objectID = object->GetID();
    // By index: a handler below may change the list.
    for (size_t i = 0; i < object->GetChildCount(); ++i) {
        GStdObject* child = object->GetChildAtIndex(i);
        if (!child)
            continue;
        if (child->GetID() != id) {
            if (DeleteDescendantByID(child, id))
                return true;
            continue;
        }
        child->Message(kMsgAboutToDelete, nullptr);
        // The handler may have destroyed the object searched, or the child itself.
        if (GetObjectByID(objectID) == object && GetObjectByID(id) == child &&
            object->FindChildByID(id) == child) {
            object->RemoveChildByID(id);
            delete child;
        }
        return true;
    }
    return false;
}

std::list<GStdObject*> IDVectorToObjectList(const std::vector<uint32_t>& ids) {
    std::list<GStdObject*> objects;
    for (uint32_t id : ids)
        objects.push_back(GetObjectByID(id));
    return objects;
}
