#pragma once
// The base of the non-modal tool windows (data browser, replay window, function generator, the
// sensor-setup windows): it answers the show, hide, toggle, minimise and refresh messages and keeps
// its window inside the visible page area. A window without a native window keeps its visibility
// and its rectangle itself, so that it behaves the same headless.
//
// Also here: ByteSum16, the 16-bit byte sum of the wireless dynamics sensor's packets.
//
// GUI thread only.

#include "core/GIntRect.h"
#include "core/GStdObject.h"

#include <cstdint>

// Messages a utility window handles (each answered 0).
enum : int32_t {
    kMsgUtilityShow = 164,
    kMsgUtilityHide = 165,
    kMsgUtilityToggle = 166,
    kMsgUtilityMinimize = 167,
    kMsgUtilityUnminimize = 168,
    kMsgUtilityMinimizeIfAllowed = 171,
    kMsgUtilityUpdate = 338,
    kMsgUtilityShowToo = 575,
    kMsgUtilityHideToo = 576,
};

class GUtilityWindow : public GStdObject {
public:
    GUtilityWindow(int32_t type, GStdObject* parent);

    int32_t Message(int32_t messageID, void* data) override;

    virtual void ShowWindow();
    virtual void MinimizeAndShow();
    virtual void HideWindow();
    virtual void Minimize();
    virtual void Unminimize();
    virtual void Enable();
    virtual void Disable();
    virtual GIntRect GetWindowPosition();
    // Sets the rectangle after ConstrainWindowRect.
    virtual void SetWindowPosition(const GIntRect& rect);
    virtual void WindowHook() {}
    // A not-resizable window takes its fixed size; then the rectangle is shifted, keeping its size,
    // so that its right and bottom edges stay inside the current page's view. Without a view it
    // stays where it is.
    virtual GIntRect ConstrainWindowRect(const GIntRect& rect) const;
    virtual bool OSIsWindowVisible() const { return fVisible; }
    virtual void OSShow() { fVisible = true; }
    virtual void OSHide() { fVisible = false; }
    virtual bool CanMinimize() const { return true; }
    virtual void OSMinimize() { fMinimized = true; }
    virtual void OSUnminimize() { fMinimized = false; }
    virtual void OSEnable() { fEnabled = true; }
    virtual void OSDisable() { fEnabled = false; }
    virtual GIntRect OSGetWindowPosition() { return fRect; }
    virtual void OSSetWindowPosition(const GIntRect& rect) { fRect = rect; }
    virtual void OSUpdateWindow() {}

    bool IsMinimized() const { return fMinimized; }
    bool IsEnabled() const { return fEnabled; }
    // Not resizable: the window keeps the size (right = width, bottom = height).
    void SetFixedSize(bool resizable, const GIntRect& fixedSize) {
        m_bResizable = resizable;
        m_fixedSize = fixedSize;
    }

private:
    bool m_bResizable = true;
    GIntRect m_fixedSize;
    bool fVisible = false;
    bool fMinimized = false;
    bool fEnabled = true;
    GIntRect fRect;
};

// The sum of the first count bytes, each unsigned, modulo 65536, as a signed 16-bit number.
int16_t ByteSum16(const uint8_t* bytes, uint16_t count);
