#pragma once
// An animated display on a page (type 'O'): a point and up to three vectors drawn from it in a field
// with its own horizontal and vertical value ranges. Each coordinate of the point and each component
// of a vector is a fixed number or the latest value of a data column (live readings, edited data, a
// graph's examine cursor). It can also draw the point's trace over all rows of its column and
// footprints (the point and its vectors at every n-th row).
//
// Older documents stored one range and an origin mode; such a display gets its four ranges when the
// document has been opened (kMsgAnimatedDocumentOpened), once.
//
// Sources: GUIAnimatedMeter.cpp (model, options, columns, messages), GUIAnimatedMeter_File.cpp (the
// document element and the older ranges), GUIAnimatedMeter_Drawing.cpp (mapping and drawing).
//
// GUI thread only.

#include "core/GArrow.h"
#include "core/GPoint.h"
#include "page/GUIObject.h"
#include "page/meters/SGUIAnimatedMeterDlgOptions.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class GColumn;
class GXDrawingContext;

// Messages an animated display handles besides those of GUIObject.
enum : int32_t {
    kMsgAnimatedColumnValue = 92,        // data: the column
    kMsgAnimatedColumnChanged = 94,      // data: the column
    kMsgAnimatedColumnRange = 95,        // data: uint32_t* the column's ID (first field of the record)
    kMsgAnimatedLiveReading = 104,       // data: SLiveValueInfo*
    kMsgAnimatedDocumentOpened = 147,    // no data
    kMsgAnimatedExamineMoved = 247,      // data: uint32_t* the graph's ID (first field of the record)
    kMsgAnimatedInserted = 258,          // no data
    kMsgAnimatedPrepareCollection = 289, // no data
    kMsgAnimatedScroll = 486,            // data: double[2] (dx, dy)
    kMsgAnimatedOptionsChanged = 578,    // any data
};

class GUIAnimatedMeter : public GUIObject {
public:
    explicit GUIAnimatedMeter(GStdObject* parent);
    ~GUIAnimatedMeter() override;

    // ---- Page object.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void SetSize(double width, double height) override;
    void UserCreated() override;
    void SetXBoundsAtLeastMinimum(const GRect& bounds, bool enforce) override;
    GRealPoint GetDefaultSize() const override { return GRealPoint(3.0, 3.0); }
    bool HasValueScale() const override { return true; }
    GRealPoint GetMinimumSize() const override { return GRealPoint(0.25, 0.25); }
    std::wstring GetRMBMenuName() const override;
    bool ShowsColumn(uint32_t columnID) const override { return UsesColumn(static_cast<int32_t>(columnID)); }
    void XDrawSelf(GXDrawingContext& context) override;

    // ---- Options.
    SGUIAnimatedMeterDlgOptions GetSGUIAnimatedMeterDlgOptions() const;
    void SetSGUIAnimatedMeterDlgOptions(const SGUIAnimatedMeterDlgOptions& options);
    static SGUIAnimatedMeterDlgOptions GetDefaultSGUIAnimatedMeterDlgOptions();

    // ---- Columns.
    // The point's non-fixed parts and every vector's column IDs (whatever their fixed flags).
    bool UsesColumn(int32_t columnID) const;
    // A finite value becomes the value of every part driven by the column.
    void SetComponentValue(int32_t columnID, double value);
    // Parts driven by a vanished column become fixed at 0.
    void ForgetColumn(int32_t columnID);
    void RegisterWithColumns(bool add);
    void RebuildColumnList();
    void ClearVectors() { fVectors.clear(); }
    void UnlinkMovie() { fLinkedMovieID = 0; }

    // ---- Document element and older ranges (GUIAnimatedMeter_File.cpp).
    void UpdateOriginMode();
    void ConvertLegacyRanges();

    // ---- Mapping and drawing (GUIAnimatedMeter_Drawing.cpp).
    void ComputeMapping();
    double MapValue(double value, bool horizontal) const;
    GRealPoint MapPoint(double x, double y) const;

