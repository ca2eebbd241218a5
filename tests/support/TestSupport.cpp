/*
 * Gathers the hooks that let a test watch and script the program: assertions, message boxes,
 * dialogs, traces, string resources and locales. Free handlers write to file-level lists, while
 * scope objects clear or fill those lists, install a replacement on construction and undo it on
 * destruction. An assertion that fails outside a recording scope, or a trace of a missing device
 * lock outside an allowing one, fails the running test. The rest makes, reads and lists files for
 * the tests.
 */
#include "TestSupport.h"

#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTraceObserver.h"
#include "core/GUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {
std::vector<SRecordedAssertion> gRecorded;
// The number of StRecordAssertions scopes now open; above zero, failed assertions are recorded
// instead of failing the test.
int gRecordDepth = 0;
std::vector<SMessageBoxRequest> gBoxes;
std::deque<int> gAnswers;

// The answer when the script has none left, chosen by the kind of box: a yes/no box gets -8 and a
// custom one 0.
int DefaultAnswer(const SMessageBoxRequest& request) {
    switch (request.kind) {
    case EMessageBoxKind::kMessage:
    case EMessageBoxKind::kNote:
    case EMessageBoxKind::kError:
    case EMessageBoxKind::kOKCancel:
        return -5;
    case EMessageBoxKind::kYesNo:
    case EMessageBoxKind::kYesNoCancel:
        return -8;
    case EMessageBoxKind::kCustom:
        return 0;
    }
    return -5;
}
} // namespace

bool TestAssertionHandler(bool condition, const char* sourceFile, const char* function, int line,
                          const std::wstring& message) {
    if (condition)
        return true;
    SRecordedAssertion record{sourceFile ? sourceFile : "", function ? function : "", line, message};
    if (gRecordDepth > 0) {
        gRecorded.push_back(record);
    } else {
        ADD_FAILURE() << "Unexpected failed assertion at " << record.sourceFile << ":" << line << " in "
                      << record.function;
    }
    return false;
}

StRecordAssertions::StRecordAssertions() {
    // Only the outermost scope empties the list. A nested scope adds to the same list, so its
    // Failures also shows what the outer scope recorded before it. The list outlives the scopes
    // and is emptied when the next outermost one opens.
    if (gRecordDepth++ == 0)
        gRecorded.clear();
}
StRecordAssertions::~StRecordAssertions() {
    --gRecordDepth;
}
const std::vector<SRecordedAssertion>& StRecordAssertions::Failures() const {
    return gRecorded;
}

int TestMessageBoxResponder(const SMessageBoxRequest& request) {
    // The request is stored before an answer is chosen, so notes show up in Requests too although
    // they use up no scripted answer. With answers {-8, 0} and the boxes yes/no, note, custom, the
    // yes/no box takes -8 and the custom box 0.
    gBoxes.push_back(request);
    // A note has no answer: the script's answers are for the boxes that wait.
    if (request.kind == EMessageBoxKind::kNote)
        return DefaultAnswer(request);
    if (!gAnswers.empty()) {
        int answer = gAnswers.front();
        gAnswers.pop_front();
        return answer;
    }
    return DefaultAnswer(request);
}

StScriptMessageBoxes::StScriptMessageBoxes(std::deque<int> answers) {
    // Boxes and answers are shared by all scopes, so opening a scope discards what an earlier one
    // collected or left unanswered.
    gBoxes.clear();
    gAnswers = std::move(answers);
    fPrevious = SetMessageBoxResponder(&TestMessageBoxResponder);
}
StScriptMessageBoxes::~StScriptMessageBoxes() {
    gAnswers.clear();
    SetMessageBoxResponder(fPrevious);
}
const std::vector<SMessageBoxRequest>& StScriptMessageBoxes::Requests() const {
    return gBoxes;
}

TraceCapture::TraceCapture() {
    SetTraceCapture(&fText);
}
TraceCapture::~TraceCapture() {
    // Capture is switched off rather than handed back to an earlier one, so only one capture can
    // be in use at a time.
    SetTraceCapture(nullptr);
}

namespace {
// A count rather than a flag, so that overlapping scopes keep the allowance until the last one
// closes; atomic because traces may come from other threads.
std::atomic<int> gDeviceLockMissesAllowed{0};
} // namespace

StAllowDeviceLockMisses::StAllowDeviceLockMisses() {
    ++gDeviceLockMissesAllowed;
}
StAllowDeviceLockMisses::~StAllowDeviceLockMisses() {
    --gDeviceLockMissesAllowed;
}

void WatchTraces(const std::wstring& line) {
    // The check matches the wording of the trace line, so a change to that message must be made
    // here as well.
    if (gDeviceLockMissesAllowed.load() == 0 && line.find(L"without the device lock") != std::wstring::npos)
        ADD_FAILURE() << "A device was reached without its lock: " << WideToUTF8String(line);
}

StReplaceKeyText::StReplaceKeyText(const std::wstring& key, const std::wstring& text)
    : fIndex(GetStringIndexByKey(key)), fSaved(GetStringByIndex(fIndex)) {
    // The key is resolved to an index once, and the destructor writes the saved text back to that
    // same index.
    SetStringByIndex(fIndex, text);
}
StReplaceKeyText::~StReplaceKeyText() {
    SetStringByIndex(fIndex, fSaved);
}

std::wstring Wide(const std::string& text) {
    // Widens byte by byte without decoding, so it suits ASCII only: a two-byte UTF-8 character
    // would become two wide characters.
    return std::wstring(text.begin(), text.end());
}

