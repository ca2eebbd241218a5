#pragma once
// A number typed into a dialog field, read on OK: taken as typed where it lies in what the field
// takes, refused otherwise with a message that names the field and what it takes, the window staying
// open on the field.

#include <cstdint>
#include <string>

struct SPlatformDialog;

// A field's caption as a message names the field: without its mnemonic mark and its colon.
std::wstring FieldNameOfCaption(const std::wstring& caption);

// The number typed into a field, read whole and before any range is put on it: "1e400" reads as an
// infinity, "abc", "nan" and an empty field as NaN.
double ReadTypedFieldNumber(SPlatformDialog* dialog, int32_t field);
// Whether the value lies from lowest to highest (NaN never does; whole: and has no fraction). When it
// does not, the user is told what the field takes, named by its caption ("Maximum takes a number from
// -1E+99 to 1E+99."), the field gets the focus and the answer is false.
bool TakeTypedNumber(SPlatformDialog* dialog, int32_t field, const std::wstring& fieldName, double value,
                     double lowest, double highest, bool whole = false);
// Whether a field that takes a number above 0 up to highest takes the value (NaN never is): the rule of
// TakeTypedPositiveNumber, for what a window shows while the field is typed in.
bool IsTakenPositiveNumber(double value, double highest);
// What TakeTypedNumber tells of the value, without telling it: empty when the field takes the value.
std::wstring TypedNumberRefusal(const std::wstring& fieldName, double value, double lowest, double highest,
                                bool whole = false);
// What is told of a text typed into a field that is no dialog control (a chooser of the toolkit's
// own), read as ReadTypedFieldNumber reads a field's text: empty when the field takes it.
std::wstring TypedTextRefusal(const std::wstring& fieldName, const std::wstring& text, double lowest,
                              double highest, bool whole = false);
// The same for a field that takes a number above 0 up to highest ("Seconds/sample takes a number
// above 0 and up to 1E+99.").
bool TakeTypedPositiveNumber(SPlatformDialog* dialog, int32_t field, const std::wstring& fieldName,
                             double value, double highest);
// Whether the field's text is no number or one within the magnitudes a value keeps (up to 1e99): a
// number past them ("1e308", "1e400") is refused as TakeTypedNumber refuses it, so that it is never
// kept at the edge without a word. Fields that word their own message for a text that is no number
// ask this first.
bool TypedNumberWithinMagnitudes(SPlatformDialog* dialog, int32_t field, const std::wstring& fieldName);
