#pragma once
// The mixin of everything that receives mouse events: the page and every page element.

struct GXMouseEvent;

class GXMouseResponder {
public:
    virtual ~GXMouseResponder() = default;
    virtual void XHandleMouseEvent(const GXMouseEvent& event) = 0;
    virtual void XSetMouseCapture(bool /*capture*/) {}
};
