#include "ScreenInput.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace mirelund::test
{
namespace
{
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}

/** A window named by a property of type WINDOW, or 0 (also when the window is gone). */
Window windowProperty (Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    Window result = 0;
    if (XGetWindowProperty (display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &items, &remaining,
                            &data)
            == Success
        && type == XA_WINDOW && format == 32 && items == 1 && data != nullptr)
        result = *reinterpret_cast<Window*> (data);
    if (data != nullptr)
        XFree (data);
    return result;
}

/** A host outlives its plug-ins' windows, so an X error about a window a
    plug-in has already destroyed must not end it. Every JUCE copy in the
    process (the host's, each plug-in binary's) installs its own handler and
    puts back the one it found when it shuts down, in whatever order the
    binaries go; installed before any of them, this one ends that chain
    instead of Xlib's default handler, which exits the process. */
void keepXErrorsNonFatal()
{
    static const bool installed = [] {
        XSetErrorHandler (ignoreXError);
        return true;
    }();
    (void) installed;
}
} // namespace

ScreenInput::ScreenInput()
{
    keepXErrorsNonFatal();
    display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (! XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor))
    {
        XCloseDisplay (display);
        display = nullptr;
    }
}

ScreenInput::~ScreenInput()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

bool ScreenInput::hasWindowManager() const
{
    if (display == nullptr)
        return false;
    // Only if it exists: interning it would create it on a display that never had a window manager.
    const auto check = XInternAtom (display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    const auto supporting = windowProperty (display, DefaultRootWindow (display), check);
    if (supporting == 0)
        return false;
    // The named window may be gone: its BadWindow error is expected, not fatal.
    XSync (display, False);
    auto* previousHandler = XSetErrorHandler (ignoreXError);
    const auto confirmed = windowProperty (display, supporting, check) == supporting;
    XSync (display, False);
    XSetErrorHandler (previousHandler);
    return confirmed;
}

ScreenInput::Point ScreenInput::screenPositionOf (unsigned long window) const
{
    Point result;
    if (display == nullptr || window == 0)
        return result;
    Window child = 0;
    XTranslateCoordinates (display, (Window) window, DefaultRootWindow (display), 0, 0, &result.x, &result.y, &child);
    return result;
}

void ScreenInput::moveTo (Point screen) const
{
    if (display == nullptr)
        return;
    XTestFakeMotionEvent (display, -1, screen.x, screen.y, CurrentTime);
    flush();
}

void ScreenInput::pressButton (int button) const
{
    if (display == nullptr)
        return;
    XTestFakeButtonEvent (display, (unsigned int) button, True, CurrentTime);
    flush();
}

void ScreenInput::releaseButton (int button) const
{
    if (display == nullptr)
        return;
    XTestFakeButtonEvent (display, (unsigned int) button, False, CurrentTime);
    flush();
}

std::vector<std::uint32_t> ScreenInput::grab (int x, int y, int width, int height) const
{
    std::vector<std::uint32_t> pixels;
    if (display == nullptr || width <= 0 || height <= 0)
        return pixels;
    XImage* image = XGetImage (display, DefaultRootWindow (display), x, y, (unsigned int) width, (unsigned int) height,
                               AllPlanes, ZPixmap);
    if (image == nullptr)
        return pixels;
    pixels.reserve ((size_t) width * (size_t) height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back (0xff000000u | (std::uint32_t) (XGetPixel (image, column, row) & 0xffffffu));
    XDestroyImage (image);
    return pixels;
}

void ScreenInput::flush() const
{
    XSync (display, False);
}
} // namespace mirelund::test
