#pragma once
// The in-place text editor of page objects (an axis limit typed over the axis, for example): a
// native one-line entry that the platform creates over a rectangle of the page, and disposes of when
// the edit ends. While long work holds the commands, the keys and line feeds the native editor
// passes on are refused as the commands are.
//
// The native part is reached through an installable platform part. Until the shell installs its
// own, the built-in part keeps the text in memory: tests type into it with SetText, as the user would
// into the native entry (a changed text is passed on as the native entry passes it).
//
// GUI thread only.

#include "core/GFontSpec.h"
#include "core/GRect.h"
#include "core/GStyledText.h"

#include <cstdint>
#include <functional>
#include <string>

class GXEdit;
class GXPageElement;

class GXEditPlatform {
public:
    virtual ~GXEditPlatform() = default;
    // A new native editor for the edit over the rectangle (page units on the current page), showing
    // the text; its handle (not 0). The native editor passes its keys and line feeds to the edit.
    virtual uintptr_t CreateEdit(GXEdit& edit, const GRect& rect, const std::wstring& text, int32_t kind) = 0;
    virtual void DisposeEdit(uintptr_t handle) = 0;
    virtual std::wstring GetText(uintptr_t handle) = 0;
    virtual void SetText(uintptr_t handle, const std::wstring& text) = 0;
    // Selects the characters start .. end (end -1: to the end); start equal to end puts the caret there.
    virtual void SetSelection(uintptr_t handle, int32_t start, int32_t end) = 0;
    virtual void GetSelection(uintptr_t handle, int32_t& start, int32_t& end) = 0;
    // Cut (13), copy (14), paste (15), delete (21) or select all (24) on the editor's own text; 1 when
    // the id is one of those.
    virtual int32_t HandleEditCommand(uintptr_t handle, int32_t commandID) = 0;
    // Shows the runs on the editor's text (a multi-line editor styles its characters); nothing by
    // default.
    virtual void ShowStyleRuns(uintptr_t /*handle*/, const GStyledText& /*text*/) {}

    // Lays the editor over the rectangle (page units on the current page) and shows it, or hides it
    // without ending the edit.
    virtual void SetEditBounds(uintptr_t /*handle*/, const GRect& /*rect*/, bool /*shown*/) {}
};

// Whether text typed into a text object is recorded as an undo step when the edit ends: not on this
// platform.
inline bool OSShouldRecordTypingUndo() {
    return false;
}

// Installs a platform part (null: the built-in one) and returns the one it replaces.
GXEditPlatform* SetEditPlatform(GXEditPlatform* platform);
// The installed platform part; null while the built-in one serves.
GXEditPlatform* GetEditPlatform();

class GXEdit {
public:
    explicit GXEdit(int32_t kind = 0) : fKind(kind) {}
    // Disposes of a native editor that is still open.
    virtual ~GXEdit();
    GXEdit(const GXEdit&) = delete;
    GXEdit& operator=(const GXEdit&) = delete;

    // What the owner does with the keys the native editor passes on (the page's key codes), with
    // text holding a line feed inserted into a one-line editor, and with each change of the text as
    // the user types (not with the text the editor opens with).
    void SetKeyHandler(std::function<void(int32_t)> handler) { fKeyHandler = std::move(handler); }
    void SetLineFeedHandler(std::function<void()> handler) { fLineFeedHandler = std::move(handler); }
    void SetChangeHandler(std::function<void()> handler) { fChangeHandler = std::move(handler); }
    // What the owner does with a text the native editor cannot hold (an insert that would pass its
    // size): the editor passes the text it would hold with the insert, as UTF-8 (a pasted text may
    // be as large as a whole table), in place of inserting it. Without a handler the native editor
    // keeps what it can hold.
    void SetLongTextHandler(std::function<void(std::string&&)> handler) {
        fLongTextHandler = std::move(handler);
    }
    bool TakesLongText() const { return static_cast<bool>(fLongTextHandler); }
    void PassKey(int32_t code);
    void PassLineFeedInserted();
    void PassLongText(std::string&& utf8);
    void PassTextChanged();

