// The in-place text editor and its built-in platform part, which keeps each editor's text in memory.
#include "page/GXEdit.h"

#include <map>

namespace {

class MemoryEditPlatform : public GXEditPlatform {
public:
    uintptr_t CreateEdit(const GRect& /*rect*/, const std::wstring& text, int32_t /*kind*/) override {
        const uintptr_t handle = ++fLast;
        fTexts[handle] = text;
        return handle;
    }
    void DisposeEdit(uintptr_t handle) override { fTexts.erase(handle); }
    std::wstring GetText(uintptr_t handle) override {
        const auto found = fTexts.find(handle);
        return found == fTexts.end() ? std::wstring() : found->second;
    }
    void SetText(uintptr_t handle, const std::wstring& text) override {
        const auto found = fTexts.find(handle);
        if (found != fTexts.end())
            found->second = text;
    }

private:
    uintptr_t fLast = 0;
    std::map<uintptr_t, std::wstring> fTexts;
};

MemoryEditPlatform gMemoryPlatform;
GXEditPlatform* gPlatform = nullptr;

GXEditPlatform& Platform() {
    return gPlatform != nullptr ? *gPlatform : gMemoryPlatform;
}

} // namespace

GXEditPlatform* SetEditPlatform(GXEditPlatform* platform) {
    GXEditPlatform* previous = gPlatform;
    gPlatform = platform;
    return previous;
}

GXEdit::~GXEdit() {
    OSDisposeEdit();
}

void GXEdit::OSCreateEdit(const GRect& rect, const std::wstring& text) {
    OSDisposeEdit();
    fRect = rect;
    fHandle = Platform().CreateEdit(rect, text, fKind);
}

void GXEdit::OSDisposeEdit() {
    if (fHandle == 0)
        return;
    Platform().DisposeEdit(fHandle);
    fHandle = 0;
}

std::wstring GXEdit::OSGetText() const {
    return fHandle == 0 ? std::wstring() : Platform().GetText(fHandle);
}

void GXEdit::OSSetText(const std::wstring& text) {
    if (fHandle != 0)
        Platform().SetText(fHandle, text);
}
