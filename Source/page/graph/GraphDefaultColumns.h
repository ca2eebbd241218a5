#pragma once
// What a new graph takes by itself from the data sets. A graph takes a column the user sees (a
// hidden column would leave it blank); a graph that counts or transforms its column's numbers (the
// histogram, the FFT graph) takes only a column of numbers: a column of dates, of times of day or of
// text has no values to count or transform. When the data sets hold columns but none the new graph
// can take, the user is told why it is empty; a plot that shows nothing says why on itself. GUI
// thread only.

#include <string>

class GColumn;
class GXDrawingContext;
class GRect;
class GDataWorld;

// Shown in the table and the data browser.
bool IsShownColumn(const GColumn* column);
// Shown, and holding numbers: neither dates nor times of day nor text.
bool IsShownColumnOfNumbers(const GColumn* column);
// A data set the data browser shows, an FFT's or a histogram's output among them, holds a column:
// a new graph left empty beside it says why.
bool AnyShownDataSetHoldsAColumn(const GDataWorld& world);
// One message: the new graph is empty, as no data set holds a column it can plot.
void TellNoColumnToPlot();
// Why a plot shows nothing, drawn in place of its traces: the text centred in the rectangle in the
// standard font, broken between words into lines as wide as the rectangle.
void DrawPlotNote(GXDrawingContext& context, const GRect& rect, const std::wstring& text);
