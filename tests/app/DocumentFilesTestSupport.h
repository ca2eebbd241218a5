#pragma once
// The fixture of the application-level tests that save and open documents with serial devices: the
// serial ports of SerialPortsTest, a folder for the documents, and the program's start, save, open and
// quit as a person meets them.

#include "SerialDevicesTestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"

#include <string>

namespace serial_test_devices {

class DocumentFilesTest : public SerialPortsTest {
protected:
    explicit DocumentFilesTest(const char* prefix) : SerialPortsTest(prefix) {}
    void SetUp() override {
        SerialPortsTest::SetUp();
        fFolder = MakeTestFolder(fPrefix + "-files");
    }
    std::wstring DocumentPath(const std::string& name) const { return Wide(fFolder + "/" + name); }

    // The program's start: a new document, whose set-up opens the ports the last run remembered.
    static void Start() {
        PostAsyncMessageNoData(kTypeAppBrain, GApplicationBrain::kMsgAppNewDefaultDataSet, __FILE__, __func__,
                               __LINE__);
        DeliverAllPendingMessages();
    }
    static bool Save(GApplicationBrain& app, const std::wstring& path) {
        GFileRef target(path);
        bool saved = false;
        app.GetDocument()->SaveCurrentFileAs(kSavePurposeNormal, 0, &target, L"", false, &saved);
        return saved;
    }
    static bool Open(GApplicationBrain& app, const std::wstring& path) {
        GFileRef file(path);
        std::wstring name;
        const bool opened = app.GetDocument()->OpenFile(&file, false, name, false);
        DeliverAllPendingMessages();
        return opened;
    }
    // Quits as the program does: the preferences (with the ports to open at the next start, none when
    // forget is set) are written, every device let go.
    static void Quit(GApplicationBrain& app, bool forget = false) {
        GKDXBrain& brain = *app.GetKDXBrainObject();
        brain.StopSourceActivity(0);
        if (forget)
            GApplicationBrain::GetAppPrefs()->m_lastGoodAutoOpenPortNames.clear();
        GApplicationBrain::GetAppPrefs()->WriteAllPreferences();
        for (uint32_t id : brain.GetKDXSourceIDs(0))
            if (GKDXSource* source = brain.GetSourceByID(id))
                source->Disconnect();
    }

    std::string fFolder;
};

} // namespace serial_test_devices
