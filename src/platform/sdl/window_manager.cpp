/*
 * Asks the X server whether a window manager has announced itself on the root window. Where the
 * question cannot be put, on another video driver or without the Xlib functions, the answer is
 * true.
 */
#include "platform/sdl/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace tr {

bool windowManagerRuns(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to know which layout of the struct the caller has, so it must be set
    // before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // Xlib is reached through SDL's loader, as SDL itself reaches it: the
    // game links no X library and runs where there is none.
    void* lib = SDL_LoadObject("libX11.so.6");
    if (!lib) return true;
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    using RootOf = Window (*)(Display*);
    auto internAtom = reinterpret_cast<InternAtom>(SDL_LoadFunction(lib, "XInternAtom"));
    auto getProperty = reinterpret_cast<GetProperty>(SDL_LoadFunction(lib, "XGetWindowProperty"));
    auto xfree = reinterpret_cast<Free>(SDL_LoadFunction(lib, "XFree"));
    auto rootOf = reinterpret_cast<RootOf>(SDL_LoadFunction(lib, "XDefaultRootWindow"));
    bool runs = true;
    if (internAtom && getProperty && xfree && rootOf) {
        // An EWMH window manager names itself on the root window.
        Display* d = info.info.x11.display;
        // True means the atom is looked up, not created: None says that no client has ever named
        // it on this server, so no such window manager runs.
        const Atom check = internAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
        runs = false;
        if (check != None) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            // One item is enough, of whatever type, since only the property's presence matters.
            if (getProperty(d, rootOf(d), check, 0, 1, False, AnyPropertyType, &type, &format, &items, &after, &data) ==
                    Success &&
                data) {
                runs = items > 0;
                xfree(data);
            }
        }
    }
    // The function pointers above must not be called after this.
    SDL_UnloadObject(lib);
    return runs;
#else
    (void)window;
    return true;
#endif
}

}  // namespace tr
