// The table of device families.
#include "collect/brain/SDeviceFamily.h"

#include "core/GObjectTypes.h"
#include "devices/GPortRef.h"

namespace {

constexpr int32_t kMaker = GPortRef::kMakerVendorID;

std::vector<SDeviceFamily> MakeFamilies() {
    std::vector<SDeviceFamily> rows;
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
    f->keepsSourceWhenLost = f->offersRemoteSetup = f->canForgetIdentification = true;
    f->classOfItsOwn = f->creatable = true;

    f = &add(kTypeSourceKDXZandle, "single-sensor link");
    f->usbListing = EUSBListing::kZedIO;
    f->usbIDs = {{kMaker, 3}};
    f->usb = true;
    f->keepsSourceWhenLost = f->keepsLastKnownList = true;
    f->creatable = true;

    f = &add(kTypeSourceKDXChromix, "gas chromatograph");
    f->usbIDs = {{kMaker, 7}};
    f->usb = true;

    f = &add(kTypeSourceKDXTervola, "temperature probe");
    f->usbListing = EUSBListing::kZedIO;
    f->usbIDs = {{kMaker, 2}};
    f->usb = true;
    f->keepsSourceWhenLost = f->keepsLastKnownList = true;
    f->creatable = true;

    f = &add(kTypeSourceKDXVantrel, "motion detector");
    f->usbListing = EUSBListing::kZedIO;
    f->usbIDs = {{kMaker, 4}};
    f->usb = true;
    f->keepsSourceWhenLost = f->keepsLastKnownList = f->offersRemoteSetup = true;
    f->creatable = true;

    f = &add(kTypeSourceKDXOhausScoutPro, "balance");
    f->usbIDs = {{GPortRef::kFTDIVendorID, GPortRef::kFTDISerialProductID}};
    f->serialLine = true;
    f->keepsSourceWhenLost = f->lostInSleepOnAnyPort = true;
    f->classOfItsOwn = f->creatable = true;

    f = &add(kTypeSourceKDXGPSGarmin, "GPS receiver");
    f->serialLine = f->usb = true;
    f->keepsSourceWhenLost = true;
    f->classOfItsOwn = f->creatable = true;

    f = &add(kTypeSourceKDXKorbix, "data-acquisition device");
    f->usb = true;

    f = &add(kTypeSourceKDXOmbrix, "handheld unit");
    f->usbListing = EUSBListing::kQuinIO;
    f->usbIDs = {{kMaker, 5}};
    f->usb = true;
    f->offersRemoteSetup = f->canForgetIdentification = true;
    f->classOfItsOwn = f->creatable = true;

    f = &add(kTypeSourceKDXOmbrixMini, "small handheld unit");
    f->usbListing = EUSBListing::kQuinIOMini;
    f->usbIDs = {{kMaker, 8}};
    f->usb = true;
    f->classOfItsOwn = f->creatable = true;

    f = &add(kTypeSourceKDXSpectrometer, "spectrometer");
    constexpr int32_t kSpectrometer = GPortRef::kSpectrometerVendorID;
    f->usbIDs = {{kSpectrometer, 0x1002},
                 {kSpectrometer, 0x1012},
                 {kSpectrometer, 0x1014},
                 {kSpectrometer, 0x1022},
                 {kSpectrometer, 0x1024},
                 {kMaker, 6},
                 {kMaker, 9}};
    f->usb = true;
    f->lostInSleepOnAnyPort = true;

    f = &add(kTypeSourceKDXKGPS, "maker's GPS receiver");
    f->usb = true;
    f->lostInSleepOnAnyPort = true;

    f = &add(kTypeSourceKDXWattsUp, "power meter");
    f->usbIDs = {{GPortRef::kFTDIVendorID, GPortRef::kFTDISerialProductID}};
    f->serialLine = true;
    f->keepsSourceWhenLost = f->lostInSleepOnAnyPort = f->offersRemoteSetup = true;
    f->classOfItsOwn = f->creatable = true;

    f = &add(kTypeSourceKDXWendrix, "wireless sensor");
    f->offersRemoteSetup = true;
    f->creatable = true;
    return rows;
}

} // namespace

const std::vector<SDeviceFamily>& DeviceFamilies() {
    static const std::vector<SDeviceFamily> families = MakeFamilies();
    return families;
}

const SDeviceFamily* FindDeviceFamily(int32_t type) {
    for (const SDeviceFamily& family : DeviceFamilies())
        if (family.type == type)
            return &family;
    return nullptr;
}

const SDeviceFamily* FindDeviceFamilyOfUSB(int32_t vendorID, int32_t productID) {
    for (const SDeviceFamily& family : DeviceFamilies())
        for (const SUSBID& id : family.usbIDs)
            if (id.vendor == vendorID && id.product == productID)
                return &family;
    return nullptr;
}
