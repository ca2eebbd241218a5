#pragma once
// What the autosave tests share: the user's autosave folder and its files, pairs of copies that are
// gone, data sets worth recovering and their text.
#include "DocumentTestSupport.h"

#include "Linux/LXWindowServices.h"
#include "app/GApplicationBrain.h"
#include "app/GAutoSavePair.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace autosave_test {

namespace fs = std::filesystem;

inline std::string Narrow(const std::wstring& text) {
    return WideToUTF8String(text);
}

inline std::string AutoSavePath(GApplicationBrain& app) {
    return Narrow(app.GetAutoSaveFileRef().GetPathName());
}

inline std::string Folder() {
    return GAutoSavePair::Folder();
}

// The file names in the folder, sorted.
inline std::set<std::string> FolderEntries(const std::string& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.insert(it->path().filename().string());
    return names;
}

// The autosave folder's names, without the lock file of the running copy (which holds it to its end).
inline std::set<std::string> PairFiles(GApplicationBrain& app) {
    std::set<std::string> names = FolderEntries(Folder());
    names.erase(fs::path(AutoSavePath(app) + ".lock").filename().string());
    return names;
}

inline void RemoveAutoSaveFiles() {
    const std::string folder = Folder();
    for (const std::string& name : FolderEntries(folder))
        fs::remove_all(folder + name);
}

// The name the pair of another copy, of the writer given, takes in the folder.
inline std::string PairOf(const std::string& writer) {
    return Folder() + GAutoSavePair::DocumentName("AutoSaveRecovery.ckdx", writer);
}

// Turns the running copy's pair into the pair of a copy that is gone (its document, companion and
// record under the writer's name, with a lock file nobody holds); answers that document's path.
inline std::string LeaveAsGone(GApplicationBrain& app, const std::string& writer) {
    const std::string own = AutoSavePath(app);
    const std::string gone = PairOf(writer);
    for (const char* suffix : {"", ".bin", ".info"})
        if (fs::exists(own + suffix))
            fs::rename(own + suffix, gone + suffix);
    const int fd = ::open((gone + ".lock").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    return gone;
}

// Holds a pair's lock, as its live writer does.
class StHoldLock {
public:
    explicit StHoldLock(const std::string& document)
        : fDescriptor(::open((document + ".lock").c_str(), O_RDONLY | O_CLOEXEC)) {
        if (fDescriptor >= 0)
            ::flock(fDescriptor, LOCK_EX);
    }
    ~StHoldLock() {
        if (fDescriptor >= 0)
            ::close(fDescriptor);
    }
    StHoldLock(const StHoldLock&) = delete;
    StHoldLock& operator=(const StHoldLock&) = delete;
    bool Held() const { return fDescriptor >= 0; }

private:
    int fDescriptor;
};

// While alive, a main window that shows the title it is given and runs as many modal dialogs as the
// test says.
class StMainWindow : public LXWindowServices {
public:
    StMainWindow() : fPrevious(GetWindowServices()) { SetWindowServices(this); }
    ~StMainWindow() override { SetWindowServices(fPrevious); }
    StMainWindow(const StMainWindow&) = delete;
    StMainWindow& operator=(const StMainWindow&) = delete;

    GRect GetWindowRect() const override { return GRect(); }
    bool IsMaximized() const override { return false; }
    GIntRect GetScreenRect() const override { return GIntRect(0, 0, 1000, 800); }
    void Maximize() override {}
    void Resize(int32_t, int32_t) override {}
    void Move(int32_t, int32_t) override {}
    bool SetCursorType(uint32_t) override { return true; }
    bool IsTrackingMouse() const override { return false; }
    bool HasDrawRested() const override { return true; }
    int32_t GetModalDialogCount() const override { return modalDialogs; }
    bool IsPrinting() const override { return false; }
    void QuitMainLoop() override {}
    void SetTitle(const std::string& utf8Title) override { title = utf8Title; }

    int32_t modalDialogs = 0;
    std::string title;

private:
    LXWindowServices* fPrevious;
};

// Runs the main loop, its timers and the message pump, as the shell does, until done() or the time
// is up; answers done() (AutoSaveTestSupport.cpp).
bool RunMainLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

// A data set of two columns; rows grow with the variant so that the two states differ in every way.
inline void BuildDataSet(GApplicationBrain& app, const std::wstring& name, int rows, double slope) {
    GDataSet* set = app.GetDataWorld()->CreateDataSet(name);
    GColumn* x = set->AddNewColumn(L"X", L"x", L"", false, true);
    GColumn* y = set->AddNewColumn(L"Y", L"y", L"", false, true);
    for (int i = 0; i < rows; ++i) {
        x->AppendValue(i);
        y->AppendValue(slope * i + 1);
    }
    app.GetDocument()->SetModified(true);
}

// The data set and its cells as text, for comparing recovered states.
inline std::wstring DataText(GApplicationBrain& app) {
    std::wstring text;
    for (GStdObject* child : app.GetDataWorld()->GetChildList()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set == nullptr)
            continue;
        text += set->GetName() + L":";
        for (uint32_t id : set->GetColumnIDs(true)) {
            const GColumn* column = GetColumnFromID(id);
            text += L"[" + std::to_wstring(column->GetNumRows()) + L"]";
            for (const GCell& cell : column->GetCells())
                text += std::to_wstring(cell.m_cellValue) + L",";
        }
    }
    return text;
}

// The world of an autosave test: the application on a clock fixed at its start, its queue delivered
// and no autosave files of earlier tests left.
class AutoSaveWorld : public ::testing::Test {
protected:
    StFixedClock fClock{1700000000};
    GApplicationBrain fApp;
    void SetUp() override {
        DeliverAllPendingMessages();
        RemoveAutoSaveFiles();
    }
};

} // namespace autosave_test
