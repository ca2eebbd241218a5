#pragma once
// The device families the brain reaches, a row each: the source type, how its devices reach the
// computer and are told apart on USB, how its Connect menu lists its ports, how its source is made,
// and the traits in which the families differ when they are connected, plugged, lost, put to sleep,
// shown and set up. The brain's connecting, hot-plug, sleep and live-readout code, the source
// factory, the interface windows and the live-readout bar read their family's row here, and the laws
// that hold for every family iterate the rows.

#include <cstdint>
#include <string>
#include <vector>

class GDataSource;
class GStdObject;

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

// What a radiation monitor connected to a family's channel makes of the setting to sample at time
// zero: turns it on, turns it off, or leaves it as it is.
enum class ERadiationSampleAtZero { kLeft, kOn, kOff };

// How a motion detector on a family's channel reports its echo time: in seconds, or in the ticks of
// the older interface's or of the handheld family's clock, which its calibration turns into seconds.
enum class EMotionEcho { kSeconds, kOlderInterfaceTicks, kHandheldTicks };

// What a family's Connect menu lists: the ports no source holds, each with its connection kind, and,
// for a family that keeps data on its devices, the devices to retrieve it from (their names and IDs).
struct SFamilyPorts {
    std::vector<std::wstring>* names = nullptr;
    std::vector<int32_t>* kinds = nullptr;
    std::vector<std::wstring>* remoteNames = nullptr;
    std::vector<uint32_t>* remoteIDs = nullptr;
};

struct SDeviceFamily {
    int32_t type = 0;           // the source's object type (kTypeSourceKDX…)
    const char* name = nullptr; // for traces and test names
    // The USB vendor and product IDs that tell a plugged device of the family; the first is the one
    // a connection from the Connect menu names (none: the family has no USB identity here).
    std::vector<SUSBID> usbIDs;
    // The family whose devices report this family's USB IDs as well as their own, as this family's
    // devices report theirs (0: none). The two are told apart by where the device sits: a plugged
    // device of either's IDs is this family's where `sitsAt` finds it, the other's elsewhere. The
    // rule stands on one of the two rows only.
    int32_t usbIDsSharedWith = 0;
    bool (*sitsAt)(const std::wstring& location) = nullptr;
    // Transports: a serial line (a built-in port or a USB-serial adapter's line), USB and Bluetooth
    // (no Bluetooth port is known on this platform). A family on a serial line or Bluetooth opens its
    // port by itself when the program starts.
    bool serialLine = false;
    bool usb = false;
    bool bluetooth = false;
    // A device of the family remembered by the last run is opened again at start (one reached by
    // Bluetooth only after the program's first start, and when the setting asks for it).
    bool reopenedAtStart = true;
    // How the start-up and the wake-up list its USB devices present (the table's order is theirs).
    EUSBListing usbListing = EUSBListing::kNone;
    // Its device answers only a moment after it appears on USB: a plugged one is made after a wait.
    bool waitsAfterPlugging = false;
    // A lost source is kept for the device's return, on the same port or another.
    bool keepsSourceWhenLost = false;
    // Its Connect menu keeps the last list of devices found.
    bool keepsLastKnownList = false;
    // No bus lists it again after a wake-up: a sleep disconnects it on whatever port it sits.
    bool lostInSleepOnAnyPort = false;
    // Its devices cannot tell which sensors they carry but always carry the same ones: a document's
    // offline source of the family stands in for a live one's identification.
    bool carriesFixedSensors = false;
    // Its device library hands a sensor's memory record over in the held form (the single-sensor USB
    // devices); the others exchange it as wire bytes.
    bool handsOverHeldSensorRecords = false;
    // What a radiation monitor on its channels makes of sampling at time zero, and how a motion
    // detector on them reports its echo.
    ERadiationSampleAtZero radiationSampleAtZero = ERadiationSampleAtZero::kLeft;
    EMotionEcho motionEcho = EMotionEcho::kSeconds;
    // The collection mode a source of the family sets when it is the only source (the spectrometer's
    // full spectrum; -1: none).
    int32_t loneSourceCollectionMode = -1;
    // Its live readouts can be set up on the device (remote setup), and its sensors' identification
    // can be forgotten.
    bool offersRemoteSetup = false;
    bool canForgetIdentification = false;
    // Has a class of its own (which writes its own settings back), or is made at all.
    bool classOfItsOwn = false;
    bool creatable = false;
    // Makes the family's source, below the parent; null for a family without a source class here (a
    // document's source of its type is left out).
    GDataSource* (*create)(GStdObject* parent) = nullptr;
    // Lists the ports of its Connect menu; null for a family that has no Connect menu here.
    void (*listPorts)(const SFamilyPorts& ports) = nullptr;
    // The kind a USB-serial adapter is remembered as once the family's device answered on it
    // (kUSBSerialBalance, kUSBSerialPowerMeter; kUSBSerialUnknown: the family sits below no such
    // adapter). The families with a kind share the adapter's USB IDs, and only what answered on an
    // adapter tells them apart there.
    int32_t usbSerialAdapterKind = 0;
    // The pause between two of its live readouts, slept in 10 ms steps that a stop ends (the
    // spectrometer's is a second).
    int32_t liveReadoutPauseMS = 100;
    // The small icon of its sources' live readouts (empty: none), and whether its interfaces have a
    // sensor-setup window.
    const wchar_t* readoutIcon = L"";
    bool sensorSetupWindow = false;
    // Where its sensor-setup windows stand when the windows are arranged: those of the lowest place
    // first (each family with a window has a place of its own; 0: no window).
    int32_t setupWindowPlace = 0;

    // The USB identity a connection from the Connect menu names: the first of the family's.
    SUSBID ConnectID() const { return usbIDs.empty() ? SUSBID{} : usbIDs.front(); }
};

// Every family, in the order the start-up and the wake-up go through their USB devices.
const std::vector<SDeviceFamily>& DeviceFamilies();

// The family's row; null for a type that is no device family (the digital-out line among them).
const SDeviceFamily* FindDeviceFamily(int32_t type);

// The family of a plugged USB device of the vendor and product; null when none claims them. The IDs
// of a USB-serial adapter name the family whose adapter kind is the one given (what answered on the
// adapter), and none when the kind is not known.
const SDeviceFamily* FindDeviceFamilyOfUSB(int32_t vendorID, int32_t productID, int32_t adapterKind = 0);
// The family of a plugged USB device of the vendor and product at the location: the one whose IDs
// they are, and of two families that share their IDs, the one where the device sits.
const SDeviceFamily* FindDeviceFamilyOfUSBAt(int32_t vendorID, int32_t productID,
                                             const std::wstring& location);
// Whether the IDs are those of the USB-serial adapter the families with an adapter kind share.
bool IsUSBSerialAdapterID(int32_t vendorID, int32_t productID);