    // ---- State.
    const GPoint& GetPoint() const { return fPoint; }
    GPoint& GetPoint() { return fPoint; }
    const std::vector<GArrow>& GetVectors() const { return fVectors; }
    std::vector<GArrow>& GetVectors() { return fVectors; }
    const std::vector<int32_t>& GetColumnList() const { return fColumnList; }
    double GetVerticalMin() const { return fVerticalMin; }
    double GetVerticalMax() const { return fVerticalMax; }
    double GetHorizontalMin() const { return fHorizontalMin; }
    double GetHorizontalMax() const { return fHorizontalMax; }
    bool GetEqualSpacing() const { return fEqualSpacing; }
    bool GetLegacyRangesPending() const { return fLegacyRangesPending; }
    int32_t GetOriginMode() const { return fOriginMode; }
    int32_t GetFootprintInterval() const { return fFootprintInterval; }
    bool GetShowFootprints() const { return fShowFootprints; }
    bool GetTrace() const { return fTrace; }
    uint32_t GetLinkedMovieID() const { return fLinkedMovieID; }
    int32_t GetDotSize() const { return fDotSize; }

private:
    // Message 247: follows the examine cursor of the graph with the ID.
    void FollowExamine(uint32_t graphID);
    // The column's current value: its latest finite value; NaN when it has none.
    static double CurrentValue(const GColumn& column);
    void SetRange(double& range, double value);

    // Drawing steps (GUIAnimatedMeter_Drawing.cpp).
    void DrawBackground(GXDrawingContext& context);
    void DrawAxes(GXDrawingContext& context);
    void DrawRows(GXDrawingContext& context);
    void DrawPointDot(GXDrawingContext& context, const GMob& component, int32_t diameter);
    void DrawVector(GXDrawingContext& context, double tx, double ty, const GArrow& vector);
    void DrawVectorArrow(GXDrawingContext& context, const GRealPoint& tip, const GRealPoint& tail,
                         double width, const GXColor& color, bool withoutHead);
    void DrawVectorName(GXDrawingContext& context, const std::wstring& name, const GXColor& color,
                        const GRealPoint& tip, const GRealPoint& tail);
    void DrawVectorValues(GXDrawingContext& context, const GArrow& vector, const GRealPoint& tip);
    void DrawLabel(GXDrawingContext& context, const std::wstring& text, const GXColor& color,
                   const GRealPoint& at);

    GPoint fPoint;
    std::vector<GArrow> fVectors;
    bool fEqualSpacing = true;
    double fVerticalMin = -50.0;
    double fVerticalMax = 50.0;
    double fHorizontalMin = -50.0;
    double fHorizontalMax = 50.0;
    double fXScale = 1.0;
    double fYScale = 1.0;
    double fXOffset = 0.0;
    double fYOffset = 0.0;
    bool fShowNames = false;
    bool fShowComponents = false;
    bool fShowFootprints = false;
    bool fShowXYValues = false;
    int32_t fFootprintInterval = 10;
    bool fTrace = false;
    bool fShowAxes = false;
    std::vector<int32_t> fColumnList;
    uint32_t fLinkedMovieID = 0;
    int32_t fDotSize = 12;
    bool fLegacyRangesPending = true;
    int32_t fOriginMode = 0;
    double fLegacyMin = std::numeric_limits<double>::quiet_NaN();
    double fLegacyMax = std::numeric_limits<double>::quiet_NaN();
};

// The point's and the vectors' component choices: the ID of the column a menu name of the dialogs
// names (0 when none), and the menu name of a column (the text of "IDSX_FIXED_COMPONENT" when no
// column has the ID), bare or qualified by its data set as the column menu names are.
uint32_t GetColumnIDFromName(const std::wstring& name);
std::wstring GetComponentColumnDisplayName(uint32_t columnID);
