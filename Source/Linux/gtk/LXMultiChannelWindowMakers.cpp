// The makers of the multi-channel interfaces' sensor-setup windows, by family and form.
#include "Linux/gtk/LXInterfaceWindowHost.h"

void InstallMultiChannelWindowMakers() {}
