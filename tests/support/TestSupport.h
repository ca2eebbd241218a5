#pragma once
// Seams for tests: recorded assertions, scripted message boxes, the fixture support tree.

#include "core/OSDialogs.h"
#include "core/OSServices.h"

#include <cstdint>
#include <deque>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

struct SRecordedAssertion {
    std::string sourceFile;
    std::string function;
    int line = 0;
    std::wstring message;
};

// While alive, failed assertions are recorded and Assert returns false instead of failing the test.
// Outside such a scope a failed assertion fails the running test (it still returns false).
class StRecordAssertions {
public:
    StRecordAssertions();
    ~StRecordAssertions();
    StRecordAssertions(const StRecordAssertions&) = delete;
    StRecordAssertions& operator=(const StRecordAssertions&) = delete;
    const std::vector<SRecordedAssertion>& Failures() const;
    size_t Count() const { return Failures().size(); }
};

// While alive, message boxes are recorded and answered from the script in order (then with the
// default answer: OK / Yes / the first button).
class StScriptMessageBoxes {
public:
    explicit StScriptMessageBoxes(std::deque<int> answers = {});
    ~StScriptMessageBoxes();
    StScriptMessageBoxes(const StScriptMessageBoxes&) = delete;
    StScriptMessageBoxes& operator=(const StScriptMessageBoxes&) = delete;
    const std::vector<SMessageBoxRequest>& Requests() const;

private:
    MessageBoxResponder fPrevious;
};

// While alive, the platform's dialogs are recorded by name and answered by the handler, which plays
// the user on the record (std::any holding a pointer to it); without a handler every dialog is
// confirmed as it stands.
class StScriptDialogs {
public:
    explicit StScriptDialogs(DialogResponder handler = {});
    ~StScriptDialogs();
    StScriptDialogs(const StScriptDialogs&) = delete;
    StScriptDialogs& operator=(const StScriptDialogs&) = delete;
    const std::vector<std::string>& Names() const { return fNames; }

private:
    DialogResponder fPrevious;
    std::vector<std::string> fNames;
};

// Collects what Trace writes while alive (instead of standard error).
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;
    std::wstring Text() const { return fText.str(); }

private:
    std::wostringstream fText;
};

// A device reached without its lock breaks the rule that every exchange holds it: the trace that says
// so ("... without the device lock") fails the running test, whichever thread traced it. A test that
// makes such a line on purpose holds this for its life. WatchTraces is the observer every test
// program installs.
class StAllowDeviceLockMisses {
public:
    StAllowDeviceLockMisses();
    ~StAllowDeviceLockMisses();
    StAllowDeviceLockMisses(const StAllowDeviceLockMisses&) = delete;
    StAllowDeviceLockMisses& operator=(const StAllowDeviceLockMisses&) = delete;
};
void WatchTraces(const std::wstring& line);

// Gives a resource key another text for the life of the object.
class StReplaceKeyText {
public:
    StReplaceKeyText(const std::wstring& key, const std::wstring& text);
    ~StReplaceKeyText();
    StReplaceKeyText(const StReplaceKeyText&) = delete;
    StReplaceKeyText& operator=(const StReplaceKeyText&) = delete;

private:
    uint32_t fIndex;
    std::wstring fSaved;
};

// A path or other ASCII text as a wide string.
std::wstring Wide(const std::string& text);

// The temporary folder every test program runs in: HOME, the working folder and the top-level folder
// (which holds the fixture support tree copied from Source/Support) live under it.
std::string TestTempRoot();
// The source tree, for fixtures.
std::string SourceDir();
std::string FixturePath(const std::string& relative);
// A fresh, empty folder under the temporary root.
std::string MakeTestFolder(const std::string& name);
// Writes a file (bytes as given) and returns its path.
std::string WriteTestFile(const std::string& path, const std::string& bytes);
std::string ReadTestFile(const std::string& path);
// The bytes of a gzip file, unpacked.
std::string ReadGzipTestFile(const std::string& path);
// The assertion reports in the user's cache folder (the tests' own home), the newest last; and the
// newest one's path (empty when there is none). RemoveAssertReports deletes them all.
std::vector<std::string> AssertReportFiles();
std::string NewestAssertReport();
void RemoveAssertReports();

// A user locale that writes "1.234,5", for both character widths.
std::locale CommaLocale();
// ',' as the preferences' decimal point (and no other change) for the life of the object.
class StCommaDecimalPoint {
public:
    StCommaDecimalPoint();
    ~StCommaDecimalPoint();
    StCommaDecimalPoint(const StCommaDecimalPoint&) = delete;
    StCommaDecimalPoint& operator=(const StCommaDecimalPoint&) = delete;
};

// The locales a desktop is run under in the tests: "C" and the two comma-decimal locales the test
// set-up generates (tools/locales.sh).
extern const char* const kTestLocales[3];
// The named locale as a person's desktop has it, for the life of the object: the process's locale
// (as the program takes its environment's at start), the C++ global locale and the preferences'
// locale, with the preferences there. A locale the machine lacks fails the test that asks for it,
// naming the locale, and leaves everything as it was.
class StDesktopLocale {
public:
    explicit StDesktopLocale(const char* name);
    ~StDesktopLocale();
    StDesktopLocale(const StDesktopLocale&) = delete;
    StDesktopLocale& operator=(const StDesktopLocale&) = delete;
    bool Present() const { return fPresent; }

private:
    std::locale fGlobal;
    std::locale fApp;
    std::string fProcess;
    bool fPrefsExisted = false;
    bool fPresent = false;
};
