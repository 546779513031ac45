/*
 * Lays out the envelope panel as one list of control descriptions handed to build, each tying
 * member controls to a parameter, a caption and bounds. The knobs and sliders work on the
 * envelope's parameters. The readout has no parameter: its callback loads the processor's latest
 * envelope output.
 */
#include "editor/panels/EnvelopeComponent.h"

#include "core/PluginProcessor.h"
#include "resources/EmbeddedImages.h"

namespace
{
// The stage sliders travel on their own skew: 1000 ms halfway up, whatever the parameters' skew.
constexpr double stageMidPointMs = 1000.0;
} // namespace

// Attack, decay and release share the mid-point; sustain has none and keeps its own scale. The 64
// wide captions are centred under the stages: decay spans 120 to 176, its caption 116 to 180, both
// about 148.
EnvelopeComponent::EnvelopeComponent (QuillandromeAudioProcessor& pluginProcessorToUse, EnvelopeParameters& parametersToUse)
    : pluginProcessor (pluginProcessorToUse), parameters (parametersToUse)
{
    auto& p = parameters;

    // clang-format off
    build ({
        text    (titleLabel, "Envelope", { 0, 7, 352, 24 }).title(),
        toggle  (powerButton, *p.power, { EmbeddedImages::power_png, EmbeddedImages::power_pngSize }, powerTooltip, { 8, 11, 18, 18 }),
        knob    (sensitivitySlider, sensitivityLabel, *p.sensitivity, "Sensitivity", { 8, 64, 56, 48 }),
        knob    (attackSlider, attackLabel, *p.attack, "Attack", { 64, 32, 64, 80 }).vertical().midPoint (stageMidPointMs).labelAt ({ 60, 112, 64, 16 }),
        knob    (decaySlider, decayLabel, *p.decay, "Decay", { 120, 32, 56, 80 }).vertical().midPoint (stageMidPointMs).labelAt ({ 116, 112, 64, 16 }),
        knob    (sustainSlider, sustainLabel, *p.sustain, "Sustain", { 176, 32, 56, 80 }).vertical().labelAt ({ 172, 112, 64, 16 }),
        knob    (releaseSlider, releaseLabel, *p.release, "Release", { 232, 32, 56, 80 }).vertical().midPoint (stageMidPointMs).labelAt ({ 228, 112, 64, 16 }),
        knob    (levelSlider, levelLabel, *p.level, "Level", { 288, 64, 56, 48 }),
        readout (outputLabel, [this] { return pluginProcessor.envelopeOutput.load(); }, { 288, 12, 56, 16 }),
    });
    // clang-format on
}
