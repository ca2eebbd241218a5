#pragma once
// Editing the options of one page object, or of all selected objects of one kind, through the kind's
// options dialog. Every kind follows one pattern:
//   1. an empty list does nothing and answers false;
//   2. the first object fills the reference record (every common flag set);
//   3. each further object fills a second record, and every entry whose values differ clears the
//      reference record's flag (a cleared flag stays cleared; the reference values stay the first
//      object's, so an undetermined entry shows the first object's value);
//   4. the kind's dialog runs on the reference record (AnswerDialog with the dialog's name); Cancel
//      answers false with no undo step, no change and no message;
//   5. one undo step is recorded before anything changes;
//   6. each object, in order, gets the record through the kind's setter (which applies only the entries
//      whose flag is set), then OptionsChanged, then the kind's extra calls;
//   7. the application messages of the kind are sent in order (usually 52 then 573);
//   8. when the document is still exactly as the undo step holds it, the step goes again.
//
// A kind describes itself with an SOptionEditKind and merges its record with the MergeOptionEntry
// overloads, one call an entry.
//
// GUI thread only.

#include "core/GXColor.h"
#include "core/OSDialogs.h"

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

class GUIObject;
struct STextStyleChoice;

// Application messages sent after an edit.
enum : int32_t {
    kMsgOptionValidateLinks = 52,       // every page object validates its links to columns
    kMsgOptionDataBrowser = 174,        // the main window refreshes its data browser
    kMsgOptionCurveFitsRecompute = 211, // every curve-fit box recomputes its fit
    kMsgOptionDisplayUpdate = 186,      // the main window's display update
    kMsgOptionRedrawPages = 573,        // the open pages and their objects are redrawn
};

// Clears common when the two values differ. Texts compare length and characters; reals numerically,
// a NaN on either side differing; colours by red, green and blue only (AreColorsEqual); ID lists
// position by position.
void MergeOptionEntry(bool& common, const std::wstring& a, const std::wstring& b);
void MergeOptionEntry(bool& common, int32_t a, int32_t b);
void MergeOptionEntry(bool& common, bool a, bool b);
void MergeOptionEntry(bool& common, double a, double b);
void MergeOptionEntry(bool& common, const GXColor& a, const GXColor& b);
void MergeOptionEntry(bool& common, const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);
// Each of the three text styles: its given flag clears when the styles differ.
void MergeStyleChoice(STextStyleChoice& reference, const STextStyleChoice& other);
// Records that keep their flags as bytes.
void MergeOptionEntry(uint8_t& common, const std::wstring& a, const std::wstring& b);
void MergeOptionEntry(uint8_t& common, int32_t a, int32_t b);
void MergeOptionEntry(uint8_t& common, bool a, bool b);
void MergeOptionEntry(uint8_t& common, double a, double b);
void MergeOptionEntry(uint8_t& common, const GXColor& a, const GXColor& b);
void MergeOptionEntry(uint8_t& common, const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);

// A row of a kind's table of entries: the entry's flag and value in the record, and (OptionMember
// only) the member of the object that holds the entry as it is. Make rows with OptionField and
// OptionMember and keep a kind's rows in a std::tuple, in the order they apply.
template <class Record, class Flag, class Value> struct SOptionField {
    Flag Record::*flag;
    Value Record::*value;
};
template <class Record, class Owner, class Value> struct SOptionMember {
    bool Record::*flag;
    Value Record::*value;
    Value Owner::*member;
};
template <class Record, class Flag, class Value>
SOptionField<Record, Flag, Value> OptionField(Flag Record::*flag, Value Record::*value) {
    return {flag, value};
}
template <class Record, class Owner, class Value>
SOptionMember<Record, Owner, Value> OptionMember(bool Record::*flag, Value Record::*value,
                                                 Value Owner::*member) {
    return {flag, value, member};
}

