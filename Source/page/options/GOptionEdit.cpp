/*
 * Supplies the comparisons and application calls behind the options edits. Each MergeOptionEntry
 * overload compares one value from two records and hands the result to a helper that can clear a
 * flag but not set one, so merging further objects only narrows what counts as common. The
 * OptionEdit functions are the steps RunOptionEdit takes around a kind's setter, from the class
 * check to the undo step, the notices and the messages. Without a page host both undo calls do
 * nothing and the edit still goes on.
 */
#include "page/options/GOptionEdit.h"

#include "page/STextAppearance.h"

#include "core/GStdObject.h"
#include "core/GUtils.h"
#include "page/GPageHost.h"
#include "page/GUIObject.h"

namespace {

template <class Flag> void Clear(Flag& common, bool same) {
    if (!same)
        common = 0;
}

} // namespace

void MergeOptionEntry(bool& common, const std::wstring& a, const std::wstring& b) {
    Clear(common, a == b);
}
void MergeOptionEntry(bool& common, int32_t a, int32_t b) {
    Clear(common, a == b);
}
void MergeOptionEntry(bool& common, bool a, bool b) {
    Clear(common, a == b);
}
void MergeOptionEntry(bool& common, double a, double b) {
    Clear(common, a == b); // a NaN on either side differs
}
void MergeOptionEntry(bool& common, const GXColor& a, const GXColor& b) {
    Clear(common, AreColorsEqual(a, b));
}
void MergeOptionEntry(bool& common, const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    Clear(common, a == b);
}
void MergeOptionEntry(uint8_t& common, const std::wstring& a, const std::wstring& b) {
    Clear(common, a == b);
}
void MergeOptionEntry(uint8_t& common, int32_t a, int32_t b) {
    Clear(common, a == b);
}
void MergeOptionEntry(uint8_t& common, bool a, bool b) {
    Clear(common, a == b);
}
void MergeOptionEntry(uint8_t& common, double a, double b) {
    Clear(common, a == b); // a NaN on either side differs
}
void MergeOptionEntry(uint8_t& common, const GXColor& a, const GXColor& b) {
    Clear(common, AreColorsEqual(a, b));
}
void MergeOptionEntry(uint8_t& common, const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    Clear(common, a == b);
}

// The styles merge one by one: on values {1, 0, 0} against {1, 1, 0} clear given[1] alone.
void MergeStyleChoice(STextStyleChoice& reference, const STextStyleChoice& other) {
    for (int32_t i = 0; i < STextStyleChoice::kCount; ++i)
        MergeOptionEntry(reference.given[i], reference.on[i], other.on[i]);
}

namespace OptionEdit {

void RecordUndo(const std::wstring& undoKey, bool dataIncluded) {
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(undoKey, dataIncluded);
}

void DiscardUndoIfUnchanged() {
    if (GPageHost* host = GetPageHost())
        host->DiscardUndoStepIfUnchanged();
}

void Announce(const std::vector<int32_t>& messages) {
    for (int32_t message : messages)
        SendAppMessage(message, nullptr);
}

void Applied(GUIObject& object) {
    object.OptionsChanged();
}

// RunOptionEdit stops on false, before it reads any object's options.
bool CheckClass(bool isOfClass, const wchar_t* editName) {
    return GASSERT(isOfClass, editName);
}

} // namespace OptionEdit
