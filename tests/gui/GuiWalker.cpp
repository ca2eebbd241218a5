// The walk's steps and the laws checked after each.
#include "GuiWalker.h"

#include "GuiShellFixture.h"
#include "GuiWalkWindows.h"
#include "PseudoTerminal.h"

#include "Linux/gtk/LXClipboard.h"
#include "Linux/gtk/LXImageLoader.h"
#include "Linux/gtk/LXLiveReadoutManager.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXScrollBar.h"
#include "Linux/gtk/LXShellResponders.h"
#include "app/GDocument.h"
#include "app/GReplayWindow.h"
#include "app/SUndoRecord.h"
#include "collect/brain/GKDXBrainMessages.h"
#include "core/GAssertReport.h"
#include "core/GFileChooser.h"
#include "core/GHelpTopics.h"
#include "core/GProgressMonitor.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/OSClipboard.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GSerialDevice.h"
#include "devices/GUSBDevices.h"
#include "page/GPageClipboard.h"

#include <gtk/gtk.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// The serial ports the walk's program lists: a folder of the walk's own, in which one port is a
// line with nothing answering on it (as a serial port with no device plugged in), and a kernel tree
// of the walk's own in which no port hangs below a USB-serial adapter. The machine's own ports, which
// other programs and other walks open and hold, are never listed, so that the same seed walks the
// same steps whatever else runs beside it. The line takes what the program writes and sends nothing.
class GuiWalkPorts {
public:
    explicit GuiWalkPorts(const std::string& folder) {
        namespace fs = std::filesystem;
        const std::string ports = folder + "/ports", sysfs = folder + "/sysfs";
        fs::remove_all(ports);
        fs::remove_all(sysfs);
        fs::create_directories(ports);
        fs::create_directories(sysfs);
        std::string slave;
        // A name past the legacy ports the kernel lists (and may mark as having no UART).
        if (OpenPseudoTerminal(&fMaster, &fSlave, &slave) && MakePseudoTerminalRaw(fSlave))
            fs::create_symlink(slave, ports + "/ttyS40");
        fPreviousFolder = OSSetSerialPortFolder(ports);
        fPreviousSysfs = SetUSBSerialSysfsRoot(sysfs);
        fPreviousResponder = SetPortNamesResponder(nullptr);
        if (fMaster >= 0)
            fDrain = std::thread([this] { Drain(); });
    }
    ~GuiWalkPorts() {
        fStop = true;
        if (fDrain.joinable())
            fDrain.join();
        SetPortNamesResponder(fPreviousResponder);
        SetUSBSerialSysfsRoot(fPreviousSysfs);
        OSSetSerialPortFolder(fPreviousFolder);
        if (fMaster >= 0)
            close(fMaster);
        if (fSlave >= 0)
            close(fSlave);
    }
    GuiWalkPorts(const GuiWalkPorts&) = delete;
    GuiWalkPorts& operator=(const GuiWalkPorts&) = delete;

private:
    void Drain() {
        char bytes[4096];
        while (!fStop) {
            pollfd watched{fMaster, POLLIN, 0};
            if (poll(&watched, 1, 20) > 0 && (watched.revents & POLLIN) != 0)
                while (read(fMaster, bytes, sizeof bytes) > 0) {
                }
        }
    }

    int fMaster = -1;
    int fSlave = -1; // held, so that the line stays up while the program has it closed
    std::string fPreviousFolder, fPreviousSysfs;
    PortNamesResponder fPreviousResponder;
    std::atomic<bool> fStop{false};
    std::thread fDrain;
};

