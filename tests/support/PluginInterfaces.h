#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <pluginterfaces/base/smartpointer.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <public.sdk/source/common/memorystream.h>

// The plug-in's own VST 3 interfaces behind a hosted instance, for the calls that hosts make
// and JUCE's hosting does not: state on a thread of the host's choosing, a second activation,
// a new processing setup while active.
struct PluginInterfaces
{
    explicit PluginInterfaces (juce::AudioPluginInstance& instance)
    {
        struct Visitor final : juce::ExtensionsVisitor
        {
            void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
            Steinberg::Vst::IComponent* component = nullptr;
        } visitor;

        instance.getExtensions (visitor);
        component = visitor.component;

        Steinberg::Vst::IAudioProcessor* audioProcessor = nullptr;

        if (component != nullptr
            && component->queryInterface (Steinberg::Vst::IAudioProcessor::iid, reinterpret_cast<void**> (&audioProcessor)) == Steinberg::kResultOk)
            processor = Steinberg::owned (audioProcessor);
    }

    bool isComplete() const { return component != nullptr && processor != nullptr; }

    // The component's state, as a host stores it in its project.
    juce::MemoryBlock getState() const
    {
        Steinberg::IPtr<Steinberg::MemoryStream> stream = Steinberg::owned (new Steinberg::MemoryStream());

        if (component->getState (stream) != Steinberg::kResultOk)
            return {};

        return { stream->getData(), (size_t) stream->getSize() };
    }

    bool setState (const juce::MemoryBlock& state) const
    {
        Steinberg::IPtr<Steinberg::MemoryStream> stream = Steinberg::owned (new Steinberg::MemoryStream());
        Steinberg::int32 written = 0;
        stream->write (const_cast<void*> (state.getData()), (Steinberg::int32) state.getSize(), &written);
        stream->seek (0, Steinberg::IBStream::kIBSeekSet, nullptr);
        return component->setState (stream) == Steinberg::kResultOk;
    }

    Steinberg::Vst::IComponent* component = nullptr; // owned by the instance
    Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processor;
};
