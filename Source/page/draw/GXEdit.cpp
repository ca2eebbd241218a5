// The in-place text editor and its built-in platform part, which keeps each editor's text in memory.
#include "page/draw/GXEdit.h"

#include "core/GProgressMonitor.h"

#include <algorithm>
#include <map>

namespace {

// Runs in-place text editors through a replaceable platform part, with an in-memory one used when
// none is installed. Each open GXEdit holds a platform handle, and handle 0 means closed. The
// platform owns the text and selection; the editor owns the style runs and brings them into line
// with the text through SyncRuns before it reads or changes them. Events travel the other way,
// from the platform through the Pass methods to the editor's handlers. A list of open editors lets
// page elements move, show or hide the editors they own.
class MemoryEditPlatform : public GXEditPlatform {
public:
    uintptr_t CreateEdit(GXEdit& edit, const GRect& /*rect*/, const std::wstring& text,
                         int32_t /*kind*/) override {
        // Counts up from 1, so 0 stays free to mean "no editor", and a disposed handle is not
        // given out again.
        const uintptr_t handle = ++fLast;
        fTexts[handle] = text;
        fEdits[handle] = &edit;
        return handle;
    }
    void DisposeEdit(uintptr_t handle) override {
        fTexts.erase(handle);
        fSelections.erase(handle);
        fEdits.erase(handle);
    }
    std::wstring GetText(uintptr_t handle) override {
        const auto found = fTexts.find(handle);
        return found == fTexts.end() ? std::wstring() : found->second;
    }
    void SetText(uintptr_t handle, const std::wstring& text) override {
        const auto found = fTexts.find(handle);
        // Setting the text it already has notifies nobody, so a change handler that writes the
        // same text back does not set off another round.
        if (found == fTexts.end() || found->second == text)
            return;
        // Stored before the notification, so that a handler reading the text gets the new one.
        found->second = text;
        const auto edit = fEdits.find(handle);
        if (edit != fEdits.end())
            edit->second->PassTextChanged();
    }
    // Kept as given, without clamping; a negative end is only resolved when the selection is read.
    void SetSelection(uintptr_t handle, int32_t start, int32_t end) override {
        if (fTexts.count(handle) != 0)
            fSelections[handle] = {start, end};
    }
    void GetSelection(uintptr_t handle, int32_t& start, int32_t& end) override {
        const auto found = fSelections.find(handle);
        start = found == fSelections.end() ? 0 : found->second.first;
        end = found == fSelections.end() ? 0 : found->second.second;
        // A negative end means the end of the text as it is now: after selecting all of "abc" this
        // gives 0 to 3, and 0 to 5 once the text has five characters.
        if (end < 0)
            end = static_cast<int32_t>(GetText(handle).size());
    }

    // Returns 1 for a command it accepts and 0 for one it does not know or for an unknown handle.
    // Of the accepted ones only 24 changes anything here.
    int32_t HandleEditCommand(uintptr_t handle, int32_t commandID) override {
        if (fTexts.count(handle) == 0)
            return 0;
        switch (commandID) {
        case 24:
            SetSelection(handle, 0, -1);
            return 1;
        case 13:
        case 14:
        case 15:
        case 21:
            return 1;
        default:
            return 0;
        }
    }

private:
    uintptr_t fLast = 0;
    std::map<uintptr_t, std::wstring> fTexts;
    std::map<uintptr_t, std::pair<int32_t, int32_t>> fSelections;
    std::map<uintptr_t, GXEdit*> fEdits;
};

MemoryEditPlatform gMemoryPlatform;
GXEditPlatform* gPlatform = nullptr;

// The open editors, in the order they were opened (GUI thread only).
std::vector<GXEdit*>& OpenEdits() {
    // Built on the first call, so it exists whatever the order in which file-level objects are
    // constructed.
    static std::vector<GXEdit*> edits;
    return edits;
}

GXEditPlatform& Platform() {
    return gPlatform != nullptr ? *gPlatform : gMemoryPlatform;
}

} // namespace

// Platform() looks this pointer up on each call and a handle means something only to the platform
// that made it, so switch while no editor is open. Null selects the in-memory platform. The
// pointer is not owned, and the previous one is returned so that the caller can put it back.
GXEditPlatform* SetEditPlatform(GXEditPlatform* platform) {
    GXEditPlatform* previous = gPlatform;
    gPlatform = platform;
    return previous;
}

GXEditPlatform* GetEditPlatform() {
    return gPlatform;
}

// The open list and the in-memory platform keep plain pointers to the editor, so it must leave
// both before it goes.
GXEdit::~GXEdit() {
    OSDisposeEdit();
}

