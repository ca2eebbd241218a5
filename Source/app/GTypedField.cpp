// Typed dialog fields: reading their number and refusing one the field does not take.
#include "app/GTypedField.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"

#include <cmath>
#include <limits>

double ReadTypedFieldNumber(SPlatformDialog* dialog, int32_t field) {
    std::wstring text;
    OSGetControlText(dialog, field, text);
    constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();
    double value = kNoNumber;
    return ReadNumberBeforeRange(text, value) ? value : kNoNumber;
}

std::wstring FieldNameOfCaption(const std::wstring& caption) {
    std::wstring name;
    for (wchar_t c : caption)
        if (c != L'_')
            name.push_back(c);
    while (!name.empty() && (name.back() == L':' || name.back() == L' '))
        name.pop_back();
    return name;
}

namespace {

// What the field takes, the field named by its caption without its mnemonic mark and colon.
std::wstring WhatTheFieldTakes(const std::wstring& fieldName, const wchar_t* key, double lowest,
                               double highest) {
    std::wstring told = GetStringByKey(key);
    told = ReplaceAllInString(told, L"{FIELD}", FieldNameOfCaption(fieldName));
    told = ReplaceAllInString(told, L"{LOW}", FormatNumber(lowest, 12, 0));
    return ReplaceAllInString(told, L"{HIGH}", FormatNumber(highest, 12, 0));
}

// What is told of a value the field does not take (range: what the field takes, as a sentence). A
// field whose text is no number is told so after what it takes, and where the text would read with
// the other decimal separator, which one reads here.
std::wstring RefusalOfText(const std::wstring& text, double value, const std::wstring& range) {
    if (!std::isnan(value))
        return range;
    double read = 0.0;
    if (text.empty() || ReadNumberBeforeRange(text, read))
        return range;
    const wchar_t point = GetReadingDecimalPoint();
    const std::wstring other(1, point == L'.' ? L',' : L'.');
    const bool otherReads =
        ReadNumberBeforeRange(ReplaceAllInString(text, other, std::wstring(1, point)), read);
    std::wstring takes = range;
    if (!takes.empty() && takes.back() == L'.')
        takes.pop_back();
    std::wstring told =
        GetStringByKey(otherReads ? L"IDSX_TYPED_FIELD_OTHER_SEPARATOR" : L"IDSX_TYPED_FIELD_NOT_A_NUMBER");
    told = ReplaceAllInString(told, L"{TAKES}", takes);
    told = ReplaceAllInString(told, L"{TEXT}", text);
    return ReplaceAllInString(told, L"{POINT}", std::wstring(1, point));
}

std::wstring Refusal(SPlatformDialog* dialog, int32_t field, double value, const std::wstring& range) {
    std::wstring text;
    OSGetControlText(dialog, field, text);
    return RefusalOfText(text, value, range);
}

// Tells the user what the field takes and puts the focus on the field.
bool Refuse(SPlatformDialog* dialog, int32_t field, const std::wstring& told) {
    MessageBox(told);
    OSSetFocus(dialog, field);
    return false;
}

} // namespace

std::wstring TypedNumberRefusal(const std::wstring& fieldName, double value, double lowest, double highest,
                                bool whole) {
    if (value >= lowest && value <= highest && (!whole || value == std::floor(value)))
        return std::wstring();
    return WhatTheFieldTakes(fieldName, whole ? L"IDSX_TYPED_FIELD_WHOLE_RANGE" : L"IDSX_TYPED_FIELD_RANGE",
                             lowest, highest);
}

std::wstring TypedTextRefusal(const std::wstring& fieldName, const std::wstring& text, double lowest,
                              double highest, bool whole) {
    constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();
    double value = kNoNumber;
    if (!ReadNumberBeforeRange(text, value))
        value = kNoNumber;
    const std::wstring told = TypedNumberRefusal(fieldName, value, lowest, highest, whole);
    return told.empty() ? told : RefusalOfText(text, value, told);
}

bool TakeTypedNumber(SPlatformDialog* dialog, int32_t field, const std::wstring& fieldName, double value,
                     double lowest, double highest, bool whole) {
    const std::wstring told = TypedNumberRefusal(fieldName, value, lowest, highest, whole);
    return told.empty() || Refuse(dialog, field, Refusal(dialog, field, value, told));
}

bool IsTakenPositiveNumber(double value, double highest) {
    return value > 0.0 && value <= highest;
}

bool TakeTypedPositiveNumber(SPlatformDialog* dialog, int32_t field, const std::wstring& fieldName,
                             double value, double highest) {
    if (IsTakenPositiveNumber(value, highest))
        return true;
    return Refuse(dialog, field,
                  Refusal(dialog, field, value,
                          WhatTheFieldTakes(fieldName, L"IDSX_TYPED_FIELD_POSITIVE", 0.0, highest)));
}

bool TypedNumberWithinMagnitudes(SPlatformDialog* dialog, int32_t field, const std::wstring& fieldName) {
    const double value = ReadTypedFieldNumber(dialog, field);
    if (std::isnan(value) || std::fabs(value) <= kHugeValue)
        return true;
    return TakeTypedNumber(dialog, field, fieldName, value, -kHugeValue, kHugeValue);
}
