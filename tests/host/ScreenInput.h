#pragma once

#include <cstdint>
#include <vector>

struct _XDisplay; // Xlib's Display

namespace mirelund::test
{
/** The X display as a user at the machine sees it: the real pointer moved and
    clicked through the XTEST extension, and pixels read back from the screen.

    A hosted plug-in draws its editor into its own X window with its own copy
    of JUCE, out of reach of the host's components; events sent this way go
    through the X server to whichever window is under the pointer, exactly as
    a user's would. Deliberately free of JUCE so the X headers' macros stay
    out of the tests. */
class ScreenInput
{
public:
    /** Opens a connection to $DISPLAY; isOpen says whether that worked and XTEST is there. */
    ScreenInput();
    ~ScreenInput();
    ScreenInput (const ScreenInput&) = delete;
    ScreenInput& operator= (const ScreenInput&) = delete;

    bool isOpen() const noexcept { return display != nullptr; }

    /** Whether a window manager runs on the display: the root window names a
        live window that names itself in _NET_SUPPORTING_WM_CHECK, as window
        managers following the EWMH do (a manager that ended leaves the root's
        property behind). JUCE's windows need one: without it, putting a
        window on the desktop ends the process with an X error. */
    bool hasWindowManager() const;

    struct Point
    {
        int x = 0, y = 0;
    };

    /** Where a window's top left corner is on the screen (window: an X window id). */
    Point screenPositionOf (unsigned long window) const;

    /** Moves the pointer to a screen position. */
    void moveTo (Point screen) const;
    /** Presses or releases a mouse button (1 left, 3 right) where the pointer is. */
    void pressButton (int button) const;
    void releaseButton (int button) const;

    /** ARGB pixels of a screen rectangle, row by row; empty when it cannot be read. */
    std::vector<std::uint32_t> grab (int x, int y, int width, int height) const;

private:
    void flush() const;

    ::_XDisplay* display = nullptr;
};
} // namespace mirelund::test
