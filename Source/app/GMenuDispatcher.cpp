// Carrying out a menu command code.
#include "app/GMenuDispatcher.h"

#include "app/GApplicationBrain.h"
#include "app/GDataBrowser.h"
#include "app/GDocument.h"
#include "app/GMenuCommands.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GProgressMonitor.h"
#include "core/GStdObject.h"
#include "core/GUtils.h"
#include "page/GPage.h"
#include "page/graph/GAudioGraphs.h"
#include "page/graph/GAudioToneSink.h"
#include "page/meters/GUIMeter.h"

namespace {

// Turns a menu code into one action by finding its row in the command table and switching on the
// row's action kind. Message rows leave through SendToObject and help rows through OpenHelp, both
// virtual so that a subclass can watch or replace them, while offline interfaces and some named
// specials call the brain, page or meter code directly. Dispatch tests the application brain and
// the current page first; the private helpers then use both without testing again, so they must be
// reached only through it.
constexpr int32_t kMsgInsertTextAnnotation = 233;

} // namespace

GMenuDispatcher::~GMenuDispatcher() = default;

bool GMenuDispatcher::Dispatch(const std::wstring& code) {
    if (GetApplicationBrain() == nullptr || GetCurrentPage(false) == nullptr)
        return false;
    if (GProgressMonitor::IsAnyMonitorShown()) {
        GTRACE(L"Menu command refused while a progress monitor is shown: " + code);
        return false;
    }
    const SMenuCommand* command = FindMenuCommand(code);
    if (command == nullptr)
        return false;
    switch (command->action) {
    case EMenuAction::kApp:
        SendToObject(kTypeAppBrain, command->number, nullptr);
        return true;
    case EMenuAction::kBrain:
        SendToObject(kTypeKDXBrain, command->number, nullptr);
        return true;
    case EMenuAction::kHelp:
        OpenHelp(static_cast<uint32_t>(command->number));
        return true;
    case EMenuAction::kAddInterface:
        return AddOfflineInterface(command->number);
    case EMenuAction::kSpecial:
        return CarryOutSpecial(*command);
    // Page inserts, sub-menus, generated items and rows without an action end here, so the caller
    // learns that nothing was done.
    default:
        return false;
    }
}

int32_t GMenuDispatcher::SendToObject(uint32_t id, int32_t messageID, void* data) {
    return SendMessageToID(id, messageID, data);
}

void GMenuDispatcher::OpenHelp(uint32_t topic) {
    OSDisplayHTMLHelpPage(topic);
}

// A source of the interface kind without hardware, with its default sensors and its setup window
// shown. Not while a collection runs: a source that comes in the middle of a run has no part in it.
bool GMenuDispatcher::AddOfflineInterface(int32_t kind) {
    GKDXBrain* brain = GetApplicationBrain()->GetKDXBrainObject();
    if (brain == nullptr)
        return false;
    if (brain->IsCollecting()) {
        GTRACE(L"No interface is added without hardware while collecting");
        // True although nothing was added: the answer says that the code belongs here, not that an
        // interface appeared.
        return true;
    }
    brain->AddOfflineInterface(kind);
    return true;
}

bool GMenuDispatcher::CarryOutSpecial(const SMenuCommand& command) {
    const std::wstring name = command.special;
    if (name == L"ToggleDataBrowser") {
        SendToObject(kTypeDataBrowser, GDataBrowser::kMsgToggleWindow, nullptr);
        return true;
    }
    if (name == L"NewTextAnnotation") {
        // Each selected graph or picture (every one on the page when none is selected) gets one.
        GetCurrentPage(false)->OnInsertCommand(kMsgInsertTextAnnotation, nullptr);
        return true;
    }
    if (name == L"TogglePrediction") {
        GPage* page = GetCurrentPage(false);
        // The page writes its state through this pointer. Starting from false means that a page
        // which leaves it untouched counts as not predicting, and is then switched on.
        bool predicting = false;
        page->Message(kMsgPageGetPredict, &predicting);
        page->Message(predicting ? kMsgPagePredictOff : kMsgPagePredictOn, nullptr);
        return true;
    }
    if (name == L"AudioGraphs") {
        OnAudioGraphs(*GetCurrentPage(false), GetAudioToneSink());
        return true;
    }
    if (name == L"AudioMeters") {
        GUIMeter::OnAudioMeters();
        return true;
    }
    if (name == L"DisconnectAll") {
        // Every interface at once, each port remembered as removed; nothing while collecting.
        GKDXBrain* brain = GetApplicationBrain()->GetKDXBrainObject();
        if (brain == nullptr)
            return false;
        if (brain->IsCollecting()) {
            GTRACE(L"No interface is disconnected while collecting");
            return true;
        }
        brain->RemoveInterfaces(brain->GetKDXSourceIDs(0));
        return true;
    }
    if (name == L"NextPage") {
        GDocument* document = GetApplicationBrain()->GetDocument();
        // Zero is both the default and the wrap to the first page: with 3 pages, index 0 gives 1,
        // but index 2 gives 0 because 2 + 1 < 3 fails.
        uint32_t next = 0;
        if (document != nullptr && document->GetPageCount() > 0 &&
            static_cast<size_t>(document->GetCurrentPageIndex()) + 1 < document->GetPageCount())
            next = document->GetCurrentPageIndex() + 1;
        // The data is the address of a local, valid only until this branch returns.
        SendToObject(kTypeAppBrain, command.number, &next);
        return true;
    }
    // Names are compared whole and with case. One that matches none of the above is answered
    // false, so that the caller can carry it out.
    return false;
}