std::string SourceDir() {
    return DP_SOURCE_DIR;
}
std::string FixturePath(const std::string& relative) {
    return SourceDir() + "/tests/fixtures/" + relative;
}

std::string MakeTestFolder(const std::string& name) {
    // The counter runs through the whole program, so two tests that ask for the same name get
    // different folders, such as work-1-a and work-2-a.
    static int counter = 0;
    std::string path = TestTempRoot() + "/work-" + std::to_string(++counter) + "-" + name;
    mkdir(path.c_str(), 0700);
    return path;
}

std::string WriteTestFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string ReadGzipTestFile(const std::string& path) {
    // zlib also reads a file that is not compressed, passing its bytes through unchanged. A file
    // that cannot be opened gives an empty string.
    gzFile file = gzopen(path.c_str(), "rb");
    std::string bytes;
    if (!file)
        return bytes;
    char buffer[4096];
    int got = 0;
    // gzread answers 0 at the end and a negative number on an error; both end the loop, and the
    // bytes read so far are returned.
    while ((got = gzread(file, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<size_t>(got));
    gzclose(file);
    return bytes;
}

namespace {

// Changes the decimal point alone; the grouping stays that of the base class, which is none, so
// 1234.5 is written 1234,5.
struct SCommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

template <class Char> struct SCommaPunct : std::numpunct<Char> {
    Char do_decimal_point() const override { return Char(','); }
    Char do_thousands_sep() const override { return Char('.'); }
    // The character's value is the group size, hence "\3" and not "3": 1234567.5 in fixed form is
    // written 1.234.567,5.
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

std::locale CommaLocale() {
    // The locale counts references to its facets and deletes them itself, so the bare new needs no
    // matching delete. Both character types are replaced because narrow and wide streams each look
    // up their own facet.
    return std::locale(std::locale(std::locale::classic(), new SCommaPunct<wchar_t>), new SCommaPunct<char>);
}

StCommaDecimalPoint::StCommaDecimalPoint() {
    SetAppLocale(std::locale(std::locale::classic(), new SCommaPoint));
}

StCommaDecimalPoint::~StCommaDecimalPoint() {
    SetAppLocale(std::locale::classic());
}

const char* const kTestLocales[3] = {"C", "de_DE.UTF-8", "fr_FR.UTF-8"};

StDesktopLocale::StDesktopLocale(const char* name) : fGlobal(), fApp(GetAppLocale()) {
    const char* process = setlocale(LC_ALL, nullptr);
    // The name is copied because a later setlocale call may overwrite the string it points to.
    fProcess = process != nullptr ? process : "C";
    fPrefsExisted = AppPrefsExist();
    std::locale locale;
    try {
        locale = std::locale(name);
    } catch (const std::runtime_error&) {
        ADD_FAILURE() << "the locale " << name << " is not on this machine (tools/locales.sh makes it)";
        // fPresent is still false here, so the destructor restores nothing, as nothing has been
        // changed yet.
        return;
    }
    fPresent = true;
    std::locale::global(locale);
    SetAppLocale(locale);
    SetAppPrefsExist(true);
}

StDesktopLocale::~StDesktopLocale() {
    if (!fPresent)
        return;
    SetAppPrefsExist(fPrefsExisted);
    SetAppLocale(fApp);
    // The order matters: setting a named global C++ locale also sets the C locale. If the C++ one
    // was classic and the C one "C.UTF-8", this line leaves "C", and the setlocale after it brings
    // "C.UTF-8" back.
    std::locale::global(fGlobal);
    setlocale(LC_ALL, fProcess.c_str());
}

std::string ReadTestFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

StScriptDialogs::StScriptDialogs(DialogResponder handler) {
    // The responder holds this object's address, so the object must stay in place until the
    // destructor removes it. Without a handler each dialog is noted and answered true.
    fPrevious = SetDialogResponder([this, handler](const std::string& dialog, std::any record) {
        fNames.push_back(dialog);
        return handler ? handler(dialog, std::move(record)) : true;
    });
}

StScriptDialogs::~StScriptDialogs() {
    SetDialogResponder(std::move(fPrevious));
}

std::vector<std::string> AssertReportFiles() {
    const char* home = std::getenv("HOME");
    const std::string folder = std::string(home != nullptr ? home : "") + "/.cache/DatrionPro/";
    std::vector<std::pair<std::string, long long>> found;
    if (DIR* entries = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(entries)) {
            const std::string name = entry->d_name;
            struct stat info {};
            // lstat looks at the entry itself and not at a link's target; an entry that vanished
            // since it was listed is skipped.
            if (name.rfind("AssertReport-", 0) == 0 && ::lstat((folder + name).c_str(), &info) == 0)
                found.emplace_back(folder + name, static_cast<long long>(info.st_mtim.tv_sec) * 1000000000 +
                                                      info.st_mtim.tv_nsec);
        }
        ::closedir(entries);
    }
    // Oldest first, which NewestAssertReport relies on when it takes the last path.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<std::string> paths;
    for (const auto& [path, time] : found)
        paths.push_back(path);
    return paths;
}

std::string NewestAssertReport() {
    const std::vector<std::string> reports = AssertReportFiles();
    return reports.empty() ? std::string() : reports.back();
}

void RemoveAssertReports() {
    for (const std::string& path : AssertReportFiles())
        ::unlink(path.c_str());
}
