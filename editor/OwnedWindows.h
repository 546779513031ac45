#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The windows of their own that a panel opens: a message box, a call-out box. JUCE's own
// launchers hand such a window to its modal manager, which deletes it at a later message; a
// window left so would outlive the editor and, in a host, the library whose code it runs.
// These are owned here instead, and deleted at once when their owner goes.
class OwnedWindows
{
public:
    OwnedWindows() = default;
    ~OwnedWindows();

    // A modal message box on the desktop; its buttons close it.
    void showMessageBox (const juce::MessageBoxOptions&);

    // A call-out box on the desktop, pointing at `area` (screen coordinates); a click
    // outside closes it.
    juce::CallOutBox& launchCallOutBox (std::unique_ptr<juce::Component> content, juce::Rectangle<int> area);

    // Deletes every window, open or closed, before returning.
    void closeAll();

private:
    struct Window
    {
        std::unique_ptr<juce::Component> content;
        std::unique_ptr<juce::Component> window;
    };

    void add (std::unique_ptr<juce::Component> content, std::unique_ptr<juce::Component> window);
    void forgetClosedWindows();

    std::vector<Window> windows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OwnedWindows)
};