namespace {

// Commands a walk never gives: quitting ends the program, the Debug menu's failure-report test fails
// a check on purpose, and the others act on connected devices, of which there are none.
const std::set<std::string> kNeverGiven = {"Quit", "DTS1", "DTRC", "ToLg", "OXTe", "ExCo", "EDiA"};

GuiWalker* gWalker = nullptr;

// The text with each element of the names emptied (keep) or taken out with its line (drop); by plain
// search, as documents of many rows are compared too.
std::wstring WithElements(const std::wstring& text, const std::vector<std::wstring>& names, bool keep) {
    std::wstring out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        size_t next = std::wstring::npos;
        const std::wstring* found = nullptr;
        for (const std::wstring& name : names)
            if (const size_t here = text.find(L"<" + name + L">", at); here < next) {
                next = here;
                found = &name;
            }
        if (found == nullptr) {
            out.append(text, at, std::wstring::npos);
            break;
        }
        const std::wstring close = L"</" + *found + L">";
        const size_t end = text.find(close, next);
        if (end == std::wstring::npos) {
            out.append(text, at, std::wstring::npos);
            break;
        }
        if (keep) {
            out.append(text, at, next - at);
            out += L"<" + *found + L">" + close;
            at = end + close.size();
        } else {
            const size_t lineStart = text.rfind(L'\n', next);
            const size_t from = lineStart == std::wstring::npos || lineStart < at ? next : lineStart + 1;
            out.append(text, at, from - at);
            at = end + close.size();
            if (at < text.size() && text[at] == L'\n')
                ++at;
        }
    }
    return out;
}

// The markup with what differs between two saves of the same document left out: the file's name and
// the dates.
std::wstring WithoutNameAndDates(const std::wstring& text) {
    return WithElements(
        text, {L"FileName", L"CreationDateTime", L"ModifiedDateTime", L"ApplicationBuildDateTime"}, true);
}

// The markup as Undo and Redo give it back: without a table's cell edit in progress (they end an
// edit rather than open one again, and what the edit held is in the cells), and without the file's
// name, dates and stationery mark, which a save within the step sets and no undo step takes back.
std::wstring WithoutEditInProgress(const std::wstring& text) {
    return WithoutNameAndDates(WithElements(text, {L"TableEditActive", L"Stationery"}, false));
}

