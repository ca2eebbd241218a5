// Options edits of text boxes, annotations, ovals and rectangles.
#include "page/GPage.h"
#include "page/options/GOptionEdit.h"
#include "page/shapes/GUIOval.h"
#include "page/shapes/GUIRect.h"
#include "page/text/GUITextAnnotation.h"
#include "page/text/GUITextEdit.h"

namespace {

// Shared by text boxes and annotations. Each difference clears a flag in reference; other is only
// read.
void MergeTextOptions(SGUITextDlgOptions& reference, const SGUITextDlgOptions& other,
                      bool makeAllTextVisible) {
    MergeOptionEntry(reference.m_bSetJustification, reference.m_justification, other.m_justification);
    // When this is skipped, both the value and the flag stay as reference had them, even if the
    // two records differ.
    if (makeAllTextVisible)
        MergeOptionEntry(reference.m_bSetMakeAllTextVisible, reference.m_bMakeAllTextVisible,
                         other.m_bMakeAllTextVisible);
    MergeOptionEntry(reference.m_bSetFontName, reference.m_fontName, other.m_fontName);
    MergeOptionEntry(reference.m_bSetFontSize, reference.m_fontSize, other.m_fontSize);
    // Bold, italic and underline have a flag each, so texts that differ only in italic still share
    // the other two.
    MergeOptionEntry(reference.m_bSetBold, reference.m_bold, other.m_bold);
    MergeOptionEntry(reference.m_bSetItalic, reference.m_italic, other.m_italic);
    MergeOptionEntry(reference.m_bSetUnderline, reference.m_underline, other.m_underline);
    // The colour and its transparency are one entry: it differs when either does.
    MergeOptionEntry(reference.m_bSetBackground, reference.m_backgroundColor, other.m_backgroundColor);
    // Two boxes with the same white background, one of them transparent, pass the colour
    // comparison but lose the flag here.
    MergeOptionEntry(reference.m_bSetBackground, reference.m_bTransparent, other.m_bTransparent);
}

// Opening the options ends an edit in place, keeping the typed text, whatever the user then answers.
void EndEditAccepting(GUIText& text) {
    // Takes the base class, so text boxes and annotations can both be passed. Without an active
    // edit it does nothing.
    if (text.IsLocalEditActive())
        text.EndLocalEdit(true);
}

// Ovals and rectangles use the same record and dialog, so only the names, the undo key and the
// member pointers are left to the caller.
template <class Shape>
bool EditShapeOptions(const std::vector<GUIObject*>& objects, const wchar_t* editName, const wchar_t* undoKey,
                      SGUIOvalAndRectDlgOptions (Shape::*getter)() const,
                      void (Shape::*setter)(const SGUIOvalAndRectDlgOptions&)) {
    SOptionEditKind<SGUIOvalAndRectDlgOptions, Shape> kind;
    kind.editName = editName;
    kind.dialogName = "OSOvalAndRectOptionsDialog";
    kind.undoKey = undoKey;
    // The member pointers are captured by value here and in the setter, which keeps the callbacks
    // independent of the parameters.
    kind.get = [getter](Shape& shape, SGUIOvalAndRectDlgOptions& record) { record = (shape.*getter)(); };
    kind.merge = [](SGUIOvalAndRectDlgOptions& reference, const SGUIOvalAndRectDlgOptions& other) {
        MergeOptionEntry(reference.m_bSetThickness, reference.m_thickness, other.m_thickness);
        MergeOptionEntry(reference.m_bSetEdgeColor, reference.m_edgeColor, other.m_edgeColor);
        // The content colour and its transparency share one flag, as the text background does:
        // shapes with equal colours but different transparency have no common content.
        MergeOptionEntry(reference.m_bSetContent, reference.m_contentColor, other.m_contentColor);
        MergeOptionEntry(reference.m_bSetContent, reference.m_bContentTransparent,
                         other.m_bContentTransparent);
    };
    kind.set = [setter](Shape& shape, const SGUIOvalAndRectDlgOptions& record) { (shape.*setter)(record); };
    return RunOptionEdit(objects, kind);
}

} // namespace

