// The replay source: configuration, steps, stop and the replay clock.
#include "app/GReplaySource.h"

#include "app/GApplicationBrain.h"
#include "app/GReplayWindow.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/OSThreads.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <cmath>
#include <utility>

namespace {

// Plays a stored data set back by moving its rows from clones into the emptied columns as the
// replay clock advances. Configure makes the clones and sets the clock, GenerateData starts the
// window's timer, and each timer message leads to DoReplay, which copies the rows now due.
// StopGenerating puts the whole cells back, so it has to run while the clones still exist. Columns
// and clones are matched by name, and m_rowsReplayed is the index of the next row to put back.
const char* const kSourceFile = "GReplaySource.cpp";

constexpr int32_t kTimerPeriodMS = 35;
constexpr uint32_t kKDXBrainID = 4;
constexpr int32_t kMsgBrainRestartReadouts = 300;

// The function lives in a local static, so it exists from the first call on, whatever the order in
// which other statics are set up. An empty function means that the platform's tick is used.
std::function<uint32_t()>& TickOverride() {
    static std::function<uint32_t()> tick;
    return tick;
}

std::function<bool()>& CanUpdateOverride() {
    static std::function<bool()> canUpdate;
    return canUpdate;
}

GReplayWindow* FindReplayWindow() {
    return dynamic_cast<GReplayWindow*>(GetObjectByID(kTypeReplayWindow));
}

} // namespace

SReplayRequest MakeReplayRequest(uint32_t dataSetID, double speed, bool repeat) {
    SReplayRequest request;
    request.m_dataSetID = dataSetID;
    request.m_bRepeat = repeat;
    // Speed 1 is real time: the rate is 0.001 s of data per ms, so 1000 ms of ticks move the clock
    // by one second.
    request.m_rate = speed < kTopReplaySpeed ? speed / 1000.0 : 1.0;
    request.m_startTick = 0;
    return request;
}

uint32_t ReplayTickNow() {
    return TickOverride() ? TickOverride()() : OSGetTickCountMS();
}

void SetReplayTickForTesting(std::function<uint32_t()> tick) {
    TickOverride() = std::move(tick);
}

bool ReplayCanUpdateUI() {
    return CanUpdateOverride() ? CanUpdateOverride()() : OSCanUpdateUI();
}

void SetReplayCanUpdateUIForTesting(std::function<bool()> canUpdate) {
    CanUpdateOverride() = std::move(canUpdate);
}

GReplaySource::GReplaySource(GStdObject* parent) : GDataSource(kTypeSourceReplay, parent) {
    // The timer is only set up here, with this source as its target. It does not run until
    // GenerateData, after Configure has made the clones.
    if (GReplayWindow* window = FindReplayWindow())
        window->GetMessageTimer().Init(kTimerPeriodMS, this, kMsgReplayStep, nullptr);
    else
        Assert(false, kSourceFile, "GReplaySource", __LINE__, L"No replay window");
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

GReplaySource::~GReplaySource() {
    // The window drops its pointer first, so it does not reach this source while the rest is torn
    // down. StopGenerating must come before ClearClones, because it restores the columns from the
    // clones.
    if (GReplayWindow* window = FindReplayWindow())
        window->ForgetReplaySource(this);
    StopGenerating();
    ClearClones();
}

int32_t GReplaySource::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgReplayStep:
        DoReplay(false);
        return 0;
    case kMsgReplayComplete:
    case kMsgReplayCompleteNow:
        DoReplay(true);
        return 0;
    case kMsgReplaySetClock:
        // Only the base changes; the time since m_lastTick is still added. With 2.5 as data the
        // base becomes -2.5, so at real time the clock reaches zero 2500 ms after m_lastTick.
        if (Assert(data != nullptr, kSourceFile, "Message", __LINE__, L"No clock value"))
            m_clockBase = -*static_cast<const double*>(data);
        return 0;
    default:
        return GDataSource::Message(messageID, data);
    }
}

void GReplaySource::DebugTrace() {
    GStdObject::DebugTrace();
    Trace(L"Replay source\r   Data set ID: " + std::to_wstring(m_dataSetID));
}

bool GReplaySource::GenerateData(void*) {
    if (GReplayWindow* window = FindReplayWindow())
        OSStartTimer(&window->GetMessageTimer());
    return true;
}

bool GReplaySource::Configure(void* data) {
    return data != nullptr && Configure(*static_cast<const SReplayRequest*>(data));
}

