// A handheld's folder listings, as its device might send them, and typed paths, through the
// file-transfer dialog's logic on an in-memory control store: the listings of three device folders
// come from the bytes (any bytes, cut anywhere, or refused), the dialog is opened in any mode and
// played with typed names and paths, row choices, Up, pop-up choices, OK and path-flag questions.
// No crash, no sanitizer report, no failed internal check; the list shows exactly the entries kept,
// folders first and then by character code, every one a file or a folder with a bounded name; Up is
// enabled exactly away from "/"; the pop-up's levels make up the folder on show; OK is off after
// every press.
//
// Layout of the input: the mode byte, a refusal byte (bit n: folder n's listing is refused), then per
// folder a 2-byte length and that many listing bytes; the rest are the user's actions, each an
// operation byte and its argument bytes.
#include "FuzzSupport.h"

#include "collect/handheld/GKDXOmbrixSource.h"
#include "core/GAppContext.h"
#include "core/GFileRef.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogControls.h"
#include "devices/GPortRef.h"
#include "devices/standin/QuinIO.h"
#include "devices/standin/QuinIO_Files.h"
#include "dialogs/devices/GOmbrixFileTransportDlg.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Dlg = GOmbrixFileTransportDlg;
const char* const kDevice = "fuzz-handheld-files";
// The device folders whose listings the input gives: the unit's top, a folder and one below it.
const char* const kFolders[] = {"/", "/a", "/a/b"};
constexpr size_t kMostActions = 48;

void Check(bool condition, const char* what, long long a = 0, long long b = 0) {
    if (!condition)
        FuzzFail(what, a, b);
}

SPlatformDialog* MakeStore() {
    SPlatformDialog* store = OSNewDialogStore();
    OSAddControl(store, Dlg::kFileList, EControlKind::kList);
    OSAddControl(store, Dlg::kFolderPopup, EControlKind::kPopup);
    OSAddControl(store, Dlg::kFileName, EControlKind::kText);
    for (int32_t id : {Dlg::kUp, Dlg::kNewFolder, Dlg::kOK})
        OSAddControl(store, id, EControlKind::kButton);
    return store;
}

std::string Bytes(FuzzInput& input, size_t count) {
    std::string bytes;
    for (size_t i = 0; i < count && !input.Empty(); ++i)
        bytes += static_cast<char>(input.Byte());
    return bytes;
}

