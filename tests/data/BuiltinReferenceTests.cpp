// The derivative, smoothing, integral and distance built-ins against reference data computed once
// with numpy and scipy (tests/fixtures/math/make_builtin_references.py).

#include "BuiltinTestSupport.h"

#include <cstdlib>
#include <map>
#include <sstream>

using namespace builtin_test;

namespace {

struct SReferenceCase {
    std::string data;
    std::string function;
    int32_t points = 7;
    std::vector<double> expected;
};

struct SReferenceFile {
    std::map<std::string, std::map<char, std::vector<double>>> data; // name -> 'x', 'y', 'z' rows
    std::vector<SReferenceCase> cases;
};

std::vector<double> ParseNumbers(std::istringstream& line) {
    std::vector<double> numbers;
    std::string token;
    while (line >> token)
        numbers.push_back(std::strtod(token.c_str(), nullptr)); // "nan" included
    return numbers;
}

SReferenceFile ReadReferenceFile(const std::string& name) {
    SReferenceFile file;
    std::istringstream text(ReadTestFile(FixturePath("math/" + name)));
    std::string line, dataName;
    while (std::getline(text, line)) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        if (key == "data") {
            fields >> dataName;
        } else if (key == "x" || key == "y" || key == "z") {
            file.data[dataName][key[0]] = ParseNumbers(fields);
        } else if (key == "case") {
            SReferenceCase c;
            fields >> c.data >> c.function >> c.points;
            file.cases.push_back(c);
        } else if (key == "expect" && !file.cases.empty()) {
            file.cases.back().expected = ParseNumbers(fields);
        }
    }
    return file;
}

GTreeValue Apply(const std::string& function, const std::map<char, std::vector<double>>& data) {
    const GTreeValue x = Col(data.at('x'));
    const GTreeValue y = Col(data.at('y'));
    const std::map<std::string, GTreeValue (*)(const GTreeValue&, const GTreeValue&)> byName = {
        {"smoothSG", tv_smoothSG},
        {"derivativeSG", tv_derivativeSG},
        {"secondDerivativeSG", tv_secondDerivativeSG},
        {"derivative", tv_derivative},
        {"derivativeTimeShift", tv_derivativeTimeShift},
        {"integral", tv_integral},
    };
    if (function == "GreatCircleDistance")
        return tv_GreatCircleDistance(x, y);
    if (function == "StraightLineDistance")
        return tv_StraightLineDistance(x, y, Col(data.at('z')));
    return byName.at(function)(y, x);
}

// Every case of the file, with the document's windows set to the case's points.
void CheckReferenceFile(const std::string& name, size_t expectedCases, double tolerance) {
    const SReferenceFile file = ReadReferenceFile(name);
    ASSERT_EQ(file.cases.size(), expectedCases) << name;
    for (const SReferenceCase& c : file.cases) {
        SCOPED_TRACE(c.data + " " + c.function + " " + std::to_string(c.points));
        DocumentWithPoints document(c.points, c.points);
        EXPECT_TRUE(IsColumn(Apply(c.function, file.data.at(c.data)), c.expected, tolerance));
    }
}

TEST(BuiltinReference, SavitzkyGolayMatchesScipyInterpolatingFilter) {
    CheckReferenceFile("builtin_savgol.txt", 13, 1e-9);
}

// derivative over three evenly spaced points is numpy's gradient; the time-shift derivative is its
// second-order form for uneven spacing (without the one-sided end rows); integral is the cumulative
// trapezoid.
TEST(BuiltinReference, DerivativesAndIntegralMatchNumpy) {
    CheckReferenceFile("builtin_calculus.txt", 3, 1e-12);
}

// Haversine with R = 6378.135 km along the surface; earth-centred coordinates through space.
TEST(BuiltinReference, DistancesMatchHaversineAndChords) {
    CheckReferenceFile("builtin_distances.txt", 2, 1e-9);
}

} // namespace
