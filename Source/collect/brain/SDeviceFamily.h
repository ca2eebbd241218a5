#pragma once
// The device families the brain reaches, a row each: the source type, how its devices reach the
// computer and are told apart on USB, and the traits in which the families differ when they are
// connected, plugged, lost, put to sleep and set up. The brain's connecting, hot-plug, sleep and
// live-readout code and the source factory read their family's row here, and the laws that hold for
// every family iterate the rows.

#include <cstdint>
#include <vector>

struct SUSBID {
    int32_t vendor = 0;
    int32_t product = 0;
};

// The lists of USB devices present that a family's devices are found in.
enum class EUSBListing {
    kNone,          // none here
    kVendorDevices, // the maker's devices the USB bus lists (the older interface)
    kZedIO,         // the closed single-sensor library's devices of the family's product
    kQuinIO,        // the handheld library's units
    kQuinIOMini,    // the handheld library's small units
};

struct SDeviceFamily {
    int32_t type = 0;           // the source's object type (kTypeSourceKDX…)
    const char* name = nullptr; // for traces and test names
    // The USB vendor and product IDs that tell a plugged device of the family; the first is the one
    // a connection from the Connect menu names (none: the family has no USB identity here).
    std::vector<SUSBID> usbIDs;
    // Transports: a serial line (a built-in port or a USB-serial adapter's line) and USB.
    bool serialLine = false;
    bool usb = false;
    // How the start-up and the wake-up list its USB devices present (the table's order is theirs).
    EUSBListing usbListing = EUSBListing::kNone;
    // A lost source is kept for the device's return, on the same port or another.
    bool keepsSourceWhenLost = false;
    // Its Connect menu keeps the last list of devices found.
    bool keepsLastKnownList = false;
    // No bus lists it again after a wake-up: a sleep disconnects it on whatever port it sits.
    bool lostInSleepOnAnyPort = false;
    // Its live readouts can be set up on the device (remote setup), and its sensors' identification
    // can be forgotten.
    bool offersRemoteSetup = false;
    bool canForgetIdentification = false;
    // Has a class of its own (which writes its own settings back), or is made at all.
    bool classOfItsOwn = false;
    bool creatable = false;

    // The USB identity a connection from the Connect menu names: the first of the family's.
    SUSBID ConnectID() const { return usbIDs.empty() ? SUSBID{} : usbIDs.front(); }
};

// Every family, in the order the start-up and the wake-up go through their USB devices.
const std::vector<SDeviceFamily>& DeviceFamilies();

// The family's row; null for a type that is no device family (the digital-out line among them).
const SDeviceFamily* FindDeviceFamily(int32_t type);

// The family of a plugged USB device of the vendor and product; null when none claims them.
const SDeviceFamily* FindDeviceFamilyOfUSB(int32_t vendorID, int32_t productID);
