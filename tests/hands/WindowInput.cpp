#include "WindowInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace hands_test
{
// A connection of the test's own to the server that JUCE's window is on.
WindowInput::WindowInput (juce::Component& componentToShow, unsigned long hostWindow)
    : component (componentToShow), display (XOpenDisplay (nullptr))
{
    if (hostWindow != 0)
    {
        component.addToDesktop (0, reinterpret_cast<void*> (hostWindow));
        component.setTopLeftPosition (0, 0);
    }
    else
    {
        component.setTopLeftPosition (40, 40);
        component.addToDesktop (0);
    }

    component.setVisible (true);
    component.toFront (true);

    // Until the server shows the window, the pointer passes over nothing of it.
    runUntil ([this] {
        XWindowAttributes attributes {};
        const auto* peer = component.getPeer();
        return display != nullptr && peer != nullptr
               && XGetWindowAttributes (display, (Window) peer->getNativeHandle(), &attributes) != 0
               && attributes.map_state == IsViewable;
    });
    runFor (100);
}

WindowInput::~WindowInput()
{
    if (display != nullptr)
    {
        button (false);
        XCloseDisplay (display);
    }
}

bool WindowInput::isReady() const
{
    return display != nullptr && component.isShowing();
}

void WindowInput::moveTo (juce::Point<int> position)
{
    glide (position, 4, 3);
}

void WindowInput::pressAt (juce::Point<int> position)
{
    moveTo (position);
    runFor (30);
    press();
    runFor (60);
}

// Five pixels every ten milliseconds: a steady hand, not a flick.
void WindowInput::dragTo (juce::Point<int> position)
{
    constexpr int pixelsPerStep = 5;
    const auto distance = pointer.getDistanceFrom (position);
    glide (position, juce::jmax (1, distance / pixelsPerStep), 10);
    runFor (30);
}

void WindowInput::glide (juce::Point<int> position, int steps, int pauseMilliseconds)
{
    const auto from = pointer;

    // Placed on the screen as the X server places the window, inside a host's or not.
    const auto window = (Window) component.getPeer()->getNativeHandle();

    for (int step = 1; step <= steps; ++step)
    {
        pointer = from + (position - from) * step / steps;
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates (display, window, DefaultRootWindow (display), pointer.x, pointer.y, &x, &y, &child);
        XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
        XFlush (display);
        runFor (pauseMilliseconds);
    }
}

void WindowInput::click (juce::Point<int> position)
{
    pressAt (position);
    release();
    runFor (30);
}

void WindowInput::altClick (juce::Point<int> position)
{
    moveTo (position);
    key (XK_Alt_L, true);
    click (position);
    key (XK_Alt_L, false);
}

void WindowInput::clickAtOnce()
{
    XTestFakeButtonEvent (display, Button1, True, CurrentTime);
    XTestFakeButtonEvent (display, Button1, False, CurrentTime);
    XSync (display, False);
}

void WindowInput::doubleClick (juce::Point<int> position)
{
    moveTo (position);
    runFor (30);
    press();
    runFor (40);
    release();
    runFor (80);
    press();
    runFor (40);
    release();
    runFor (30);
}

// A resting hand is never quite still: the pointer comes to rest, then stirs by a pixel.
void WindowInput::rest (juce::Point<int> position)
{
    moveTo (position);
    runFor (50);
    moveTo (position + juce::Point<int> (1, 0));
    moveTo (position);
    runFor (200);
}

// In the Latin-1 range a character's key symbol is its own code.
void WindowInput::type (const juce::String& text)
{
    for (auto character : text)
        keyStroke ((KeySym) character);
}

void WindowInput::pressReturn()
{
    keyStroke (XK_Return);
}

void WindowInput::button (bool down)
{
    XTestFakeButtonEvent (display, Button1, down ? True : False, CurrentTime);
    XFlush (display);
}

void WindowInput::key (unsigned long symbol, bool down)
{
    XTestFakeKeyEvent (display, XKeysymToKeycode (display, symbol), down ? True : False, CurrentTime);
    XFlush (display);
    runFor (5);
}

void WindowInput::keyStroke (unsigned long symbol)
{
    key (symbol, true);
    key (symbol, false);
}
} // namespace hands_test
