#pragma once
// Where a device is attached: the port type (0 serial, 2 USB, 3 Bluetooth; -1 marks an offline source), its
// location and display name, the device's vendor and product ids and an optional byte block. It travels as
// the owned data of the plug and unplug messages (316, 317), which the queue frees as a GFileRef.

#include "core/GFileRef.h"

#include <cstdint>
#include <string>
#include <vector>

class GPortRef : public GFileRef {
public:
    enum : int32_t { kPortOffline = -1, kPortSerial = 0, kPortUSB = 2, kPortBluetooth = 3 };
    // USB vendor and product ids the program knows its devices by.
    enum : int32_t {
        kMakerVendorID = 0x2F1D,
        kFTDIVendorID = 0x0403,
        kFTDISerialProductID = 0x6001,
        kSpectrometerVendorID = 0x2457,
    };

    GPortRef() = default;
    GPortRef(int32_t portType, const std::wstring& location, const std::wstring& displayName, int32_t number1,
             int32_t number2);
    ~GPortRef() override;

    int32_t GetPortType() const { return m_portType; }
    void SetPortType(int32_t type) { m_portType = type; }
    const std::wstring& GetLocation() const { return m_location; }
    const std::wstring& GetDisplayName() const { return m_displayName; }
    // For USB ports the vendor id and the product id.
    int32_t GetNumber1() const { return m_number1; }
    int32_t GetNumber2() const { return m_number2; }
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
    void SetBytes(const std::vector<uint8_t>& bytes) { m_bytes = bytes; }

    // The port as one line of text: port type, location, display name, number1, number2 and the bytes
    // in hex, separated by ';'. Inside a text a ';' or a backslash is escaped with a backslash, and
    // line breaks are written as a backslash and 'n' or 'r'.
    std::wstring GetAsText() const;
    // Reads a text of GetAsText. An unreadable text (missing or extra fields, a bad or out-of-range
    // number, a byte block over kMaxTextBytes bytes) is traced and leaves the port offline with empty
    // texts, zero numbers and no bytes; answers false.
    bool SetFromText(const std::wstring& text);

    // The same port: every field of the text form equal.
    bool operator==(const GPortRef& other) const;
    bool operator!=(const GPortRef& other) const { return !(*this == other); }

    enum : size_t { kMaxTextBytes = 65536 };

private:
    int32_t m_portType = kPortOffline;
    std::wstring m_location;
    std::wstring m_displayName;
    int32_t m_number1 = 0;
    int32_t m_number2 = 0;
    std::vector<uint8_t> m_bytes;
};

// What the device behind a USB-serial adapter of that device name is: 1 a balance, 2 the power meter,
// 0 neither or not known. The answer is the one remembered for the name; serial transports have no
// Linux implementation, so no device is probed. GUI thread.
enum : int32_t { kUSBSerialUnknown = 0, kUSBSerialBalance = 1, kUSBSerialPowerMeter = 2 };
int32_t IdentifyUSBSerialDevice(const std::wstring& name);
// Remembers what the device of that name was found to be (0 forgets it).
void RememberUSBSerialDevice(const std::wstring& name, int32_t identity);
