// The wireless sensor's lost-connection dialog logic: set-up, remove, work offline and retry.
#include "dialogs/devices/GWendrixLostSignalDlg.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/wireless/GKDXWendrixSource.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "devices/GPortRef.h"

namespace {
// Offers the ways on after a lost connection, each carried out through the brain: Initialize keeps
// the source, and the button handlers destroy it, disconnect it or look for its sensor again.
const char* const kSourceFile = "GWendrixLostSignalDlg";
} // namespace

GWendrixLostSignalDlg::~GWendrixLostSignalDlg() = default;

void GWendrixLostSignalDlg::Initialize(SPlatformDialog* dialog, GKDXSource* source) {
    m_dialog = dialog;
    m_source = source;
    if (!Assert(source != nullptr, kSourceFile, "Initialize", __LINE__, L"No source"))
        return;
    OSSetDialogTitle(dialog, source->GetSourceDescription(false));
    // Without a brain there is no collection to stop, and the button handlers below do nothing.
    if (GKDXBrain* brain = FindKDXBrain())
        brain->StopCollection();
}

void GWendrixLostSignalDlg::OnRemove() {
    GKDXBrain* brain = FindKDXBrain();
    if (m_source == nullptr || brain == nullptr)
        return;
    // The ID is read while the source still exists; the pointer is cleared before the call so that
    // GetSource never returns a destroyed source.
    const uint32_t id = m_source->GetID();
    // The source is gone after this.
    m_source = nullptr;
    brain->DestroyKDXSource(id, true);
    OSEndDialog(m_dialog, true);
}

void GWendrixLostSignalDlg::OnWorkOffline() {
    GKDXBrain* brain = FindKDXBrain();
    if (m_source == nullptr || brain == nullptr)
        return;
    brain->DisconnectKDXSource(m_source->GetID());
    OSEndDialog(m_dialog, true);
}

void GWendrixLostSignalDlg::OnRetry() {
    GKDXBrain* brain = FindKDXBrain();
    if (m_source == nullptr || brain == nullptr)
        return;
    // Copied before the disconnect, so the search and the new source use the port as it was while
    // connected.
    const GPortRef port = m_source->GetPortRef();
    brain->DisconnectKDXSource(m_source->GetID());
    const bool bySearch = GetStringNumberByKey(L"IDSX_WENDRIX_RECONNECT_BY_SEARCH", 0.0) == 1.0;
    // Null for a source of another type; the direct probe then counts as not found, while the
    // search does not need the object.
    auto* wendrix = dynamic_cast<GKDXWendrixSource*>(m_source);
    // Each pass makes one attempt, and Yes starts the next. The disconnect stays outside the loop,
    // so it happens once per click.
    for (;;) {
        const bool found = bySearch ? GKDXWendrixSource::FindPortBySearch(port)
                                    : wendrix != nullptr && wendrix->ProbeDeviceAt(port);
        if (found) {
            brain->CreateKDXSource(kTypeSourceKDXWendrix, port);
            OSEndDialog(m_dialog, true);
            return;
        }
        const std::wstring message =
            ReplaceAllInString(GetStringByKey(L"IDSX_COULD_NOT_CONNECT_BLUETOOTH"),
                               GetStringByKey(L"IDSX_COULD_NOT_CONNECT_DEVICE"), port.GetDisplayName());
        if (!YesNo(message))
            return;
    }
}

bool GWendrixLostSignalDlg::OnOK() {
    return true;
}
