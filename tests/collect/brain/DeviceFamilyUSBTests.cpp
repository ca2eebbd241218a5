// How the family table tells a plugged USB device's family: IDs that two families share are told
// apart by a rule of their rows, what answered on a USB-serial adapter or where the device sits.
#include "collect/brain/SDeviceFamily.h"
#include "core/GAppContext.h"
#include "devices/GPortRef.h"
#include "devices/standin/QuinIO.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Puts a device at the location in the list a family's row reads to say where its devices sit.
const std::map<EUSBListing, std::function<void(const std::string&)>> kPlaceInListing = {
    {EUSBListing::kQuinIOMini,
     [](const std::string& location) { QuinIOStandIn_SetDevices(kQuinIODeviceTypeMini, {location}); }},
};

// The handheld library's stand-in, listing nothing, for the length of a test.
class StQuinIOLibrary {
public:
    StQuinIOLibrary() : fLibrary(QuinIO_Init()), fPrevious(GetQuinIOLibraryHandle()) {
        SetQuinIOLibraryHandle(fLibrary);
    }
    ~StQuinIOLibrary() {
        QuinIOStandIn_Reset();
        SetQuinIOLibraryHandle(fPrevious);
        QuinIO_Uninit(fLibrary);
    }
    StQuinIOLibrary(const StQuinIOLibrary&) = delete;
    StQuinIOLibrary& operator=(const StQuinIOLibrary&) = delete;

private:
    QuinIOHandle fLibrary;
    intptr_t fPrevious;
};

bool SameID(const SUSBID& a, const SUSBID& b) {
    return a.vendor == b.vendor && a.product == b.product;
}

} // namespace

// Two families that list the same IDs are told apart by what answered on the adapter: each has an
// adapter kind of its own, and the kind names it.
TEST(DeviceFamilyUSB, IDsTwoRowsListAreToldApartByTheAdapterKind) {
    for (const SDeviceFamily& a : DeviceFamilies())
        for (const SDeviceFamily& b : DeviceFamilies()) {
            if (&a == &b)
                continue;
            for (const SUSBID& id : a.usbIDs)
                for (const SUSBID& other : b.usbIDs) {
                    if (!SameID(id, other))
                        continue;
                    SCOPED_TRACE(std::string(a.name) + " and " + b.name);
                    EXPECT_TRUE(IsUSBSerialAdapterID(id.vendor, id.product));
                    EXPECT_NE(a.usbSerialAdapterKind, kUSBSerialUnknown);
                    EXPECT_NE(a.usbSerialAdapterKind, b.usbSerialAdapterKind);
                    EXPECT_EQ(FindDeviceFamilyOfUSB(id.vendor, id.product, a.usbSerialAdapterKind), &a);
                }
        }
}

// A family whose devices report another's IDs too: a device of either family's IDs is the family's
// where its row says it sits, and the other's elsewhere, whichever IDs it reports.
TEST(DeviceFamilyUSB, FamiliesSharingTheirIDsAreToldApartByWhereTheDeviceSits) {
    int rules = 0;
    for (const SDeviceFamily& sharer : DeviceFamilies()) {
        if (sharer.usbIDsSharedWith == 0)
            continue;
        ++rules;
        SCOPED_TRACE(sharer.name);
        const SDeviceFamily* other = FindDeviceFamily(sharer.usbIDsSharedWith);
        ASSERT_NE(other, nullptr) << "its IDs are shared with no family of the table";
        ASSERT_NE(other, &sharer);
        EXPECT_EQ(other->usbIDsSharedWith, 0) << "the rule stands on one of the two rows";
        ASSERT_NE(sharer.sitsAt, nullptr) << "nothing tells where its devices sit";
        const auto place = kPlaceInListing.find(sharer.usbListing);
        ASSERT_NE(place, kPlaceInListing.end()) << "no way here to put a device where the family sits";
        std::vector<SUSBID> ids = sharer.usbIDs;
        ids.insert(ids.end(), other->usbIDs.begin(), other->usbIDs.end());
        ASSERT_GE(ids.size(), 2u);
        for (const SUSBID& id : ids) {
            SCOPED_TRACE(std::to_string(id.vendor) + ":" + std::to_string(id.product));
            StQuinIOLibrary library;
            place->second("unit-here");
            EXPECT_EQ(FindDeviceFamilyOfUSBAt(id.vendor, id.product, L"unit-here"), &sharer);
            EXPECT_EQ(FindDeviceFamilyOfUSBAt(id.vendor, id.product, L"unit-elsewhere"), other);
        }
    }
    EXPECT_GE(rules, 1) << "the handheld and its small sibling share their IDs";

    // Any other family is the one whose IDs the device reports, wherever it sits.
    StQuinIOLibrary library;
    kPlaceInListing.begin()->second("unit-here");
    for (const SDeviceFamily& family : DeviceFamilies()) {
        bool shares = family.usbIDsSharedWith != 0;
        for (const SDeviceFamily& sharer : DeviceFamilies())
            shares = shares || sharer.usbIDsSharedWith == family.type;
        if (shares || family.usbIDs.empty() || family.usbSerialAdapterKind != kUSBSerialUnknown)
            continue;
        SCOPED_TRACE(family.name);
        for (const SUSBID& id : family.usbIDs)
            for (const wchar_t* location : {L"unit-here", L"unit-elsewhere"})
                EXPECT_EQ(FindDeviceFamilyOfUSBAt(id.vendor, id.product, location), &family);
    }
    EXPECT_EQ(FindDeviceFamilyOfUSBAt(0x1234, 3, L"unit-here"), nullptr);
}
