// The law of the long commands: every command the command table marks as growing with the rows, given
// on a data set of a million rows, lets the main loop run at least every 200 ms (a clock on the event
// pump records the longest gap), shows its progress window, stops on a Cancel pressed at a random
// moment with the document's markup, its undo history, its modified state, its files and the
// clipboard as before, and when not cancelled gives what the same work gives done at once on this
// thread. Each marked command is driven here as its menu item drives it; a marked command without a
// driver fails.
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

namespace {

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

std::wstring Joined(const std::vector<double>& values) {
    std::wostringstream out;
    out.precision(17);
    for (double v : values)
        out << v << L'\n';
    return out.str();
}

std::wstring Joined(const std::vector<std::wstring>& lines) {
    std::wstring out;
    for (const std::wstring& line : lines)
        out += line + L'\n';
    return out;
}

// Where two texts part, with a little of each from there: what a failure shows.
std::string FirstDifference(const std::wstring& a, const std::wstring& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const size_t from = at > 60 ? at - 60 : 0;
    return "at " + std::to_string(at) + ":\n  " + WideToUTF8String(a.substr(from, 400)) + "\n  " +
           WideToUTF8String(b.substr(from, 400));
}

std::wstring WithoutByteOrderMark(std::wstring text) {
    if (!text.empty() && text.front() == L'\xFEFF')
        text.erase(0, 1);
    return text;
}

// The message of a menu family's items (the data set sub-menus), from the program's family table.
int32_t FamilyMessage(const wchar_t* subMenuCode) {
    for (size_t i = 0; i < GetMenuFamilyCount(); ++i)
        if (std::wstring(GetMenuFamily(i).subMenuCode) == subMenuCode)
            return GetMenuFamily(i).number;
    return 0;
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

// The analysis boxes of a type on the graph, their text lines.
std::wstring BoxTexts(LongCommandLaw& law, int32_t type) {
    std::wstring out;
    for (GUIObject* object : law.ObjectsOfType(type))
        if (auto* box = dynamic_cast<GUIHelperData*>(object))
            out += Joined(box->GetContentLines());
    return out;
}

// The curve-fit window as the user plays it: the sine chosen, Try Fit, and OK once the fit is valid
// (after a Cancel of its progress the fit is not, and the window is cancelled).
bool PlayCurveFitWindow(SCurveFitDlgRecord& record) {
    using D = GCurveFitDlg;
    return curvefitwindow::RunShowing(
        record, [](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
            OSSetScrollPosition(store, D::kEquationScroll, D::kSineEquation);
            dlg.OnEquationScroll();
            dlg.OnEquationRow(D::kSineEquation - static_cast<int32_t>(dlg.GetTopRow()));
            std::srand(kFitSeed);
            dlg.OnTryFit();
            bool enabled = false;
            OSIsControlEnabled(store, D::kOKButton, &enabled);
            return enabled && dlg.OnOK();
        });
}

// The curve-fit boxes of the graph: their coefficients and error.
std::wstring FitTexts(LongCommandLaw& law) {
    std::wstring out;
    for (GUIObject* object : law.ObjectsOfType(kTypePageHelperDataCurveFit))
        if (auto* box = dynamic_cast<GUIHelperDataCurveFit*>(object)) {
            out += Joined(box->GetCoefficientValueTexts());
            if (const GFunctionModel* model = box->GetModel())
                out += Joined(model->GetCoefficients());
            std::wostringstream rmse;
            rmse.precision(17);
            rmse << box->mRMSE << L'\n';
            out += rmse.str();
        }
    return out;
}

// The output columns of the page's first graph of the type (histogram or FFT).
std::wstring BinGraphOutputs(LongCommandLaw& law, int32_t type) {
    std::wstring out;
    for (GUIObject* object : law.ObjectsOfType(type))
        if (auto* graph = dynamic_cast<GUIGraphWithBins*>(object)) {
            for (uint32_t id : graph->GetSourceOutputIDs())
                out += Joined(law.Values(id));
            break;
        }
    return out;
}

// The drivers, by the command's code.
const std::map<std::wstring, SLongDriver>& Drivers() {
    static const std::map<std::wstring, SLongDriver> drivers = [] {
        auto exportAs = [](const wchar_t* code) {
            return [code](LongCommandLaw& law) {
                StScriptFileChoosers choosers({law.PathOf("export.txt")});
                GMenuDispatcher().Dispatch(code);
            };
        };
        auto exported = [](LongCommandLaw& law) {
            return WithoutByteOrderMark(FileText(law.PathOf("export.txt")));
        };
        auto graph = [](LongCommandLaw& law) { law.AddGraph(); };
        // An Insert item: the current page makes the object of its insert command.
        auto insert = [](const wchar_t* code) {
            return [code](LongCommandLaw& law) {
                law.doc.GetCurrentPage()->OnInsertCommand(FindMenuCommand(code)->number, nullptr);
            };
        };
        auto dispatch = [](const wchar_t* code) {
            return [code](LongCommandLaw&) { GMenuDispatcher().Dispatch(code); };
        };
        // The points of the trace in the graph's range, as the analysis boxes take them.
        auto points = [](LongCommandLaw& law) {
            std::vector<GRealPoint> found;
            const std::vector<double> t = law.Values(law.fTime);
            const std::vector<double> y = law.Values(law.fPosition);
            for (size_t i = 0; i < t.size(); ++i)
                found.emplace_back(t[i], y[i]);
            return found;
        };
        (void)points;
        std::map<std::wstring, SLongDriver> rows;
        rows[L"StDS"] = {nullptr,
                         [](LongCommandLaw& law) {
                             StScriptDialogs dialogs([](const std::string&, std::any record) {
                                 auto* sort = std::any_cast<SSortDataSetRecord*>(record);
                                 sort->m_sortColumnName = L"Position";
                                 sort->m_bAscending = true;
                                 return true;
                             });
                             std::vector<uint32_t> ids{law.fSetID};
                             SendAppMessage(FamilyMessage(L"StDS"), &ids);
                         },
                         [](LongCommandLaw& law) {
                             return Joined(law.Values(law.fTime)) + Joined(law.Values(law.fPosition));
                         },
                         [](LongCommandLaw& law) {
                             const std::vector<double> t = law.Values(law.fTime);
                             const std::vector<double> y = law.Values(law.fPosition);
                             std::vector<std::pair<double, double>> pairs;
                             for (size_t i = 0; i < t.size(); ++i)
                                 pairs.emplace_back(y[i], t[i]);
                             std::sort(pairs.begin(), pairs.end());
                             std::vector<double> sortedT, sortedY;
                             for (const auto& pair : pairs) {
                                 sortedY.push_back(pair.first);
                                 sortedT.push_back(pair.second);
                             }
                             return Joined(sortedT) + Joined(sortedY);
                         }};
        rows[L"FSav"] = {nullptr, dispatch(L"FSav"),
                         [](LongCommandLaw& law) { return FileText(law.PathOf("run.ckdx")); },
                         // The same document, saved before at once.
                         [](LongCommandLaw& law) { return law.fSaved; }};
        rows[L"FSas"] = {nullptr,
                         [](LongCommandLaw& law) {
                             StScriptFileChoosers choosers({law.PathOf("copy.ckdx")});
                             GMenuDispatcher().Dispatch(L"FSas");
                         },
                         [](LongCommandLaw& law) { return FileText(law.PathOf("copy.ckdx")); },
                         // The same document saved before at once, under its new name.
                         [](LongCommandLaw& law) {
                             return ReplaceAllInString(law.fSaved, L"<FileName>run.ckdx</FileName>",
                                                       L"<FileName>copy.ckdx</FileName>");
                         }};
        rows[L"ExCS"] = {nullptr, exportAs(L"ExCS"), exported, [](LongCommandLaw& law) {
                             std::wostringstream out;
                             law.app.world->CSVExportDataSets(out);
                             return out.str();
                         }};
        rows[L"ExTx"] = {nullptr, exportAs(L"ExTx"), exported, [](LongCommandLaw& law) {
                             std::wostringstream out;
                             law.app.world->TextExportDataSets(out);
                             return out.str();
                         }};
        // The curve-fit window's Try Fit and OK: the box on the graph holds the fit that its points
        // give fitted at once from the same start.
        rows[L"CvFt"] = {graph,
                         [](LongCommandLaw&) {
                             StScriptDialogs dialogs([](const std::string& name, std::any record) {
                                 if (name != "OSCurveFitDialog")
                                     return false;
                                 return PlayCurveFitWindow(*std::any_cast<SCurveFitDlgRecord*>(record));
                             });
                             GMenuDispatcher().Dispatch(L"CvFt");
                         },
                         FitTexts,
                         [](LongCommandLaw& law) {
                             std::wstring out;
                             for (GUIObject* object : law.ObjectsOfType(kTypePageHelperDataCurveFit))
                                 if (auto* box = dynamic_cast<GUIHelperDataCurveFit*>(object)) {
                                     box->SetFitFunction(GCurveFitDlg::kSineEquation, 2.0, false);
                                     double minX = 0, maxX = 0, minY = 0, maxY = 0;
                                     std::vector<double> xs, ys;
                                     box->GetCurveFitData(law.Graph(), minX, maxX, xs, minY, maxY, ys);
                                     std::srand(kFitSeed);
                                     EXPECT_TRUE(box->FitPoints(xs, ys, minX, maxX, minY, maxY));
                                 }
                             return FitTexts(law);
                         },
                         true};
        rows[L"LnFt"] = {graph, dispatch(L"LnFt"), FitTexts,
                         [](LongCommandLaw& law) {
                             for (GUIObject* object : law.ObjectsOfType(kTypePageHelperDataCurveFit))
                                 if (auto* box = dynamic_cast<GUIHelperDataCurveFit*>(object)) {
                                     double minX = 0, maxX = 0, minY = 0, maxY = 0;
                                     std::vector<double> xs, ys;
                                     box->GetCurveFitData(law.Graph(), minX, maxX, xs, minY, maxY, ys);
                                     EXPECT_TRUE(box->FitPoints(xs, ys, minX, maxX, minY, maxY));
                                 }
                             return FitTexts(law);
                         },
                         true};
        rows[L"Stat"] = {graph, dispatch(L"Stat"),
                         [](LongCommandLaw& law) { return BoxTexts(law, kTypePageHelperDataStatistics); },
                         [](LongCommandLaw& law) {
                             const GLongWorkRows::StAtOnceForTesting atOnce;
                             for (GUIObject* object : law.ObjectsOfType(kTypePageHelperDataStatistics))
                                 if (auto* box = dynamic_cast<GUIHelperData*>(object))
                                     box->UpdateCalculation();
                             return BoxTexts(law, kTypePageHelperDataStatistics);
                         },
                         true};
        rows[L"Intg"] = {graph, dispatch(L"Intg"),
                         [](LongCommandLaw& law) { return BoxTexts(law, kTypePageHelperDataIntegral); },
                         [](LongCommandLaw& law) {
                             const GLongWorkRows::StAtOnceForTesting atOnce;
                             for (GUIObject* object : law.ObjectsOfType(kTypePageHelperDataIntegral))
                                 if (auto* box = dynamic_cast<GUIHelperData*>(object))
                                     box->UpdateCalculation();
                             return BoxTexts(law, kTypePageHelperDataIntegral);
                         },
                         true};
        rows[L"HstG"] = {graph, insert(L"HstG"),
                         [](LongCommandLaw& law) { return BinGraphOutputs(law, kTypePageGraphHistogram); },
                         [](LongCommandLaw& law) {
                             std::wstring out;
                             for (GUIObject* object : law.ObjectsOfType(kTypePageGraphHistogram))
                                 if (auto* graph = dynamic_cast<GUIGraphWithBins*>(object)) {
                                     for (uint32_t id : graph->GetSourceInputIDs()) {
                                         auto* input = dynamic_cast<GColumn*>(GetObjectByID(id));
                                         std::vector<double> centres, tallies;
                                         histogram(graph->GetBinSize(), graph->GetBinDivide(),
                                                   input->GetValidValues(), centres, tallies);
                                         out += Joined(centres) + Joined(tallies);
                                     }
                                     break;
                                 }
                             return out;
                         },
                         true};
        rows[L"FFTG"] = {graph, insert(L"FFTG"),
                         [](LongCommandLaw& law) { return BinGraphOutputs(law, kTypePageGraphFFT); },
                         [](LongCommandLaw& law) {
                             std::wstring out;
                             for (GUIObject* object : law.ObjectsOfType(kTypePageGraphFFT))
                                 if (auto* graph = dynamic_cast<GUIGraphWithBins*>(object)) {
                                     const std::vector<uint32_t> inputs = graph->GetSourceInputIDs();
                                     for (size_t k = 0; k + 1 < inputs.size(); k += 2) {
                                         auto* x = dynamic_cast<GColumn*>(GetObjectByID(inputs[k]));
                                         auto* y = dynamic_cast<GColumn*>(GetObjectByID(inputs[k + 1]));
                                         std::vector<double> times = x->GetValidValues();
                                         const int32_t unit = GetTimeUnitsFromAbbreviation(x->GetUnits());
                                         for (double& time : times)
                                             time = ConvertTimeToSeconds(time, unit);
                                         const auto spectrum = GetAmplitudeSpectrum(
                                             times, y->GetValidValues(), graph->GetFFTOptions());
                                         out += Joined(spectrum.first) + Joined(spectrum.second);
                                     }
                                     break;
                                 }
                             return out;
                         },
                         true};
        // Strike out and restore of the rows a graph's range selects (a table selection's are held by
        // the data-command rows): the position column's statuses.
        auto statuses = [](LongCommandLaw& law) {
            std::wstring out;
            GColumn* column = dynamic_cast<GColumn*>(GetObjectByID(law.fPosition));
            for (size_t row = 0; column != nullptr && row < column->m_cells.size(); ++row)
                out += column->m_cells.Status(row) == kCellStruckOut ? L'x' : L'.';
            return out;
        };
        // The graph's selection over x from 100 s to 900 s, as a drag over it leaves it: the graph
        // selected on its page, which the edit commands go to.
        auto selectRange = [](LongCommandLaw& law) {
            law.Graph()->SetSelected(true);
            law.Graph()->SetSelectionRect(GRect(100.0, 10.0, 900.0, -10.0), true);
        };
        auto strikeRange = [](bool struck) {
            return [struck](LongCommandLaw& law) {
                std::wstring out;
                for (double t : law.Values(law.fTime))
                    out += struck && t >= 100.0 && t <= 900.0 ? L'x' : L'.';
                return out;
            };
        };
        rows[L"Strk"] = {[graph, selectRange](LongCommandLaw& law) {
                             graph(law);
                             selectRange(law);
                         },
                         dispatch(L"Strk"), statuses, strikeRange(true), false};
        rows[L"Rstr"] = {[graph, selectRange](LongCommandLaw& law) {
                             graph(law);
                             selectRange(law);
                             GMenuDispatcher().Dispatch(L"Strk");
                             DeliverAllPendingMessages();
                             law.app.application.ClearUndoAndRedo();
                         },
                         dispatch(L"Rstr"), statuses, strikeRange(false), false};
        // A calculated column of twice the position.
        rows[L"CCol"] = {nullptr,
                         [](LongCommandLaw& law) {
                             StScriptDialogs dialogs([&law](const std::string& name, std::any record) {
                                 if (name != "OSCalculatedColumnDialog")
                                     return false;
                                 auto* options = std::any_cast<SCalcColumnDlgOptions*>(record);
                                 options->m_bUseName = true;
                                 options->m_name = L"Twice";
                                 options->m_bUseEquation = true;
                                 options->m_equation = L"2*\"Position\"";
                                 options->m_destinationDataSetID = law.fSetID;
                                 return true;
                             });
                             GMenuDispatcher().Dispatch(L"CCol");
                         },
                         [](LongCommandLaw& law) {
                             for (uint32_t id : law.Set()->GetColumnIDs(true))
                                 if (id != law.fTime && id != law.fPosition)
                                     return Joined(law.Values(id));
                             return std::wstring();
                         },
                         [](LongCommandLaw& law) {
                             std::vector<double> twice = law.Values(law.fPosition);
                             for (double& v : twice)
                                 v *= 2;
                             return Joined(twice);
                         },
                         false};
        // Open of the saved document, over the same document unchanged since it was saved (no save
        // question, whose Save would take the Cancel): the document as it was written. A cancelled
        // open gives back the document it replaced, from its file.
        rows[L"FOpN"] = {[](LongCommandLaw& law) { law.doc.SetModified(false); },
                         [](LongCommandLaw& law) {
                             StScriptFileChoosers choosers({law.PathOf("run.ckdx")});
                             StScriptMessageBoxes answers;
                             GMenuDispatcher().Dispatch(L"FOpN");
                         },
                         [](LongCommandLaw& law) { return Joined(law.Values(law.fPosition)); },
                         [](LongCommandLaw& law) { return Joined(law.Values(law.fPosition)); }, false};
        // The same document chosen from the recent files, as the menu's item for it sends it.
        rows[L"Rcnt"] = {rows[L"FOpN"].prepare,
                         [](LongCommandLaw& law) {
                             StScriptMessageBoxes answers;
                             GFileRef file(law.PathOf("run.ckdx"), 0);
                             SendAppMessage(FamilyMessage(L"Rcnt"), &file);
                         },
                         rows[L"FOpN"].result, rows[L"FOpN"].expected, false};
        // Copy and Cut of the graph selected on its page: the page's clipboard holds the graph with
        // its columns, as the markup the page makes of them at once, and a Cut takes the graph away.
        auto selectGraph = [graph](LongCommandLaw& law) {
            graph(law);
            law.doc.GetCurrentPage()->SelectObjectIDs({law.fGraphID});
        };
        auto graphMarkup = [](LongCommandLaw& law) {
            std::wstring markup;
            law.doc.GetCurrentPage()->MakeClipboardMarkup({law.Graph()}, markup);
            return markup;
        };
        rows[L"ECpy"] = {selectGraph, dispatch(L"ECpy"),
                         [](LongCommandLaw&) { return GetPageObjectsMarkupOnClipboard(); }, graphMarkup,
                         false};
        rows[L"ECut"] = {selectGraph, dispatch(L"ECut"),
                         [](LongCommandLaw& law) {
                             return GetPageObjectsMarkupOnClipboard() +
                                    (law.Graph() != nullptr ? L"kept" : L"");
                         },
                         graphMarkup, false};
        // A new manual column whose window generates a count for every row of the data set.
        rows[L"MCol"] = {nullptr,
                         [](LongCommandLaw& law) {
                             StScriptDialogs dialogs([&law](const std::string& name, std::any record) {
                                 if (name != "OSManualColumnDialog")
                                     return false;
                                 auto* options = std::any_cast<SColumnOptions*>(record);
                                 options->m_bUseName = true;
                                 options->m_name = L"Count";
                                 options->m_dialogNumbers = {static_cast<double>(law.fSetID)};
                                 options->m_bUseGenerate = options->m_bGenerateValues = true;
                                 options->m_generateType = 0;
                                 options->m_generateStart = 1;
                                 options->m_generateEnd = kRows;
                                 options->m_generateIncrement = 1;
                                 return true;
                             });
                             GMenuDispatcher().Dispatch(L"MCol");
                         },
                         [](LongCommandLaw& law) {
                             GColumn* column = law.Set()->GetColumnByName(L"Count");
                             return column != nullptr ? Joined(law.Values(column->GetID())) : std::wstring();
                         },
                         [](LongCommandLaw&) {
                             std::vector<double> count;
                             for (uint32_t i = 1; i <= kRows; ++i)
                                 count.push_back(i);
                             return Joined(count);
                         },
                         false};
        return rows;
    }();
    return drivers;
}

// The codes the command table marks as growing with the rows, in menu order.
std::vector<std::wstring> MarkedCodes() {
    std::vector<std::wstring> codes;
    for (size_t i = 0; i < kMenuCommandCount; ++i)
        if (GetMenuCommand(i).cost == EMenuCost::kRows)
            codes.push_back(GetMenuCommand(i).code);
    return codes;
}

TEST(LongCommandTable, EveryDriverIsOfAMarkedCommand) {
    const std::vector<std::wstring> marked = MarkedCodes();
    for (const auto& [code, driver] : Drivers())
        EXPECT_NE(std::find(marked.begin(), marked.end(), code), marked.end())
            << WideToUTF8String(code) << " is driven but not marked as growing with the rows";
    // The commands the law was first written for are among the marked ones.
    for (const wchar_t* code : {L"StDS", L"FSav", L"ExCS", L"ExTx", L"CvFt"})
        EXPECT_NE(std::find(marked.begin(), marked.end(), code), marked.end()) << WideToUTF8String(code);
}

// One test per marked command, so that the shards of the test run share them out.
class LongCommandLawRow : public LongCommandLaw, public testing::WithParamInterface<std::wstring> {};

TEST_P(LongCommandLawRow, KeepsTheWindowLiveShowsProgressAndStopsOnCancel) {
    const std::wstring code = GetParam();
    const std::string name = WideToUTF8String(code);
    const auto found = Drivers().find(code);
    ASSERT_NE(found, Drivers().end()) << name << " grows with the rows and has no driver in the law";
    const SLongDriver& row = found->second;
    if (row.prepare)
        row.prepare(*this);
    const uint32_t seed = std::random_device{}();
    std::mt19937 random(seed);
    // Cancelled at a random redraw of its window: everything as before.
    const int32_t pressAt = std::uniform_int_distribution<int32_t>(1, 3)(random);
    const SState before = Now();
    // Work that is quick here runs as on a slower machine, so that its progress shows and its
    // Cancel lands while it runs.
    const GLongWorkRows::StSlowerForTesting slower(kSlowerForCancelMS);
    {
        CancellingHost host(pressAt);
        StMainLoopClock clock;
        StScriptMessageBoxes boxes;
        row.give(*this);
        const int64_t gap = clock.LongestGapMS();
        DeliverAllPendingMessages();
        EXPECT_TRUE(host.fShown) << name << " shows its progress";
        EXPECT_TRUE(host.fNamed) << name << " names its work";
        EXPECT_TRUE(host.fCancellable) << name;
        EXPECT_LT(gap, kLongestGapMS) << name << " (cancelled)";
        ASSERT_TRUE(host.fPressed) << name << " ended before its Cancel at redraw " << pressAt;
        const SState after = Now();

        EXPECT_TRUE(after.markup == before.markup)
            << name << " Cancel at redraw " << pressAt << " " << FirstDifference(before.markup, after.markup);
        EXPECT_EQ(after.modified, before.modified) << name;
        EXPECT_EQ(after.undo, before.undo) << name;
        EXPECT_TRUE(after.files == before.files) << name << " leaves the files as they were";
        EXPECT_TRUE(after.clipboard == before.clipboard) << name << " leaves the clipboard as it was";
        EXPECT_TRUE(boxes.Requests().empty()) << name << ": a Cancel says nothing";
    }
    // Not cancelled: what the same work gives at once.
    const std::wstring expectedBefore = row.expectedAfter ? std::wstring() : row.expected(*this);
    {
        CancellingHost host(0);
        StMainLoopClock clock;
        row.give(*this);
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << name;
        DeliverAllPendingMessages();
    }
    const std::wstring result = row.result(*this);
    EXPECT_FALSE(result.empty()) << name << " yields something";
    EXPECT_FALSE(GLongWork::IsRunning());
    EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown());
    const size_t undoAfter = app.application.GetUndoCount();
    const std::wstring expected = row.expectedAfter ? row.expected(*this) : expectedBefore;
    EXPECT_TRUE(result == expected) << name << " " << FirstDifference(expected, result);
    // A command that changed the document leaves one step, whose Undo gives the document back, the
    // main loop held no longer than the longest gap while it and the refresh it asks for run.
    if (undoAfter > before.undo) {
        EXPECT_EQ(undoAfter, before.undo + 1) << name;
        {
            StMainLoopClock clock;
            app.application.DoAppUndo();
            DeliverAllPendingMessages();
            EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << name << " Undo";
        }
        const std::wstring undone = WriteDocumentText(doc);
        EXPECT_TRUE(undone == before.markup) << name << " " << FirstDifference(before.markup, undone);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, LongCommandLawRow, testing::ValuesIn(MarkedCodes()),
                         [](const testing::TestParamInfo<std::wstring>& info) {
                             return WideToUTF8String(info.param);
                         });

// Every command of the command table given while each marked command's work runs, as its menu entry,
// its key and its tool-bar button give it (the entry's enabling, then the dispatcher): greyed and
// refused, Quit alone offered (it asks to stop the work first), so that the work's result is what it
// gives alone and the document takes the work's one step, as if the command had come after. The
// commands come as the work starts (its hold on the windows) and as its progress window shows,
// on a data set smaller than the law's but large enough for its work to run as long work.
class LongCommandHoldRow : public LongCommandLaw, public testing::WithParamInterface<std::wstring> {
public:
    // The document's reading and writing and a calculated column's computation run as long work
    // only over larger data sets.
    LongCommandHoldRow() {
        const std::wstring code = GetParam();
        const bool large =
            code == L"FOpN" || code == L"Rcnt" || code == L"FSav" || code == L"FSas" || code == L"CCol";
        fRows = large ? 250000 : 60000;
    }
    // Gives every command but Quit; notes those offered and those carried out.
    void TryEveryCommand() {
        ++fTries;
        for (size_t i = 0; i < kMenuCommandCount; ++i) {
            const std::wstring other = GetMenuCommand(i).code;
            if (other == L"Quit")
                continue;
            if (IsMenuItemEnabled(other))
                fOffered.push_back(WideToUTF8String(other));
            if (GMenuDispatcher().Dispatch(other))
                fCarriedOut.push_back(WideToUTF8String(other));
        }
    }
    int32_t fTries = 0;
    std::vector<std::string> fOffered;
    std::vector<std::string> fCarriedOut;
};

// A progress host that gives every command at the first redraw of each window shown.
class StTryingHost : public StCancellingProgressHost {
public:
    explicit StTryingHost(LongCommandHoldRow& law) : StCancellingProgressHost(0), fLaw(law) {}
    void UpdateWindow(SOSProgressWindow& window) override {
        StCancellingProgressHost::UpdateWindow(window);
        if (window.shown && fTried.insert(&window).second)
            fLaw.TryEveryCommand();
    }

private:
    LongCommandHoldRow& fLaw;
    std::set<const SOSProgressWindow*> fTried;
};

TEST_P(LongCommandHoldRow, GreysAndRefusesEveryOtherCommandWhileItRuns) {
    const std::wstring code = GetParam();
    const std::string name = WideToUTF8String(code);
    const auto found = Drivers().find(code);
    ASSERT_NE(found, Drivers().end()) << name;
    const SLongDriver& row = found->second;
    if (row.prepare)
        row.prepare(*this);
    const size_t undoBefore = app.application.GetUndoCount();
    const std::wstring expectedBefore = row.expectedAfter ? std::wstring() : row.expected(*this);
    {
        StTryingHost host(*this);
        StScriptMessageBoxes boxes;
        const GLongWork::HoldHook previousHook = GLongWork::SetHoldHook([this](bool holding) {
            if (holding)
                TryEveryCommand();
        });
        row.give(*this);
        DeliverAllPendingMessages();
        GLongWork::SetHoldHook(previousHook);
    }
    ASSERT_GT(fTries, 0) << name << " ran no long work";
    EXPECT_TRUE(fOffered.empty()) << name << " offers " << testing::PrintToString(fOffered);
    EXPECT_TRUE(fCarriedOut.empty()) << name << " carries out " << testing::PrintToString(fCarriedOut);
    const std::wstring expected = row.expectedAfter ? row.expected(*this) : expectedBefore;
    const std::wstring result = row.result(*this);
    EXPECT_TRUE(result == expected) << name << " " << FirstDifference(expected, result);
    EXPECT_LE(app.application.GetUndoCount(), undoBefore + 1) << name;
}

INSTANTIATE_TEST_SUITE_P(Commands, LongCommandHoldRow, testing::ValuesIn(MarkedCodes()),
                         [](const testing::TestParamInfo<std::wstring>& info) {
                             return WideToUTF8String(info.param);
                         });

// The marked Insert items: what they put on the page draws every row of its data at its first draw.
std::vector<std::wstring> MarkedInsertCodes() {
    std::vector<std::wstring> codes;
    for (const std::wstring& code : MarkedCodes())
        if (FindMenuCommand(code)->action == EMenuAction::kInsert)
            codes.push_back(code);
    return codes;
}

// A target that fills the union of thin outlines, as the screen's does.
class MergingTarget : public RecordingDrawingTarget {
public:
    bool MergesThinOutlines() const override { return true; }
};

// The first drawing of what a marked Insert item puts on the page, and its drawing after a new size,
// run on the GUI thread at the window's next redraw with no progress window: on a data set of
// 200,000 rows neither holds the main loop longer than the work that runs in slices may.
class LongInsertFirstDraw : public LongCommandLaw, public testing::WithParamInterface<std::wstring> {
public:
    LongInsertFirstDraw() { fRows = 200000; }
};

TEST_P(LongInsertFirstDraw, DrawsTheNewObjectWithinTheLongestGap) {
    const std::string name = WideToUTF8String(GetParam());
    const auto found = Drivers().find(GetParam());
    ASSERT_NE(found, Drivers().end()) << name;
    if (found->second.prepare)
        found->second.prepare(*this);
    const std::vector<GUIObject*> before = doc.GetCurrentPage()->GetUIObjectList();
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        found->second.give(*this);
        DeliverAllPendingMessages();
    }
    std::vector<GUIObject*> made;
    for (GUIObject* object : doc.GetCurrentPage()->GetUIObjectList())
        if (std::find(before.begin(), before.end(), object) == before.end())
            made.push_back(object);
    ASSERT_FALSE(made.empty()) << name;
    for (GUIObject* object : made) {
        for (const GRect& bounds : {object->GetXBounds(), GRect(0.5, 0.5, 7.0, 5.0)}) {
            auto target = std::make_shared<MergingTarget>();
            GXDrawingContext context;
            context.SetTransformation(GRect(0.0, 0.0, 8.0, 6.0), GRect(0.0, 0.0, 8.0 * 96.0, 6.0 * 96.0));
            context.SetTarget(target);
            context.SetOutputResolution(96);
            object->SetXBounds(bounds);
            // The drawing lays the object out first, as the window's draws it.
            StMainLoopClock clock;
            object->XDraw(context);
            EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << name << " drawn at " << bounds.GetWidth();
            EXPECT_FALSE(target->Text().empty()) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, LongInsertFirstDraw, testing::ValuesIn(MarkedInsertCodes()),
                         [](const testing::TestParamInfo<std::wstring>& info) {
                             return WideToUTF8String(info.param);
                         });

// The window's drawing of the page: its mapping, resolution and merging target.
void SetUpAsTheWindow(GXDrawingContext& context) {
    context.SetTransformation(GRect(0.0, 0.0, 8.0, 6.0), GRect(0.0, 0.0, 8.0 * 96.0, 6.0 * 96.0));
    context.SetTarget(std::make_shared<MergingTarget>());
    context.SetOutputResolution(96);
}

// A view for every page, whose context is the window's, for its lifetime.
class StWindowContextViews : public GPageViewHost {
public:
    StWindowContextViews() : fPrevious(SetPageViewHost(this)) {}
    ~StWindowContextViews() override { SetPageViewHost(fPrevious); }
    StWindowContextViews(const StWindowContextViews&) = delete;
    StWindowContextViews& operator=(const StWindowContextViews&) = delete;
    void CreatePageView(GPage&) override {}
    void DestroyPageView(GPage&) override {}
    void ShowPageView(GPage&) override {}
    void HidePageView(GPage&) override {}
    void InvalidatePageView(GPage&) override {}
    GRect GetPageViewRect(const GPage&) const override { return GRect(0.0, 0.0, 768.0, 576.0); }
    void ShowPageViewToolTip(GPage&, const std::wstring&) override {}
    void HidePageViewToolTip(GPage&) override {}
    void SetCursorType(uint32_t) override {}
    void FocusPageView() override {}
    SPlatformMenu* GetRMBMenu(const std::wstring&) override { return nullptr; }
    bool WorkOnViewContext(GPage&, const std::function<void(GXDrawingContext&)>& work) override {
        GXDrawingContext context;
        SetUpAsTheWindow(context);
        work(context);
        return true;
    }

private:
    GPageViewHost* fPrevious;
};

// The window's own drawing of its page, on screen.
void SetUpAsTheWindowOnScreen(GXDrawingContext& context) {
    SetUpAsTheWindow(context);
    context.SetOnScreen(true);
}

std::string DrawnOnScreen(GUIObject& object) {
    GXDrawingContext context;
    SetUpAsTheWindowOnScreen(context);
    object.XDraw(context);
    return std::dynamic_pointer_cast<MergingTarget>(context.GetTarget())->Text();
}

// Presses Cancel on the first redraw of the progress window of the graph's drawing work (of its bars
// unless told).
class StCancellingDrawingWork : public StCancellingProgressHost {
public:
    explicit StCancellingDrawingWork(const wchar_t* work = L"IDSX_LONG_WORK_DRAWING")
        : StCancellingProgressHost(0), fName(GetStringByKey(work)) {}
    void UpdateWindow(SOSProgressWindow& window) override {
        StCancellingProgressHost::UpdateWindow(window);
        if (window.shown && window.cancellable && window.name == fName) {
            window.cancelRequested = true;
            fPressed = true;
        }
    }

private:
    std::wstring fName;
};

// The marked Insert items on a million rows, with the page on a view: the command works out ahead
// what the new object's first draw needs of the rows (a spectrum's bars on a worker, with its
// progress and a Cancel that leaves no graph and no undo step), and the draw the window makes next
// holds the main loop no longer than the work that runs in slices may, drawing what a draw that
// works it all out at once draws.
struct SFirstDrawRow {
    const wchar_t* code;
    // The first draw's work over the rows is worked out ahead, with a progress window of its own
    // (a histogram's few bins are drawn at once).
    bool drawingWork;
};
const SFirstDrawRow kMillionFirstDraws[] = {{L"FFTG", true}, {L"HstG", false}};

class LongInsertMillionFirstDraw : public LongCommandLaw, public testing::WithParamInterface<SFirstDrawRow> {
public:
    // The objects the command made.
    std::vector<GUIObject*> Made(const std::vector<GUIObject*>& before) {
        std::vector<GUIObject*> made;
        for (GUIObject* object : doc.GetCurrentPage()->GetUIObjectList())
            if (std::find(before.begin(), before.end(), object) == before.end())
                made.push_back(object);
        return made;
    }
};

TEST_P(LongInsertMillionFirstDraw, DrawsAtOnceWhatItsCommandWorkedOut) {
    const SFirstDrawRow& row = GetParam();
    const std::string name = WideToUTF8String(row.code);
    const auto found = Drivers().find(row.code);
    ASSERT_NE(found, Drivers().end()) << name;
    if (found->second.prepare)
        found->second.prepare(*this);
    const std::vector<GUIObject*> before = doc.GetCurrentPage()->GetUIObjectList();
    auto views = std::make_unique<StWindowContextViews>();
    if (row.drawingWork) {
        // Cancelled while the first draw's work runs: no graph, no undo step.
        const SState was = Now();
        {
            StCancellingDrawingWork host;
            StMainLoopClock clock;
            StScriptMessageBoxes boxes;
            found->second.give(*this);
            DeliverAllPendingMessages();
            EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << name << " (cancelled)";
            ASSERT_TRUE(host.fPressed) << name << " shows no progress of its first draw's work";
            EXPECT_TRUE(boxes.Requests().empty()) << name << ": a Cancel says nothing";
        }
        const SState after = Now();
        EXPECT_TRUE(after.markup == was.markup) << name << " " << FirstDifference(was.markup, after.markup);
        EXPECT_EQ(after.undo, was.undo) << name;
        EXPECT_EQ(after.modified, was.modified) << name;
        EXPECT_TRUE(Made(before).empty()) << name;
    }
    std::vector<GUIObject*> made;
    std::vector<std::string> drawn;
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        // The window redraws the new objects while the work runs, as its exposes do.
        const GLongWork::PumpObserver previous =
            GLongWork::SetPumpObserverForTesting([&](GLongWork::Progress&) {
                for (GUIObject* object : Made(before)) {
                    GXDrawingContext context;
                    SetUpAsTheWindow(context);
                    object->XDraw(context);
                }
            });
        StMainLoopClock clock;
        found->second.give(*this);
        DeliverAllPendingMessages();
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << name;
        GLongWork::SetPumpObserverForTesting(previous);
        made = Made(before);
        ASSERT_FALSE(made.empty()) << name;
        // The window's next redraw.
        StMainLoopClock drawClock;
        for (GUIObject* object : made) {
            GXDrawingContext context;
            SetUpAsTheWindow(context);
            object->XDraw(context);
            drawn.push_back(std::dynamic_pointer_cast<MergingTarget>(context.GetTarget())->Text());
        }
        EXPECT_LT(drawClock.LongestGapMS(), kLongestGapMS) << name << " drawn first";
    }
    // The same objects drawn with all their work done in the draw (off the view, which a draw would
    // leave the work to).
    views.reset();
    for (size_t k = 0; row.drawingWork && k < made.size(); ++k) {
        if (auto* graph = dynamic_cast<GUIGraph2D*>(made[k]))
            graph->mTraceCache.DeleteAllCaches();
        made[k]->SetCachedBitmapStale();
        GXDrawingContext context;
        SetUpAsTheWindow(context);
        made[k]->XDraw(context);
        EXPECT_TRUE(drawn[k] == std::dynamic_pointer_cast<MergingTarget>(context.GetTarget())->Text())
            << name;
        EXPECT_FALSE(drawn[k].empty()) << name;
    }
}

// A million-row spectrum's graph saved and opened again beside the line graph of its rows, its
// spectrum worked out as the document is read: the open works out the spectrum's first draw as the
// Insert item does, the window's first draw of the page leaves the line's million rows to the work it
// asks ahead, and neither holds the main loop longer than the work in slices may; the page then draws
// what a draw that works it all out at once draws.
TEST_F(LongInsertMillionFirstDraw, OpenedAgainDrawsItsSpectrumAtOnce) {
    const SLongDriver& row = Drivers().at(L"FFTG");
    row.prepare(*this);
    row.give(*this);
    DeliverAllPendingMessages();
    ASSERT_EQ(ObjectsOfType(kTypePageGraphFFT).size(), 1u);
    ASSERT_TRUE(SaveTo(PathOf("spectrum.ckdx")));
    auto views = std::make_unique<StWindowContextViews>();
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        StMainLoopClock clock;
        ASSERT_TRUE(Open(PathOf("spectrum.ckdx")));
        DeliverAllPendingMessages();
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << "the open";
    }
    ASSERT_EQ(ObjectsOfType(kTypePageGraphFFT).size(), 1u);
    ASSERT_EQ(ObjectsOfType(kTypePageGraphCartesian).size(), 1u);
    const std::vector<GUIObject*> objects = doc.GetCurrentPage()->GetUIObjectList();
    std::vector<std::string> drawn;
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        // The window redraws the page while the work runs, as its exposes do.
        const GLongWork::PumpObserver previous =
            GLongWork::SetPumpObserverForTesting([&](GLongWork::Progress&) {
                for (GUIObject* object : objects)
                    DrawnOnScreen(*object);
            });
        StMainLoopClock clock;
        for (GUIObject* object : objects)
            DrawnOnScreen(*object);
        DeliverAllPendingMessages();
        for (GUIObject* object : objects) {
            object->SetCachedBitmapStale();
            drawn.push_back(DrawnOnScreen(*object));
        }
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << "the first draw";
        GLongWork::SetPumpObserverForTesting(previous);
    }
    views.reset();
    for (size_t k = 0; k < objects.size(); ++k) {
        if (auto* graph = dynamic_cast<GUIGraph2D*>(objects[k]))
            graph->mTraceCache.DeleteAllCaches();
        objects[k]->SetCachedBitmapStale();
        EXPECT_TRUE(drawn[k] == DrawnOnScreen(*objects[k]))
            << "object " << k << " of type " << objects[k]->GetType();
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, LongInsertMillionFirstDraw, testing::ValuesIn(kMillionFirstDraws),
                         [](const testing::TestParamInfo<SFirstDrawRow>& info) {
                             return WideToUTF8String(info.param.code);
                         });

// A change of a million-row spectrum's graph that its bars must be worked out anew for, as its
// command or a drag of its handle makes it: the window's next draw leaves those bars to the graph's
// work ahead, on a worker with its progress, and neither holds the main loop longer than the work in
// slices may; the draw after that work draws what a draw that works it all out at once draws.
struct SSpectrumChangeRow {
    const char* name;
    void (*change)(GUIGraph2D& graph);
    // What the graph went through, and was drawn after, before the change (none: the graph as inserted).
    void (*before)(GUIGraph2D& graph) = nullptr;
};
void ZoomIn(GUIGraph2D& graph) {
    graph.Message(kMsgGraphZoomIn, nullptr);
}
const SSpectrumChangeRow kSpectrumChanges[] = {
    {"ZoomIn", ZoomIn},
    {"ZoomOut", [](GUIGraph2D& graph) { graph.Message(kMsgGraphZoomOut, nullptr); }},
    {"Autoscale", [](GUIGraph2D& graph) { graph.Message(kMsgGraphAutoscale, nullptr); }, ZoomIn},
    {"Resize",
     [](GUIGraph2D& graph) {
         GRect bounds = graph.GetXBounds();
         bounds.right += 0.75;
         bounds.bottom += 0.25;
         graph.SetXBounds(bounds);
     }},
};

class LongSpectrumChange : public LongCommandLaw, public testing::WithParamInterface<SSpectrumChangeRow> {};

// The row's change of the graph, its work left to the graph's draw ahead while the window redraws
// the graph as its exposes do: the main loop never waits long, the progress of the work shows
// (`shows` names it), and no message comes; `worked` checks what the work left. Then the same graph
// drawn with all its work done in the draw gives the picture the change gave.
void ExpectTheChangeDrawnAhead(GUIGraph2D& graph, const SSpectrumChangeRow& row,
                               std::unique_ptr<StWindowContextViews>& views, const char* shows,
                               const std::function<void()>& worked = nullptr) {
    if (row.before != nullptr) {
        CancellingHost host(0);
        row.before(graph);
        DrawnOnScreen(graph);
        DeliverAllPendingMessages();
        DrawnOnScreen(graph);
    }
    std::string drawn;
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        const GLongWorkRows::StSlowerForTesting slower(kSlowerForCancelMS);
        const GLongWork::PumpObserver previous =
            GLongWork::SetPumpObserverForTesting([&graph](GLongWork::Progress&) { DrawnOnScreen(graph); });
        StMainLoopClock clock;
        row.change(graph);
        DrawnOnScreen(graph);
        DeliverAllPendingMessages();
        // Its whole picture, not the image the window keeps of it.
        graph.SetCachedBitmapStale();
        drawn = DrawnOnScreen(graph);
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << row.name;
        GLongWork::SetPumpObserverForTesting(previous);
        EXPECT_TRUE(host.fShown) << row.name << " shows the progress of its " << shows;
        EXPECT_TRUE(boxes.Requests().empty()) << row.name;
    }
    if (worked)
        worked();
    views.reset();
    graph.mTraceCache.DeleteAllCaches();
    graph.SetCachedBitmapStale();
    EXPECT_TRUE(drawn == DrawnOnScreen(graph)) << row.name;
}

