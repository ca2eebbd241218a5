// The platform-neutral half of the date value: adding units and aligning on boundaries.
#include "KRXDate.h"

#include "core/GUtils.h"

#include <cmath>

namespace {

// Moves a field up to the next multiple of m, unless it already is one.
bool IsMultiple(int32_t field, int32_t m) {
    return field % m == 0;
}
// Goes strictly up, so a field already on a multiple moves a whole step: 15 with m 15 gives 30.
// The minute cases of MoveClockFields need that, since 10:15:20 lies past the quarter hour and
// must go to 10:30.
int32_t UpToNextMultiple(int32_t field, int32_t m) {
    return field - (field % m) + m;
}

// The calendar steps take whole counts; amounts beyond any calendar are limited first.
int32_t CalendarCount(double amount) {
    // 1e8 fits an int32_t, so the cast below is defined. As a step of years or months it still
    // lands beyond the year limit of OSSetFromDateFields, so a limited amount leaves the date
    // unchanged.
    const double limit = 1.0e8;
    // NaN fails both limit comparisons and would otherwise reach the cast, which is undefined for
    // it.
    if (std::isnan(amount))
        return 0;
    if (amount > limit)
        amount = limit;
    if (amount < -limit)
        amount = -limit;
    return static_cast<int32_t>(std::trunc(amount));
}

// The clock move of alignment codes 3 to 11; false when the fields already lie on the boundary.
bool MoveClockFields(int32_t unit, SDateFields& f) {
    // Fields may leave here out of range, such as minute 60 or day 32. Align hands them to
    // OSSetFromDateFields, which carries the day through Normalize and adds the clock fields as
    // elapsed seconds.
    switch (unit) {
    case 3:
        if (f.hour == 0 && f.minute == 0 && f.second == 0)
            return false;
        f.day += 1;
        f.hour = f.minute = f.second = 0;
        return true;
    case 4:
        if (f.minute == 0 && f.second == 0)
            return false;
        f.hour += 1;
        f.minute = f.second = 0;
        return true;
    case 5:
    case 6:
    case 7: {
        const int32_t m = unit == 5 ? 30 : unit == 6 ? 15 : 5;
        if (IsMultiple(f.minute, m) && f.second == 0)
            return false;
        f.minute = UpToNextMultiple(f.minute, m);
        f.second = 0;
        return true;
    }
    case 8:
        if (f.second == 0)
            return false;
        f.minute += 1;
        f.second = 0;
        return true;
    default: { // 9, 10, 11
        const int32_t m = unit == 9 ? 30 : unit == 10 ? 15 : 5;
        if (IsMultiple(f.second, m))
            return false;
        // With m 15, second 47 becomes 47 - 2 + 15 = 60, the start of the next minute.
        f.second = UpToNextMultiple(f.second, m);
        return true;
    }
    }
}

} // namespace

KRXDate::KRXDate() : value(OSGetCurrentSeconds()) {}

KRXDate::~KRXDate() = default;

KRXDateFormat::~KRXDateFormat() = default;

bool KRXDate::HasCalendarForm() const {
    // The comparison is false for NaN as well as for infinities, so both count as having no
    // calendar form.
    return std::fabs(value) <= kMaxCalendarSeconds;
}

void KRXDate::AddUnits(int32_t unit, double amount) {
    switch (unit) {
    case kDateUnitYear:
    case kDateUnitMonth:
        OSAddCalendarUnits(unit, CalendarCount(amount));
        break;
    case kDateUnitWeek:
        value += amount * 604800.0;
        break;
    case kDateUnitDay:
        value += amount * 86400.0;
        break;
    case kDateUnitHour:
        value += amount * 3600.0;
        break;
    case kDateUnitMinute:
        value += amount * 60.0;
        break;
    case kDateUnitSecond:
        value += amount;
        break;
    case kDateUnitMillisecond:
        value += amount / 1000.0;
        break;
    default:
        break;
    }
}

void KRXDate::Align(int32_t unit) {
    // Codes 12 to 18 work on the plain number and come before the calendar check, so they also
    // apply to dates without a calendar form. floor goes toward the past: -0.5 becomes -1.
    if (unit == 12) {
        value = std::floor(value);
        return;
    }
    if (unit >= 13 && unit <= kLastAlignCode) {
        value = AlignToDecimalFraction(value, unit - 12);
        return;
    }
    if (unit < 0 || unit > kLastAlignCode) {
        Assert(false, "Common/src/KRXDate", "Align", __LINE__);
        return;
    }
    if (!HasCalendarForm())
        return;

    SDateFields f = OSGetDateFields();
    const bool atMidnight = f.hour == 0 && f.minute == 0 && f.second == 0;
    switch (unit) {
    case 0:
        if (f.month == 1 && f.day == 1 && atMidnight)
            return;
        f.year += 1;
        f.month = 1;
        f.day = 1;
        f.hour = f.minute = f.second = 0;
        break;
    case 1:
        if (f.day == 1 && atMidnight)
            return;
        // December gives month 13, which Normalize turns into January of the next year.
        f.month += 1;
        f.day = 1;
        f.hour = f.minute = f.second = 0;
        break;
    case 2:
        // Weeks start on Sunday (weekday 0): midnight of the next Sunday.
        if (atMidnight && f.weekday == 0)
            return;
        // From Wednesday (3) this adds 4 days, from a Sunday after midnight 7.
        f.day += 7 - f.weekday;
        f.hour = f.minute = f.second = 0;
        break;
    default:
        if (!MoveClockFields(unit, f))
            return;
        break;
    }
    f.fraction = 0.0;
    OSSetFromDateFields(f);
}

double AlignToDecimalFraction(double x, int32_t n) {
    static const double kSteps[] = {1.0, 0.1, 0.01, 0.001, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10};
    const double step = (n >= 0 && n <= 10) ? kSteps[n] : std::pow(10.0, -static_cast<double>(n));
    const double rem = std::fmod(x, step);
    // With n 1, 2.34 leaves 0.04 and moves to 2.4, while 2.305 leaves 0.005, under the 0.01
    // tolerance, and stays as it is. The tolerance absorbs binary rounding just above a multiple.
    if (rem < step / 10.0)
        return x;
    return x + (step - rem);
}
