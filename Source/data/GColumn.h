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
// cached facts), GColumn_Numbers.cpp (numbers written in bulk), GColumn_Format.cpp (display formats
// and value texts, data type), GColumn_Units.cpp (units), GColumn_Generate.cpp (generated data, error values,
// dependencies, live readout), GColumn_File.cpp (the document element), GColumn_Messages.cpp (messages,
// completion after a read, debug text), GColumn_Names.cpp (names, readout lines, row texts, GPS and photogate
// columns).
//
// GUI thread only.

#include "core/GKRXData.h"
#include "data/GCell.h"
#include "data/GCellStore.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct SColumnDisplayOptions;
struct SColumnOptions;
struct SUnitConversion;
struct SUnitConversionRequest;
class GCalcColumnSource;
struct SWrittenNumbers;

// Messages a column broadcasts about its rows.
enum : int32_t {
    kMsgColumnOptionsChanged = 84,       // data: the GColumn*
    kMsgColumnDataChanged = 94,          // data: the GColumn*
    kMsgColumnRangeChanged = 95,         // data: SColumnRange*
    kMsgColumnErrorBarsSwitched = 97,    // data: the GColumn*
    kMsgColumnErrorSettingsChanged = 98, // data: the GColumn*
    kMsgColumnVisibility = 103,          // data: uint32_t* the column's ID
    kMsgAppUnitConversion = 328, // application message; data: the SUnitConversionRequest* about to be applied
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
enum : int32_t {
    kGeoNone = 0,
    kGeoLatitude = 1,
    kGeoLongitude = 2,
    kGeoAltitude = 3,
    kGeoSpeed = 4,
    kGeoDirection = 5
};
enum : int32_t { kGeoDecimalDegrees = 0, kGeoDegreesMinutes = 1, kGeoUTM = 2 };

constexpr uint32_t kNoRow = 0xFFFFFFFFu;

// Messages a column handles besides those of every data object (GColumn::Message).
enum : int32_t {
    kMsgGetName = 73,                // data: std::wstring* filled with the name (75 does the same)
    kMsgGetUnits = 79,               // data: std::wstring* filled with the units
    kMsgClearColumnCells = 78,       // no data
    kMsgMarkRowCount = 81,           // no data
    kMsgClearRowCountMark = 82,      // no data
    kMsgFinishReading = 147,         // no data (148 does the same)
    kMsgQuietComputedColumns = 192,  // data: std::vector<uint32_t>* the columns concerned
    kMsgWakeComputedColumns = 193,   // data: std::vector<uint32_t>* the columns concerned
    kMsgCollectionModeChanged = 308, // no data
    kMsgWriteElement = 551,          // data: std::wostream*
    kMsgStoreCells = 601,            // no data
    kMsgDoNotStoreCells = 602,       // no data
    kMsgStoreNoRows = 606,           // data: const bool*, whether the rows are written as none
    kMsgRecomputeAfterRead = 504,    // posted to the column's data source after its rows are read
};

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
    // The document element: the data-object elements, the column's own, then its rows when the
    // save allows it. Nothing without the write-on flag.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    void PrepareToRead() override;
    int32_t Message(int32_t messageID, void* data) override;
    void DebugTrace() override;
    // After a document has been read: the delete permission of old documents and the GPS role.
    void FinishReading();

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
    // A latitude or longitude column: its name, short name and units are those of its coordinate
    // display type.
    bool IsNamedByDisplayType() const { return m_geoRole == kGeoLatitude || m_geoRole == kGeoLongitude; }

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
    // Whether the valid numbers rise (never fall) row by row. Kept as rows change, so that it is read
    // from all rows only the first time it is asked after the rows were taken whole.
    bool IsSortedAscending();
    // How many times the answer above was read from all rows.
    uint32_t GetSortednessReads() const { return fSortednessReads; }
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
    // ---- Numbers written in bulk (GColumn_Numbers.cpp).
    // Rows firstRow .. firstRow + count - 1 take the numbers as SetValue(row, values[i]) one after
    // the other would give them (cells, cached extremes, precision, cached value), without a call
    // per row.
    void SetNumbers(uint32_t firstRow, const double* values, size_t count);
    // The same with the numbers produce(row, n, out) writes into out for rows row .. row + n - 1,
    // called for a few hundred rows at a time in order, each block written before the next is
    // produced. An exception thrown by produce goes on to the caller; the rows written before it
    // keep their numbers and the cached facts are not brought up to date.
    using NumberProducer = std::function<void(size_t row, size_t count, double* out)>;
    void SetNumbersFrom(uint32_t firstRow, size_t count, const NumberProducer& produce);
    // SetNumbers of numbers whose automatic precision was found apart (on a worker, with
    // AutomaticPrecisionAfter over them in order from the column's precision): the same result
    // without that pass over the numbers.
    void SetNumbersOfPrecision(uint32_t firstRow, const double* values, size_t count, int32_t precision);
    // last kNoRow means to the end.
    void DeleteRows(uint32_t first, uint32_t last);
    void ClearCells(bool notify);
    void StrikeThroughOrRestoreRows(uint32_t first, uint32_t last, bool strike, bool notify);
    void ReorderRows(const std::vector<uint32_t>& order);
    // What ReorderRows does to the rows, done to cells apart (a copy of the rows, on a worker), and
    // the rows so reordered taken in place of the column's own.
    static void ReorderCells(GCellStore& cells, const std::vector<uint32_t>& order);
    void TakeReorderedCells(GCellStore cells);
    // Rows changed apart (their statuses marked in a copy of the cells, on a worker) taken in place of
    // the column's own.
    void TakeCells(GCellStore cells);
    void ResetCachedInfo();
    void UpdateAutomaticPrecision(double x);
    // The automatic precision found afresh from the numbers the column holds, struck out or not, as
    // reading the column from a document finds it: the places its cells ask, whatever path led to
    // them.
    void RebuildAutomaticPrecision();
    void ClearCachedCellTexts();

