// The page object's scroll bar over the platform's one.
#include "page/draw/GXScrollBar.h"

#include "core/GUtils.h"
#include "page/draw/GXPageElement.h"

#include <cstdint>

namespace {
GXScrollBarFactory& Factory() {
    static GXScrollBarFactory factory;
    return factory;
}
} // namespace

void SetScrollBarFactory(GXScrollBarFactory factory) {
    Factory() = std::move(factory);
}

std::unique_ptr<GXNativeScrollBar> MakeNativeScrollBar() {
    if (Factory())
        return Factory()();
    return std::make_unique<GXNativeScrollBar>();
}

GXScrollBar::~GXScrollBar() = default;

void GXScrollBar::OSCreateScrollBar(GXPageElement* owner, int32_t id, bool vertical) {
    fOwner = owner;
    fNative = MakeNativeScrollBar();
    if (!fNative)
        return;
    fNative->m_owner = owner ? owner->AsPageObject() : nullptr;
    fNative->m_horizontal = !vertical;
    fNative->m_id = id;
    OSSetValue(fValue);
}

void GXScrollBar::OSDestroyScrollBar() {
    fValue = fNative ? static_cast<int32_t>(fNative->m_value) : 0;
    fNative.reset();
}

int32_t GXScrollBar::OSGetValue() const {
    return fNative ? static_cast<int32_t>(fNative->m_value) : 0;
}

void GXScrollBar::OSSetValue(int32_t value) {
    if (value < 0)
        value = 0;
    if (fNative)
        fNative->SetValue(static_cast<uint32_t>(value));
    fValue = value;
}

void GXScrollBar::OSSetRange(uint32_t minimum, uint32_t maximum, uint32_t pageSize) {
    if (!fNative)
        return;
    fNative->m_minimum = minimum;
    fNative->m_maximum = maximum;
    fNative->m_pageSize = pageSize > maximum - minimum ? maximum - minimum : pageSize;
}

void GXScrollBar::OSSetEnabled(bool enabled) {
    if (fNative)
        fNative->m_enabled = enabled;
}

void GXScrollBar::OSSetHidden(bool hidden) {
    if (fNative)
        fNative->m_visible = !hidden;
}

void GXScrollBar::OSSetBounds(GXDrawingContext& context, const GRect& rect) {
    if (GASSERT(fNative != nullptr, L"The scroll bar has not been created."))
        fNative->m_bounds = rect;
}

void GXScrollBar::OSScrollBy(int32_t step) {
    const int64_t value = static_cast<int64_t>(OSGetValue()) + step;
    OSSetValue(value < 0 ? 0 : value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value));
}

void GXScrollBar::OSStepBack() {
    const int32_t value = OSGetValue();
    if (value == 0)
        return;
    const uint32_t minimum = fNative ? fNative->m_minimum : 0;
    OSSetValue(static_cast<uint32_t>(value - 1) < minimum ? static_cast<int32_t>(minimum) : value - 1);
}

void GXScrollBar::OSStepForward() {
    const int32_t value = OSGetValue();
    const uint32_t maximum = fNative ? fNative->m_maximum : 0;
    if (value < INT32_MAX)
        OSSetValue(static_cast<uint32_t>(value + 1) > maximum ? static_cast<int32_t>(maximum) : value + 1);
}

void GXScrollBar::OSMouseDown(const GXMouseEvent& event) {
    if (fNative)
        fNative->OnMouseDown(event);
}

void GXScrollBar::OSMouseMoveWhileDown(const GXMouseEvent& event) {
    if (fNative)
        fNative->OnThumbDrag(event);
}

void GXScrollBar::OSMouseUp(const GXMouseEvent& event) {
    if (!fNative)
        return;
    fNative->OnThumbDrag(event);
    fNative->OnMouseUp();
}

void GXScrollBar::OSDraw(GXDrawingContext& context) {
    if (fNative)
        fNative->Draw(context);
}
