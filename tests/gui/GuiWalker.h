#pragma once
// A seeded walk through the main window as a person drives it: enabled menu commands and tool-bar
// buttons, right-button menus of what lies under a point, drags and clicks on the page, typed cells,
// rows of the data browser, Undo, Redo, Save and Open, with every window that opens answered (one
// control changed, then OK or Cancel). After each step it checks that no check failed, that Undo gives
// back the markup before the step and Redo the markup after it, and that a document saved, opened and
// saved again writes the same markup. The same seed walks the same steps.
#include <any>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

class GuiWalkWindows;
class GuiWalkPorts;
class LXClipboard;
class LXEdit;
class LXLiveReadoutManager;
class LXMainWindow;
class LXMenuManager;
class LXPage;
class GApplicationBrain;
class GDocument;
class StRecordAssertions;
class StReplaceKeyText;
struct SUndoRecord;
struct SFileChooserRequest;
struct SFileChooserAnswer;
typedef struct _GtkWidget GtkWidget;

class GuiWalker {
public:
    GuiWalker(uint32_t seed, uint32_t steps, std::string folder);
    ~GuiWalker();
    GuiWalker(const GuiWalker&) = delete;
    GuiWalker& operator=(const GuiWalker&) = delete;

    // Walks the steps over the documents in turn, each opened from its file; an empty path starts a
    // new, empty document. A last step other than 0 ends the walk after that step, its laws checked:
    // the steps before it are the ones the whole walk takes. Answers the finding that stopped the
    // walk, empty when there was none.
    std::string Walk(const std::vector<std::string>& documents, uint32_t last = 0);
    // The steps taken so far, one a line, numbered.
    std::string StepsText() const;

    // What the walker's windows need of it (called from the timer that answers them).
    uint32_t Draw(uint32_t count);
    void Note(const std::string& what);
    SFileChooserAnswer AnswerFileChooser(const SFileChooserRequest& request);
    bool RunDialog(const std::string& name, std::any record);

    // Builds the document that holds every kind of page object, data set and column option, saved to
    // the path. The one with a million rows in a table and a graph is written to its path when the
    // walk reaches it: a walk that ends before it spends nothing on it.
    void WriteEveryKindDocument(const std::string& path);
    void WriteMillionRowDocumentWhenReached(const std::string& path) { fMillionRows = path; }

private:
    // Where the undo stack stood before a step.
    struct SUndoMark {
        const SUndoRecord* back = nullptr;
        size_t size = 0;
    };
    static constexpr int kHungSeconds = 120;
    static int Watch(void* self);
    std::string Step(uint32_t number);
    std::string Laws(const std::string& kind, std::wstring before, const SUndoMark& mark);
    std::string SaveOpenSave();
    std::string Kept(const std::vector<std::pair<std::string, std::wstring>>& markups) const;
    std::string KeptRecent() const;
    std::string KeepMarkup(const std::string& name, const std::wstring& markup) const;
    static constexpr size_t kRecentKept = 24;
    SUndoMark UndoMark() const;
    int NewUndoSteps(const SUndoMark& mark) const;
    void WriteMillionRowDocument(const std::string& path);
    bool OpenPath(const std::string& path);
    // Carries out the command as its menu item does, when it is enabled.
    bool Give(const std::string& code);
    void Selected();
    bool Busy() const; // a replay or a collection runs
    void Did(const std::string& what) { fTaken.back() += " " + what; }
    void Command();
    void ContextMenu();
    void Drag();
    void TypeCell();
    void BrowserRow();
    void Open();
    void Settle(int milliseconds = 0);
    void HideOtherWindows();
    LXPage* View() const;
    std::wstring Markup() const;
    std::string DamagedCopy();
    std::vector<std::string> Openable() const;
    GDocument* Document() const;
    bool IsLarge() const;

    std::mt19937 fRandom;
    uint32_t fSteps;
    std::string fFolder;
    std::vector<std::string> fTaken;
    std::vector<std::string> fSaved;    // documents the walk wrote
    std::vector<std::string> fOpenable; // fixtures and the documents built for the walk
    std::string fMillionRows;           // written once the walk reaches it
    std::wstring fBefore;               // the markup before the step's undoable part
    SUndoMark fMark;                    // and the undo stack then
    // The markups before the last few steps, kept with a finding to show where it began.
    std::deque<std::pair<uint32_t, std::wstring>> fRecent;
    bool fBusyBefore = false;         // a replay or a collection ran as the step began
    std::deque<std::string> fPlanned; // the answers of the next file choosers
    bool fLarge = false;              // the document is too large for the markup laws
    uint32_t fDamaged = 0;
    uint32_t fChosen = 0;
    uint32_t fSaves = 0;
    std::unique_ptr<GuiWalkPorts> fPorts; // outlives the program's objects, whose sources hold its line
    std::unique_ptr<LXMainWindow> fWindow;
    std::unique_ptr<LXMenuManager> fMenus;
    std::unique_ptr<LXLiveReadoutManager> fReadouts;
    std::unique_ptr<GApplicationBrain> fApp;
    std::unique_ptr<LXClipboard> fClipboard;
    std::unique_ptr<LXEdit> fEditors;
    std::unique_ptr<StRecordAssertions> fAssertions;
    std::unique_ptr<StReplaceKeyText> fBrowsers;
    std::unique_ptr<GuiWalkWindows> fWindows;
    std::chrono::steady_clock::time_point fStepStarted = std::chrono::steady_clock::now();
    unsigned fWatchdog = 0;
    std::vector<std::function<void()>> fRestore;
};
