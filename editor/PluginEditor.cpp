/*
 * Assembles the editor window: the constructor hands the panels the processor's parameter groups,
 * fixes the size and stacks the panels, paint lays two greys under them, and resized gives each
 * its place. Control values do not pass through here, since the panels exchange them with the
 * parameters themselves. The panels bind to parameters reached through the processor, so the
 * processor must outlive the editor.
 */
#include "editor/PluginEditor.h"

#include "core/PluginProcessor.h"

// The initialisers run in the header's declaration order, whatever the order written here. A group
// can feed several panels: envelopeParameters goes to envelopeComponent,
// envelopeDestinationsComponent and informationComponent.
QuillandromeAudioProcessorEditor::QuillandromeAudioProcessorEditor (QuillandromeAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      pluginProcessor (p),
      inputComponent (p.inputParameters),
      filter1Component (p.filter1Parameters),
      filter2Component (p.filter2Parameters),
      outputComponent (p.outputParameters),
      informationComponent (p,
                            p.inputParameters,
                            p.filter1Parameters,
                            p.filter2Parameters,
                            p.outputParameters,
                            p.detectorParameters,
                            p.envelopeParameters,
                            p.stepperParameters,
                            p.lfoParameters),
      detectorComponent (p, p.detectorParameters),
      envelopeComponent (p, p.envelopeParameters),
      lfoComponent (p, p.lfoParameters),
      stepperComponent (p, p.stepperParameters),
      envelopeDestinationsComponent (p, p.envelopeParameters),
      stepperDestinationsComponent (p, p.stepperParameters),
      lfoDestinationsComponent (p, p.lfoParameters),
      tooltipWindow (this, tooltipDelayMs)
{
    // The change of size calls resized at once, so the panels have their bounds before they are
    // added below; the members must be constructed by then.
    setSize (width, height);

    // Each panel lies above the ones added before it: all of them above the input panel,
    // which spans the upper two bands.
    for (auto* panel : std::initializer_list<juce::Component*> { &inputComponent,
                                                                 &filter1Component,
                                                                 &filter2Component,
                                                                 &outputComponent,
                                                                 &informationComponent,
                                                                 &detectorComponent,
                                                                 &envelopeComponent,
                                                                 &lfoComponent,
                                                                 &stepperComponent,
                                                                 &envelopeDestinationsComponent,
                                                                 &stepperDestinationsComponent,
                                                                 &lfoDestinationsComponent })
        addAndMakeVisible (*panel, -1);
}

QuillandromeAudioProcessorEditor::~QuillandromeAudioProcessorEditor() = default;

// The panels draw no background: these two greys are theirs.
void QuillandromeAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (lowerBandColour));
    g.setColour (juce::Colour (upperBandsColour));
    // Covers y 0 to 271 and leaves the last 136 rows in the first grey; a corner size of 0 gives
    // square corners.
    g.fillRoundedRectangle (0.0f, 0.0f, (float) getWidth(), (float) upperBandsHeight, 0.0f);
}

// Fixed bounds, whatever the editor's size.
void QuillandromeAudioProcessorEditor::resized()
{
    // The other panels tile their bands without gaps, except that the top one starts at x 240: the
    // input panel stays uncovered only in the 240 by 136 pixels at the top left.
    inputComponent.setBounds (0, 0, 1224, 272);
    filter1Component.setBounds (240, 0, 296, 136);
    filter2Component.setBounds (536, 0, 296, 136);
    outputComponent.setBounds (832, 0, 184, 136);
    informationComponent.setBounds (1016, 0, 208, 136);
    detectorComponent.setBounds (0, 136, 112, 136);
    envelopeComponent.setBounds (112, 136, 352, 136);
    stepperComponent.setBounds (464, 136, 408, 136);
    lfoComponent.setBounds (872, 136, 352, 136);
    envelopeDestinationsComponent.setBounds (0, 272, 408, 136);
    stepperDestinationsComponent.setBounds (408, 272, 408, 136);
    lfoDestinationsComponent.setBounds (816, 272, 408, 136);
}
