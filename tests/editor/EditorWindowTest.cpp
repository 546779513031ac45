/*
 * Builds the plug-in's editor without a host and checks its window from outside: size, stacking
 * and bounds of the panels, hit testing, background pixels and refresh timers. The EditorWindow
 * fixture gives each test a fresh processor and editor. The table panelsInOrder is compared index
 * by index with the editor's children, so the order of its rows is part of what is tested, not
 * just their contents.
 */
#include "editor/PluginEditor.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace
{
class EditorWindow : public ::testing::Test
{
protected:
    // The processor must stay declared before the editor: the editor is created from it, and
    // members are destroyed in reverse order, so the editor goes first.
    QuillandromeAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
};

struct PanelPlace
{
    // A reference, because std::type_info cannot be copied; the objects behind typeid last for the
    // whole program.
    const std::type_info& type;
    juce::Rectangle<int> bounds;
};

// Bottom to top: each panel covers the ones before it, the LFO panel before the stepper's.
const std::vector<PanelPlace> panelsInOrder {
    { typeid (InputComponent), { 0, 0, 1224, 272 } },
    { typeid (Filter1Component), { 240, 0, 296, 136 } },
    { typeid (Filter2Component), { 536, 0, 296, 136 } },
    { typeid (OutputComponent), { 832, 0, 184, 136 } },
    { typeid (InformationComponent), { 1016, 0, 208, 136 } },
    { typeid (DetectorComponent), { 0, 136, 112, 136 } },
    { typeid (EnvelopeComponent), { 112, 136, 352, 136 } },
    { typeid (LFOComponent), { 872, 136, 352, 136 } },
    { typeid (StepperComponent), { 464, 136, 408, 136 } },
    { typeid (EnvelopeDestinationsComponent), { 0, 272, 408, 136 } },
    { typeid (StepperDestinationsComponent), { 408, 272, 408, 136 } },
    { typeid (LFODestinationsComponent), { 816, 272, 408, 136 } },
};
} // namespace

TEST_F (EditorWindow, OpensAtItsFixedSizeAndCannotBeResized)
{
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1224, 408));
    EXPECT_FALSE (editor->isResizable());
}

TEST_F (EditorWindow, StacksTheTwelvePanelsInOrderAtTheirBoundsUnderTheTooltipWindow)
{
    const auto& children = editor->getChildren();
    // The extra child is the tooltip window. The check is fatal because the loop below indexes the
    // children by table row.
    ASSERT_EQ (children.size(), (int) panelsInOrder.size() + 1);

    for (size_t i = 0; i < panelsInOrder.size(); ++i)
    {
        SCOPED_TRACE (panelsInOrder[i].type.name());
        auto* child = children[(int) i];
        EXPECT_EQ (typeid (*child), panelsInOrder[i].type);
        EXPECT_EQ (child->getBounds(), panelsInOrder[i].bounds);
        EXPECT_TRUE (child->isVisible());
    }

    // The tooltip window is a hidden child of the editor, not a window on the desktop.
    auto* tooltipWindow = dynamic_cast<juce::TooltipWindow*> (children.getLast());
    ASSERT_NE (tooltipWindow, nullptr);
    EXPECT_FALSE (tooltipWindow->isVisible());
    EXPECT_FALSE (tooltipWindow->isOnDesktop());
}

TEST_F (EditorWindow, PanelsKeepTheirBoundsWhateverTheEditorsSize)
{
    editor->setSize (600, 200);

    for (size_t i = 0; i < panelsInOrder.size(); ++i)
        EXPECT_EQ (editor->getChildren()[(int) i]->getBounds(), panelsInOrder[i].bounds);
}

TEST_F (EditorWindow, ClicksInTheMiddleBandReachThePanelsAboveTheInputPanel)
{
    // JUCE's hit test finds nothing in an invisible component, so without this every point would
    // give null.
    editor->setVisible (true);

    // One point each over the detector, envelope, stepper and LFO panels; the input panel spans
    // all four underneath.
    for (auto point : { juce::Point<int> { 50, 200 }, { 300, 200 }, { 600, 200 }, { 1000, 200 } })
    {
        auto* hit = editor->getComponentAt (point);
        ASSERT_NE (hit, nullptr);
        EXPECT_EQ (dynamic_cast<InputComponent*> (hit), nullptr) << point.toString();
    }
}

// Points where no panel draws: the upper two bands show one grey, the lower band another.
TEST_F (EditorWindow, PaintsTheTwoBackgroundGreys)
{
    // At scale 1.0 a snapshot pixel has the same coordinates as the editor, so y = 271 is the
    // middle band's last row and y = 272 the lower band's first.
    const auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

    for (auto point : { juce::Point<int> { 2, 2 }, { 100, 132 }, { 700, 268 }, { 1220, 271 } })
        EXPECT_EQ (snapshot.getPixelAt (point.x, point.y).getARGB(), 0xff272727u) << point.toString();

    for (auto point : { juce::Point<int> { 2, 272 }, { 300, 404 }, { 1221, 407 } })
        EXPECT_EQ (snapshot.getPixelAt (point.x, point.y).getARGB(), 0xff292929u) << point.toString();
}

TEST_F (EditorWindow, EveryPanelPullsEvery20Milliseconds)
{
    for (auto* child : editor->getChildren())
    {
        // The cast passes over the tooltip window, which is also a child.
        if (auto* panel = dynamic_cast<PanelComponent*> (child))
        {
            EXPECT_EQ (panel->getTimerInterval(), panelRefreshIntervalMs) << typeid (*panel).name();
        }
    }
}