void GXEdit::OSCreateEdit(const GRect& rect, const std::wstring& text) {
    // Opening an open editor closes it first, which keeps it in the open list once and with a
    // single handle.
    OSDisposeEdit();
    // Set before the platform is called, which receives this editor and can ask it things. The
    // handle is still 0 during that call, so the text and selection calls find the editor closed.
    fRect = rect;
    fShown = true;
    fHandle = Platform().CreateEdit(*this, rect, text, fKind);
    OpenEdits().push_back(this);
}

void GXEdit::OSDisposeEdit() {
    if (fHandle == 0)
        return;
    auto& edits = OpenEdits();
    edits.erase(std::remove(edits.begin(), edits.end(), this), edits.end());
    Platform().DisposeEdit(fHandle);
    fHandle = 0;
}

// The placement function is asked for the rectangle whenever FollowOwner runs; an editor without
// one stays where it is.
void GXEdit::SetOwner(GXPageElement* owner, std::function<GRect()> placement) {
    fOwner = owner;
    fPlacement = std::move(placement);
}

void GXEdit::PlaceNative() {
    if (fHandle != 0)
        Platform().SetEditBounds(fHandle, fRect, fShown);
}

// A closed editor does not remember the rectangle, as OSCreateEdit sets its own. An unchanged one
// is not sent to the platform again.
void GXEdit::OSSetBounds(const GRect& rect) {
    if (fHandle == 0 || rect.IsEqual(fRect))
        return;
    fRect = rect;
    PlaceNative();
}

void GXEdit::OSSetShown(bool shown) {
    if (fHandle == 0 || shown == fShown)
        return;
    fShown = shown;
    PlaceNative();
}

void GXEdit::FollowOwner(const GXPageElement* owner) {
    // Placing an editor may not open or close one, but the list is copied all the same.
    const std::vector<GXEdit*> edits = OpenEdits();
    // The null test matters: editors without an owner hold a null pointer and would otherwise all
    // match a null argument.
    for (GXEdit* edit : edits)
        if (owner != nullptr && edit->fOwner == owner && edit->fPlacement)
            edit->OSSetBounds(edit->fPlacement());
}

// Touches only editors marked to hide with their owner; OSSetShown skips those already in the
// wanted state.
void GXEdit::ShowForOwner(const GXPageElement* owner, bool shown) {
    const std::vector<GXEdit*> edits = OpenEdits();
    for (GXEdit* edit : edits)
        if (owner != nullptr && edit->fOwner == owner && edit->fHidesWithOwner)
            edit->OSSetShown(shown);
}

std::wstring GXEdit::OSGetText() const {
    return fHandle == 0 ? std::wstring() : Platform().GetText(fHandle);
}

void GXEdit::OSSetText(const std::wstring& text) {
    if (fHandle != 0)
        Platform().SetText(fHandle, text);
}

void GXEdit::OSSetSelection(int32_t start, int32_t end) {
    if (fHandle != 0)
        Platform().SetSelection(fHandle, start, end);
}

void GXEdit::OSGetSelection(int32_t& start, int32_t& end) const {
    // Gives a closed editor the empty selection 0 to 0 rather than leaving the caller's variables
    // unset.
    start = end = 0;
    if (fHandle != 0)
        Platform().GetSelection(fHandle, start, end);
}

void GXEdit::PassKey(int32_t code) {
    // While long work runs the editor's keys are refused as the commands are: a key that ends the
    // edit would store the text in what the work reads. The text stays in the editor, stored once the
    // edit ends after the work.
    if (fKeyHandler && !GProgressMonitor::IsAnyMonitorShown())
        fKeyHandler(code);
}

void GXEdit::PassLineFeedInserted() {
    if (fLineFeedHandler && !GProgressMonitor::IsAnyMonitorShown())
        fLineFeedHandler();
}

// The string is moved from only when the handler is called; when there is none, or long work runs,
// the caller's text is left as it was.
void GXEdit::PassLongText(std::string&& utf8) {
    if (fLongTextHandler && !GProgressMonitor::IsAnyMonitorShown())
        fLongTextHandler(std::move(utf8));
}

// Unlike keys, changes are passed on during long work too, since the text has already changed.
void GXEdit::PassTextChanged() {
    if (fChangeHandler)
        fChangeHandler();
}

