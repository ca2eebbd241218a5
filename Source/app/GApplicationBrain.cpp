#include "app/GApplicationBrain.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"

namespace {

GApplicationBrain* gApplicationBrain = nullptr;

// The item text of the key with its placeholder replaced by the newest record's name.
std::wstring MenuText(const wchar_t* key, const std::deque<SUndoRecord>& stack) {
    const std::wstring name = stack.empty() ? GetStringByKey(L"IDSX_BLANK") : stack.back().name;
    return ReplaceAllInString(GetStringByKey(key), GetStringByKey(L"IDSX_UNDO_REDO_SUB"), name, L"", L"");
}

} // namespace

GApplicationBrain* GetApplicationBrain() { return gApplicationBrain; }

GApplicationBrain::GApplicationBrain() : GStdObject(kTypeAppBrain, nullptr) {
    gApplicationBrain = this;
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

GApplicationBrain::~GApplicationBrain() {
    if (gApplicationBrain == this)
        gApplicationBrain = nullptr;
}

void GApplicationBrain::RecordComboUndo(const std::wstring& name, bool dataIncluded, bool /*endLocalEdits*/) {
    SUndoRecord record;
    record.name = name;
    record.dataIncluded = dataIncluded;
    m_undo.push_back(std::move(record));
    m_redo.clear();
}

std::wstring GApplicationBrain::GetUndoMenuText() const { return MenuText(L"IDSX_UNDO", m_undo); }

std::wstring GApplicationBrain::GetRedoMenuText() const { return MenuText(L"IDSX_REDO", m_redo); }

void GApplicationBrain::ClearUndoAndRedo() {
    m_undo.clear();
    m_redo.clear();
}
