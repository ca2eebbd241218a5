#pragma once
// A handheld unit for the GUI tests: the stand-in library started as the program's, one scripted
// device and a handheld source opened on it (without a brain), and its folder "/data" of the unit's
// storage with folders and files. Everything is given back when the object goes.

#include "collect/handheld/GKDXOmbrixSource.h"
#include "core/GAppContext.h"
#include "devices/GPortRef.h"
#include "devices/standin/QuinIO.h"
#include "devices/standin/QuinIO_Files.h"

#include <memory>
#include <string>

class StStandInHandheld {
public:
    static constexpr const char* kDevice = "hh-gui";

    StStandInHandheld() {
        QuinIOStandIn_Reset();
        fLibrary = QuinIO_Init();
        fPrevious = GetQuinIOLibraryHandle();
        SetQuinIOLibraryHandle(fLibrary);
        QuinIOStandIn_AddMeasuringDevice(kDevice, 1, nullptr);
        const std::wstring location(L"hh-gui");
        const GPortRef port(GPortRef::kPortUSB, location, location, GPortRef::kMakerVendorID, 0);
        fSource = std::make_unique<GKDXOmbrixSource>(nullptr);
        fSource->SetPortRef(port);
        fSource->OpenDevice(port);
        for (const char* folder : {"/data/sub", "/data/Runs"})
            QuinIOStandIn_AddFolder(kDevice, folder);
        for (const char* file : {"/data/run.ombx", "/data/b.txt", "/data/A.txt"})
            QuinIOStandIn_AddFile(kDevice, file, "contents");
    }
    ~StStandInHandheld() {
        fSource.reset();
        QuinIOStandIn_Reset();
        SetQuinIOLibraryHandle(fPrevious);
        QuinIO_Uninit(fLibrary);
    }
    StStandInHandheld(const StStandInHandheld&) = delete;
    StStandInHandheld& operator=(const StStandInHandheld&) = delete;

    GKDXOmbrixSource& Source() { return *fSource; }
    bool IsOpen() const { return fSource->IsDeviceOpen(); }
    // "/", the unit's own storage, "/".
    static std::wstring Unit() { return L"/" + GKDXOmbrixSource::GetAbstractRootName() + L"/"; }

private:
    QuinIOHandle fLibrary = 0;
    intptr_t fPrevious = 0;
    std::unique_ptr<GKDXOmbrixSource> fSource;
};
