#pragma once
// The options windows the laws run on, found from the program's own dialog layouts: every layout file
// of the language folder is a window, and each has a set-up here (the object it edits, made on the
// meters fixture's page beside a graph of its column, and the edit that opens it) or a reason why the
// options laws do not open it. A layout added later without either fails the laws with its name.
//
// An opened window's controls are those its layouts list: the window's control table names, for each
// control placed from a layout, the layout and the control's name there.

#include "GuiCollectionSensors.h"
#include "GuiDialogSupport.h"
#include "GuiMeterOptionsWorld.h"

#include "Linux/gtk/dialogs/collection/LXDataCollectionDlg.h"
#include "Linux/gtk/dialogs/columns/LXCalcColumnOptsDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "app/SFileSettings.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXBrainMessages.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GObjectTypes.h"
#include "core/GPreferencesFile.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SMathConstant.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperDataIntegral.h"
#include "page/analysis/GUIHelperDataInterpCalc.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/graph/GUIGraph2DMessages.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/graph/GUIGraphFFT.h"
#include "page/meters/GUIDigitalMeter.h"
#include "page/meters/GUIGauge.h"
#include "page/meters/GUIThermometer.h"

#include <gtest/gtest.h>
#include <gtkmm/notebook.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace optionwindows {

using namespace guidialog;
using namespace meteroptions;

// What the object writes, without the modification times (a run that crosses a minute would differ
// there alone).
inline std::wstring Written(GStdObject* object) {
    std::wostringstream out;
    if (object != nullptr)
        object->WriteToXKDXStream(out);
    std::wstring text = out.str();
    const std::wstring open = L"<ModifiedDateTime>", close = L"</ModifiedDateTime>";
    for (size_t from = text.find(open); from != std::wstring::npos; from = text.find(open, from + 1)) {
        const size_t to = text.find(close, from);
        if (to == std::wstring::npos)
            break;
        text.erase(from + open.size(), to - from - open.size());
    }
    return text;
}

// The notebook of a window with pages, or null.
inline Gtk::Notebook* FindNotebook(Gtk::Widget* widget) {
    if (auto* notebook = dynamic_cast<Gtk::Notebook*>(widget))
        return notebook;
    if (auto* container = dynamic_cast<Gtk::Container*>(widget))
        for (Gtk::Widget* child : container->get_children())
            if (Gtk::Notebook* found = FindNotebook(child))
                return found;
    return nullptr;
}

// Shows the page of the window that holds the widget (nothing for a window without pages).
inline void ShowPageOf(LXDialog& dialog, Gtk::Widget* widget) {
    Gtk::Notebook* notebook = FindNotebook(&dialog);
    if (notebook == nullptr || widget == nullptr)
        return;
    for (int page = 0; page < notebook->get_n_pages(); ++page)
        if (Gtk::Widget* holder = notebook->get_nth_page(page);
            holder != nullptr && widget->is_ancestor(*holder)) {
            if (notebook->get_current_page() != page) {
                notebook->set_current_page(page);
                RunMainLoopFor(20);
            }
            return;
        }
}

// The language folder the program ships (the tests' own layouts are written beside the copy the
// program reads).
inline std::string ShippedLanguageFolder() {
    return SourceDir() + "/Source/Linux/Support/Languages/en-US/";
}

// The layout files of the language folder, by layout name ("IDD_...").
inline std::vector<std::string> LayoutNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedLanguageFolder())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("IDD_", 0) == 0 && entry.path().extension() == ".txt")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The controls a layout file places (each name with an "_X" key), static texts and frames left out.
inline std::set<std::string> LayoutControls(const std::string& layout) {
    std::ifstream file(ShippedLanguageFolder() + layout + ".txt");
    const std::string prefix = "LINUXSX_" + layout + "_";
    std::set<std::string> controls;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key.rfind(prefix, 0) != 0 || key.size() < prefix.size() + 2 ||
            key.compare(key.size() - 2, 2, "_X") != 0)
            continue;
        const std::string control = key.substr(prefix.size(), key.size() - prefix.size() - 2);
        if (control.rfind("IDC_STATIC", 0) != 0)
            controls.insert(control);
    }
    return controls;
}

