#pragma once
// Reads the reference files under tests/fixtures/math: '#' lines are comments; a line "name count"
// starts a section of count rows of whitespace-separated numbers. Runs a whole fit as the program's
// fit loop does.

#include "TestSupport.h"
#include "data/GNumericalMethods.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

using NumericTable = std::vector<std::vector<double>>;

inline std::map<std::string, NumericTable> ReadNumericFixture(const std::string& relative) {
    std::map<std::string, NumericTable> sections;
    std::istringstream in(ReadTestFile(FixturePath(relative)));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream header(line);
        std::string name;
        size_t count = 0;
        header >> name >> count;
        NumericTable& rows = sections[name];
        for (size_t i = 0; i < count && std::getline(in, line); ++i) {
            std::istringstream row(line);
            row.imbue(std::locale::classic());
            std::vector<double> numbers;
            double value;
            while (row >> value)
                numbers.push_back(value);
            rows.push_back(numbers);
        }
    }
    return sections;
}

// The first number of each row.
inline std::vector<double> Column(const NumericTable& rows, size_t index = 0) {
    std::vector<double> values;
    for (const auto& row : rows)
        values.push_back(index < row.size() ? row[index] : 0.0);
    return values;
}

// How a fit ended: converged, stopped by its step cap, or refused by the start call.
enum class FitEnd { kConverged, kNotConverged, kFailed };

struct FitRun {
    FitEnd end = FitEnd::kFailed;
    std::vector<double> a; // the coefficients reached
    double chisq = 0;
    int steps = 0; // step calls after the start call
};

// Fits every coefficient of the model to the points (standard deviations 1, so the chi-square is
// the residual sum of squares) from the start a: the start call of MarquardtFitStep, then step calls
// until HasFitConverged or cap of them.
inline FitRun RunFit(const std::vector<double>& x, const std::vector<double>& y, const GFunctionModel& model,
                     std::vector<double> a, int cap) {
    const auto ma = static_cast<int32_t>(a.size());
    const std::vector<double> sig(x.size(), 1.0);
    const std::vector<int32_t> mask(a.size(), 1);
    GFitMatrix covar(a.size(), std::vector<double>(a.size(), 0.0)), alpha = covar;
    GFitMatrix oneda(a.size(), std::vector<double>(1, 0.0));
    std::vector<double> atry(a.size()), beta(a.size()), da(a.size());
    double chisq = 0.0;
    double lambda = -1.0;
    auto step = [&] {
        return MarquardtFitStep(x, y, sig, static_cast<int32_t>(x.size()), a, mask, ma, covar, alpha, chisq,
                                model, lambda, atry, beta, da, oneda);
    };
    FitRun run;
    if (step() != 0) {
        run.end = FitEnd::kNotConverged;
        while (run.steps < cap) {
            const std::vector<double> previous = a;
            const double previousChiSquare = chisq;
            ++run.steps;
            if (step() == 0) {
                run.end = FitEnd::kFailed;
                break;
            }
            if (HasFitConverged(previous, previousChiSquare, atry, chisq, mask, ma, alpha)) {
                run.end = FitEnd::kConverged;
                break;
            }
        }
    }
    run.a = a;
    run.chisq = chisq;
    return run;
}
