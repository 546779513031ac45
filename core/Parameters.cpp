/*
 * Bundles parameter pointers into groups and moves parameter values to and from XML. The group
 * constructors only store the pointers they are given. In parameter_state, each parameter is one
 * attribute named by its identifier, holding its plain value and not the normalised 0 to 1.
 * Loading falls back to the table's state-load default when the attribute is missing, and numbers
 * read for float and integer parameters are also checked for being finite and clamped to the range
 * before they are converted.
 */
#include "core/Parameters.h"

#include "core/ParameterTable.h"

#include <cmath>
#include <limits>

// The arguments follow the order of the table's rows "0" to "2", as those of the larger groups
// below follow theirs.
InputParameters::InputParameters (juce::AudioParameterChoice* mode_,
                                  juce::AudioParameterFloat* balance_,
                                  juce::AudioParameterFloat* drive_)
    : mode (mode_), balance (balance_), drive (drive_)
{
}

OutputParameters::OutputParameters (juce::AudioParameterFloat* pan_,
                                    juce::AudioParameterFloat* mix_,
                                    juce::AudioParameterFloat* level_)
    : pan (pan_), mix (mix_), level (level_)
{
}

DetectorParameters::DetectorParameters (juce::AudioParameterFloat* threshold_) : threshold (threshold_) {}

// Follows rows "17" to "30". Thirteen arguments in a row have the same type, so the compiler will
// not notice two that are swapped; check a call against the table's order.
EnvelopeParameters::EnvelopeParameters (juce::AudioParameterBool* power_,
                                        juce::AudioParameterFloat* sensitivity_,
                                        juce::AudioParameterFloat* attack_,
                                        juce::AudioParameterFloat* decay_,
                                        juce::AudioParameterFloat* sustain_,
                                        juce::AudioParameterFloat* release_,
                                        juce::AudioParameterFloat* level_,
                                        juce::AudioParameterFloat* inputBalanceAmount_,
                                        juce::AudioParameterFloat* inputDriveAmount_,
                                        juce::AudioParameterFloat* filter1CutoffAmount_,
                                        juce::AudioParameterFloat* filter1ResonanceAmount_,
                                        juce::AudioParameterFloat* filter2CutoffAmount_,
                                        juce::AudioParameterFloat* filter2ResonanceAmount_,
                                        juce::AudioParameterFloat* lfoFrequencyAmount_)
    : power (power_),
      sensitivity (sensitivity_),
      attack (attack_),
      decay (decay_),
      sustain (sustain_),
      release (release_),
      level (level_),
      inputBalanceAmount (inputBalanceAmount_),
      inputDriveAmount (inputDriveAmount_),
      filter1CutoffAmount (filter1CutoffAmount_),
      filter1ResonanceAmount (filter1ResonanceAmount_),
      filter2CutoffAmount (filter2CutoffAmount_),
      filter2ResonanceAmount (filter2ResonanceAmount_),
      lfoFrequencyAmount (lfoFrequencyAmount_)
{
}

// Follows rows "31" to "60", with the sixteen steps "35" to "50" passed as one array between the
// number of steps and the level. This group has amounts for the filters' gains, which the envelope
// and the LFO lack, and none for the drive.
StepperParameters::StepperParameters (juce::AudioParameterBool* power_,
                                      juce::AudioParameterFloat* frequency_,
                                      juce::AudioParameterFloat* glide_,
                                      juce::AudioParameterInt* numberOfSteps_,
                                      const StepArray& steps_,
                                      juce::AudioParameterFloat* level_,
                                      juce::AudioParameterBool* synchronize_,
                                      juce::AudioParameterBool* reset_,
                                      juce::AudioParameterFloat* inputBalanceAmount_,
                                      juce::AudioParameterFloat* filter1CutoffAmount_,
                                      juce::AudioParameterFloat* filter1ResonanceAmount_,
                                      juce::AudioParameterFloat* filter1GainAmount_,
                                      juce::AudioParameterFloat* filter2CutoffAmount_,
                                      juce::AudioParameterFloat* filter2ResonanceAmount_,
                                      juce::AudioParameterFloat* filter2GainAmount_)
    : power (power_),
      frequency (frequency_),
      glide (glide_),
      numberOfSteps (numberOfSteps_),
      steps (steps_),
      level (level_),
      synchronize (synchronize_),
      reset (reset_),
      inputBalanceAmount (inputBalanceAmount_),
      filter1CutoffAmount (filter1CutoffAmount_),
      filter1ResonanceAmount (filter1ResonanceAmount_),
      filter1GainAmount (filter1GainAmount_),
      filter2CutoffAmount (filter2CutoffAmount_),
      filter2ResonanceAmount (filter2ResonanceAmount_),
      filter2GainAmount (filter2GainAmount_)
{
}