// The first line where the texts differ, with the line of the other.
std::string FirstDifference(const std::wstring& expected, const std::wstring& found) {
    std::wistringstream a(expected), b(found);
    std::wstring left, right;
    for (int line = 1;; ++line) {
        const bool moreA = bool(std::getline(a, left)), moreB = bool(std::getline(b, right));
        if (!moreA && !moreB)
            return "the texts differ in their ends of lines";
        if (!moreA || !moreB || left != right)
            return "line " + std::to_string(line) + ": expected '" + WideToUTF8String(moreA ? left : L"") +
                   "', found '" + WideToUTF8String(moreB ? right : L"") + "'";
    }
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

GuiWalker::GuiWalker(uint32_t seed, uint32_t steps, std::string folder)
    : fRandom(seed), fSteps(steps), fFolder(std::move(folder)) {
    gWalker = this;
    StartGtk();
    DeleteAllPendingMessages();
    fPorts = std::make_unique<GuiWalkPorts>(fFolder);
    // The shell's own message boxes, file choosers, dialogs and progress windows, as the program
    // installs them, with the test's back when the walk ends.
    fRestore.push_back([boxes = SetMessageBoxResponder(nullptr), choosers = SetFileChooserResponder(nullptr),
                        dialogs = SetDialogResponder(nullptr), colors = SetColorChooser(nullptr),
                        pump = SetEventPump(nullptr), bell = SetDisplayBell(nullptr),
                        progress = SetProgressWindowHost(nullptr), help = SetHelpPageOpener(nullptr)] {
        SetMessageBoxResponder(boxes);
        SetFileChooserResponder(choosers);
        SetDialogResponder(dialogs);
        SetColorChooser(colors);
        SetEventPump(pump);
        SetDisplayBell(bell);
        SetProgressWindowHost(progress);
        SetHelpPageOpener(help);
    });
    InstallShellResponders();
    InstallScrollBars();
    InstallImageLoader();
    // The test machine prints to files only; a help page or web address finds no browser and says so.
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
    SetHelpPageOpener([](const std::wstring&) {});
    SetDisplayBell([] {});
    fBrowsers = std::make_unique<StReplaceKeyText>(L"IDSX_LINUX_BROWSERS", L"");
    // File choosers are answered by the walk; dialogs run as the shell runs them, noted.
    SetFileChooserResponder(
        [this](const SFileChooserRequest& request) { return AnswerFileChooser(request); });
    SetDialogResponder(
        [this](const std::string& name, std::any record) { return RunDialog(name, std::move(record)); });
    // As the program's start makes them, in its order.
    fWindow = std::make_unique<LXMainWindow>();
    fMenus = std::make_unique<LXMenuManager>(ProgramMenus());
    fReadouts = std::make_unique<LXLiveReadoutManager>();
    fApp = std::make_unique<GApplicationBrain>(fWindow.get());
    fClipboard = std::make_unique<LXClipboard>();
    // The clipboards as a program just started finds them, whatever a walk before this one in the
    // same program copied: Paste offered or not changes the commands the seed chooses among.
    ClearPageClipboard();
    OSClearClipboard();
    OSDataObjectsMarkupToClipboard(L"");
    fEditors = std::make_unique<LXEdit>();
    fAssertions = std::make_unique<StRecordAssertions>();
    fWindow->resize(900, 680);
    fWindow->show();
    // The person at the windows, for the whole walk: a window that opens is never left waiting.
    fWindows = std::make_unique<GuiWalkWindows>(
        GTK_WIDGET(fWindow->gobj()), [this](uint32_t n) { return Draw(n); },
        [this](const std::string& what) { Note(what); });
    // A step that waits on a window of its own loop for long has hung: its steps are printed and the
    // walk ends there, rather than at the test's time limit with nothing said.
    fWatchdog = g_timeout_add_seconds(5, &GuiWalker::Watch, this);
    RunMainLoopFor(300);
}

int GuiWalker::Watch(void* self) {
    auto* walker = static_cast<GuiWalker*>(self);
    if (std::chrono::steady_clock::now() - walker->fStepStarted > std::chrono::seconds(kHungSeconds)) {
        std::fprintf(stderr, "The walk hung for %d s at its last step:\n%s", kHungSeconds,
                     walker->StepsText().c_str());
        std::abort();
    }
    return TRUE;
}

GuiWalker::~GuiWalker() {
    // An edit the last step left open ends while its windows are still answered: a table ending one
    // tells in a message box what a typed cell kept, which nobody would answer once the data go.
    SendAppMessage(GApplicationBrain::kMsgAppEndInPlaceEdits, nullptr);
    Settle();
    g_source_remove(fWatchdog);
    fWindows.reset();
    HideOtherWindows();
    fEditors.reset();
    fClipboard.reset();
    fApp.reset();
    fReadouts.reset();
    fMenus.reset();
    fWindow.reset();
    DeleteAllPendingMessages();
    fBrowsers.reset();
    for (auto restore = fRestore.rbegin(); restore != fRestore.rend(); ++restore)
        (*restore)();
    gWalker = nullptr;
}

void GuiWalker::HideOtherWindows() {
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next)
        if (GTK_WIDGET(item->data) != GTK_WIDGET(fWindow->gobj()) &&
            gtk_widget_get_visible(GTK_WIDGET(item->data)))
            gtk_widget_hide(GTK_WIDGET(item->data));
    g_list_free(windows);
}

uint32_t GuiWalker::Draw(uint32_t count) {
    return count == 0 ? 0 : uint32_t(fRandom() % count);
}

void GuiWalker::Note(const std::string& what) {
    fTaken.push_back("      " + what);
}

// A document of so many rows that writing its markup after each step would take the walk's time.
bool GuiWalker::IsLarge() const {
    GDataWorld* world = fApp->GetDataWorld();
    if (world == nullptr)
        return false;
    for (uint32_t id : GetColumnIDsBelow(world))
        if (const GColumn* column = GetColumnFromID(id); column != nullptr && column->GetNumRows() > 100000)
            return true;
    return false;
}

GDocument* GuiWalker::Document() const {
    return fApp->GetDocument();
}

std::wstring GuiWalker::Markup() const {
    std::wostringstream out;
    // As a save writes it: with what the page shows laid out.
    if (GDocument* document = Document()) {
        document->LayOutShownPage();
        document->WriteToXKDXStream(out);
    }
    return out.str();
}

LXPage* GuiWalker::View() const {
    GDocument* document = Document();
    GPage* page = document != nullptr ? document->GetCurrentPage() : nullptr;
    return page != nullptr ? fWindow->GetPageViews().GetPageView(page) : nullptr;
}