// MergeOptionEntry on every row of the table.
template <class Record, class Rows>
void MergeOptionRows(Record& reference, const Record& other, const Rows& rows) {
    std::apply(
        [&](const auto&... row) {
            (MergeOptionEntry(reference.*(row.flag), reference.*(row.value), other.*(row.value)), ...);
        },
        rows);
}
// The record's values of a table of OptionMember rows, read from the object.
template <class Record, class Object, class Rows>
void ReadOptionMembers(const Object& object, Record& record, const Rows& rows) {
    std::apply([&](const auto&... row) { ((record.*(row.value) = object.*(row.member)), ...); }, rows);
}
// The rows of a table of OptionMember rows whose flag is set, applied to the object in order.
template <class Record, class Object, class Rows>
void ApplyOptionMembers(Object& object, const Record& record, const Rows& rows) {
    std::apply(
        [&](const auto&... row) {
            ((record.*(row.flag) ? void(object.*(row.member) = record.*(row.value)) : void()), ...);
        },
        rows);
}

// What an edit of one kind needs; Object is the kind's class.
template <class Record, class Object> struct SOptionEditKind {
    const wchar_t* editName = L""; // the edit's own name, for its assertions
    std::string dialogName;        // the dialog the platform runs on the record
    std::wstring undoKey;          // empty: no undo step
    bool undoIncludesData = false;
    std::function<void(Object&, Record&)> get;
    std::function<void(Record& reference, const Record& other)> merge;
    std::function<void(Object&, const Record&)> set;
    std::function<void(Object&)> extra; // after OptionsChanged; optional
    std::vector<int32_t> messages{kMsgOptionValidateLinks, kMsgOptionRedrawPages};
    // Runs the dialog; by default AnswerDialog(dialogName, &record).
    std::function<bool(Record&)> launch;
};

namespace OptionEdit {
void RecordUndo(const std::wstring& undoKey, bool dataIncluded);
// The step RecordUndo took goes again when the edit changed nothing.
void DiscardUndoIfUnchanged();
void Announce(const std::vector<int32_t>& messages);
void Applied(GUIObject& object);
bool CheckClass(bool isOfClass, const wchar_t* editName);
} // namespace OptionEdit

// Runs the edit on the objects, in order; true when the list held an object, the dialog was confirmed
// and the record applied.
template <class Record, class Object>
bool RunOptionEdit(const std::vector<GUIObject*>& objects, const SOptionEditKind<Record, Object>& kind) {
    std::vector<Object*> typed;
    typed.reserve(objects.size());
    for (GUIObject* object : objects) {
        auto* asKind = dynamic_cast<Object*>(object);
        if (!OptionEdit::CheckClass(asKind != nullptr, kind.editName))
            return false;
        typed.push_back(asKind);
    }
    if (typed.empty())
        return false;
    Record reference;
    kind.get(*typed.front(), reference);
    for (size_t i = 1; i < typed.size(); ++i) {
        Record other;
        kind.get(*typed[i], other);
        kind.merge(reference, other);
    }
    const bool confirmed =
        kind.launch ? kind.launch(reference) : AnswerDialog(kind.dialogName, std::any(&reference));
    if (!confirmed)
        return false;
    if (!kind.undoKey.empty())
        OptionEdit::RecordUndo(kind.undoKey, kind.undoIncludesData);
    for (Object* object : typed) {
        kind.set(*object, reference);
        OptionEdit::Applied(*object);
        if (kind.extra)
            kind.extra(*object);
    }
    OptionEdit::Announce(kind.messages);
    if (!kind.undoKey.empty())
        OptionEdit::DiscardUndoIfUnchanged();
    return true;
}

// Tests watch which edit the page's routes start: while a watcher is installed it receives the edit's
// name, the objects and the linear-fit flag and answers in place of the edit. Answers the previous one.
using OptionEditWatcher =
    std::function<bool(const std::wstring& edit, const std::vector<GUIObject*>& objects, bool linearFit)>;
OptionEditWatcher SetOptionEditWatcher(OptionEditWatcher watcher);
