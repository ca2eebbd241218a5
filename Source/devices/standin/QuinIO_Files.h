#pragma once
// The handheld's files as the multi-channel device library offers them: folder listings, the
// external drives, reading and writing files and making folders on the handheld unit. A device path
// is "/" and the names below it for the unit's own storage, or a drive's name, ":" and such a path
// for an external drive ("USB1:/data/run.ombx"). Texts are UTF-8 as the device reports them.
//
// Every call answers 0, kQuinIOErrorNoAnswer for an unknown or closed handle or a device that does
// not answer, kQuinIOErrorBadArgument for a missing argument, and kQuinIOErrorRefused when the
// device reports an error (no such path, not a folder, not readable or writable).

#include "devices/standin/QuinIO.h"

#include <cstdint>
#include <string>
#include <vector>

// The flags of a listed entry (other bits the device may set mean nothing to the program).
enum : uint8_t {
    kQuinIOEntryFile = 0x02,
    kQuinIOEntryFolder = 0x04,
    kQuinIOEntryReadable = 0x10,
    kQuinIOEntryWritable = 0x20,
    kQuinIOEntryBrowsable = 0x40,
};

// Lists the folder at the device path. The listing is a run of entries, each one flag byte followed
// by the entry's name and a 0 byte; the device may list "." and "..". *bytes: in the capacity, out
// the listing's whole length; a listing longer than the capacity is cut there (call again with a
// larger buffer).
int32_t QuinIO_Device_ListFolder(QuinIODeviceHandle device, const char* path, uint8_t* buffer,
                                 int32_t capacity, int32_t* bytes);
// The names of the attached external drives, each followed by a 0 byte; *bytes as above.
int32_t QuinIO_Device_ListDrives(QuinIODeviceHandle device, char* buffer, int32_t capacity, int32_t* bytes);
// The size in bytes of the file at the device path.
int32_t QuinIO_Device_GetFileSize(QuinIODeviceHandle device, const char* path, int64_t* size);
// Up to maxBytes of the file from the offset; *bytes the number read (0 at the end).
int32_t QuinIO_Device_ReadFile(QuinIODeviceHandle device, const char* path, int64_t offset, uint8_t* buffer,
                               int32_t maxBytes, int32_t* bytes);
// Writes the bytes at the offset; offset 0 creates the file (readable and writable) or empties it.
// Refused when the folder is missing or the file may not be written, or the offset is past its end.
int32_t QuinIO_Device_WriteFile(QuinIODeviceHandle device, const char* path, int64_t offset,
                                const uint8_t* data, int32_t bytes);
// Makes the folder at the device path; refused when its parent is missing or something is there.
int32_t QuinIO_Device_CreateFolder(QuinIODeviceHandle device, const char* path);

// ---- Test side: the scripted file tree of a measuring device (QuinIOStandIn_AddMeasuringDevice).
// The tree starts empty: "/" and the drives' roots are its folders. Missing parents of an added
// entry are made as folders with kQuinIOStandInFolderFlags.
constexpr uint8_t kQuinIOStandInFolderFlags = 0x74; // folder, readable, writable, browsable
constexpr uint8_t kQuinIOStandInFileFlags = 0x32;   // file, readable, writable
void QuinIOStandIn_AddFile(const std::string& name, const std::string& path, const std::string& contents,
                           uint8_t flags = kQuinIOStandInFileFlags);
void QuinIOStandIn_AddFolder(const std::string& name, const std::string& path,
                             uint8_t flags = kQuinIOStandInFolderFlags);
// The entry of any flags (neither file nor folder too).
void QuinIOStandIn_AddEntry(const std::string& name, const std::string& path, uint8_t flags);
void QuinIOStandIn_SetDrives(const std::string& name, const std::vector<std::string>& drives);
// From now on the folder's listing answers exactly these bytes (any bytes at all); empty bytes end
// the script.
void QuinIOStandIn_SetRawListing(const std::string& name, const std::string& path, const std::string& bytes);
// The listing of the folder is refused (an empty path: of every folder).
void QuinIOStandIn_SetListingFails(const std::string& name, const std::string& path, bool fails);
// Reads, writes and new folders are refused.
void QuinIOStandIn_SetFileCallsFail(const std::string& name, bool fails);
// The contents of the file at the path; false when there is none.
bool QuinIOStandIn_GetFile(const std::string& name, const std::string& path, std::string* contents,
                           uint8_t* flags);
// The folder listings the device answered or refused since it was added.
int32_t QuinIOStandIn_ListingCount(const std::string& name);
