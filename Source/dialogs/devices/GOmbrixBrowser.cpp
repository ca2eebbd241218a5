// The handheld browser commands: the choice of a handheld, the file-transfer dialog and the work done
// on the document with the file chosen.
#include "dialogs/devices/GOmbrixBrowser.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXOmbrixSource.h"
#include "collect/handheld/OSOXTerminalDialog.h"
#include "core/GFileRef.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "dialogs/devices/ChooseSingleOmbrix.h"
#include "dialogs/devices/SOmbrixTransportRecord.h"

#include <cstdint>

namespace {

// The import of a document file from a device.
constexpr int32_t kImportDeviceDocument = 2;

std::wstring CopyFailure(const wchar_t* key, const std::wstring& path, const GKDXOmbrixSource& source) {
    const std::wstring message =
        ReplaceAllInString(GetStringByKey(key), GetStringByKey(L"IDSX_OX_FILE_SUB"), path);
    return ReplaceAllInString(message, GetStringByKey(L"IDSX_OX_SOURCE_SUB"),
                              source.GetSourceDescription(false));
}

// The document's name without its extension, then the handheld's document extension.
std::wstring HandheldDocumentName(const GDocument& document) {
    std::wstring name = GFileRef(document.GetDisplayName()).GetFileName();
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0)
        name.erase(dot);
    if (name.empty())
        name = GetStringByKey(L"IDSX_OX_UNTITLED_NAME");
    return name + L"." + GetStringByKey(L"IDSX_OMBRIX_FILE_EXTENSION");
}

// Copies the chosen handheld file into the record's local file; reported when it fails.
bool CopyChosenFile(const SOmbrixTransportRecord& record) {
    if (record.m_source->OXCopyFileFromOmbrix(record.m_selectedPath, record.m_localFile, 0))
        return true;
    MessageBox(CopyFailure(L"IDSX_CANT_COPY_FROM_OX", record.m_localFile.GetPathName(), *record.m_source));
    return false;
}

void DoWork(SOmbrixTransportRecord& record, GDocument* document) {
    switch (record.m_mode) {
    case SOmbrixTransportRecord::kModeOpen: {
        if (!CopyChosenFile(record) || document == nullptr)
            return;
        std::wstring name = GFileRef(record.m_selectedPath).GetFileName();
        document->OpenFile(&record.m_localFile, false, name, false);
        return;
    }
    case SOmbrixTransportRecord::kModeImport:
        if (CopyChosenFile(record) && document != nullptr)
            document->OnFileImportDatrionPro(kImportDeviceDocument, &record.m_localFile, 0, true, false);
        return;
    case SOmbrixTransportRecord::kModeSaveAs: {
        if (document == nullptr)
            return;
        // The document goes to a file of the temporary folder first, then onto the handheld.
        const GFileRef local(OSGetTempFolder() + GFileRef(record.m_selectedPath).GetFileName());
        if (!document->DoSaveCurrentFile(kSavePurposeNormal, false, &local, document->GetDisplayName(), true,
                                         false))
            return;
        if (!record.m_source->OXCopyFileToOmbrix(local, record.m_selectedPath))
            MessageBox(CopyFailure(L"IDSX_CANT_COPY_TO_OX", document->GetDisplayName(), *record.m_source));
        local.OSDeleteFile();
        return;
    }
    case SOmbrixTransportRecord::kModeDelete:
        for (const std::wstring& path : record.m_deleteList)
            if (!record.m_source->OXDeleteFile(path))
                MessageBox(CopyFailure(L"IDSX_CANT_DELETE_ON_OX", path, *record.m_source));
        return;
    default:
        return;
    }
}

} // namespace

int32_t GOmbrixBrowser::ModeOfCode(const std::wstring& code) {
    if (code == L"OXBO")
        return SOmbrixTransportRecord::kModeOpen;
    if (code == L"OXBA")
        return SOmbrixTransportRecord::kModeSaveAs;
    if (code == L"OXBD")
        return SOmbrixTransportRecord::kModeDelete;
    if (code == L"OXBI")
        return SOmbrixTransportRecord::kModeImport;
    return -1;
}

bool GOmbrixBrowser::DoCommand(const std::wstring& code) {
    const int32_t mode = ModeOfCode(code);
    if (mode < 0)
        return false;
    auto* source = dynamic_cast<GKDXOmbrixSource*>(
        ChooseSingleOmbrix(GetStringByKey(L"IDSX_OX_CHOOSE_TITLE"),
                           GetStringByKey(L"IDSX_OX_CHOOSE_INSTRUCTIONS"), true, false));
    if (source == nullptr)
        return true;
    WorkOnChosenHandheld(*source, [mode, source] {
        GApplicationBrain* app = GetApplicationBrain();
        GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
        SOmbrixTransportRecord record;
        record.m_mode = mode;
        record.m_source = source;
        record.m_currentFolder = source->GetRememberedFolder();
        if (mode == SOmbrixTransportRecord::kModeSaveAs && document != nullptr)
            record.m_selectedPath = HandheldDocumentName(*document);
        const bool confirmed = OSOmbrixFileTransportDialog(record);
        source->SetRememberedFolder(record.m_currentFolder);
        if (confirmed)
            DoWork(record, document);
    });
    return true;
}
