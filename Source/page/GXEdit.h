#pragma once
// The in-place text editor of page objects (an axis limit typed over the axis, for example): a
// native one-line entry that the platform creates over a rectangle of the page, and disposes of when
// the edit ends.
//
// The native part is reached through an installable platform part. Until the shell installs its
// own, the built-in part keeps the text in memory: tests type into it with SetText, as the user would
// into the native entry.
//
// GUI thread only.

#include "core/GRect.h"

#include <cstdint>
#include <string>

class GXEditPlatform {
public:
    virtual ~GXEditPlatform() = default;
    // A new native editor over the rectangle (page units), showing the text; its handle (not 0).
    virtual uintptr_t CreateEdit(const GRect& rect, const std::wstring& text, int32_t kind) = 0;
    virtual void DisposeEdit(uintptr_t handle) = 0;
    virtual std::wstring GetText(uintptr_t handle) = 0;
    virtual void SetText(uintptr_t handle, const std::wstring& text) = 0;
};

// Installs a platform part (null: the built-in one) and returns the one it replaces.
GXEditPlatform* SetEditPlatform(GXEditPlatform* platform);

class GXEdit {
public:
    explicit GXEdit(int32_t kind = 0) : fKind(kind) {}
    // Disposes of a native editor that is still open.
    virtual ~GXEdit();
    GXEdit(const GXEdit&) = delete;
    GXEdit& operator=(const GXEdit&) = delete;

    // Opens the native editor (closing an open one first).
    void OSCreateEdit(const GRect& rect, const std::wstring& text);
    void OSDisposeEdit();
    bool IsOpen() const { return fHandle != 0; }
    int32_t GetKind() const { return fKind; }
    // The text typed so far; empty while closed.
    std::wstring OSGetText() const;
    // Nothing while closed.
    void OSSetText(const std::wstring& text);
    const GRect& GetRect() const { return fRect; }

private:
    int32_t fKind;
    uintptr_t fHandle = 0;
    GRect fRect;
};
