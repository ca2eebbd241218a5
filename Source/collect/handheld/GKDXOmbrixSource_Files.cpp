// The handheld unit's files: the made-up top level over its own storage and its external drives,
// listings, flags, copies both ways and new folders.
#include "collect/handheld/GKDXOmbrixSource.h"

#include "core/GFileRef.h"
#include "core/GFileReplacer.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "devices/standin/QuinIO_Files.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {
const char* const kSourceFile = "GKDXOmbrixSource_Files";
// The piece of a file each device exchange carries, and the largest file copied from the handheld.
constexpr int32_t kChunkBytes = 64 * 1024;
constexpr int64_t kMostFileBytes = int64_t{256} << 20;
// The most drive names kept and the longest.
constexpr size_t kMostDrives = 64;
constexpr size_t kMostDriveNameBytes = 256;

// A listing of the device into bytes: a first try with a buffer of kChunkBytes, then one of the
// length it reported, up to the bound. False when the device refused or the listing is too long.
template <class TCall> bool ReadListing(TCall call, std::string& bytes) {
    bytes.assign(static_cast<size_t>(kChunkBytes), '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        int32_t length = static_cast<int32_t>(bytes.size());
        if (call(reinterpret_cast<uint8_t*>(&bytes[0]), length, &length) != 0 || length < 0)
            return false;
        if (static_cast<size_t>(length) <= bytes.size()) {
            bytes.resize(static_cast<size_t>(length));
            return true;
        }
        if (static_cast<size_t>(length) > kOmbrixMostListingBytes) {
            Trace(L"The handheld's listing is too long", kSourceFile, "ReadListing", __LINE__);
            return false;
        }
        bytes.assign(static_cast<size_t>(length), '\0');
    }
    return false;
}

// The path without its "/" runs doubled.
std::wstring Collapsed(const std::wstring& path) {
    std::wstring out;
    for (wchar_t c : path)
        if (c != L'/' || out.empty() || out.back() != L'/')
            out += c;
    return out;
}
} // namespace

std::wstring GKDXOmbrixSource::GetAbstractRootName() {
    return GetStringByKey(L"IDSX_OMBRIX_FILE_BROWSER_OX_ABSTRACT_ROOT");
}

std::wstring GKDXOmbrixSource::GetRememberedFolder() const {
    return m_rememberedFolder.empty() ? L"/" + GetAbstractRootName() + L"/" : m_rememberedFolder;
}

std::vector<std::wstring> GKDXOmbrixSource::ListDrives() {
    std::vector<std::wstring> drives;
    const QuinIODeviceHandle device = GetDeviceHandle();
    std::string bytes;
    if (device == 0 || !ReadListing(
                           [device](uint8_t* buffer, int32_t capacity, int32_t* length) {
                               return QuinIO_Device_ListDrives(device, reinterpret_cast<char*>(buffer),
                                                               capacity, length);
                           },
                           bytes))
        return drives;
    size_t at = 0;
    while (at < bytes.size() && drives.size() < kMostDrives) {
        size_t end = bytes.find('\0', at);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string name = bytes.substr(at, end - at);
        at = end + 1;
        // A name that could not be told from a path is left out.
        if (!name.empty() && name.size() <= kMostDriveNameBytes && name.find('/') == std::string::npos &&
            name.find(':') == std::string::npos && name != "." && name != "..")
            drives.push_back(UTF8ToWideString(name));
    }
    return drives;
}

bool GKDXOmbrixSource::ToDevicePath(const std::wstring& path, std::string& devicePath) {
    const std::wstring full = Collapsed(path);
    if (full.size() < 2 || full[0] != L'/')
        return false;
    const size_t slash = full.find(L'/', 1);
    const std::wstring top = full.substr(1, slash == std::wstring::npos ? std::wstring::npos : slash - 1);
    const std::wstring rest = slash == std::wstring::npos ? std::wstring() : full.substr(slash + 1);
    if (top == GetAbstractRootName()) {
        devicePath = "/" + WideToUTF8String(rest);
        return true;
    }
    const std::vector<std::wstring> drives = ListDrives();
    if (std::find(drives.begin(), drives.end(), top) == drives.end())
        return false;
    devicePath = WideToUTF8String(top) + ":/" + WideToUTF8String(rest);
    return true;
}