// What the list and the pop-up show agrees with the logic's entries and folder.
void CheckShown(SPlatformDialog* store, const Dlg& dlg, const SOmbrixTransportRecord& record) {
    const std::vector<SOmbrixFolderEntry>& entries = dlg.GetEntries();
    const SControlState* list = OSControlState(store, Dlg::kFileList);
    Check(list->items.size() == entries.size(), "the list holds the entries", long(list->items.size()),
          long(entries.size()));
    Check(entries.size() <= kOmbrixMostEntries, "the entries are bounded", long(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const SOmbrixFolderEntry& entry = entries[i];
        Check(list->items[i] == entry.name, "a row shows its entry's name", long(i));
        Check((entry.flags & (kOmbrixFlagFile | kOmbrixFlagFolder)) != 0, "a row is a file or a folder",
              entry.flags);
        Check(!entry.name.empty() && entry.name.size() <= kOmbrixMostNameBytes, "a name is bounded",
              long(entry.name.size()));
        Check(entry.name != L"." && entry.name != L"..", "no dots", long(i));
        if (i > 0) {
            const SOmbrixFolderEntry& before = entries[i - 1];
            const bool beforeFile = (before.flags & kOmbrixFlagFile) != 0;
            const bool file = (entry.flags & kOmbrixFlagFile) != 0;
            Check(beforeFile < file || (beforeFile == file && !(entry.name < before.name)),
                  "folders first, then by character code", long(i));
        }
    }
    const SControlState* levels = OSControlState(store, Dlg::kFolderPopup);
    std::wstring joined;
    for (const std::wstring& level : levels->items)
        joined += level;
    Check(!levels->items.empty() && levels->items.front() == L"/", "the levels start at the top");
    Check(levels->popupIndex == static_cast<int32_t>(levels->items.size()) - 1, "the last level is chosen",
          levels->popupIndex, long(levels->items.size()));
    Check(Dlg::FolderLevels(record.m_currentFolder).size() == levels->items.size() &&
              Dlg::FolderLevels(joined) == levels->items,
          "the levels make up the folder");
    Check(OSControlState(store, Dlg::kUp)->enabled == (record.m_currentFolder != L"/"),
          "Up away from the top");
}

GKDXOmbrixSource* Source() {
    static std::unique_ptr<GKDXOmbrixSource> source;
    if (!source) {
        SetQuinIOLibraryHandle(QuinIO_Init());
        QuinIOStandIn_AddMeasuringDevice(kDevice, 1, nullptr);
        QuinIOStandIn_SetDrives(kDevice, {"USB1"});
        const std::wstring location = UTF8ToWideString(kDevice);
        const GPortRef port(GPortRef::kPortUSB, location, location, GPortRef::kMakerVendorID, 0);
        source = std::make_unique<GKDXOmbrixSource>(nullptr);
        source->SetPortRef(port);
        source->SetPortName(L"usb/1:2");
        source->OpenDevice(port);
        if (!source->IsDeviceOpen())
            FuzzFail("the stand-in handheld did not open", 0, 0);
    }
    return source.get();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    static const bool ready = [] {
        FuzzUseOwnFoldersRemovedAtExit("/tmp/dpfuzz-handheld-files-XXXXXX");
        FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
        return true;
    }();
    (void)ready;
    FuzzAbortOnFailedAssertions();
    if (size > 65536)
        return 0;
    GKDXOmbrixSource* source = Source();
    FuzzInput input(data, size);
    SOmbrixTransportRecord record;
    record.m_mode = input.Byte() % 6; // 5: a mode the dialog does not know
    record.m_source = source;
    record.m_currentFolder = source->GetRememberedFolder();
    const uint8_t refused = input.Byte();
    for (size_t i = 0; i < 3; ++i) {
        const size_t length = size_t(input.Byte()) << 8 | input.Byte();
        QuinIOStandIn_SetRawListing(kDevice, kFolders[i], Bytes(input, length));
        QuinIOStandIn_SetListingFails(kDevice, kFolders[i], (refused >> i & 1) != 0);
    }

    SPlatformDialog* store = MakeStore();
    {
        Dlg dlg;
        dlg.Initialize(store, &record);
        const bool ended = OSDialogResponse(store) != 0;
        if (!ended)
            CheckShown(store, dlg, record);
        for (size_t action = 0; action < kMostActions && !input.Empty() && OSDialogResponse(store) == 0;
             ++action) {
            switch (input.Byte() % 7) {
            case 0: // a typed name or path
                OSControlState(store, Dlg::kFileName)->text =
                    UTF8ToWideString(Bytes(input, input.Byte() % 64));
                dlg.OnFileNameChanged();
                break;
            case 1: // a row, or none
                OSControlState(store, Dlg::kFileList)->popupIndex = int8_t(input.Byte());
                OSControlState(store, Dlg::kFileList)->listSelection = {int8_t(input.Byte()), input.Byte()};
                dlg.OnFileSelected();
                break;
            case 2:
                dlg.OnUp();
                break;
            case 3: { // a level the pop-up offers
                SControlState* popup = OSControlState(store, Dlg::kFolderPopup);
                popup->popupIndex =
                    static_cast<int32_t>(input.Byte() % std::max<size_t>(popup->items.size(), 1));
                dlg.OnFolderPopup();
                break;
            }
            case 4: {
                const bool accepted = dlg.OnOK();
                Check(!OSControlState(store, Dlg::kOK)->enabled, "OK is off after a press");
                if (accepted && (record.m_mode == 0 || record.m_mode == 3)) {
                    Check(record.m_localFile.OSExists(), "the local file was made");
                    record.m_localFile.OSDeleteFile();
                }
                if (accepted)
                    return OSDeleteDialogStore(store), 0;
                break;
            }
            case 5: {
                std::wstring typed;
                OSGetControlText(store, Dlg::kFileName, typed);
                const uint8_t flags = source->OXGetPathFlags(typed);
                Check(typed != L"/" || flags == 0, "the top itself has no flags", flags);
                break;
            }
            default:
                OSControlState(store, Dlg::kFileName)->text =
                    record.m_currentFolder + UTF8ToWideString(Bytes(input, input.Byte() % 16));
                break;
            }
            if (OSDialogResponse(store) == 0)
                CheckShown(store, dlg, record);
        }
    }
    OSDeleteDialogStore(store);
    return 0;
}
