// Runs stored on a device, as a device family hands them to the brain, placed in a document: the
// bytes are the stored text, a format version line, then runs, each a line with its column count,
// its start time and its name, then one 33-line description per column and one line of
// blank-separated values per column (a run may hold fewer value lines than columns). Nothing
// crashes, no internal check fails, and every run read becomes one data set.
#include "FuzzSupport.h"
#include "StSourceServer.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SRemoteColumnInfo.h"
#include "collect/brain/STemporaryRemoteData.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The families store a handful of runs of a few columns each.
constexpr int32_t kMostRuns = 4;
constexpr int32_t kMostColumns = 16;

// The blank-separated numbers of a line; no more than the line holds.
std::vector<double> Values(const std::wstring& line) {
    std::vector<double> values;
    std::wistringstream in(line);
    for (std::wstring word; in >> word;)
        values.push_back(StringToDoubleWithPoint(word, L'.'));
    return values;
}

// Reads the runs as a family's reader does: the version first, and nothing after a version it
// refuses or a description cut short.
std::vector<STemporaryRemoteData> ReadRuns(std::wistream& in) {
    std::vector<STemporaryRemoteData> runs;
    std::wstring line;
    if (!ReadLineFromStream(in, line) ||
        !GKDXBrain::IsRemoteVersionValid(StringToDoubleWithPoint(line, L'.')))
        return runs;
    if (!ReadLineFromStream(in, line))
        return runs;
    const int32_t count = StringToInt(line);
    for (int32_t r = 0; r < count && r < kMostRuns; ++r) {
        STemporaryRemoteData run;
        if (!ReadLineFromStream(in, line))
            break;
        const int32_t columns = StringToInt(line);
        if (!ReadLineFromStream(in, line))
            break;
        run.m_startTime = StringToInt(line);
        if (!ReadLineFromStream(in, run.m_name))
            break;
        bool whole = true;
        for (int32_t c = 0; c < columns && c < kMostColumns && whole; ++c) {
            SRemoteColumnInfo record;
            whole = ReadRemoteColumnInfo(in, record);
            if (whole)
                run.m_columns.push_back(record);
        }
        if (!whole)
            break;
        for (size_t c = 0; c < run.m_columns.size() && ReadLineFromStream(in, line); ++c)
            run.m_values.push_back(Values(line));
        runs.push_back(run);
    }
    return runs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    static const bool kStrings = [] {
        FuzzLoadSourceStrings({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        return true;
    }();
    (void)kStrings;
    FuzzAbortOnFailedAssertions();
    std::wistringstream in(UTF8ToWideString(std::string(reinterpret_cast<const char*>(data), size)));
    const std::vector<STemporaryRemoteData> runs = ReadRuns(in);
    {
        GStdObject app(kTypeAppBrain, nullptr);
        GStdObject document(kTypeDocument, &app); // the brain tells it of new sensor columns
        GDataWorld world(&app);
        StSourceServer server;
        GKDXBrain brain(&app);
        brain.GetTemporaryRemoteData() = runs;
        brain.Message(GKDXBrain::kMsgKDXUseTemporaryRemoteData, nullptr);
        DeliverAllPendingMessages();
        if (!brain.GetTemporaryRemoteData().empty())
            FuzzFail("runs left after placing", static_cast<long long>(brain.GetTemporaryRemoteData().size()),
                     0);
        const std::wstring prefix = GetStringByKey(L"IDSX_TESSARO_REMOTE");
        long long sets = 0;
        for (GStdObject* child : world.GetChildList())
            if (auto* set = dynamic_cast<GDataSet*>(child))
                sets += set->GetName().rfind(prefix, 0) == 0;
        if (sets != static_cast<long long>(runs.size()))
            FuzzFail("one data set per run", sets, static_cast<long long>(runs.size()));
        world.DeleteAllDataSets();
    }
    ClearPendingMessages();
    return 0;
}
