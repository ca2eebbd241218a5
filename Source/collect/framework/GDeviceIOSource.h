#pragma once
// A data source that owns one device transport. InitDevice makes the transport (families make theirs;
// the base makes none), OpenDevice opens it on a port, CloseDevice closes it and DeleteDevice deletes
// it. The destructor closes and deletes it.
//
// GUI thread only; a collect handler's worker uses the transport through the source's raw I/O.

#include "data/GDataSource.h"

#include <cstdint>
#include <memory>

class GDeviceIO;
class GPortRef;

class GDeviceIOSource : public GDataSource {
public:
    GDeviceIOSource(int32_t type, GStdObject* parent);
    ~GDeviceIOSource() override;

    int32_t Message(int32_t messageID, void* data) override;
    bool IsDeviceSource() const override { return true; }

    // Makes the transport for the port; false when none was made (the base makes none).
    virtual bool InitDevice(const GPortRef& port);
    // Deletes the transport.
    virtual void DeleteDevice();
    // Makes the transport when there is none, then opens it on the port.
    virtual void OpenDevice(const GPortRef& port);
    // Closes the transport when it exists and is open.
    void CloseDevice();

    GDeviceIO* GetDeviceIO() const { return m_deviceIO.get(); }

protected:
    std::unique_ptr<GDeviceIO> m_deviceIO;
};
