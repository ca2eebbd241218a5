#pragma once
// Where a device is attached: the port type (2 USB; -1 marks an offline source), its location and
// display name, the device's vendor and product ids and an optional byte block. It travels as the
// owned data of the plug and unplug messages (316, 317), which the queue frees as a GFileRef.

#include "core/GFileRef.h"

#include <cstdint>
#include <string>
#include <vector>

class GPortRef : public GFileRef {
public:
    enum : int32_t { kPortOffline = -1, kPortUSB = 2 };

    GPortRef() = default;
    GPortRef(int32_t portType, const std::wstring& location, const std::wstring& displayName, int32_t number1,
             int32_t number2);
    ~GPortRef() override;

    int32_t GetPortType() const { return m_portType; }
    const std::wstring& GetLocation() const { return m_location; }
    const std::wstring& GetDisplayName() const { return m_displayName; }
    // For USB ports the vendor id and the product id.
    int32_t GetNumber1() const { return m_number1; }
    int32_t GetNumber2() const { return m_number2; }
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
    void SetBytes(const std::vector<uint8_t>& bytes) { m_bytes = bytes; }

private:
    int32_t m_portType = kPortOffline;
    std::wstring m_location;
    std::wstring m_displayName;
    int32_t m_number1 = 0;
    int32_t m_number2 = 0;
    std::vector<uint8_t> m_bytes;
};
