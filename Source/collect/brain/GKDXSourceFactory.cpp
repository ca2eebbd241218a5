// The factory of the data-collection sources by interface type.
#include "collect/brain/GKDXSourceFactory.h"

#include "collect/brain/GKDXPyloxSource.h"
#include "collect/brain/SDeviceFamily.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"

namespace {
const char* const kSourceFile = "GKDXSourceFactory";
} // namespace

GDataSource* CreateKDXSourceOfType(int32_t type, GStdObject* parent) {
    // The digital-out line is a source of the brain's own, no device family.
    if (type == kTypeSourceKDXPylox)
        return new GKDXPyloxSource(parent);
    const SDeviceFamily* family = FindDeviceFamily(type);
    if (family == nullptr)
        return nullptr;
    if (family->create == nullptr) {
        // A family without a class: a document's source of such a type is left out.
        Trace(L"No source class for the interface type " + LongToString(type), kSourceFile,
              "CreateKDXSourceOfType", __LINE__);
        return nullptr;
    }
    return family->create(parent);
}

bool IsKDXSourceFamilyBuilt(int32_t type) {
    const SDeviceFamily* family = FindDeviceFamily(type);
    return type == kTypeSourceKDXPylox || (family != nullptr && family->classOfItsOwn);
}

bool IsKDXSourceTypeCreatable(int32_t type) {
    const SDeviceFamily* family = FindDeviceFamily(type);
    return type == kTypeSourceKDXPylox || (family != nullptr && family->creatable);
}
