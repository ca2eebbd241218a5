// The table of device families.
#include "collect/brain/SDeviceFamily.h"

#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "collect/gps/GKDXGPSSource.h"
#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "collect/handheld/GKDXOmbrixMiniSource.h"
#include "collect/handheld/GKDXOmbrixSource.h"
#include "collect/motion/GKDXVantrelSource.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/temperature/GKDXTervolaSource.h"
#include "collect/usblink/GKDXZandleSource.h"
#include "collect/wireless/GKDXWendrixSource.h"
#include "core/GObjectTypes.h"
#include "devices/GPortRef.h"

namespace {

// Describes each device family as one row of data and finds rows by interface type or by USB ID.
// MakeFamilies fills the rows once, on the first call of DeviceFamilies, and the lookups walk that
// table from the front, so the first matching row wins. Two cases need more than the ID: families
// behind the same serial adapter are told apart by an adapter kind, and the handheld units by
// their location. The rows also carry functions, which make a source or list the ports for a
// family.
constexpr int32_t kMaker = GPortRef::kMakerVendorID;
// The balance and the power meter both connect through this adapter, so its ID alone does not name
// a family.
constexpr SUSBID kUSBSerialAdapter{GPortRef::kFTDIVendorID, GPortRef::kFTDISerialProductID};

// Gives each source class a plain function of the same signature, which a row can store in create.
// The new object is returned as a raw pointer.
template <class Source> GDataSource* Make(GStdObject* parent) {
    return new Source(parent);
}

// A Connect menu of the family's unused ports, as the source class lists them.
template <void (*list)(bool, std::vector<std::wstring>*, std::vector<int32_t>*)>
void UnusedPorts(const SFamilyPorts& ports) {
    // The list function is a template argument, so nothing is captured and each family gets its
    // own plain function. The remote lists in ports are not touched.
    list(false, ports.names, ports.kinds);
}

// The receivers' menu: the ports, then the receivers whose stored waypoints can be retrieved.
void GPSPorts(const SFamilyPorts& ports) {
    // Unlike UnusedPorts this also fills the remote names and IDs, so the caller has to supply all
    // four lists.
    GKDXGPSSource::GetRemoteRetrievalNames(true, ports.names, ports.kinds, ports.remoteNames,
                                           ports.remoteIDs);
}

std::vector<SDeviceFamily> MakeFamilies() {
    std::vector<SDeviceFamily> rows;
    // The reference points into the vector and becomes invalid when the next add makes it grow.
    // Set f anew for each row and finish that row before adding another. A field a row does not
    // set keeps the default of SDeviceFamily.
    const auto add = [&rows](int32_t type, const char* name) -> SDeviceFamily& {
        SDeviceFamily& row = rows.emplace_back();
        row.type = type;
        row.name = name;
        return row;
    };
    SDeviceFamily* f = nullptr;

    f = &add(kTypeSourceKDXTessaro, "older interface");
    f->usbListing = EUSBListing::kVendorDevices;
    f->usbIDs = {{kMaker, 1}};
    f->serialLine = f->usb = true;
    f->waitsAfterPlugging = true;
    f->radiationSampleAtZero = ERadiationSampleAtZero::kOn;
    f->motionEcho = EMotionEcho::kOlderInterfaceTicks;
    f->keepsSourceWhenLost = f->offersRemoteSetup = f->canForgetIdentification = true;
    f->classOfItsOwn = f->creatable = true;
    f->create = Make<GKDXTessaroSource>;
    f->listPorts = UnusedPorts<GKDXTessaroSource::GetUnusedPorts>;
    f->readoutIcon = L"tessaro_small";
    f->sensorSetupWindow = true;
    // The places are numbered on their own and do not follow the row order: the wireless sensor,
    // last in the table, has place 2. A new family with a setup window needs a number not yet
    // used.
    f->setupWindowPlace = 1;

    f = &add(kTypeSourceKDXZandle, "single-sensor link");
    // The link, the temperature probe and the motion detector share this listing; their product
    // numbers 3, 2 and 4 tell them apart.
    f->usbListing = EUSBListing::kZedIO;
    f->usbIDs = {{kMaker, 3}};
    f->usb = true;
    f->handsOverHeldSensorRecords = true;
    f->keepsSourceWhenLost = f->keepsLastKnownList = true;
    f->creatable = true;
    f->create = Make<GKDXZandleSource>;
    f->listPorts = UnusedPorts<GKDXZandleSource::GetUnusedPorts>;
    f->readoutIcon = L"zed_small";
    f->sensorSetupWindow = true;
    f->setupWindowPlace = 3;

    // The row has USB IDs but no create function: the device is recognized by its ID, while
    // CreateKDXSourceOfType makes no source for it.
    f = &add(kTypeSourceKDXChromix, "gas chromatograph");
    f->usbIDs = {{kMaker, 7}};
    f->usb = true;
    f->handsOverHeldSensorRecords = true;

    f = &add(kTypeSourceKDXTervola, "temperature probe");
    f->usbListing = EUSBListing::kZedIO;
    f->usbIDs = {{kMaker, 2}};
    f->usb = true;
    f->handsOverHeldSensorRecords = true;
    f->keepsSourceWhenLost = f->keepsLastKnownList = true;
    f->creatable = true;
    f->create = Make<GKDXTervolaSource>;
    f->listPorts = UnusedPorts<GKDXTervolaSource::GetUnusedPorts>;
    f->readoutIcon = L"zed_small";
    f->sensorSetupWindow = true;
    f->setupWindowPlace = 4;

    f = &add(kTypeSourceKDXVantrel, "motion detector");
    f->usbListing = EUSBListing::kZedIO;
    f->usbIDs = {{kMaker, 4}};
    f->usb = true;
    f->handsOverHeldSensorRecords = true;
    f->keepsSourceWhenLost = f->keepsLastKnownList = f->offersRemoteSetup = true;
    f->creatable = true;
    f->create = Make<GKDXVantrelSource>;
    f->listPorts = UnusedPorts<GKDXVantrelSource::GetUnusedPorts>;
    f->readoutIcon = L"zed_small";
    f->sensorSetupWindow = true;
    f->setupWindowPlace = 5;

    f = &add(kTypeSourceKDXOhausScoutPro, "balance");
    // This ID also stands in the power meter's row. The adapter kind on the next line is what lets
    // FindDeviceFamilyOfUSB choose between them.
    f->usbIDs = {kUSBSerialAdapter};
    f->usbSerialAdapterKind = kUSBSerialBalance;
    // The adapter presents the balance as a serial port, so the row is marked as a serial line and
    // not as USB.
    f->serialLine = true;
    f->keepsSourceWhenLost = f->lostInSleepOnAnyPort = true;
    f->classOfItsOwn = f->creatable = true;
    f->create = Make<GKDXOhausScoutProSource>;
    // GetUnusedPorts is called here with the two lists alone, without the leading bool that
    // UnusedPorts passes, so a lambda takes its place.
    f->listPorts = [](const SFamilyPorts& ports) {
        GKDXOhausScoutProSource::GetUnusedPorts(ports.names, ports.kinds);
    };
    f->readoutIcon = L"ohaus_small";
    f->sensorSetupWindow = true;
    f->setupWindowPlace = 6;

    f = &add(kTypeSourceKDXGPSGarmin, "GPS receiver");
    // Marked as USB but given no USB IDs, so FindDeviceFamilyOfUSB cannot return this row; its
    // ports come from GPSPorts.
    f->serialLine = f->usb = true;
    f->keepsSourceWhenLost = true;
    f->carriesFixedSensors = true;
    f->classOfItsOwn = f->creatable = true;
    f->create = Make<GKDXGPSGarminSource>;
    f->listPorts = GPSPorts;
    f->readoutIcon = L"gps_small";
    f->sensorSetupWindow = true;
    f->setupWindowPlace = 7;

    f = &add(kTypeSourceKDXKorbix, "data-acquisition device");
    f->usb = true;
    // It finds no ports on this platform.
    f->listPorts = [](const SFamilyPorts&) {};
    f->sensorSetupWindow = true;
    f->setupWindowPlace = 8;

    f = &add(kTypeSourceKDXOmbrix, "handheld unit");
    f->usbListing = EUSBListing::kQuinIO;
    f->usbIDs = {{kMaker, 5}};
    f->usb = true;
    f->radiationSampleAtZero = ERadiationSampleAtZero::kOff;
    f->motionEcho = EMotionEcho::kHandheldTicks;
    f->offersRemoteSetup = f->canForgetIdentification = true;
    f->classOfItsOwn = f->creatable = true;
    f->create = Make<GKDXOmbrixSource>;
    // The handheld's menu also takes the remote names and IDs, which UnusedPorts would leave
    // unfilled.
    f->listPorts = [](const SFamilyPorts& ports) {
        GKDXOmbrixBaseSource::GetRemoteRetrievalNames(false, ports.names, ports.kinds, ports.remoteNames,
                                                      ports.remoteIDs);
    };
    f->readoutIcon = L"ombrix_small";
    f->sensorSetupWindow = true;
    f->setupWindowPlace = 9;

    f = &add(kTypeSourceKDXOmbrixMini, "small handheld unit");
    f->usbListing = EUSBListing::kQuinIOMini;
    f->usbIDs = {{kMaker, 8}};
    // A unit reports either product: only the device library's list of small units tells them.
    f->usbIDsSharedWith = kTypeSourceKDXOmbrix;
    // FindDeviceFamilyOfUSBAt calls this with the location; a true answer makes the device a small
    // unit, whichever of the two products it reports.
    f->sitsAt = GKDXOmbrixBaseSource::IsMiniInterfaceAt;
    f->usb = true;
    f->radiationSampleAtZero = ERadiationSampleAtZero::kOff;
    f->motionEcho = EMotionEcho::kHandheldTicks;
    f->classOfItsOwn = f->creatable = true;
    f->create = Make<GKDXOmbrixMiniSource>;
    f->listPorts = [](const SFamilyPorts& ports) {
        GKDXOmbrixBaseSource::GetUnusedPortsOfType(true, false, ports.names, ports.kinds);
    };
    f->readoutIcon = L"ombrixmini_small";
    f->sensorSetupWindow = true;
    f->setupWindowPlace = 10;

    f = &add(kTypeSourceKDXSpectrometer, "spectrometer");
    constexpr int32_t kSpectrometer = GPortRef::kSpectrometerVendorID;
    // One family under two vendor IDs: five products of the spectrometer's vendor and two of the
    // maker's. Any of the seven leads to this row.
    f->usbIDs = {{kSpectrometer, 0x1002},
                 {kSpectrometer, 0x1012},
                 {kSpectrometer, 0x1014},
                 {kSpectrometer, 0x1022},
                 {kSpectrometer, 0x1024},
                 {kMaker, 6},
                 {kMaker, 9}};
    f->usb = true;
    f->lostInSleepOnAnyPort = true;
    // The only row that sets this flag, the collection mode for a lone source and the live readout
    // pause, here one second.
    f->reopenedAtStart = false;
    f->carriesFixedSensors = true;
    f->loneSourceCollectionMode = GCollectionRecord::kModeFullSpectrum;
    f->liveReadoutPauseMS = 1000;
    f->readoutIcon = L"Spectrometer_s";

    f = &add(kTypeSourceKDXKGPS, "maker's GPS receiver");
    f->usb = true;
    f->lostInSleepOnAnyPort = true;
    // Its Connect menu is the receivers'.
    f->listPorts = GPSPorts;

    f = &add(kTypeSourceKDXWattsUp, "power meter");
    // The same adapter ID as the balance, which stands earlier in the table. Without a kind of its
    // own on the next line, the power meter could not be told from it.
    f->usbIDs = {kUSBSerialAdapter};
    f->usbSerialAdapterKind = kUSBSerialPowerMeter;
    f->serialLine = true;
    f->keepsSourceWhenLost = f->lostInSleepOnAnyPort = f->offersRemoteSetup = true;
    f->classOfItsOwn = f->creatable = true;
    f->create = Make<GKDXWattsUpSource>;
    f->listPorts = UnusedPorts<GKDXWattsUpSource::GetUnusedPorts>;
    f->readoutIcon = L"wattsup_small";
    f->sensorSetupWindow = true;
    f->setupWindowPlace = 11;

    f = &add(kTypeSourceKDXWendrix, "wireless sensor");
    f->bluetooth = true;
    f->offersRemoteSetup = f->carriesFixedSensors = true;
    f->creatable = true;
    f->create = Make<GKDXWendrixSource>;
    // Bluetooth finds no devices on this platform.
    f->listPorts = [](const SFamilyPorts&) {};
    f->readoutIcon = L"skylo_small";
    f->sensorSetupWindow = true;
    f->setupWindowPlace = 2;
    return rows;
}

} // namespace

