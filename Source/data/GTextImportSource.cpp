// The text import source: reading the file, recognising its layout and making the data sets.
#include "data/GTextImportSource.h"

#include "core/GFileChooser.h"
#include "core/GFileIO.h"
#include "core/GFileRef.h"
#include "core/GKRXStream.h"
#include "core/GKRXStreambuf.h"
#include "core/GMemoryBudget.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "core/OSThreads.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/STextImportReport.h"
#include "data/STextImportRequest.h"

#include <algorithm>
#include <istream>
#include <memory>
#include <streambuf>
#include <utility>

namespace {

enum : int32_t {
    kMsgAppDocumentModified = 11,
    kFileKindText = 1,
    kFileKindCSV = 5,
    kEncodingUTF8 = 1,
    kEncodingWindows1252 = 2,
};

// A file larger than this shows a progress window while its text is read, redrawn this often.
constexpr uint64_t kProgressThreshold = 50000;
constexpr uint32_t kRefreshMilliseconds = 100;

std::wstring Extension(const std::wstring& path) {
    const size_t dot = path.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : path.substr(dot);
}

// The text as a read-only stream, for the layout test, without a copy.
class TextStreambuf : public std::wstreambuf {
public:
    explicit TextStreambuf(const std::wstring& text) {
        auto* first = const_cast<wchar_t*>(text.data());
        setg(first, first, first + text.size());
    }
};

} // namespace

namespace {

// Reads the whole text of the file in the file's encoding; sawInvalid tells whether the bytes held
// anything that is no UTF-8. Every character of a plain file takes at least one byte, so its size is
// room enough: the text is never copied to grow. A packed file unpacks as it is read and can hold far
// more than its size says, so the characters are counted as they come.
EImportRead ReadImportTextAs(GFileRef& file, std::wstring& text, size_t mostCharacters, GMemoryBudget* budget,
                             GFileIOProgress* progress, bool& sawInvalid) {
    const uint32_t size = file.OSGetFileSize();
    if (!file.OSOpenFStream(std::ios::in, false) || !file.GetStream())
        return EImportRead::kUnreadable;
    GKRXStream* stream = file.GetStream();
    stream->GetStreambuf()->ExpectByteOrderMark();
    auto refuse = [&file, &text](EImportRead why) {
        file.OSCloseFStream();
        text.clear();
        text.shrink_to_fit();
        return why;
    };
    // The text's memory is charged as it grows.
    size_t charged = 0;
    auto charge = [&]() {
        const size_t capacity = text.capacity();
        if (budget == nullptr || capacity <= charged)
            return true;
        const bool taken = budget->Charge((capacity - charged) * sizeof(wchar_t));
        charged = capacity;
        return taken;
    };
    text.clear();
    text.reserve(std::min(static_cast<size_t>(size), mostCharacters) + 1);
    if (!charge())
        return refuse(EImportRead::kOverMemory);
    // The first piece read redraws the window; then every kRefreshMilliseconds.
    uint32_t lastRefresh = OSGetTickCountMS() - kRefreshMilliseconds;
    wchar_t buffer[16384];
    while (stream->read(buffer, sizeof buffer / sizeof buffer[0]) || stream->gcount() > 0) {
        const auto got = static_cast<size_t>(stream->gcount());
        if (got > mostCharacters - std::min(mostCharacters, text.size()))
            return refuse(EImportRead::kTooLarge);
        text.append(buffer, got);
        if (!charge())
            return refuse(EImportRead::kOverMemory);
        if (progress != nullptr && OSGetTickCountMS() - lastRefresh >= kRefreshMilliseconds) {
            progress->SetValue(static_cast<uint32_t>(std::min<size_t>(text.size(), UINT32_MAX)));
            progress->OSUpdateMonitor();
            lastRefresh = OSGetTickCountMS();
            if (progress->IsCancelRequested())
                return refuse(EImportRead::kCancelled);
        }
    }
    sawInvalid = stream->GetStreambuf()->SawInvalidBytes();
    file.OSCloseFStream();
    return EImportRead::kRead;
}

} // namespace

