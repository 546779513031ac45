/*
 * Overrides three drawing hooks of juce::LookAndFeel_V4 and leaves the rest to that class; it adds
 * constants but no state, so one instance can serve several combo boxes.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's combo boxes: a small font, and pop-up menus in fixed dark greys whatever the
// colour scheme.
class CustomComboBoxUI : public juce::LookAndFeel_V4
{
public:
    CustomComboBoxUI() = default;
    ~CustomComboBoxUI() override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;

    void drawPopupMenuItem (juce::Graphics&,
                            const juce::Rectangle<int>& area,
                            bool isSeparator,
                            bool isActive,
                            bool isHighlighted,
                            bool isTicked,
                            bool hasSubMenu,
                            const juce::String& text,
                            const juce::String& shortcutKeyText,
                            const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    juce::Font getComboBoxFont (juce::ComboBox&) override;

    // The colours are ARGB with the alpha in the top byte, so 0xff makes the menu opaque.
    static constexpr juce::uint32 menuBackgroundColour = 0xff272727;
    static constexpr juce::uint32 menuTextColour = 0xff9f9f9f;
    static constexpr juce::uint32 menuHighlightColour = 0xff34373f;
    // Upper limit in getComboBoxFont, reached by boxes 15 pixels high or more; lower boxes get a
    // smaller font.
    static constexpr float maxFontHeight = 12.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomComboBoxUI)
};