int32_t GXEdit::OSHandleEditMenuMessage(int32_t commandID) {
    if (fHandle == 0)
        return 0;
    // Styled editors try their own copy and paste first. After a successful CopyStyledSelection,
    // 13 also sends 21 to the platform, while 14 stops there. If the styled step returns false,
    // the command goes to the platform unchanged.
    if (fKind != 0) {
        if ((commandID == 13 || commandID == 14) && CopyStyledSelection()) {
            if (commandID == 13)
                Platform().HandleEditCommand(fHandle, 21);
            return 1;
        }
        if (commandID == 15 && PasteStyledText())
            return 1;
    }
    return Platform().HandleEditCommand(fHandle, commandID);
}

// ---- Styled text.

void GXEdit::ShowRuns() {
    if (fHandle != 0)
        Platform().ShowStyleRuns(fHandle, fStyled);
}

// The platform changes the text without touching the runs, so the change is found by comparing the
// text with the one the runs were made for. It is treated as one replaced stretch, and each run's
// ends are moved to fit.
void GXEdit::SyncRuns() {
    const std::wstring now = OSGetText();
    if (now == fStyled.m_text)
        return;
    const std::wstring& old = fStyled.m_text;
    // The changed stretch: what lies between the common beginning and the common end.
    size_t prefix = 0;
    while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix])
        ++prefix;
    // Stops short of the common beginning so that the two never overlap. From "aa" to "aaa" the
    // beginning takes 2 characters and the suffix must be 0, which makes the change an insertion
    // at 2.
    size_t suffix = 0;
    while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
           old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    const size_t oldChangeEnd = old.size() - suffix;
    const size_t newChangeEnd = now.size() - suffix;
    // Runs 0-2 and 2-4 over "abcd" that becomes "abXcd": prefix 2, old change end 2, new change
    // end 3. The first run's end moves from 2 to 3 and takes in the X; the second's end moves from
    // 4 to 5, and its start stays at 2 until the loop below corrects it.
    const auto move = [&](uint32_t position, bool isEnd) -> uint32_t {
        if (position <= prefix && !(isEnd && position == prefix && prefix > 0))
            return position;
        if (position >= oldChangeEnd && position > prefix)
            return static_cast<uint32_t>(position - oldChangeEnd + newChangeEnd);
        // Inside the change, or the end at its start: the new characters join the run before them.
        return static_cast<uint32_t>(isEnd ? newChangeEnd : prefix);
    };
    std::vector<GStyleRun> runs;
    for (GStyleRun run : fStyled.m_runs) {
        run.m_start = move(run.m_start, false);
        run.m_end = move(run.m_end, true);
        // Keeps the runs from overlapping: in the example the second run's start goes from 2 to 3,
        // the end of the first. A run left without characters is dropped next.
        if (!runs.empty())
            run.m_start = std::max(run.m_start, runs.back().m_end);
        if (run.m_end > run.m_start)
            runs.push_back(run);
    }
    // The name old refers to this same string, so the comparison must be finished before it is
    // overwritten.
    fStyled.m_text = now;
    fStyled.m_runs.swap(runs);
    // Emptying the text drops the runs, so what is typed afterwards starts again in the default
    // font.
    if (fStyled.m_runs.empty() && !now.empty())
        fStyled.m_runs.emplace_back(0, static_cast<uint32_t>(now.size()), fDefaultFont);
    if (!fStyled.m_runs.empty())
        fStyled.m_runs.front().m_start = 0;
    fStyled.ExtendLastRun();
}

void GXEdit::OSSetStyledText(const GStyledText& text) {
    if (fHandle == 0)
        return;
    // Set before the text goes to the platform: a change handler that asks for the styled text
    // then finds matching text and the new runs, not old runs stretched over the new text.
    fStyled = text;
    Platform().SetText(fHandle, text.m_text);
    ShowRuns();
}

GStyledText GXEdit::OSGetStyledText() {
    if (fHandle == 0)
        return GStyledText();
    SyncRuns();
    return fStyled;
}

void GXEdit::OSInsertText(const std::wstring& text) {
    if (fHandle == 0)
        return;
    // Takes in earlier typing first; otherwise it and the insertion would be compared as one
    // larger change and runs between them could lose their font.
    SyncRuns();
    int32_t start = 0, end = 0;
    OSGetSelection(start, end);
    std::wstring now = OSGetText();
    const size_t size = now.size();
    // The selection may come in either order and lie outside the text; a start past the end would
    // make replace throw. With "hello", selection 4 to 1 and "X" inserted, from is 1 and to is 4,
    // giving "hXo" and the caret at 2.
    const size_t from = std::min<size_t>(static_cast<size_t>(std::max(0, std::min(start, end))), size);
    const size_t to = std::min<size_t>(static_cast<size_t>(std::max(0, std::max(start, end))), size);
    now.replace(from, to - from, text);
    Platform().SetText(fHandle, now);
    SyncRuns();
    const auto caret = static_cast<int32_t>(from + text.size());
    Platform().SetSelection(fHandle, caret, caret);
}