const std::vector<SDeviceFamily>& DeviceFamilies() {
    // Built on the first call and not changed afterwards, so the row pointers the lookups return
    // stay valid until the program ends. A local static also avoids depending on the order in
    // which globals are set up.
    static const std::vector<SDeviceFamily> families = MakeFamilies();
    return families;
}

// Null for a type without a row. The digital-out line is one such type, which is why the source
// factory tests for it before or beside this lookup.
const SDeviceFamily* FindDeviceFamily(int32_t type) {
    for (const SDeviceFamily& family : DeviceFamilies())
        if (family.type == type)
            return &family;
    return nullptr;
}

bool IsUSBSerialAdapterID(int32_t vendorID, int32_t productID) {
    return vendorID == kUSBSerialAdapter.vendor && productID == kUSBSerialAdapter.product;
}

const SDeviceFamily* FindDeviceFamilyOfUSB(int32_t vendorID, int32_t productID, int32_t adapterKind) {
    // The adapter kind counts for the adapter's ID alone; for other devices it is ignored. An
    // adapter whose kind matches no row gives null, even though its ID is in the table.
    const bool adapter = IsUSBSerialAdapterID(vendorID, productID);
    for (const SDeviceFamily& family : DeviceFamilies())
        for (const SUSBID& id : family.usbIDs)
            if (id.vendor == vendorID && id.product == productID &&
                (!adapter || family.usbSerialAdapterKind == adapterKind))
                return &family;
    return nullptr;
}

const SDeviceFamily* FindDeviceFamilyOfUSBAt(int32_t vendorID, int32_t productID,
                                             const std::wstring& location) {
    const SDeviceFamily* family = FindDeviceFamilyOfUSB(vendorID, productID);
    if (family == nullptr)
        return nullptr;
    for (const SDeviceFamily& sharer : DeviceFamilies()) {
        // Passes over rows that share no IDs and those whose sharing does not involve the family
        // found. A row counts from either side: as the small unit itself or as the family it
        // shares with.
        if (sharer.usbIDsSharedWith == 0 ||
            (sharer.type != family->type && sharer.usbIDsSharedWith != family->type))
            continue;
        // The location overrides the product number. Product 5 finds the handheld unit and product
        // 8 the small one, yet either becomes the small unit when sitsAt says so and the handheld
        // unit otherwise.
        if (sharer.sitsAt != nullptr && sharer.sitsAt(location))
            return &sharer;
        // The first sharing row decides, so a family can take part in one such pair; a third
        // family on the same IDs would not be reached.
        return FindDeviceFamily(sharer.usbIDsSharedWith);
    }
    return family;
}