// The options windows' world: the thermometer fixture, a graph of its temperature column beside it.
class OptionWindowsWorld : public MeterOptionsWorld {
public:
    GColumn* temperature = nullptr;
    uint32_t graphID = 0;

    GPage* CurrentPage() const { return page; }
    GDocument* Document() const { return app->GetDocument(); }
    GApplicationBrain& App() const { return *app; }
    GUIGraphCartesian* Graph() const { return dynamic_cast<GUIGraphCartesian*>(GetObjectByID(graphID)); }
    GUIObject* Thermometer() const { return ObjectsOf<GUIThermometer>().front(); }
    template <class T> T* AddOnPage() { return Add<T>(); }
    template <class Meter> Meter* AddMeter() {
        auto* meter = Add<Meter>();
        meter->SetColumnID(temperature->GetID());
        return meter;
    }
    // An analysis box on the graph over the temperature column.
    template <class Box> Box* AddBox() {
        auto* box = new Box(page);
        page->InsertObject(box);
        Graph()->AddHelperDataObjectWithOffset(box, temperature->GetID());
        box->SetRangeAndTrace(0.0, 4.0, temperature->GetID());
        return box;
    }
    // The object an Insert command makes, as the user makes it (a text's edit is ended first).
    GUIObject* Insert(int32_t command) {
        std::vector<uint32_t> before;
        for (GUIObject* object : page->GetUIObjectList())
            before.push_back(object->GetID());
        page->OnInsertCommand(command, nullptr);
        DeliverAllPendingMessages();
        for (GUIObject* object : page->GetUIObjectList())
            if (std::find(before.begin(), before.end(), object->GetID()) == before.end()) {
                object->EndLocalEdit(true);
                return object;
            }
        return nullptr;
    }
    // Undo may rebuild the page: the current one is taken again.
    void Refresh() { page = app->GetDocument()->GetCurrentPage(); }

protected:
    void SetUp() override {
        MeterOptionsWorld::SetUp();
        Open("thermometer_fahrenheit.ckdx");
        auto* thermometer = dynamic_cast<GUIThermometer*>(ObjectsOf<GUIThermometer>().front());
        ASSERT_NE(thermometer, nullptr);
        temperature = thermometer->GetColumn();
        ASSERT_NE(temperature, nullptr);
        auto* set = dynamic_cast<GDataSet*>(temperature->GetParent());
        auto* graph = Add<GUIGraphCartesian>();
        graphID = graph->GetID();
        graph->SetXBounds(GRect(2.5, 0.5, 7.5, 4.5));
        graph->SetXColumn(set->GetColumnIDs(true).front(), true);
        graph->AddYColumn(temperature->GetID(), 0);
        DeliverAllPendingMessages();
        app->ClearUndoAndRedo();
    }
};

inline GUIObject* Element(GStdObject* object) {
    return dynamic_cast<GUIObject*>(object);
}

// One options window: the layouts it is built from (its first is its own; its pages' follow), the
// object it edits, put on the page (or the document, for a window of the document's own), and the
// edit that opens it on that object. The object's written form is what OK must change.
//
// A window of settings that are not the document's (the preferences) names where it keeps them, as
// text; a window whose OK records no undo step names what takes the state and answers what puts it
// back, where the laws would undo.
struct SWindowSetUp {
    std::vector<std::string> layouts;
    std::function<GStdObject*(OptionWindowsWorld&)> make;
    std::function<void(OptionWindowsWorld&, GStdObject*)> edit;
    std::function<std::wstring(OptionWindowsWorld&)> kept = nullptr;
    std::function<std::function<void()>(OptionWindowsWorld&)> keep = nullptr;
};

// What the row's window sets, as it is kept: the document's written form, or where the row says.
inline std::wstring Kept(OptionWindowsWorld& world, const SWindowSetUp& row) {
    return row.kept ? row.kept(world) : Written(world.Document());
}

