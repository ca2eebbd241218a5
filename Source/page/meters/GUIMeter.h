#pragma once
// The common base of the page objects that show the latest value of one data column: the digital
// meter, the gauge and the thermometer. It keeps the column by its object ID (looked up whenever it
// is needed, never kept as a pointer) and listens to that column while linked; it answers the data
// messages that carry new values (live readings, collected points, the examine cursor, changed and
// destroyed columns), chooses a column when a meter is inserted or sensor columns appear, takes a
// column dropped on it, and keeps the units-change bookkeeping and the audio flag.
//
// GUI thread only.

#include "page/GUIObject.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

class GAxis;
class GColumn;
class GXDrawingContext;
class GFontSpec;

// Messages the meters handle.
enum : int32_t {
    kMsgMeterColumnChanged92 = 92,   // data: the GColumn*
    kMsgMeterColumnChanged94 = 94,   // data: the GColumn*
    kMsgMeterNewPoints = 95,         // data: SColumnRange*
    kMsgMeterLiveReading = 104,      // data: SLiveValueInfo*
    kMsgMeterDocumentOpened = 147,   // no data
    kMsgMeterNewDataSet = 148,       // no data
    kMsgMeterRelink149 = 149,        // no data
    kMsgMeterUndoRestored = 150,     // no data
    kMsgMeterExamineValue = 249,     // data: double*
    kMsgMeterChooseColumn = 258,     // no data; sent to a meter just inserted
    kMsgMeterCollectionStarts = 289, // no data
    kMsgMeterUnitsChange = 328,      // data: SUnitConversionRequest*
    kMsgMeterUnitsChangeComing = 329,
    kMsgMeterSensorsZeroed = 611, // data: std::vector<std::pair<uint32_t, int32_t>>* (source, channel)
};

// What a meter takes from kMsgMeterUnitsChange: the column converted, two reference values in the old units
// and what they become, and the equation for any other value.
struct SUnitConversionRequest;

class GUIMeter : public GUIObject {
public:
    GUIMeter(int32_t typeCode, GStdObject* parent);
    ~GUIMeter() override;

    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void DebugTrace() override;
    bool AcceptsDataKind(int32_t kind) const override { return kind == 2; }
    bool AcceptDragData(int32_t kind, const std::vector<uint32_t>* ids, const GIntPoint& dropPoint) override;
    bool IsEmpty() const override { return m_ColumnID == 0; }
    // A meter with a scale shares the limits and log switch of its scale's axis with Y-linked
    // objects; the others share none.
    double GetYLinkMin() const override;
    double GetYLinkMax() const override;
    bool GetYLinkLog() const override;
    void SetYLinkMin(double value) override { SetScaleMin(value, true); }
    void SetYLinkMax(double value) override { SetScaleMax(value, true); }
    void SetYLinkLog(bool on) override { SetScaleLog(on); }

    // ---- What each meter gives.
    virtual void SetValue(double value) = 0;
    virtual void ClearDisplay() = 0;
    virtual bool AcceptsColumn(uint32_t /*columnID*/) { return true; }
    virtual void ResetRange() {}
    virtual void AlignWithGraph() {}
    // The range the audio tone maps onto: the left Y limits of a graph plotting the column; {0, 0}
    // without one.
    virtual std::pair<double, double> GetColumnRange();

    // ---- Column link.
    // A column ID links it (and shows its cached value); 0 unlinks; an ID naming no column changes
    // nothing.
    void SetColumnID(uint32_t id);
    uint32_t GetColumnID() const { return m_ColumnID; }
    // The linked column, or null.
    GColumn* GetColumn() const;
    double GetCurrentValue() const { return m_CurrentValue; }
    bool IsNewValue(double value) const;
    // Some Cartesian graph of the document examines the column (as a Y column or its X column).
    bool IsColumnBeingExamined() const;
    void LinkToGraphOfColumn();
    bool GetAudio() const { return m_Audio; }
    void SetAudio(bool audio) { m_Audio = audio; }
    bool IsUnitsChangePending() const { return m_UnitsChangePending; }