// Runs on GUIText, the base type that EndEditAccepting also takes, and compares every entry
// MergeTextOptions knows.
bool GPage::EditTextOptions(const std::vector<GUIObject*>& objects) {
    SOptionEditKind<SGUITextDlgOptions, GUIText> kind;
    kind.editName = L"EditTextOptions";
    kind.dialogName = "OSTextOptionsDialog";
    kind.undoKey = L"IDSX_ONTEXTOPTIONS";
    kind.get = [](GUIText& text, SGUITextDlgOptions& record) {
        // The record is taken while an edit may still be active, and the edit is ended afterwards.
        // Whatever ending it changes in the control is therefore not in this record; the constants
        // do it the other way round.
        record = text.GetSGUITextDlgOptions();
        EndEditAccepting(text);
    };
    kind.merge = [](SGUITextDlgOptions& reference, const SGUITextDlgOptions& other) {
        // Passing true includes the make-all-visible setting, which the annotations leave out.
        MergeTextOptions(reference, other, true);
    };
    kind.set = [](GUIText& text, const SGUITextDlgOptions& record) { text.SetSGUITextDlgOptions(record); };
    return RunOptionEdit(objects, kind);
}

// An annotation's record holds a complete text record in m_text, with the edge and arrowhead
// entries beside it.
bool GPage::EditTextAnnotationOptions(const std::vector<GUIObject*>& objects) {
    SOptionEditKind<SGUITextAnnotationDlgOptions, GUITextAnnotation> kind;
    kind.editName = L"EditTextAnnotationOptions";
    kind.dialogName = "OSTextAnnotationOptionsDialog";
    kind.undoKey = L"IDSX_ONTEXTANNOTATIONOPTIONS";
    kind.get = [](GUITextAnnotation& annotation, SGUITextAnnotationDlgOptions& record) {
        record = annotation.GetSGUITextAnnotationDlgOptions();
        // Works on an annotation because it converts to GUIText; as for text boxes, the record has
        // been read by this point.
        EndEditAccepting(annotation);
    };
    kind.merge = [](SGUITextAnnotationDlgOptions& reference, const SGUITextAnnotationDlgOptions& other) {
        // The make-all-visible setting keeps the first annotation's value with its flag set.
        MergeTextOptions(reference.m_text, other.m_text, false);
        MergeOptionEntry(reference.m_bSetThickness, reference.m_thickness, other.m_thickness);
        MergeOptionEntry(reference.m_bSetEdgeColor, reference.m_edgeColor, other.m_edgeColor);
        MergeOptionEntry(reference.m_bSetShowEdge, reference.m_bShowEdge, other.m_bShowEdge);
        // The count is compared apart from the arrowhead settings below. Annotations with one and
        // two arrowheads clear this flag, yet can still share a pointer type.
        MergeOptionEntry(reference.m_bSetArrowheadCount, reference.m_arrowheadCount, other.m_arrowheadCount);
        // These flags live in the nested m_arrowheads record, next to the values they describe,
        // and not among the annotation's own flags.
        MergeOptionEntry(reference.m_arrowheads.m_bSetRightYAxis, reference.m_arrowheads.m_bRightYAxis,
                         other.m_arrowheads.m_bRightYAxis);
        MergeOptionEntry(reference.m_arrowheads.m_bSetPointerType, reference.m_arrowheads.m_pointerType,
                         other.m_arrowheads.m_pointerType);
    };
    kind.set = [](GUITextAnnotation& annotation, const SGUITextAnnotationDlgOptions& record) {
        annotation.SetSGUITextAnnotationDlgOptions(record);
    };
    return RunOptionEdit(objects, kind);
}

bool GPage::EditOvalOptions(const std::vector<GUIObject*>& objects) {
    // Shape is named explicitly, so the objects are edited as ovals and both member pointers must
    // fit GUIOval.
    return EditShapeOptions<GUIOval>(objects, L"EditOvalOptions", L"IDSX_ONOVALOPTIONS",
                                     &GUIOval::GetSGUIOvalDlgOptions, &GUIOval::SetSGUIOvalDlgOptions);
}

// Identical to the oval edit apart from the class, its accessors, the edit name and the undo key;
// a change to how shapes merge belongs in EditShapeOptions.
bool GPage::EditRectOptions(const std::vector<GUIObject*>& objects) {
    return EditShapeOptions<GUIRect>(objects, L"EditRectOptions", L"IDSX_ONRECTANGLEOPTIONS",
                                     &GUIRect::GetSGUIRectDlgOptions, &GUIRect::SetSGUIRectDlgOptions);
}
