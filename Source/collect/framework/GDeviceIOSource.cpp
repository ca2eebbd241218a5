// The data source that owns one device transport.
#include "collect/framework/GDeviceIOSource.h"

#include "devices/GDeviceIO.h"

// Keeps one transport through its life: OpenDevice calls the virtual InitDevice only while
// m_deviceIO is empty, so a transport survives CloseDevice and is used again by the next open.
GDeviceIOSource::GDeviceIOSource(int32_t type, GStdObject* parent) : GDataSource(type, parent) {}

GDeviceIOSource::~GDeviceIOSource() {
    if (m_deviceIO && m_deviceIO->IsOpen())
        m_deviceIO->Close();
    m_deviceIO.reset();
}

int32_t GDeviceIOSource::Message(int32_t messageID, void* data) {
    return GDataSource::Message(messageID, data);
}

bool GDeviceIOSource::InitDevice(const GPortRef& /*port*/) {
    return false;
}

void GDeviceIOSource::DeleteDevice() {
    m_deviceIO.reset();
}

void GDeviceIOSource::OpenDevice(const GPortRef& port) {
    if (!m_deviceIO)
        InitDevice(port);
    // The base InitDevice makes nothing, so the pointer can still be empty here.
    if (!m_deviceIO)
        return;
    m_deviceIO->Open(port);
}

void GDeviceIOSource::CloseDevice() {
    if (m_deviceIO && m_deviceIO->IsOpen())
        m_deviceIO->Close();
}
