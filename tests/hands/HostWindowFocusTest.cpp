#include "WindowInput.h"

#include "editor/PanelTestSupport.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// The editor inside a host's window, as a host embeds it: its X window is a child of a plain
// top-level window of the test's own. A window manager gives the focus to that top-level on a
// click, and the editor takes it back; clicks whose press and release arrive together (as
// some input tools and remote desktops send them) are then handled before the editor's window
// hears that it has the focus again. A value typed after such a click must still reach the
// label's text editor that the click opened.
namespace
{
using hands_test::runFor;

class HostWindowFocus : public editor_test::EditorFixture
{
protected:
    HostWindowFocus() : display (XOpenDisplay (nullptr))
    {
        if (display == nullptr)
            return;

        host = XCreateSimpleWindow (display, DefaultRootWindow (display), 20, 20, (unsigned int) editor->getWidth(),
                                    (unsigned int) editor->getHeight(), 0, 0, 0);
        XMapWindow (display, host);
        XSync (display, False);

        editor->addToDesktop (0, reinterpret_cast<void*> (host));
        editor->setTopLeftPosition (0, 0);
        editor->setVisible (true);
        runFor (200);
    }

    ~HostWindowFocus() override
    {
        editor->removeFromDesktop();

        if (display != nullptr)
        {
            XTestFakeButtonEvent (display, Button1, False, CurrentTime);
            XDestroyWindow (display, host);
            XCloseDisplay (display);
        }
    }

    ::Window editorWindow() const { return (::Window) editor->getPeer()->getNativeHandle(); }

    // Where a point of a component of the editor lies on the screen, as the X server places it.
    juce::Point<int> onScreen (juce::Component& target, juce::Point<int> local) const
    {
        const auto inEditor = editor->getLocalPoint (&target, local);
        int x = 0, y = 0;
        ::Window child = 0;
        XTranslateCoordinates (display, editorWindow(), DefaultRootWindow (display), inEditor.x, inEditor.y, &x, &y, &child);
        return { x, y };
    }

    void focus (::Window window)
    {
        XSetInputFocus (display, window, RevertToParent, CurrentTime);
        XSync (display, False);
    }

    void keyStroke (KeySym symbol)
    {
        const auto code = XKeysymToKeycode (display, symbol);
        XTestFakeKeyEvent (display, code, True, CurrentTime);
        XTestFakeKeyEvent (display, code, False, CurrentTime);
        XSync (display, False);
        runFor (10);
    }

    // In the Latin-1 range a character's key symbol is its own code.
    void type (const juce::String& text)
    {
        for (auto character : text)
            keyStroke ((KeySym) character);
    }

    Display* display;
    ::Window host = 0;
};

TEST_F (HostWindowFocus, ValueTypedAfterAClickWhosePressAndReleaseArriveTogetherReachesTheLabel)
{
    ASSERT_NE (display, nullptr);
    ASSERT_TRUE (editor->isShowing());

    auto* label = editor_test::childAt<juce::Label> (panelOfType (typeid (Filter1Component)), { 116, 112, 64, 16 });
    ASSERT_NE (label, nullptr);

    // Earlier use of the editor: its window has the focus, and one of its controls with it.
    focus (editorWindow());
    runFor (100);
    ASSERT_TRUE (editor->hasKeyboardFocus (true));

    const auto position = onScreen (*label, label->getLocalBounds().getCentre());
    XTestFakeMotionEvent (display, -1, position.x, position.y, CurrentTime);
    XSync (display, False);
    runFor (50);

    // The window manager focuses the host's top-level window on the press; the press and the
    // release reach the editor together, before it has handled either.
    focus (host);
    XTestFakeButtonEvent (display, Button1, True, CurrentTime);
    XTestFakeButtonEvent (display, Button1, False, CurrentTime);
    XSync (display, False);
    runFor (150);

    EXPECT_NE (dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()), nullptr)
        << "the label's text editor does not have the keyboard focus";

    type ("3000");
    keyStroke (XK_Return);
    runFor (100);

    EXPECT_NEAR (valueOf ("5"), 3000.0f, 1.0e-3f);
    EXPECT_EQ (label->getText(), "3000.00 Hz");
}
} // namespace
