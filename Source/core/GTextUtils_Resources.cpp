// The resource-string table: the reader of resource files and the lookups by key, by index and as a
// number.
#include "core/GTextUtils_Resources.h"

#include "core/GFileRef.h"
#include "core/GKRXStream.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// One table per process. Lookups share the lock; reading a file, rewriting a text and clearing take
// it alone.
struct SStringTable {
    std::shared_mutex lock;
    std::vector<std::wstring> texts;
    std::map<std::wstring, uint32_t> keys;
    // Changes with every change of texts or keys (under the lock); never 0.
    std::atomic<uint64_t> generation{1};
};

SStringTable& Table() {
    static SStringTable table;
    return table;
}

// What was told of the resource files that could not be read (under the table's lock).
std::wstring gMissingFiles;

// Loading: the first lookup loads the table. Lookups made by the loading thread while it loads see
// the table as it stands; other threads wait until the load is over.
enum ELoadState { kNotLoaded, kLoading, kLoaded };
std::atomic<int> gLoadState{kNotLoaded};

std::recursive_mutex& LoadLock() {
    static std::recursive_mutex lock;
    return lock;
}

struct SNumberCache {
    std::mutex lock;
    std::map<std::wstring, double> values;
};

SNumberCache& NumberCache() {
    static SNumberCache cache;
    return cache;
}

void EnsureLoaded() {
    if (gLoadState.load(std::memory_order_acquire) == kLoaded)
        return;
    std::lock_guard<std::recursive_mutex> guard(LoadLock());
    if (gLoadState.load(std::memory_order_acquire) != kNotLoaded)
        return;
    // Files appended before any lookup (a dialog's, a test's) count as the loaded table.
    if (GetStringTableLength() == 0) {
        gLoadState.store(kLoading, std::memory_order_release);
        OSInitResourceStrings();
    }
    gLoadState.store(kLoaded, std::memory_order_release);
}

// The position of the first "//" outside a quoted stretch, or npos. Quotes are counted from the second
// character on; a quote right after a backslash neither opens nor closes a stretch.
size_t FindCommentStart(const std::wstring& line) {
    bool quoted = false;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        wchar_t c = line[i];
        if (c == L'"') {
            if (i > 0 && line[i - 1] != L'\\')
                quoted = !quoted;
        } else if (c == L'/' && !quoted && line[i + 1] == L'/') {
            return i;
        }
    }
    return std::wstring::npos;
}

bool IsEntryKey(const std::wstring& key) {
    return key.find(L"IDSX") != std::wstring::npos || key.find(L"LINUXSX_") != std::wstring::npos;
}

// The four escapes of a text, each pass over the whole text before the next.
std::wstring ReplaceTextEscapes(const std::wstring& text) {
    if (text.find(L'\\') == std::wstring::npos)
        return text;
    std::wstring result = ReplaceAllInString(text, L"\\\"", L"\"");
    result = ReplaceAllInString(result, L"\\n", L"\n");
    result = ReplaceAllInString(result, L"\\t", L"\t");
    return ReplaceAllInString(result, L"\\\\", L"\\");
}

// Splits one line into its key and text; false when the line is no entry.
bool ParseEntryLine(std::wstring line, std::wstring& key, std::wstring& text, const std::wstring& path) {
    size_t comment = FindCommentStart(line);
    if (comment != std::wstring::npos)
        line.erase(comment);
    if (line.empty())
        return false;
    key = line.substr(0, line.find_first_of(L" \t"));
    if (!IsEntryKey(key))
        return false;
    size_t first = line.find(L'"');
    if (first == std::wstring::npos)
        return false;
    size_t last = line.rfind(L'"');
    if (last == first) {
        // A text without its closing quote: keep what follows the quote.
        GTRACE(L"Missing closing quote in " + path + L": " + line);
        text = ReplaceTextEscapes(line.substr(first + 1));
    } else {
        text = ReplaceTextEscapes(line.substr(first + 1, last - first - 1));
    }
    return true;
}

// The text of a key for ExpandEmbeddedKeys, looked up once per call.
const std::wstring& ReferencedText(const std::wstring& key, std::map<std::wstring, std::wstring>& looked) {
    auto it = looked.find(key);
    if (it == looked.end())
        it = looked.emplace(key, GetStringByKey(key)).first;
    return it->second;
}

} // namespace

