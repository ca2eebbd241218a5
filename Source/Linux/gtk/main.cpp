// The program's entry point: brings the system up in a fixed order on the GUI thread, runs the GTK
// main loop and takes the system down again when the loop ends.

#include "Linux/LXStartup.h"
#include "Linux/gtk/LXClipboard.h"
#include "Linux/gtk/LXEdit.h"
#include "Linux/gtk/LXImageLoader.h"
#include "Linux/gtk/LXInterfaceWindowHost.h"
#include "Linux/gtk/LXLiveReadoutManager.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMenuManager.h"
#include "Linux/gtk/LXPangoText.h"
#include "Linux/gtk/LXScrollBar.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/LXStartupShell.h"
#include "app/GApplicationBrain.h"
#include "core/GAppContext.h"
#include "core/GPreferencesFile.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/GUSBDevices.h"
#include "devices/standin/QuinIO.h"
#include "devices/standin/ZedIO.h"
#include "dialogs/devices/GKDXInterfaceCreator.h"

#include <gtkmm/main.h>
#include <gtkmm/settings.h>

#include <cstdlib>

int main(int argc, char** argv) {
    IgnoreWriteSignals();
    Gtk::Main kit(argc, argv, true);
    MakeUserDataFolder();
    LXMainWindow mainWindow;

    mainWindow.InitLibusb();
    ZedIO_Init();
    ZedIO_Set_pSLibusbInfo(&mainWindow.GetLibusbInfo());
    SetSharedLibusbInfo(&mainWindow.GetLibusbInfo());
    const QuinIOHandle quinIO = QuinIO_Init();
    QuinIO_Set_pSLibusbInfo(quinIO, &mainWindow.GetLibusbInfo());
    mainWindow.GetUSBPoller().SetQuinIOHandle(quinIO);

    Trace(OSGetOSDescription(), "main", "main", __LINE__);
    FindTopLevelFolder();
    InstallSupportFiles();
    InstallShellResponders();
    // The texts first, with the shell's message boxes: an installation without them is told once,
    // naming what is missing and where it was looked for, and the program ends.
    EnsureStringTableLoaded();
    if (!MissingResourceFiles().empty())
        return 1;
    // After every object of main is gone: their ends may still use the temporary folder.
    std::atexit(RemoveFallbackDataRoot);
    SetAppVersionText(OSGetApplicationVersion());
    InstallSystemFontFamilies();
    InstallImageLoader();
    InstallScrollBars();
    TellSupportFolderProblem();
    InstallSensorSetupWindows();
    InstallInterfaceWindowHost();

    LXMenuManager menuManager;
    LXLiveReadoutManager liveReadoutManager;
    GApplicationBrain app(&mainWindow);
    LXClipboard clipboard;
    LXEdit editors;

    if (CountRunningInstances() && YesNo(GetStringByKey(L"IDSX_ANOTHER_INSTANCE")))
        std::_Exit(0); // at once: nothing is torn down

    ProcessCommandLine(argc, argv);
    // Unsaved changes are kept for recovery after a crash, collection or not.
    app.StartAutoSaveOutsideCollections();
    mainWindow.ConnectHotPlug();
    GtkSettings* settings = gtk_settings_get_default();
    gtk_settings_set_long_property(settings, "gtk-button-images", 1, ".gtkrc:0");
    gtk_settings_set_long_property(settings, "gtk-menu-images", 1, ".gtkrc:0");

    Gtk::Main::run(mainWindow);

    ZedIO_Uninit();
    QuinIO_Uninit(quinIO);
    mainWindow.ExitLibusb();
    return 0;
}
