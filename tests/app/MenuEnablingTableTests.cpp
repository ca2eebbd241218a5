// Menu enabling over a real controller: one table of (state, codes, answer) that names every code
// the menus ask about.
#include "app/GMenuEnabling.h"

#include "TestSupport.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuCommands.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GFileRef.h"
#include "core/GObjectTypes.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "devices/GPortRef.h"
#include "page/GPage.h"
#include "page/GUIObject.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The states the rows are asked in; each row's set-up is one of these, on a fresh controller.
enum class EState {
    Fresh,        // one empty page, nothing collected, the document unmodified
    Collecting,   // a collection runs
    Objects,      // two rectangles, the first selected
    AllSelected,  // two rectangles, both selected
    OneLocked,    // two rectangles, the second locked, nothing selected
    Graph,        // one Cartesian graph, not selected
    Modified,     // the document is modified
    Stationery,   // modified stationery with a file name
    SecondPage,   // two pages, the second current
    BrainSaysYes, // a source on a port with a heat pulser, a spectrometer and a zeroable sensor
    BrainYesWhileCollecting,
};

// A device source on a USB port; its firmware may be in the middle of an update.
class PortSource : public GKDXSource {
public:
    PortSource() : GKDXSource(kTypeSourceKDXTessaro, nullptr) {
        SetPortRef(GPortRef(GPortRef::kPortUSB, L"usb:1", L"usb:1", GPortRef::kMakerVendorID, 3));
    }
    void SetFirmwareUpdating(bool on) { m_firmwareUpdating = on; }
};

// A sensor of the ID name on the source's channel.
void AddSensor(GKDXBrain& brain, const std::wstring& idName, uint32_t sourceID, int32_t channel,
               bool zeroable = false) {
    SSensorRecord record;
    record.m_IDName = idName;
    record.m_ZeroSupported = zeroable;
    brain.AddSensor(std::make_unique<GKDXSensor>(record, sourceID, channel, SCalibrationRecord()));
}

struct SWorld {
    explicit SWorld(EState state) {
        document = app.GetDocument();
        brain = app.GetKDXBrainObject();
        document->SetModified(false);
        page = GetCurrentPageObject(&app);
        switch (state) {
        case EState::Collecting:
            brain->SetCollecting(true);
            break;
        case EState::Objects:
        case EState::AllSelected:
        case EState::OneLocked: {
            GUIObject* a = Add(kTypePageRectangle);
            GUIObject* b = Add(kTypePageRectangle);
            a->SetSelected(state != EState::OneLocked);
            b->SetSelected(state == EState::AllSelected);
            b->SetLocked(state == EState::OneLocked);
            break;
        }
        case EState::Graph: {
            auto* graph = new GUIGraphCartesian(page);
            page->InsertObject(graph);
            break;
        }
        case EState::Modified:
            document->SetModified(true);
            break;
        case EState::Stationery:
            document->SetModified(true);
            document->SetStationery(true);
            document->GetFileRef().SetPath(L"/tmp/template.ckdx", 0);
            break;
        case EState::SecondPage:
            document->InsertObject(document->NewPage());
            document->SetCurrentPageIndex(1, false);
            break;
        case EState::BrainYesWhileCollecting:
            brain->SetCollecting(true);
            [[fallthrough]];
        case EState::BrainSaysYes: {
            const uint32_t sourceID = brain->AddSource(std::make_unique<PortSource>())->GetID();
            AddSensor(*brain, L"HP", sourceID, 1);
            AddSensor(*brain, L"OO_FULL", sourceID, 2);
            AddSensor(*brain, L"FRC", sourceID, 3, true);
            break;
        }
        default:
            break;
        }
    }
    GUIObject* Add(int32_t type) {
        auto* object = new GUIObject(type, page);
        page->InsertObject(object);
        return object;
    }
    GApplicationBrain app;
    GDocument* document = nullptr;
    GKDXBrain* brain = nullptr;
    GPage* page = nullptr;
};