    // The automatic display precision after x is shown by a column showing precision decimal places
    // (the same precision when x changes nothing); it reads no column, so any thread may ask.
    static int32_t AutomaticPrecisionAfter(double x, int32_t precision);
    // AutomaticPrecisionAfter over the finite numbers in order from precision, as far as it grows.
    static int32_t AutomaticPrecisionOf(const double* values, size_t count, int32_t precision);

    // ---- The rows of the document element (GColumn_Rows.cpp): the ColumnCells element, and its
    // content read and appended to the rows.
    void WriteCellsElement(std::wostream& out) const;
    void ReadCellsElement(GFileIO& reader, int32_t tag);

    // ---- The rows as a whole (undo snapshots copy them and put them back without a message).
    const GCellStore& GetCells() const { return m_cells; }
    // The latest value follows the new rows, as appending them would have left it.
    void ReplaceCells(GCellStore cells);
    // The rows moved out, the column left without rows (and without a message): for a snapshot taken
    // just before the column is rebuilt from another one.
    GCellStore TakeCells();
    // The latest value becomes the last valid number of the rows, as appending them leaves it (rows
    // read from a document, its autosave companion or an undo snapshot); unchanged without one.
    void TakeLatestValueFromCells();
    // After rows are cleared or deleted: a latest value no row holds any more becomes the last valid
    // number of the rows, or none (NaN) without one.
    void KeepLatestValueHeld();

    // ---- Binary cell block of the autosave's column file (GColumn_Binary.cpp).
    bool WriteCellsBinary(FILE* file) const;
    static bool WriteCellsBinary(FILE* file, const GCellStore& cells);
    bool ReadCellsBinary(FILE* file);