// A leading byte-order mark makes the text UTF-8 whatever the encoding asked. A file in another
// encoding is first read as UTF-8 too: when all of its bytes are UTF-8 that is what it holds, and
// only a file with other bytes is read again in its own encoding.
EImportRead ReadImportText(GFileRef& file, std::wstring& text, size_t mostCharacters, GMemoryBudget* budget,
                           GFileIOProgress* progress) {
    const int32_t encoding = file.GetEncoding();
    bool sawInvalid = false;
    if (encoding != kEncodingUTF8) {
        const GMemoryBudget before = budget != nullptr ? *budget : GMemoryBudget();
        file.SetEncoding(kEncodingUTF8);
        const EImportRead read = ReadImportTextAs(file, text, mostCharacters, budget, progress, sawInvalid);
        file.SetEncoding(encoding);
        if (read != EImportRead::kRead || !sawInvalid)
            return read;
        // The first reading's memory is given back before the second takes its own.
        std::wstring().swap(text);
        if (budget != nullptr)
            *budget = before;
    }
    return ReadImportTextAs(file, text, mostCharacters, budget, progress, sawInvalid);
}

bool RefuseOldDocumentFile(const std::wstring& path) {
    if (Extension(path) != L".kdx")
        return false;
    MessageBox(GetStringByKey(L"IDSX_ERROR_IMPORTING_KDX"));
    return true;
}

GTextImportSource::GTextImportSource(GStdObject* parent) : GDataSource(kTypeSourceTextImport, parent) {}

GTextImportSource::~GTextImportSource() = default;

std::string GTextImportSource::GetClassName() const {
    return "GTextImportSource";
}

bool GTextImportSource::Stop() {
    return false;
}

bool GTextImportSource::PrepareUserRequest(void* data) {
    auto* request = static_cast<STextImportRequest*>(data);
    if (!request)
        return false;
    GFileRef file;
    file.SetEncoding(request->fileKind == kFileKindCSV ? kEncodingUTF8 : kEncodingWindows1252);
    std::wstring path = request->path;
    if (path.empty()) {
        // The chooser starts where Open's does, and the next one starts where this one ended.
        const std::wstring folder = GetDataHost().GetOpenFolder();
        if (!folder.empty())
            file.SetPath(folder, 0);
        if (OSUserSelectFile(L"", &file, GetStringByKey(L"IDSX_CHOOSE_TEXTFILE_TO_IMPORT"),
                             request->fileKind)) {
            file.SetIsFolder(false); // the chooser names a file
            path = file.GetPathName();
            GetDataHost().SetOpenFolder(file.GetFolderPath());
        }
    } else {
        file.SetPathName(path);
    }
    if (path.empty() || RefuseOldDocumentFile(path))
        return false;
    m_filePath = path;
    // A name typed into the chooser that names no file changes nothing.
    if (!file.OSExists()) {
        MessageBox(ReplaceAllInString(GetStringByKey(L"IDSX_FILE_NOT_FOUND"),
                                      GetStringByKey(L"IDSX_FILE_OPEN_FAILED_NAME"), file.GetFileName()));
        return false;
    }
    // Refused before anything changes: the text needs several times the file's size.
    std::wstring text;
    EImportRead read = EImportRead::kTooLarge;
    if (file.OSGetFileSize() <= kMaxImportFileBytes) {
        if (file.OSGetFileSize() > kProgressThreshold)
            m_progress = MakeFileIOProgress();
        if (m_progress) {
            m_progress->SetName(ReplaceAllInString(GetStringByKey(L"IDSX_FILE_IMPORT_PROGRESS"),
                                                   GetStringByKey(L"IDSX_FILE_IMPORT_PROGRESS_SUB"),
                                                   file.GetFileName()));
            m_progress->SetMaxValue(file.OSGetFileSize());
            m_progress->ShowMonitor();
            m_progress->SetCancellable(true);
            m_progress->OSUpdateMaxValue();
            m_progress->OSUpdateMonitor();
        }
        read = ReadImportText(file, text, kMaxImportFileBytes, &m_budget, m_progress.get());
    }
    // The window stays while the rows are read.
    if (read != EImportRead::kRead)
        m_progress.reset();
    if (read == EImportRead::kTooLarge) {
        MessageBox(GetStringByKey(L"IDSX_IMPORT_FILE_TOO_LARGE") + L" " + file.GetFileName());
        return false;
    }
    if (read == EImportRead::kOverMemory) {
        ReportOverMemory();
        return false;
    }
    if (read == EImportRead::kCancelled)
        return false;
    if (read == EImportRead::kRead) {
        text.push_back(L'\n');
        request->text = std::move(text);
    }
    return true;
}

