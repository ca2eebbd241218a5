#pragma once
// Reads the reference files under tests/fixtures/math: '#' lines are comments; a line "name count"
// starts a section of count rows of whitespace-separated numbers.

#include "TestSupport.h"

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