TEST_P(LongSpectrumChange, DrawsItsBarsAfterWorkingThemOutAhead) {
    const SSpectrumChangeRow& row = GetParam();
    const SLongDriver& insert = Drivers().at(L"FFTG");
    insert.prepare(*this);
    auto views = std::make_unique<StWindowContextViews>();
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        insert.give(*this);
        DeliverAllPendingMessages();
    }
    const std::vector<GUIObject*> graphs = ObjectsOfType(kTypePageGraphFFT);
    ASSERT_EQ(graphs.size(), 1u);
    auto* graph = dynamic_cast<GUIGraph2D*>(graphs[0]);
    ASSERT_NE(graph, nullptr);
    EXPECT_FALSE(DrawnOnScreen(*graph).empty());
    ExpectTheChangeDrawnAhead(*graph, row, views, "bars");
}

// A Cancel of the work a zoom left to its graph keeps the zoom and the window live: the draws at that
// range leave those bars out and ask for no more work, until the range changes again.
TEST_F(LongSpectrumChange, ACancelOfItsBarsKeepsTheZoomAndAsksNoMore) {
    const SLongDriver& insert = Drivers().at(L"FFTG");
    insert.prepare(*this);
    const StWindowContextViews views;
    {
        CancellingHost host(0);
        insert.give(*this);
        DeliverAllPendingMessages();
    }
    auto* graph = dynamic_cast<GUIGraph2D*>(ObjectsOfType(kTypePageGraphFFT).at(0));
    ASSERT_NE(graph, nullptr);
    DrawnOnScreen(*graph);
    const double inserted = graph->mXAxis.m_Max;
    const GLongWorkRows::StSlowerForTesting slower(kSlowerForCancelMS);
    {
        StCancellingDrawingWork host;
        StScriptMessageBoxes boxes;
        StMainLoopClock clock;
        ZoomIn(*graph);
        DrawnOnScreen(*graph);
        {
            // Delivered while a command delivers what it posted: the Cancel is the drawing's alone.
            const GLongWork::StCancellationScope around;
            DeliverAllPendingMessages();
            EXPECT_FALSE(around.WasCancelled()) << "a Cancel of the drawing cancels the command around it";
        }
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS);
        ASSERT_TRUE(host.fPressed) << "the zoom shows the progress of its bars";
        EXPECT_TRUE(boxes.Requests().empty()) << "a Cancel says nothing";
    }
    EXPECT_LT(graph->mXAxis.m_Max, inserted) << "the zoom stays";
    {
        CancellingHost host(0);
        StMainLoopClock clock;
        DrawnOnScreen(*graph);
        DeliverAllPendingMessages();
        DrawnOnScreen(*graph);
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS);
        EXPECT_EQ(host.fWindows, 0) << "no more work at the range cancelled";
    }
    {
        CancellingHost host(0);
        graph->Message(kMsgGraphZoomOut, nullptr);
        DrawnOnScreen(*graph);
        DeliverAllPendingMessages();
        EXPECT_TRUE(host.fShown) << "a new range works its bars out again";
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, LongSpectrumChange, testing::ValuesIn(kSpectrumChanges),
                         [](const testing::TestParamInfo<SSpectrumChangeRow>& info) {
                             return info.param.name;
                         });