void GuiWalker::Settle(int milliseconds) {
    DeliverAllPendingMessages();
    RunMainLoopFor(std::max(milliseconds, 20));
    // On a loaded machine the time may end before the main loop has run what the step left ready
    // (an idle handler, the view's drawing, which lays boxes out from their text): it runs now, so
    // what the laws compare does not hang on the machine's load.
    for (int turn = 0; turn < 1000 && gtk_events_pending(); ++turn)
        gtk_main_iteration_do(FALSE);
    gdk_window_process_all_updates();
    DeliverAllPendingMessages();
}

SFileChooserAnswer GuiWalker::AnswerFileChooser(const SFileChooserRequest& request) {
    SFileChooserAnswer answer;
    const std::string title = WideToUTF8String(request.title);
    // A file the walk itself chose (its Open and Save steps).
    if (!fPlanned.empty()) {
        answer.response = -5;
        answer.path = UTF8ToWideString(fPlanned.front());
        Note("file chooser '" + title + "' answered " + fPlanned.front());
        fPlanned.pop_front();
        return answer;
    }
    if (Draw(6) == 0) {
        Note("file chooser '" + title + "' cancelled");
        return answer;
    }
    std::string path;
    if (request.kind == EFileChooserKind::kSaveFile) {
        std::string name = request.name.empty() ? "walked" : WideToUTF8String(request.name);
        name = std::filesystem::path(name).filename().string();
        path = fFolder + "/chosen-" + std::to_string(++fChosen) + "-" + name;
    } else if (request.kind == EFileChooserKind::kSelectFolder) {
        path = fFolder + "/";
    } else {
        std::vector<std::string> files = Openable();
        if (files.empty())
            return answer;
        path = files[Draw(uint32_t(files.size()))];
    }
    Note("file chooser '" + title + "' answered " + path);
    answer.response = -5;
    answer.path = UTF8ToWideString(path);
    if (request.kind == EFileChooserKind::kSaveFile && path.size() > 5 &&
        path.substr(path.size() - 5) == ".ckdx")
        fSaved.push_back(path);
    return answer;
}

bool GuiWalker::RunDialog(const std::string& name, std::any record) {
    Note("window " + name);
    return RunShellDialog(name, std::move(record));
}

bool GuiWalker::OpenPath(const std::string& path) {
    // The walk moves on to the next document without saving the one it leaves.
    StScriptMessageBoxes boxes({GTK_RESPONSE_NO});
    fStepStarted = std::chrono::steady_clock::now();
    if (path.empty()) {
        SendMessageToID(kTypeAppBrain, GApplicationBrain::kMsgAppFileNew, nullptr);
        Settle(100);
        return Document() != nullptr;
    }
    GFileRef file(UTF8ToWideString(path));
    std::wstring name;
    const bool opened = Document() != nullptr && Document()->OpenFile(&file, false, name, false);
    Settle(150); // the page view lays the page out
    return opened;
}

bool GuiWalker::Give(const std::string& code) {
    fMenus->UpdateAllMenus();
    const Glib::RefPtr<Gtk::Action> action = fMenus->GetAction(code);
    if (!action || !action->is_sensitive())
        return false;
    action->activate();
    return true;
}

std::vector<std::string> GuiWalker::Openable() const {
    std::vector<std::string> files;
    for (const std::string& file : fOpenable)
        if (file.find("million") == std::string::npos)
            files.push_back(file);
    files.insert(files.end(), fSaved.begin(), fSaved.end());
    return files;
}

std::string GuiWalker::DamagedCopy() {
    const std::vector<std::string> files = Openable();
    if (files.empty())
        return "";
    const std::string source = files[Draw(uint32_t(files.size()))];
    const std::string bytes = ReadAll(source);
    const std::string path = fFolder + "/damaged-" + std::to_string(++fDamaged) + ".ckdx";
    // Cut off somewhere after its first quarter, or with a stretch in its middle overwritten.
    std::string damaged = bytes.substr(0, bytes.size() / 4 + Draw(uint32_t(bytes.size() / 2 + 1)));
    if (Draw(3) == 0 && bytes.size() > 64) {
        damaged = bytes;
        const size_t at = bytes.size() / 4 + Draw(uint32_t(bytes.size() / 2));
        damaged.replace(at, std::min<size_t>(40, damaged.size() - at), std::string(40, '#'));
    }
    std::ofstream(path, std::ios::binary) << damaged;
    return path;
}

