// The drivers of the long-command law: how each command the command table marks as growing with the
// rows is given as its menu item gives it, and what it yields beside the same yield worked out at once.
#include "LongCommandLaw.h"

namespace {

// The analysis boxes of a type on the graph, their text lines.
std::wstring BoxTexts(LongCommandLaw& law, int32_t type) {
    // Joins the lines of every box of the type, in the order the law lists them, and leaves out
    // objects that are not analysis boxes. With no such box the text is empty, so a command that
    // made nothing reads as an empty string.
    std::wstring out;
    for (GUIObject* object : law.ObjectsOfType(type))
        if (auto* box = dynamic_cast<GUIHelperData*>(object))
            out += Joined(box->GetContentLines());
    return out;
}

// The output columns of the page's first graph of the type (histogram or FFT).
std::wstring BinGraphOutputs(LongCommandLaw& law, int32_t type) {
    std::wstring out;
    for (GUIObject* object : law.ObjectsOfType(type))
        if (auto* graph = dynamic_cast<GUIGraphWithBins*>(object)) {
            // The output columns are joined in the order the graph lists their ids. The expected
            // values of HstG and FFTG are joined in a fixed order for each input, so the texts
            // agree only while the graph lists its outputs in that same order.
            for (uint32_t id : graph->GetSourceOutputIDs())
                out += Joined(law.Values(id));
            // Only the first graph that casts is read. The expected values of HstG and FFTG stop
            // after their first graph too, and reading further graphs on one side alone would make
            // the texts differ.
            break;
        }
    return out;
}

} // namespace

// The curve-fit boxes of the graph: their coefficients and error.
std::wstring FitTexts(LongCommandLaw& law) {
    // For each box this joins the coefficients as the box shows them, then the model's own
    // coefficients if it has a model, then the error. The CvFt and LnFt rows use it both for the
    // result and, after fitting the same boxes again, for the expected text, so the result has to
    // be read before the expected value is worked out.
    std::wstring out;
    for (GUIObject* object : law.ObjectsOfType(kTypePageHelperDataCurveFit))
        if (auto* box = dynamic_cast<GUIHelperDataCurveFit*>(object)) {
            out += Joined(box->GetCoefficientValueTexts());
            if (const GFunctionModel* model = box->GetModel())
                out += Joined(model->GetCoefficients());
            std::wostringstream rmse;
            // Seventeen significant digits are enough to tell any two different doubles apart, so
            // errors that differ only in the last bit still give different texts. The stream's
            // default of six would hide such a difference.
            rmse.precision(17);
            rmse << box->mRMSE << L'\n';
            out += rmse.str();
        }
    return out;
}