    // The page element the editor belongs to and where the editor lies on it now (page units):
    // while the editor is open it follows the element's moves, resizes and area changes, and hides
    // while the element is hidden (FollowOwner, ShowForOwner).
    void SetOwner(GXPageElement* owner, std::function<GRect()> placement);
    GXPageElement* GetOwner() const { return fOwner; }
    // Whether the editor hides while its element is hidden (on by default; off for an element that
    // hides so that its editor stands in its place).
    void SetHidesWithOwner(bool hides) { fHidesWithOwner = hides; }
    // Lays the open editor over the rectangle (page units); one of no device width or height hides
    // it until it is given a rectangle again.
    void OSSetBounds(const GRect& rect);
    // Hides the open editor, keeping its text, or shows it again where it belongs.
    void OSSetShown(bool shown);
    bool IsShown() const { return IsOpen() && fShown; }
    // The open editors of the element take their places again.
    static void FollowOwner(const GXPageElement* owner);
    // The open editors of the element hide or show again.
    static void ShowForOwner(const GXPageElement* owner, bool shown);

    // Opens the native editor (closing an open one first).
    void OSCreateEdit(const GRect& rect, const std::wstring& text);
    void OSDisposeEdit();
    bool IsOpen() const { return fHandle != 0; }
    int32_t GetKind() const { return fKind; }
    // The text typed so far; empty while closed.
    std::wstring OSGetText() const;
    // Nothing while closed.
    void OSSetText(const std::wstring& text);
    // Nothing while closed.
    void OSSetSelection(int32_t start, int32_t end);
    // Both 0 while closed.
    void OSGetSelection(int32_t& start, int32_t& end) const;
    // An Edit menu command on the editor's text; 0 while closed or for another command. A
    // multi-line editor copies its selection as text and as styled text, and pastes styled text
    // with its runs (GXEdit_Clipboard.cpp).
    int32_t OSHandleEditMenuMessage(int32_t commandID);
    const GRect& GetRect() const { return fRect; }

    // ---- Styled text. The editor keeps the style runs of its text; the native part holds the
    // characters. Text typed since the runs were set takes the style of the run before it.
    // The style of text inserted into an editor without runs.
    void SetDefaultFont(const GFontSpec& font) { fDefaultFont = font; }
    // Nothing while closed.
    void OSSetStyledText(const GStyledText& text);
    // The text with its runs; empty while closed.
    GStyledText OSGetStyledText();
    // Replaces the selection by the text and puts the caret after it; nothing while closed.
    void OSInsertText(const std::wstring& text);
    // On the selection: 28 bold, 29 italic, 30 underline switched on (off when the whole selection
    // has it), 31 the colour, 32 the size. An empty selection or a closed editor changes nothing.
    void OSHandleStyleMessages(int32_t messageID, const GXColor& color = GXColor(), int32_t size = 0);
    // The style at the start of the selection (the default font without runs).
    int32_t OSGetSelectionFontSize();
    bool OSIsSelectionBold();
    bool OSIsSelectionItalic();
    bool OSIsSelectionUnderlined();
    GXColor OSGetSelectionFontColor();

private:
    int32_t fKind;
    std::function<void(int32_t)> fKeyHandler;
    std::function<void()> fLineFeedHandler;
    std::function<void()> fChangeHandler;
    std::function<void(std::string&&)> fLongTextHandler;
    // Brings the runs in line with the native text: characters typed or deleted since the runs were
    // last in line move the runs after them.
    void SyncRuns();
    GFontSpec SelectionFont();
    // The selection with its runs to the clipboard; false, with nothing copied, when nothing is
    // selected.
    bool CopyStyledSelection();
    // Styled text from the clipboard in place of the selection; false when the clipboard holds none
    // this program can read.
    bool PasteStyledText();
    void ShowRuns();

    void PlaceNative();

    uintptr_t fHandle = 0;
    GRect fRect;
    GXPageElement* fOwner = nullptr;
    std::function<GRect()> fPlacement;
    bool fShown = true;
    bool fHidesWithOwner = true;
    GStyledText fStyled;
    GFontSpec fDefaultFont;
};

// Styled text as the clipboard carries it between editors: the text and its style runs as document
// elements.
std::wstring StyledTextToClipboardMarkup(const GStyledText& text);
// Reads that form back with the document reader; false for text that is damaged or holds no text
// element (styled text of another program's kind).
bool StyledTextFromClipboardMarkup(const std::wstring& markup, GStyledText& text);
// The characters from .. to of the text with the runs cut to them, starting at 0.
GStyledText StyledSubText(const GStyledText& text, uint32_t from, uint32_t to);
