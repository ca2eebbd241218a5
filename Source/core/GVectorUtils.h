#pragma once
// The mobile objects of an animated display: its point and its vectors.

#include "core/GArrow.h"
#include "core/GMob.h"
#include "core/GPoint.h"
