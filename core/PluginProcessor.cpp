/*
 * Builds the processor and answers the host's questions about it. The constructor creates the
 * parameters through parameter_factory, stores them in eight groups and then registers the groups
 * in the order parameterGroups gives. Saving and loading the state walk that same list. The other
 * methods give fixed answers, check a proposed bus layout or create the editor; no audio is
 * processed here.
 */
#include "core/PluginProcessor.h"

#include "core/ParameterFactory.h"
#include "editor/PluginEditor.h"

namespace
{
// The one program's name. Hosts list it, and a program without a name shows as a blank entry.
const juce::String defaultProgramName { "Default" };
} // namespace

// Static because the constructor calls it to build the base class, before any member of this
// object exists.
juce::AudioProcessor::BusesProperties QuillandromeAudioProcessor::busesProperties()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withInput ("Sidechain", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

using namespace parameter_factory;

// Braced initialisers evaluate left to right, so the parameters come into being in identifier order.
QuillandromeAudioProcessor::QuillandromeAudioProcessor()
    : juce::AudioProcessor (busesProperties()),
      routingChoices (choiceTexts (ChoiceList::routingMode)),
      filterTypeChoices (choiceTexts (ChoiceList::filterType)),
      waveformChoices (choiceTexts (ChoiceList::lfoWaveform)),
      amplitudeTypeChoices (choiceTexts (ChoiceList::amplitudeType)),
      inputParameters { createChoice ("0"), createFloat ("1"), createFloat ("2") },
      filter1Parameters { createBool ("3"), createChoice ("4"), createFloat ("5"), createFloat ("6"), createFloat ("7") },
      filter2Parameters { createBool ("8"), createChoice ("9"), createFloat ("10"), createFloat ("11"), createFloat ("12") },
      outputParameters { createFloat ("13"), createFloat ("14"), createFloat ("15") },
      detectorParameters { createFloat ("16") },
      envelopeParameters { createBool ("17"),  createFloat ("18"), createFloat ("19"), createFloat ("20"), createFloat ("21"),
                           createFloat ("22"), createFloat ("23"), createFloat ("24"), createFloat ("25"), createFloat ("26"),
                           createFloat ("27"), createFloat ("28"), createFloat ("29"), createFloat ("30") },
      stepperParameters { createBool ("31"),  createFloat ("32"), createFloat ("33"), createInt ("34"),   createStepperSteps(),
                          createFloat ("51"), createBool ("52"),  createBool ("53"),  createFloat ("54"), createFloat ("55"),
                          createFloat ("56"), createFloat ("57"), createFloat ("58"), createFloat ("59"), createFloat ("60") },
      lfoParameters { createBool ("62"),   createChoice ("63"), createFloat ("64"), createFloat ("65"), createFloat ("66"),
                      createFloat ("67"),  createBool ("68"),   createBool ("69"),  createFloat ("70"), createChoice ("71"),
                      createFloat ("72"),  createFloat ("73"),  createFloat ("74"), createFloat ("75"), createFloat ("76"),
                      createFloat ("77"),  createFloat ("78") }
{
    // Registration order is the order hosts list the parameters in.
    for (auto* group : parameterGroups())
        group->addParametersTo (*this);
}

// The groups go first and drop only their pointers; the base class then deletes the parameters.
QuillandromeAudioProcessor::~QuillandromeAudioProcessor() = default;

std::array<Parameters*, 8> QuillandromeAudioProcessor::parameterGroups()
{
    // The groups hold 3, 5, 5, 3, 1, 14, 30 and 17 parameters, 78 in all. Host index and
    // identifier agree up to 60; no group uses 61, so the LFO's power, "62", has index 61. A new
    // group needs a larger array size here and in the header. Fewer entries than the size would
    // leave null pointers for the loops to call through.
    return { &inputParameters,    &filter1Parameters,  &filter2Parameters, &outputParameters,
             &detectorParameters, &envelopeParameters, &stepperParameters, &lfoParameters };
}

const juce::String QuillandromeAudioProcessor::getName() const
{
    // A macro from the plug-in's build settings, so the name is changed there.
    return JucePlugin_Name;
}

bool QuillandromeAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mainOutput = layouts.getMainOutputChannelSet();

    // Only mono and stereo pass, which also turns away a disabled main output. With the comparison
    // below, mono to mono and stereo to stereo are accepted, while mono in with stereo out is
    // refused.
    if (mainOutput != juce::AudioChannelSet::mono() && mainOutput != juce::AudioChannelSet::stereo())
        return false;

    // Any side-chain layout will do, including none.
    return layouts.getMainInputChannelSet() == mainOutput;
}

double QuillandromeAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool QuillandromeAudioProcessor::acceptsMidi() const { return false; }
bool QuillandromeAudioProcessor::producesMidi() const { return false; }
bool QuillandromeAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* QuillandromeAudioProcessor::createEditor()
{
    // The caller takes ownership of the editor. The editor is given a reference to this processor,
    // so it must be destroyed first.
    return new QuillandromeAudioProcessorEditor (*this);
}

bool QuillandromeAudioProcessor::hasEditor() const { return true; }

// One program is reported, not zero, because some hosts handle an empty program list badly. Index
// 0 is therefore the only valid one, and selecting a program has nothing to do.
int QuillandromeAudioProcessor::getNumPrograms() { return 1; }
int QuillandromeAudioProcessor::getCurrentProgram() { return 0; }
void QuillandromeAudioProcessor::setCurrentProgram (int) {}

const juce::String QuillandromeAudioProcessor::getProgramName (int index)
{
    // An index other than 0 gets an empty string.
    return index == 0 ? defaultProgramName : juce::String();
}

// The plug-in keeps no program name; renaming only asks the host to refresh its display.
void QuillandromeAudioProcessor::changeProgramName (int, const juce::String&)
{
    updateHostDisplay();
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // JUCE's plug-in wrapper calls this for each new instance and owns the result.
    return new QuillandromeAudioProcessor();
}
