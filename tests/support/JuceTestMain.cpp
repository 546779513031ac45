#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <X11/Xlib.h>

namespace
{
// Hosts, like JUCE's own applications, keep X errors from ending the process. A bare X server
// without a window manager (xvfb-run) lacks atoms that JUCE's windows set, so the tests do
// the same.
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

// JUCE's message manager exists for the whole run: hosting, editors and timers need it.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    XSetErrorHandler (ignoreXError);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
