// The X library is loaded only here, when the test runs, since the game itself never speaks to X directly.
#include "support/CloseRequest.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace engine::testing {

bool AskWindowToClose(const std::string& display, unsigned long window) {
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    const auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(library, "XOpenDisplay"));
    const auto atom = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(library, "XInternAtom"));
    const auto send = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(dlsym(library, "XSendEvent"));
    const auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(library, "XFlush"));
    const auto closeDisplay = reinterpret_cast<int (*)(Display*)>(dlsym(library, "XCloseDisplay"));
    Display* connection = open && atom && send && flush && closeDisplay ? open(display.c_str()) : nullptr;
    if (!connection) return false;

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = send(connection, window, False, NoEventMask, &event) != 0;
    flush(connection);
    closeDisplay(connection);
    // The library stays loaded: unloading X while its connection's memory is still being freed gains nothing.
    return sent;
}

} // namespace engine::testing
