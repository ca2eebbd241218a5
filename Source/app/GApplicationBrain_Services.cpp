// The controller's services to the rest of the program: keep-awake requests, sleep and wake, the
// memory reserve and the log-file command; and its platform hooks.

#include "app/GApplicationBrain.h"

#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "page/GPage.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

bool IsPreventSleepOverridden() {
    return GetStringNumberByKey(L"IDSX_QA_TEST_OVERRIDE_PREVENT_SLEEP", 0) != 0;
}

} // namespace

// ---- Keep-awake requests, sleep and wake.

void GApplicationBrain::PreventSleep() {
    if (IsPreventSleepOverridden())
        return;
    if (m_keepAwakeCount == 0)
        OSPreventSleep();
    ++m_keepAwakeCount;
}

void GApplicationBrain::AllowSleep() {
    if (IsPreventSleepOverridden())
        return;
    if (m_keepAwakeCount > 0)
        --m_keepAwakeCount;
    if (m_keepAwakeCount == 0)
        OSAllowSleep();
}

void GApplicationBrain::HandleSleepDemand() {
    m_bAsleep = true;
    if (m_kdxBrain != nullptr)
        m_kdxBrain->HandleSleepDemand();
    if (IsTraceStreamOpen())
        GLOG(L"Sleep");
}

void GApplicationBrain::HandleWakeup() {
    if (IsTraceStreamOpen())
        GLOG(L"Wakeup");
    if (m_kdxBrain != nullptr)
        m_kdxBrain->HandleWakeup();
    m_bAsleep = false;
}

// ---- Memory reserve.

void GApplicationBrain::AllocateMemoryReserve() {
    m_memoryReserve.reset();
    m_memoryReserve.reset(new (std::nothrow) char[kMemoryReserveBytes]);
}

void GApplicationBrain::FreeMemoryReserve() {
    m_memoryReserve.reset();
}

// ---- The log file.

void GApplicationBrain::ToggleLogFile() {
    if (IsTraceStreamOpen()) {
        CloseLogFile();
        MessageBox(GetStringByKey(L"IDSX_CLOSING_LOGFILE"));
        return;
    }
    const std::wstring path = OpenLogFile();
    if (path.empty())
        return;
    MessageBox(ReplaceAllInString(GetStringByKey(L"IDSX_OPENING_LOGFILE"),
                                  GetStringByKey(L"IDSX_OPENING_LOGFILE_SUB"), path, L"", L""));
}

// ---- Platform hooks. The computer's sleep is not held off on Linux.

void OSPreventSleep() {}

void OSAllowSleep() {}

void OSLiveReadoutsUpdated() {}

void OS_XInvalidateFrame(GPage* page) {
    if (page != nullptr)
        page->OS_XInvalidateFrame();
}

// The working folder stays as it is: nothing on this platform reads files relative to it, and the
// file choosers are given their folders.
void OSSetCurrentDirectory(const GFileRef& /*folder*/) {}
