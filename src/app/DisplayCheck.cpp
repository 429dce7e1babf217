/*
 * Tries the connection for real: it loads the X11 library, opens the display named in DISPLAY and
 * closes it again, and turns the first step that fails into the message to show.
 */
#include "app/DisplayCheck.h"

#if JUCE_LINUX || JUCE_BSD
 #include <cstdlib>
 #include <dlfcn.h>
#endif

std::optional<juce::String> findDisplayProblem()
{
#if JUCE_LINUX || JUCE_BSD
    const char* name = std::getenv ("DISPLAY");
    if (name == nullptr || *name == '\0')
        return juce::String ("OvraVek needs a graphical display, but DISPLAY is not set");

    // The X library is loaded at run time, as the framework does, so the
    // program has no link-time dependency on it.
    void* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    // The versioned name is tried first because the plain one is often present only where
    // development packages are installed.
    if (x11 == nullptr)
        x11 = dlopen ("libX11.so", RTLD_LAZY | RTLD_LOCAL);
    if (x11 == nullptr)
        return juce::String ("OvraVek needs a graphical display, but the X11 library cannot be loaded");

    using OpenFn = void* (*) (const char*);
    using CloseFn = int (*) (void*);
    auto openDisplay = reinterpret_cast<OpenFn> (dlsym (x11, "XOpenDisplay"));
    auto closeDisplay = reinterpret_cast<CloseFn> (dlsym (x11, "XCloseDisplay"));

    std::optional<juce::String> problem;
    if (openDisplay == nullptr || closeDisplay == nullptr)
        problem = juce::String ("OvraVek needs a graphical display, but the X11 library is unusable");
    else if (void* display = openDisplay (name); display == nullptr)
        problem = "OvraVek needs a graphical display, but display \"" + juce::String (name)
                  + "\" cannot be opened";
    else
        closeDisplay (display);

    // Both function pointers lead into the library, so it is unloaded only after the last call
    // through them.
    dlclose (x11);
    return problem;
#else
    return std::nullopt;
#endif
}