bool GReplaySource::Configure(const SReplayRequest& request) {
    // The old clones are dropped without being copied back, so a source that has already played
    // must be stopped before it is configured again.
    ClearClones();
    GReplayWindow* window = FindReplayWindow();
    if (Assert(window != nullptr, kSourceFile, "Configure", __LINE__, L"No replay window"))
        window->GetMessageTimer().Stop();
    m_dataSetID = request.m_dataSetID;
    GDataSet* dataSet = DataSet();
    // On this return there are no clones, so a later StopGenerating finds nothing to copy and
    // leaves the columns as they are.
    if (dataSet == nullptr || dataSet->IsEmpty())
        return false;
    m_baseColumnID = dataSet->GetBaseColumnID();
    m_rowsReplayed = 0;
    m_rate = request.m_rate;
    m_clockBase = 0.0;

    // A run that starts far from zero begins at its first time instead of waiting for it.
    if (auto* base = dynamic_cast<GColumn*>(GetObjectByID(m_baseColumnID))) {
        double first = 0.0;
        if (base->GetNthValidValue(0, first) && std::isfinite(first)) {
            const double seconds =
                ConvertTimeToSeconds(first, GetTimeUnitsFromAbbreviation(base->GetUnits()));
            // A first time of 120 s sets the base to 120, and the first row is due at once. A
            // first time of 0.5 s keeps the base at 0, so at real time that row waits about 500
            // ms.
            if (seconds > 1.0 || seconds < -0.4)
                m_clockBase = seconds;
        }
    }

    std::vector<uint32_t> ids = dataSet->GetColumnIDs(true);
    // Sent while the columns still hold all their rows; the loop below empties them.
    SendAppMessage(kMsgReplayBegins, &ids);
    for (uint32_t id : ids) {
        auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
        if (column == nullptr)
            continue;
        auto* clone = new GColumn(this);
        // The clone becomes a child of this source, which is what lets ClearClones delete it by
        // ID.
        InsertObject(clone);
        clone->ReplaceCells(column->GetCells());
        // The name is the only link between a column and its clone, so GetClonedColumnPtrFromID
        // depends on this copy.
        clone->SetName(column->GetName(), true);
        clone->m_shortName = column->m_shortName;
        clone->SetUnits(column->GetUnits());
        m_clones.push_back(clone);
        // Only after the cells are in the clone may the column be emptied, since from here on the
        // clone holds the only full copy.
        column->DeleteRows(0, kNoRow);
    }
    // The clock counts from the request's tick, not from the end of this method, so the time spent
    // on cloning counts as played.
    m_lastTick = request.m_startTick;
    return true;
}

bool GReplaySource::StopGenerating() {
    if (GReplayWindow* window = FindReplayWindow())
        window->GetMessageTimer().Stop();
    if (GDataSet* dataSet = DataSet()) {
        std::vector<uint32_t> ids = dataSet->GetColumnIDs(true);
        for (uint32_t id : ids) {
            auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
            // The column is checked first because the lookup asserts on an ID without a column. A
            // column that has no clone keeps its present cells.
            const GColumn* clone = column != nullptr ? GetClonedColumnPtrFromID(id) : nullptr;
            if (clone == nullptr)
                continue;
            // This also brings back text cells, which DoReplay writes as NAN. The clone is only
            // read, so a second call, as from the destructor, restores the same cells again.
            column->ReplaceCells(clone->GetCells());
            column->Broadcast(kMsgColumnDataChanged, column);
        }
        SendAppMessage(kMsgReplayEnds, &ids);
    }
    SendMessageToID(kKDXBrainID, kMsgBrainRestartReadouts, nullptr);
    return true;
}

double GReplaySource::ClockAt(uint32_t tick) const {
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to
    // 0x00000100 it is 512 ms, or 0.512 s at rate 0.001.
    return m_clockBase + static_cast<double>(static_cast<uint32_t>(tick - m_lastTick)) * m_rate;
}

// The clock must already be in the base column's units, and the base clone must exist; DoReplay
// sees to both. With times 0, 1, blank, 2, 3 and clock 2 the answer is 3, because a time equal to
// the clock is not yet due.
uint32_t GReplaySource::DueRowLimit(double clock) const {
    const GColumn* base = GetClonedColumnPtrFromID(m_baseColumnID);
    const GCellStore& cells = base->GetCells();
    for (uint32_t row = 0; row < cells.size(); ++row) {
        double value = 0.0;
        if (base->GetValue(row, value, true) && !(value < clock))
            return row;
    }
    return static_cast<uint32_t>(cells.size());
}

