// The older interface's data lists (command 201) and the archive list built on them, which parks the
// column descriptions of a stand-alone run inside the interface until the run is retrieved.
#include "collect/multichannel/GKDXTessaroSource.h"

#include "collect/brain/GKDXBrain.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSThreads.h"
#include "devices/GDeviceIO.h"
#include "devices/GTessaroCommon.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Stores text in the interface as lists of numbers and reads it back. Every query sends its
// command and then reads a reply whose length is worked out beforehand with ReplyBytes, so the
// expected count of numbers must be known before the read. Archiving turns the records into
// character codes, deletes an archive found in the last list, creates a new list, waits for the
// interface, stores the values in steps and sends the finish command. Retrieval looks at the last
// list too and splits the codes back into records at each 0. Results are 0 for success and nonzero
// for failure.
const char* const kDataListFile = "GKDXTessaroSource";
// A reply of k numbers: 14 characters a number and 5 of framing.
constexpr int32_t kReplyCharsPerNumber = 14;
// One number makes a reply of 14 + 5 = 19 characters, eight numbers make 117.
constexpr int32_t kReplyFraming = 5;
constexpr int32_t kCountReplyNumbers = 8;
// Zero-based, so the list count is the fifth number of the reply.
constexpr size_t kCountPosition = 4;
constexpr int32_t kHeaderReplyNumbers = 2;
// The offset step between two store commands: 100 values go out at offsets 0, 40 and 80.
constexpr size_t kValuesPerStore = 40;
// Three minutes.
constexpr uint32_t kReadyWaitMS = 180000;
// Stored as the first value of the archive and checked before anything else in it is decoded.
constexpr double kArchiveVersion = 1.1;
// Character codes travel with six significant digits: larger ones would arrive changed.
constexpr wchar_t kLargestExactCode = 999999;
// As a number this is 65533, five digits, so it passes through the interface unchanged.
constexpr wchar_t kReplacementCharacter = 0xFFFD;

constexpr int32_t ReplyBytes(int32_t numbers) {
    return kReplyCharsPerNumber * numbers + kReplyFraming;
}

// A code point read back: one that is no character (out of range, a surrogate, a non-character)
// becomes the replacement character.
wchar_t ArchiveCharacter(int64_t code) {
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // The mask catches the last two code points of every plane: 0x1FFFF & 0xFFFE gives 0xFFFE,
    // just as 0xFFFF does.
    const bool nonCharacter = (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE;
    if (code < 0 || code > 0x10FFFF || surrogate || nonCharacter)
        return kReplacementCharacter;
    return static_cast<wchar_t>(code);
}

// An archive value as a character code: NaN and values out of range map to the replacement
// character, a value below 1 to the terminator 0.
int64_t ArchiveCode(double value) {
    // The range test has to come before the cast, which is undefined for NaN and for values the
    // integer cannot hold. Fractions are cut off: 72.9 becomes 72, and -0.5 passes the test and
    // becomes 0, a terminator.
    if (!std::isfinite(value) || value <= -1.0 || value >= 2147483648.0)
        return kReplacementCharacter;
    return static_cast<int64_t>(value);
}
} // namespace

// Reads a reply of exactly bytes characters (the device waits its time-out for them) and parses its
// block. 0 with the numbers, the read's failure, or -1 for a reply that is short (shortReply, when
// given, is set) or no complete block.
static int32_t ReadDataListReply(GDeviceIO* device, int32_t bytes, std::vector<double>* values,
                                 bool* shortReply = nullptr) {
    values->clear();
    if (shortReply != nullptr)
        *shortReply = false;
    if (device == nullptr)
        return -1;
    std::string reply(static_cast<size_t>(bytes), '\0');
    int32_t got = 0;
    // A read may deliver just part of the reply, so each pass asks for the remainder and appends
    // it at got. A read that brings nothing ends the loop, and the reply then counts as short.
    while (got < bytes) {
        int32_t count = bytes - got;
        const int32_t result =
            device->Read(reinterpret_cast<uint8_t*>(&reply[static_cast<size_t>(got)]), &count, bytes - got);
        if (result < 0)
            return result;
        if (count <= 0)
            break;
        got += count;
    }
    if (got < bytes) {
        Trace(L"Short data-list reply: " + std::to_wstring(got) + L" of " + std::to_wstring(bytes),
              kDataListFile, "ReadDataListReply", __LINE__);
        if (shortReply != nullptr)
            *shortReply = true;
        return -1;
    }
    const char* start = FindStartOfBlock(reply.c_str());
    // A parse that returns its own start has consumed no block. The list is cleared so that a
    // caller never sees numbers from a failed parse.
    if (start == nullptr || ParseTessaroBlock(start, values) == start) {
        values->clear();
        return -1;
    }
    return 0;
}

