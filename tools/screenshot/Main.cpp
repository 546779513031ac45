// Renders the editor of a fresh processor into a PNG file, for the README. Needs a display;
// on a machine without one run it under xvfb-run.
//
//     quillandrome-screenshot docs/editor.png

#include "core/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: quillandrome-screenshot OUTPUT.png\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;

    const juce::File output { juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]) };
    bool written = false;
    {
        QuillandromeAudioProcessor processor;
        std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };

        // Each panel pulls once, as its first timer tick would.
        for (auto* child : editor->getChildren())
            if (auto* timer = dynamic_cast<juce::Timer*> (child))
                timer->timerCallback();

        const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

        output.deleteFile();
        juce::FileOutputStream stream { output };
        written = stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
    }

    if (! written)
    {
        std::cerr << "quillandrome-screenshot: cannot write " << output.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
