#pragma once
// The page object that shows styled text: a text with style runs drawn in its text display area over
// an optional background, optionally shrunk until all of it fits, edited in place and kept in
// documents. The text box (GUITextEdit) and the text annotation (GUITextAnnotation) derive from it;
// it is never made on its own.
//
// Editing in place: a platform editor (GXEdit) lies over the text display area while an edit runs and
// holds the styled text; the Edit-menu and style commands reach the object as messages and are
// carried out by the editor. An accepted edit that changed the text marks the document modified.
//
// GUI thread only.

#include "core/GStyledText.h"
#include "core/GXColor.h"
#include "page/GUIObject.h"
#include "page/draw/GXEdit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class GXDrawingContext;

// Messages text objects handle.
enum : int32_t {
    kMsgTextCut = 13,
    kMsgTextCopy = 14,
    kMsgTextPaste = 15,
    kMsgTextClear = 21,
    kMsgTextSelectAll = 24,
    kMsgTextBold = 28,
    kMsgTextItalic = 29,
    kMsgTextUnderline = 30,
    kMsgTextColor = 31,
    kMsgTextFontSize = 32,     // data: int32_t* the size in points
    kMsgTextInsertSymbol = 33, // data: std::wstring*
    kMsgTextSetAutoText = 515, // data: std::wstring*; only an auto-created object takes it
    kMsgTextWrite = 551,       // data: std::wostream*
    kMsgTextAboutToDelete = 555,
    kMsgTextDeselect = 579,
    kMsgTextEndEdits = 581, // data: uint32_t* the ID of the object starting its own edit, or none
    kMsgTextKey = 595,
};

// The options of text objects. A cleared apply flag leaves that value of every object unchanged.
struct SGUITextDlgOptions {
    bool m_bSetJustification = true;
    int32_t m_justification = 0; // 0 left, 1 centre, 2 right
    bool m_bSetMakeAllTextVisible = true;
    bool m_bMakeAllTextVisible = true;
    bool m_bSetFontName = true;
    std::wstring m_fontName;
    // The rest of the font the font button picks: size in points and the three styles.
    bool m_bSetFontSize = true;
    int32_t m_fontSize = 12;
    bool m_bSetBold = true;
    bool m_bold = false;
    bool m_bSetItalic = true;
    bool m_italic = false;
    bool m_bSetUnderline = true;
    bool m_underline = false;
    bool m_bSetBackground = true;
    GXColor m_backgroundColor; // with m_bTransparent under one flag
    bool m_bTransparent = false;
};

class GUIText : public GUIObject {
public:
    // Editor kinds: 1 multi-line with word wrap (text box), 2 multi-line without wrap (annotation).
    GUIText(int32_t typeCode, GStdObject* parent, int32_t editorKind);
    // Ends an active edit accepting the typed text.
    ~GUIText() override;

    // The text display area "GXE_TextDisplay": the background inset by the platform margin, with the
    // mouse sent to the object.
    virtual void CreateTextDisplayArea();
    GRect GetTextDisplayRect();

    static SGUITextDlgOptions GetDefaultSGUITextDlgOptions();
    SGUITextDlgOptions GetSGUITextDlgOptions() const;
    void SetSGUITextDlgOptions(const SGUITextDlgOptions& options);
    // Lowers the run sizes of the text until its height, laid out at the rectangle's width, fits the
    // rectangle: the largest common scale that fits, then single points down to 1. Size-1 runs never
    // change.
    static void MakeAllTextVisible(const GUIText& object, GStyledText& text, GXDrawingContext& context,
                                   const GRect& rect);

    const GStyledText& GetStyledText() const { return m_styledText; }
    // Runs are kept inside the text, in order, without overlaps, the last one reaching the end of the
    // text, and their sizes within 1 to 4096 points; a text without runs takes one in the object's
    // style, and the object's style follows the font of a single run (its justification kept).
    void SetStyledText(const GStyledText& text);
    bool GetMakeAllTextVisible() const { return m_makeAllTextVisible; }
    void SetMakeAllTextVisible(bool visible) { m_makeAllTextVisible = visible; }
    GXEdit& GetEditor() { return m_edit; }
    void GetSavedSelection(int32_t& start, int32_t& end) const;

    // ---- Document.
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    // Reads the elements, then keeps the runs inside the text (DoneReadingFromFile).
    void ReadFromFile(GFileIO& reader) override;
    void DoneReadingFromFile() override;

    // ---- Page object.
    int32_t Message(int32_t messageID, void* data) override;
    bool IsEnabledForMessage(int32_t messageID) override;
    void DebugTrace() override;
    void CopyFromMostRecentlyCreated(GUIObject* source) override;
    bool CopiesTextToClipboard(int32_t /*count*/) const override { return true; }
    bool CopiesPictureToClipboard(int32_t /*count*/) const override { return false; }
    std::wstring GetSelectedTabText() override { return m_styledText.m_text; }
    bool IsEmpty() const override { return m_styledText.m_text.empty(); }
    std::wstring GetRMBMenuName() const override;
    GRealPoint GetDefaultSize() const override { return GRealPoint(1.5, 2.0); }
    GRealPoint GetMinimumSize() const override { return GRealPoint(0.33, 0.33); }
    void ResizeElementAreas(GXDrawingContext& context) override;
    void XDrawSelf(GXDrawingContext& context) override;

    // ---- Editing in place.
    bool IsLocalEditActive() const override;
    void XMouseUp(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start) override;
    // Key command 6 (Escape) discards the typed text.
    void XHandleKeyCommand(int32_t command) override;
    bool ActivateLocalEdit(const std::wstring& text) override;
    void DeactivateLocalEdit(bool accept) override;
    // Cut, copy, paste, clear and select all by the editor while editing; paste of clipboard text
    // starts an edit otherwise. 1 when done.
    int32_t HandleEditCommand(int32_t messageID);
    void RecordTextUndo(const wchar_t* key);
    // 1 ticked, 2 unticked: kind 1 the size, 3 bold, 4 italic, 5 underline at the selection.
    int32_t GetStyleCheckState(int32_t kind, int32_t value);

protected:
    // The text elements after the page-object elements: the single run's Font, TextText, the
    // StyleRuns and TextMakeAllTextVisible with the value given.
    void WriteTextElements(std::wostream& out, bool makeAllTextVisible);
    // The styled text as it stands, taken from the editor while an edit runs.
    GStyledText GetCurrentStyledText();
    int32_t HandleStyleMessage(int32_t messageID, void* data);

    GStyledText m_styledText;
    bool m_makeAllTextVisible = true;
    int32_t m_selectionStart = 0;
    int32_t m_selectionEnd = 0;
    GXEdit m_edit;

private:
    // While a document is read: where the characters of the stored text moved when its line breaks
    // were normalised; empty when none moved.
    std::vector<uint32_t> fReadMapping;
    // While a document is read: the default font, which every style run read starts from.
    std::optional<GFontSpec> fReadRunFont;
};

// The document content of TextText: the text with the markup characters, ampersands and line breaks
// escaped, so that it reads back character for character.
std::wstring TextToDocumentText(const std::wstring& text);
// Reads TextText content: raw line breaks (older documents) are normalised to CR LF, two CRs counting
// as one, and the escapes replaced. Positions of the raw text's characters move with the normalised
// breaks: mapping[i] is the new position of raw character i (mapping has one more entry, the end).
std::wstring DocumentTextToText(std::wstring_view content, std::vector<uint32_t>* mapping);
