// Text typed into a number field, under "." or "," as the decimal point: the field's filter removes
// one offending character a call and reaches a text it accepts within the text's length; an accepted
// text is an unsigned decimal number (one point, with exponents one mark with an optional sign after
// it) and, once complete, reads whole as a number. The check of a custom fit equation runs over the
// same text.
#include "FuzzSupport.h"

#include "app/GDocument.h"
#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogControls.h"
#include "data/GDataWorld.h"
#include "data/GEquationChecks.h"
#include "dialogs/GDialogs.h"

#include <cmath>
#include <cstdint>
#include <locale>
#include <string>

namespace {

struct SCommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

constexpr int32_t kEdit = 1;

void Check(bool condition, const char* what, long long a = 0, long long b = 0) {
    if (!condition)
        FuzzFail(what, a, b);
}

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// The shape of an accepted text; answers whether it is complete (a number as it stands).
bool CheckAcceptedShape(const std::wstring& text, bool exponent, wchar_t point) {
    size_t points = 0, marks = 0, signs = 0;
    size_t mark = std::wstring::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (IsDigit(c))
            continue;
        if (c == point) {
            ++points;
            Check(mark == std::wstring::npos, "decimal point after the exponent mark",
                  static_cast<long long>(i));
        } else if (c == L'e' || c == L'E') {
            Check(exponent, "exponent mark without exponents", static_cast<long long>(i));
            ++marks;
            mark = i;
            Check(i > 0 && IsDigit(text[i - 1]), "exponent mark not after a digit",
                  static_cast<long long>(i));
        } else if (c == L'+' || c == L'-') {
            Check(exponent, "sign without exponents", static_cast<long long>(i));
            ++signs;
            Check(mark != std::wstring::npos && i == mark + 1, "sign not right after the mark",
                  static_cast<long long>(i));
        } else {
            Check(false, "character outside the number's set", static_cast<long long>(c));
        }
    }
    Check(points <= 1 && marks <= 1 && signs <= 1, "more than one point, mark or sign",
          static_cast<long long>(points * 100 + marks * 10 + signs));
    return !text.empty() && IsDigit(text.back());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    static const bool loaded =
        (FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"}), true);
    static GDataWorld* world = new GDataWorld(nullptr); // equations read the world's columns
    static GDocument* document = new GDocument(true);
    static SPlatformDialog* dialog = [] {
        SPlatformDialog* store = OSNewDialogStore();
        OSAddControl(store, kEdit, EControlKind::kText);
        return store;
    }();
    (void)loaded;
    (void)world;
    (void)document;
    FuzzAbortOnFailedAssertions();
    if (size < 1 || size > 4096)
        return 0;
    const bool exponent = (data[0] & 1) != 0;
    const bool comma = (data[0] & 2) != 0;
    SetAppPrefsExist(true);
    SetAppLocale(comma ? std::locale(std::locale::classic(), new SCommaPoint) : std::locale::classic());
    const wchar_t point = GetReadingDecimalPoint();
    Check(point == (comma ? L',' : L'.'), "decimal point not taken from the preferences");

    const std::wstring typed =
        UTF8ToWideString(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    std::wstring text = typed;
    size_t steps = 0;
    std::wstring filtered;
    OSSetControlText(dialog, kEdit, text);
    while (FilterNumericEditText(dialog, kEdit, text, filtered, exponent)) {
        ++steps;
        Check(steps <= typed.size(), "more steps than characters", static_cast<long long>(steps));
        Check(filtered.size() + 1 == text.size(), "a step removed other than one character",
              static_cast<long long>(text.size()), static_cast<long long>(filtered.size()));
        const SControlState* edit = OSControlState(dialog, kEdit);
        const size_t caret = static_cast<size_t>(edit->selectionStart);
        Check(edit->selectionEnd == edit->selectionStart && caret < text.size(),
              "caret not where the character was", edit->selectionStart, edit->selectionEnd);
        Check(text.substr(0, caret) + text.substr(caret + 1) == filtered,
              "the removed character is not at the caret", static_cast<long long>(caret));
        Check(edit->text == filtered, "the field does not show the filtered text");
        text = filtered;
    }
    Check(filtered == text && FindInvalidNumberChar(text, exponent) == std::wstring::npos,
          "the filter stopped on a text it refuses");

    // A complete accepted text reads whole, unless it lies beyond what a double holds.
    if (CheckAcceptedShape(text, exponent, point)) {
        std::wstring dotted = text;
        for (wchar_t& c : dotted)
            if (c == point)
                c = L'.';
        const double plain = ClassicStrtod(WideToUTF8String(dotted));
        double value = 0;
        const bool reads = StringToDoubleWithDecimalPoint(text, &value);
        if (std::isfinite(plain))
            Check(reads && std::isfinite(value), "a complete number does not read");
    }

    // The custom equation check: no failed assertion, the empty text and unbalanced quotes refused.
    const std::wstring message = ValidateFunctionEquationString(typed, L"x");
    if (typed.empty() || !CheckQuotes(typed).empty())
        Check(!message.empty(), "an equation with a quoting fault passed");
    return 0;
}
