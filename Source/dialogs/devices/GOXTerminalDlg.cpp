// The handheld unit's terminal logic: the two copies, Browse computer and Browse handheld, and the
// command line with its output.
#include "dialogs/devices/GOXTerminalDlg.h"

#include "collect/handheld/GKDXOmbrixSource.h"
#include "collect/handheld/SOmbrixFolderEntry.h"
#include "core/GFileChooser.h"
#include "core/GFileRef.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/devices/SOmbrixTransportRecord.h"

namespace {
const char* const kSourceFile = "GOXTerminalDlg";

std::wstring WithSlash(const std::wstring& folder) {
    return !folder.empty() && folder.back() == L'/' ? folder : folder + L"/";
}
} // namespace

GOXTerminalDlg::~GOXTerminalDlg() = default;

void GOXTerminalDlg::Initialize(SPlatformDialog* dialog, GKDXOmbrixSource* source) {
    if (!Assert(dialog != nullptr && source != nullptr, kSourceFile, "Initialize", __LINE__,
                L"No window or no source"))
        return;
    m_dialog = dialog;
    m_source = source;
    OSEnableControl(dialog, kIDCopyToComputer, false);
    OSEnableControl(dialog, kIDCopyToOmbrix, false);
    OSSetControlText(dialog, kIDStatus, L"");
    OSEnableControl(dialog, kIDSendCommand, false);
}

bool GOXTerminalDlg::OnOK() {
    return true;
}

std::wstring GOXTerminalDlg::ControlText(int32_t id) const {
    std::wstring text;
    OSGetControlText(m_dialog, id, text);
    return text;
}

std::wstring GOXTerminalDlg::Description() const {
    return m_source != nullptr ? m_source->GetSourceDescription(false) : std::wstring();
}

std::wstring GOXTerminalDlg::LastPathPart(const std::wstring& path) {
    const size_t last = path.find_last_of(L"/\\");
    return last == std::wstring::npos ? path : path.substr(last + 1);
}

void GOXTerminalDlg::SplitCommandLine(const std::wstring& line, std::wstring* command,
                                      std::wstring* arguments) {
    const size_t blank = line.find(L' ');
    *command = blank == std::wstring::npos ? line : line.substr(0, blank);
    *arguments = blank == std::wstring::npos ? std::wstring() : line.substr(blank);
}

void GOXTerminalDlg::ShowCopyFailure(const wchar_t* key, const std::wstring& path) const {
    std::wstring message = ReplaceAllInString(GetStringByKey(key), GetStringByKey(L"IDSX_OX_FILE_SUB"), path);
    MessageBox(ReplaceAllInString(message, GetStringByKey(L"IDSX_OX_SOURCE_SUB"), Description()));
}

void GOXTerminalDlg::UpdateCopyButtons() {
    if (m_source == nullptr)
        return;
    const GFileRef computer(ControlText(kIDComputerPath));
    const uint32_t flags = m_source->OXGetPathFlags(ControlText(kIDOmbrixPath));
    const bool exists = computer.OSExists();
    const bool folder = exists && computer.OSIsFolder();
    OSEnableControl(m_dialog, kIDCopyToComputer, folder && (flags & kOmbrixFlagFile) != 0);
    OSEnableControl(m_dialog, kIDCopyToOmbrix, exists && !folder && (flags & kOmbrixFlagFolder) != 0);
}

void GOXTerminalDlg::OnComputerPathChanged() {
    UpdateCopyButtons();
    OSSetControlText(m_dialog, kIDStatus, L"");
}

void GOXTerminalDlg::OnOmbrixPathChanged() {
    UpdateCopyButtons();
    OSSetControlText(m_dialog, kIDStatus, L"");
}

void GOXTerminalDlg::OnCommandTextChanged() {
    OSEnableControl(m_dialog, kIDSendCommand, !ControlText(kIDCommand).empty());
}