// Writes to count only on success. The result also serves as the number of the last list, which is
// where the archive is looked for.
int32_t GKDXTessaroSource::GetNumberOfDataLists(int32_t* count) {
    if (!Assert(count != nullptr, kDataListFile, "GetNumberOfDataLists", __LINE__, L"A count"))
        return -1;
    const int32_t written = KDXCommandToInterface(kTessaroDataListCountQuery, GetDataListPause());
    if (written < 0)
        return written;
    std::vector<double> numbers;
    const int32_t result = ReadDataListReply(GetDeviceIO(), ReplyBytes(kCountReplyNumbers), &numbers);
    if (result != 0)
        return result;
    if (numbers.size() <= kCountPosition)
        return -1;
    const double lists = numbers[kCountPosition];
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too. The
    // upper bound is the maximum plus one because the cast below drops the fraction.
    if (!(lists >= 0.0 && lists < kMaxTessaroDataLists + 1.0)) {
        Trace(L"Data-list count out of bounds", kDataListFile, "GetNumberOfDataLists", __LINE__);
        return -1;
    }
    *count = static_cast<int32_t>(lists);
    return 0;
}

// Asks for one number, a reply of 19 characters, and leaves size untouched on failure.
int32_t GKDXTessaroSource::GetDataListSize(int32_t list, int32_t* size) {
    if (!Assert(size != nullptr, kDataListFile, "GetDataListSize", __LINE__, L"A size"))
        return -1;
    const int32_t written = KDXCommandToInterface(MakeDataListSizeRequest(list), GetCommandPause());
    if (written < 0)
        return written;
    std::vector<double> numbers;
    const int32_t result = ReadDataListReply(GetDeviceIO(), ReplyBytes(1), &numbers);
    if (result != 0)
        return result;
    if (numbers.empty())
        return -1;
    if (!(numbers[0] >= 0.0 && numbers[0] < kMaxTessaroDataListValues + 1.0)) {
        Trace(L"Data-list size out of bounds", kDataListFile, "GetDataListSize", __LINE__);
        return -1;
    }
    *size = static_cast<int32_t>(numbers[0]);
    return 0;
}

// The size decides how many characters are waited for, so it should come from GetDataListSize for
// the same list: 100 values mean 1405 characters. The caller's values are replaced only after the
// whole reply has been parsed.
int32_t GKDXTessaroSource::GetDataListValues(int32_t list, int32_t size, std::vector<double>* values) {
    if (!Assert(values != nullptr, kDataListFile, "GetDataListValues", __LINE__, L"A value list"))
        return -1;
    if (size < 0 || size > kMaxTessaroDataListValues) {
        Trace(L"Data-list size out of bounds", kDataListFile, "GetDataListValues", __LINE__);
        return -1;
    }
    const int32_t written = KDXCommandToInterface(MakeDataListValuesRequest(list), GetCommandPause());
    if (written < 0)
        return written;
    std::vector<double> numbers;
    const int32_t result = ReadDataListReply(GetDeviceIO(), ReplyBytes(size), &numbers);
    if (result != 0)
        return result;
    *values = std::move(numbers);
    return 0;
}

// Recognises the archive by the two header numbers that ArchiveRemoteColumnInformation gave the
// list when it created it. The flag is cleared first, so it reads false after a failure as well.
int32_t GKDXTessaroSource::CheckForSpecialDataList(int32_t list, bool* isArchive) {
    if (!Assert(isArchive != nullptr, kDataListFile, "CheckForSpecialDataList", __LINE__, L"A flag"))
        return -1;
    *isArchive = false;
    const int32_t written = KDXCommandToInterface(MakeDataListHeaderRequest(list), GetDataListPause());
    if (written < 0)
        return written;
    std::vector<double> numbers;
    const int32_t result = ReadDataListReply(GetDeviceIO(), ReplyBytes(kHeaderReplyNumbers), &numbers);
    if (result != 0)
        return result;
    *isArchive =
        numbers.size() == 2 && numbers[0] == kTessaroArchiveHeaderA && numbers[1] == kTessaroArchiveHeaderB;
    return 0;
}

// The guard command must go out before the delete command; if it fails, the delete is not sent.
int32_t GKDXTessaroSource::DeleteDataList(int32_t list) {
    const int32_t result = KDXCommandToInterface(MakeDataListDeleteGuardCommand(), GetDataListPause());
    if (result < 0)
        return result;
    return KDXCommandToInterface(MakeDeleteDataListCommand(list), GetDataListPause());
}

// Sends its own guard command first, as DeleteDataList does. The numbers a and b become the list's
// header, by which CheckForSpecialDataList can tell it later.
int32_t GKDXTessaroSource::CreateDataList(int32_t size, double a, double b) {
    const int32_t result = KDXCommandToInterface(MakeDataListCreateGuardCommand(), GetDataListPause());
    if (result < 0)
        return result;
    return KDXCommandToInterface(MakeCreateDataListCommand(size, a, b), GetDataListPause());
}

// Stops at the first failing command and returns its result. An empty list of values sends nothing
// and returns -1.
int32_t GKDXTessaroSource::SetDataListValues(int32_t list, const std::vector<double>& values) {
    int32_t result = -1;
    for (size_t first = 0; first < values.size(); first += kValuesPerStore) {
        result = KDXCommandToInterface(MakeSetDataListValuesCommand(list, first, values), GetDataListPause());
        if (result < 0)
            break;
    }
    return result;
}

