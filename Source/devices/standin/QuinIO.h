#pragma once
// The multi-channel device library as the program calls it. This stand-in finds no devices on a real
// machine; tests script it.

#include <cstdint>
#include <string>
#include <vector>

struct SLibusbInfo;

typedef intptr_t QuinIOHandle;
typedef intptr_t QuinIOSnapshotHandle;

// Device types and transports of the enumeration calls.
enum : int32_t {
    kQuinIODeviceTypeHandheld = 5,
    kQuinIODeviceTypeMini = 12,
    kQuinIOTransportUSB = 1,
};

// Starts the library; returns a non-zero handle, or 0 when the library does not start.
QuinIOHandle QuinIO_Init();
// Gives a handle back; 0 on success, -1 for a handle the library did not give out.
int32_t QuinIO_Uninit(QuinIOHandle handle);

// Sets the library's debug trace threshold (1 lowest ... 100 high); 0 on success, -1 for an
// unknown handle.
int32_t QuinIO_Diags_SetDebugTraceThreshold(QuinIOHandle handle, int32_t threshold);

// The library's version; 0 on success, -1 for an unknown handle or a missing output.
int32_t QuinIO_GetDLLVersion(QuinIOHandle handle, uint16_t* majorVersion, uint16_t* minorVersion);

// The program's libusb block the library works on (not owned); 0, or -1 for an unknown handle.
int32_t QuinIO_Set_pSLibusbInfo(QuinIOHandle handle, SLibusbInfo* info);

// Looks for devices of the type on the transport; the number found, or -1 when the search failed or
// the handle is unknown.
int32_t QuinIO_SearchForDevices(QuinIOHandle handle, int32_t deviceType, int32_t transport);
// Opens a snapshot of the devices of the type that the last search found; 0 with the snapshot and its
// number of entries, -1 for an unknown handle or a missing output.
int32_t QuinIO_OpenDeviceListSnapshot(QuinIOHandle handle, int32_t deviceType, QuinIOSnapshotHandle* snapshot,
                                      int32_t* count);
// Copies the name of the entry into the buffer of that many bytes (UTF-8, terminated); 0 on success,
// -1 for an unknown snapshot, a bad index, a missing buffer or a name that does not fit.
int32_t QuinIO_DeviceListSnapshot_GetNthEntry(QuinIOSnapshotHandle snapshot, int32_t index, char* buffer,
                                              int32_t bufferSize);
// 0, or -1 for an unknown snapshot.
int32_t QuinIO_CloseDeviceListSnapshot(QuinIOSnapshotHandle snapshot);

// ---- Test side.
// The threshold last set (100 until then).
int32_t QuinIOStandIn_GetDebugTraceThreshold();
// The devices of the type that searches find from now on.
void QuinIOStandIn_SetDevices(int32_t deviceType, const std::vector<std::string>& names);
// When set, every search fails.
void QuinIOStandIn_SetSearchFails(bool fails);
// Forgets the scripted devices and failures.
void QuinIOStandIn_Reset();
// Snapshots opened and not closed.
int32_t QuinIOStandIn_GetOpenSnapshotCount();