void GOXTerminalDlg::OnSendCommand() {
    if (m_source == nullptr)
        return;
    std::wstring command;
    std::wstring arguments;
    SplitCommandLine(ControlText(kIDCommand), &command, &arguments);
    if (command.empty()) {
        OSSetControlText(m_dialog, kIDResult, L"");
        OSSetControlText(m_dialog, kIDStatus, L"");
        return;
    }
    int32_t exitCode = 0;
    std::wstring output;
    if (!m_source->OXExecute(command, arguments, &exitCode, &output, false, true, kCommandTimeoutMS))
        output += GetStringByKey(L"IDSX_OXEXECUTE_RETURNED_FALSE");
    else if (exitCode != 0)
        output +=
            ReplaceAllInString(GetStringByKey(L"IDSX_OXEXECUTE_CMD_ERROR"),
                               GetStringByKey(L"IDSX_OXEXECUTE_CMD_ERROR_SUB"), std::to_wstring(exitCode));
    OSSetControlText(m_dialog, kIDResult, output);
    OSSetControlText(m_dialog, kIDStatus, L"");
}

void GOXTerminalDlg::OnCopyToOmbrix() {
    if (m_source == nullptr)
        return;
    const std::wstring computerPath = ControlText(kIDComputerPath);
    const std::wstring ombrixPath = ControlText(kIDOmbrixPath);
    const GFileRef computer(computerPath);
    const uint32_t flags = m_source->OXGetPathFlags(ombrixPath);
    if (!computer.OSExists() || computer.OSIsFolder() || (flags & kOmbrixFlagFolder) == 0 ||
        (flags & kOmbrixFlagFile) != 0)
        return;
    const std::wstring destination = WithSlash(ombrixPath) + LastPathPart(computerPath);
    if (!m_source->OXCopyFileToOmbrix(computer, destination)) {
        ShowCopyFailure(L"IDSX_CANT_COPY_TO_OX", computerPath);
        return;
    }
    OSEnableControl(m_dialog, kIDCopyToOmbrix, false);
    OSSetControlText(m_dialog, kIDStatus, GetStringByKey(L"IDSX_OX_FILE_COPIED_OK"));
}

void GOXTerminalDlg::OnCopyToComputer() {
    if (m_source == nullptr)
        return;
    const std::wstring computerPath = ControlText(kIDComputerPath);
    const std::wstring ombrixPath = ControlText(kIDOmbrixPath);
    const GFileRef folder(computerPath);
    const uint32_t flags = m_source->OXGetPathFlags(ombrixPath);
    if (!folder.OSExists() || !folder.OSIsFolder() || (flags & kOmbrixFlagFile) == 0 ||
        (flags & kOmbrixFlagFolder) != 0)
        return;
    // The unit names the file; a name that would climb out of the folder or name the folder itself
    // is no file name.
    const std::wstring name = LastPathPart(ombrixPath);
    const std::wstring destination = WithSlash(computerPath) + name;
    if (name.empty() || name == L"." || name == L"..") {
        ShowCopyFailure(L"IDSX_CANT_COPY_FROM_OX", destination);
        return;
    }
    const GFileRef target(destination);
    if (target.OSExists()) {
        if (target.OSIsFolder()) {
            ShowCopyFailure(L"IDSX_CANT_COPY_FROM_OX", destination);
            return;
        }
        if (!YesNo(ReplaceAllInString(GetStringByKey(L"IDSX_OX_FILE_REPLACE_QUESTION"),
                                      GetStringByKey(L"IDSX_OX_FILE_SUB"), destination)))
            return;
    }
    if (!m_source->OXCopyFileFromOmbrix(ombrixPath, target, 0)) {
        ShowCopyFailure(L"IDSX_CANT_COPY_FROM_OX", destination);
        return;
    }
    OSEnableControl(m_dialog, kIDCopyToComputer, false);
    OSSetControlText(m_dialog, kIDStatus, GetStringByKey(L"IDSX_OX_FILE_COPIED_OK"));
}

void GOXTerminalDlg::OnBrowseComputer() {
    GFileRef chosen(ControlText(kIDComputerPath));
    if (!OSUserSelectFile(L"", &chosen, GetStringByKey(L"IDSX_OX_BROWSE_COMPUTER"), 0))
        return;
    OSSetControlText(m_dialog, kIDComputerPath, chosen.GetPathName());
    UpdateCopyButtons();
}

void GOXTerminalDlg::OnBrowseOmbrix() {
    if (m_source == nullptr)
        return;
    SOmbrixTransportRecord record;
    record.m_mode = SOmbrixTransportRecord::kModeBrowse;
    record.m_source = m_source;
    record.m_currentFolder = m_source->GetRememberedFolder();
    if (!OSOmbrixFileTransportDialog(record))
        return;
    OSSetControlText(m_dialog, kIDOmbrixPath, record.m_browseResult);
    UpdateCopyButtons();
}
