#pragma once
// A page object's scroll bar (the data table has two): a thin layer over the platform's scroll bar,
// which exists between OSCreateScrollBar and OSDestroyScrollBar. The value survives a re-creation.
// Without a native scroll bar the calls only keep the value, and OSGetValue answers 0.
//
// GUI thread only.

#include "core/GRect.h"
#include "page/draw/GXNativeScrollBar.h"

#include <cstdint>
#include <memory>

class GXPageElement;

class GXScrollBar {
public:
    GXScrollBar() = default;
    virtual ~GXScrollBar();
    GXScrollBar(const GXScrollBar&) = delete;
    GXScrollBar& operator=(const GXScrollBar&) = delete;

    // The owner's scroll bar reporting changes with the id; horizontal unless vertical.
    void OSCreateScrollBar(GXPageElement* owner, int32_t id, bool vertical);
    void OSDestroyScrollBar();
    int32_t OSGetValue() const;
    // A negative value counts as 0.
    void OSSetValue(int32_t value);
    // The page size is limited to maximum minus minimum.
    void OSSetRange(uint32_t minimum, uint32_t maximum, uint32_t pageSize);
    void OSSetEnabled(bool enabled);
    void OSSetHidden(bool hidden);
    void OSSetBounds(GXDrawingContext& context, const GRect& rect);
    // Value plus step, not below 0.
    void OSScrollBy(int32_t step);
    // One step back, not below the minimum; one step forward, not above the maximum.
    void OSStepBack();
    void OSStepForward();
    void OSMouseDown(const GXMouseEvent& event);
    void OSMouseMoveWhileDown(const GXMouseEvent& event);
    void OSMouseUp(const GXMouseEvent& event);
    void OSDraw(GXDrawingContext& context);

    GXNativeScrollBar* GetNative() const { return fNative.get(); }

private:
    std::unique_ptr<GXNativeScrollBar> fNative;
    GXPageElement* fOwner = nullptr;
    int32_t fValue = 0;
};
