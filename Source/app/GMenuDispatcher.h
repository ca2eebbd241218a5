#pragma once
// Carries out a menu command by its code, as the code table says: a message to the application
// controller (which routes it), to the data-collection brain or to the data browser, or a help page.
// An add-interface code makes an offline source of its kind through the data-collection brain.
// The page's insert commands, the device, print, dialog and window actions are the GTK shell's; for
// those, and for codes without an action, the dispatcher answers false.
//
// Nothing is carried out without an application controller or a current page, nor while a progress
// monitor is shown (a command could close the document an operation is reading).
//
// GUI thread only.

#include <cstdint>
#include <string>

struct SMenuCommand;

class GMenuDispatcher {
public:
    GMenuDispatcher() = default;
    virtual ~GMenuDispatcher();
    GMenuDispatcher(const GMenuDispatcher&) = delete;
    GMenuDispatcher& operator=(const GMenuDispatcher&) = delete;

    // True when the code's action was carried out here.
    bool Dispatch(const std::wstring& code);

    // Where every message goes out, also the shell's (tests watch it).
    virtual int32_t SendToObject(uint32_t id, int32_t messageID, void* data);

protected:
    virtual void OpenHelp(uint32_t topic);

private:
    bool AddOfflineInterface(int32_t kind);
    bool CarryOutSpecial(const SMenuCommand& command);
};
