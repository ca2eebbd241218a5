// Closes a program's main window as a window manager's close box would, once: waits until the
// process (its _NET_WM_PID) shows a window that is transient for no other and whose title holds the
// given text (an empty text: the window the moment it first shows), then sends it WM_DELETE_WINDOW.
// The windows the program shows over its main window (a progress window, a question) are transient
// for it and never taken: a progress window titled with the document it opens takes a close as its
// Cancel. With a fourth text the close waits, too, for a window over the main window whose title
// holds that text (the close comes while that window shows).
// Usage: close_window <pid> <title text> <timeout seconds> [<title text of a window over it>].
// Exit status 0 when the message was sent.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// A window can go while the tree is walked (a progress window the program closes as it opens the
// document): what is asked of it then fails with BadWindow, which is no error of the walk.
int IgnoreGoneWindows(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow)
        return 0;
    char text[256] = {};
    XGetErrorText(error->display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s\n", text);
    std::exit(2);
}

long WindowPid(Display* display, Window window, Atom pidAtom) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && count == 1 && format == 32)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data != nullptr)
        XFree(data);
    return pid;
}

std::string WindowTitle(Display* display, Window window, Atom nameAtom, Atom utf8) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, nameAtom, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr)
        title.assign(reinterpret_cast<char*>(data), count);
    if (data != nullptr)
        XFree(data);
    return title;
}

bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

bool TransientForAnother(Display* display, Window window) {
    Window owner = 0;
    return XGetTransientForHint(display, window, &owner) != 0 && owner != 0;
}

struct SAtoms {
    Atom pid, name, utf8;
};

// The first viewable window of the process below the window whose title holds the text: a main window,
// or one transient for another.
Window Find(Display* display, Window parent, long pid, const std::string& text, bool transient,
            const SAtoms& atoms) {
    Window root = 0, parentOut = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &parentOut, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        const Window child = children[i];
        if (WindowPid(display, child, atoms.pid) == pid && Viewable(display, child) &&
            TransientForAnother(display, child) == transient &&
            WindowTitle(display, child, atoms.name, atoms.utf8).find(text) != std::string::npos)
            found = child;
        else
            found = Find(display, child, pid, text, transient, atoms);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(
            stderr,
            "usage: close_window <pid> <title text> <timeout seconds> [<title text of a window over it>]\n");
        return 2;
    }
    const long pid = std::strtol(argv[1], nullptr, 10);
    const std::string text = argv[2];
    const int timeout = std::atoi(argv[3]);
    const bool waitsForOver = argc == 5;
    const std::string overText = waitsForOver ? argv[4] : "";
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "close_window: no display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreGoneWindows);
    const SAtoms atoms{XInternAtom(display, "_NET_WM_PID", False),
                       XInternAtom(display, "_NET_WM_NAME", False),
                       XInternAtom(display, "UTF8_STRING", False)};
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeout);
    Window window = 0;
    while (window == 0 && std::chrono::steady_clock::now() < end) {
        window = Find(display, DefaultRootWindow(display), pid, text, false, atoms);
        if (window != 0 && waitsForOver &&
            Find(display, DefaultRootWindow(display), pid, overText, true, atoms) == 0)
            window = 0;
        if (window == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (window == 0) {
        std::fprintf(stderr, "close_window: no main window of process %ld titled with \"%s\"%s%s%s\n", pid,
                     text.c_str(), waitsForOver ? " under a window titled with \"" : "", overText.c_str(),
                     waitsForOver ? "\"" : "");
        XCloseDisplay(display);
        return 1;
    }
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