std::string GuiWalker::StepsText() const {
    std::string text;
    const size_t shown = 400;
    if (fTaken.size() > shown)
        text += "    ... " + std::to_string(fTaken.size() - shown) + " lines before\n";
    for (size_t i = fTaken.size() > shown ? fTaken.size() - shown : 0; i < fTaken.size(); ++i)
        text += fTaken[i] + "\n";
    return text;
}

std::string GuiWalker::Walk(const std::vector<std::string>& documents, uint32_t last) {
    for (const std::string& document : documents)
        if (!document.empty())
            fOpenable.push_back(document);
    const uint32_t each = std::max<uint32_t>(1, fSteps / std::max<uint32_t>(1, uint32_t(documents.size())));
    // The share of each document comes from the whole walk's steps, so that a walk cut short takes
    // the same steps as far as it goes.
    const uint32_t end = last != 0 ? std::min(last, fSteps) : fSteps;
    uint32_t taken = 0;
    for (size_t d = 0; d < documents.size() && taken < end; ++d) {
        const std::string& document = documents[d];
        if (!document.empty() && document == fMillionRows && !std::filesystem::exists(document))
            WriteMillionRowDocument(document);
        fTaken.push_back("open " + (document.empty() ? std::string("a new document") : document));
        if (!OpenPath(document))
            Note("not opened");
        fLarge = IsLarge();
        if (const std::string finding = Laws("open", L"", {}); !finding.empty())
            return finding;
        // The last document takes what is left; the large one a few steps, each costs by its rows.
        const uint32_t here = d + 1 == documents.size() ? fSteps - taken
                              : fLarge                  ? std::min<uint32_t>(each, 4)
                                                        : each;
        for (uint32_t step = 0; step < here && taken < end; ++step, ++taken) {
            const std::string finding = Step(taken + 1);
            if (!finding.empty())
                return finding + KeptRecent();
        }
        fLarge = false;
    }
    return "";
}

GuiWalker::SUndoMark GuiWalker::UndoMark() const {
    const std::deque<SUndoRecord>& undo = fApp->GetUndoStack();
    return {undo.empty() ? nullptr : &undo.back(), undo.size()};
}

// The undo steps recorded since the mark; -1 when the stack was emptied meanwhile (a document opened).
int GuiWalker::NewUndoSteps(const SUndoMark& mark) const {
    const std::deque<SUndoRecord>& undo = fApp->GetUndoStack();
    if (mark.back == nullptr)
        return int(undo.size());
    // Records keep their places while others are added or dropped at the ends.
    for (size_t i = 0; i < undo.size(); ++i)
        if (&undo[i] == mark.back)
            return int(undo.size() - 1 - i);
    return -1;
}

std::string GuiWalker::Step(uint32_t number) {
    fStepStarted = std::chrono::steady_clock::now();
    fWindows->ClearStuck();
    if (Document() == nullptr || Document()->GetCurrentPage() == nullptr) {
        SendMessageToID(kTypeAppBrain, GApplicationBrain::kMsgAppNewDefaultDataSet, nullptr);
        Settle();
    }
    // The menu tick brings the tool bar up to what the preferences ask within half a second, and the
    // view takes the room that is left, its page following the view's shape. The markup before the
    // step is the one a person sees then, with the view settled, not one the tick changes mid-step.
    fMenus->UpdateAllMenus();
    fMenus->UpdateToolBar();
    Settle();
    fBefore = fLarge ? L"" : Markup();
    if (!fLarge) {
        fRecent.emplace_back(number, fBefore);
        if (fRecent.size() > kRecentKept)
            fRecent.pop_front();
    }
    fMark = UndoMark();
    // A replay or a collection runs, adding rows of its own. Asked of them, not read from Undo
    // greyed: Undo is greyed over an empty undo stack too, as after a replay started on an opened
    // document, and the replay's rows then come between the markup before and a step's undo step.
    fBusyBefore = Busy();
    const uint32_t dice = Draw(100);
    std::string kind;
    fTaken.push_back(std::to_string(number) + ".");
    if (dice < 36) {
        kind = "command";
        Command();
    } else if (dice < 48) {
        kind = "menu";
        ContextMenu();
    } else if (dice < 62) {
        kind = "gesture";
        Drag();
    } else if (dice < 71) {
        kind = "type";
        TypeCell();
    } else if (dice < 75) {
        kind = "browser";
        BrowserRow();
    } else if (dice < 83) {
        kind = "undo";
        fTaken.back() += " Undo";
        Give("Undo");
    } else if (dice < 88) {
        kind = "redo";
        fTaken.back() += " Redo";
        Give("Redo");
    } else if (dice < 95) {
        kind = "save";
        fTaken.back() += " save, open, save";
        Settle();
        if (!fLarge) {
            const std::string finding = SaveOpenSave();
            if (!finding.empty())
                return finding;
        }
    } else {
        kind = "open";
        Open();
    }
    Settle();
    if (!fWindows->Stuck().empty())
        return fWindows->Stuck();
    return Laws(kind, fBefore, fMark);
}

