#pragma once
// Drawing and text-fitting helpers shared by the page objects, graphs, analysis boxes and tables:
// bevelled frames, resize handles, data-point markers, arrow buttons, two strings fitted into a
// rectangle, and the choice of long or short labels for a row that must fit a width. Everything is
// drawn through scoped pens on the given context, in page units.
//
// GUI thread only, inside a drawing pass or a layout computation.

#include "core/GFontSpec.h"
#include "core/GRealPoint.h"
#include "core/GRect.h"
#include "core/GXColor.h"
#include "page/text/SDisplayString.h"

#include <string>
#include <vector>

class GXDrawingContext;

void XDrawBeveledRect(GXDrawingContext& context, const GRect& rect, bool fill, const GXColor& fillColor,
                      bool pressed);
void XDrawHandle(GXDrawingContext& context, const GRect& rect);
// Kinds 1 to 7 and 16 filled, 8 to 15 outlined; any other kind draws nothing.
void XDrawPointSymbol(GXDrawingContext& context, const GRealPoint& center, int32_t kind, const GXColor& color,
                      double size);
void XDrawArrowButton(GXDrawingContext& context, const GRect& rect, bool up, bool pressed);
// Layout 0 two lines, 1 one line, 2 the better fit. The font's size becomes the fitted size (at
// least 1) and both its justifications 1. True when one line was drawn.
bool XDrawTwoStringsInRect(GXDrawingContext& context, const GRect& rect, const std::wstring& first,
                           const std::wstring& second, GFontSpec& font, int32_t layout);
// Shortens items from the left until the row fits maxWidth; totalWidth, when given, receives the
// last total computed (untouched for an empty row). The four lists must have the same length.
std::vector<std::wstring>
XFindIdealStringVector(const std::vector<std::wstring>& longStrings, const std::vector<double>& longWidths,
                       const std::vector<std::wstring>& shortStrings, const std::vector<double>& shortWidths,
                       double separatorWidth, double maxWidth, double* totalWidth = nullptr);
// The coloured labels of a row of data objects (columns and function models) at the most detailed
// level that fits maxWidth: repeated objects (equal names, short names and, for columns, units) show
// once, in black, at the last place; when even the shortest labels do not fit, labels from the right
// give way to an ellipsis. Empty when not even one ellipsis fits.
std::vector<SDisplayString> XGenerateMultiColumnDisplayStrings(GXDrawingContext& context,
                                                               const std::vector<uint32_t>& objectIDs,
                                                               double maxWidth, const GFontSpec& font);
// Inside or on the edge of the normalised rectangle.
bool IsPointInRect(const GRealPoint& point, const GRect& rect);