// Follows rows "62" to "78". The last amount aims at the envelope's level while the envelope has
// one for the LFO's frequency, so the two sources can modulate each other.
LFOParameters::LFOParameters (juce::AudioParameterBool* power_,
                              juce::AudioParameterChoice* waveform_,
                              juce::AudioParameterFloat* pulsewidth_,
                              juce::AudioParameterFloat* frequency_,
                              juce::AudioParameterFloat* fadeIn_,
                              juce::AudioParameterFloat* level_,
                              juce::AudioParameterBool* synchronize_,
                              juce::AudioParameterBool* reset_,
                              juce::AudioParameterFloat* resetPoint_,
                              juce::AudioParameterChoice* amplitudeType_,
                              juce::AudioParameterFloat* inputBalanceAmount_,
                              juce::AudioParameterFloat* inputDriveAmount_,
                              juce::AudioParameterFloat* filter1CutoffAmount_,
                              juce::AudioParameterFloat* filter1ResonanceAmount_,
                              juce::AudioParameterFloat* filter2CutoffAmount_,
                              juce::AudioParameterFloat* filter2ResonanceAmount_,
                              juce::AudioParameterFloat* envelopeLevelAmount_)
    : power (power_),
      waveform (waveform_),
      pulsewidth (pulsewidth_),
      frequency (frequency_),
      fadeIn (fadeIn_),
      level (level_),
      synchronize (synchronize_),
      reset (reset_),
      resetPoint (resetPoint_),
      amplitudeType (amplitudeType_),
      inputBalanceAmount (inputBalanceAmount_),
      inputDriveAmount (inputDriveAmount_),
      filter1CutoffAmount (filter1CutoffAmount_),
      filter1ResonanceAmount (filter1ResonanceAmount_),
      filter2CutoffAmount (filter2CutoffAmount_),
      filter2ResonanceAmount (filter2ResonanceAmount_),
      envelopeLevelAmount (envelopeLevelAmount_)
{
}

//==============================================================================
namespace parameter_state
{
namespace
{
    // Saving and loading both take the name from here, which keeps them in step: the cutoff of
    // filter 1 is written to and read from the attribute "5".
    juce::Identifier attributeName (const juce::RangedAudioParameter& parameter)
    {
        return parameter.getParameterID();
    }

    // The value for a parameter that a state lacks, which may differ from its factory default. A
    // parameter without a row trips the assertion in debug builds and gets 0 otherwise.
    float stateLoadDefault (const juce::RangedAudioParameter& parameter)
    {
        const auto* row = findParameterInfo (parameter.getParameterID().toStdString());
        jassert (row != nullptr);
        return row != nullptr ? row->stateLoadDefault : 0.0f;
    }

    // JUCE's decimal reader, except where it would gather an exponent of ten digits or more in
    // an int that overflows (undefined behaviour): such an exponent gives infinity or zero, as
    // the reader gives for any exponent beyond a double's range.
    double readDouble (const juce::String& text)
    {
        // This pointer only scans ahead to measure the exponent. The text itself stays whole for
        // JUCE's reader at the end.
        auto p = text.getCharPointer().findEndOfWhitespace();
        // Noted before the sign is skipped, because the early return below has to apply it.
        const auto negative = *p == '-';

        if (*p == '-' || *p == '+')
            ++p;

        // Only whether there are any digits matters: an "e" with no digit before it does not start
        // an exponent.
        auto mantissaDigits = 0;

        // Accepts digits with at most one point among them, so "1.2.3" stops at its second point.
        for (auto point = false;; ++p)
        {
            if (p.isDigit())
                ++mantissaDigits;
            else if (*p == '.' && ! point)
                point = true;
            else
                break;
        }

        if (mantissaDigits > 0 && (*p == 'e' || *p == 'E'))
        {
            // Steps over the "e" first and then looks at the character after it, which may be a
            // sign.
            const auto negativeExponent = *++p == '-';

            if (*p == '-' || *p == '+')
                ++p;

            // Leading zeros add nothing to the exponent and must not count as digits:
            // "1e0000000005" has one exponent digit and goes on to the normal reader.
            while (*p == '0')
                ++p;

            auto exponentDigits = 0;

            for (; p.isDigit(); ++p)
                ++exponentDigits;

            // Nine digits reach at most 999999999, which fits an int; ten can exceed its limit of
            // 2147483647. With the leading zeros gone, ten digits mean at least 1000000000, far
            // past a double's largest decimal exponent of 308.
            if (exponentDigits >= 10)
            {
                // "1e9999999999" becomes infinity, which readNumber turns into nullopt, so the
                // default applies. "1e-9999999999" becomes 0, which is an ordinary value and is
                // kept.
                const auto magnitude = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
                return negative ? -magnitude : magnitude;
            }
        }

        return text.getDoubleValue();
    }

