#pragma once
// The single-sensor device library as the program calls it. This stand-in finds no devices on a real
// machine; tests script it: the devices each vendor and product id lists, and failing enumerations.

#include <cstdint>
#include <string>
#include <vector>

struct SLibusbInfo;

// The library's version; 0 on success, -1 for a missing output.
int32_t ZedIO_GetDLLVersion(uint16_t* majorVersion, uint16_t* minorVersion);

// Starts and ends the library; 0 on success.
int32_t ZedIO_Init();
int32_t ZedIO_Uninit();
// The program's libusb block the library works on (not owned; null forgets it).
void ZedIO_Set_pSLibusbInfo(SLibusbInfo* info);

// Refreshes the list of available devices of the vendor and product id; the number found, or -1 when
// the enumeration failed (the list is then empty).
int32_t ZedIO_UpdateListOfAvailableDevices(uint32_t vendorID, uint32_t productID);
// Copies the name of the device at the index of the last refreshed list into the buffer of that many
// bytes (UTF-8, terminated); 0 on success, -1 for a bad index, a missing buffer or a name that does
// not fit.
int32_t ZedIO_GetNthAvailableDeviceName(int32_t index, char* buffer, int32_t bufferSize);

// ---- Test side.
// The devices the library finds for the vendor and product id from now on.
void ZedIOStandIn_SetDevices(uint32_t vendorID, uint32_t productID, const std::vector<std::string>& names);
// When set, every refresh fails.
void ZedIOStandIn_SetEnumerationFails(bool fails);
// Forgets every scripted device and failure, and the libusb block.
void ZedIOStandIn_Reset();
// Whether the library is started, and the libusb block it was handed.
bool ZedIOStandIn_IsStarted();
SLibusbInfo* ZedIOStandIn_GetLibusbInfo();
