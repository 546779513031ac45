/*
 * Opens message boxes and call-out boxes without blocking and keeps each in a list with its
 * content. Both kinds are made modal with automatic deletion turned off, and closing one merely
 * hides it. Hidden windows are swept out when the next one is added, and closeAll() deletes
 * whatever is left.
 */
#include "editor/OwnedWindows.h"

namespace
{
bool isOpen (const juce::Component& window)
{
    // The false asks for modal at any depth, so a window lying beneath another modal one still
    // counts as open.
    return window.isCurrentlyModal (false) || window.isVisible();
}
} // namespace

OwnedWindows::~OwnedWindows()
{
    closeAll();
}

void OwnedWindows::showMessageBox (const juce::MessageBoxOptions& options)
{
    auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    std::unique_ptr<juce::AlertWindow> alert { lookAndFeel.createAlertWindow (options.getTitle(),
                                                                              options.getMessage(),
                                                                              options.getButtonText (0),
                                                                              options.getButtonText (1),
                                                                              options.getButtonText (2),
                                                                              options.getIconType(),
                                                                              options.getNumButtons(),
                                                                              options.getAssociatedComponent()) };

    // Without a window from the look-and-feel nothing is shown and nothing is stored.
    if (alert == nullptr)
        return;

    alert->setAlwaysOnTop (juce::WindowUtils::areThereAnyAlwaysOnTopWindows());

    // A button ends the modal state; the window then only hides, as it stays ours to delete.
    juce::Component::SafePointer<juce::Component> safeAlert { alert.get() };
    // The last argument, false, keeps the modal manager from deleting the window, which would
    // leave the unique_ptr to delete it a second time.
    alert->enterModalState (true,
                            juce::ModalCallbackFunction::create ([safeAlert] (int) {
                                // The callback can arrive after closeAll() has deleted the window;
                                // the pointer is then null.
                                if (safeAlert != nullptr)
                                    safeAlert->setVisible (false);
                            }),
                            false);

    add (nullptr, std::move (alert));
}

juce::CallOutBox& OwnedWindows::launchCallOutBox (std::unique_ptr<juce::Component> content, juce::Rectangle<int> area)
{
    // Without a parent the box puts itself on the desktop; it hides itself when dismissed.
    auto box = std::make_unique<juce::CallOutBox> (*content, area, nullptr);
    box->setVisible (true);
    box->enterModalState (true, nullptr, false);

    // Taken before the move, which hands over ownership but leaves the box at its address. The
    // reference is good until the box is deleted: by closeAll(), or by the next add() after it has
    // closed.
    auto& result = *box;
    add (std::move (content), std::move (box));
    return result;
}

void OwnedWindows::add (std::unique_ptr<juce::Component> content, std::unique_ptr<juce::Component> window)
{
    // Sweeping here, not when a window closes, means no window is deleted from inside its own
    // closing callback.
    forgetClosedWindows();
    windows.push_back ({ std::move (content), std::move (window) });
}

void OwnedWindows::forgetClosedWindows()
{
    std::erase_if (windows, [] (const Window& w) { return ! isOpen (*w.window); });
}

// Deleting a modal window ends its modal state; the window goes before its content.
void OwnedWindows::closeAll()
{
    for (auto& w : windows)
        w.window.reset();

    windows.clear();
}
