#pragma once
// What the laws of the long commands share: the fixture of a data set of a million rows (with a graph
// of it on demand) and what it tells of the document, and the commands the command table marks as
// growing with the rows.
#include "CurveFitWindowRun.h"
#include "DocumentOpenSaveTests.h"
#include "LongWorkTestSupport.h"
#include "RecordingDrawingTarget.h"

#include "app/GApplicationBrain.h"
#include "app/GMenuCommands.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "core/GLongWork.h"
#include "core/GLongWorkRows.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GProgressMonitor.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "data/GNumericalMethods.h"
#include "data/OSClipboard.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SColumnOptions.h"
#include "data/SDataSetDlgOptions.h"
#include "dialogs/analysis/GCurveFitDlg.h"
#include "page/GPage.h"
#include "page/GPageObjectFactory.h"
#include "page/GPageViewHost.h"
#include "page/GTemporaryObjects.h"
#include "page/analysis/GUIHelperData.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/SCurveFitDlgRecord.h"
#include "page/graph/GUIGraph2D.h"
#include "page/graph/GUIGraphWithBins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using Clock = std::chrono::steady_clock;

constexpr uint32_t kRows = 1000000;
// The seed of the trial vectors of a fit, for a fit worked out again at once.
constexpr unsigned kFitSeed = 11;
using CancellingHost = StCancellingProgressHost;

class LongCommandLaw : public DocumentFilesTest {
public:
    using DocumentFilesTest::app;
    using DocumentFilesTest::doc;
    using DocumentFilesTest::folder;
    using DocumentFilesTest::PathOf;

    void SetUp() override {
        DocumentFilesTest::SetUp();
        // A folder of its own whatever the test's name (a row's name holds a slash).
        folder = MakeTestFolder("long-command");
        // A noisy sine against time, as a sensor gives it: the Y values are in no order.
        GDataSet* set = app.world->CreateDataSet(L"Run 1");
        ASSERT_NE(set, nullptr);
        auto* t = new GColumn(set);
        t->SetName(L"Time", false);
        t->SetUnits(L"s");
        t->m_shortName = L"t";
        auto* y = new GColumn(set);
        y->SetName(L"Position", false);
        std::mt19937 random(20261230);
        std::normal_distribution<double> noise(0.0, 0.2);
        for (uint32_t i = 0; i < fRows; ++i) {
            const double time = 0.001 * i;
            t->AppendValue(time);
            y->AppendValue(2.5 * std::sin(18.85 * time + 0.4) + 0.3 + noise(random));
        }
        set->AddColumn(t, false);
        set->AddColumn(y, false);
        fSetID = set->GetID();
        fTime = t->GetID();
        fPosition = y->GetID();
        DeliverAllPendingMessages();
        // The document has its file: Save writes there without asking.
        doc.GetFileRef() = GFileRef(PathOf("run.ckdx"));
        ASSERT_TRUE(SaveTo(PathOf("run.ckdx")));
        fSaved = FileText(PathOf("run.ckdx"));
        doc.SetModified(true);
        app.application.ClearUndoAndRedo();
    }

