#pragma once
// A page's geometry: its rectangle (page units, inches) and where its next new object goes, with
// the rectangle arithmetic that carries page objects from one rectangle into another (a document
// made on another screen, a resized window, pasted markup from a page of another size) and the
// rectangles every page starts from. GPage (GPage.h) holds the operations that move its objects;
// nothing else derives from it.
//
// GUI thread only.

#include "core/GIntRect.h"
#include "core/GRealPoint.h"
#include "core/GRect.h"

#include <vector>

class GUIObject;

class GPageGeometry {
public:
    GRect GetPageBounds() const { return m_pageBounds; }
    // Where the next new object is placed: each object placed there moves the point on, so that
    // objects inserted one after another do not hide each other.
    GRealPoint GetNextInsertionPoint() const { return fInsertionPoint; }
    void SetNextInsertionPoint(const GRealPoint& point) { fInsertionPoint = point; }

    // rect mapped as from maps onto to; a zero width or height of from maps with factor 1. Objects
    // that keep their proportions take the smaller factor, their margins unscaled. An axis that maps
    // onto itself leaves the rectangle's edges as they are to the last digit.
    static GRect MapRect(const GRect& rect, const GRect& from, const GRect& to, bool keepProportions,
                         const GRect& margins);
    // The smallest rectangle holding the bounds of every listed object; all zero for none.
    static GRect GetObjectsUnionRect(const std::vector<GUIObject*>& objects);

protected:
    GPageGeometry() = default;
    ~GPageGeometry() = default;

    GRect m_pageBounds;

private:
    GRealPoint fInsertionPoint{0.3, 0.3};
};

// The union of the bounds of the visible objects that count for bounds; empty (all edges 0) with none.
GRect GetVisibleObjectsBounds(const std::vector<GUIObject*>& objects);

// The reference screen rectangle (0, 0, 640, 480) that documents record as ScreenResolution and
// against which the replay window's place is scaled.
GIntRect GetReferenceScreenRect();

// The rectangle every new page receives: 640 by 440 pixels at 72 pixels per inch until the
// application or UseEntireWindow sets another.
GRect GetNewPageBounds();
void SetNewPageBounds(const GRect& bounds);
