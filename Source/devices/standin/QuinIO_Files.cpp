// The stand-in library's handheld files: a scripted tree per device, with its drives, listings
// scripted as raw bytes, and failures.
#include "devices/standin/QuinIO_Files.h"
#include "devices/standin/QuinIO_State.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

using namespace quinio_standin;

namespace {

// A root: "/" or a drive's "NAME:/".
bool IsRootPath(const std::string& path) {
    // "SD:/" passes: it ends in ":/" and its first slash is its last character. ":/" is too short,
    // and "/x:/" fails because its first slash comes earlier.
    return path == "/" || (path.size() >= 3 && path.compare(path.size() - 2, 2, ":/") == 0 &&
                           path.find('/') == path.size() - 1);
}

std::string Normalized(std::string path) {
    while (path.size() > 1 && path.back() == '/' && !IsRootPath(path))
        path.pop_back();
    return path;
}

// The folder holding the path ("/" or a drive's root at the top); empty for a root.
std::string ParentOf(const std::string& path) {
    if (IsRootPath(path))
        return std::string();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // The slash is kept for the root test and dropped afterwards: "SD:/a.txt" gives the root
    // "SD:/", while "SD:/logs/a.txt" gives "SD:/logs".
    const std::string parent = path.substr(0, slash + 1);
    return IsRootPath(parent) ? parent : parent.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The tree of the answering device of the handle; null otherwise. Under gMutex.
SFileTree* TreeOf(QuinIODeviceHandle handle) {
    SMeasuringDevice* device = FindDevice(handle);
    // The audio service has no files, so its handle gets no answer here, like a silent device.
    if (device == nullptr || device->silent || gAudioHandles.count(handle) != 0)
        return nullptr;
    return &device->files;
}

bool IsRootOf(const SFileTree& tree, const std::string& path) {
    if (path == "/")
        return true;
    // A well-formed drive root counts only if the drive is listed. Cutting the last two characters
    // turns "SD:/" into "SD", the form kept in drives.
    return IsRootPath(path) && std::find(tree.drives.begin(), tree.drives.end(),
                                         path.substr(0, path.size() - 2)) != tree.drives.end();
}

bool IsFolder(const SFileTree& tree, const std::string& path) {
    // Roots have no node of their own, so they must be recognized before the lookup.
    if (IsRootOf(tree, path))
        return true;
    const auto found = tree.nodes.find(path);
    return found != tree.nodes.end() && (found->second.flags & kQuinIOEntryFolder) != 0;
}

// Copies the bytes into the caller's buffer as far as they fit; *bytes the whole length.
void Answer(const std::string& text, uint8_t* buffer, int32_t capacity, int32_t* bytes) {
    // A negative capacity counts as 0. Because *bytes gets the whole length even when the copy is
    // cut, a caller can ask with no room first and then again with a buffer of that size.
    const size_t fits = std::min(text.size(), static_cast<size_t>(std::max(capacity, 0)));
    if (fits > 0)
        std::memcpy(buffer, text.data(), fits);
    *bytes = static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
}

// Makes the missing folders above the path. Under gMutex.
void MakeParents(SFileTree& tree, const std::string& path) {
    // Climbs until it reaches a root: for "SD:/a/b/c.txt" it adds "SD:/a/b" and then "SD:/a".
    // Existing nodes keep their flags, and the drive itself is not added to the drive list.
    for (std::string parent = ParentOf(path); !parent.empty() && !IsRootPath(parent);
         parent = ParentOf(parent))
        if (tree.nodes.count(parent) == 0)
            tree.nodes[parent].flags = kQuinIOStandInFolderFlags;
}

void AddNode(const std::string& name, const std::string& path, uint8_t flags, const std::string& contents) {
    std::lock_guard<std::mutex> lock(gMutex);
    SMeasuringDevice* device = FindByName(name);
    const std::string at = Normalized(path);
    // Roots are refused because they exist through IsRootOf, not as nodes.
    if (device == nullptr || at.empty() || IsRootPath(at))
        return;
    MakeParents(device->files, at);
    // An entry already at this path is replaced, flags and contents alike.
    device->files.nodes[at] = SFileNode{flags, contents};
}

} // namespace

int32_t QuinIO_Device_ListFolder(QuinIODeviceHandle device, const char* path, uint8_t* buffer,
                                 int32_t capacity, int32_t* bytes) {
    std::lock_guard<std::mutex> lock(gMutex);
    SFileTree* tree = TreeOf(device);
    if (tree == nullptr)
        return kQuinIOErrorNoAnswer;
    if (path == nullptr || bytes == nullptr || (buffer == nullptr && capacity > 0))
        return kQuinIOErrorBadArgument;
    // Counts listings that are refused below as well, but not calls with bad arguments or without
    // an answering device.
    ++tree->listings;
    const std::string folder = Normalized(path);
    // Scripted failures come before raw listings, so a folder that has both is refused.
    if (tree->allListingsFail || tree->failingListings.count(folder) != 0)
        return kQuinIOErrorRefused;
    // Raw bytes are answered without looking at the tree, so the path need not exist there.
    const auto raw = tree->rawListings.find(folder);
    if (raw != tree->rawListings.end()) {
        Answer(raw->second, buffer, capacity, bytes);
        return 0;
    }
    if (!IsFolder(*tree, folder))
        return kQuinIOErrorRefused;
    // Like the device, the listing starts with the folder itself and its parent.
    std::string listing;
    // An entry is one flag byte, the name and a terminating zero. A folder holding just "a.txt" is
    // listed in 3 + 4 + 7 = 14 bytes, the first 7 being the two dot entries.
    for (const char* dots : {".", ".."}) {
        listing += static_cast<char>(kQuinIOStandInFolderFlags);
        listing += dots;
        listing += '\0';
    }
    // Takes the direct children and skips deeper entries; the map's order makes the listing sorted
    // by path.
    for (const auto& [at, node] : tree->nodes)
        if (ParentOf(at) == folder) {
            listing += static_cast<char>(node.flags);
            listing += NameOf(at);
            listing += '\0';
        }
    Answer(listing, buffer, capacity, bytes);
    return 0;
}

int32_t QuinIO_Device_ListDrives(QuinIODeviceHandle device, char* buffer, int32_t capacity, int32_t* bytes) {
    std::lock_guard<std::mutex> lock(gMutex);
    SFileTree* tree = TreeOf(device);
    if (tree == nullptr)
        return kQuinIOErrorNoAnswer;
    if (bytes == nullptr || (buffer == nullptr && capacity > 0))
        return kQuinIOErrorBadArgument;
    std::string names;
    // Names are joined without ":/", each ended by a zero: drives "SD" and "CF" take 6 bytes. No
    // drives is a success of length 0.
    for (const std::string& drive : tree->drives) {
        names += drive;
        names += '\0';
    }
    Answer(names, reinterpret_cast<uint8_t*>(buffer), capacity, bytes);
    return 0;
}

int32_t QuinIO_Device_GetFileSize(QuinIODeviceHandle device, const char* path, int64_t* size) {
    std::lock_guard<std::mutex> lock(gMutex);
    SFileTree* tree = TreeOf(device);
    if (tree == nullptr)
        return kQuinIOErrorNoAnswer;
    if (path == nullptr || size == nullptr)
        return kQuinIOErrorBadArgument;
    const auto found = tree->nodes.find(Normalized(path));
    // Folders and roots are refused. Unlike reading, asking for the size does not need the
    // readable flag.
    if (tree->fileCallsFail || found == tree->nodes.end() || (found->second.flags & kQuinIOEntryFile) == 0)
        return kQuinIOErrorRefused;
    *size = static_cast<int64_t>(found->second.contents.size());
    return 0;
}

int32_t QuinIO_Device_ReadFile(QuinIODeviceHandle device, const char* path, int64_t offset, uint8_t* buffer,
                               int32_t maxBytes, int32_t* bytes) {
    std::lock_guard<std::mutex> lock(gMutex);
    SFileTree* tree = TreeOf(device);
    if (tree == nullptr)
        return kQuinIOErrorNoAnswer;
    if (path == nullptr || bytes == nullptr || buffer == nullptr || maxBytes < 0 || offset < 0)
        return kQuinIOErrorBadArgument;
    const auto found = tree->nodes.find(Normalized(path));
    if (tree->fileCallsFail || found == tree->nodes.end() || (found->second.flags & kQuinIOEntryFile) == 0 ||
        (found->second.flags & kQuinIOEntryReadable) == 0)
        return kQuinIOErrorRefused;
    const std::string& contents = found->second.contents;
    // An offset at or past the end is a successful read of 0 bytes, which a caller reading in
    // pieces can take as the end. With 10 bytes of contents, offset 8 and maxBytes 4, two bytes
    // are read.
    const size_t from = static_cast<size_t>(std::min<int64_t>(offset, static_cast<int64_t>(contents.size())));
    const size_t count = std::min(contents.size() - from, static_cast<size_t>(maxBytes));
    if (count > 0)
        std::memcpy(buffer, contents.data() + from, count);
    *bytes = static_cast<int32_t>(count);
    return 0;
}

int32_t QuinIO_Device_WriteFile(QuinIODeviceHandle device, const char* path, int64_t offset,
                                const uint8_t* data, int32_t bytes) {
    std::lock_guard<std::mutex> lock(gMutex);
    SFileTree* tree = TreeOf(device);
    if (tree == nullptr)
        return kQuinIOErrorNoAnswer;
    if (path == nullptr || (data == nullptr && bytes > 0) || bytes < 0 || offset < 0)
        return kQuinIOErrorBadArgument;
    const std::string at = Normalized(path);
    // The folder must exist already; unlike the test side's AddNode, a write makes no parents.
    if (tree->fileCallsFail || IsRootPath(at) || !IsFolder(*tree, ParentOf(at)))
        return kQuinIOErrorRefused;
    auto found = tree->nodes.find(at);
    if (found == tree->nodes.end()) {
        // A new file can be begun only at its start.
        if (offset != 0)
            return kQuinIOErrorRefused;
        found = tree->nodes.emplace(at, SFileNode{kQuinIOStandInFileFlags, std::string()}).first;
    }
    SFileNode& node = found->second;
    // An offset equal to the size appends; a larger one is refused, so a file never gets a gap.
    if ((node.flags & kQuinIOEntryFile) == 0 || (node.flags & kQuinIOEntryWritable) == 0 ||
        offset > static_cast<int64_t>(node.contents.size()))
        return kQuinIOErrorRefused;
    if (offset == 0)
        node.contents.clear();
    // Whatever followed the offset is dropped, not just overwritten: 3 bytes written at offset 4
    // of a 10-byte file leave 7. Pieces therefore have to be written in ascending order.
    node.contents.resize(static_cast<size_t>(offset));
    node.contents.append(reinterpret_cast<const char*>(data), static_cast<size_t>(bytes));
    return 0;
}

int32_t QuinIO_Device_CreateFolder(QuinIODeviceHandle device, const char* path) {
    std::lock_guard<std::mutex> lock(gMutex);
    SFileTree* tree = TreeOf(device);
    if (tree == nullptr)
        return kQuinIOErrorNoAnswer;
    if (path == nullptr)
        return kQuinIOErrorBadArgument;
    const std::string at = Normalized(path);
    // The name test catches an empty path. An entry of any kind at the path is a refusal, so
    // creating an existing folder does not succeed.
    if (tree->fileCallsFail || IsRootPath(at) || NameOf(at).empty() || tree->nodes.count(at) != 0 ||
        !IsFolder(*tree, ParentOf(at)))
        return kQuinIOErrorRefused;
    tree->nodes[at].flags = kQuinIOStandInFolderFlags;
    return 0;
}

// ---- Test side.

void QuinIOStandIn_AddFile(const std::string& name, const std::string& path, const std::string& contents,
                           uint8_t flags) {
    AddNode(name, path, flags, contents);
}

// The flags are stored as given; the entry acts as a folder only if they include
// kQuinIOEntryFolder.
void QuinIOStandIn_AddFolder(const std::string& name, const std::string& path, uint8_t flags) {
    AddNode(name, path, flags, std::string());
}

void QuinIOStandIn_AddEntry(const std::string& name, const std::string& path, uint8_t flags) {
    AddNode(name, path, flags, std::string());
}

void QuinIOStandIn_SetDrives(const std::string& name, const std::vector<std::string>& drives) {
    std::lock_guard<std::mutex> lock(gMutex);
    // Replaces the list but leaves the nodes. The root of a drive no longer listed stops being a
    // folder, while the folders below it can still be listed by their paths.
    if (SMeasuringDevice* device = FindByName(name))
        device->files.drives = drives;
}

void QuinIOStandIn_SetRawListing(const std::string& name, const std::string& path, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(gMutex);
    SMeasuringDevice* device = FindByName(name);
    if (device == nullptr)
        return;
    // Empty bytes remove the script, so the listing comes from the tree again.
    if (bytes.empty())
        device->files.rawListings.erase(Normalized(path));
    else
        device->files.rawListings[Normalized(path)] = bytes;
}

void QuinIOStandIn_SetListingFails(const std::string& name, const std::string& path, bool fails) {
    std::lock_guard<std::mutex> lock(gMutex);
    SMeasuringDevice* device = FindByName(name);
    if (device == nullptr)
        return;
    // An empty path switches a flag of its own, so failures set for single folders are still there
    // after it is cleared.
    if (path.empty())
        device->files.allListingsFail = fails;
    else if (fails)
        device->files.failingListings.insert(Normalized(path));
    else
        device->files.failingListings.erase(Normalized(path));
}

// Affects size, read, write and folder creation in this part of the library; listings of folders
// and drives go on working.
void QuinIOStandIn_SetFileCallsFail(const std::string& name, bool fails) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SMeasuringDevice* device = FindByName(name))
        device->files.fileCallsFail = fails;
}

// Looks straight at the tree, past scripted failures and the readable flag. Either output may be
// null, which makes it a plain test for existence.
bool QuinIOStandIn_GetFile(const std::string& name, const std::string& path, std::string* contents,
                           uint8_t* flags) {
    std::lock_guard<std::mutex> lock(gMutex);
    SMeasuringDevice* device = FindByName(name);
    if (device == nullptr)
        return false;
    const auto found = device->files.nodes.find(Normalized(path));
    if (found == device->files.nodes.end())
        return false;
    if (contents != nullptr)
        *contents = found->second.contents;
    if (flags != nullptr)
        *flags = found->second.flags;
    return true;
}

int32_t QuinIOStandIn_ListingCount(const std::string& name) {
    std::lock_guard<std::mutex> lock(gMutex);
    SMeasuringDevice* device = FindByName(name);
    return device != nullptr ? device->files.listings : 0;
}