bool GuiWalker::Busy() const {
    bool collecting = false;
    SendMessageToID(kTypeKDXBrain, kMsgKDXIsCollecting, &collecting);
    const GReplayWindow* replay = GetReplayWindow(fApp.get());
    return collecting || (replay != nullptr && replay->IsReplaying());
}

// A press on an unselected object selects it and brings it to the front, which is no undo step: the
// gestures that begin so take the markup before the rest of them from here.
void GuiWalker::Selected() {
    if (NewUndoSteps(fMark) != 0)
        return; // the press itself made an undo step: the markup before it stays the one to give back
    fBefore = fLarge ? L"" : Markup();
    fMark = UndoMark();
    fBusyBefore = Busy();
}

std::string GuiWalker::Laws(const std::string& kind, std::wstring before, const SUndoMark& mark) {
    if (fAssertions->Count() > 0) {
        const SRecordedAssertion& failure = fAssertions->Failures().front();
        return "failed check '" + WideToUTF8String(failure.message) + "' at " + failure.sourceFile + ":" +
               std::to_string(failure.line) + " (" + failure.function + ")";
    }
    if (::testing::Test::HasFailure())
        return "a warning was logged (above)";
    if (fLarge || kind == "undo" || kind == "redo" || kind == "open" || kind == "save")
        return "";
    if (NewUndoSteps(mark) <= 0)
        return "";
    // While a replay or a collection runs Undo is offered to no one, and the rows it adds are no part
    // of the step: the law waits for an Undo a person can give.
    fMenus->UpdateAllMenus();
    if (const Glib::RefPtr<Gtk::Action> undo = fMenus->GetAction("Undo"); !undo || !undo->is_sensitive())
        return "";
    // Undo ends an in-place edit and gives back no edit in progress: the step's edit ends first, as a
    // click elsewhere or a save ends it, and the markup after the step is the one with it ended.
    SendAppMessage(GApplicationBrain::kMsgAppEndInPlaceEdits, nullptr);
    Settle();
    const int added = NewUndoSteps(mark);
    if (added <= 0)
        return "";
    // The step made undo steps: undoing them gives back the markup before it, redoing the markup after.
    // A replay or a collection that ran as the step began added rows after the markup before (and
    // ended before Undo was offered, its data whole): Undo keeps them, so it is not held to that
    // markup, while Redo is held to the markup after, which has every row.
    const std::wstring after = WithoutEditInProgress(Markup());
    before = WithoutEditInProgress(before);
    for (int i = 0; i < added; ++i)
        fApp->DoAppUndo();
    Settle();
    const std::wstring undone = WithoutEditInProgress(Markup());
    if (!fBusyBefore && undone != before)
        return "Undo does not give back the markup before the step: " + FirstDifference(before, undone) +
               Kept({{"before", before}, {"after", after}, {"undone", undone}});
    for (int i = 0; i < added; ++i)
        fApp->DoAppRedo();
    Settle();
    const std::wstring redone = WithoutEditInProgress(Markup());
    if (redone != after)
        return "Redo does not give back the markup after the step: " + FirstDifference(after, redone) +
               Kept({{"before", before}, {"after", after}, {"redone", redone}});
    return Laws("undo", L"", {});
}

