#pragma once
// One quantity of a data set: a named, coloured series of rows (cells) with units, a data type,
// display and marker settings, error-bar settings, settings for generating its values, and the flags
// that tie it to sensors and to the live readouts. Object type 68, a data object owned by its data
// set; everything else refers to a column by object ID.
//
// The rows are read through the accessors below; the column keeps its extremes and sortedness cached
// between changes. Every number that reaches a column from outside goes through the store's clamping
// and validity rules (AppendValue, SetValue, SetCellFromText).
//
// Sources by responsibility: GColumn.cpp (record, construction, copy), GColumn_Values.cpp (rows and
// cached facts), GColumn_Format.cpp (display formats and value texts, data type), GColumn_Units.cpp
// (units), GColumn_Generate.cpp (generated data, error values, dependencies, live readout).
//
// GUI thread only.

#include "core/GKRXData.h"
#include "data/GCell.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct SColumnDisplayOptions;
struct SColumnOptions;
struct SUnitConversion;
class GCalcColumnSource;

// Messages a column broadcasts about its rows.
enum : int32_t {
    kMsgColumnDataChanged = 94,  // data: the GColumn*
    kMsgColumnRangeChanged = 95, // data: SColumnRange*
    kMsgColumnVisibility = 103,  // data: uint32_t* the column's ID
    kMsgAppUnitConversion = 328, // application message; data: the SUnitConversion* about to be applied
};

// The record of a range-changed broadcast.
struct SColumnRange {
    uint32_t m_columnID = 0;
    int32_t m_firstRow = 0;
    int32_t m_lastRow = 0;
    bool m_flag = false;
};

// Data types of a column.
enum : int32_t {
    kColumnNumber = 0,
    kColumnTimeOfDay1 = 1,
    kColumnTimeOfDay2 = 2,
    kColumnTimeOfDay3 = 3,
    kColumnText = 4,
};

// Geographic roles and coordinate displays.
enum : int32_t { kGeoNone = 0, kGeoLatitude = 1, kGeoLongitude = 2 };
enum : int32_t { kGeoDecimalDegrees = 0, kGeoDegreesMinutes = 1, kGeoUTM = 2 };

constexpr uint32_t kNoRow = 0xFFFFFFFFu;

// How a column shows its numbers; passed by value.
struct SColumnDisplayFormat {
    int32_t m_numberStyle = 0; // FormatNumber kinds: 0 general, 1 places, 2 significant, 4 scientific
    int32_t m_places = 0;
    int32_t m_dataType = kColumnNumber;
    std::wstring m_timeOfDayFormat;
    int32_t m_geoRole = kGeoNone;
    int32_t m_geoDisplay = kGeoDecimalDegrees;
    int32_t m_timeUnit = 1;
    int32_t m_startTime = 0;
    int32_t m_geoPlaces = 2;
};

class GColumn : public GKRXData {
public:
    explicit GColumn(GStdObject* parent);
    ~GColumn() override;

    // ---- Record (object slots).
    void SetVisible(bool visible) override;
    bool BroadcastToDuplicateObjects(uint32_t listenerID) override;
    bool IsDataHolder() const override { return true; }
    int32_t CollectReferencedIDs(std::vector<uint32_t>& ids) override;
    void Copy(GStdObject* source) override;
    void ClearData() override;
    std::wstring GetInfoText() override;
    bool SetPrecision(int32_t precision) override;

    bool GetValidMinMax(double& minimum, double& maximum, bool withErrorBars);
    bool GetPlotValue(uint32_t row, double& value) const;
    bool IsPlottableRow(uint32_t row) const;
    void KeepText(uint32_t row, const std::wstring& text);
    void BlankRows(uint32_t first, uint32_t last);
    void BroadcastUnlessFrom(int32_t messageID, GStdObject* originator);

    // ---- Rows: helpers.
    size_t GetNumRows() const { return m_cells.size(); }
    bool IsCellValid(uint32_t row) const;
    bool IsTextCell(uint32_t row) const;
    int32_t GetCellStatus(uint32_t row) const;
    void SetCellStatus(uint32_t row, int32_t status);
    // Orders and clamps a row range (kNoRow as last means to the end); false when nothing is left.
    bool ClampRowRange(uint32_t& first, uint32_t& last) const;
    uint32_t GetNumValidCells() const;
    uint32_t GetNumRowsWithoutTrailingBlanks() const;
    uint32_t GetNumRowsThroughLastNumber() const;
    uint32_t GetRowOfNthValidValue(uint32_t n) const;
    bool GetTextOfRow(uint32_t row, std::wstring& text) const;
    std::wstring GetCellTextAt(uint32_t row) const;
    bool IsTextColumn() const;
    bool IsTimeOfDay() const;

