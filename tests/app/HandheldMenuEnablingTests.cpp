// The handheld commands' menu rows: on while a handheld source is on a port or a connected handheld
// is free, off otherwise; the terminal always.
#include "app/GApplicationBrain.h"
#include "app/GMenuEnabling.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXOmbrixSource.h"
#include "core/GAppContext.h"
#include "devices/GPortRef.h"
#include "devices/standin/QuinIO.h"

#include <gtest/gtest.h>

#include <memory>

// Takes one brain through four states in a fixed order, each built on the one before: no handheld,
// one free, the same one opened by a source, and none again. The library handle is shared by the
// whole process, so the previous one is kept and put back at the end.
TEST(HandheldMenuEnabling, TheBrowserRowsNeedAnOpenOrAFreeHandheld) {
    QuinIOStandIn_Reset();
    const QuinIOHandle library = QuinIO_Init();
    const intptr_t previous = GetQuinIOLibraryHandle();
    SetQuinIOLibraryHandle(library);
    {
        // The inner block ends the application brain's life while the library handle it ran with
        // is still set and initialised.
        GApplicationBrain app(nullptr);
        GKDXBrain* brain = app.GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
        auto rowsAre = [](bool expected) {
            // Each code is four ASCII characters, so copying them one by one into a narrow string
            // gives a readable failure message.
            for (const wchar_t* code : {L"OXB_", L"OXBO", L"OXBA", L"OXBD", L"OXBI"})
                EXPECT_EQ(IsMenuItemEnabled(code), expected) << std::string(code, code + 4);
            EXPECT_TRUE(IsMenuItemEnabled(L"OXTe"));
        };
        {
            SCOPED_TRACE("no handheld");
            rowsAre(false);
        }
        QuinIOStandIn_AddMeasuringDevice("hh-a", 1, nullptr);
        QuinIOStandIn_SetDevices(kQuinIODeviceTypeHandheld, {"hh-a"});
        {
            SCOPED_TRACE("a free handheld");
            rowsAre(true);
        }
        // Ownership moves into the brain; this plain pointer serves only until DestroyKDXSource
        // below.
        auto* source =
            static_cast<GKDXOmbrixSource*>(brain->AddSource(std::make_unique<GKDXOmbrixSource>(brain)));
        const GPortRef port(GPortRef::kPortUSB, L"hh-a", L"hh-a", GPortRef::kMakerVendorID, 0);
        source->SetPortRef(port);
        source->OpenDevice(port);
        ASSERT_TRUE(source->IsDeviceOpen());
        {
            SCOPED_TRACE("the handheld is in use by an open source");
            rowsAre(true);
        }
        // Either a connected handheld or an open source keeps the rows on, so both go before the
        // last check.
        QuinIOStandIn_SetDevices(kQuinIODeviceTypeHandheld, {});
        brain->DestroyKDXSource(source->GetID(), false);
        {
            SCOPED_TRACE("the source gone and no handheld connected");
            rowsAre(false);
        }
    }
    QuinIOStandIn_Reset();
    // The previous handle returns before the uninit, so the shared one never names a closed
    // library.
    SetQuinIOLibraryHandle(previous);
    QuinIO_Uninit(library);
}
