// The logic of the handheld file-transfer dialog.
#include "dialogs/devices/GOmbrixFileTransportDlg.h"

#include "collect/handheld/GKDXOmbrixSource.h"
#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "core/OSTemporaryFiles.h"
#include "dialogs/GSimpleEditDlg.h"

#include <algorithm>
#include <cwctype>

namespace {
const char* const kSourceFile = "GOmbrixFileTransportDlg";
constexpr size_t kMostLocalNameChars = 120;

// The handheld's description with its port, or its kind's name alone.
std::wstring Description(const GKDXOmbrixSource* source, bool withPort) {
    if (source == nullptr)
        return std::wstring();
    return withPort ? source->GetSourceDescription(false) : GetStdTypeName(source->GetType());
}

// The text of the key with the name placeholder's text replaced by the path.
std::wstring WithName(const wchar_t* key, const std::wstring& path) {
    return ReplaceAllInString(GetStringByKey(key), GetStringByKey(L"IDSX_OMBRIX_FILE_BROWSER_NAME_SUB"),
                              path);
}

bool HasBits(uint8_t flags, uint8_t bits) {
    return (flags & bits) == bits;
}
} // namespace

void GOmbrixFileTransportDlg::Initialize(SPlatformDialog* dialog, SOmbrixTransportRecord* record) {
    if (!Assert(dialog != nullptr && record != nullptr && record->m_source != nullptr, kSourceFile,
                "Initialize", __LINE__))
        return;
    m_dialog = dialog;
    m_record = record;
    // A new folder is of use where a file is about to be put.
    OSShowControl(dialog, kNewFolder, record->m_mode == SOmbrixTransportRecord::kModeSaveAs);
    FillFileList();
    static const wchar_t* const kKeys[][2] = {
        {L"IDSX_OX_FILE_OPEN", L"IDSX_OX_DLG_OPEN_TITLE"},
        {L"IDSX_OX_FILE_SAVEAS", L"IDSX_OX_DLG_SAVEAS_TITLE"},
        {L"IDSX_OX_FILE_DELETE", L"IDSX_OX_DLG_DELETE_TITLE"},
        {L"IDSX_OX_FILE_IMPORT", L"IDSX_OX_DLG_IMPORT_TITLE"},
        {L"IDSX_OX_FILE_BROWSE", L"IDSX_OX_DLG_BROWSE_TITLE"},
    };
    std::wstring label;
    std::wstring title;
    if (record->m_mode >= 0 && record->m_mode < 5) {
        label = GetStringByKey(kKeys[record->m_mode][0]);
        title = GetStringByKey(kKeys[record->m_mode][1]);
    }
    OSSetControlText(dialog, kOK, label);
    title = ReplaceAllInString(title, GetStringByKey(L"IDSX_OX_SOURCE_SUB"),
                               Description(record->m_source, false));
    OSSetDialogTitle(dialog, title);
    OSSetControlText(dialog, kFileName, record->m_selectedPath);
    OSEnableControl(dialog, kFileName, record->m_mode != SOmbrixTransportRecord::kModeDelete);
    OSEnableControl(dialog, kOK, !record->m_selectedPath.empty());
}

void GOmbrixFileTransportDlg::SortEntries(std::vector<SOmbrixFolderEntry>& entries) {
    std::sort(entries.begin(), entries.end(), [](const SOmbrixFolderEntry& a, const SOmbrixFolderEntry& b) {
        const bool aFile = (a.flags & kOmbrixFlagFile) != 0;
        const bool bFile = (b.flags & kOmbrixFlagFile) != 0;
        if (aFile != bFile)
            return bFile;
        return a.name < b.name;
    });
}

std::vector<std::wstring> GOmbrixFileTransportDlg::FolderLevels(const std::wstring& folder) {
    std::wstring full;
    for (wchar_t c : L"/" + folder + L"/")
        if (c != L'/' || full.empty() || full.back() != L'/')
            full += c;
    std::vector<std::wstring> levels;
    size_t start = 0;
    for (size_t at = 0; at < full.size(); ++at)
        if (full[at] == L'/') {
            levels.push_back(full.substr(start, at - start + 1));
            start = at + 1;
        }
    return levels;
}

