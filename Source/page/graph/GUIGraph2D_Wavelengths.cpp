// The 2-D graph hosted in the wavelength dialog: its copy of the selection and the marks of the
// chosen wavelengths.
#include "page/graph/GUIGraph2D.h"

#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStPen.h"

#include <algorithm>

// Keeps the graph's own copy of a wavelength selection and draws a vertical line across the data
// area for each selected wavelength within the X range. The wavelengths and their flags are two
// lists matched by index; SetSelectedWavelengths replaces only the flags.
void GUIGraph2D::SetWavelengthSelection(const SWavelengthSelection& selection) {
    fWavelengthSelection = std::make_unique<SWavelengthSelection>(selection);
}

void GUIGraph2D::SetSelectedWavelengths(const std::vector<bool>& selected) {
    // Flags that arrive before any wavelengths are kept, but nothing is drawn for them yet.
    if (fWavelengthSelection == nullptr)
        fWavelengthSelection = std::make_unique<SWavelengthSelection>();
    fWavelengthSelection->m_selected = selected;
}

void GUIGraph2D::XDrawSelectedWavelengths(GXDrawingContext& context) {
    if (fWavelengthSelection == nullptr)
        return;
    const SWavelengthSelection& selection = *fWavelengthSelection;
    const GRect plot = GetDataAreaRect();
    const GXColor mark = GetStandardColor(46);
    GXStPen pen(context, mark, 0.0, 1, mark, true);
    // Sorted because the axis may run backwards, with m_Min above m_Max.
    const double low = std::min(mXAxis.m_Min, mXAxis.m_Max);
    const double high = std::max(mXAxis.m_Min, mXAxis.m_Max);
    // The lists may differ in length: with 5 wavelengths and 3 flags, only the first 3 are
    // considered.
    const size_t count = std::min(selection.m_wavelengths.size(), selection.m_selected.size());
    for (size_t i = 0; i < count; ++i) {
        const double wavelength = selection.m_wavelengths[i];
        // Written as a negated range test so that a NaN wavelength, for which both comparisons are
        // false, is skipped too.
        if (!selection.m_selected[i] || !(wavelength >= low && wavelength <= high))
            continue;
        const double x = mXAxis.ValueToCoordinate(wavelength);
        pen.OSMoveTo(x, plot.top);
        pen.OSLineTo(x, plot.bottom);
    }
}
