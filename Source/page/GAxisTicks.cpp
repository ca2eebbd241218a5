// The axis tick helpers.
#include "page/GAxisTicks.h"

// A list passed in comes back empty rather than with old ticks in it, and a null list is accepted.
// The count is not written.
void ComputeAxisTicks(double, double, std::vector<double>* ticks, uint32_t*, bool, uint32_t) {
    if (ticks)
        ticks->clear();
}
// False leaves all outputs as the caller had them.
bool ComputeTimeOfDayAxisTicks(uint32_t, double, double, std::vector<double>*, std::vector<std::wstring>*,
                               std::wstring*, uint32_t*) {
    return false;
}
bool ComputeGeoAxisTicks(uint32_t, double, double, std::vector<double>*, std::vector<std::wstring>*,
                         std::wstring*, uint32_t*, double) {
    return false;
}
// One empty text per tick, so labels and ticks can be walked with the same index.
std::vector<std::wstring> ComputeAxisTickLabels(const std::vector<double>& ticks,
                                                const std::vector<uint32_t>&, bool) {
    return std::vector<std::wstring>(ticks.size());
}
int32_t GetTickLabelPlaces(const std::vector<double>&) {
    return 0;
}
// The limits come back exactly as given, NaN or reversed order included.
std::pair<double, double> RoundAxisLimitsToTicks(double minimum, double maximum, bool) {
    return {minimum, maximum};
}
