// Saving, opening and saving again writes the same markup: for every fixture document that opens and
// for a document holding every kind of cell and column option and a data set's comment, without a
// page view and in views whose shape the pages take on opening. The two saves are compared element
// by element, so that a failure names the element's path and both contents.
#include "DocumentOpenSaveTests.h"
#include "PseudoTerminal.h"
#include "RoundTripSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GMenuCommands.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXBrainMessages.h"
#include "collect/brain/GKDXSourceFactory.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "data/GDataSet.h"
#include "data/GDataSource.h"
#include "data/GFunctionModel.h"
#include "data/GSourceServer.h"
#include "devices/GSerialDevice.h"
#include "devices/GUSBDevices.h"

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

class DocumentRoundTripTest : public DocumentFilesTest {
protected:
    // Saves the document as folder/<step>/doc.ckdx and answers the markup written.
    std::wstring SaveAs(const std::string& step) {
        std::filesystem::create_directories(folder + "/" + step);
        const std::wstring path = PathOf(step + "/doc.ckdx");
        EXPECT_TRUE(SaveTo(path)) << step;
        DeliverAllPendingMessages();
        return FileText(path);
    }

    // Saves, opens what was saved and saves again: the difference of the two saves, empty when none.
    // Each case saves into folders of its own.
    std::string SaveOpenSave(size_t index) {
        const std::string step = std::to_string(index);
        const std::wstring first = SaveAs(step + "-first");
        if (!Open(PathOf(step + "-first/doc.ckdx")))
            return "the first save does not open";
        DeliverAllPendingMessages();
        return FirstMarkupDifference(first, SaveAs(step + "-second"));
    }
};

} // namespace

TEST_F(DocumentRoundTripTest, SaveOpenSaveIsAFixedPointOfTheMarkup) {
    StScriptMessageBoxes boxes;
    struct Case {
        std::string name;
        std::function<bool()> build; // false: the document is not one to test
    };
    std::vector<Case> cases;
    cases.push_back({"every kind of cell and column option", [this]() {
                         GDataSet* set = app.world->CreateDataSet(L"Cells");
                         auto add = [set](const wchar_t* name) {
                             auto* column = new GColumn(set);
                             column->SetName(name, false);
                             set->AddColumn(column, false);
                             return column;
                         };
                         GColumn* numbers = add(L"Numbers");
                         for (double v : {2.9, 5.140229885057472, 0.1 + 0.2, -1e-7, 1e300})
                             numbers->AppendValue(v);
                         numbers->AppendEmptyNumber(); // a valid row holding NaN
                         numbers->AppendValue(4);
                         numbers->BlankRows(6, 6); // a blank between rows
                         numbers->AppendValue(7.25);
                         numbers->AppendText(L"a:b <&>");
                         numbers->AppendValue(3.25);
                         numbers->StrikeThroughOrRestoreRows(9, 9, true, false);
                         numbers->AppendValue(8);
                         numbers->BlankRows(10, 10); // a blank at the end
                         GColumn* text = add(L"Words");
                         text->SetDataType(kColumnText);
                         text->AppendText(L"one");
                         text->AppendText(L"12.5");
                         text->AppendText(L"");
                         int32_t role = kGeoLatitude;
                         for (const wchar_t* name : {L"Lat", L"Lon", L"Alt", L"Speed", L"Heading"}) {
                             GColumn* geo = add(name);
                             geo->SetGeoRole(role++, kGeoDecimalDegrees);
                             geo->AppendValue(45.5);
                         }
                         GColumn* notGeo = add(L"Speed of sound");
                         notGeo->AppendValue(343);
                         // A comment as the options window's text view gives it, with bare line feeds.
                         SDataSetOptions options = set->GetDataSetOptions();
                         options.m_comments = L"first line\nsecond line\n";
                         set->SetDataSetOptions(options);
                         doc.SetModified(true);
                         return true;
                     }});
    cases.push_back({"curve-fit models, one with a time offset", []() {
                         GDataSet* set = GetOrCreateCurveFitDataSet();
                         if (set == nullptr)
                             return false;
                         for (bool offset : {false, true}) {
                             GFunctionModel* model = set->AddNewFunctionModel(L"fit");
                             model->SetModelType(3, 1.0, L"t");
                             model->SetCoefficients({0.5, -0.147395285036, 2.25, 1e-3});
                             // As the curve-fit window names the model: by its equation, with (t-t0).
                             model->SetTimeOffset(offset, offset ? 1.5 : 0.0);
                             model->SetName(model->GetEquationString(true, true), true);
                         }
                         return true;
                     }});
    for (const std::string& fixture : FixtureDocuments())
        cases.push_back({fixture, [this, fixture]() { return Open(Wide(FixturePath(fixture))); }});
    // Without a page view, and in views of the program's window: opening a document gives its pages
    // the view's shape (the program's first page view and a window of another shape).
    const GRect views[] = {GRect(), GRect(0, 0, 800, 564), GRect(0, 0, 667, 431)};
    for (size_t v = 0; v < std::size(views); ++v) {
        SetPageViewRectForTesting(views[v]);
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].name + " in view " + std::to_string(v));
            doc.SetModified(false);
            if (!cases[i].build())
                continue;
            // The page view lays the pages out again each time it is shown or resized.
            doc.UseEntireWindow();
            DeliverAllPendingMessages();
            EXPECT_EQ(SaveOpenSave(v * cases.size() + i), "") << cases[i].name << " in view " << v;
        }
    }
    SetPageViewRectForTesting(GRect());
}

