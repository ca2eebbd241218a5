#pragma once
// The data browser's logic (object type and ID 8): the floating window that lists the document's
// data sets and their data objects. The main window logic creates it as its child.
//
// So far it is the object that the browser's messages reach; the list and its selection come with
// the platform's view of the browser.
//
// GUI thread only.

#include "core/GStdObject.h"

class GDataBrowser : public GStdObject {
public:
    explicit GDataBrowser(GStdObject* parent);
};