    // A number read from a state, or nullopt where the state holds no usable number:
    // a missing attribute, or one that reads as NaN or infinity.
    std::optional<double> readNumber (const juce::XmlElement& xml, const juce::RangedAudioParameter& parameter)
    {
        const auto name = attributeName (parameter);

        // Asked first because a missing attribute would otherwise come back as empty text, read as
        // 0, and pass for a stored zero.
        if (! xml.hasAttribute (name.toString()))
            return std::nullopt;

        const auto value = readDouble (xml.getStringAttribute (name));
        // NaN has to stop here, as clamping relies on comparisons, which are all false for NaN.
        return std::isfinite (value) ? std::optional<double> (value) : std::nullopt;
    }

    // Clamping in double first keeps huge values out of the float and int conversions;
    // the parameter clamps to the same range anyway.
    double clampToRange (double value, const juce::RangedAudioParameter& parameter)
    {
        const auto& range = parameter.getNormalisableRange();
        // A stored "1e300" for a cutoff becomes 20000 here, which the callers can then narrow to
        // float.
        return juce::jlimit ((double) range.start, (double) range.end, value);
    }
} // namespace

void save (juce::XmlElement& xml, const juce::AudioParameterFloat& parameter)
{
    // get() gives the value in the parameter's own unit, such as Hz, so the range or skew can
    // change without shifting what a saved number means.
    xml.setAttribute (attributeName (parameter), (double) parameter.get());
}

void save (juce::XmlElement& xml, const juce::AudioParameterBool& parameter)
{
    xml.setAttribute (attributeName (parameter), parameter.get() ? 1 : 0);
}

void save (juce::XmlElement& xml, const juce::AudioParameterInt& parameter)
{
    // Written as a double, like the float parameters, and read back by the same readNumber.
    xml.setAttribute (attributeName (parameter), (double) parameter.get());
}

void save (juce::XmlElement& xml, const juce::AudioParameterChoice& parameter)
{
    // Written as an integer index, which the choice overload of load reads back with
    // getIntAttribute.
    xml.setAttribute (attributeName (parameter), parameter.getIndex());
}

void load (const juce::XmlElement& xml, juce::AudioParameterFloat& parameter)
{
    // The default replaces a missing number as well as one that is not finite. A state without
    // "21" therefore sets the sustain to 0, not to its factory default of 1.
    const auto value = readNumber (xml, parameter).value_or (stateLoadDefault (parameter));
    // parameter is a reference to the JUCE object, so this assignment sets its value and tells the
    // host when it changes. The clamp must come before the cast to float.
    parameter = (float) clampToRange (value, parameter);
}

void load (const juce::XmlElement& xml, juce::AudioParameterBool& parameter)
{
    // The table's float becomes the integer that the attribute would have held: a state without
    // "8" gives 1, which turns filter 2 on.
    const auto fallback = stateLoadDefault (parameter) >= 0.5f ? 1 : 0;
    // Any integer other than 0 counts as on, not just the 1 that save writes.
    parameter = xml.getIntAttribute (attributeName (parameter), fallback) != 0;
}

void load (const juce::XmlElement& xml, juce::AudioParameterInt& parameter)
{
    const auto value = readNumber (xml, parameter).value_or (stateLoadDefault (parameter));
    // Clamping comes first, so a stored 20 steps becomes 16 and 0 becomes 1. The cast to int drops
    // the fraction, so 7.9 gives 7. Going through float first rounds away tiny errors: 7.99999999
    // becomes 8 as a float and stays 8, where a direct cast from double would give 7.
    parameter = (int) (float) clampToRange (value, parameter);
}

void load (const juce::XmlElement& xml, juce::AudioParameterChoice& parameter)
{
    // The default is an index held as a float: a state without "63" gives 1, the triangle
    // waveform.
    const auto fallback = juce::roundToInt (stateLoadDefault (parameter));
    // There is no clampToRange here: the index goes to the parameter as an integer, and JUCE's own
    // conversion limits it to the list.
    parameter = xml.getIntAttribute (attributeName (parameter), fallback);
}
} // namespace parameter_state
