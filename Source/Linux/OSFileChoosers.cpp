// The file choosers on Linux: the requests that the shell's responder shows as GTK file choosers,
// their filters and starting places, and what the answers do to the file reference.

#include "core/GFileChooser.h"
#include "core/GFileRef.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <cstdio>
#include <mutex>

namespace {

// Each of the three selection functions fills a request from the file reference, hands it through
// RunChooser to the installed responder, and changes the reference only when the answer is
// kResponseOK. The responder is state shared by the whole process, so one must be set with
// SetFileChooserResponder before a selection can succeed. The open chooser also keeps gOpenFolder
// from one call to the next.
constexpr int kResponseClosed = -4; // Escape or the window's close button
constexpr int kResponseOK = -5;
constexpr int kResponseCancel = -6;

// A chooser that chose nothing: Cancel, or closed as Cancel is; any other answer is traced.
void NoteNothingChosen(int response) {
    if (response != kResponseCancel && response != kResponseClosed)
        std::printf("Unexpected button clicked.\n");
}

std::mutex gResponderLock;
FileChooserResponder gResponder;
// The folder the open chooser starts in when the reference names none.
std::wstring gOpenFolder;

// True means only that a responder answered, not that the user chose something: callers must still
// test answer.response. With no responder set, answer stays as it was.
bool RunChooser(const SFileChooserRequest& request, SFileChooserAnswer& answer) {
    FileChooserResponder responder;
    {
        // The lock covers just the copy. The call below runs without it, so a chooser that stays
        // open blocks nobody, and a responder may itself call SetFileChooserResponder without a
        // deadlock.
        std::lock_guard<std::mutex> hold(gResponderLock);
        responder = gResponder;
    }
    if (!Assert(static_cast<bool>(responder), __FILE__, __func__, __LINE__, L"No main window"))
        return false;
    answer = responder(request);
    return true;
}

// Only kind 0 tells opening from saving. An unknown kind gives null, which GetFileFilters turns
// into an empty list.
const wchar_t* FilterKey(int32_t fileKind, bool opening) {
    switch (fileKind) {
    case 0:
        return opening ? L"IDSX_NATIVE_FILE_OPEN_FILTER_QP" : L"IDSX_NATIVE_FILE_SAVE_FILTER_QP";
    case 1:
        return L"IDSX_EXPORT_TEXT_FILE_FILTER";
    case 2:
        return L"IDSX_OMBRIX_FILE_FILTER";
    case 3:
        return L"IDSX_MOVIE_FILE_FILTER";
    case 4:
        return L"IDSX_IMAGE_FILE_FILTER";
    case 5:
        return L"IDSX_EXPORT_CSV_FILE_FILTER";
    default:
        return nullptr;
    }
}

} // namespace

// Returns the responder it replaces, so that a caller can put it back later. Setting an empty one
// makes RunChooser fail until another is set.
FileChooserResponder SetFileChooserResponder(FileChooserResponder responder) {
    std::lock_guard<std::mutex> hold(gResponderLock);
    FileChooserResponder previous = std::move(gResponder);
    gResponder = std::move(responder);
    return previous;
}

// The text alternates labels and pattern lists: "Text|*.txt;*.log|All|*" gives {"Text", "*.txt",
// "*.log"} and {"All", "*"}. The first element of a filter is its label, the rest are patterns.
std::vector<FileFilter> GetFileFilters(int32_t fileKind, bool opening) {
    std::vector<FileFilter> filters;
    const wchar_t* key = FilterKey(fileKind, opening);
    const std::wstring text = key ? GetStringByKey(key) : std::wstring();
    size_t position = 0;
    while (position < text.size()) {
        const size_t bar = text.find(L'|', position);
        // A label shorter than two characters, or one with no bar after it, ends the parsing; the
        // filters already read are kept. A doubled bar at the end of the text stops here.
        if (bar == std::wstring::npos || bar - position < 2)
            break;
        FileFilter filter{text.substr(position, bar - position)};
        const size_t next = text.find(L'|', bar + 1);
        const std::wstring patterns =
            text.substr(bar + 1, next == std::wstring::npos ? std::wstring::npos : next - bar - 1);
        // Runs at least once, so a filter holds a label and at least one pattern, though that may
        // be empty: "*.a;" gives "*.a" and "".
        for (size_t start = 0;;) {
            const size_t semicolon = patterns.find(L';', start);
            filter.push_back(patterns.substr(start, semicolon == std::wstring::npos ? std::wstring::npos
                                                                                    : semicolon - start));
            if (semicolon == std::wstring::npos)
                break;
            start = semicolon + 1;
        }
        filters.push_back(filter);
        if (next == std::wstring::npos)
            break;
        position = next + 1;
    }
    return filters;
}

