#include "support/x_pointer_image.h"

#ifdef PIXOLANT_HAVE_XFIXES
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#endif

// A connection of its own each time: it asks after everything the window's
// connection has sent, so the pointer it reads is the one last set.
std::optional<XPointerImage> x_pointer_image() {
#ifdef PIXOLANT_HAVE_XFIXES
    Display* x = XOpenDisplay(nullptr);
    if (!x) return std::nullopt;
    std::optional<XPointerImage> shown;
    int event_base, error_base, major = 5, minor = 0;
    if (XFixesQueryExtension(x, &event_base, &error_base) && XFixesQueryVersion(x, &major, &minor)) {
        if (XFixesCursorImage* image = XFixesGetCursorImage(x)) {
            shown = XPointerImage{image->width, image->height, image->xhot, image->yhot, {}};
            const int count = image->width * image->height;
            for (int i = 0; i < count; ++i) shown->argb.push_back(static_cast<std::uint32_t>(image->pixels[i]));
            XFree(image);
        }
    }
    XCloseDisplay(x);
    return shown;
#else
    return std::nullopt;
#endif
}