// The preferences file's text.
inline std::wstring PreferencesFileText() {
    std::ifstream file(OSGetPrefsFilePath(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return UTF8ToWideString(text.str());
}

// The preferences as the file holds them now, put back into the file and the program.
inline std::function<void()> KeepPreferences(OptionWindowsWorld& world) {
    const std::wstring text = PreferencesFileText();
    GPreferences* prefs = world.App().GetPreferences();
    return [text, prefs] {
        std::ofstream(OSGetPrefsFilePath(), std::ios::binary | std::ios::trunc) << WideToUTF8String(text);
        LoadPreferences(prefs, false);
    };
}

// A record as it is now, handed back through the window's own command: the dialog of the name is
// answered with the record, as if the user had set it so and pressed OK.
template <class TRecord>
std::function<void()> KeepThroughCommand(const std::string& dialog, const TRecord& record,
                                         std::function<void()> command) {
    return [dialog, record, command] {
        DialogResponder previous = SetDialogResponder([&](const std::string& name, std::any any) {
            if (name != dialog)
                return false;
            if (auto* const* typed = std::any_cast<TRecord*>(&any); typed != nullptr && *typed != nullptr)
                **typed = record;
            return true;
        });
        command();
        SetDialogResponder(previous);
        DeliverAllPendingMessages();
    };
}

// The collection set-up window, as Experiment > Data Collection opens it.
inline void SetUpCollection(OptionWindowsWorld& w) {
    w.App().GetKDXBrainObject()->Message(kMsgKDXSetUpCollection, nullptr);
}

// The document in the collection mode, chosen as the user chooses it: the mode combo of the page shown
// (that of mode n is entered under 2349 + n), then OK.
inline std::function<GStdObject*(OptionWindowsWorld&)> InCollectionMode(int32_t mode) {
    return [mode](OptionWindowsWorld& w) -> GStdObject* {
        GKDXBrain* brain = w.App().GetKDXBrainObject();
        if (brain->GetCollectionRecord().m_collectionMode != mode) {
            const int32_t shown = brain->GetCollectionRecord().m_collectionMode;
            sigc::connection when = WhenShown<LXDataCollectionDlg>([mode, shown](LXDataCollectionDlg& d) {
                if (auto* combo = ControlAs<Gtk::ComboBox>(d, 2349 + shown))
                    combo->set_active(mode);
                RunMainLoopFor(20);
                Click(d, LXDialog::kOKButtonID);
            });
            SetUpCollection(w);
            when.disconnect();
            DeliverAllPendingMessages();
        }
        return brain->GetCollectionRecord().m_collectionMode == mode ? w.Document() : nullptr;
    };
}

// The collection settings as they are now, handed back through the set-up window's command (which
// rebuilds the latest run's columns for them): the window's OK records no undo step.
inline std::function<void()> KeepCollectionSettings(OptionWindowsWorld& w) {
    GKDXBrain* brain = w.App().GetKDXBrainObject();
    return KeepThroughCommand("LXDataCollectionDlg", brain->GetCollectionRecord(),
                              [brain] { brain->Message(kMsgKDXSetUpCollection, nullptr); });
}

// The route a double click takes: the options of the selected objects of the object's type.
inline std::function<void(OptionWindowsWorld&, GStdObject*)> DoubleClick() {
    return [](OptionWindowsWorld& w, GStdObject* object) {
        GUIObject* element = Element(object);
        w.CurrentPage()->SelectAll(false);
        element->SetSelected(true);
        w.CurrentPage()->EditSelectedObjectsOfType(element->GetType(), false, false);
    };
}

inline std::function<GStdObject*(OptionWindowsWorld&)> Inserted(int32_t command) {
    return [command](OptionWindowsWorld& w) -> GStdObject* { return w.Insert(command); };
}

inline const std::vector<SWindowSetUp>& WindowSetUps() {
    static const std::vector<SWindowSetUp> rows = {
        {{"IDD_THERMOMETER_OPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* { return w.Thermometer(); },
         DoubleClick()},
        {{"IDD_GAUGE_OPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* { return w.AddMeter<GUIGauge>(); },
         DoubleClick()},
        {{"IDD_DIGITALMETER_OPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* { return w.AddMeter<GUIDigitalMeter>(); },
         DoubleClick()},
        {{"IDD_ANIMATEDMETER_OPTIONS"}, Inserted(410), DoubleClick()},
        {{"IDD_CONSTANT_OPTS"},
         [](OptionWindowsWorld& w) -> GStdObject* {
             // A constant of the user's beside pi, to choose in the window.
             w.Document()->AddMathConstant(L"g", 9.8, 0.1, L"m/s^2");
             return w.Insert(228);
         },
         DoubleClick()},
        {{"IDD_TEXT_OPTIONS"}, Inserted(398), DoubleClick()},
        {{"IDD_OVAL_AND_RECT_OPTIONS"}, Inserted(399), DoubleClick()},
        {{"IDD_TABLE_OPTIONS"}, Inserted(397), DoubleClick()},
        {{"IDD_GRAPH_CARTESIAN_OPTIONS", "IDD_GRAPH_CARTESIAN_AXIS_OPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* { return w.Graph(); },
         [](OptionWindowsWorld& w, GStdObject* o) {
             w.CurrentPage()->EditGraphCartesianOptions({Element(o)});
         }},
        {{"IDD_GRAPH_HISTOGRAM_OPTIONS", "IDD_GRAPH_HISTOGRAM_AXIS_OPTIONS"}, Inserted(198), DoubleClick()},
        {{"IDD_GRAPH_FFT_OPTIONS"}, Inserted(199), DoubleClick()},
        {{"IDD_XAXISOPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* { return w.Graph(); },
         [](OptionWindowsWorld& w, GStdObject* o) { w.CurrentPage()->EditGraphXAxisOptions({Element(o)}); }},
        {{"IDD_YAXISOPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* { return w.Graph(); },
         [](OptionWindowsWorld& w, GStdObject* o) { w.CurrentPage()->EditGraphYAxisOptions({Element(o)}); }},
        {{"IDD_DOUBLEYAXISOPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* { return w.Graph(); },
         [](OptionWindowsWorld& w, GStdObject* o) {
             w.CurrentPage()->EditGraphYAxisOptions({Element(o)}, true);
         }},
        {{"IDD_HELPER_LEGEND_OPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* {
             w.Graph()->Message(kMsgGraphLegendOn, nullptr);
             DeliverAllPendingMessages();
             const std::vector<GUIObject*> legends = w.Graph()->GetSubordinateObjects(kTypePageHelperLegend);
             return legends.empty() ? nullptr : legends.front();
         },
         [](OptionWindowsWorld& w, GStdObject* o) {
             w.CurrentPage()->EditHelperLegendOptions({Element(o)});
         }},
        {{"IDD_HELPER_STATISTICS_OPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* { return w.AddBox<GUIHelperDataStatistics>(); },
         [](OptionWindowsWorld& w, GStdObject* o) {
             w.CurrentPage()->EditHelperDataStatisticsOptions({Element(o)});
         }},
        {{"IDD_HELPER_INTEGRAL_OPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* { return w.AddBox<GUIHelperDataIntegral>(); },
         [](OptionWindowsWorld& w, GStdObject* o) {
             w.CurrentPage()->EditHelperDataIntegralOptions({Element(o)});
         }},
        {{"IDD_HELPER_LINEARFIT_OPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* {
             auto* fit = w.AddBox<GUIHelperDataCurveFit>();
             fit->SetUseEntireRange(true);
             fit->InitializeLinearFit();
             return fit;
         },
         [](OptionWindowsWorld& w, GStdObject* o) {
             w.CurrentPage()->EditHelperDataCurveFitOptions({Element(o)}, true, true);
         }},
        {{"IDD_HELPER_INTERPCALC_OPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* {
             // It reads its values off a fit on the graph.
             auto* fit = w.AddBox<GUIHelperDataCurveFit>();
             fit->SetUseEntireRange(true);
             fit->InitializeLinearFit();
             auto* calc = w.AddBox<GUIHelperDataInterpCalc>();
             calc->SetCurveFitHelperID(static_cast<int32_t>(fit->GetID()));
             return calc;
         },
         [](OptionWindowsWorld& w, GStdObject* o) {
             w.CurrentPage()->EditHelperDataInterpCalcOptions({Element(o)}, true);
         }},
        {{"IDD_TEXTANNOTATION_OPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* {
             // An annotation goes onto the graph selected.
             w.CurrentPage()->SelectAll(false);
             w.Graph()->SetSelected(true);
             return w.Insert(233);
         },
         [](OptionWindowsWorld& w, GStdObject* o) {
             w.CurrentPage()->EditTextAnnotationOptions({Element(o)});
         }},
        {{"IDD_PAGE_OPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* { return w.CurrentPage(); },
         [](OptionWindowsWorld& w, GStdObject*) { w.CurrentPage()->EditPageOptions(); }},
        {{"IDD_EDIT_MATH_CONSTANTS"},
         [](OptionWindowsWorld& w) -> GStdObject* {
             // Four of the user's beside pi: every row of the window shows one.
             SMathConstantList constants = w.Document()->GetMathConstants();
             for (const auto& [name, value] : {std::pair<const wchar_t*, double>{L"g", 9.8},
                                               {L"e", 2.718},
                                               {L"k", 1.38e-23},
                                               {L"R", 8.314}}) {
                 constants.push_back(SMathConstant());
                 constants.back().name = name;
                 constants.back().value = value;
                 constants.back().increment = value / 100;
                 constants.back().editable = true;
             }
             w.Document()->SetMathConstants(constants);
             return w.Document();
         },
         [](OptionWindowsWorld&, GStdObject* document) {
             document->Message(kMsgDocEditMathConstants, nullptr);
         }},
        {{"IDD_MANUAL_COLUMN", "IDD_COLUMN_OPTIONS_PAGE", "IDD_DATA_SETS"},
         [](OptionWindowsWorld& w) -> GStdObject* { return w.temperature; },
         [](OptionWindowsWorld& w, GStdObject* column) {
             const uint32_t id = column->GetID();
             w.App().GetDataWorld()->EditColumn(&id);
         }},
        {{"IDD_DATASET_OPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* { return w.temperature->GetParent(); },
         [](OptionWindowsWorld& w, GStdObject* set) {
             const std::vector<uint32_t> ids{set->GetID()};
             w.App().GetDataWorld()->EditDataSet(&ids);
         }},
        {{"IDD_CALCULATED_COLUMN", "IDD_COLUMN_OPTIONS_PAGE"},
         [](OptionWindowsWorld& w) -> GStdObject* {
             // Made as the user makes it: the new-column window, an equation of the temperature.
             auto* set = dynamic_cast<GDataSet*>(w.temperature->GetParent());
             const std::vector<uint32_t> before = set->GetColumnIDs(true);
             const std::string equation = "\"" + WideToUTF8String(w.temperature->GetName()) + "\"*2";
             sigc::connection when = WhenShown<LXCalcColumnOptsDlg>([equation](LXCalcColumnOptsDlg& d) {
                 d.GetEquationView().get_buffer()->set_text(equation);
                 RunMainLoopFor(20);
                 Click(d, LXDialog::kOKButtonID);
             });
             w.App().GetDataWorld()->NewCalculatedColumn();
             when.disconnect();
             DeliverAllPendingMessages();
             for (uint32_t id : set->GetColumnIDs(true))
                 if (std::find(before.begin(), before.end(), id) == before.end())
                     return GetObjectByID(id);
             return nullptr;
         },
         [](OptionWindowsWorld& w, GStdObject* column) {
             const uint32_t id = column->GetID();
             w.App().GetDataWorld()->EditColumn(&id);
         }},
        {{"IDD_FFT_HIST_COLUMN_OPTIONS_DIALOG"},
         [](OptionWindowsWorld& w) -> GStdObject* {
             // The amplitude column an FFT graph makes of the temperature.
             auto* fft = dynamic_cast<GUIGraphFFT*>(w.Insert(199));
             if (fft == nullptr)
                 return nullptr;
             DeliverAllPendingMessages();
             for (uint32_t id : fft->GetYColumnIDs(false))
                 if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(id)); IsFromFFTSource(column))
                     return column;
             return nullptr;
         },
         [](OptionWindowsWorld& w, GStdObject* column) {
             const uint32_t id = column->GetID();
             w.App().GetDataWorld()->EditColumn(&id);
         }},
        {{"IDD_HELPER_CURVEFIT_OPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* {
             auto* fit = w.AddBox<GUIHelperDataCurveFit>();
             fit->SetUseEntireRange(true);
             fit->InitializeExponentialFit();
             return fit;
         },
         [](OptionWindowsWorld& w, GStdObject* o) {
             w.CurrentPage()->EditHelperDataCurveFitOptions({Element(o)}, false, true);
         }},
        {{"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* {
             auto* fit = w.AddBox<GUIHelperDataCurveFit>();
             fit->SetUseEntireRange(true);
             fit->InitializeLinearFit();
             // Made manual as the curve-fit window makes it: the line drawn again gives its steps.
             fit->SetFitMode(0);
             fit->UpdateCalculation();
             return fit;
         },
         [](OptionWindowsWorld& w, GStdObject* o) {
             w.CurrentPage()->EditHelperDataCurveFitOptions({Element(o)}, true, false);
         }},
        {{"IDD_HELPER_EXAMINE_OPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* {
             w.Graph()->Message(kMsgGraphExamineOn, nullptr);
             DeliverAllPendingMessages();
             const std::vector<GUIObject*> boxes =
                 w.Graph()->GetSubordinateObjects(kTypePageHelperPointsTangent);
             return boxes.empty() ? nullptr : boxes.front();
         },
         [](OptionWindowsWorld& w, GStdObject* o) {
             w.CurrentPage()->EditHelperExamineOptions({Element(o)});
         }},
        // The document's file settings are its written form's, but no undo step.
        {{"IDD_FILE_SETTINGS"},
         [](OptionWindowsWorld& w) -> GStdObject* { return w.Document(); },
         [](OptionWindowsWorld&, GStdObject* document) { document->Message(kMsgDocFileSettings, nullptr); },
         nullptr,
         [](OptionWindowsWorld& w) {
             GDocument* document = w.Document();
             return KeepThroughCommand("OSFileSettingsDialog", document->GetFileSettings(),
                                       [document] { document->Message(kMsgDocFileSettings, nullptr); });
         }},
        // The print options and the preferences are the user's, kept in the preferences file.
        {{"IDD_PRINT_OPTIONS"},
         [](OptionWindowsWorld& w) -> GStdObject* {
             w.App().GetPreferences()->WriteAllPreferences();
             return w.Document();
         },
         [](OptionWindowsWorld&, GStdObject* document) { document->Message(kMsgDocPrintOptions, nullptr); },
         [](OptionWindowsWorld&) { return PreferencesFileText(); },
         KeepPreferences},
        {{"IDD_USER_PREFERENCES"},
         [](OptionWindowsWorld& w) -> GStdObject* {
             w.App().GetPreferences()->WriteAllPreferences();
             return w.Document();
         },
         [](OptionWindowsWorld& w, GStdObject*) {
             w.App().Message(GApplicationBrain::kMsgAppPreferences, nullptr);
         },
         [](OptionWindowsWorld&) { return PreferencesFileText(); },
         KeepPreferences},
        // The collection settings are the document's, written with it, but no undo step; the window
        // shows the pages of the mode: one row for each mode.
        // Sensors that can trigger (sensors of no device) open the triggering page.
        {{"IDD_COLLECTION_PAGE0", "IDD_TRIGGERING"},
         [](OptionWindowsWorld& w) -> GStdObject* {
             // Two, to choose between; a constant of the user's beside pi, to trigger at.
             guicollect::AddTriggerSensor(*w.App().GetKDXBrainObject(), 601, 1);
             guicollect::AddTriggerSensor(*w.App().GetKDXBrainObject(), 602, 2, L"Pressure");
             w.Document()->AddMathConstant(L"g", 9.8, 0.1, L"m/s^2");
             DeliverAllPendingMessages();
             return InCollectionMode(GCollectionRecord::kModeTime)(w);
         },
         [](OptionWindowsWorld& w, GStdObject*) { SetUpCollection(w); },
         nullptr,
         KeepCollectionSettings},
        {{"IDD_COLLECTION_PAGE1"},
         InCollectionMode(GCollectionRecord::kModeEventsWithEntry),
         [](OptionWindowsWorld& w, GStdObject*) { SetUpCollection(w); },
         nullptr,
         KeepCollectionSettings},
        {{"IDD_COLLECTION_PAGE2"},
         InCollectionMode(GCollectionRecord::kModeSelectedEvents),
         [](OptionWindowsWorld& w, GStdObject*) { SetUpCollection(w); },
         nullptr,
         KeepCollectionSettings},
        {{"IDD_COLLECTION_PAGE3"},
         InCollectionMode(GCollectionRecord::kModeDigitalEvents),
         [](OptionWindowsWorld& w, GStdObject*) { SetUpCollection(w); },
         nullptr,
         KeepCollectionSettings},
        {{"IDD_COLLECTION_PAGE4"},
         InCollectionMode(GCollectionRecord::kModeFullSpectrum),
         [](OptionWindowsWorld& w, GStdObject*) { SetUpCollection(w); },
         nullptr,
         KeepCollectionSettings},
    };
    return rows;
}

// The layouts the options laws do not open as windows of their own, each with its reason.
struct SNotOpened {
    const char* layout;
    const char* reason;
};

inline const std::vector<SNotOpened>& NotOpened() {
    static const std::vector<SNotOpened> rows = {
        {"IDD_ABOUTBOX", "shows the program's name and version: nothing to set"},
        {"IDD_ABOUT_KESTROM", "shows the interface maker's notice: nothing to set"},
        {"IDD_ASSERT", "the report of a failed check"},
        {"IDD_PROGRESS_DIALOG", "the progress of long work: Cancel only"},
        {"IDD_COLLECT_WARNING", "a question before a collection"},
        {"IDD_WAIT_FOR_DISCONNECT", "waits for a device to be unplugged"},
        {"IDD_SENSOR_CONFLICT", "a question about the sensors a device reports"},
        {"IDD_SENSOR_CONFLICT_SMALLSCREEN", "the small form of the sensor question"},
        {"IDD_REMOTE_DATA_DETECTED", "a question about data stored on a device"},
        {"IDD_REMOTE_RETRIEVE_DATA", "the retrieval of data stored on a device"},
        {"IDD_GPSGARMIN_RETRIEVE_REMOTE_DATA", "the retrieval of a GPS receiver's logs"},
        {"IDD_WENDRIX_RETRIEVE_REMOTE_DATA", "the retrieval of a wireless sensor's logs"},
        {"IDD_WENDRIX_LOST_CONNECTION", "a lost wireless connection"},
        {"IDD_FIRMWARE_UPDATE", "a device's firmware update"},
        {"IDD_OXTERMINAL", "the handheld's terminal"},
        {"IDD_OX_FILE_TRANSPORT", "the handheld's file transfer"},
        {"IDD_LAUNCH_GOOGLE_MAPS", "writes a web map: its settings are not saved in the document"},
        {"IDD_ANALOG_OUT", "drives a device's output: nothing is saved"},
        {"IDD_DIGITAL_OUT", "drives a device's output lines: nothing is saved"},
        {"IDD_SENSOR_INFO", "shows a sensor's stored information"},
        {"IDD_SENSOR_SETUP_GPSGARMIN", "a device's set-up window: needs its device connected"},
        {"IDD_SENSOR_SETUP_OHAUS", "a device's set-up window: needs its device connected"},
        {"IDD_SENSOR_SETUP_OMBRIX", "a device's set-up window: needs its device connected"},
        {"IDD_SENSOR_SETUP_OMBRIX_SMALLSCREEN", "a device's set-up window: needs its device connected"},
        {"IDD_SENSOR_SETUP_TER_VOLA", "a device's set-up window: needs its device connected"},
        {"IDD_SENSOR_SETUP_TESSARO", "a device's set-up window: needs its device connected"},
        {"IDD_SENSOR_SETUP_TESSARO_SMALLSCREEN", "a device's set-up window: needs its device connected"},
        {"IDD_SENSOR_SETUP_VANTREL", "a device's set-up window: needs its device connected"},
        {"IDD_SENSOR_SETUP_WATTSUP", "a device's set-up window: needs its device connected"},
        {"IDD_SENSOR_SETUP_WENDRIX", "a device's set-up window: needs its device connected"},
        {"IDD_SENSOR_SETUP_ZANDLE", "a device's set-up window: needs its device connected"},
        {"IDD_TESSARO_REMOTE_SETUP", "a device's remote set-up: needs its device connected"},
        {"IDD_VANTREL_REMOTE_SETUP", "a device's remote set-up: needs its device connected"},
        {"IDD_WENDRIX_REMOTE_SETUP", "a device's remote set-up: needs its device connected"},
        {"IDD_WU_REMOTE_SETUP", "a device's remote set-up: needs its device connected"},
        {"IDD_CALIBRATE_DROPCOUNTER", "a sensor's calibration: needs its device connected"},
        {"IDD_CALIBRATION_BURNTOSENSOR", "a sensor's calibration: needs its device connected"},
        {"IDD_CALIBRATION_EQN_OPTIONS", "a sensor's calibration: needs its device connected"},
        {"IDD_CALIBRATION_LIVE", "a sensor's calibration: needs its device connected"},
        {"IDD_CALIBRATION_STORAGE", "a sensor's calibration: needs its device connected"},
        {"IDD_SET_OFFSET", "a sensor parameter of a connected device"},
        {"IDD_SET_TEMPERATURE", "a sensor parameter of a connected device"},
        {"IDD_RADIATION_INTERVAL", "a sensor parameter of a connected device"},
        {"IDD_SET_DISTANCE", "a photogate's distance: a sensor parameter of a connected device"},
        {"IDD_EVENTSWITHENTRY", "the entry of one collected event's value, during a collection"},
        {"IDD_SIMPLE_EDIT", "a prompt for one text, used by many commands"},
        {"IDD_PAGE_SHOWINFO", "shows the page's information text as the page is shown"},
        {"IDD_ADD_PAGE", "makes a page: its choices are held by the page tests"},
        {"IDD_REPLAY", "a tool window driving a replay: nothing is saved"},
        {"IDD_SORT_DATASET", "a command (sort) rather than options"},
        {"IDD_CURVE_FIT", "the curve fit's own window: a fit, held by the curve-fit tests"},
        {"IDD_CURVE_FIT_SMALLSCREEN", "the small form of the curve fit's window"},
        {"IDD_CUSTOM_CURVE_FIT", "a user equation, reached from the curve fit's window"},
        {"IDD_SET_DELTA", "a coefficient's step, reached from the curve fit's window"},
        {"IDD_APPEARANCE", "reached through a box's Appearance button, not opened alone"},
        {"IDD_APPEARANCE_SIMPLETEXT", "reached through a box's Appearance button, not opened alone"},
        {"IDD_APPEARANCE_SIMPLETEXT_ONECOLOR", "reached through a box's Appearance button, not opened alone"},
        {"IDD_ANIMATEDMETER_SETARROW", "reached through the animated display's arrow buttons"},
        {"IDD_ANIMATEDMETER_SETPOINT", "reached through the animated display's point button"},
    };
    return rows;
}

// Every layout has a set-up or a reason, and no layout has both; the names that have neither.
inline std::vector<std::string> LayoutsWithoutEntry() {
    std::set<std::string> known;
    for (const SWindowSetUp& row : WindowSetUps())
        known.insert(row.layouts.begin(), row.layouts.end());
    for (const SNotOpened& row : NotOpened())
        known.insert(row.layout);
    std::vector<std::string> missing;
    const std::vector<std::string> layouts = LayoutNames();
    for (const std::string& layout : layouts)
        if (known.count(layout) == 0)
            missing.push_back(layout);
    // A row of either table for a layout the program no longer has.
    for (const std::string& layout : known)
        if (std::find(layouts.begin(), layouts.end(), layout) == layouts.end())
            missing.push_back(layout + " (no such layout file)");
    return missing;
}

// Opens the set-up's window on the object (by its ID), plays the user on it, and answers whether it
// showed.
inline bool OpenWindow(OptionWindowsWorld& world, const SWindowSetUp& row, uint32_t id,
                       const std::function<void(LXDialog&)>& play) {
    GStdObject* object = GetObjectByID(id);
    EXPECT_NE(object, nullptr);
    if (object == nullptr)
        return false;
    bool shown = false;
    sigc::connection when = WhenShown<LXDialog>([&](LXDialog& d) {
        shown = true;
        play(d);
    });
    row.edit(world, object);
    when.disconnect();
    DeliverAllPendingMessages();
    world.Refresh();
    return shown;
}

} // namespace optionwindows
