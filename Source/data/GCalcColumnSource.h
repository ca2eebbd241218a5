#pragma once
// The source of a calculated column (object type 26): the equation, kept in the user's form (quoted
// column names, localized names), and the one output column it fills.
//
// The equation is parsed once, on demand (PrepareFilter), and the tree is kept until a new equation
// text drops it, so that the computations during a collection never parse again. The tree decides
// the inputs: the source listens to the columns it names (and to their data sets) and recomputes the
// output when they change (FilterData), gain rows (InputRangeChanged) or give a live reading
// (HandleLiveReadout), telling the output column's listeners which rows changed. It follows name
// changes of its inputs and data sets, changes of the document's math constants, ID remapping and
// the deletion of an input, which deletes the calculated column with its source.
//
// The source refers to its output column, inputs and data set by ID only. It fills its column only
// while the column's m_bCalculationEnabled is set.
//
// GUI thread only.

#include "data/GDataFilterSource.h"
#include "data/GTreeNode.h"
#include "data/SLiveValueInfo.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class GColumn;
class GRowProgram;
struct SColumnRange;
struct SMathConstant;
struct SCalcFunctionRecord;

// Messages a calculated-column source handles besides those of every filter source.
enum : int32_t {
    kMsgCalcNewDataObjects = 85,    // data: std::vector<uint32_t>* the new objects' IDs
    kMsgCalcRecompute96 = 96,       // any data
    kMsgLiveReading = 104,          // data: SLiveValueInfo*
    kMsgCalcRecompute150 = 150,     // any data
    kMsgConstantInUse = 229,        // data: SConstantInUseQuery*
    kMsgConstantsRenumbered = 231,  // data: std::vector<int32_t>* old index per new position
    kMsgMathConstantsChanged = 613, // data: std::vector<SMathConstant>* the previous list
};

// The record of kMsgLiveReading, a new live reading of a column.
// The record of kMsgConstantInUse: whether any object uses the named constant.
struct SConstantInUseQuery {
    std::wstring m_name;
    bool m_bUsed = false;
};

class GCalcColumnSource : public GDataFilterSource {
public:
    explicit GCalcColumnSource(GStdObject* parent);
    ~GCalcColumnSource() override = default;

    // ---- The equation (GCalcColumnSource.cpp).
    const std::wstring& GetEquationString() const { return m_equationText; }
    // Stores the text (", #NAN" dropped; the old data-set separator of older documents converted)
    // and drops the tree.
    void SetEquationString(const std::wstring& text);
    // Parses the equation for the output column's data set and listens to the inputs it names.
    void ParseEquation();
    // Parses when no tree is held.
    void PrepareFilter() override;
    // Registers the source with each input column and that column's data set.
    void AddInputListeners();
    // The data set of the output column; 0 when the column is gone.
    uint32_t GetOutputDataSetID() const;
    // The odd number of neighbouring rows a computed row needs (1 row by row, 0 whole columns),
    // following calculated inputs; the tree as held, no parse.
    int32_t GetNumPointsNeeded() const;
    void RemapObjectID(const ObjectIDPair* pair);
    // Deletes the calculated column and this source when the deleted object is an input.
    void DependentObjectDeleted(uint32_t id) override;
    // The columns the tree reads, duplicates kept; no parse.
    std::vector<uint32_t> GetInputIDs() override;
    std::vector<uint32_t> GetOutputIDs() override;
    void DebugTrace() override;
    int32_t CollectReferencedIDs(std::vector<uint32_t>& ids) override;

    // ---- The document element (GCalcColumnSource_File.cpp).
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    bool IsFillingAsRead() const override { return fFillingAsRead; }
    // After a file of the handheld unit was read: where the two columns the equation names now
    // resolve to other columns than the stored input IDs, the names of the stored columns go into
    // the equation (the first name for the first ID, its second occurrence for the second).
    void ReconcileStoredInputIDs();