// Answers for the first selected character only, so a mixed selection reports the font it begins
// with. A caret at 2 between runs 0-2 and 2-4 reports the second run, and one behind the last
// character the last run. The size, style and colour queries below all read from here.
GFontSpec GXEdit::SelectionFont() {
    SyncRuns();
    int32_t start = 0, end = 0;
    OSGetSelection(start, end);
    const auto position = static_cast<uint32_t>(std::max(0, std::min(start, end)));
    for (const GStyleRun& run : fStyled.m_runs)
        if (run.m_start <= position && position < run.m_end)
            return run.m_font;
    return fStyled.m_runs.empty() ? fDefaultFont : fStyled.m_runs.back().m_font;
}

int32_t GXEdit::OSGetSelectionFontSize() {
    return SelectionFont().m_size;
}

bool GXEdit::OSIsSelectionBold() {
    return SelectionFont().m_styles[GFontSpec::kStyleBold];
}

bool GXEdit::OSIsSelectionItalic() {
    return SelectionFont().m_styles[GFontSpec::kStyleItalic];
}

bool GXEdit::OSIsSelectionUnderlined() {
    return SelectionFont().m_styles[GFontSpec::kStyleUnderline];
}

GXColor GXEdit::OSGetSelectionFontColor() {
    return SelectionFont().m_color;
}

// Splits the runs at the selection's ends, changes the pieces inside it and joins equal neighbours
// again. An empty selection changes nothing, not even the font of what is typed next.
void GXEdit::OSHandleStyleMessages(int32_t messageID, const GXColor& color, int32_t size) {
    if (fHandle == 0)
        return;
    SyncRuns();
    int32_t start = 0, end = 0;
    OSGetSelection(start, end);
    const auto length = static_cast<uint32_t>(fStyled.m_text.size());
    const uint32_t from = std::min(length, static_cast<uint32_t>(std::max(0, std::min(start, end))));
    const uint32_t to = std::min(length, static_cast<uint32_t>(std::max(0, std::max(start, end))));
    if (from >= to)
        return;
    // The runs split at the selection's ends, so that the selection is made of whole runs.
    std::vector<GStyleRun> runs;
    for (const GStyleRun& run : fStyled.m_runs) {
        // The cuts rise from the run's start to its end, and empty pieces are skipped. A run 0-10
        // with selection 3-6 gives 0-3, 3-6 and 6-10; a run 8-12 outside it gives 8, 8, 8, 12 and
        // stays whole.
        uint32_t cuts[4] = {run.m_start, std::clamp(from, run.m_start, run.m_end),
                            std::clamp(to, run.m_start, run.m_end), run.m_end};
        for (int i = 0; i < 3; ++i)
            if (cuts[i + 1] > cuts[i])
                runs.emplace_back(cuts[i], cuts[i + 1], run.m_font);
    }
    // Stays at -1 for messages that set a value, the colour or the size, rather than switch a
    // style on or off.
    int style = -1;
    if (messageID == 28)
        style = GFontSpec::kStyleBold;
    else if (messageID == 29)
        style = GFontSpec::kStyleItalic;
    else if (messageID == 30)
        style = GFontSpec::kStyleUnderline;
    // A style is taken off only when the whole selection has it; a half-bold selection becomes all
    // bold, and plain the next time. This is settled before the loop that changes the runs, so
    // that every piece gets the same answer.
    bool allHave = true;
    if (style >= 0)
        for (const GStyleRun& run : runs)
            if (run.m_start >= from && run.m_end <= to)
                allHave = allHave && run.m_font.m_styles[style];
    for (GStyleRun& run : runs) {
        if (run.m_start < from || run.m_end > to)
            continue;
        if (style >= 0)
            run.m_font.m_styles[style] = !allHave;
        else if (messageID == 31)
            run.m_font.m_color = color;
        else if (messageID == 32 && size > 0)
            run.m_font.m_size = size;
    }
    // Neighbours in the same font join again.
    std::vector<GStyleRun> joined;
    for (const GStyleRun& run : runs) {
        // Without joining, each change would leave more splits behind. Making 3-6 of a plain run
        // 0-10 bold and then plain again ends as the single run 0-10.
        if (!joined.empty() && joined.back().m_end == run.m_start && joined.back().m_font == run.m_font)
            joined.back().m_end = run.m_end;
        else
            joined.push_back(run);
    }
    fStyled.m_runs.swap(joined);
    ShowRuns();
}