std::vector<std::wstring> Codes(const wchar_t* text) {
    std::wistringstream in(text);
    std::vector<std::wstring> codes;
    for (std::wstring code; in >> code;)
        codes.push_back(code);
    return codes;
}

struct SRowCase {
    EState state;
    const wchar_t* codes;
    bool expected;
};

const SRowCase kRows[] = {
    // File.
    {EState::Fresh, L"FNew FOpN FSas Quit", true},
    {EState::Collecting, L"FNew FOpN FSas Quit", true},
    {EState::Fresh, L"OXB_ OXBO OXBA OXBD OXBI FAuG FAuM Rcnt", false},
    {EState::Fresh, L"FSav", false},
    {EState::Modified, L"FSav", true},
    {EState::Stationery, L"FSav", false},
    // The imports from a calculator and the import entry follow their rule; the menu file hides them.
    {EState::Fresh, L"ImTI ImQP ImTx ImCV ImLO ExTx EGIS ExCS PgSe PrOp Prvw Prin Pref fset", true},
    {EState::Fresh, L"ImTb", false},
    {EState::Collecting, L"ImTI ImQP ImTx ImCV ImLO ExTx EGIS ExCS PgSe PrOp Prvw Prin Pref fset", false},
    {EState::Fresh, L"EGoo PrDt PrGr", false},
    {EState::Graph, L"PrGr", true},
    {EState::Collecting, L"PrGr", false},
    // Edit.
    {EState::Fresh, L"Undo Redo", false},
    {EState::Objects, L"ECpy Dele SAll", true},
    {EState::Collecting, L"ECut ECpy EPst", false},
    {EState::Fresh, L"DelO", true},
    {EState::Collecting, L"DelO", false},
    {EState::Fresh, L"SelN SelP", false},
    {EState::Objects, L"SelN SelP", true},
    {EState::Fresh, L"TxBd TxIt TxUn TxCo TxSz TxIn EClr Strk Rstr", false},
    // Experiment.
    {EState::Fresh, L"Coll SvRn ClRn Keep ZERO Read ESwi EADS", false},
    // Collect asks for a live source with an input sensor, which none of these states has.
    {EState::Collecting, L"Coll", false},
    {EState::Fresh, L"ESIA EHIA xCfg", true},
    // With no device there is no run to lengthen and nothing to disconnect.
    {EState::Fresh, L"ExCo EDiA", false},
    {EState::BrainSaysYes, L"EDiA", true},
    {EState::BrainYesWhileCollecting, L"ExCo", true},
    {EState::Collecting, L"ESIA EHIA xCfg", true},
    // An interface without hardware, of every kind this program has a source class for.
    {EState::Fresh, L"AdZa AdVa AdTv AdGP AdTe AdOh AdWU AdSy AdOX AdOM", true},
    {EState::Fresh, L"AdOo AdKo", false},
    {EState::Collecting, L"AdZa AdVa AdTv AdGP AdTe AdOh AdWU AdSy AdKo AdOX AdOM AdOo EDiA", false},
    {EState::BrainSaysYes, L"ZERO Read Heat OOTb", true},
    // Keep needs an event-mode run whose sources are ready for the next event.
    {EState::BrainSaysYes, L"Keep", false},
    {EState::BrainYesWhileCollecting, L"ZERO OOTb Keep", false},
    {EState::BrainYesWhileCollecting, L"Read Heat", true},
    // Data.
    {EState::Fresh, L"DBrw DSet EMaC MCol DelC", true},
    {EState::Collecting, L"MCol DelC CCol DelD", false},
    // Analyze.
    {EState::Fresh,
     L"ExTg InTg TgTg Intg IntA Intc Stat LnFt CvFt Modl Lgnd Zoom ZOut Pred GMat GraM AScg "
     L"ASca",
     false},
    // The menu's Autoscale follows the tool bar's button.
    {EState::Graph, L"Pred AScg ASca", true},
    {EState::Collecting, L"RpDs RpLt", false},
    // Insert.
    {EState::Fresh, L"Graf HstG FFTG StrG Tabl Pict PiSA PiGA InsM Metr Gage AMet Text Cons Rect Oval", true},
    {EState::Collecting, L"Graf Tabl Metr Text", true},
    {EState::Fresh, L"Moov Thrm Anno", false},
    {EState::Graph, L"Anno", true},
    {EState::BrainSaysYes, L"Moov", false},
    // Options.
    {EState::Fresh, L"GrOp HsOp FFOp TbOp MvOp PcOp DgOp TmOp GaOp AAOp TxOp AnOp CoOp RcOp OvOp HEOp",
     false},
    {EState::Fresh, L"HLOp HPOp HAOp HIOp HTOp HSOp HGOp HFOp HCOp HHOp", false},
    {EState::Objects, L"RcOp", true},
    // The movie, the picture and the photogate-distance box are placeholders with nothing to edit.
    {EState::Objects, L"MvOp PcOp HPOp", false},
    {EState::Graph, L"GrOp", false},
    // Page.
    {EState::Fresh, L"PrPg NxPg DlPg", false},
    {EState::SecondPage, L"PrPg DlPg", true},
    {EState::SecondPage, L"NxPg", false},
    {EState::Fresh, L"NwPg UEnW FulS Auto", true},
    {EState::Fresh, L"MvFr MvFw MvBw MvBk Lock Unlk", false},
    {EState::Objects, L"MvFr MvFw MvBw MvBk Lock", true},
    {EState::Objects, L"Unlk", false},
    {EState::AllSelected, L"MvFr MvFw MvBw MvBk", false},
    {EState::OneLocked, L"Auto MvFr Lock Unlk", false},
    {EState::Objects, L"Auto", true},
    // Help, debug and tool bar.
    {EState::Fresh, L"HLPR HTIP DTRC ToLg DUNP DTS1 DASS Stai DCAu DQP4 DFGS DJAW OXTe HALP HAKS", true},
    {EState::Fresh,
     L"TaHe PaHe OvHe ReHe TeHe CoHe HLHe HSHe HIHe HTHe HlHe HCHe HEHe PiHe DMHe TAHe MoHe ArHe GaHe "
     L"ThHe GCHe GHHe GFHe DBHe HPHe AMHe",
     true},
    {EState::Fresh, L"Heat OOTb", false},
    // The page's options, whatever is selected and while collecting.
    {EState::Fresh, L"PgOp", true},
    {EState::Objects, L"PgOp", true},
    {EState::Collecting, L"PgOp", true},
    // Codes no row lists, sub-menus, and texts that are no code.
    {EState::Fresh,
     L"FILE Rcn1 ImSb ImTb ExSb EDIT TxSt FS01 IC01 EXPR Cnct EZan EZa0 EVan EVa0 EZeT EZe0 EGPS EGP0 ETes "
     L"ETe0 EOHa EOH0 ESpe ESp0 WUCn WUC0 ESky ESy0 EKor EKo0 EOXU EOX0 EOXM EOM0 DisC ENIC KDXs ENSC OffL "
     L"RMot RMst ENOR RMrt RVan RVa0 RGPS RGP0 RTes RTe0 ROX_ ROX0 RSky RSy0 CUni ENOU Calb ENOC DATA ShDS "
     L"DDS1 HdDS DDH1 DSOp StDS DSO1 DlDS ColO DCO1 DCO2 ANLZ vcap INST AdGr InsP InsG GelP GelF OPTS "
     L"AdGO AMOp TTOp AdOO PAGE Goto PAP1 Alig Layr HELP DEBG StOn StOf Page XXXX quit FNew_",
     false},
};

} // namespace