    // A graph of the position against time on the page, as the analysis commands want one.
    void AddGraph() {
        GPage* page = doc.GetCurrentPage();
        ASSERT_NE(page, nullptr);
        auto* graph = dynamic_cast<GUIGraph2D*>(CreateObjectOfType(kTypePageGraphCartesian, page));
        ASSERT_NE(graph, nullptr);
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.5, 0.5, 6.5, 4.5));
        graph->ClearAxisColumnLists();
        graph->SetXColumn(fTime, true);
        graph->AddYColumn(fPosition, 0);
        fGraphID = graph->GetID();
        DeliverAllPendingMessages();
        page->SelectAll(false);
        app.application.ClearUndoAndRedo();
    }
    GUIGraph2D* Graph() { return dynamic_cast<GUIGraph2D*>(GetObjectByID(fGraphID)); }
    // The page's objects of a type, in page order.
    std::vector<GUIObject*> ObjectsOfType(int32_t type) {
        std::vector<GUIObject*> found;
        for (uint32_t id : doc.GetCurrentPage()->GetObjectIDsOfType(type))
            if (auto* object = dynamic_cast<GUIObject*>(GetObjectByID(id)))
                found.push_back(object);
        return found;
    }

    // The files of the test's folder with their texts.
    std::map<std::string, std::wstring> Files() {
        std::map<std::string, std::wstring> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = FileText(Wide(entry.path().string()));
        return files;
    }

    struct SState {
        std::wstring markup;
        bool modified;
        size_t undo;
        std::map<std::string, std::wstring> files;
        std::wstring clipboard; // its text, then the page objects' markup
    };
    SState Now() {
        std::wstring clip;
        OSTextDataFromClipboard(clip);
        return {WriteDocumentText(doc), doc.IsModified(), app.application.GetUndoCount(), Files(),
                clip + L'\n' + GetPageObjectsMarkupOnClipboard()};
    }

    GDataSet* Set() { return app.world->GetDataSetByID(fSetID); }
    std::vector<double> Values(uint32_t columnID) {
        std::vector<double> values;
        GColumn* column = dynamic_cast<GColumn*>(GetObjectByID(columnID));
        if (column == nullptr)
            return values;
        for (size_t row = 0; row < column->m_cells.size(); ++row)
            values.push_back(column->m_cells.Value(row));
        return values;
    }

    uint32_t fRows = kRows;
    uint32_t fSetID = 0;
    uint32_t fTime = 0;
    uint32_t fPosition = 0;
    uint32_t fGraphID = 0;
    std::wstring fSaved;
};

inline std::wstring Joined(const std::vector<double>& values) {
    std::wostringstream out;
    out.precision(17);
    for (double v : values)
        out << v << L'\n';
    return out.str();
}

inline std::wstring Joined(const std::vector<std::wstring>& lines) {
    std::wstring out;
    for (const std::wstring& line : lines)
        out += line + L'\n';
    return out;
}

// Where two texts part, with a little of each from there: what a failure shows.
inline std::string FirstDifference(const std::wstring& a, const std::wstring& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const size_t from = at > 60 ? at - 60 : 0;
    return "at " + std::to_string(at) + ":\n  " + WideToUTF8String(a.substr(from, 400)) + "\n  " +
           WideToUTF8String(b.substr(from, 400));
}

inline std::wstring WithoutByteOrderMark(std::wstring text) {
    if (!text.empty() && text.front() == L'\xFEFF')
        text.erase(0, 1);
    return text;
}

// The message of a menu family's items (the data set sub-menus), from the program's family table.
inline int32_t FamilyMessage(const wchar_t* subMenuCode) {
    for (size_t i = 0; i < GetMenuFamilyCount(); ++i)
        if (std::wstring(GetMenuFamily(i).subMenuCode) == subMenuCode)
            return GetMenuFamily(i).number;
    return 0;
}

// The codes the command table marks as growing with the rows, in menu order.
inline std::vector<std::wstring> MarkedCodes() {
    std::vector<std::wstring> codes;
    for (size_t i = 0; i < kMenuCommandCount; ++i)
        if (GetMenuCommand(i).cost == EMenuCost::kRows)
            codes.push_back(GetMenuCommand(i).code);
    return codes;
}

// How the law drives a marked command: what the page needs first, how the command is given (as its
// menu item gives it) and what it yields, with the same yield worked out here at once; before the
// command, or from what it left (a fit worked out again from its start).
struct SLongDriver {
    std::function<void(LongCommandLaw&)> prepare;
    std::function<void(LongCommandLaw&)> give;
    std::function<std::wstring(LongCommandLaw&)> result;
    std::function<std::wstring(LongCommandLaw&)> expected;
    bool expectedAfter = false;
};

// The curve-fit boxes of the graph: their coefficients and error.
std::wstring FitTexts(LongCommandLaw& law);

// The curve-fit window as the user plays it: the sine chosen, Try Fit, and OK once the fit is valid
// (after a Cancel of its progress the fit is not, and the window is cancelled).
bool PlayCurveFitWindow(SCurveFitDlgRecord& record);

// The drivers, by the command's code.
const std::map<std::wstring, SLongDriver>& Drivers();