    // ---- Rows: values (read only).
    bool IsValidNumber(uint32_t row) const;
    bool GetValue(uint32_t row, double& value, bool validOnly) const;
    bool HasValidValues() const;
    bool GetNthValidValue(uint32_t n, double& value) const;
    bool GetLastValidValue(double& value) const;
    double GetFirstInterval() const;
    std::vector<double> GetValuesWithNANs() const;
    std::vector<double> GetValidValues() const;
    std::vector<double> GetValidValuesInRange(uint32_t first, uint32_t last) const;
    // True when the cached extreme was already known; otherwise it is recomputed and false answered.
    bool GetMaxValue(double& value, uint32_t* row, bool positiveOnly);
    bool GetMinValue(double& value, uint32_t* row, bool positiveOnly);
    bool IsSortedAscending();
    uint32_t FindIndexOfValue(double x, bool clampPastEnd) const;
    // side: 0 below x, 1 above x, 2 either side.
    uint32_t FindNearestIndex(double x, int32_t side);

    // ---- Rows: changes.
    void AppendValue(double x);
    void InsertValue(uint32_t row, double x);
    void SetValue(uint32_t row, double x);
    void AppendText(const std::wstring& text);
    void SetText(uint32_t row, const std::wstring& text);
    void AppendEmptyNumber();
    void AppendEmptyNumbers(uint32_t n);
    void SetCell(uint32_t row, const GCell& cell);
    void InsertCell(uint32_t row, const GCell& cell);
    // Replaces all rows by values[first..last]; last 0xFFFF means to the end of the vector.
    void SetValues(const std::vector<double>& values, uint32_t first, uint32_t last);
    void SetValuesAt(uint32_t startRow, const std::vector<double>& values);
    // last kNoRow means to the end.
    void DeleteRows(uint32_t first, uint32_t last);
    void ClearCells(bool notify);
    void StrikeThroughOrRestoreRows(uint32_t first, uint32_t last, bool strike, bool notify);
    void ReorderRows(const std::vector<uint32_t>& order);
    void ResetCachedInfo();
    void UpdateAutomaticPrecision(double x);
    void ClearCachedCellTexts();

    // ---- Binary cell block of the autosave's column file.
    bool WriteCellsBinary(FILE* file) const;
    bool ReadCellsBinary(FILE* file);

    // ---- Display formats and value texts.
    SColumnDisplayFormat GetDisplayFormat() const;
    void FormatValue(double x, std::wstring& text, const SColumnDisplayFormat* format = nullptr) const;
    std::wstring GetCellNumberText(uint32_t row, bool fullPrecision) const;
    std::wstring GetCellText(uint32_t row, bool fullPrecision) const;
    std::wstring GetCellDisplayText(uint32_t row) const;
    void SetCellFromText(uint32_t row, const std::wstring& text);
    bool SetDataType(int32_t type);
    int32_t GetDataType() const { return m_dataType; }

    // ---- Units.
    void SetUnits(const std::wstring& units);
    std::wstring GetUnits();
    void ConvertUnits(const SUnitConversion& conversion);

    // ---- Generated data, error values, dependencies, live readout.
    bool DependsOnColumn(uint32_t columnID);
    int32_t GenerateData(int32_t type, double start, double end, double increment, int32_t nameStart,
                         int32_t number);
    double GetCalculatedErrorValue(uint32_t row, GColumn* errorColumn);
    void SetShowLiveReadout(bool show);
    bool GetShowLiveReadout();
    void WidenReadoutWidth(int32_t n);

    // ---- Options records (their own source).
    SColumnDisplayOptions GetDisplayOptions();
    bool SetDisplayOptions(const SColumnDisplayOptions& options);
    // With the column lists, the display options name every column of the world (for the dialog);
    // without them the point and error column choices are left out.
    SColumnOptions GetColumnOptions(bool withColumnLists = true);
    void SetColumnOptions(const SColumnOptions& options);
    bool SetPointColumnID(uint32_t id);
    bool SetErrorColumnID(uint32_t id);
    void ForgetColumnReference(uint32_t id);
    void SetDisplayPrecision(int32_t places);