    // ---- Computing (GCalcColumnSource_Compute.cpp).
    int32_t Message(int32_t messageID, void* data) override;
    // All rows, one kMsgColumnDataChanged at the end.
    void FilterData(GColumn* changedColumn) override;
    // Rows of an input changed (kMsgColumnRangeChanged, data SColumnRange*): kMsgColumnRangeChanged over the
    // rows of the output that changed. An equation whose rows follow row by row from its inputs' rows
    // computes only the incoming rows and those the inputs gained, as long as the output holds the rows this
    // source last wrote; any other equation computes all rows again.
    void InputRangeChanged(void* data) override;
    // The output's live reading from the inputs' live readings, passed on as kMsgLiveReading.
    void HandleLiveReadout(const SLiveValueInfo* reading);

    // ---- Dependencies and names (GCalcColumnSource_Names.cpp).
    // Appends the columns of the output's data set that the equation names, directly or through
    // other calculated columns of that data set; each ID once.
    void GetRelativeDependentIDs(std::vector<uint32_t>& ids);
    // Rewrites the quoted names that no input bears any more after the object's name changed.
    void UpdateRenamedReferences(uint32_t id);

    // ---- Math constants and handheld definitions (GCalcColumnSource_Constants.cpp).
    bool IsUsingConstant(const std::wstring& name);
    // After the document replaced its constants: asks for a substitute of every used constant that
    // vanished and rewrites the equation; when none can be had, the calculated column goes.
    void HandleMathConstantsChange(const std::vector<SMathConstant>& previous);
    // Whether the equation is one of the handheld unit's definitions; fills the record.
    bool GetOXDefinition(SCalcFunctionRecord& record);
    void ProcessOXDefinition(SCalcFunctionRecord& record);

    std::wstring m_equationText;
    uint32_t m_outputColumnID = 0;
    bool m_wantNaNs = true;
    std::vector<uint32_t> m_storedInputIDs;
    GTreeNodePtr m_expressionTree;

private:
    int32_t PointsNeeded(std::set<uint32_t>& visited) const;
    // What the output column holds: the rows this source wrote with the tree it holds, row for row
    // from its inputs' rows (GetValuesWithNANs), until anything else may have changed them.
    void ForgetWrittenRows();
    void RememberWrittenRows(const GColumn* output);
    // The output rows a change of input rows reaches, written from the row-local program: the
    // incoming rows and the rows the inputs gained when the output holds the rows written before,
    // else all rows. False after an unexpected exception.
    bool WriteChangedRows(GRowProgram& program, GColumn* output, const SColumnRange& incoming);
    // Rows first .. end - 1 of the column, the output of this source, changed in the computation
    // whose kMsgColumnRangeChanged with this very record is under way; false outside that broadcast.
    bool GetAnnouncedRows(const SColumnRange* record, const GColumn* column, size_t& first,
                          size_t& end) const;
    // The output column when it exists and its calculation is enabled.
    GColumn* OutputColumn() const;
    // Deletes the output column from its data set and asks to be deleted.
    void DeleteColumnAndSelf();
    // Stores the tree printed in stored form as the equation.
    void StoreTreeAsEquation();

    const GTreeNode* fWrittenTree = nullptr;
    size_t fWrittenRows = 0;
    // While this source's kMsgColumnRangeChanged is under way: its record, the rows of the output then and
    // the rows first .. end - 1 of them that the computation changed. Any other computation drops it.
    const SColumnRange* fAnnounced = nullptr;
    size_t fAnnouncedRows = 0;
    size_t fChangedFirst = 0;
    size_t fChangedEnd = 0;
    // Read from a document, and computed since only to the cells read: a computation, as a rule,
    // gives the cells the document holds, or the ones it left out; fFillingAsRead while those are
    // told. The cells as read: their digest, precision and whether the document left them out.
    bool fReadFromDocument = false;
    bool fFillingAsRead = false;
    bool fReadDigestKnown = false;
    bool fReadEmpty = false;
    uint64_t fReadDigest = 0;
    int32_t fReadPrecision = 0;
};