    // ---- Display formats and value texts.
    SColumnDisplayFormat GetDisplayFormat() const;
    void FormatValue(double x, std::wstring& text, const SColumnDisplayFormat* format = nullptr) const;
    std::wstring GetCellNumberText(uint32_t row, bool fullPrecision) const;
    std::wstring GetCellText(uint32_t row, bool fullPrecision) const;
    std::wstring GetCellDisplayText(uint32_t row) const;
    void SetCellFromText(uint32_t row, const std::wstring& text);
    // SetCellFromText for a text the user typed, but a number beyond the magnitudes the column keeps
    // (above 1e99, or not zero and nearer zero than 1.1e-99, also one no double holds) is kept as
    // the nearest it keeps, +-1e99 or 0, and the answer is the sentence that tells the user so (empty
    // for every other text).
    std::wstring SetCellFromTypedText(uint32_t row, const std::wstring& text);
    bool SetDataType(int32_t type);
    int32_t GetDataType() const { return m_dataType; }

    // ---- Units.
    void SetUnits(const std::wstring& units);
    std::wstring GetUnits();
    // Tells the application (328), takes the request's places and converts every valid value.
    void ConvertUnits(const SUnitConversionRequest& request);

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

    // ---- Names, row texts and readout lines.
    std::wstring GetFullNameWithUnits();
    // For the time-of-day data types the time-of-day format stands in place of the units.
    std::wstring GetNameWithUnits();
    std::wstring GetMeterCaption();
    std::wstring GetUnitsInParentheses();
    // At most 30 characters: the name, else the short name, else the name cut.
    std::wstring GetCompactName() const;
    bool GetRowText(uint32_t row, std::wstring& text, bool fullPrecision) const;
    // The stored text of the valid row at a whole 1-based position x; empty otherwise.
    std::wstring GetTextAtPosition(double x) const;
    // The 1-based row position an axis label names, -1 when none.
    int32_t RowNumberFromText(const std::wstring& text) const;
    // A typed time of day in the column's time unit (x unchanged for other columns or an empty text).
    double ParseTimeOfDayValue(double x, const std::wstring& text);
    // The text of b - a under the display format.
    void GetDifferenceText(double a, double b, std::wstring& text, const SColumnDisplayFormat& format) const;
    std::wstring GetReadoutValueText();
    void BuildShortReadoutText();
    void BuildReadoutText();
    std::wstring GetShortReadoutText();
    std::wstring GetReadoutText();
    std::wstring GetPhotogateStateText();
    // Whether the column is the base column numbered n (match tag "EWE" and n + 1).
    bool IsNumberedMatchTag(int32_t n) const;

    // ---- GPS columns.
    void SetGPSColumnNames(int32_t displayType);
    void SetGeoRole(int32_t role, int32_t displayType);
    void SetGeoRoleFromSensorName(const std::wstring& sensorIDName);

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
    GCellStore m_cells;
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
    // The sensor catalogue's template a derived sensor column's equation was filled from; not
    // written to documents.
    std::wstring m_equationTemplate;
    // The next collection start sets the displayed places of this time column again from the
    // collection settings (they changed without the column being rebuilt); not written to documents.
    bool m_bRecomputeTimePlaces = false;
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