TEST(MenuEnablingTable, EveryRowInItsState) {
    for (const SRowCase& row : kRows) {
        SWorld world(row.state);
        for (const std::wstring& code : Codes(row.codes))
            EXPECT_EQ(IsMenuItemEnabled(code), row.expected)
                << std::string(code.begin(), code.end()) << " in state " << static_cast<int>(row.state);
    }
}

// The commands that open a window are enabled on a fresh document: the math constants, the file
// settings, the print options, the preferences, the manual column and the page's options.
TEST(MenuEnablingTable, CommandsWithWindowsAreEnabledOnAFreshDocument) {
    SWorld fresh(EState::Fresh);
    for (const wchar_t* code : {L"EMaC", L"fset", L"PrOp", L"Pref", L"MCol", L"PgOp", L"NwPg"})
        EXPECT_TRUE(IsMenuItemEnabled(code)) << std::string(code, code + 4);
}

// The map page takes a latitude and a longitude: it asks for two columns with values; its dialog has
// its window.
TEST(MenuEnablingTable, TheMapPageNeedsTwoColumnsWithValues) {
    SWorld world(EState::Fresh);
    EXPECT_FALSE(IsMenuItemEnabled(L"EGoo"));
    auto* set = new GDataSet(world.app.GetDataWorld());
    world.app.GetDataWorld()->InsertObject(set);
    for (const wchar_t* name : {L"Latitude", L"Longitude"}) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        column->AppendValue(45.0);
        set->InsertObject(column);
        EXPECT_EQ(IsMenuItemEnabled(L"EGoo"), std::wstring(name) == L"Longitude") << name;
    }
    world.brain->SetCollecting(true);
    EXPECT_FALSE(IsMenuItemEnabled(L"EGoo"));
    world.brain->SetCollecting(false);
}