void GTextImportSource::ReportOverMemory() const {
    MessageBox(ReplaceAllInString(GetStringByKey(L"IDSX_FILE_TOO_LARGE_TO_IMPORT"),
                                  GetStringByKey(L"IDSX_FILE_TOO_LARGE_TO_IMPORT_SUB"), m_filePath));
}

bool GTextImportSource::ImportFromFile(void* data) {
    auto* request = static_cast<STextImportRequest*>(data);
    if (!request)
        return false;
    const std::wstring& text = request->text;
    if (request->fileKind == kFileKindCSV) {
        m_formatKind = kImportCommaSeparated;
        return ParseCommaSeparated(text);
    }
    if (Extension(m_filePath).find(L"TEXT") != std::wstring::npos) {
        m_formatKind = kImportCountedTabbed;
        return ParseCountedTabbed(text);
    }
    TextStreambuf buffer(text);
    std::wistream stream(&buffer);
    m_formatKind = DetectTextImportFormat(stream);
    switch (m_formatKind) {
    case kImportUnknown:
        return false;
    case kImportOwnExport:
        return ParseOwnExport(text);
    case kImportCountedTabbed:
        return ParseCountedTabbed(text);
    case kImportDisplayTable:
        return ParseDisplayTable(text);
    case kImportCommaSeparated:
        return ParseCommaSeparated(text);
    default:
        return ParsePlainColumns(text);
    }
}