bool GKDXOmbrixSource::OXListFolderContents(const std::wstring& folder,
                                            std::vector<SOmbrixFolderEntry>& entries) {
    entries.clear();
    const QuinIODeviceHandle device = GetDeviceHandle();
    if (device == 0)
        return false;
    if (Collapsed(folder) == L"/") {
        // The device answers for its drives; the top level itself is ours.
        int32_t length = 0;
        if (QuinIO_Device_ListDrives(device, nullptr, 0, &length) != 0)
            return false;
        entries.push_back(SOmbrixFolderEntry{GetAbstractRootName(), kOmbrixFlagsTopLevel});
        for (const std::wstring& drive : ListDrives())
            entries.push_back(SOmbrixFolderEntry{drive, kOmbrixFlagsTopLevel});
        return true;
    }
    std::string devicePath;
    if (!ToDevicePath(folder, devicePath))
        return false;
    std::string bytes;
    if (!ReadListing(
            [device, &devicePath](uint8_t* buffer, int32_t capacity, int32_t* length) {
                return QuinIO_Device_ListFolder(device, devicePath.c_str(), buffer, capacity, length);
            },
            bytes)) {
        Trace(L"The handheld did not list " + folder, kSourceFile, "OXListFolderContents", __LINE__);
        return false;
    }
    entries = ParseOmbrixListing(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
}

uint8_t GKDXOmbrixSource::OXGetPathFlags(const std::wstring& path) {
    std::wstring full = path;
    if (full.size() > 1 && full.back() == L'/')
        full.pop_back();
    const size_t slash = full.rfind(L'/');
    if (full == L"/" || slash == std::wstring::npos)
        return 0;
    std::vector<SOmbrixFolderEntry> entries;
    if (!OXListFolderContents(full.substr(0, slash + 1), entries))
        return 0;
    const std::wstring name = full.substr(slash + 1);
    for (const SOmbrixFolderEntry& entry : entries)
        if (entry.name == name)
            return entry.flags;
    return 0;
}

bool GKDXOmbrixSource::OXCopyFileToOmbrix(const GFileRef& file, const std::wstring& destination) {
    const QuinIODeviceHandle device = GetDeviceHandle();
    std::string devicePath;
    if (device == 0 || !ToDevicePath(destination, devicePath) || devicePath.back() == '/')
        return false;
    std::ifstream in(WideToUTF8String(file.GetPathName()), std::ios::binary);
    if (!in)
        return false;
    std::vector<char> chunk(static_cast<size_t>(kChunkBytes));
    int64_t offset = 0;
    do {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::streamsize got = in.gcount();
        if (in.bad() || (got == 0 && offset > 0))
            break;
        if (QuinIO_Device_WriteFile(device, devicePath.c_str(), offset,
                                    reinterpret_cast<uint8_t*>(chunk.data()),
                                    static_cast<int32_t>(got)) != 0) {
            Trace(L"The handheld refused the file " + destination, kSourceFile, "OXCopyFileToOmbrix",
                  __LINE__);
            return false;
        }
        offset += got;
    } while (in);
    return !in.bad();
}

bool GKDXOmbrixSource::OXCopyFileFromOmbrix(const std::wstring& path, const GFileRef& file,
                                            int32_t /*unused*/) {
    const QuinIODeviceHandle device = GetDeviceHandle();
    std::string devicePath;
    if (device == 0 || file.GetPathName().empty() || !ToDevicePath(path, devicePath))
        return false;
    int64_t size = 0;
    if (QuinIO_Device_GetFileSize(device, devicePath.c_str(), &size) != 0 || size < 0 ||
        size > kMostFileBytes)
        return false;
    std::string bytes;
    std::vector<uint8_t> chunk(static_cast<size_t>(kChunkBytes));
    // The size read bounds the copy: a file that grows is cut there.
    while (static_cast<int64_t>(bytes.size()) < size) {
        const int32_t wanted =
            static_cast<int32_t>(std::min<int64_t>(kChunkBytes, size - int64_t(bytes.size())));
        int32_t got = 0;
        if (QuinIO_Device_ReadFile(device, devicePath.c_str(), static_cast<int64_t>(bytes.size()),
                                   chunk.data(), wanted, &got) != 0 ||
            got < 0 || got > wanted)
            return false;
        if (got == 0)
            break;
        bytes.append(reinterpret_cast<const char*>(chunk.data()), static_cast<size_t>(got));
    }
    return ReplaceFileWithBytes(WideToUTF8String(file.GetPathName()), bytes);
}

bool GKDXOmbrixSource::OXCreateFolder(const std::wstring& parent, const std::wstring& name) {
    const QuinIODeviceHandle device = GetDeviceHandle();
    std::string devicePath;
    if (device == 0 || name.empty() || name == L"." || name == L".." ||
        name.find(L'/') != std::wstring::npos || !ToDevicePath(parent + L"/" + name, devicePath))
        return false;
    return QuinIO_Device_CreateFolder(device, devicePath.c_str()) == 0;
}