// Polls until the interface answers 0; another number means asking again. Write failures and
// unparsable replies end the wait at once. The time is tested at the start of a pass, so the last
// query can run past the limit.
int32_t GKDXTessaroSource::WaitForDataListsReady() {
    // A clock set in fDataListClock takes the place of the system tick count.
    const auto now = [this]() { return fDataListClock ? fDataListClock() : OSGetTickCountMS(); };
    const uint32_t start = now();
    for (;;) {
        if (now() - start > kReadyWaitMS)
            return -1;
        const int32_t written = KDXCommandToInterface(kTessaroBareRead, GetCommandPause());
        if (written < 0)
            return written;
        std::vector<double> numbers;
        bool shortReply = false;
        const int32_t result = ReadDataListReply(GetDeviceIO(), ReplyBytes(1), &numbers, &shortReply);
        // A short reply says nothing of the interface's state: ask again until the time is up.
        if (shortReply)
            continue;
        if (result != 0 || numbers.empty())
            return -1;
        if (numbers[0] == 0.0)
            return 0;
    }
}

// The layout is the version, then each record's characters followed by a 0. Two records of 10 and
// 5 characters take 1 + 11 + 6 = 18 values.
int32_t GKDXTessaroSource::ArchiveRemoteColumnInformation(const std::vector<SRemoteColumnInfo>& records) {
    std::vector<double> values{kArchiveVersion};
    for (const SRemoteColumnInfo& record : records) {
        std::wostringstream text;
        WriteRemoteColumnInfo(text, record);
        // A 0 inside the text would end the record early on reading, so it is replaced like the
        // codes that are too large.
        for (const wchar_t c : text.str())
            values.push_back(
                static_cast<double>(c > kLargestExactCode || c <= 0 ? kReplacementCharacter : c));
        values.push_back(0.0);
    }
    // Tested before any command is sent, so an oversized archive leaves the interface's lists as
    // they are.
    if (values.size() > static_cast<size_t>(kMaxTessaroDataListValues)) {
        Trace(L"The archive is too large for the interface", kDataListFile, "ArchiveRemoteColumnInformation",
              __LINE__);
        return -1;
    }

    int32_t lists = 0;
    int32_t result = GetNumberOfDataLists(&lists);
    if (result != 0)
        return result;
    // Only the last list is examined; a last list without the archive header is kept and the new
    // one goes behind it.
    if (lists > 0) {
        bool isArchive = false;
        result = CheckForSpecialDataList(lists, &isArchive);
        if (result != 0)
            return result;
        if (isArchive) {
            result = DeleteDataList(lists);
            if (result != 0)
                return result;
            --lists;
        }
    }
    result =
        CreateDataList(static_cast<int32_t>(values.size()), kTessaroArchiveHeaderA, kTessaroArchiveHeaderB);
    if (result != 0)
        return result;
    // The new list's number is the count after creation. With three lists of which the third is an
    // old archive, the count drops to 2 and returns to 3 here.
    ++lists;
    result = WaitForDataListsReady();
    if (result != 0)
        return result;
    // A store that fails leaves the list unfinished: the archive is not reported as written.
    result = SetDataListValues(lists, values);
    if (result != 0)
        return result;
    // Sent only once every store has succeeded.
    return KDXCommandToInterface(MakeFinishDataListCommand(lists), GetCommandPause());
}

// Returns 0 with records unchanged when there is no list, no archive in the last one, or an empty
// archive, so success alone does not mean that something was found. Decoded records are appended
// to what the caller's list already holds.
int32_t GKDXTessaroSource::GetArchivedRemoteColumnInformation(std::vector<SRemoteColumnInfo>* records) {
    if (!Assert(records != nullptr, kDataListFile, "GetArchivedRemoteColumnInformation", __LINE__,
                L"A record list"))
        return -1;
    int32_t lists = 0;
    int32_t result = GetNumberOfDataLists(&lists);
    if (result != 0)
        return result;
    if (lists == 0)
        return 0;
    bool isArchive = false;
    result = CheckForSpecialDataList(lists, &isArchive);
    if (result != 0 || !isArchive)
        return result;
    int32_t size = 0;
    result = GetDataListSize(lists, &size);
    if (result != 0 || size == 0)
        return result;
    std::vector<double> values;
    result = GetDataListValues(lists, size, &values);
    if (result != 0 || values.empty())
        return result;
    if (!GKDXBrain::IsRemoteVersionValid(values[0]))
        return -1;

    std::wstring text;
    // Starts at 1 to skip the version. A record is added only when its terminating 0 arrives;
    // characters after the last 0 are dropped.
    for (size_t i = 1; i < values.size(); ++i) {
        const int64_t code = ArchiveCode(values[i]);
        if (code != 0) {
            text.push_back(ArchiveCharacter(code));
            continue;
        }
        std::wistringstream in(OSNormalizeLineEndings(text));
        SRemoteColumnInfo record;
        ReadRemoteColumnInfo(in, record);
        records->push_back(record);
        text.clear();
    }
    return 0;
}
