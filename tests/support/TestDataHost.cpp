/*
 * Answers the data layer from plain public fields that a test sets, and notes its requests in
 * other fields. The constructor swaps the object in as the current host and the destructor swaps
 * the earlier one back, so hosts that overlap must be destroyed in reverse order of creation.
 */
#include "TestDataHost.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

// mathConstants is declared before fPrevious, so the constants are copied from the host still
// installed before this one takes its place.
TestDataHost::TestDataHost() : mathConstants(GDataHost().GetMathConstants()), fPrevious(SetDataHost(this)) {}

TestDataHost::~TestDataHost() {
    SetDataHost(fPrevious);
}

std::wstring TestDataHost::AddMathConstant(const std::wstring& name, double value, double increment,
                                           const std::wstring& units) {
    SMathConstant constant;
    constant.name = name;
    constant.value = value;
    constant.increment = increment;
    constant.units = units;
    mathConstants.push_back(constant);
    return name;
}

int32_t TestDataHost::GetMathConstantIndex(const std::wstring& name) const {
    return FindMathConstantIndex(mathConstants, name);
}

std::wstring TestDataHost::UndoMenuText() const {
    const std::wstring name = undoNames.empty() ? GetStringByKey(L"IDSX_BLANK") : undoNames.back();
    return ReplaceAllInString(GetStringByKey(L"IDSX_UNDO"), GetStringByKey(L"IDSX_UNDO_REDO_SUB"), name, L"",
                              L"");
}

bool TestDataHost::RecordUndo(const std::wstring& name, bool /*dataIncluded*/, bool /*endLocalEdits*/) {
    // A refused step leaves undoNames as it was, so the menu text does not change either.
    if (!hasUndoStack)
        return false;
    undoNames.push_back(name);
    return true;
}

bool TestDataHost::GetMathConstant(const std::wstring& name, SMathConstant* record) const {
    const int32_t index = GetMathConstantIndex(name);
    if (index < 0)
        return false;
    // A null record makes this a plain test for existence; for an unknown name the record is left
    // untouched.
    if (record != nullptr)
        *record = mathConstants[static_cast<size_t>(index)];
    return true;
}

bool TestDataHost::IsFileVersionBefore(const std::wstring& first, const std::wstring& second,
                                       const std::wstring& third) const {
    // An empty function answers false, which treats the document as current.
    return fileVersionBefore && fileVersionBefore(first, second, third);
}

const GFunctionModel* TestDataHost::FindCurveFitModel(uint32_t xColumnID, uint32_t yColumnID) const {
    for (const SCurveFit& fit : curveFits)
        if (fit.xColumnID == xColumnID && fit.yColumnID == yColumnID)
            return fit.model;
    return nullptr;
}
