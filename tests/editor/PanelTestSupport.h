#pragma once

#include "editor/PluginEditor.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace editor_test
{
// The real editor on a real processor, with the host's side of every parameter change counted.
class EditorFixture : public ::testing::Test
{
protected:
    EditorFixture() { tick(); }

    // One tick of every panel's pull, as their timers run it.
    void tick()
    {
        for (auto* child : editor->getChildren())
            if (auto* panel = dynamic_cast<PanelComponent*> (child))
                panel->timerCallback();
    }

    juce::Component& panelOfType (const std::type_info& type)
    {
        for (auto* child : editor->getChildren())
            if (typeid (*child) == type)
                return *child;

        ADD_FAILURE() << "no panel of type " << type.name();
        return *editor;
    }

    juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        for (auto* p : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p); ranged != nullptr && ranged->paramID == id)
                return *ranged;

        ADD_FAILURE() << "no parameter " << id;
        return *dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[0]);
    }

    float valueOf (const juce::String& id) { return parameter (id).convertFrom0to1 (parameter (id).getValue()); }

    QuillandromeAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
    HostNotificationCounter hostNotifications { processor };
};

// The child of a panel of this class at exactly these bounds; where two share a place (a
// pair of knobs that take turns), the visible one if there is one.
template <typename Control>
Control* childAt (juce::Component& panel, juce::Rectangle<int> bounds)
{
    Control* found = nullptr;

    for (auto* child : panel.getChildren())
    {
        if (auto* control = dynamic_cast<Control*> (child); control != nullptr && child->getBounds() == bounds)
        {
            if (child->isVisible())
                return control;

            if (found == nullptr)
                found = control;
        }
    }

    return found;
}

// A double-click, or a single click with Alt held, at the middle of a slider.
inline void clickToReturn (juce::Slider& slider, bool withAlt)
{
    const auto position = slider.getLocalBounds().getCentre().toFloat();
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    const auto modifiers = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | (withAlt ? juce::ModifierKeys::altModifier : 0));
    const juce::MouseEvent event { source, position, modifiers, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &slider, &slider, now, position, now, withAlt ? 1 : 2, false };

    if (withAlt)
        slider.mouseDown (event);
    else
        slider.mouseDoubleClick (event);
}

// What a panel's own paint draws, without its children: its dividers and brackets.
inline juce::Image paintedLines (juce::Component& panel)
{
    juce::Image image { juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true };
    juce::Graphics g { image };
    panel.paint (g);
    return image;
}
} // namespace editor_test
