/*
 * Gives the processor one way to register, save and load parameters of mixed types. Parameters is
 * the interface it loops over; ParameterGroup implements it once by passing a small lambda to the
 * concrete group's forEachParameter. That calls the lambda with each field's real JUCE type, so
 * the compiler picks the matching parameter_state overload. The groups hold only pointers to
 * parameters created beforehand. addParametersTo must run once to pass ownership to the processor,
 * and from then on the pointers stay valid as long as the processor does.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// A section's parameters. Each group holds typed pointers to its parameters in
// identifier order; the processor's JUCE base owns the parameters themselves.
class Parameters
{
public:
    virtual ~Parameters() = default;

    // Hands the group's parameters to the processor, which owns them from then on.
    virtual void addParametersTo (juce::AudioProcessor& processor) = 0;

    // One attribute per parameter, named by its identifier.
    virtual void saveToXml (juce::XmlElement& xml) const = 0;

    // Assigns every parameter from its attribute, or from its state-load default when missing.
    virtual void loadFromXml (const juce::XmlElement& xml) = 0;
};

// How each parameter class goes into and comes out of a saved state.
namespace parameter_state
{
// The overload is picked at compile time from the field's declared type. A field whose class is
// unrelated to these four won't build until it has both a save and a load here.
void save (juce::XmlElement&, const juce::AudioParameterFloat&);
void save (juce::XmlElement&, const juce::AudioParameterBool&);
void save (juce::XmlElement&, const juce::AudioParameterInt&);
void save (juce::XmlElement&, const juce::AudioParameterChoice&);

// Loading turns the const round: the element is only read, and the parameter is written through
// its reference.
void load (const juce::XmlElement&, juce::AudioParameterFloat&);
void load (const juce::XmlElement&, juce::AudioParameterBool&);
void load (const juce::XmlElement&, juce::AudioParameterInt&);
void load (const juce::XmlElement&, juce::AudioParameterChoice&);
} // namespace parameter_state

// Writes the three operations once: a group only lists its fields in forEachParameter.
template <typename Group>
class ParameterGroup : public Parameters
{
public:
    // Call this once per group. A second call would register the same pointers again, and the
    // processor would then own, and later delete, each parameter twice.
    void addParametersTo (juce::AudioProcessor& processor) override
    {
        group().forEachParameter ([&processor] (auto* parameter) { processor.addParameter (parameter); });
    }

    void saveToXml (juce::XmlElement& xml) const override
    {
        // The pointer is dereferenced unchecked, here and in loadFromXml, so a group's constructor
        // must be given non-null pointers.
        group().forEachParameter ([&xml] (auto* parameter) { parameter_state::save (xml, *parameter); });
    }

    void loadFromXml (const juce::XmlElement& xml) override
    {
        // Works through the const group() because only the pointers are const, not the parameters
        // they point to.
        group().forEachParameter ([&xml] (auto* parameter) { parameter_state::load (xml, *parameter); });
    }

private:
    // The cast holds only if Group is the class that derives from ParameterGroup<Group>. A class
    // that passes another group's name as the argument could still compile, but the reference
    // would then point at an object of the wrong type.
    const Group& group() const { return static_cast<const Group&> (*this); }
};

class InputParameters final : public ParameterGroup<InputParameters>
{
public:
    // Arguments follow identifier order. balance and drive have the same type, so swapping them at
    // the call would compile and silently exchange the two controls.
    InputParameters (juce::AudioParameterChoice* mode, juce::AudioParameterFloat* balance, juce::AudioParameterFloat* drive);

    // The pointer is fixed for the group's life while the parameter's value stays changeable
    // through it. Const fields also rule out assigning one group to another.
    juce::AudioParameterChoice* const mode;
    juce::AudioParameterFloat* const balance;
    juce::AudioParameterFloat* const drive;

    // A template can't be virtual, which is why ParameterGroup reaches this through its Group
    // argument instead of an override. fn is called by name and not forwarded, because the same
    // callable is used again for the next field.
    template <typename Fn>
    void forEachParameter (Fn&& fn) const
    {
        // The order of these calls becomes the order of registration, so moving a line changes the
        // parameters' host indexes. A field left out here would be neither registered, saved nor
        // loaded. Saved states don't depend on the order, since attributes are found by
        // identifier.
        fn (mode);
        fn (balance);
        fn (drive);
    }
};

// The two filters' groups: separate classes with the same five fields.
template <int filterNumber>
class FilterParameters final : public ParameterGroup<FilterParameters<filterNumber>>
{
public:
    // filterNumber isn't used in the body. It only makes the two filters distinct types, so one
    // filter's group can't be passed where the other's is expected.
    FilterParameters (juce::AudioParameterBool* power_,
                      juce::AudioParameterChoice* type_,
                      juce::AudioParameterFloat* cutoff_,
                      juce::AudioParameterFloat* resonance_,
                      juce::AudioParameterFloat* gain_)
        : power (power_), type (type_), cutoff (cutoff_), resonance (resonance_), gain (gain_)
    {
    }

    juce::AudioParameterBool* const power;
    juce::AudioParameterChoice* const type;
    juce::AudioParameterFloat* const cutoff;
    juce::AudioParameterFloat* const resonance;
    juce::AudioParameterFloat* const gain;

    template <typename Fn>
    void forEachParameter (Fn&& fn) const
    {
        // Both filters share this order, five identifiers apart: power is "3" in the first and "8"
        // in the second, gain is "7" and "12".
        fn (power);
        fn (type);
        fn (cutoff);
        fn (resonance);
        fn (gain);
    }
};

using Filter1Parameters = FilterParameters<1>;
using Filter2Parameters = FilterParameters<2>;

// Identifiers "13" to "15". All three are floats, so only the argument order ties each one to its
// field.
class OutputParameters final : public ParameterGroup<OutputParameters>
{
public:
    OutputParameters (juce::AudioParameterFloat* pan, juce::AudioParameterFloat* mix, juce::AudioParameterFloat* level);

    juce::AudioParameterFloat* const pan;
    juce::AudioParameterFloat* const mix;
    juce::AudioParameterFloat* const level;

    template <typename Fn>
    void forEachParameter (Fn&& fn) const
    {
        fn (pan);
        fn (mix);
        fn (level);
    }
};

// A group of one, so that the threshold is registered, saved and loaded by the same loops as
// everything else. It stands apart from the envelope, stepper and LFO groups because the processor
// keeps a single threshold per block, not one per source.
class DetectorParameters final : public ParameterGroup<DetectorParameters>
{
public:
    // Explicit, so a bare float parameter pointer can't turn into a group by implicit conversion.
    explicit DetectorParameters (juce::AudioParameterFloat* threshold);

    juce::AudioParameterFloat* const threshold;

    template <typename Fn>
    void forEachParameter (Fn&& fn) const
    {
        fn (threshold);
    }
};

// Identifiers "17" to "30". After power come thirteen float pointers in a row, so the compiler
// can't catch two exchanged arguments. Check a changed call against the field order: attack is
// "19", decay "20", sustain "21", release "22".
class EnvelopeParameters final : public ParameterGroup<EnvelopeParameters>
{
public:
    EnvelopeParameters (juce::AudioParameterBool* power,
                        juce::AudioParameterFloat* sensitivity,
                        juce::AudioParameterFloat* attack,
                        juce::AudioParameterFloat* decay,
                        juce::AudioParameterFloat* sustain,
                        juce::AudioParameterFloat* release,
                        juce::AudioParameterFloat* level,
                        juce::AudioParameterFloat* inputBalanceAmount,
                        juce::AudioParameterFloat* inputDriveAmount,
                        juce::AudioParameterFloat* filter1CutoffAmount,
                        juce::AudioParameterFloat* filter1ResonanceAmount,
                        juce::AudioParameterFloat* filter2CutoffAmount,
                        juce::AudioParameterFloat* filter2ResonanceAmount,
                        juce::AudioParameterFloat* lfoFrequencyAmount);

    juce::AudioParameterBool* const power;
    juce::AudioParameterFloat* const sensitivity;
    juce::AudioParameterFloat* const attack;
    juce::AudioParameterFloat* const decay;
    juce::AudioParameterFloat* const sustain;
    juce::AudioParameterFloat* const release;
    juce::AudioParameterFloat* const level;
    // The seven amounts from here on are what the processor's envelope routes scale the output by.
    // Its Route type takes a pointer to a public member of exactly this type, so changing a
    // field's type or const breaks the route tables.
    juce::AudioParameterFloat* const inputBalanceAmount;
    juce::AudioParameterFloat* const inputDriveAmount;
    juce::AudioParameterFloat* const filter1CutoffAmount;
    juce::AudioParameterFloat* const filter1ResonanceAmount;
    juce::AudioParameterFloat* const filter2CutoffAmount;
    juce::AudioParameterFloat* const filter2ResonanceAmount;
    // Scales the envelope's output into the LFO's frequency, so this amount moves another source
    // and not the audio signal.
    juce::AudioParameterFloat* const lfoFrequencyAmount;

    template <typename Fn>
    void forEachParameter (Fn&& fn) const
    {
        fn (power);
        fn (sensitivity);
        fn (attack);
        fn (decay);
        fn (sustain);
        fn (release);
        fn (level);
        fn (inputBalanceAmount);
        fn (inputDriveAmount);
        fn (filter1CutoffAmount);
        fn (filter1ResonanceAmount);
        fn (filter2CutoffAmount);
        fn (filter2ResonanceAmount);
        fn (lfoFrequencyAmount);
    }
};

class StepperParameters final : public ParameterGroup<StepperParameters>
{
public:
    // Also sizes the processor's per-block copy of the step values. Identifiers "34" and "51" on
    // either side of the steps leave room for sixteen, 35 to 50, so a larger count would run into
    // the next ones.
    static constexpr int numSteps = 16;
    using StepArray = std::array<juce::AudioParameterFloat*, numSteps>;

    StepperParameters (juce::AudioParameterBool* power,
                       juce::AudioParameterFloat* frequency,
                       juce::AudioParameterFloat* glide,
                       juce::AudioParameterInt* numberOfSteps,
                       const StepArray& steps,
                       juce::AudioParameterFloat* level,
                       juce::AudioParameterBool* synchronize,
                       juce::AudioParameterBool* reset,
                       juce::AudioParameterFloat* inputBalanceAmount,
                       juce::AudioParameterFloat* filter1CutoffAmount,
                       juce::AudioParameterFloat* filter1ResonanceAmount,
                       juce::AudioParameterFloat* filter1GainAmount,
                       juce::AudioParameterFloat* filter2CutoffAmount,
                       juce::AudioParameterFloat* filter2ResonanceAmount,
                       juce::AudioParameterFloat* filter2GainAmount);

    juce::AudioParameterBool* const power;
    juce::AudioParameterFloat* const frequency;
    juce::AudioParameterFloat* const glide;
    juce::AudioParameterInt* const numberOfSteps;
    // A copy of the array passed in, so the caller's array may be temporary; the parameters
    // themselves aren't copied.
    const StepArray steps;
    juce::AudioParameterFloat* const level;
    juce::AudioParameterBool* const synchronize;
    juce::AudioParameterBool* const reset;
    // Seven amounts again, matching routesPerSource. The stepper reaches both filter gains, which
    // the other two sources don't, and has no amount for drive.
    juce::AudioParameterFloat* const inputBalanceAmount;
    juce::AudioParameterFloat* const filter1CutoffAmount;
    juce::AudioParameterFloat* const filter1ResonanceAmount;
    juce::AudioParameterFloat* const filter1GainAmount;
    juce::AudioParameterFloat* const filter2CutoffAmount;
    juce::AudioParameterFloat* const filter2ResonanceAmount;
    juce::AudioParameterFloat* const filter2GainAmount;

    template <typename Fn>
    void forEachParameter (Fn&& fn) const
    {
        fn (power);
        fn (frequency);
        fn (glide);
        fn (numberOfSteps);
        // The steps are passed one at a time because the callbacks accept a pointer, not an array.
        // All sixteen are registered and saved whatever numberOfSteps is set to, so steps not in
        // use keep their values.
        for (auto* step : steps)
            fn (step);
        fn (level);
        fn (synchronize);
        fn (reset);
        fn (inputBalanceAmount);
        fn (filter1CutoffAmount);
        fn (filter1ResonanceAmount);
        fn (filter1GainAmount);
        fn (filter2CutoffAmount);
        fn (filter2ResonanceAmount);
        fn (filter2GainAmount);
    }
};

// Identifiers "62" to "78", seventeen in all. Bool and choice pointers between the floats let the
// compiler catch some misplaced arguments, but not a swap within a run of floats such as
// pulsewidth, frequency, fadeIn and level.
class LFOParameters final : public ParameterGroup<LFOParameters>
{
public:
    LFOParameters (juce::AudioParameterBool* power,
                   juce::AudioParameterChoice* waveform,
                   juce::AudioParameterFloat* pulsewidth,
                   juce::AudioParameterFloat* frequency,
                   juce::AudioParameterFloat* fadeIn,
                   juce::AudioParameterFloat* level,
                   juce::AudioParameterBool* synchronize,
                   juce::AudioParameterBool* reset,
                   juce::AudioParameterFloat* resetPoint,
                   juce::AudioParameterChoice* amplitudeType,
                   juce::AudioParameterFloat* inputBalanceAmount,
                   juce::AudioParameterFloat* inputDriveAmount,
                   juce::AudioParameterFloat* filter1CutoffAmount,
                   juce::AudioParameterFloat* filter1ResonanceAmount,
                   juce::AudioParameterFloat* filter2CutoffAmount,
                   juce::AudioParameterFloat* filter2ResonanceAmount,
                   juce::AudioParameterFloat* envelopeLevelAmount);

    juce::AudioParameterBool* const power;
    juce::AudioParameterChoice* const waveform;
    juce::AudioParameterFloat* const pulsewidth;
    juce::AudioParameterFloat* const frequency;
    juce::AudioParameterFloat* const fadeIn;
    juce::AudioParameterFloat* const level;
    juce::AudioParameterBool* const synchronize;
    juce::AudioParameterBool* const reset;
    juce::AudioParameterFloat* const resetPoint;
    juce::AudioParameterChoice* const amplitudeType;
    juce::AudioParameterFloat* const inputBalanceAmount;
    juce::AudioParameterFloat* const inputDriveAmount;
    juce::AudioParameterFloat* const filter1CutoffAmount;
    juce::AudioParameterFloat* const filter1ResonanceAmount;
    juce::AudioParameterFloat* const filter2CutoffAmount;
    juce::AudioParameterFloat* const filter2ResonanceAmount;
    // The counterpart of the envelope's lfoFrequencyAmount: it scales the LFO's output into the
    // envelope's level, so the two sources can modulate each other.
    juce::AudioParameterFloat* const envelopeLevelAmount;

    template <typename Fn>
    void forEachParameter (Fn&& fn) const
    {
        fn (power);
        fn (waveform);
        fn (pulsewidth);
        fn (frequency);
        fn (fadeIn);
        fn (level);
        fn (synchronize);
        fn (reset);
        fn (resetPoint);
        fn (amplitudeType);
        fn (inputBalanceAmount);
        fn (inputDriveAmount);
        fn (filter1CutoffAmount);
        fn (filter1ResonanceAmount);
        fn (filter2CutoffAmount);
        fn (filter2ResonanceAmount);
        fn (envelopeLevelAmount);
    }
};
