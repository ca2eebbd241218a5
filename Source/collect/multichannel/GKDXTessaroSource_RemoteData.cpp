// The older interface's logged run: whether one waits, which channels hold it, its retrieval in
// chunks of 100 points a channel, and keeping or discarding it afterwards.
#include "collect/multichannel/GKDXTessaroSource.h"

#include "collect/brain/STemporaryRemoteData.h"
#include "collect/multichannel/GKDXTessaroTextInputStream.h"
#include "core/GProgressMonitor.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"
#include "devices/GTessaroCommon.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {
const char* const kRemoteDataFile = "GKDXTessaroSource_RemoteData";
constexpr size_t kStatusPeriod = 4;
constexpr size_t kStatusTrigger = 5;
constexpr size_t kStatusState = 13;
constexpr size_t kStatusFirstPoint = 14;
constexpr size_t kStatusPointCount = 15;
constexpr int32_t kStateAskAgain = 3;
// Both bits must be set for a logged run, so the state is compared with the whole mask (36) and
// not just tested for nonzero.
constexpr int32_t kStateLogged = 0x20 | 0x04;
constexpr double kEventRunTrigger = 6;
constexpr int32_t kStopPauseMS = 200;
constexpr const char* kStopCommand = "s{6,0}\r";
constexpr const char* kGetRecordsCommand = "g{x}\r";
// The channel scan waits 21 further reads of 10 ms for a reply.
constexpr int32_t kScanSleepMS = 10;
// Together with the 10 ms sleep this gives a channel about 210 ms to answer after the first,
// immediate read.
constexpr int32_t kScanRetries = 21;
constexpr int32_t kChannelQueryData = 1;
// The retrieval: 100 points a channel and request, 10 ms between reads, 1000 idle reads at most.
constexpr int32_t kChunkPoints = 100;
constexpr int32_t kRetrieveSleepMS = 10;
// At 10 ms a read this is about 10 seconds without a new byte.
constexpr int32_t kMostIdleReads = 1000;
// The interface stores no more points than this; a larger count in its status is not believed.
constexpr int32_t kMostLoggedPoints = 12287;
// How long one exchange of a retrieval may take at most (the progress bar's length).
constexpr int32_t kSerialExchangeExpectedMS = 3000;

// A status value truncated toward zero; 0 for a value that is no number or out of range.
int32_t StatusInteger(double value) {
    // Written as a negated range test so that NaN, for which both comparisons are false, also
    // gives 0. Casting a value outside the range of int32_t would be undefined. 36.9 becomes 36
    // and -2.5 becomes -2.
    if (!(value > -2147483648.0 && value < 2147483648.0))
        return 0;
    return static_cast<int32_t>(value);
}

std::wstring NamingSource(const wchar_t* key, const std::wstring& source) {
    return ReplaceAllInString(GetStringByKey(key), GetStringByKey(L"IDSX_REMOTE_SOURCE"), source);
}

void IntoTextMode(GDeviceIO* device) {
    if (device == nullptr)
        return;
    device->Message(kMsgDeviceIOIgnoreSubPackets, nullptr);
    device->Message(kMsgDeviceIOModeFlag, nullptr);
}
} // namespace

// Works from the held status record and asks the interface only in the one state that calls for
// it. When the question cannot be answered, the answer becomes false but the checked mark keeps
// its old value. Only a state that was really evaluated sets the mark.
void GKDXTessaroSource::CheckRemoteDataAvailable() {
    if (IsCollecting() || AreLiveReadoutsOn() || IsFirmwareUpdating() ||
        std::isnan(GetLastStatusValue(kStatusState))) {
        SetRemoteDataAnswer(false, m_remoteDataChecked);
        return;
    }
    int32_t state = StatusInteger(GetLastStatusValue(kStatusState));
    // The question is repeated once, not in a loop. Should the state still be 3 afterwards, it has
    // neither bit of the logged mask and the answer is false.
    if (state == kStateAskAgain) {
        // On a serial line the stop command's pause and the status reply are waited for off the GUI
        // thread; within an exchange already off it they are waited for there.
        auto askAgain = [this] {
            KDXCommandToInterface(kStopCommand, kStopPauseMS);
            return GetStatus() ? 0 : -1;
        };
        if (RunOffGUIThread(askAgain, kSerialExchangeExpectedMS) != 0) {
            SetRemoteDataAnswer(false, m_remoteDataChecked);
            return;
        }
        // The state has to be read again, as the exchange above asked for a new status and the
        // local copy is still the old one.
        state = StatusInteger(GetLastStatusValue(kStatusState));
    }
    if (IsTraceStreamOpen())
        LogToFile(L"IsRemoteDataAvailable nState = " + std::to_wstring(state) + L" nTrigger " +
                      std::to_wstring(StatusInteger(GetLastStatusValue(kStatusTrigger))) + L" nFirst " +
                      std::to_wstring(StatusInteger(GetLastStatusValue(kStatusFirstPoint))) + L" nLast " +
                      std::to_wstring(StatusInteger(GetLastStatusValue(kStatusPointCount))),
                  kRemoteDataFile, "CheckRemoteDataAvailable", __LINE__);
    // State 0x24 or 0x25 means a logged run, while 0x20 or 0x04 alone does not.
    SetRemoteDataAnswer((state & kStateLogged) == kStateLogged, true);
}

