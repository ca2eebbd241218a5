// The in-place text editor and its built-in platform part, which keeps each editor's text in memory.
#include "page/GXEdit.h"

#include <map>

namespace {

// An editor holds a platform handle, and 0 means closed; its text, selection and command calls
// then do nothing or answer empty values. Open editors forward to the installed platform part, or
// to the one here that keeps texts and selections in maps by handle. The part is looked up on each
// call and not remembered by the editor, so it must stay the same from an editor's creation to its
// disposal.
class MemoryEditPlatform : public GXEditPlatform {
public:
    uintptr_t CreateEdit(GXEdit& /*edit*/, const GRect& /*rect*/, const std::wstring& text,
                         int32_t /*kind*/) override {
        // Counting up before use makes the first handle 1, as 0 is kept for a closed editor.
        const uintptr_t handle = ++fLast;
        fTexts[handle] = text;
        return handle;
    }
    void DisposeEdit(uintptr_t handle) override {
        fTexts.erase(handle);
        fSelections.erase(handle);
    }
    std::wstring GetText(uintptr_t handle) override {
        const auto found = fTexts.find(handle);
        return found == fTexts.end() ? std::wstring() : found->second;
    }
    void SetText(uintptr_t handle, const std::wstring& text) override {
        const auto found = fTexts.find(handle);
        if (found != fTexts.end())
            found->second = text;
    }
    void SetSelection(uintptr_t handle, int32_t start, int32_t end) override {
        // An unknown handle is ignored, so no selection entry is left behind for a disposed
        // editor.
        if (fTexts.count(handle) != 0)
            fSelections[handle] = {start, end};
    }
    void GetSelection(uintptr_t handle, int32_t& start, int32_t& end) override {
        const auto found = fSelections.find(handle);
        start = found == fSelections.end() ? 0 : found->second.first;
        end = found == fSelections.end() ? 0 : found->second.second;
        // A negative end stands for the end of the text and is resolved when read, so it follows
        // later text changes. For a text of four characters, 0 to -1 is reported as 0 to 4.
        if (end < 0)
            end = static_cast<int32_t>(GetText(handle).size());
    }

    int32_t HandleEditCommand(uintptr_t handle, int32_t commandID) override {
        if (fTexts.count(handle) == 0)
            return 0;
        switch (commandID) {
        case 24:
            // Command 24 selects the whole text through the negative end.
            SetSelection(handle, 0, -1);
            return 1;
        case 13:
        case 14:
        case 15:
        case 21:
            // These commands are answered as handled, but text and selection stay unchanged.
            return 1;
        default:
            return 0;
        }
    }

private:
    uintptr_t fLast = 0;
    std::map<uintptr_t, std::wstring> fTexts;
    std::map<uintptr_t, std::pair<int32_t, int32_t>> fSelections;
};

MemoryEditPlatform gMemoryPlatform;
GXEditPlatform* gPlatform = nullptr;

GXEditPlatform& Platform() {
    return gPlatform != nullptr ? *gPlatform : gMemoryPlatform;
}

} // namespace

GXEditPlatform* SetEditPlatform(GXEditPlatform* platform) {
    // The caller can reinstall the returned part later; null stands for the built-in one.
    GXEditPlatform* previous = gPlatform;
    gPlatform = platform;
    return previous;
}

GXEditPlatform* GetEditPlatform() {
    return gPlatform;
}

GXEdit::~GXEdit() {
    OSDisposeEdit();
}

void GXEdit::OSCreateEdit(const GRect& rect, const std::wstring& text) {
    // Without this the old handle would be overwritten and its native editor never disposed of.
    OSDisposeEdit();
    fRect = rect;
    fHandle = Platform().CreateEdit(*this, rect, text, fKind);
}

void GXEdit::OSDisposeEdit() {
    if (fHandle == 0)
        return;
    Platform().DisposeEdit(fHandle);
    // Clearing the handle makes a second call, such as the destructor's, do nothing.
    fHandle = 0;
}

std::wstring GXEdit::OSGetText() const {
    return fHandle == 0 ? std::wstring() : Platform().GetText(fHandle);
}

void GXEdit::OSSetText(const std::wstring& text) {
    if (fHandle != 0)
        Platform().SetText(fHandle, text);
}

void GXEdit::OSSetSelection(int32_t start, int32_t end) {
    if (fHandle != 0)
        Platform().SetSelection(fHandle, start, end);
}

void GXEdit::OSGetSelection(int32_t& start, int32_t& end) const {
    // Both results are set first, so a closed editor reports 0 and 0 instead of leaving the
    // caller's values.
    start = end = 0;
    if (fHandle != 0)
        Platform().GetSelection(fHandle, start, end);
}

void GXEdit::PassKey(int32_t code) {
    if (fKeyHandler)
        fKeyHandler(code);
}

void GXEdit::PassLineFeedInserted() {
    if (fLineFeedHandler)
        fLineFeedHandler();
}

int32_t GXEdit::OSHandleEditMenuMessage(int32_t commandID) {
    return fHandle == 0 ? 0 : Platform().HandleEditCommand(fHandle, commandID);
}