// The drivers, by the command's code.
const std::map<std::wstring, SLongDriver>& Drivers() {
    // Built once, at the first call, by a lambda that is called on the spot. The map outlives the
    // helper lambdas below, so the rows have to hold copies of them and must not capture them by
    // reference.
    static const std::map<std::wstring, SLongDriver> drivers = [] {
        auto exportAs = [](const wchar_t* code) {
            // The pointer is captured by value and not the text behind it. That holds because the
            // callers pass string literals, which last as long as the program; a pointer into a
            // temporary string would dangle by the time the driver runs.
            return [code](LongCommandLaw& law) {
                // The scripted chooser is a local of the driver, so its answer is in place only
                // while the command is being dispatched. The file name must stay the one that the
                // exported helper reads back.
                StScriptFileChoosers choosers({law.PathOf("export.txt")});
                GMenuDispatcher().Dispatch(code);
            };
        };
        auto exported = [](LongCommandLaw& law) {
            // The byte order mark is taken off because the expected texts come from writing the
            // export to a string stream, and the two are compared without it.
            return WithoutByteOrderMark(FileText(law.PathOf("export.txt")));
        };
        // The preparation for the commands that work on a graph or its trace. Rows that need no
        // preparation hold nullptr in this place, so a caller has to test it before calling.
        auto graph = [](LongCommandLaw& law) { law.AddGraph(); };
        // An Insert item: the current page makes the object of its insert command.
        auto insert = [](const wchar_t* code) {
            return [code](LongCommandLaw& law) {
                // Calls the page directly with the command's number, looked up by its code, while
                // the dispatch helper below goes through the menu dispatcher. A code absent from
                // the command table has no number to give here.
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
        // Each row gives, in order, the preparation, the command, its result and the expected
        // value. The last field is true in the rows whose expected value is worked out from the
        // box or graph the command made, and which therefore have nothing to compare until the
        // command has run. Rows are filled in order because a later one may copy an earlier one.
        std::map<std::wstring, SLongDriver> rows;
        rows[L"StDS"] = {nullptr,
                         [](LongCommandLaw& law) {
                             // This script ignores the dialog's name and takes whatever opens for
                             // the sort's. The cast to a pointer type throws if the record is of
                             // another type, so an unexpected dialog does not pass unnoticed.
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
                             // Time comes first and position second, and the expected value must
                             // join its columns in the same order.
                             return Joined(law.Values(law.fTime)) + Joined(law.Values(law.fPosition));
                         },
                         [](LongCommandLaw& law) {
                             const std::vector<double> t = law.Values(law.fTime);
                             const std::vector<double> y = law.Values(law.fPosition);
                             // Position goes first in the pair so that it is the sort key, and
                             // equal positions are then ordered by time. Rows (time 0, position
                             // 3), (1, 1) and (2, 3) become the pairs (1, 1), (3, 0) and (3, 2),
                             // giving times 1, 0, 2 and positions 1, 3, 3. The outcome does not
                             // depend on the order the rows start in, so it is the same read
                             // before or after the command.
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
                             // The markup holds the document's own file name, so the text saved as
                             // run.ckdx differs from the copy in that element even when all else
                             // is equal. Replacing the whole element, tags included, leaves other
                             // mentions of the name alone.
                             return ReplaceAllInString(law.fSaved, L"<FileName>run.ckdx</FileName>",
                                                       L"<FileName>copy.ckdx</FileName>");
                         }};
        rows[L"ExCS"] = {nullptr, exportAs(L"ExCS"), exported, [](LongCommandLaw& law) {
                             // The world writes the export straight to a string here, with no file
                             // and no menu command between, and this is the text that the
                             // command's file has to match.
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
                                 // Answering false to a dialog of another name keeps the cast
                                 // below from being tried on a record of another type.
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
                                     // Sets the box back to the sine function and its starting
                                     // values before fitting. Without this the second fit would
                                     // start from the coefficients that the window's fit left in
                                     // the box, and could end at slightly different numbers.
                                     box->SetFitFunction(GCurveFitDlg::kSineEquation, 2.0, false);
                                     double minX = 0, maxX = 0, minY = 0, maxY = 0;
                                     std::vector<double> xs, ys;
                                     box->GetCurveFitData(law.Graph(), minX, maxX, xs, minY, maxY, ys);
                                     // PlayCurveFitWindow seeds with the same number just before
                                     // its Try Fit. Seeding here, right before the fit, makes what
                                     // either fit takes from std::rand the same sequence; a call
                                     // to std::rand between the seed and the fit would break that.
                                     std::srand(kFitSeed);
                                     EXPECT_TRUE(box->FitPoints(xs, ys, minX, maxX, minY, maxY));
                                 }
                             return FitTexts(law);
                         },
                         true};
        rows[L"LnFt"] = {graph, dispatch(L"LnFt"), FitTexts,
                         [](LongCommandLaw& law) {
                             // Unlike CvFt, no function is set and no seed is given: the box is
                             // fitted again with the function the command left in it, over the
                             // points it takes from the graph now.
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
                             // The guard needs a name. It then lasts to the end of the lambda and
                             // covers the recalculation in the loop, where an unnamed temporary
                             // would be gone at the end of this statement.
                             const GLongWorkRows::StAtOnceForTesting atOnce;
                             for (GUIObject* object : law.ObjectsOfType(kTypePageHelperDataStatistics))
                                 if (auto* box = dynamic_cast<GUIHelperData*>(object))
                                     box->UpdateCalculation();
                             // The recalculation has overwritten the very boxes that the result is
                             // read from, so the command's own text must be read before this runs.
                             return BoxTexts(law, kTypePageHelperDataStatistics);
                         },
                         true};
        rows[L"Intg"] = {graph, dispatch(L"Intg"),
                         [](LongCommandLaw& law) { return BoxTexts(law, kTypePageHelperDataIntegral); },
                         [](LongCommandLaw& law) {
                             // As for Stat, the guard has to outlive the loop, and the boxes are
                             // worked out again in place, so the result must be read first.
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
                                     // The tallies are worked out afresh from the input columns
                                     // with the graph's own bin size and division, and not from
                                     // its output columns, so a wrong output cannot agree with
                                     // itself. Each input gives its centres and then its tallies.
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
                                     // The inputs come in pairs, x and then y. Testing k + 1
                                     // leaves out a last id without a partner: with three ids, k =
                                     // 0 takes the first two and k = 2 stops, since 3 is not less
                                     // than 3.
                                     for (size_t k = 0; k + 1 < inputs.size(); k += 2) {
                                         auto* x = dynamic_cast<GColumn*>(GetObjectByID(inputs[k]));
                                         auto* y = dynamic_cast<GColumn*>(GetObjectByID(inputs[k + 1]));
                                         // A copy, because the loop below changes the times to
                                         // seconds in place and the column must keep its values in
                                         // its own units.
                                         std::vector<double> times = x->GetValidValues();
                                         const int32_t unit = GetTimeUnitsFromAbbreviation(x->GetUnits());
                                         for (double& time : times)
                                             time = ConvertTimeToSeconds(time, unit);
                                         // The graph's own options are passed on, so that the
                                         // spectrum differs from the graph's only if the working
                                         // out does. The first of the pair is joined before the
                                         // second, as the graph's output columns are expected to
                                         // come.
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
            // One character for each row of the column: x for a struck cell and a dot for another.
            // If the column is not found the text is empty, which differs from the expected text
            // as long as the data set has rows.
            std::wstring out;
            GColumn* column = dynamic_cast<GColumn*>(GetObjectByID(law.fPosition));
            for (size_t row = 0; column != nullptr && row < column->m_cells.size(); ++row)
                out += column->m_cells.Status(row) == kCellStruckOut ? L'x' : L'.';
            return out;
        };
        // The graph's selection over x from 100 s to 900 s, as a drag over it leaves it: the graph
        // selected on its page, which the edit commands go to.
        auto selectRange = [](LongCommandLaw& law) {
            // The graph must already be on the page, so the preparations that use this add it
            // first.
            law.Graph()->SetSelected(true);
            law.Graph()->SetSelectionRect(GRect(100.0, 10.0, 900.0, -10.0), true);
        };
        auto strikeRange = [](bool struck) {
            return [struck](LongCommandLaw& law) {
                // Works from the times and not from the cells' statuses, so it is independent of
                // what the command did. Both ends belong to the range: times 99, 100, 900 and 901
                // give a dot, x, x and a dot. With struck false every row gives a dot, which is
                // what a restore has to leave.
                std::wstring out;
                for (double t : law.Values(law.fTime))
                    out += struck && t >= 100.0 && t <= 900.0 ? L'x' : L'.';
                return out;
            };
        };
        // The helpers are captured by value, since the row is called long after the lambda that
        // builds the map has returned.
        rows[L"Strk"] = {[graph, selectRange](LongCommandLaw& law) {
                             graph(law);
                             selectRange(law);
                         },
                         dispatch(L"Strk"), statuses, strikeRange(true), false};
        rows[L"Rstr"] = {[graph, selectRange](LongCommandLaw& law) {
                             graph(law);
                             selectRange(law);
                             // A restore needs struck rows to work on, so the preparation strikes
                             // the same range first and delivers the pending messages before going
                             // on.
                             GMenuDispatcher().Dispatch(L"Strk");
                             DeliverAllPendingMessages();
                             // Clears the undo step of the preparing strike, so that the undo
                             // history afterwards holds only what the restore adds.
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
                             // The new column is found by exclusion, as the first that is neither
                             // the time nor the position, so its name is not tested here. If the
                             // command made no column the text is empty.
                             for (uint32_t id : law.Set()->GetColumnIDs(true))
                                 if (id != law.fTime && id != law.fPosition)
                                     return Joined(law.Values(id));
                             return std::wstring();
                         },
                         [](LongCommandLaw& law) {
                             // Doubling a double only raises its exponent, so it adds no rounding
                             // and the texts can be compared exactly.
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
                             // The scripted message boxes stay in place for the whole open, so a
                             // question asked on the way is met by the script and not by a real
                             // window.
                             StScriptMessageBoxes answers;
                             GFileRef file(law.PathOf("run.ckdx"), 0);
                             SendAppMessage(FamilyMessage(L"Rcnt"), &file);
                         },
                         rows[L"FOpN"].result, rows[L"FOpN"].expected, false};
        // Copy and Cut of the graph selected on its page: the page's clipboard holds the graph with
        // its columns, as the markup the page makes of them at once, and a Cut takes the graph away.
        auto selectGraph = [graph](LongCommandLaw& law) {
            // The graph is added first because the selection below is made by its id.
            graph(law);
            law.doc.GetCurrentPage()->SelectObjectIDs({law.fGraphID});
        };
        auto graphMarkup = [](LongCommandLaw& law) {
            std::wostringstream markup;
            // Makes the markup from the graph as it stands, so the graph has to be on the page
            // when this runs. For a Cut that means before the command, or after it has been
            // undone.
            law.doc.GetCurrentPage()->MakeClipboardMarkup({law.Graph()}, markup);
            return markup.str();
        };
        rows[L"ECpy"] = {selectGraph, dispatch(L"ECpy"),
                         [](LongCommandLaw&) { return GetPageObjectsMarkupOnClipboard(); }, graphMarkup,
                         false};
        rows[L"ECut"] = {selectGraph, dispatch(L"ECut"),
                         [](LongCommandLaw& law) {
                             // The added word makes the text differ from the graph's markup, so a
                             // Cut that fills the clipboard but leaves the graph on the page fails
                             // the same comparison as one with wrong markup.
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
                                 // The data set's id travels as a double in the dialog's numbers.
                                 // A 32-bit id fits in a double exactly, so nothing is lost.
                                 options->m_dialogNumbers = {static_cast<double>(law.fSetID)};
                                 options->m_bUseGenerate = options->m_bGenerateValues = true;
                                 options->m_generateType = 0;
                                 options->m_generateStart = 1;
                                 // The count runs to kRows, the same constant that ends the loop
                                 // in the expected value, and not to the law's own number of rows.
                                 // The two places have to change together.
                                 options->m_generateEnd = kRows;
                                 options->m_generateIncrement = 1;
                                 return true;
                             });
                             GMenuDispatcher().Dispatch(L"MCol");
                         },
                         [](LongCommandLaw& law) {
                             // The column is looked up by the name given in the dialog script
                             // above, so the two names must stay the same. A column that was not
                             // made gives an empty text.
                             GColumn* column = law.Set()->GetColumnByName(L"Count");
                             return column != nullptr ? Joined(law.Values(column->GetID())) : std::wstring();
                         },
                         [](LongCommandLaw&) {
                             std::vector<double> count;
                             // Starts at 1 and includes kRows, as the start, end and increment in
                             // the dialog do, so there are kRows values in all.
                             for (uint32_t i = 1; i <= kRows; ++i)
                                 count.push_back(i);
                             return Joined(count);
                         },
                         false};
        return rows;
    }();
    return drivers;
}

bool PlayCurveFitWindow(SCurveFitDlgRecord& record) {
    using D = GCurveFitDlg;
    // The function's return value is the window's answer, and the CvFt script passes it on as the
    // dialog's, so false means the fit was not accepted.
    return curvefitwindow::RunShowing(
        record, [](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
            OSSetScrollPosition(store, D::kEquationScroll, D::kSineEquation);
            // Setting the scroll position alone is not enough: the dialog is told of it here,
            // before its top row is asked for in the next line.
            dlg.OnEquationScroll();
            // The row is counted from the first one showing, not from the start of the list. If
            // the equation had index 12 and the list showed from 10, the row would be 2.
            // Subtracting the actual top row also holds when the list cannot scroll far enough to
            // put the equation at the top.
            dlg.OnEquationRow(D::kSineEquation - static_cast<int32_t>(dlg.GetTopRow()));
            // Seeded as late as possible, after the scrolling and choosing, so that nothing they
            // do can use up numbers before the fit. The CvFt row's expected fit starts from the
            // same seed.
            std::srand(kFitSeed);
            dlg.OnTryFit();
            // Starts as false so that OK counts as disabled if the query below does not set it.
            bool enabled = false;
            OSIsControlEnabled(store, D::kOKButton, &enabled);
            // OK is pressed only if it is enabled after Try Fit, as a user could press it.
            // Otherwise the handler is not called and the window's answer is false.
            return enabled && dlg.OnOK();
        });
}