// A long line whose x and y both zig-zag, as a noisy decay against time does once the rows are sorted
// by a noisy sine of the same times, drawn from the pixels it passes through: the pixels at a new
// geometry (its first draw, a zoom, an autoscale, a new size) are worked out ahead, on a worker with
// their progress, and the window's draw after that work only strokes them, drawing what a draw that
// works them out at once draws. A few hundred thousand rows are a thousand and more a pixel column.
class LongTangledLineChange : public LongCommandLaw, public testing::WithParamInterface<SSpectrumChangeRow> {
public:
    LongTangledLineChange() { fRows = 300000; }
    // The decay against time in the order of the sine, on a graph of the page, its line alone.
    GUIGraph2D* AddTangledGraph() {
        const std::vector<double> times = Values(fTime);
        const std::vector<double> sine = Values(fPosition);
        std::vector<size_t> order(times.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::stable_sort(order.begin(), order.end(),
                         [&sine](size_t a, size_t b) { return sine[a] < sine[b]; });
        GDataSet* set = app.world->CreateDataSet(L"Sorted");
        auto* t = new GColumn(set);
        t->SetName(L"Time", false);
        auto* z = new GColumn(set);
        z->SetName(L"Decay", false);
        std::mt19937 random(20261231);
        std::uniform_real_distribution<double> noise(0.0, 4.0);
        for (size_t k : order) {
            t->AppendValue(times[k]);
            z->AppendValue(40.0 * std::exp(-times[k] / 90.0) - 10.0 + noise(random));
        }
        set->AddColumn(t, false);
        set->AddColumn(z, false);
        DeliverAllPendingMessages();
        GPage* page = doc.GetCurrentPage();
        auto* graph = dynamic_cast<GUIGraph2D*>(CreateObjectOfType(kTypePageGraphCartesian, page));
        if (graph == nullptr)
            return nullptr;
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.5, 0.5, 6.5, 4.5));
        graph->ClearAxisColumnLists();
        graph->SetXColumn(t->GetID(), true);
        graph->AddYColumn(z->GetID(), 0);
        graph->mShowPointProtectors = false;
        DeliverAllPendingMessages();
        page->SelectAll(false);
        return graph;
    }
};

