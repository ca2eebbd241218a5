// The auto-ID document table: a document made for one exact set of sensors opens when they are the
// ones connected.
#include "collect/GKDXBrain.h"

void GKDXBrain::OpenAutoIDDocument() {}