    // Cached facts about the rows. Sortedness is the count of valid numbers below the valid number
    // before them, while that count is known (not m_bCheckSorted).
    bool m_bCheckSorted = true;
    uint32_t fSortDescents = 0;
    uint32_t fSortednessReads = 0;
    double m_minValue;
    uint32_t m_minRow = kNoRow;
    double m_maxValue;
    uint32_t m_maxRow = kNoRow;
    double m_minPositiveValue;
    uint32_t m_minPositiveRow = kNoRow;
    double m_maxPositiveValue;
    uint32_t m_maxPositiveRow = kNoRow;

private:
    // The cached facts after numbers were written into rows first .. first + count - 1: extremes,
    // sortedness, cached value and precision as SetValue row by row leaves them.
    void MergeWrittenNumbers(uint32_t first, size_t count, const SWrittenNumbers& facts);
    // SetNumbersFrom, with the numbers' automatic precision when it was found already.
    void WriteNumbers(uint32_t firstRow, size_t count, const NumberProducer& produce,
                      const int32_t* precision);
    void UpdateCachedExtremes(double x, uint32_t row);
    // The extremes forgotten, to be found again when asked for (the sortedness kept).
    void ResetCachedExtremes();
    // Sortedness kept across a change of rows in place: rows first .. first + before - 1 become rows
    // first .. first + after - 1. The span is read before the change and closed after it.
    struct SSortedSpan {
        bool known = false;
        size_t first = 0;
        double previous = 0.0; // the valid number before the rows, NaN for none
        size_t next = 0;       // the row of the valid number after them, or the rows' count for none
        size_t before = 0;
        uint32_t descents = 0;
    };
    SSortedSpan OpenSortedSpan(uint32_t first, size_t before) const;
    void CloseSortedSpan(const SSortedSpan& span, size_t after);
    // The span of a change of the one row (which may lie past the rows, which grow to it).
    SSortedSpan OpenSortedRow(uint32_t row) const;
    void CloseSortedRow(const SSortedSpan& span, uint32_t row);
    // The valid numbers among rows from .. end - 1 below the one before them, previous the valid number
    // before from (NaN for none) and then the last of them.
    uint32_t DescentsAlong(size_t from, size_t end, double& previous) const;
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
    // Whether the document read held the column's GPS role; only an older one without it has the
    // role guessed from the column's name.
    bool fGeoRoleRead = false;
    // Whether the column was read from an element that held no rows element: while it has no rows,
    // it is written so again, and a column given without rows is never given a blank one.
    bool fReadWithoutCells = false;
    // Whether the column is written as one without rows (a copy of its structure alone).
    bool fStoreNoRows = false;
    // The record of the range-changed message the column passes on.
    SColumnRange fRangeRecord;
};

// The text of x under a display format; nothing happens without an output.
void FormatColumnValueText(double x, std::wstring* text, const SColumnDisplayFormat& format);
// The same for texts read back as data: numbers with every digit the double needs (times of day and
// coordinates as FormatColumnValueText writes them).
void FormatColumnValueTextFullPrecision(double x, std::wstring* text, const SColumnDisplayFormat& format);
// The one rule for numbers beyond the magnitudes a column keeps, typed, read from a document or
// imported: above 1e99 the number becomes 1e99 with its sign, a non-zero magnitude below 1.1e-99
// becomes 0 (which is also what the table shows of it); other numbers, NaN too, stay. Each change is
// counted, for the message after a document is read (TakeValuesKeptInColumnRange).
double KeepInColumnRange(double x);
// Whether KeepInColumnRange changes the number.
bool IsBeyondColumnRange(double x);
// The changes counted since the last call (any thread), counting from 0 again.
uint64_t TakeValuesKeptInColumnRange();
// A number in a text, in the user's decimal point, as StringToDoubleWithDecimalPoint reads it, but a
// number beyond the magnitudes a column keeps as written, for KeepInColumnRange to decide on.
bool ReadColumnNumber(const std::wstring& text, double& value);
// What the user hears of the number read from text when KeepInColumnRange changes it; empty when it
// keeps the number.
std::wstring DescribeKeptInColumnRange(const std::wstring& text, double read);
// The FormatNumber kind of a data object's precision settings: 4 scientific, 1 decimal places, 2
// significant figures.
int32_t GetNumberFormatKind(bool precisionDecimal, bool forceScientific);
// The places FormatNumber takes for that kind: the precision, but in scientific notation to a number
// of significant figures the decimal places that many figures have.
int32_t GetNumberFormatPlaces(int32_t precision, bool precisionDecimal, bool forceScientific);
// The number a typed text means under a display format. The error outputs, when given, are set to -1
// and 0 first; a coordinate or a plain number that does not read as the whole text ("2,5" under a
// point, "12abc") sets them (0 and the text's length) and answers the fallback (a coordinate) or NaN.
double ParseColumnValueText(const std::wstring& text, const SColumnDisplayFormat& format, double fallback,
                            int32_t* errorStart = nullptr, int32_t* errorLength = nullptr);

// A free text as the column's element holds it: escaped, line breaks too, so that it stays on its line.
std::wstring EscapeColumnElementText(const std::wstring& text);

