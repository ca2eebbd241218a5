#pragma once
// The short-lived source of one import of a text or comma-separated file (object type 25). It reads
// the file's whole text into the request (PrepareUserRequest), recognises the layout and cuts the
// text into blocks (ImportFromFile), and makes one data set per block with a column per field, filled
// from the block's rows (UserGenerateData). The source server makes one per import and deletes it
// afterwards.
//
// Sources: GTextImportSource.cpp (the file, the data sets), GTextImportSource_Parsers.cpp (the
// layouts and the rows).
//
// GUI thread only.

#include "core/GMemoryBudget.h"
#include "data/GDataSource.h"
#include "data/STextImportBlock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GColumn;
struct STextImportReport;
struct STextImportRequest;

// Layouts of an imported text.
enum : int32_t {
    kImportUnknown = 0,
    kImportOwnExport = 1,
    kImportCountedTabbed = 2,
    kImportDisplayTable = 3,
    kImportPlainColumns = 4,
    kImportCommaSeparated = 6,
};

// Files larger than this are refused before anything changes: the text of a larger file would need
// several times its size in memory.
constexpr uint32_t kMaxImportFileBytes = 256u * 1024u * 1024u;

// An import makes at most this many columns in all: each column costs its own object, and a line of
// a million fields would otherwise make a million of them. A file with more is refused with a
// message before anything changes.
constexpr int32_t kMostImportColumns = 1000;

class GFileIOProgress;
class GFileRef;

enum class EImportRead { kRead, kUnreadable, kTooLarge, kCancelled, kOverMemory };

// The whole text of the file, unpacked when it is packed; nothing is kept when it holds more than
// mostCharacters characters, when the text's memory passes the budget's limit, or when the user
// cancels the read in its progress window (redrawn, and a Cancel heard, every 100 ms or so).
EImportRead ReadImportText(GFileRef& file, std::wstring& text, size_t mostCharacters,
                           GMemoryBudget* budget = nullptr, GFileIOProgress* progress = nullptr);

class GTextImportSource : public GDataSource {
public:
    explicit GTextImportSource(GStdObject* parent);
    ~GTextImportSource() override;

    std::string GetClassName() const override;
    bool Stop() override;
    // data: STextImportRequest*. Chooses the file (asking the user when the path is empty) and reads
    // its text, with a progress window that offers Cancel for a file over 50000 bytes; false when
    // there is no file to read, it is refused (too large, or more than the memory takes) or the user
    // cancels.
    bool PrepareUserRequest(void* data) override;
    // data: STextImportRequest*. Makes the data sets and columns and reads the rows, and hands the
    // progress window, when there is one, to the request (closed when the rows leave a message);
    // false, with
    // nothing changed, when the blocks hold more than kMostImportColumns columns, when the memory
    // does not take the rows (with the text) or the user cancels while the rows are read (the read's
    // progress window stays open for them).
    bool UserGenerateData(void* data) override;
    // data: STextImportRequest*. Recognises the layout and builds the blocks; false when no layout
    // accepts the text.
    bool ImportFromFile(void* data) override;

    int32_t GetFormatKind() const { return m_formatKind; }
    const std::vector<STextImportBlock>& GetBlocks() const { return m_blocks; }
    const std::wstring& GetFilePath() const { return m_filePath; }

    // The layouts; each appends its blocks for the text. The plain-columns parser refuses a text
    // without a non-blank line.
    bool ParseOwnExport(const std::wstring& text);
    bool ParseCountedTabbed(const std::wstring& text);
    bool ParseDisplayTable(const std::wstring& text);
    bool ParsePlainColumns(const std::wstring& text);
    bool ParseCommaSeparated(const std::wstring& text);
    // Appends the block's rows to its columns (as many as the block has), numbers as numbers and
    // anything else as text; what could not be taken as it stood is added to the report, if any.
    // keepGoing is asked, with the position reached in the text, after every kRowsBetweenCancelChecks
    // rows; false when it answers false (the rows stop there).
    static bool ReadBlockRows(const std::wstring& text, const STextImportBlock& block,
                              const std::vector<GColumn*>& columns,
                              const std::function<bool(size_t)>& keepGoing = nullptr,
                              STextImportReport* report = nullptr);
    static constexpr uint32_t kRowsBetweenCancelChecks = 4096;

private:
    STextImportBlock NewBlock() const;

    void ReportOverMemory() const;

    std::wstring m_filePath;
    std::unique_ptr<GFileIOProgress> m_progress; // from the text's read until the rows are read
    GMemoryBudget m_budget;                      // the text's memory and the rows'
    int32_t m_formatKind = kImportUnknown;
    std::vector<STextImportBlock> m_blocks;
};

// A ".kdx" path (exactly that extension) is refused with a message; true when refused.
bool RefuseOldDocumentFile(const std::wstring& path);