    // The meters the audio chooser offers: the selected meters of the current page, else all its
    // meters, in page order.
    static std::vector<uint32_t> GetAudioMeterTargets();
    static bool HasAudioMeterTargets() { return !GetAudioMeterTargets().empty(); }
    // The audio chooser: a lone meter's audio is switched; several are offered by name, those
    // sounding chosen already, and on OK exactly the chosen ones sound.
    static void OnAudioMeters();
    static bool IsMeterType(int32_t type);

protected:
    // Meters with a scale (gauges, thermometers): the limits follow Y-linked graphs (a range or log
    // change from a linked sender) and a unit change of the column through the scale setters.
    void HandleRangeChange(void* data);
    void HandleLogChange(void* data);
    void HandleUserChangedUnits(void* data);
    virtual void SetScaleMin(double /*value*/, bool /*broadcast*/) {}
    virtual void SetScaleMax(double /*value*/, bool /*broadcast*/) {}
    virtual void SetScaleLog(bool /*on*/) {}
    // The axis of the scale; none without a scale.
    virtual const GAxis* GetScaleAxis() const { return nullptr; }
    // The scale's axis columns and ticks follow the column.
    virtual void UpdateAxisColumns() {}
    // A limit of the scale becomes the value clamped to the valid range; false when the limit already
    // is that.
    static bool TakeScaleLimit(double& limit, double value);
    // After a scale limit became value: the Y-linked objects hear of it (when broadcast), then the
    // ticks and the picture follow.
    void ScaleLimitChanged(bool upper, double value, bool broadcast);
    // After the scale's log switch changed: the Y-linked objects hear of it, and a log scale whose
    // lower limit is not positive starts at 1.
    void ScaleLogChanged(bool on);
    // The limits and log switch an options record gave, each applied where it differs from the
    // scale's own.
    void ApplyScaleOptions(double lower, double upper, bool log);
    // The scale's limits as document elements, and reading them (with the log switch) back; a limit
    // that does not read as a finite number keeps the one the meter has. ProcessScaleTag answers
    // whether the tag was one of them.
    void WriteScaleLimits(std::wostream& out);
    bool ProcessScaleTag(GFileIO& reader, int32_t tag);
    // Applies another meter's options while keeping this meter's own column (and its range).
    void ApplyKeepingColumn(const std::function<void()>& apply);
    // The first of the column's names with units, bare name, meter caption and short name that fits
    // the area's width in the font (the name with units when none does), drawn in the area.
    static void DrawFittingColumnName(GXDrawingContext& context, GColumn& column, const GFontSpec& font,
                                      const GRect& area);
    // The column names an options record offers (none without a data world).
    static std::vector<std::wstring> GetColumnMenuNames();
    void ChooseDefaultColumn();
    // The column (a menu name) of an options record: empty unlinks; a name of another column links it
    // and answers true; anything else changes nothing.
    bool ApplyColumnName(const std::wstring& name);
    // The column entry of an options record: an empty name unlinks the column; another column's name
    // links that one and leaves the Y-linked objects. The range is taken again after every change
    // when resetAlways (a gauge finds it on any graph of its column), else only after leaving links.
    void ApplyColumnOption(const std::wstring& name, bool resetAlways);
    // The first of the menu names equal to the column's full or bare name; empty without one.
    std::wstring GetColumnMenuName(const std::vector<std::wstring>& names) const;

    bool m_UnitsChangePending = false;
    uint32_t m_ColumnID = 0;
    double m_CurrentValue;
    bool m_Audio = false;
};

// Shared by the meters: the record of kMsgMeterUnitsChange, checked for its equation (asserted when missing).
const SUnitConversionRequest* GetUnitChangeRecord(void* data);
// The limit of a scale converted through a unit change: a limit at the first reference becomes its
// new value, then a limit (possibly the new one) at the second reference becomes that one's; any
// other limit goes through the equation.
double ConvertLimitForUnitChange(const SUnitConversionRequest& request, double limit, bool upper);