// Asks the channels one after the other whether they hold logged data and returns those that do,
// in ascending order. A failed send returns the channels found so far, while a read result of -1
// or a time-out returns none. DoRetrieveRemoteData treats an empty list as an interface that did
// not answer.
std::vector<int32_t> GKDXTessaroSource::GetRemoteDataChannels() {
    std::vector<int32_t> channels;
    GDeviceIO* device = GetDeviceIO();
    if (GetPortType() == GPortRef::kPortOffline || device == nullptr || !device->IsOpen() || IsCollecting() ||
        AreLiveReadoutsOn())
        return channels;
    IntoTextMode(device);
    // One stream serves the whole scan. The wait below counts on it holding no complete block when
    // the next channel is asked, which is why a reply is taken out before the loop goes on.
    GKDXTessaroTextInputStream stream(this);
    for (int32_t channel = GetFirstChannel(); channel <= GetLastChannel(); ++channel) {
        SendBareCommand();
        const int32_t written =
            KDXCommandToInterface(MakeChannelQueryCommand(channel, kChannelQueryData), GetCommandPause());
        if (written != 0)
            return channels;
        int32_t result = stream.AppendAvailableBytes();
        // The wait ends with the first complete block, a read error or the last retry, and the
        // code after it tells these three apart.
        for (int32_t retry = 0; result >= 0 && stream.CountBlocks() == 0 && retry < kScanRetries; ++retry) {
            OSSleepMilliseconds(kScanSleepMS);
            result = stream.AppendAvailableBytes();
        }
        if (result < 0) {
            if (result == -1)
                channels.clear();
            return channels;
        }
        if (stream.CountBlocks() == 0) {
            Trace(L"Timed out asking a channel for logged data", kRemoteDataFile, "GetRemoteDataChannels",
                  __LINE__);
            channels.clear();
            return channels;
        }
        std::vector<double> reply;
        stream.ProcessNextRecord(&reply);
        // A channel counts only if its reply has exactly three numbers and the first is above 0.
        if (reply.size() == 3 && reply[0] > 0.0)
            channels.push_back(channel);
    }
    return channels;
}

// Reads one chunk: the request of each channel, then the blocks that came. False on a time-out.
static bool RequestChunk(GKDXTessaroSource& source, GKDXTessaroTextInputStream& stream,
                         const std::vector<int32_t>& channels, int32_t first, int32_t last) {
    const int32_t pause = source.GetCommandPause();
    // The blocks of earlier channels stay in the stream until the caller processes them, so the
    // wait for the channel at index j is for j + 1 blocks in total.
    for (size_t j = 0; j < channels.size(); ++j) {
        int32_t written =
            source.KDXCommandToInterface(MakeRemoteChannelDataRequest(channels[j], first, last), pause);
        // The records are fetched only after the request that selects channel and range went out.
        if (written == 0)
            written = source.KDXCommandToInterface(kGetRecordsCommand, pause);
        if (written == -1)
            return false;
        if (written != 0)
            continue;
        int32_t idle = 0;
        uint32_t length = stream.GetDataLength();
        if (stream.AppendAvailableBytes() < 0)
            return false;
        while (stream.CountBlocks() < static_cast<int32_t>(j + 1)) {
            OSSleepMilliseconds(kRetrieveSleepMS);
            if (stream.AppendAvailableBytes() < 0)
                return false;
            // New bytes restart the idle count, so a slow reply that keeps coming is not cut off.
            // Only an unbroken silence ends the wait.
            if (stream.GetDataLength() > length)
                idle = 0;
            else if (++idle > kMostIdleReads)
                return false;
            length = stream.GetDataLength();
        }
    }
    return true;
}