// A column named like a GPS column keeps the role its document gives it ("Speed" without one).
TEST_F(DocumentRoundTripTest, AColumnKeepsTheGPSRoleItsDocumentGives) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(Open(Wide(FixturePath("documents/fft_only.ckdx"))));
    DeliverAllPendingMessages();
    const std::wstring saved = SaveAs("saved");
    const size_t speed = saved.find(L"<DataObjectName>Speed</DataObjectName>");
    ASSERT_NE(speed, std::wstring::npos);
    const size_t role = saved.find(L"<ColumnGeoRole>", speed);
    ASSERT_NE(role, std::wstring::npos);
    EXPECT_EQ(saved.substr(role, 28), L"<ColumnGeoRole>n-a</ColumnGe");
}

// A source added without hardware to a document whose automatic set-up is off (one just opened):
// its sensor's column takes its place in the run then, not only when the document is opened again
// (where the run's columns are put in order once the document-matching count of the one before has
// run out); so saving, opening and saving again writes the same markup. A row for every kind the
// Add Without Hardware entries add, on a document with a sensor's columns and columns of the
// person's own.
TEST_F(DocumentRoundTripTest, AnAddWithoutHardwareSavesOpensAndSavesTheSame) {
    StScriptMessageBoxes boxes;
    GKDXBrain& brain = *app.application.GetKDXBrainObject();
    size_t step = 0;
    for (size_t i = 0; i < kMenuCommandCount; ++i) {
        const SMenuCommand& command = GetMenuCommand(i);
        if (command.action != EMenuAction::kAddInterface || !IsKDXSourceTypeCreatable(command.number))
            continue;
        const std::string code = WideToUTF8String(command.code);
        SCOPED_TRACE(code);
        ASSERT_TRUE(Open(Wide(FixturePath("documents/sensors/temperature_and_trigger.ckdx"))));
        DeliverAllPendingMessages();
        ASSERT_NE(brain.AddOfflineInterface(command.number), 0u);
        DeliverAllPendingMessages();
        const std::string name = std::to_string(step++);
        const std::wstring first = SaveAs(name + "-first");
        ASSERT_TRUE(Open(PathOf(name + "-first/doc.ckdx")));
        // The count of the document before runs out before the opened one is set up.
        SendMessageToID(kTypeKDXBrain, kMsgKDXStartupDone, nullptr);
        DeliverAllPendingMessages();
        EXPECT_EQ(FirstMarkupDifference(first, SaveAs(name + "-second")), "") << code;
    }
    EXPECT_GT(step, 0u);
}

// A GPS receiver added without hardware and a Fourier transform's source after it, opened where one
// serial port is there and answers nothing: the receiver is looked for on that port, is not found and
// stays offline, and the document's sources keep the order the document gives them.
TEST_F(DocumentRoundTripTest, ASilentPortTriedOnOpeningKeepsTheSourcesInTheirOrder) {
    StScriptMessageBoxes boxes;
    int master = -1, slave = -1;
    std::string line;
    ASSERT_TRUE(OpenPseudoTerminal(&master, &slave, &line));
    const std::string ports = folder + "/ports";
    std::filesystem::create_directories(ports);
    ASSERT_EQ(symlink(line.c_str(), (ports + "/ttyACM38").c_str()), 0);
    struct StSilentPort {
        std::string folder;
        PortNamesResponder responder;
        int master, slave;
        ~StSilentPort() {
            SetPortNamesResponder(responder);
            OSSetSerialPortFolder(folder);
            close(master);
            close(slave);
        }
    } port{OSSetSerialPortFolder(ports), SetPortNamesResponder(nullptr), master, slave};
    ASSERT_EQ(OSGetPortNames(), std::vector<std::wstring>{Wide(ports + "/ttyACM38")});

    GKDXBrain& brain = *app.application.GetKDXBrainObject();
    ASSERT_NE(brain.AddOfflineInterface(kTypeSourceKDXGPSGarmin), 0u);
    DeliverAllPendingMessages();
    GSourceServer* server = GetSourceServer();
    ASSERT_NE(server, nullptr);
    ASSERT_TRUE(AddSource(server, CreateSourceByType(kTypeSourceFFT, server)));
    doc.SetModified(true);
    EXPECT_EQ(SaveOpenSave(0), "");
    const std::vector<uint32_t> receivers = brain.GetKDXSourceIDs(kTypeSourceKDXGPSGarmin);
    ASSERT_EQ(receivers.size(), 1u);
    EXPECT_TRUE(brain.GetLiveSourceIDs(kTypeSourceKDXGPSGarmin).empty());
}