bool GOmbrixFileTransportDlg::FillFileList() {
    if (m_record == nullptr)
        return false;
    std::vector<SOmbrixFolderEntry> entries;
    if (!m_record->m_source->OXListFolderContents(m_record->m_currentFolder, entries)) {
        MessageBox(ReplaceAllInString(GetStringByKey(L"IDSX_OMBRIX_FILE_BROWSER_ERROR"),
                                      GetStringByKey(L"IDSX_OMBRIX_FILE_BROWSER_ERROR_SUB"),
                                      Description(m_record->m_source, true)));
        OSEndDialog(m_dialog, false);
        return false;
    }
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const SOmbrixFolderEntry& entry) {
                                     return (entry.flags & (kOmbrixFlagFile | kOmbrixFlagFolder)) == 0;
                                 }),
                  entries.end());
    SortEntries(entries);
    m_entries = std::move(entries);
    std::vector<std::wstring> names;
    names.reserve(m_entries.size());
    for (const SOmbrixFolderEntry& entry : m_entries)
        names.push_back(entry.name);
    OSSetPopupItems(m_dialog, kFileList, names, std::wstring(), -1);
    const std::vector<std::wstring> levels = FolderLevels(m_record->m_currentFolder);
    OSSetPopupItems(m_dialog, kFolderPopup, levels, std::wstring(), static_cast<int32_t>(levels.size()) - 1);
    OSEnableControl(m_dialog, kUp, m_record->m_currentFolder != L"/");
    return true;
}

void GOmbrixFileTransportDlg::OnFileNameChanged() {
    std::wstring name;
    OSGetControlText(m_dialog, kFileName, name);
    OSEnableControl(m_dialog, kOK, !name.empty());
}

void GOmbrixFileTransportDlg::OnUp() {
    if (m_record == nullptr || m_record->m_currentFolder == L"/" || m_record->m_currentFolder.empty())
        return;
    std::wstring& folder = m_record->m_currentFolder;
    if (folder.back() == L'/')
        folder.pop_back();
    const size_t slash = folder.rfind(L'/');
    folder = slash == std::wstring::npos ? L"/" : folder.substr(0, slash + 1);
    FillFileList();
}

void GOmbrixFileTransportDlg::OnFolderPopup() {
    if (m_record == nullptr)
        return;
    const std::vector<std::wstring> levels = FolderLevels(m_record->m_currentFolder);
    const int32_t chosen = OSGetPopupIndex(m_dialog, kFolderPopup);
    if (chosen < 0 || static_cast<size_t>(chosen) >= levels.size())
        return;
    std::wstring folder;
    for (int32_t i = 0; i <= chosen; ++i)
        folder += levels[static_cast<size_t>(i)];
    m_record->m_currentFolder = folder;
    FillFileList();
}

void GOmbrixFileTransportDlg::OnFileSelected() {
    if (m_record == nullptr)
        return;
    int32_t row = -1;
    if (m_record->m_mode == SOmbrixTransportRecord::kModeDelete) {
        std::vector<int32_t> rows;
        OSGetListSelection(m_dialog, kFileList, rows);
        if (!rows.empty())
            row = rows.front();
    } else {
        row = OSGetPopupIndex(m_dialog, kFileList);
    }
    const std::wstring name = row >= 0 && static_cast<size_t>(row) < m_entries.size()
                                  ? m_entries[static_cast<size_t>(row)].name
                                  : L"";
    OSSetControlText(m_dialog, kFileName, name);
    OSEnableControl(m_dialog, kOK, !name.empty());
}

void GOmbrixFileTransportDlg::OnNewFolder() {
    if (m_record == nullptr)
        return;
    SSimpleEditDlgOptions ask;
    ask.m_title = GetStringByKey(L"IDSX_NEW_FOLDER_TITLE");
    if (!OSSimpleEditDialog(ask))
        return;
    if (!m_record->m_source->OXCreateFolder(m_record->m_currentFolder, ask.m_text))
        MessageBox(WithName(L"IDSX_OMBRIX_FILE_BROWSER_FOLDER_NOT_CREATED", ask.m_text));
    FillFileList();
}

void GOmbrixFileTransportDlg::ComposeSelectedPath() {
    if (m_record == nullptr)
        return;
    std::wstring name;
    OSGetControlText(m_dialog, kFileName, name);
    if (name.find(L'/') != std::wstring::npos) {
        m_record->m_selectedPath = name;
        return;
    }
    std::wstring folder = m_record->m_currentFolder;
    if (folder.empty() || folder.back() != L'/')
        folder += L'/';
    m_record->m_selectedPath = folder + name;
}