bool OSUserSelectFile(const std::wstring&, GFileRef* fileRef, const std::wstring& title, int32_t fileKind) {
    if (!Assert(fileRef != nullptr, __FILE__, __func__, __LINE__))
        return false;
    SFileChooserRequest request;
    request.kind = EFileChooserKind::kOpenFile;
    // A window without a prompt of its own is titled by its command, as the save windows are.
    request.title = title.empty() ? GetStringByKey(L"IDSX_OPEN_FILE_TITLE") : title;
    if (fileRef->OSIsFolder()) {
        request.folder = fileRef->GetPathName();
    } else if (!fileRef->GetPathName().empty()) {
        request.folder = fileRef->GetFolderPath();
    } else {
        // The default is built on first need and then kept. No separator is added, so the
        // top-level folder has to end with one.
        if (gOpenFolder.empty())
            gOpenFolder = OSGetTopLevelFolder() + L"Experiments";
        request.folder = gOpenFolder;
    }
    request.filters = GetFileFilters(fileKind, true);
    for (const FileFilter& filter : request.filters)
        GTRACE(filter.front());

    SFileChooserAnswer answer;
    if (!RunChooser(request, answer) || answer.response != kResponseOK)
        return false;
    fileRef->SetPathName(answer.path);
    // Read after SetPathName, so it is the chosen file's folder: the next open with an empty
    // reference starts there. Saving and choosing a folder leave it alone.
    gOpenFolder = fileRef->GetFolderPath();
    return true;
}

bool OSUserPutNewFile(const std::wstring&, int32_t fileKind, GFileRef* fileRef, const std::wstring* prompt) {
    if (!Assert(fileRef != nullptr, __FILE__, __func__, __LINE__))
        return false;
    SFileChooserRequest request;
    request.kind = EFileChooserKind::kSaveFile;
    // Only a null prompt falls back to the resource text; an empty one is passed on as it is.
    request.title = prompt ? *prompt : GetStringByKey(L"IDSX_SAVE_FILE_PROMPT");
    request.confirmOverwrite = true;
    if (fileRef->OSIsFolder()) {
        request.folder = fileRef->GetPathName();
    } else if (!fileRef->GetPathName().empty() && !fileRef->IsStationery()) {
        // A stationery reference skips this branch: the folder stays unset and the default name is
        // proposed, not the stationery's own.
        request.folder = fileRef->GetFolderPath();
        request.name = fileRef->GetFileName();
    }
    if (request.name.empty())
        request.name = GetDefaultFileName(fileKind);
    request.filters = GetFileFilters(fileKind, false);

    SFileChooserAnswer answer;
    if (!RunChooser(request, answer))
        return false;
    if (answer.response == kResponseOK) {
        fileRef->SetPath(answer.path, 0);
        return true;
    }
    NoteNothingChosen(answer.response);
    return false;
}

bool OSUserSelectDirectory(GFileRef* fileRef) {
    if (!Assert(fileRef != nullptr, __FILE__, __func__, __LINE__))
        return false;
    SFileChooserRequest request;
    request.kind = EFileChooserKind::kSelectFolder;
    request.title = GetStringByKey(L"IDSX_SELECT_A_FOLDER");
    // It opens on the folder the reference names, when it names one.
    if (!fileRef->GetPathName().empty())
        request.folder = fileRef->OSIsFolder() ? fileRef->GetPathName() : fileRef->GetFolderPath();

    SFileChooserAnswer answer;
    if (!RunChooser(request, answer))
        return false;
    if (answer.response == kResponseOK) {
        std::wstring folder = answer.path;
        // Tested before back(), which is undefined on an empty string; OK without a path counts as
        // no choice.
        if (folder.empty())
            return false;
        // The stored folder path ends in one slash: "/home/data" becomes "/home/data/", while "/"
        // stays as it is.
        if (folder.back() != L'/')
            folder += L'/';
        fileRef->SetPathName(folder);
        fileRef->SetIsFolder(true);
        return true;
    }
    NoteNothingChosen(answer.response);
    return false;
}