// The markups before the steps that led to a finding, kept in the walk's folder: a finding that the
// walk meets only on one timing of the machine is read from them.
std::string GuiWalker::KeptRecent() const {
    if (fRecent.empty())
        return "";
    for (const auto& [number, markup] : fRecent)
        KeepMarkup("before-step-" + std::to_string(number), markup);
    return "; the markups before steps " + std::to_string(fRecent.front().first) + "-" +
           std::to_string(fRecent.back().first) + " kept as " + fFolder + "/finding-before-step-N.xml";
}

// A markup of a finding, written to the walk's folder; answers its path.
std::string GuiWalker::KeepMarkup(const std::string& name, const std::wstring& markup) const {
    const std::string path = fFolder + "/finding-" + name + ".xml";
    std::ofstream(path, std::ios::binary) << WideToUTF8String(markup);
    return path;
}

// The markups of a finding, kept in the walk's folder for a person to compare.
std::string GuiWalker::Kept(const std::vector<std::pair<std::string, std::wstring>>& markups) const {
    std::string text = "; kept as";
    for (const auto& [name, markup] : markups)
        text += " " + KeepMarkup(name, markup);
    return text;
}

std::string GuiWalker::SaveOpenSave() {
    if (Document() == nullptr)
        return "";
    // Saved under a name of its own, opened from it and saved under another, as File > Save As and
    // File > Open do it.
    const std::string stem = fFolder + "/saved-" + std::to_string(++fSaves);
    const std::string first = stem + "-a.ckdx", second = stem + "-b.ckdx";
    fPlanned = {first};
    if (!Give("FSas") || !std::filesystem::exists(first)) {
        Note("not saved");
        fPlanned.clear();
        return "";
    }
    Settle();
    fSaved.push_back(first);
    // An opened document starts on its first page: the person goes back to the page it was saved on.
    const uint32_t page = Document()->GetCurrentPageIndex();
    fPlanned = {first};
    Give("FOpN");
    Settle(150);
    if (Document() != nullptr && Document()->GetCurrentPageIndex() != page) {
        Document()->SetCurrentPageIndex(page, true);
        Settle();
    }
    fPlanned = {second};
    Give("FSas");
    Settle();
    fPlanned.clear();
    if (!std::filesystem::exists(second))
        return "the document opened from " + first + " was not saved again";
    fSaved.push_back(second);
    std::wstring saves[2];
    ReadFileIntoString(UTF8ToWideString(first), &saves[0]);
    ReadFileIntoString(UTF8ToWideString(second), &saves[1]);
    if (WithoutNameAndDates(saves[0]) != WithoutNameAndDates(saves[1]))
        return "saved, opened and saved again, the markup moved: " +
               FirstDifference(WithoutNameAndDates(saves[0]), WithoutNameAndDates(saves[1]));
    return "";
}

void GuiWalker::Command() {
    fMenus->UpdateAllMenus();
    std::vector<Glib::RefPtr<Gtk::Action>> enabled;
    for (const Glib::RefPtr<Gtk::ActionGroup>& group : fMenus->GetUIManager()->get_action_groups())
        for (const Glib::RefPtr<Gtk::Action>& action : group->get_actions()) {
            const std::string name = action->get_name();
            const SMenuCommand* command = FindMenuCommand(UTF8ToWideString(name));
            // Undo and Redo are steps of their own.
            if (!action->is_sensitive() || !action->is_visible() || kNeverGiven.count(name) != 0 ||
                name == "Undo" || name == "Redo" ||
                (command != nullptr &&
                 (command->action == EMenuAction::kNoHandler || command->action == EMenuAction::kSubMenu)))
                continue;
            enabled.push_back(action);
        }
    std::sort(enabled.begin(), enabled.end(),
              [](const auto& a, const auto& b) { return a->get_name() < b->get_name(); });
    if (enabled.empty()) {
        fTaken.back() += " command: none enabled";
        return;
    }
    const Glib::RefPtr<Gtk::Action> action = enabled[Draw(uint32_t(enabled.size()))];
    fTaken.back() += " command " + action->get_name();
    action->activate();
}
