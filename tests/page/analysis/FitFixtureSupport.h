#pragma once
// What the curve-fit tests share: a graph with a curve-fit box on its trace, the document's angle unit
// held for a scope, and the reference files of the fit and analysis tests (records of named numbers
// and texts, one a line, "key number number ..." or "case text", each record closed by "end").

#include "graph/GraphTestSupport.h"

#include "TestSupport.h"

#include "data/GDataSet.h"
#include "data/GFunctionModel.h"
#include "data/GMathEngine.h"
#include "page/analysis/GUIHelperDataCurveFit.h"

#include <cctype>
#include <cmath>
#include <locale>
#include <map>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<double> Numbers(std::istringstream& fields) {
    std::vector<double> numbers;
    std::string token;
    while (fields >> token) {
        // A blank cell is written as numpy writes it.
        if (token == "nan") {
            numbers.push_back(std::nan(""));
            continue;
        }
        std::istringstream number(token);
        number.imbue(std::locale::classic());
        double value = 0;
        if (number >> value)
            numbers.push_back(value);
    }
    return numbers;
}

// The records of a fixture file: key, then numbers or a text, up to "end" or the file's end.
struct Record {
    std::map<std::string, std::vector<double>> numbers;
    std::map<std::string, std::string> texts;
};

inline std::vector<Record> ReadRecords(const std::string& path) {
    std::vector<Record> records(1);
    std::istringstream in(ReadTestFile(FixturePath(path)));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        std::string key;
        fields >> key;
        if (key == "end") {
            records.emplace_back();
        } else if (key == "case" || key == "equation" || key == "name" || key == "model") {
            std::string text;
            std::getline(fields >> std::ws, text);
            records.back().texts[key] = text;
        } else if (!key.empty() && (std::isdigit(static_cast<unsigned char>(key[0])) || key[0] == '-')) {
            continue; // a data row: read by the test that needs it
        } else {
            Record& record = records.back();
            record.numbers[record.numbers.count(key) != 0 ? key + "2" : key] = Numbers(fields);
        }
    }
    if (records.back().numbers.empty())
        records.pop_back();
    return records;
}

// The document's angle unit for the life of the object.
class StAngleUnit {
public:
    explicit StAngleUnit(bool radians) : fSaved(GetUseRadians()) { SetUseRadians(radians); }
    ~StAngleUnit() { SetUseRadians(fSaved); }

private:
    bool fSaved;
};

// A graph plotting y against x, with a curve-fit box on the trace that holds a new model.
struct FitWorld {
    FitWorld(const std::vector<double>& x, const std::vector<double>& y, const std::wstring& xUnits = L"s",
             const std::wstring& yUnits = L"m") {
        GDataSet* set = world.AddDataSet(L"Run 1");
        xColumn = world.AddColumn(set, L"Time", xUnits, x);
        xColumn->m_shortName = L"t";
        yColumn = world.AddColumn(set, L"Position", yUnits, y);
        yColumn->m_shortName = L"x";
        graph = world.AddGraph();
        graph->SetXColumn(xColumn->GetID(), true);
        graph->AddYColumn(yColumn->GetID(), 0);
        GPage* page = world.Page().Page();
        box = new GUIHelperDataCurveFit(page);
        page->InsertObject(box);
        graph->AddHelperDataObjectWithOffset(box, yColumn->GetID());
        box->SetUseEntireRange(true);
        model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
        box->mFunctionModelID = model->GetID();
        box->SetPrecision(4);
        box->SetPrecisionDecimal(false);
    }
    // The content lines after a recalculation.
    std::vector<std::wstring> Fit() {
        box->UpdateCalculation();
        return box->mContentLines;
    }

    GraphWorld world;
    GColumn* xColumn = nullptr;
    GColumn* yColumn = nullptr;
    GUIGraph2D* graph = nullptr;
    GUIHelperDataCurveFit* box = nullptr;
    GFunctionModel* model = nullptr;
};
