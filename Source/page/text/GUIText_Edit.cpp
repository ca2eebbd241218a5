// Editing a text object in place: starting and ending the edit, the Edit-menu and style commands,
// their undo steps and their menu states.
#include "page/text/GUIText.h"

#include "core/GUtils.h"
#include "core/OSDialogs.h"
#include "data/OSClipboard.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/OSPageObjectsClipboard.h"

// Runs the in-place edit through m_edit, which ActivateLocalEdit opens and DeactivateLocalEdit
// disposes of. Opening loads m_styledText, or a given text, and the stored selection; closing
// reads both back, but stores the text only if it was accepted and has changed. While an edit is
// active, menu commands act on m_edit's text and selection; outside one, a paste of text starts an
// edit with the clipboard's content. The edit counts as active only when GUIObject agrees and
// m_edit is open.
bool GUIText::IsLocalEditActive() const {
    return GUIObject::IsLocalEditActive() && m_edit.IsOpen();
}

void GUIText::XMouseUp(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start) {
    XMouseMoveWhileDown(event, point, start, false);
    BeginLocalEdit(std::wstring());
}

void GUIText::XHandleKeyCommand(int32_t command) {
    if (command != kKeyEscape)
        return;
    EndLocalEdit(false);
    Invalidate();
}

bool GUIText::ActivateLocalEdit(const std::wstring& text) {
    if (IsLocked())
        return false;
    // An edit that is already open counts as success, and the given text is then not inserted.
    if (m_edit.IsOpen())
        return true;
    GPage* page = GetHostCurrentPage();
    if (page == nullptr)
        return false;
    m_edit.SetDefaultFont(GetTextStyle());
    m_edit.SetKeyHandler([this](int32_t code) { XHandleKeyCommand(code); });
    // The rectangle is passed as a function, so each call works it out afresh from the box's
    // current text area.
    m_edit.SetOwner(this, [this] { return LocalRectToPage(GetTextDisplayRect()); });
    m_edit.OSCreateEdit(LocalRectToPage(GetTextDisplayRect()), std::wstring());
    // Text given (a paste into a box not being edited) starts the edit alone and replaces the whole
    // styled text when accepted.
    if (!text.empty())
        m_edit.OSInsertText(text);
    else
        m_edit.OSSetStyledText(m_styledText);
    // Set after the text, because the positions refer to characters in it. They are the ones
    // DeactivateLocalEdit kept when the last edit closed.
    m_edit.OSSetSelection(m_selectionStart, m_selectionEnd);
    SetCachedBitmapStale();
    OSInvalidate();
    return true;
}

void GUIText::DeactivateLocalEdit(bool accept) {
    if (!m_edit.IsOpen())
        return;
    // Text and selection are read before OSDisposeEdit ends the editor that holds them. The
    // selection is kept even when the text is not accepted.
    const GStyledText edited = m_edit.OSGetStyledText();
    m_edit.OSGetSelection(m_selectionStart, m_selectionEnd);
    m_edit.OSDisposeEdit();
    // Typed text is part of the document: a changed text marks it modified, so that it is not lost
    // at quit without the save question.
    if (accept && edited != m_styledText) {
        // The undo step is recorded while m_styledText still holds the old text; after
        // SetStyledText there would be no earlier state left to record.
        if (OSShouldRecordTypingUndo())
            if (GPageHost* host = GetPageHost())
                host->RecordUndoStep(L"IDSX_TEXT_ACTION_TYPING", true);
        SetStyledText(edited);
        if (GPageHost* host = GetPageHost())
            host->SetDocumentModified();
    }
    Invalidate();
}

int32_t GUIText::HandleEditCommand(int32_t messageID) {
    if (IsLocalEditActive())
        return m_edit.OSHandleEditMenuMessage(messageID);
    // Outside an edit only a paste is handled here. The result is 1 when it starts an edit, and 0
    // for other messages or when the clipboard yields no text.
    if (messageID != kMsgTextPaste)
        return 0;
    std::wstring clipboard;
    if (!OSGetTextClipData(clipboard))
        return 0;
    BeginLocalEdit(clipboard);
    return 1;
}

void GUIText::RecordTextUndo(const wchar_t* key) {
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(key, false);
}

