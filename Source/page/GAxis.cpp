// The axis: model, ticks, mapping and labels.
#include "page/GAxis.h"

#include <cmath>
#include <limits>

// The limits start as NaN, so every ordered comparison with them is false until real values are
// assigned.
GAxis::GAxis()
    : m_Min(std::numeric_limits<double>::quiet_NaN()), m_Max(std::numeric_limits<double>::quiet_NaN()) {}

GAxis::~GAxis() {
    m_Edit.OSDisposeEdit();
}

void GAxis::ComputeTicks() {}
// Value and coordinate are the same number here, so this and CoordinateToValue undo each other
// exactly.
double GAxis::ValueToCoordinate(double value) const {
    return value;
}
double GAxis::CoordinateToValue(double coordinate) const {
    return coordinate;
}
double GAxis::ValueToDialAngle(double) const {
    return 0.0;
}
GRealPoint GAxis::ValueToDialPoint(double) const {
    return GRealPoint();
}
std::vector<std::wstring> GAxis::GetTickLabels() const {
    return m_TickLabels;
}
// Gives the same full list as GetTickLabels, as a copy the caller may change freely.
std::vector<std::wstring> GAxis::GetTickLabelsInRange() const {
    return m_TickLabels;
}
// The area map is kept as a bare pointer and the destructor does not delete it, so it has to
// outlive its use by the axis. The suffix is what GetAreaName appends.
void GAxis::InitializeAxisElementAreas(GXPageElement* areaMap, const std::wstring& suffix) {
    m_AreaMap = areaMap;
    m_AreaSuffix = suffix;
}
bool GAxis::XMouseDown(const GRealPoint&) {
    return false;
}
// The two output numbers are not written, so a caller must not read them after the false answer.
bool GAxis::XMouseMoveWhileDown(const GRealPoint&, double*, double*) {
    return false;
}
bool GAxis::IsPointInEditArea(const GRealPoint&) const {
    return false;
}
bool GAxis::ActivateLocalEdit(const std::wstring&) {
    return false;
}
bool GAxis::DeactivateLocalEdit(bool, double*, double*) {
    return false;
}
// With the suffix "X", the base name "GXE_AxisEditMax" becomes "GXE_AxisEditMaxX"; before
// InitializeAxisElementAreas has set a suffix, the base name comes back unchanged unless the
// member starts otherwise.
std::wstring GAxis::GetAreaName(const wchar_t* baseName) const {
    return baseName + m_AreaSuffix;
}
GRect GAxis::GetAreaRect(const wchar_t*) const {
    return GRect();
}
void GAxis::SetAxisRect(const GRect& rect, GXDrawingContext*) {
    m_AxisRect = rect;
}
void GAxis::XDraw(GXDrawingContext&) {}
void GAxis::ScaleFontForHemisphere(GFontSpec*) const {}
void GAxis::XDrawTicks(GXDrawingContext&) {}
void GAxis::XDrawVerticalLabels(GXDrawingContext&) {}
void GAxis::XDrawHorizontalLabels(GXDrawingContext&) {}
void GAxis::XDrawDial(GXDrawingContext&) {}
GFontSpec GAxis::GetOwnerTextStyle(const GXDrawingContext*) const {
    return GFontSpec();
}
bool GAxis::OwnerHasOwnWidget() const {
    return false;
}
void GAxis::LayOutDragAreas() {}
void GAxis::SetAreaRect(const wchar_t*, const GRect&) {}
std::vector<GAxis::STickPosition> GAxis::GetTickPositions(size_t*) const {
    return {};
}

// Base names without a suffix, in the form GetAreaName takes them.
const wchar_t* const kAreaAxisStretchMin = L"GXE_AxisStretchMin";
const wchar_t* const kAreaAxisScrollMiddle = L"GXE_AxisScrollMiddle";
const wchar_t* const kAreaAxisStretchMax = L"GXE_AxisStretchMax";
const wchar_t* const kAreaAxisEditMax = L"GXE_AxisEditMax";
const wchar_t* const kAreaAxisEditMin = L"GXE_AxisEditMin";
