#include "host/PluginHost.h"
#include "support/AudioThread.h"
#include "support/HostedSession.h"
#include "support/PluginInterfaces.h"

#include <gtest/gtest.h>

namespace host = quillandrome::host;

// The editor as a host sees it: created through the plug-in's VST 3 view, shown in a window
// of the host's own, run for a moment, closed; twenty times on one instance.
TEST (EditorThroughTheBundle, OpensAndClosesTwentyTimes)
{
    auto loaded = host::loadBundle (host::defaultBundle(), 48000.0, 512);
    ASSERT_NE (loaded.instance, nullptr) << loaded.error;
    ASSERT_TRUE (loaded.instance->hasEditor());

    for (int i = 0; i < 20; ++i)
    {
        SCOPED_TRACE (i);
        std::unique_ptr<juce::AudioProcessorEditor> editor { loaded.instance->createEditorIfNeeded() };
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 1224);
        EXPECT_EQ (editor->getHeight(), 408);

        editor->addToDesktop (0);
        editor->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (60);
    }

    loaded.instance.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

namespace
{
std::unique_ptr<juce::AudioProcessorEditor> showEditor (juce::AudioPluginInstance& plugin)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor { plugin.createEditorIfNeeded() };

    if (editor != nullptr)
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    return editor;
}
} // namespace

// The host automates while the editor's panels pull every 20 ms: the host's values reach the
// processor, and the panels never write back what they showed before.
TEST (EditorThroughTheBundle, HostEditsReachTheProcessorWhileTheEditorIsOpen)
{
    HostedSession session (48000.0, 512);
    ASSERT_TRUE (session.isLoaded());
    auto editor = showEditor (*session.plugin);
    ASSERT_NE (editor, nullptr);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (60);

    // clang-format off
    const std::vector<std::pair<const char*, const char*>> edits {
        { "2", "12" }, { "4", "Peak 12dB" }, { "5", "440" }, { "7", "-6" }, { "8", "1" },
        { "13", "-0.5" }, { "15", "-12" }, { "16", "-40" }, { "26", "50" }, { "57", "25" }, { "78", "75" } };
    // clang-format on

    for (const auto& [id, text] : edits)
        ASSERT_TRUE (host::setParameterFromText (*session.plugin, id, text)) << id;

    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    session.process (signals::noise (512, 2), nullptr, 512);

    const auto saved = PluginInterfaces (*session.plugin).getState();
    const auto state = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (state, nullptr);

    for (const auto& [id, text] : edits)
    {
        auto* parameter = host::findParameter (*session.plugin, id);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getCurrentValueAsText(), parameter->getText (parameter->getValueForText (text), 1024)) << id;
        EXPECT_TRUE (state->hasAttribute (id));
    }

    EXPECT_NEAR (state->getDoubleAttribute ("5"), 440.0, 0.01);
    EXPECT_EQ (state->getIntAttribute ("4"), 8);
    EXPECT_NEAR (state->getDoubleAttribute ("78"), 75.0, 0.001);
}

// Opening and closing the editor never disturbs a host's audio thread.
TEST (EditorThroughTheBundle, OpensAndClosesWhileAudioIsProcessedOnAnotherThread)
{
    HostedSession session (48000.0, 256);
    ASSERT_TRUE (session.isLoaded());
    ASSERT_TRUE (session.reconfigure (2, 2, 256));

    {
        AudioThread audio (*session.plugin, 256, 91);

        for (int i = 0; i < 10; ++i)
        {
            SCOPED_TRACE (i);
            auto editor = showEditor (*session.plugin);
            ASSERT_NE (editor, nullptr);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
            audio.waitForBlocks (4);
        }
    }

    const auto output = session.process (signals::noise (1024, 2), nullptr, 256);
    EXPECT_EQ (signals::firstFault (output, 2, 0, 1024), std::nullopt);
}
