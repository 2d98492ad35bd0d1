#include "platform/StandingScrollBars.h"

#include <wx/window.h>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

void ShowStandingScrollBars(wxWindow* pWnd)
{
#ifdef __WXGTK3__
    // The toolkit's library is in the process already (wx is built on it);
    // the two calls are looked up there rather than built against its headers.
    using TypeFn = unsigned long (*)();
    using IsAFn = int (*)(void*, unsigned long);
    using SetFn = void (*)(void*, int);
    static const auto getType = reinterpret_cast<TypeFn>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_type"));
    static const auto isA = reinterpret_cast<IsAFn>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    static const auto setOverlay =
        reinterpret_cast<SetFn>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_set_overlay_scrolling"));
    void* pWidget = pWnd ? static_cast<void*>(pWnd->GetHandle()) : nullptr;
    if (pWidget && getType && isA && setOverlay && isA(pWidget, getType()))
        setOverlay(pWidget, 0);
#else
    (void)pWnd;
#endif
}