// Units.
void DependentColumnChangedUnits(GColumn* column, uint32_t changedColumnID, const std::wstring& oldUnits);
double ApplyUnitConversion(const SUnitConversion& conversion, double x);
std::wstring FormatNameWithUnits(const std::wstring& name, const std::wstring& units);

// The labels of a time-of-day axis, one per tick value (in the column's units).
std::vector<std::wstring> ComputeTimeOfDayTickStrings(GColumn* column, const std::vector<double>& ticks);

// Coordinate display types and GPS roles as document texts ("DD", "DM", "UTM"; "lat", "lon", "alt",
// "spd", "dir", "n-a"); unknown texts read as 0.
std::wstring GeoDisplayTypeToText(int32_t displayType);
int32_t GeoDisplayTypeFromText(const std::wstring& text);
std::wstring GeoRoleToText(int32_t role);
int32_t GeoRoleFromText(const std::wstring& text);
// The program-wide coordinate display type that new columns take. Setting a different one makes it
// the program-wide one; with convertColumns every GPS column of the data world is given it (and
// renamed), with postUpdates the application, its windows, the data browser and the readouts are
// asked to redisplay. Setting the current one does nothing.
int32_t GetGlobalGeoDisplayType();
void SetGlobalGeoDisplayType(int32_t displayType, bool convertColumns, bool postUpdates);

// Where a column's values come from.
bool IsFromCalcColumnSource(const GColumn* column);
bool IsFromHistogramSource(const GColumn* column);
bool IsFromFFTSource(const GColumn* column);
int32_t GetNumPointsNeededForColumn(const GColumn* column);
std::vector<uint32_t> GetDependentColumnIDs(const GColumn* column, bool timeFirst);

// ---- Former sensor columns and the column dialogs' helpers (GColumn_Match.cpp, GColumn_Dialogs.cpp).
struct SSensorMatchInfo;
struct SCalcColumnDlgOptions;
class GDataSet;
// The former sensor column of the data set to reuse for the sensor's column at columnIndex (0 its
// value column; equation: the wanted derived column's); null when none. conversionIndex, when given,
// is set to -1 and receives the sensor's unit conversion that the reused column shows.
GColumn* MatchOldSensorColumn(const SSensorMatchInfo& sensor, GDataSet* dataSet, int32_t* conversionIndex,
                              int32_t columnIndex, const std::wstring& equation);
SCalcColumnDlgOptions GetCalcColumnMultiDlgOptions(GColumn* column);
// Answers whether anything changed.
bool SetCalcColumnMultiDlgOptions(GColumn* column, const SCalcColumnDlgOptions& options);
SColumnOptions GetNewDefaultManualColumnOptions();
// The rows a generated sequence from start to end by increment gives, the increment's sign fitted to
// the direction: |start - end| / |increment| + 1, or 1000000 when that is 1000000 or more; 0 when a
// setting is no number or the increment is 0. rows, when given, receives the count before the cap.
uint32_t GetSequenceCellCount(double start, double end, double increment, double* rows = nullptr);
// The resource key of the message that refuses a sequence's start, end and increment, with the field
// it names (3 increment, 4 start, 5 end); nullptr when they make a sequence, however long.
const wchar_t* GetSequenceSettingsRefusal(double start, double end, double increment,
                                          int32_t* field = nullptr);
// 0 accept; 1 bad name, 2 short name refused, 3 to 7 bad generate settings, 8 values kept.
int32_t ValidateManualColumnOptions(const SColumnOptions& options);
// The data-set page: 0 accept, 1 bad new data set name, 2 no data set checked.
int32_t ValidateDataSetChoice(const SColumnOptions& options);
int32_t ValidateDataSetChoice(const SCalcColumnDlgOptions& options);
// 0 accept, 1 the user wants the error fixed, 3 a bad error value.
int32_t ValidateErrorBarOptions(const SColumnDisplayOptions& options);
// Point-symbol size step 0 to 4.
double GetPointSymbolSize(int32_t step);
GColumn* GetDependentSensorColumn(GColumn* column, bool includeInputColumns);
