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

    int32_t GetID() const { return m_ID; }
    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetExtra1() const { return m_extra1; }
    const std::wstring& GetExtra2() const { return m_extra2; }

    // Platform hooks.
    static void OSInitProcess(GProcess* process);
    static bool OSIsProcessRunning(GProcess* process);
    static bool OSLaunchProcess(GProcess* process, const std::string& arguments);
    static void OSReleaseProcess(GProcess* process);

protected:
    explicit GProcess(const SProcessRecord& record);

private:
    int32_t m_ID;
    std::wstring m_name;
    std::wstring m_extra1;
    std::wstring m_extra2;
    // Belongs to the platform hooks.
    [[maybe_unused]] uint32_t m_platformState[4] = {0, 0, 0, 0};
};