bool GReplaySource::DoReplay(bool force) {
    GReplayWindow* window = FindReplayWindow();
    const uint32_t now = ReplayTickNow();
    // A forced step runs even while paused or within the same tick. m_lastTick is not moved by a
    // step, so the clock is worked out from the same start each time and rounding does not add up.
    if (!force && ((window != nullptr && window->IsPaused()) || now == m_lastTick))
        return false;
    const double clock = ClockAt(now);
    GDataSet* dataSet = DataSet();
    if (dataSet == nullptr)
        return false;
    const GColumn* baseClone = GetClonedColumnPtrFromID(m_baseColumnID);
    if (!Assert(baseClone != nullptr, kSourceFile, "DoReplay", __LINE__, L"No clone of the base column"))
        return false;
    const uint32_t baseRows = static_cast<uint32_t>(baseClone->GetNumRows());

    uint32_t limit = baseRows;
    if (!force)
        limit = DueRowLimit(ConvertSecondsToTimeUnits(
            clock, GetTimeUnitsFromAbbreviation(const_cast<GColumn*>(baseClone)->GetUnits())));
    // With nothing due yet, last is still 0, so the first step puts back row 0 in any case.
    const uint32_t last = limit > 0 ? limit - 1 : 0;

    std::vector<std::pair<GColumn*, SColumnRange>> notices;
    bool finished = false;
    if (last >= m_rowsReplayed) {
        // With 5 rows replayed and a limit of 8, last is 7 and due is 3: rows 5 to 7 are copied
        // and m_rowsReplayed becomes 8. A column with only 7 rows gets rows 5 and 6.
        const uint32_t due = last - m_rowsReplayed + 1;
        bool anyCopied = false;
        for (uint32_t id : dataSet->GetColumnIDs(true)) {
            auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
            const GColumn* clone = column != nullptr ? GetClonedColumnPtrFromID(id) : nullptr;
            if (clone == nullptr || clone->GetNumRows() <= m_rowsReplayed)
                continue;
            uint32_t copied = 0;
            for (uint32_t row = m_rowsReplayed; copied < due && row < clone->GetNumRows(); ++row, ++copied) {
                double value = NAN;
                if (!clone->IsValidNumber(row) || !clone->GetValue(row, value, true))
                    value = NAN;
                column->SetValue(row, value);
            }
            SColumnRange range;
            range.m_columnID = id;
            range.m_firstRow = static_cast<int32_t>(m_rowsReplayed);
            // The check above guarantees at least one copied row, so the subtraction cannot wrap.
            range.m_lastRow = static_cast<int32_t>(m_rowsReplayed + copied - 1);
            range.m_flag = true;
            notices.emplace_back(column, range);
            anyCopied = true;
        }
        finished = !anyCopied;
        m_rowsReplayed += due;
    }

    // The rows are already in the columns here. If they were the last ones, a later step finds
    // m_rowsReplayed at baseRows and ends the replay then.
    if (!ReplayCanUpdateUI())
        return false;
    // The notices wait until every column has its new rows, so a listener that reads several
    // columns finds them at the same row.
    for (auto& notice : notices)
        notice.first->Broadcast(kMsgColumnRangeChanged, &notice.second);
    double clockSeconds = clock;
    SendAppMessage(kMsgReplayClock, &clockSeconds);
    if (!finished && m_rowsReplayed < baseRows)
        return false;

    // The end: the window stops and destroys this source inside the next call, so only the window
    // and local values are read after it.
    SendAppMessage(kMsgReplayEnded, nullptr);
    if (window != nullptr && window->GetRepeat()) {
        // The request is on the heap because the message is posted and handled after this method
        // has returned; the queue then owns it.
        auto* request = static_cast<SReplayRequest*>(::operator new(sizeof(SReplayRequest)));
        *request = MakeReplayRequest(window->GetDataSetID(), window->GetReplaySpeed(), window->GetRepeat());
        // MakeReplayRequest leaves the start tick at 0, which would count the platform's whole
        // tick count as played time and make rows due far too early.
        request->m_startTick = ReplayTickNow();
        PostAsyncMessage(SAsyncMessage(kTypeAppBrain, kMsgReplayStart, request, true), kSourceFile,
                         "DoReplay", __LINE__);
    }
    return true;
}

void GReplaySource::SetRate(double rate) {
    const uint32_t now = ReplayTickNow();
    // The time played so far is moved into the base at the old rate. After 2000 ms at 0.001 the
    // base grows by 2.0, and the new rate counts only from now.
    if (now != m_lastTick)
        m_clockBase += static_cast<double>(static_cast<uint32_t>(now - m_lastTick)) * m_rate;
    m_rate = rate;
    m_lastTick = now;
}

void GReplaySource::ClearClones() {
    for (GColumn* clone : m_clones)
        DeleteDescendantByID(this, clone->GetID());
    m_clones.clear();
}

GColumn* GReplaySource::GetClonedColumnPtrFromID(uint32_t columnID) const {
    // A source without clones answers null before the assert, so stopping one that was never
    // filled raises no complaint.
    if (m_clones.empty())
        return nullptr;
    const auto* column = dynamic_cast<const GColumn*>(GetObjectByID(columnID));
    if (!Assert(column != nullptr, kSourceFile, "GetClonedColumnPtrFromID", __LINE__, L"No such column"))
        return nullptr;
    // The first clone with the name wins, so column names must be distinct and stay the same while
    // a replay runs.
    for (GColumn* clone : m_clones)
        if (clone->GetName() == column->GetName())
            return clone;
    return nullptr;
}

GDataSet* GReplaySource::DataSet() const {
    // Looked up by ID at each call rather than kept as a pointer, so a data set that has gone
    // gives null.
    return m_dataSetID != 0 ? dynamic_cast<GDataSet*>(GetObjectByID(m_dataSetID)) : nullptr;
}
