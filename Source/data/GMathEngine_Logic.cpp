// Logic built-ins over columns of truth values: exactly 1 is true and exactly 0 false. Any other
// value, NaN or an infinity gives a NaN row, so a missing answer carries through the logic.

#include "data/GMathEngine.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// 1 or 0 for a usable truth value, -1 for anything else.
int TruthOf(double x) {
    if (x == 1.0)
        return 1;
    if (x == 0.0)
        return 0;
    return -1;
}

// Both arguments must be columns; the result has the longer length, rows past either end are NaN.
GTreeValue CombineTruths(const GTreeValue& a, const GTreeValue& b, const wchar_t* functionKey,
                         bool (*rule)(bool, bool)) {
    GTreeValue result;
    if (!CheckArgumentIsColumn(a, 1, functionKey) || !CheckArgumentIsColumn(b, 2, functionKey))
        return result;
    const size_t n = std::max(a.values.size(), b.values.size());
    std::vector<double> rows(n, kNaN);
    for (size_t i = 0; i < n && i < a.values.size() && i < b.values.size(); ++i) {
        const int left = TruthOf(a.values[i]);
        const int right = TruthOf(b.values[i]);
        if (left >= 0 && right >= 0)
            rows[i] = rule(left == 1, right == 1) ? 1.0 : 0.0;
    }
    return ColumnValue(std::move(rows));
}

} // namespace

GTreeValue tv_AND(const GTreeValue& a, const GTreeValue& b) {
    return CombineTruths(a, b, L"IDSX_AND", [](bool p, bool q) { return p && q; });
}

GTreeValue tv_OR(const GTreeValue& a, const GTreeValue& b) {
    return CombineTruths(a, b, L"IDSX_OR", [](bool p, bool q) { return p || q; });
}

GTreeValue tv_XOR(const GTreeValue& a, const GTreeValue& b) {
    return CombineTruths(a, b, L"IDSX_XOR", [](bool p, bool q) { return p != q; });
}

GTreeValue tv_NOT(const GTreeValue& a) {
    GTreeValue result;
    if (!CheckArgumentIsColumn(a, 1, L"IDSX_NOT"))
        return result;
    std::vector<double> rows(a.values.size(), kNaN);
    for (size_t i = 0; i < a.values.size(); ++i) {
        const int truth = TruthOf(a.values[i]);
        if (truth >= 0)
            rows[i] = truth == 1 ? 0.0 : 1.0;
    }
    return ColumnValue(std::move(rows));
}