    // ---- Fields.
    std::wstring m_units;
    int32_t m_collectionTimeUnit = -1;
    int32_t m_startTime = 0;
    std::wstring m_timeOfDayFormat;
    bool m_bProtected = false;
    bool m_bUserEditable = true;
    int32_t m_dataType = kColumnNumber;
    int32_t m_geoRole = kGeoNone;
    int32_t m_geoDisplay = kGeoDecimalDegrees;
    int32_t m_pointStyle = 0;
    int32_t m_pointSize = 2;
    int32_t m_pointInterval = 1;
    bool m_bPointIntervalAuto = false;
    bool m_bPointIntervalFromColumn = false;
    uint32_t m_pointColumnID = 0;
    bool m_bUseErrorCalculations = false;
    bool m_bErrorFixed = false;
    bool m_bErrorConstant = false;
    double m_errorValue = 0.0;
    uint32_t m_errorColumnID = 0;
    std::vector<GCell> m_cells;
    bool m_bUserCreated = true;
    bool m_bSensorColumn = false;
    bool m_bSensorInputColumn = false;
    bool m_bAllowUserDelete = true;
    std::wstring m_matchTag;
    int32_t m_startCollectTime = 0;
    bool m_bGenerateValues = false;
    int32_t m_generateType = 0;
    double m_generateStart = 1.0;
    double m_generateEnd = 100.0;
    double m_generateIncrement = 1.0;
    int32_t m_nameStart = 0;
    int32_t m_number = 10;
    bool m_bForceScientific = false;
    int32_t m_lastDataCollectedMode = 0;
    std::wstring m_oldCalcEquation;
    int32_t m_groupID = 0;
    bool m_bShowLiveReadout = false;
    int32_t m_rowCountMark = 0;
    bool m_bCalculationEnabled = true;
    bool m_bStoreCells = true;
    bool m_bFormerSensorColumn = false;
    std::wstring m_formerSensorIDName;
    std::wstring m_formerSensorText1;
    std::wstring m_formerSensorText2;
    std::wstring m_formerSensorUnits;
    int32_t m_formerSensorColumnIndex = 0;
    std::wstring m_readoutText;
    std::wstring m_shortReadoutText;
    int32_t m_readoutWidth = 0;
    bool m_bTimePrecisionSet = false;

    // Cached facts about the rows.
    bool m_bCheckSorted = true;
    bool m_bSortedAscending = false;
    double m_minValue;
    uint32_t m_minRow = kNoRow;
    double m_maxValue;
    uint32_t m_maxRow = kNoRow;
    double m_minPositiveValue;
    uint32_t m_minPositiveRow = kNoRow;
    double m_maxPositiveValue;
    uint32_t m_maxPositiveRow = kNoRow;

private:
    void UpdateCachedExtremes(double x, uint32_t row);
    void RecomputeExtreme(int32_t which);
    bool AnswerExtreme(int32_t which, double& value, uint32_t* row);
    // A row's content changes in place: extremes cached from that row must be found again.
    void ForgetCachedRow(uint32_t row);
    // Appends empty-number cells until the row exists.
    void GrowToRow(uint32_t row);
    uint32_t FindNearestTextRow(double x) const;
    uint32_t FindNearestSorted(double x, int32_t side);
    uint32_t FindFirstValidAtOrAfter(uint32_t row, uint32_t end) const;
    uint32_t LowerBoundValid(double x);

    // One bit per cached extreme (minimum, maximum, positive minimum, positive maximum) that must be
    // recomputed before it is answered: an unknown extreme without its bit means that no row
    // qualifies, so appending can set it from the new value alone.
    uint8_t fStaleExtremes = 0;
};

// The text of x under a display format; nothing happens without an output.
void FormatColumnValueText(double x, std::wstring* text, const SColumnDisplayFormat& format);
// The number a typed text means under a display format. The error outputs, when given, are set to -1
// and 0 first; only a coordinate that does not read sets them (0 and the text's length) and answers
// the fallback.
double ParseColumnValueText(const std::wstring& text, const SColumnDisplayFormat& format, double fallback,
                            int32_t* errorStart = nullptr, int32_t* errorLength = nullptr);

// Units.
void DependentColumnChangedUnits(GColumn* column, uint32_t changedColumnID, const std::wstring& oldUnits);
double ApplyUnitConversion(const SUnitConversion& conversion, double x);
std::wstring FormatNameWithUnits(const std::wstring& name, const std::wstring& units);

// Where a column's values come from.
bool IsFromCalcColumnSource(const GColumn* column);
bool IsFromHistogramSource(const GColumn* column);
bool IsFromFFTSource(const GColumn* column);
int32_t GetNumPointsNeededForColumn(const GColumn* column);
std::vector<uint32_t> GetDependentColumnIDs(const GColumn* column, bool timeFirst);