const SSpectrumChangeRow kTangledLineChanges[] = {
    {"FirstDraw", [](GUIGraph2D&) {}},
    {"ZoomIn", ZoomIn},
    {"ZoomOut", [](GUIGraph2D& graph) { graph.Message(kMsgGraphZoomOut, nullptr); }},
    {"Autoscale", [](GUIGraph2D& graph) { graph.Message(kMsgGraphAutoscale, nullptr); }, ZoomIn},
    {"Resize",
     [](GUIGraph2D& graph) {
         GRect bounds = graph.GetXBounds();
         bounds.right += 0.75;
         bounds.bottom += 0.25;
         graph.SetXBounds(bounds);
     }},
};

TEST_P(LongTangledLineChange, DrawsItsPixelsAfterWorkingThemOutAhead) {
    const SSpectrumChangeRow& row = GetParam();
    const bool first = std::string(row.name) == "FirstDraw";
    auto views = std::make_unique<StWindowContextViews>();
    GUIGraph2D* graph = AddTangledGraph();
    ASSERT_NE(graph, nullptr);
    if (!first) {
        CancellingHost host(0);
        DrawnOnScreen(*graph);
        DeliverAllPendingMessages();
        EXPECT_FALSE(DrawnOnScreen(*graph).empty());
    }
    ExpectTheChangeDrawnAhead(*graph, row, views, "line", [&] {
        const GXTraceCache* cache = graph->mTraceCache.FindCache(graph->GetPlottedColumns(true).at(0));
        ASSERT_NE(cache, nullptr);
        EXPECT_NE(cache->mTangledPixels.line, nullptr) << row.name << ": the line is tangled";
    });
}

