// Owners of a page's objects that cannot be, as a document may give them, mended once after a read.
#include "app/GPageRepair.h"

#include "core/GUtils.h"
#include "page/GPage.h"
#include "page/GUIObject.h"

#include <map>
#include <vector>

size_t RepairPageSubordinates(GPage& page) {
    const std::vector<GUIObject*> objects = page.GetUIObjectList();
    std::map<uint32_t, size_t> place;
    for (size_t i = 0; i < objects.size(); ++i)
        place.emplace(objects[i]->GetID(), i);
    size_t parted = 0;
    // The former owner keeps listening: its links may name the object, and what it is told of the
    // object is harmless.
    const auto standAlone = [&parted](GUIObject* object) {
        object->SetOwnerID(0);
        ++parted;
    };
    for (GUIObject* object : objects)
        if (object->GetOwnerID() != 0 && object->GetOwner() == nullptr) {
            Trace(L"GPage: a subordinate whose owner is no page object stands alone");
            standAlone(object);
        }
    // The owner of an object on this page, null when it has none here.
    const auto ownerHere = [&](const GUIObject* object) -> GUIObject* {
        const auto found = place.find(object->GetOwnerID());
        return object->GetOwnerID() == 0 || found == place.end() ? nullptr : objects[found->second];
    };
    // A chain longer than the page has objects comes back on itself: the object it reached lies on
    // the cycle, which is walked once to find its member first in the display list.
    for (GUIObject* object : objects) {
        GUIObject* at = object;
        for (size_t step = 0; at != nullptr && step <= objects.size(); ++step)
            at = ownerHere(at);
        if (at == nullptr)
            continue;
        GUIObject* first = at;
        for (GUIObject* member = ownerHere(at); member != at; member = ownerHere(member))
            if (place.at(member->GetID()) < place.at(first->GetID()))
                first = member;
        Trace(L"GPage: objects that own each other are parted");
        standAlone(first);
    }
    return parted;
}