bool GTextImportSource::UserGenerateData(void* data) {
    auto* request = static_cast<STextImportRequest*>(data);
    if (!request)
        return false;
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (!GASSERT(GetObjectByID(kTypeAppBrain) != nullptr && world != nullptr,
                 L"an import needs the data world") ||
        !world)
        return false;
    int64_t columnCount = 0;
    for (const STextImportBlock& block : m_blocks)
        columnCount += std::max(block.columnCount, 0);
    if (columnCount > kMostImportColumns) {
        m_progress.reset();
        MessageBox(ReplaceAllInString(GetStringByKey(L"IDSX_IMPORT_TOO_MANY_COLUMNS"),
                                      GetStringByKey(L"IDSX_IMPORT_TOO_MANY_COLUMNS_SUB"), m_filePath));
        return false;
    }
    // The rows' storage, each field a number, growing as a vector grows (to twice its rows), is
    // charged before anything changes. A row takes at least two characters (one and a line break):
    // that bound is charged when the memory takes it, else the line breaks are counted.
    const std::wstring& text = request->text;
    auto storage = [this, &text](bool countBreaks) {
        uint64_t bytes = 0;
        for (const STextImportBlock& block : m_blocks) {
            const size_t end = std::min(block.endPosition, text.size());
            if (block.startPosition >= end)
                continue;
            const auto first = text.begin() + static_cast<std::ptrdiff_t>(block.startPosition);
            const auto last = text.begin() + static_cast<std::ptrdiff_t>(end);
            const auto rows = countBreaks
                                  ? static_cast<uint64_t>(std::count_if(
                                        first, last, [](wchar_t c) { return c == L'\r' || c == L'\n'; })) +
                                        1
                                  : (uint64_t{end - block.startPosition} + 1) / 2;
            bytes += 2 * rows * static_cast<uint64_t>(std::max(block.columnCount, 0)) *
                     (sizeof(double) + sizeof(uint8_t));
        }
        return bytes;
    };
    GMemoryBudget bounded = m_budget;
    if (bounded.Charge(storage(false))) {
        m_budget = bounded;
    } else if (!m_budget.Charge(storage(true))) {
        m_progress.reset();
        ReportOverMemory();
        return false;
    }
    // The rows are read into data sets that belong to no document yet, so a Cancel in the progress
    // window (heard every block of rows) leaves the document, and its undo list, as they were.
    std::vector<std::unique_ptr<GDataSet>> made;
    std::vector<std::vector<GColumn*>> madeColumns;
    const uint32_t maximum = static_cast<uint32_t>(std::min<size_t>(text.size(), UINT32_MAX));
    if (m_progress) {
        m_progress->SetMaxValue(maximum);
        m_progress->SetValue(0);
        m_progress->OSUpdateMaxValue();
        m_progress->OSUpdateMonitor();
    }
    // The first block of rows asks the window; then every kRefreshMilliseconds.
    uint32_t lastRefresh = OSGetTickCountMS() - kRefreshMilliseconds;
    const auto keepGoing = [this, &lastRefresh](size_t position) {
        if (!m_progress || OSGetTickCountMS() - lastRefresh < kRefreshMilliseconds)
            return true;
        m_progress->SetValue(static_cast<uint32_t>(std::min<size_t>(position, UINT32_MAX)));
        m_progress->OSUpdateMonitor();
        lastRefresh = OSGetTickCountMS();
        return !m_progress->IsCancelRequested();
    };
    STextImportReport report;
    for (const STextImportBlock& block : m_blocks) {
        auto set = std::make_unique<GDataSet>(world);
        set->SetName(block.name);
        set->m_sourceName = m_filePath;
        std::vector<GColumn*> columns;
        for (int32_t i = 0; i < block.columnCount; ++i) {
            const auto index = static_cast<size_t>(i);
            GColumn* column = index < block.columnNames.size() ? set->CreateColumn(block.columnNames[index])
                                                               : set->CreateDefaultColumn();
            if (!column)
                continue;
            if (index < block.units.size())
                column->SetUnits(block.units[index]);
            if (index < block.shortNames.size())
                column->m_shortName = MakeValidName(block.shortNames[index]);
            column->ClearCells(true);
            column->SetPrecision(0);
            columns.push_back(column);
        }
        report.semicolons = report.semicolons || block.semicolonsFound;
        if (!ReadBlockRows(text, block, columns, keepGoing, &report)) {
            m_progress.reset();
            return false;
        }
        made.push_back(std::move(set));
        madeColumns.push_back(std::move(columns));
    }
    // The window shows every row read and stays with the request: nothing more is drawn until the
    // data sets are in place.
    if (m_progress) {
        m_progress->SetValue(maximum);
        m_progress->OSUpdateMonitor();
    }
    request->progress = std::move(m_progress);

    SDataBrowserSelection selection;
    SendAppMessage(kMsgAppGetSelection, &selection);
    if (request->recordUndo)
        GetDataHost().RecordUndo(GetStringByKey(L"IDSX_FILEIMPORTTEXT"), true, false);
    world->RemoveEmptyAutoCreatedDataSet();
    for (size_t n = 0; n < made.size(); ++n) {
        GDataSet* set = world->AddDataSet(made[n].release());
        selection.m_dataSetIDs.push_back(set->GetID());
        // The colours are chosen now, each column seeing the document's columns and those before it
        // in its data set.
        const std::vector<GColumn*>& columns = madeColumns[n];
        for (GColumn* column : columns)
            set->RemoveChildByID(column->GetID());
        std::vector<GXColor> used;
        for (uint32_t id : world->GetColumnIDs())
            if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(id)))
                used.push_back(column->m_color);
        for (GColumn* column : columns)
            set->AddColumn(column, true);
        if (columns.size() == 2) {
            for (uint32_t k = 0; k < kColumnColorSequenceLength; ++k) {
                const GXColor color = GetColumnSequenceColor(k);
                if (std::none_of(used.begin(), used.end(),
                                 [&color](const GXColor& other) { return AreColorsEqual(color, other); })) {
                    columns[1]->m_color = color;
                    break;
                }
            }
        }
        std::vector<uint32_t> ids{set->GetID()};
        SendAppMessage(kMsgAppNewDataObjects, &ids);
    }
    SendAppMessage(kMsgAppRebuildDataBrowser, nullptr);
    SendAppMessage(kMsgAppSetSelection, &selection);
    SendAppMessage(kMsgAppDocumentModified, nullptr);
    // Told once, after the data sets are made.
    if (!report.IsEmpty()) {
        request->progress.reset();
        MessageBox(report.Message());
    }
    return true;
}
