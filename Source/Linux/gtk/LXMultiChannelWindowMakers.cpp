// The makers of the multi-channel interfaces' sensor-setup windows, by family and form.
#include "Linux/gtk/LXInterfaceWindowHost.h"

#include "Linux/gtk/LXKDXOmbrixInterfaceWindowDlg.h"
#include "Linux/gtk/LXKDXOmbrixInterfaceWindowSmallDlg.h"
#include "Linux/gtk/LXKDXTessaroInterfaceWindowDlg.h"
#include "Linux/gtk/LXKDXTessaroInterfaceWindowSmallDlg.h"
#include "core/GObjectTypes.h"
#include "dialogs/devices/GKDXOmbrixInterface.h"
#include "dialogs/devices/GKDXTessaroInterface.h"

namespace {

// A logic of another family gets no window.
std::unique_ptr<LXInterfaceWindow> MakeTessaroWindow(GKDXInterface& logic, bool small) {
    // The maker is handed the common base class, so the cast tests the object's real class. A
    // logic of another family ends in null and never reaches a constructor that takes a Tessaro
    // reference.
    auto* tessaro = dynamic_cast<GKDXTessaroInterface*>(&logic);
    if (tessaro == nullptr)
        return nullptr;
    if (small)
        return std::make_unique<LXKDXTessaroInterfaceWindowSmallDlg>(*tessaro);
    return std::make_unique<LXKDXTessaroInterfaceWindowDlg>(*tessaro);
}

// Works like the Tessaro maker: the caller owns the window returned, while the logic is only lent
// to it by reference.
std::unique_ptr<LXInterfaceWindow> MakeOmbrixWindow(GKDXInterface& logic, bool small) {
    auto* ombrix = dynamic_cast<GKDXOmbrixInterface*>(&logic);
    if (ombrix == nullptr)
        return nullptr;
    if (small)
        return std::make_unique<LXKDXOmbrixInterfaceWindowSmallDlg>(*ombrix);
    return std::make_unique<LXKDXOmbrixInterfaceWindowDlg>(*ombrix);
}

} // namespace

// Type constant and maker must belong to the same family, because a maker given the other family's
// logic fails its cast and yields no window.
void InstallMultiChannelWindowMakers() {
    LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXTessaro, MakeTessaroWindow);
    LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXOmbrix, MakeOmbrixWindow);
}
