#include "TestDataHost.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

TestDataHost::TestDataHost() : mathConstants(GDataHost().GetMathConstants()), fPrevious(SetDataHost(this)) {}

TestDataHost::~TestDataHost() {
    SetDataHost(fPrevious);
}

void TestDataHost::AddMathConstant(const std::wstring& name, double value) {
    SMathConstant constant;
    constant.name = name;
    constant.value = value;
    mathConstants.push_back(constant);
}

std::wstring TestDataHost::UndoMenuText() const {
    const std::wstring name = undoNames.empty() ? GetStringByKey(L"IDSX_BLANK") : undoNames.back();
    return ReplaceAllInString(GetStringByKey(L"IDSX_UNDO"), GetStringByKey(L"IDSX_UNDO_REDO_SUB"), name, L"",
                              L"");
}

bool TestDataHost::RecordUndo(const std::wstring& name, bool /*dataIncluded*/, bool /*endLocalEdits*/) {
    if (!hasUndoStack)
        return false;
    undoNames.push_back(name);
    return true;
}

bool TestDataHost::GetMathConstant(const std::wstring& name, SMathConstant* record) const {
    const int32_t index = FindMathConstantIndex(mathConstants, name);
    if (index < 0)
        return false;
    if (record != nullptr)
        *record = mathConstants[static_cast<size_t>(index)];
    return true;
}

bool TestDataHost::IsFileVersionBefore(const std::wstring& first, const std::wstring& second,
                                       const std::wstring& third) const {
    return fileVersionBefore && fileVersionBefore(first, second, third);
}
