#pragma once
// The graph-match command of a page (kMsgPageGraphMatch on the current page): it fills the
// graph-match data set with a target for the latest run's columns that the page's graphs plot, as
// one undo step, and plots each target beside the column it stands for. Nothing changes when no
// graph shows the latest run or the user refuses a long target.
//
// GUI thread only.

#include <cstdint>
#include <vector>

class GColumn;
class GPage;

class GPageGraphMatch {
public:
    explicit GPageGraphMatch(GPage& page);

    void Run();

private:
    // The latest run's X column of the Cartesian graphs, its time column first; else the last one.
    GColumn* FindGraphMatchBaseColumn(const std::vector<uint32_t>& graphIDs) const;
    // The Cartesian graphs whose X column is named like the base column; the last one's X range.
    std::vector<uint32_t> FilterGraphsWithBaseColumn(const std::vector<uint32_t>& graphIDs, GColumn& base,
                                                     double& xMin, double& xMax) const;
    // The latest run's plotted columns and the inputs of its plotted calculated columns.
    std::vector<uint32_t> FindTraceIDsFromGraphs(const std::vector<uint32_t>& graphIDs) const;
    // Appends each graph that plots one column of the list against another.
    void FindUsableGraphMatchGraphsFromColumns(const std::vector<uint32_t>& columnIDs,
                                               const std::vector<uint32_t>& graphIDs,
                                               std::vector<uint32_t>& usable) const;
    // The axis range that shows the source column on the page's graphs; the target is plotted beside
    // the source on those graphs of the list.
    void FindTraceMinAndMaxValuesAndAppend(double& low, double& high, GColumn& source, GColumn& target,
                                           const std::vector<uint32_t>& graphIDs);

    GPage& fPage;
};