std::wstring GetStringByKey(const std::wstring& key) {
    EnsureLoaded();
    std::wstring text;
    if (FindStringByKey(key, text))
        return text;
    GTRACE(L"Bad Key: " + key);
    if (!MissingResourceFiles().empty())
        return key;
    MessageBox(L"Error finding text string for: " + key + L"\nSupport Folder: " + GetRuntimeSupportFolder() +
               L"\nYour installation support files may need to be updated.");
    return std::wstring();
}

const std::wstring& GetStringByKeyCached(const wchar_t* key, std::wstring& text, uint64_t& generation) {
    SStringTable& table = Table();
    if (generation != 0 && generation == table.generation.load(std::memory_order_acquire))
        return text;
    EnsureLoaded();
    // Taken before the search: a change made meanwhile makes the next call search again.
    const uint64_t current = table.generation.load(std::memory_order_acquire);
    const std::wstring name(key);
    std::wstring found;
    if (FindStringByKey(name, found)) {
        text = std::move(found);
        generation = current;
    } else {
        text = GetStringByKey(name);
        generation = 0;
    }
    return text;
}

std::string GetNarrowStringByKey(const std::wstring& key) {
    EnsureLoaded();
    std::wstring text;
    if (FindStringByKey(key, text))
        return WideToUTF8String(text);
    GTRACE(L"Bad Key: " + key);
    return std::string();
}

uint32_t GetStringIndexByKey(const std::wstring& key) {
    EnsureLoaded();
    uint32_t length;
    {
        SStringTable& table = Table();
        std::shared_lock<std::shared_mutex> guard(table.lock);
        auto it = table.keys.find(key);
        if (it != table.keys.end())
            return it->second;
        length = static_cast<uint32_t>(table.texts.size());
    }
    GTRACE(L"Bad Key: " + key);
    return length;
}

std::wstring GetStringByIndex(uint32_t index) {
    EnsureLoaded();
    {
        SStringTable& table = Table();
        std::shared_lock<std::shared_mutex> guard(table.lock);
        if (index < table.texts.size())
            return table.texts[index];
    }
    GTRACE(L"Bad Index: " + UnsignedLongToString(index));
    return std::wstring();
}

double GetStringNumberByKey(const std::wstring& key, double defaultValue) {
    SNumberCache& cache = NumberCache();
    {
        std::lock_guard<std::mutex> guard(cache.lock);
        auto it = cache.values.find(key);
        if (it != cache.values.end())
            return it->second;
    }
    double value = StringToDouble(GetStringByKey(key));
    if (!std::isfinite(value))
        value = defaultValue;
    std::lock_guard<std::mutex> guard(cache.lock);
    // Another thread may have cached the key meanwhile: its value stands.
    return cache.values.emplace(key, value).first->second;
}

void EnsureStringTableLoaded() {
    EnsureLoaded();
}

bool ReadStringsFromFile(const std::wstring& path) {
    GFileRef fileRef(path);
    if (!fileRef.OSOpenFStream(std::ios::in, false) || !fileRef.GetStream())
        return false;
    std::vector<std::pair<std::wstring, std::wstring>> entries;
    std::wstring line, key, text;
    while (ReadLineFromStream(*fileRef.GetStream(), line)) {
        if (ParseEntryLine(line, key, text, path))
            entries.emplace_back(std::move(key), std::move(text));
    }
    fileRef.OSCloseFStream();

    SStringTable& table = Table();
    std::unique_lock<std::shared_mutex> guard(table.lock);
    for (auto& entry : entries) {
        table.keys[entry.first] = static_cast<uint32_t>(table.texts.size());
        table.texts.push_back(std::move(entry.second));
    }
    table.generation.fetch_add(1, std::memory_order_acq_rel);
    return true;
}

void NoteMissingResourceFiles(const std::wstring& told) {
    SStringTable& table = Table();
    std::unique_lock<std::shared_mutex> guard(table.lock);
    gMissingFiles = told;
}

std::wstring MissingResourceFiles() {
    SStringTable& table = Table();
    std::shared_lock<std::shared_mutex> guard(table.lock);
    return gMissingFiles;
}

