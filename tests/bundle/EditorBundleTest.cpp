#include "host/PluginHost.h"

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