// Returns 1 for ticked and 2 for not ticked, never 0. The value matters only for kind 1: with
// value 12 the result is 1 if the selection's font size is 12, otherwise 2. A kind not listed
// gives 2.
int32_t GUIText::GetStyleCheckState(int32_t kind, int32_t value) {
    bool ticked = false;
    switch (kind) {
    case 1:
        ticked = m_edit.OSGetSelectionFontSize() == value;
        break;
    case 3:
        ticked = m_edit.OSIsSelectionBold();
        break;
    case 4:
        ticked = m_edit.OSIsSelectionItalic();
        break;
    case 5:
        ticked = m_edit.OSIsSelectionUnderlined();
        break;
    default:
        break;
    }
    return ticked ? 1 : 2;
}

int32_t GUIText::HandleStyleMessage(int32_t messageID, void* data) {
    if (IsLocked())
        return 0;
    int32_t start = 0, end = 0;
    m_edit.OSGetSelection(start, end);
    // A bare caret, such as start 3 and end 3, is no selection: colour and font changes still go
    // to m_edit, but no undo step is recorded for them.
    const bool selection = IsLocalEditActive() && start != end;
    switch (messageID) {
    case kMsgTextColor: {
        GXColor color = m_edit.OSGetSelectionFontColor();
        // The dialog starts from the selection's present colour. Cancelling leaves before the undo
        // step, so no empty step is recorded.
        if (!OSChooseColor(color))
            return 0;
        if (selection)
            RecordTextUndo(L"IDSX_TEXT_ACTION_CHANGE_COLOR");
        m_edit.OSHandleStyleMessages(messageID, color);
        return 0;
    }
    case kMsgTextInsertSymbol:
        RecordTextUndo(L"IDSX_TEXT_ACTION_TYPING");
        if (!GASSERT(data != nullptr, L"No symbol given"))
            return 0;
        m_edit.OSInsertText(*static_cast<const std::wstring*>(data));
        // An inserted symbol marks the document modified at once, while DeactivateLocalEdit does
        // so for edited text only on acceptance.
        if (GPageHost* host = GetPageHost())
            host->SetDocumentModified();
        return 0;
    case kMsgTextFontSize:
        if (!GASSERT(data != nullptr, L"No size given"))
            return 0;
        if (selection)
            RecordTextUndo(L"IDSX_TEXT_ACTION_FONT_FEATURE");
        m_edit.OSHandleStyleMessages(messageID, GXColor(), *static_cast<const int32_t*>(data));
        return 0;
    default:
        if (selection)
            RecordTextUndo(L"IDSX_TEXT_ACTION_FONT_FEATURE");
        m_edit.OSHandleStyleMessages(messageID);
        return 0;
    }
}

bool GUIText::IsEnabledForMessage(int32_t messageID) {
    const bool editing = IsLocalEditActive();
    int32_t start = 0, end = 0;
    m_edit.OSGetSelection(start, end);
    switch (messageID) {
    case kMsgTextCut:
        return editing ? start != end : GUIObject::IsEnabledForMessage(messageID);
    case kMsgTextCopy:
        return editing ? start != end : true;
    case kMsgTextPaste:
        // Text can be pasted in either state, but copied page objects only while no edit is
        // active.
        return OSIsTextClipDataAvailable() || (!editing && OSPageObjectsAvailableInClipboard());
    case kMsgTextClear: {
        if (!editing)
            return GUIObject::IsEnabledForMessage(messageID);
        const auto length = static_cast<int32_t>(m_edit.OSGetText().size());
        // False only for a caret at the end of a text that is not empty. With five characters, a
        // caret at 5 gives false, while a caret at 2 or a selection from 2 to 5 gives true. An
        // empty text gives true through the last test.
        return start != end || end != length || end == 0;
    }
    case kMsgTextSelectAll:
        return true;
    case kMsgTextBold:
    case kMsgTextItalic:
    case kMsgTextUnderline:
    case kMsgTextColor:
    case kMsgTextFontSize:
    case kMsgTextInsertSymbol:
    case kMsgTextKey:
        return editing;
    default:
        return GUIObject::IsEnabledForMessage(messageID);
    }
}
