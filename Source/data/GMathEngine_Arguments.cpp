// The argument checks every built-in shares, and the document settings the built-ins read.

#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GDataHost.h"
#include "data/GMathEngine.h"

#include <cmath>

namespace {

// Turns a failed test of a built-in's argument into the text left in gEvaluationErrorText. The
// CheckArgument functions pass their test result through Check, which reports a failure and hands
// the same bool back, so a caller can stop at the first false. The report is put together from
// resource strings for the error, the argument's ordinal and the function's name, the last two
// replacing placeholders in the first. The two getters at the end stand apart from this and read
// point counts from the data host.
const wchar_t* ErrorKey(EArgumentError error) {
    switch (error) {
    case EArgumentError::kShouldBeColumn:
        return L"IDSX_ARGUMENT_SHOULD_BE_COLUMN";
    case EArgumentError::kShouldBeReal:
        return L"IDSX_ARGUMENT_SHOULD_BE_REAL";
    case EArgumentError::kShouldBeInteger:
        return L"IDSX_ARGUMENT_SHOULD_BE_INTEGER";
    case EArgumentError::kShouldBePositive:
        return L"IDSX_ARGUMENT_SHOULD_BE_POSITIVE";
    case EArgumentError::kShouldBePositiveInteger:
        return L"IDSX_ARGUMENT_SHOULD_BE_POSITIVE_INTEGER";
    case EArgumentError::kCannotBeZero:
        return L"IDSX_ARGUMENT_CANNOT_BE_ZERO";
    case EArgumentError::kCannotBeNegative:
        return L"IDSX_ARGUMENT_CANNOT_BE_NEGATIVE";
    }
    return L"IDSX_ARGUMENT_SHOULD_BE_COLUMN";
}

// The ordinal of argument 1..7 ("IDSX_SECOND" is the unit of time, hence "IDSX_SECOND_NUM").
const wchar_t* OrdinalKey(int argumentNumber) {
    static const wchar_t* const kOrdinals[] = {L"IDSX_FIRST",  L"IDSX_SECOND_NUM", L"IDSX_THIRD",
                                               L"IDSX_FOURTH", L"IDSX_FIFTH",      L"IDSX_SIXTH",
                                               L"IDSX_SEVENTH"};
    // The range test must come before the lookup: argument 2 reads entry 1, while 0 or 8 would
    // index outside the table.
    if (argumentNumber < 1 || argumentNumber > 7)
        return nullptr;
    return kOrdinals[argumentNumber - 1];
}

bool IsWholeNumber(double x) {
    return IsFiniteNumber(x) && std::trunc(x) == x;
}

bool Check(bool passes, EArgumentError error, int argumentNumber, const wchar_t* functionKey) {
    if (!passes)
        ReportArgumentError(error, argumentNumber, functionKey);
    return passes;
}

} // namespace

std::wstring ArgumentErrorMessage(EArgumentError error, int argumentNumber, const std::wstring& functionKey) {
    GASSERT(OrdinalKey(argumentNumber) != nullptr, L"Built-ins have one to seven arguments");
    const wchar_t* ordinalKey = OrdinalKey(argumentNumber);
    std::wstring detail = GetStringByKey(ErrorKey(error));
    // A number without an ordinal has its placeholder replaced by nothing, so no null key is
    // looked up.
    detail = ReplaceAllInString(detail, GetStringByKey(L"IDSX_WRONG_ARGUMENT_NUMBER_SUB"),
                                ordinalKey ? GetStringByKey(ordinalKey) : std::wstring());
    if (detail.empty())
        return detail;
    return ReplaceAllInString(detail, GetStringByKey(L"IDSX_WRONG_ARGUMENT_SUB"),
                              GetStringByKey(functionKey));
}

void ReportArgumentError(EArgumentError error, int argumentNumber, const std::wstring& functionKey) {
    std::wstring message = ArgumentErrorMessage(error, argumentNumber, functionKey);
    // An empty message leaves the earlier text standing; any other replaces it, so the last report
    // wins.
    if (!message.empty())
        gEvaluationErrorText = std::move(message);
}

bool CheckArgumentIsColumn(const GTreeValue& value, int argumentNumber, const wchar_t* functionKey) {
    return Check(!value.isScalar, EArgumentError::kShouldBeColumn, argumentNumber, functionKey);
}

bool CheckArgumentIsReal(const GTreeValue& value, int argumentNumber, const wchar_t* functionKey) {
    return Check(value.isScalar, EArgumentError::kShouldBeReal, argumentNumber, functionKey);
}

// isScalar is tested first, so a column fails whatever its scalar member holds.
bool CheckArgumentIsInteger(const GTreeValue& value, int argumentNumber, const wchar_t* functionKey) {
    return Check(value.isScalar && IsWholeNumber(value.scalar), EArgumentError::kShouldBeInteger,
                 argumentNumber, functionKey);
}

// NaN fails because it is not greater than 0; positive infinity passes.
bool CheckArgumentIsPositive(const GTreeValue& value, int argumentNumber, const wchar_t* functionKey) {
    return Check(value.isScalar && value.scalar > 0.0, EArgumentError::kShouldBePositive, argumentNumber,
                 functionKey);
}

bool CheckArgumentIsPositiveInteger(const GTreeValue& value, int argumentNumber, const wchar_t* functionKey) {
    return Check(value.isScalar && IsWholeNumber(value.scalar) && value.scalar > 0.0,
                 EArgumentError::kShouldBePositiveInteger, argumentNumber, functionKey);
}

// A column fails too and gets the same message. NaN passes, since it compares unequal to 0, while
// -0.0 fails.
bool CheckArgumentIsNotZero(const GTreeValue& value, int argumentNumber, const wchar_t* functionKey) {
    return Check(value.isScalar && value.scalar != 0.0, EArgumentError::kCannotBeZero, argumentNumber,
                 functionKey);
}

// The negated comparison lets NaN through, along with 0 and -0.0.
bool CheckArgumentIsNotNegative(const GTreeValue& value, int argumentNumber, const wchar_t* functionKey) {
    return Check(value.isScalar && !(value.scalar < 0.0), EArgumentError::kCannotBeNegative, argumentNumber,
                 functionKey);
}

int32_t CurrentNumDerivativePoints() {
    return GetDataHost().GetNumDerivativePoints();
}

int32_t CurrentNumSmoothingPoints() {
    return GetDataHost().GetNumSmoothingPoints();
}