// A Cancel of the work a zoom left to its graph keeps the zoom and the window live: the draws at that
// range leave the line out and ask for no more work, until the range changes again.
TEST_F(LongTangledLineChange, ACancelOfItsPixelsKeepsTheZoomAndAsksNoMore) {
    const StWindowContextViews views;
    GUIGraph2D* graph = AddTangledGraph();
    ASSERT_NE(graph, nullptr);
    {
        CancellingHost host(0);
        DrawnOnScreen(*graph);
        DeliverAllPendingMessages();
    }
    const std::string whole = DrawnOnScreen(*graph);
    const double inserted = graph->mXAxis.m_Max;
    const GLongWorkRows::StSlowerForTesting slower(kSlowerForCancelMS);
    std::string cancelled;
    {
        StCancellingDrawingWork host(L"IDSX_LONG_WORK_DRAWING_LINES");
        StScriptMessageBoxes boxes;
        StMainLoopClock clock;
        ZoomIn(*graph);
        DrawnOnScreen(*graph);
        DeliverAllPendingMessages();
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS);
        ASSERT_TRUE(host.fPressed) << "the zoom shows the progress of its line";
        EXPECT_TRUE(boxes.Requests().empty()) << "a Cancel says nothing";
    }
    EXPECT_LT(graph->mXAxis.m_Max, inserted) << "the zoom stays";
    {
        CancellingHost host(0);
        StMainLoopClock clock;
        DrawnOnScreen(*graph);
        DeliverAllPendingMessages();
        graph->SetCachedBitmapStale();
        cancelled = DrawnOnScreen(*graph);
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS);
        EXPECT_EQ(host.fWindows, 0) << "no more work at the range cancelled";
    }
    EXPECT_LT(cancelled.size(), whole.size() / 2) << "the line is left out at the range cancelled";
    {
        // Zoomed out, the range drawn first is drawn again from the pixels kept of it.
        CancellingHost host(0);
        graph->Message(kMsgGraphZoomOut, nullptr);
        DrawnOnScreen(*graph);
        DeliverAllPendingMessages();
        graph->SetCachedBitmapStale();
        EXPECT_TRUE(DrawnOnScreen(*graph) == whole);
        EXPECT_EQ(host.fWindows, 0) << "the range drawn first";
    }
    {
        CancellingHost host(0);
        graph->Message(kMsgGraphZoomOut, nullptr);
        DrawnOnScreen(*graph);
        DeliverAllPendingMessages();
        EXPECT_TRUE(host.fShown) << "a new range works its line out again";
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, LongTangledLineChange, testing::ValuesIn(kTangledLineChanges),
                         [](const testing::TestParamInfo<SSpectrumChangeRow>& info) {
                             return info.param.name;
                         });