void ClearStringTable() {
    std::lock_guard<std::recursive_mutex> loadGuard(LoadLock());
    SStringTable& table = Table();
    std::unique_lock<std::shared_mutex> guard(table.lock);
    gMissingFiles.clear();
    table.texts.clear();
    table.keys.clear();
    table.generation.fetch_add(1, std::memory_order_acq_rel);
    gLoadState.store(kNotLoaded, std::memory_order_release);
}

std::wstring ExpandEmbeddedKeys(const std::wstring& text) {
    static const std::wstring kReferenceStart = L"<IDSX_";
    if (text.find(kReferenceStart) == std::wstring::npos)
        return text;

    // Each reference is replaced in place by its key's text, expanded in turn. The keys being expanded
    // are kept aside: a reference back to one of them stays as it is, so a circle of keys ends.
    struct SFrame {
        const std::wstring* text;
        size_t position;
        std::wstring key;
    };
    std::map<std::wstring, std::wstring> looked;
    std::set<std::wstring> expanding;
    std::vector<SFrame> frames{{&text, 0, std::wstring()}};
    std::wstring result;
    while (!frames.empty()) {
        SFrame& frame = frames.back();
        const std::wstring& current = *frame.text;
        size_t start = current.find(kReferenceStart, frame.position);
        size_t end = start == std::wstring::npos ? start : current.find(L'>', start);
        if (end == std::wstring::npos) {
            // No reference left, or one without its end: the rest stays.
            result.append(current, frame.position, std::wstring::npos);
            expanding.erase(frame.key);
            frames.pop_back();
            continue;
        }
        result.append(current, frame.position, start - frame.position);
        frame.position = end + 1;
        std::wstring key = current.substr(start + 1, end - start - 1);
        if (expanding.count(key)) {
            result.append(current, start, end + 1 - start);
            continue;
        }
        const std::wstring& inserted = ReferencedText(key, looked);
        expanding.insert(key);
        frames.push_back({&inserted, 0, std::move(key)});
    }
    return result;
}

std::wstring ReplaceCountInString(const std::wstring& text, const std::wstring& placeholder,
                                  const std::wstring& count) {
    std::wstring units;
    if (count != L"1" || placeholder.empty() || !FindStringByKey(L"IDSX_COUNT_UNITS", units))
        return ReplaceAllInString(text, placeholder, count);
    // The unit pairs, each unit with a space before it as it follows the count.
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    std::wistringstream words(units);
    for (std::wstring unit, one; words >> unit >> one;)
        pairs.emplace_back(L" " + unit, L" " + one);
    std::wstring result;
    size_t copied = 0;
    for (size_t at = text.find(placeholder); at != std::wstring::npos; at = text.find(placeholder, copied)) {
        result.append(text, copied, at - copied);
        result += count;
        copied = at + placeholder.size();
        for (const auto& [unit, one] : pairs) {
            const size_t end = copied + unit.size();
            // The whole word only: "samples" in "samplesets" is no unit.
            if (text.compare(copied, unit.size(), unit) == 0 &&
                (end == text.size() || !CLib::iswalpha(text[end]))) {
                result += one;
                copied = end;
                break;
            }
        }
    }
    result.append(text, copied, std::wstring::npos);
    return result;
}

uint32_t GetStringTableLength() {
    SStringTable& table = Table();
    std::shared_lock<std::shared_mutex> guard(table.lock);
    return static_cast<uint32_t>(table.texts.size());
}

void SetStringByIndex(uint32_t index, const std::wstring& text) {
    SStringTable& table = Table();
    std::unique_lock<std::shared_mutex> guard(table.lock);
    if (index < table.texts.size()) {
        table.texts[index] = text;
        table.generation.fetch_add(1, std::memory_order_acq_rel);
    }
}

bool FindStringByKey(const std::wstring& key, std::wstring& text) {
    SStringTable& table = Table();
    std::shared_lock<std::shared_mutex> guard(table.lock);
    auto it = table.keys.find(key);
    if (it == table.keys.end())
        return false;
    text = table.texts[it->second];
    return true;
}

void VisitStringTable(const std::function<bool(const std::wstring& key, const std::wstring& text)>& visit) {
    SStringTable& table = Table();
    std::shared_lock<std::shared_mutex> guard(table.lock);
    for (const auto& entry : table.keys) {
        if (!visit(entry.first, table.texts[entry.second]))
            break;
    }
}
