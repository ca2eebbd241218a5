/*
 * Looks for an outside program through the platform hooks and, when asked, starts it.
 */
#include "core/GProcess.h"

const SProcessRecord gUpdaterProcessRecord{1, L"com.datrion.pkg.HandheldUpdater-1.0", L"", L""};

GProcess::GProcess(const SProcessRecord& record)
    : fID(record.id), fName(record.name), fExtra1(record.extra1), fExtra2(record.extra2) {}

GProcess::~GProcess() {
    OSReleaseProcess(this);
}

GProcess* GProcess::Create(const SProcessRecord& record, bool launch, const std::string& arguments) {
    GProcess* process = new GProcess(record);
    OSInitProcess(process);
    if (OSIsProcessRunning(process))
        return process;
    if (launch && OSLaunchProcess(process, arguments))
        return process;
    // The destructor runs OSReleaseProcess, so the OSInitProcess above is paired even when no
    // program was found.
    delete process;
    return nullptr;
}
