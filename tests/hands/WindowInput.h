#pragma once

#include "support/MessageQueue.h"

#include <juce_gui_basics/juce_gui_basics.h>

struct _XDisplay;

namespace hands_test
{
using editor_test::runFor;
using editor_test::runUntil;

// Whether the keys go to a text editor: a label's or a slider's text is being edited.
inline bool isTyping()
{
    return dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()) != nullptr;
}

// A component shown in a window of its own and driven through the X server, as a user's
// mouse and keyboard drive it: the server moves its pointer, presses its buttons and keys,
// and sends the window the events that follow, which JUCE handles as it handles any user's.
// Hit-testing, enter and exit, click counting, keyboard focus and timers are all real.
//
// The tests run each on an X server of their own (the build runs them so), as no two of them
// can share one pointer.
class WindowInput
{
public:
    // Shows the component in a window of its own or, given a host's window, inside that one,
    // as a host embeds a plug-in's editor.
    explicit WindowInput (juce::Component& componentToShow, unsigned long hostWindow = 0);
    ~WindowInput();

    bool isReady() const;

    // Where a point of a component lies in the window.
    juce::Point<int> positionOf (juce::Component& target, juce::Point<int> local) const
    {
        return component.getLocalPoint (&target, local);
    }

    // The pointer glides there in a few steps, as a hand moves it.
    void moveTo (juce::Point<int> position);

    void press() { button (true); }
    void release() { button (false); }

    // The pointer comes to rest on a position and the button goes down there, and stays down.
    void pressAt (juce::Point<int> position);

    // With the button held, the pointer travels there a few pixels at a time, at a hand's pace.
    void dragTo (juce::Point<int> position);

    // A click at a position: the pointer comes to rest, the button goes down and comes up.
    void click (juce::Point<int> position);
    void altClick (juce::Point<int> position);

    // A click where the pointer is, whose press and release reach the window together, before
    // it has handled either (as some input tools and remote desktops send them).
    void clickAtOnce();

    // Two clicks well within the double-click time, at a hand's pace.
    void doubleClick (juce::Point<int> position);

    // Rests the pointer on a position for longer than the panels' refresh.
    void rest (juce::Point<int> position);

    // Text of digits, lower-case letters, blanks and the signs . - /, as keys.
    void type (const juce::String& text);
    void pressReturn();

private:
    void glide (juce::Point<int> position, int steps, int pauseMilliseconds);
    void button (bool down);
    void key (unsigned long symbol, bool down);
    void keyStroke (unsigned long symbol);

    juce::Component& component;
    _XDisplay* display;
    juce::Point<int> pointer { -30, -30 };
};
} // namespace hands_test