// Tests the connection, reads the channels and the archived column descriptions, builds the time
// column, then fetches the points chunk by chunk and appends one run to the list. The message is
// written only when something went wrong. An early return appends nothing, but trouble inside the
// chunk loop still appends the run with the points received until then.
void GKDXTessaroSource::DoRetrieveRemoteData(std::vector<STemporaryRemoteData>* runs, std::wstring* message) {
    if (!Assert(runs != nullptr, kRemoteDataFile, "DoRetrieveRemoteData", __LINE__, L"A run list"))
        return;
    const std::wstring description = GetSourceDescription(false);
    const auto tell = [message](const std::wstring& text) {
        if (message != nullptr)
            *message = text;
    };
    STemporaryRemoteData run;
    // An interface on a serial line takes its time-outs when it does not answer: each exchange runs
    // off the GUI thread.
    const auto offThread = [this](const std::function<int32_t()>& exchange) {
        return RunOffGUIThread(exchange, kSerialExchangeExpectedMS);
    };
    // A failed connection, a missing status and a count of 0 all end up as 0 here and share one
    // message.
    const int32_t loggedCount = offThread([this] {
        return KDXTestConnection() == 0 ? StatusInteger(GetLastStatusValue(kStatusPointCount)) : 0;
    });
    if (loggedCount <= 0) {
        tell(NamingSource(L"IDSX_COULD_NOT_CONNECT_FOR_REMOTE", description));
        return;
    }
    // The interface cannot hold more: a larger count would only make an endless time column.
    const int32_t count = std::min(loggedCount, kMostLoggedPoints);

    GKDXTessaroTextInputStream stream(this);
    std::vector<int32_t> channels;
    std::vector<SRemoteColumnInfo> archived;
    // The lambda fills locals by reference that are used right after the call, so the exchange
    // must have ended when offThread returns. Text mode and the wake-up come before the first
    // query.
    const int32_t archiveRead = offThread([&] {
        IntoTextMode(GetDeviceIO());
        SendBareCommand();
        PowerAlwaysOn();
        channels = GetRemoteDataChannels();
        return GetArchivedRemoteColumnInformation(&archived);
    });
    if (archiveRead != 0) {
        tell(NamingSource(L"IDSX_COULD_NOT_GET_ARCHIVED_NAMES", description));
        offThread([this] {
            PowerAlwaysOn();
            return 0;
        });
        return;
    }

    double dt = GetLastStatusValue(kStatusPeriod);
    double t = 0.0;
    // An event run has no time base, so its points are numbered 1, 2, 3 and so on. The value 6 is
    // the trigger that SendRemoteSetup sends for event runs.
    if (GetLastStatusValue(kStatusTrigger) == kEventRunTrigger) {
        t = 1.0;
        dt = 1.0;
        offThread([this] { return KDXCommandToInterface(kStopCommand, GetCommandPause()); });
    } else if (!archived.empty() && !archived.front().m_bSampleAtZero) {
        t = dt;
    }
    std::vector<double> times;
    times.reserve(static_cast<size_t>(count));
    // With a period of 0.5 the times are 0.5, 1.0, 1.5, or 0, 0.5, 1.0 when the archive says that
    // sampling began at zero or when no archive was found.
    for (int32_t i = 0; i < count; ++i, t += dt)
        times.push_back(t);
    // The times must be the first column, since the loop below puts block j into column j + 1.
    run.m_values.push_back(std::move(times));

    {
        GProgressMonitor progress;
        progress.SetName(ReplaceAllInString(GetStringByKey(L"IDSX_REMOTE_PROGRESS"),
                                            GetStringByKey(L"IDSX_REMOTE_PROGRESS_SUB"), description));
        progress.SetMaxValue(static_cast<uint32_t>(count));
        progress.ShowMonitor();

        const int32_t firstLogged = StatusInteger(GetLastStatusValue(kStatusFirstPoint));
        int32_t first = firstLogged;
        int64_t done = 0;
        for (;;) {
            // The sums are made in 64 bits because the first point comes from the interface and
            // could be close to the 32-bit limit. With a first point of 1 and 250 points the
            // ranges are 1 to 100, 101 to 200 and 201 to 250.
            const int32_t last = static_cast<int32_t>(
                std::min<int64_t>(int64_t{firstLogged} + count, int64_t{first} + kChunkPoints) - 1);
            std::vector<std::vector<double>> blocks;
            // The records are processed even after a failed read, but the blocks are then not
            // added to the run.
            auto readChunk = [&] {
                const bool read = RequestChunk(*this, stream, channels, first, last);
                stream.ProcessAllRecords(&blocks);
                return read ? 1 : 0;
            };
            const bool answered = !channels.empty() && offThread(readChunk) == 1;
            if (!answered) {
                tell(NamingSource(L"IDSX_REMOTE_TIMEOUT", description));
                break;
            }
            if (blocks.empty())
                break;
            // The columns are created when the first chunk arrives, and later chunks are appended
            // to them.
            for (size_t j = 0; j < blocks.size(); ++j) {
                if (run.m_values.size() < j + 2)
                    run.m_values.emplace_back();
                std::vector<double>& column = run.m_values[j + 1];
                column.insert(column.end(), blocks[j].begin(), blocks[j].end());
            }
            // The first block's length stands for the whole chunk. If only 60 of 100 points came,
            // the next request starts 60 points further on, so the rest is asked for again.
            const auto n = static_cast<int32_t>(blocks.front().size());
            done += n;
            progress.SetValue(static_cast<uint32_t>(std::min<int64_t>(done, count)));
            progress.OSUpdateMonitor();
            // This test comes after the points were stored, so whatever arrived stays in the run
            // and only the retrieval stops.
            if (blocks.size() != channels.size()) {
                std::wstring text = GetStringByKey(L"IDSX_BAD_NUM_REMOTE_BLOCKS");
                text = ReplaceAllInString(text, GetStringByKey(L"IDSX_BAD_NUM_REMOTE_BLOCKS_EXPECTED"),
                                          UnsignedLongToString(static_cast<uint32_t>(channels.size())));
                text = ReplaceAllInString(text, GetStringByKey(L"IDSX_BAD_NUM_REMOTE_BLOCKS_FOUND"),
                                          UnsignedLongToString(static_cast<uint32_t>(blocks.size())));
                tell(ReplaceAllInString(text, GetStringByKey(L"IDSX_REMOTE_SOURCE"), description));
                break;
            }
            if (done == 0) {
                tell(NamingSource(L"IDSX_NO_REMOTE_POINTS", description));
                break;
            }
            // A chunk without points would be asked for again and again.
            if (n == 0)
                break;
            if (done >= count)
                break;
            first += n;
        }
        // The loop can be left only by a break, so this line is reached after success and failure
        // alike.
        progress.HideMonitor();
    }

    // Without an archive the columns get general names, one description for each value column,
    // with the time first to match the order of the values.
    if (archived.empty()) {
        SRemoteColumnInfo time;
        time.m_name = GetStringByKey(L"IDSX_TIME");
        time.m_shortName = GetStringByKey(L"IDSX_SHORT_TIME");
        time.m_units = GetStringByKey(L"IDSX_SECONDS_ABBREVIATION");
        time.m_bTimeColumn = true;
        time.m_bIndependentColumn = true;
        run.m_columns.push_back(time);
        for (size_t i = 1; i < run.m_values.size(); ++i) {
            SRemoteColumnInfo data;
            data.m_name = GetStringByKey(L"IDSX_REMOTE_DATA_COLUMN_NAME");
            data.m_shortName = GetStringByKey(L"IDSX_REMOTE_DATA_COLUMN_SHORTNAME");
            data.m_bDependentColumn = true;
            run.m_columns.push_back(data);
        }
    } else {
        run.m_columns = archived;
    }
    run.m_name = description;
    runs->push_back(run);
    offThread([this] {
        PowerAlwaysOn();
        return 0;
    });
}

