#pragma once
// An outside program that the system may look for and, when asked, start. The platform layer does
// the looking and starting; on Linux it can do neither, so Create always answers none.

#include <cstdint>
#include <string>

struct SProcessRecord {
    int32_t id = 0;
    std::wstring name;
    std::wstring extra1;
    std::wstring extra2;
};

// The handheld unit's updater package.
extern const SProcessRecord gUpdaterProcessRecord;

class GProcess {
public:
    // A process object for a program that runs, or that was started here when launch is set;
    // none otherwise. The caller owns the object.
    static GProcess* Create(const SProcessRecord& record, bool launch, const std::string& arguments);

    virtual ~GProcess();
    GProcess(const GProcess&) = delete;
    GProcess& operator=(const GProcess&) = delete;

    int32_t GetID() const { return fID; }
    const std::wstring& GetName() const { return fName; }
    const std::wstring& GetExtra1() const { return fExtra1; }
    const std::wstring& GetExtra2() const { return fExtra2; }

    // Platform hooks.
    static void OSInitProcess(GProcess* process);
    static bool OSIsProcessRunning(GProcess* process);
    static bool OSLaunchProcess(GProcess* process, const std::string& arguments);
    static void OSReleaseProcess(GProcess* process);

protected:
    explicit GProcess(const SProcessRecord& record);

private:
    int32_t fID;
    std::wstring fName;
    std::wstring fExtra1;
    std::wstring fExtra2;
    // Belongs to the platform hooks.
    [[maybe_unused]] uint32_t fPlatformState[4] = {0, 0, 0, 0};
};
