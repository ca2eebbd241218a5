// Outside programs on Linux: the platform can neither find nor start them.

#include "core/GProcess.h"

void GProcess::OSInitProcess(GProcess*) {}

bool GProcess::OSIsProcessRunning(GProcess*) {
    return false;
}

bool GProcess::OSLaunchProcess(GProcess*, const std::string&) {
    return false;
}

void GProcess::OSReleaseProcess(GProcess*) {}
