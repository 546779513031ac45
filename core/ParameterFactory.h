#pragma once

#include "core/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// Builds parameters from their rows in the parameter table. Each function returns a new
// parameter that the caller must hand to juce::AudioProcessor::addParameter.
namespace parameter_factory
{
juce::StringArray choiceTexts (ChoiceList list);

juce::AudioParameterFloat* createFloat (std::string_view id);
juce::AudioParameterBool* createBool (std::string_view id);
juce::AudioParameterInt* createInt (std::string_view id);
juce::AudioParameterChoice* createChoice (std::string_view id);

// "Stepper | Step 1" to "Stepper | Step 16".
std::array<juce::AudioParameterFloat*, 16> createStepperSteps();
} // namespace parameter_factory