// New Calculated Column is offered while its window has a data set to offer: one the data browser
// shows (not a curve fit's functions, nor a histogram's or a spectrum's).
TEST(MenuEnablingTable, NewCalculatedColumnAsksADataSetItsWindowOffers) {
    SWorld world(EState::Fresh);
    GDataWorld* data = world.app.GetDataWorld();
    if (data->GetVisibleDataSetIDs().empty()) {
        auto* set = new GDataSet(data);
        data->InsertObject(set);
    }
    std::vector<GDataSet*> shown;
    for (uint32_t id : data->GetVisibleDataSetIDs())
        shown.push_back(data->GetDataSetByID(id));
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(IsMenuItemEnabled(L"CCol"));
    for (GDataSet* set : shown)
        set->m_bShowInDataBrowser = false;
    ASSERT_TRUE(data->GetVisibleDataSetIDs().empty());
    EXPECT_FALSE(IsMenuItemEnabled(L"CCol")) << "no data set for its window to offer";
    shown.front()->m_bShowInDataBrowser = true;
    EXPECT_TRUE(IsMenuItemEnabled(L"CCol"));
}

TEST(MenuEnablingTable, NothingWithoutADocumentOrDuringAFirmwareUpdate) {
    std::vector<std::wstring> all;
    for (size_t i = 0; i < kMenuCommandCount; ++i)
        all.push_back(GetMenuCommand(i).code);
    ASSERT_GT(all.size(), 300u);
    size_t enabled = 0;
    {
        SWorld world(EState::Fresh);
        for (const std::wstring& code : all)
            enabled += IsMenuItemEnabled(code) ? 1 : 0;
        EXPECT_GT(enabled, 80u); // the state is one where much is enabled
        // An interface's firmware is being updated.
        static_cast<PortSource*>(world.brain->AddSource(std::make_unique<PortSource>()))
            ->SetFirmwareUpdating(true);
        for (const std::wstring& code : all)
            EXPECT_FALSE(IsMenuItemEnabled(code)) << std::string(code.begin(), code.end());
    }
    for (const std::wstring& code : all)
        EXPECT_FALSE(IsMenuItemEnabled(code)) << std::string(code.begin(), code.end());
    for (const wchar_t* text : {L"", L"Quit ", L"FNewX", L"Qui"})
        EXPECT_FALSE(IsMenuItemEnabled(text));
}