// Clears the old mark before setting the protection, so the order of the two commands matters.
// Whether it worked is judged by HasRemoteData, not by the commands' results.
void GKDXTessaroSource::ProtectRemoteData() {
    // On a serial line the commands' pauses are waited out off the GUI thread.
    RunOffGUIThread(
        [this] {
            SendBareCommand();
            KDXCommandToInterface(kTessaroClearRemoteData, GetCommandPause());
            return KDXCommandToInterface(kTessaroProtectRemoteData, GetCommandPause());
        },
        kSerialExchangeExpectedMS);
    if (!HasRemoteData())
        Trace(L"Error writing command s{5,-2}!", kRemoteDataFile, "ProtectRemoteData", __LINE__);
}

// Does nothing when no data waits. The test after the exchange sees a new answer because
// ClearRemoteDataOnInterface asks again as its last step.
void GKDXTessaroSource::ClearRemoteData() {
    if (!HasRemoteData())
        return;
    auto clear = [this] {
        ClearRemoteDataOnInterface();
        return 0;
    };
    // On a serial line the commands' pauses and the set-up's settling are waited out off the GUI thread.
    RunOffGUIThread(clear, kSerialExchangeExpectedMS);
    if (HasRemoteData())
        Trace(L"Could not reset remote available!", kRemoteDataFile, "ClearRemoteData", __LINE__);
}

// Must run where waiting is allowed, as ClearRemoteData arranges by calling it through
// RunOffGUIThread.
void GKDXTessaroSource::ClearRemoteDataOnInterface() {
    KDXCommandToInterface(kTessaroClearRemoteData, GetCommandPause());
    // Only the list whose number equals the count is looked at, and it is deleted only if it
    // proves to be the archive of column descriptions. A user's own list in that place is left
    // alone.
    int32_t lists = 0;
    if (GetNumberOfDataLists(&lists) == 0 && lists > 0) {
        bool isArchive = false;
        if (CheckForSpecialDataList(lists, &isArchive) == 0 && isArchive)
            DeleteDataList(lists);
    }
    // The restored set-up ends with a new status record.
    RestoreInterfaceSetup();
    // The kept answer is of the data just cleared: the interface is asked again.
    SetRemoteDataAnswer(false, false);
    CheckRemoteDataAvailable();
}
