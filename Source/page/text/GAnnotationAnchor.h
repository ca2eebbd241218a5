#pragma once
// Where a leader line meets a text annotation's box: the midpoint of the side that faces the target
// point. A point straight beside, above or below the box takes that side (left, top, right, bottom
// tested in that order, edges included); any other point takes the nearest midpoint, ties going to
// the earlier side in that order.

#include "core/GRealPoint.h"
#include "core/GRect.h"

class GUITextAnnotation;

GRealPoint GetAnnotationAnchorPoint(const GRect& bounds, const GRealPoint& target);
// The same for the annotation's bounds.
GRealPoint GetAnnotationAnchorPoint(const GUITextAnnotation& annotation, const GRealPoint& target);
