#include "WindowInput.h"

#include "editor/PanelTestSupport.h"

#include <X11/Xlib.h>

// The editor inside a host's window, as a host embeds it: its X window is a child of a plain
// top-level window of the test's own. A window manager gives the focus to that top-level on a
// click, and the editor takes it back; clicks whose press and release arrive together (as
// some input tools and remote desktops send them) are then handled before the editor's window
// hears that it has the focus again. A value typed after such a click must still reach the
// label's text editor that the click opened.
namespace
{
using hands_test::runFor;
using hands_test::runUntil;

class HostWindowFocus : public editor_test::EditorFixture
{
protected:
    HostWindowFocus() = default;

    ~HostWindowFocus() override
    {
        input.reset();
        editor->removeFromDesktop();

        if (display != nullptr)
        {
            XDestroyWindow (display, host);
            XCloseDisplay (display);
        }
    }

    static ::Window createHostWindow (Display* display, int width, int height)
    {
        if (display == nullptr)
            return 0;

        const auto window = XCreateSimpleWindow (display, DefaultRootWindow (display), 20, 20, (unsigned int) width, (unsigned int) height, 0, 0, 0);
        XMapWindow (display, window);
        XSync (display, False);
        return window;
    }

    ::Window editorWindow() const { return (::Window) editor->getPeer()->getNativeHandle(); }

    void focus (::Window window)
    {
        XSetInputFocus (display, window, RevertToParent, CurrentTime);
        XSync (display, False);
    }

    Display* display { XOpenDisplay (nullptr) };
    ::Window host { createHostWindow (display, editor->getWidth(), editor->getHeight()) };
    std::unique_ptr<hands_test::WindowInput> input { std::make_unique<hands_test::WindowInput> (*editor, host) };
};

TEST_F (HostWindowFocus, ValueTypedAfterAClickWhosePressAndReleaseArriveTogetherReachesTheLabel)
{
    ASSERT_NE (display, nullptr);
    ASSERT_TRUE (input->isReady());

    auto& filter1 = panelOfType (typeid (Filter1Component));
    auto* label = editor_test::childAt<juce::Label> (filter1, { 116, 112, 64, 16 });
    ASSERT_NE (label, nullptr);

    // Earlier use of the editor: its window has the focus, and one of its controls with it.
    focus (editorWindow());
    ASSERT_TRUE (runUntil ([this] { return editor->hasKeyboardFocus (true); }));

    input->moveTo (input->positionOf (*label, label->getLocalBounds().getCentre()));
    runFor (50);

    // The window manager focuses the host's top-level window on the press; the press and the
    // release reach the editor together, before it has handled either.
    focus (host);
    input->clickAtOnce();
    EXPECT_TRUE (runUntil (hands_test::isTyping)) << "the click opened no text editor";

    // The window's focus event, late, comes before the keys; they must still reach the editor.
    input->type ("3000");
    input->pressReturn();
    runUntil ([this, label] { return std::abs (valueOf ("5") - 3000.0f) <= 1.0e-3f && label->getText() == "3000.00 Hz"; });

    EXPECT_NEAR (valueOf ("5"), 3000.0f, 1.0e-3f);
    EXPECT_EQ (label->getText(), "3000.00 Hz");
}
} // namespace