TEST(MenuEnablingTable, AnalysisCodesAskTheSelectedGraphsOrAllOfThem) {
    // A graph that allows only the examine command records who was asked.
    class AskedGraph : public GUIGraphCartesian {
    public:
        using GUIGraphCartesian::GUIGraphCartesian;
        bool IsEnabledForMessage(int32_t messageID) override {
            ++asked;
            return messageID == 212 && allows;
        }
        int asked = 0;
        bool allows = false;
    };
    SWorld world(EState::Fresh);
    auto* first = new AskedGraph(world.page);
    auto* second = new AskedGraph(world.page);
    world.page->InsertObject(first);
    world.page->InsertObject(second);
    second->allows = true;
    EXPECT_TRUE(IsMenuItemEnabled(L"ExTg"));
    EXPECT_EQ(first->asked + second->asked, 2);
    first->SetSelected(true);
    EXPECT_FALSE(IsMenuItemEnabled(L"ExTg")); // only the selected graph is asked
    EXPECT_EQ(first->asked, 2);
    EXPECT_EQ(second->asked, 1);
    EXPECT_TRUE(IsMenuItemEnabled(L"GrOp"));
    auto* box = new GUIHelperDataStatistics(world.page);
    world.page->InsertObject(box);
    EXPECT_FALSE(IsMenuItemEnabled(L"HSOp"));
    box->SetSelected(true);
    EXPECT_TRUE(IsMenuItemEnabled(L"HSOp"));
}

// The Options menu offers the linear-fit options for a selected linear fit and the curve-fit options
// for any other model, never both for one box.
TEST(MenuEnablingTable, FitBoxOptionsFollowTheSelectedBoxsModel) {
    SWorld world(EState::Fresh);
    auto* set = new GDataSet(world.app.GetDataWorld());
    world.app.GetDataWorld()->InsertObject(set);
    GColumn* columns[2] = {};
    for (GColumn*& column : columns) {
        column = new GColumn(set);
        for (double v : {0.0, 1.0, 2.0, 3.0})
            column->AppendValue(2.0 * v + 1.0);
        set->InsertObject(column);
    }
    auto* graph = new GUIGraphCartesian(world.page);
    world.page->InsertObject(graph);
    graph->SetXColumn(columns[0]->GetID(), true);
    graph->AddYColumn(columns[1]->GetID(), 0);
    auto* box = new GUIHelperDataCurveFit(world.page);
    world.page->InsertObject(box);
    graph->AddHelperDataObjectWithOffset(box, columns[1]->GetID());
    box->SetRangeAndTrace(0.0, 10.0, columns[1]->GetID());

    // Without a model the box is no fit of either kind.
    box->SetSelected(true);
    EXPECT_FALSE(IsMenuItemEnabled(L"HFOp"));
    EXPECT_FALSE(IsMenuItemEnabled(L"HCOp"));
    box->InitializeLinearFit();
    const struct {
        int32_t modelType;
        bool selected;
        bool linearOptions;
        bool curveOptions;
    } cases[] = {
        {1, true, true, false},   // the linear fit
        {2, true, false, true},   // a quadratic
        {13, true, false, true},  // an exponential
        {1, false, false, false}, // nothing selected
        {2, false, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "model type " << k.modelType << ", selected " << k.selected);
        box->SetFitFunction(k.modelType, 1.0);
        box->SetSelected(k.selected);
        EXPECT_EQ(IsMenuItemEnabled(L"HFOp"), k.linearOptions);
        EXPECT_EQ(IsMenuItemEnabled(L"HCOp"), k.curveOptions);
    }
}
