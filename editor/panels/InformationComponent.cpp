#include "editor/panels/InformationComponent.h"

#include "core/PluginProcessor.h"

InformationComponent::InformationComponent (QuillandromeAudioProcessor& pluginProcessorToUse,
                                            InputParameters& inputParametersToUse,
                                            Filter1Parameters& filter1ParametersToUse,
                                            Filter2Parameters& filter2ParametersToUse,
                                            OutputParameters& outputParametersToUse,
                                            DetectorParameters& detectorParametersToUse,
                                            EnvelopeParameters& envelopeParametersToUse,
                                            StepperParameters& stepperParametersToUse,
                                            LFOParameters& lfoParametersToUse)
    : pluginProcessor (pluginProcessorToUse),
      inputParameters (inputParametersToUse),
      filter1Parameters (filter1ParametersToUse),
      filter2Parameters (filter2ParametersToUse),
      outputParameters (outputParametersToUse),
      detectorParameters (detectorParametersToUse),
      envelopeParameters (envelopeParametersToUse),
      stepperParameters (stepperParametersToUse),
      lfoParameters (lfoParametersToUse)
{
    setDividers (false);
    build ({});
}