// A graph of three million rows with four fits on it: a zoom, an autoscale and the curve-fit window's
// OK over the same points leave each fit as it was, and none of them holds the main loop longer than
// the work in slices may while the fits look at their points again.
struct SFitsChangeRow {
    const char* name;
    void (*change)(LongCommandLaw& law);
};
const SFitsChangeRow kFitsChanges[] = {
    {"ZoomIn", [](LongCommandLaw& law) { ZoomIn(*law.Graph()); }},
    {"Autoscale",
     [](LongCommandLaw& law) {
         ZoomIn(*law.Graph());
         DeliverAllPendingMessages();
         law.Graph()->Message(kMsgGraphAutoscale, nullptr);
     }},
    {"NewLinearFit",
     [](LongCommandLaw& law) {
         law.Graph()->SetSelected(true);
         GMenuDispatcher().Dispatch(L"LnFt");
     }},
    {"CurveFitOK",
     [](LongCommandLaw&) {
         StScriptDialogs dialogs([](const std::string& name, std::any record) {
             if (name != "OSCurveFitDialog")
                 return false;
             return curvefitwindow::RunShowing(
                 *std::any_cast<SCurveFitDlgRecord*>(record),
                 [](GCurveFitDlg& dlg, SPlatformDialog*, SCurveFitDlgRecord&) { return dlg.OnOK(); });
         });
         GMenuDispatcher().Dispatch(L"CvFt");
     }},
};

class LongFitsChange : public LongCommandLaw {
public:
    LongFitsChange() { fRows = 3000000; }
};

// The changes one after the other on the same graph: a graph of three million rows is made once.
TEST_F(LongFitsChange, LeavesTheFitsAndTheWindowLive) {
    AddGraph();
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        for (int i = 0; i < 4; ++i) {
            Graph()->SetSelected(true);
            GMenuDispatcher().Dispatch(L"LnFt");
            DeliverAllPendingMessages();
        }
    }
    ASSERT_EQ(ObjectsOfType(kTypePageHelperDataCurveFit).size(), 4u);
    for (const SFitsChangeRow& row : kFitsChanges) {
        const std::wstring before = FitTexts(*this);
        {
            CancellingHost host(0);
            StScriptMessageBoxes boxes;
            StMainLoopClock clock;
            row.change(*this);
            DeliverAllPendingMessages();
            EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << row.name;
        }
        // A new fit adds its own lines after those of the fits before.
        const std::wstring after = FitTexts(*this);
        EXPECT_TRUE(after.compare(0, before.size(), before) == 0) << row.name;
    }
    EXPECT_EQ(ObjectsOfType(kTypePageHelperDataCurveFit).size(), 5u);
}

} // namespace
