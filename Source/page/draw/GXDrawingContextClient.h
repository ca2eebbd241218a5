#pragma once
// The mixin of everything a drawing pass draws: the page and every page element, each with its
// bounds in page units.

#include "core/GRect.h"

class GXDrawingContext;

class GXDrawingContextClient {
public:
    virtual ~GXDrawingContextClient() = default;
    virtual void XDraw(GXDrawingContext& /*context*/) {}
    virtual GRect GetXBounds() const { return GRect(); }
    virtual void SetXBounds(const GRect& /*bounds*/) {}
};
