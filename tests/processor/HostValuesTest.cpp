// Automation values that no host should send but a faulty one may: a parameter that is not a
// number. JUCE's parameter classes let it through; the plug-in must neither read outside its
// buffers nor stay broken once the host sends numbers again.

#include "core/ChoiceLists.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace signals;

TEST (HostValues, AParameterThatIsNotANumberDoesNoLastingHarm)
{
    const auto numParameters = QuillandromeAudioProcessor().getParameters().size();
    const auto input = noise (4800, 2, 0.5f);
    const auto sideChain = gatedNoise (4800, 240);

    for (int index = 0; index < numParameters; ++index)
    {
        ProcessorHarness harness;
        auto& p = harness.processor;
        *p.filter1Parameters.type = (int) FilterType::combPlus;
        *p.filter2Parameters.power = true;
        *p.filter2Parameters.type = (int) FilterType::combMinus;
        *p.envelopeParameters.power = true;
        *p.envelopeParameters.filter1CutoffAmount = 50.0f;
        *p.lfoParameters.power = true;
        *p.lfoParameters.filter2CutoffAmount = 50.0f;
        *p.stepperParameters.power = true;
        *p.stepperParameters.filter1CutoffAmount = 50.0f;
        harness.prepare();
        harness.process (input, &sideChain);

        auto* parameter = p.getParameters()[index];
        SCOPED_TRACE (parameter->getName (100).toStdString());
        const auto value = parameter->getValue();

        parameter->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
        harness.process (input, &sideChain);

        parameter->setValueNotifyingHost (value);
        harness.process (input, &sideChain); // the smoothers' glide back from the bad value
        const auto output = harness.process (input, &sideChain);

        const auto fault = firstFault (output, 2, 0, output.getNumSamples());
        EXPECT_FALSE (fault.has_value()) << *fault;
    }
}
} // namespace