const SOmbrixFolderEntry* GOmbrixFileTransportDlg::FindEntry(const std::vector<SOmbrixFolderEntry>& entries,
                                                             const std::wstring& name) {
    for (const SOmbrixFolderEntry& entry : entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

std::wstring GOmbrixFileTransportDlg::SafeFileName(const std::wstring& text) {
    std::wstring name;
    for (wchar_t c : text) {
        if (name.size() >= kMostLocalNameChars)
            break;
        const bool unsafe = c == L'/' || c == L'\\' || c == L':' || c < 0x20 || c == 0x7F ||
                            (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
        name += unsafe ? L'_' : c;
    }
    while (!name.empty() && name.front() == L'.')
        name.front() = L'_';
    return name.empty() ? std::wstring(L"_") : name;
}

bool GOmbrixFileTransportDlg::MakeLocalFile(const wchar_t* verb) {
    const std::wstring path =
        OSCreateTemporaryFile(SafeFileName(Description(m_record->m_source, true) + verb));
    if (path.empty())
        return false;
    m_record->m_localFile.SetPath(path, 0);
    return true;
}

bool GOmbrixFileTransportDlg::OnOK() {
    if (m_record == nullptr)
        return false;
    const bool accepted = [this] {
        ComposeSelectedPath();
        std::wstring& selected = m_record->m_selectedPath;
        // A typed path that ends in "/" names the folder before it.
        std::wstring named = selected;
        while (named.size() > 1 && named.back() == L'/')
            named.pop_back();
        if (named == L"/") {
            m_record->m_currentFolder = L"/";
            FillFileList();
            return false;
        }
        const size_t slash = named.rfind(L'/');
        const std::wstring folder = slash == std::wstring::npos ? std::wstring() : named.substr(0, slash + 1);
        const std::wstring name = slash == std::wstring::npos ? named : named.substr(slash + 1);
        std::vector<SOmbrixFolderEntry> entries;
        if (!folder.empty())
            m_record->m_source->OXListFolderContents(folder, entries);
        const SOmbrixFolderEntry* entry = FindEntry(entries, name);
        if (entry != nullptr && (entry->flags & kOmbrixFlagFolder) != 0) {
            if ((entry->flags & kOmbrixFlagBrowsable) != 0) {
                m_record->m_currentFolder = named + L"/";
                FillFileList();
            } else {
                MessageBox(WithName(L"IDSX_OMBRIX_FILE_BROWSER_FOLDER_NOT_BROWSABLE", selected));
            }
            return false;
        }
        selected = named;
        const uint8_t flags = entry != nullptr ? entry->flags : 0;
        switch (m_record->m_mode) {
        case SOmbrixTransportRecord::kModeOpen:
        case SOmbrixTransportRecord::kModeImport:
            if (!HasBits(flags, kOmbrixFlagReadable)) {
                MessageBox(WithName(L"IDSX_OMBRIX_FILE_BROWSER_FILE_NOT_READABLE", selected));
                return false;
            }
            return MakeLocalFile(m_record->m_mode == SOmbrixTransportRecord::kModeOpen ? L"Open" : L"Import");
        case SOmbrixTransportRecord::kModeSaveAs: {
            std::wstring saved = name;
            const size_t dot = saved.rfind(L'.');
            if (dot == std::wstring::npos || dot + 1 == saved.size()) {
                if (dot == std::wstring::npos)
                    selected += L'.';
                selected += GetStringByKey(L"IDSX_OMBRIX_FILE_EXTENSION");
                const size_t cut = selected.rfind(L'/');
                saved = cut == std::wstring::npos ? selected : selected.substr(cut + 1);
            }
            const SOmbrixFolderEntry* existing = FindEntry(entries, saved);
            bool accept = true;
            if (existing != nullptr) {
                if ((existing->flags & kOmbrixFlagWritable) != 0) {
                    accept = YesNo(WithName(L"IDSX_OMBRIX_FILE_BROWSER_FILE_EXISTS", selected));
                } else {
                    MessageBox(WithName(L"IDSX_OMBRIX_FILE_BROWSER_FILE_NOT_WRITABLE", selected));
                    accept = false;
                }
            }
            FillFileList();
            return accept;
        }
        case SOmbrixTransportRecord::kModeDelete:
            return CollectFilesToDelete();
        case SOmbrixTransportRecord::kModeBrowse:
            m_record->m_browseResult = selected;
            return true;
        default:
            return true;
        }
    }();
    OSEnableControl(m_dialog, kOK, false);
    return accepted;
}

bool GOmbrixFileTransportDlg::CollectFilesToDelete() {
    if (m_record == nullptr)
        return false;
    ComposeSelectedPath();
    const std::wstring& selected = m_record->m_selectedPath;
    const uint8_t flags = m_record->m_source->OXGetPathFlags(selected);
    if (flags == 0)
        return true;
    std::vector<std::wstring>& list = m_record->m_deleteList;
    auto add = [&list](const std::wstring& path) {
        if (std::find(list.begin(), list.end(), path) == list.end())
            list.push_back(path);
    };
    // Only files are deleted: a folder chosen alone is refused below.
    if ((flags & kOmbrixFlagFile) != 0)
        add(selected);
    std::vector<int32_t> rows;
    OSGetListSelection(m_dialog, kFileList, rows);
    std::wstring folder = m_record->m_currentFolder;
    if (folder.empty() || folder.back() != L'/')
        folder += L'/';
    for (int32_t row : rows)
        if (row >= 0 && static_cast<size_t>(row) < m_entries.size() &&
            (m_entries[static_cast<size_t>(row)].flags & kOmbrixFlagFile) != 0)
            add(folder + m_entries[static_cast<size_t>(row)].name);
    if (list.empty()) {
        MessageBox(GetStringByKey(L"IDSX_OMBRIX_BROWSER_DELETING_FOLDERS"));
        return false;
    }
    return true;
}

void GOmbrixFileTransportDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
