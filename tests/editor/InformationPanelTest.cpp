#include "PanelTestSupport.h"

#include "core/ParameterTable.h"
#include "support/ParameterSweeps.h"
#include "support/ProcessorHarness.h"

#include <map>
#include <vector>

// The information panel: the host tempo, ">> Init" and the about box.

namespace
{
using editor_test::childAt;

// The parameter changes and display refreshes the processor hands on to the host, in order.
class HostRecorder final : public juce::AudioProcessorListener
{
public:
    // Listens from construction to destruction. The processor is held by reference and has to
    // outlive the recorder, whose destructor still calls it.
    explicit HostRecorder (juce::AudioProcessor& processorToWatch) : processor (processorToWatch) { processor.addListener (this); }
    ~HostRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float) override
    {
        events.push_back (parameterIndex);
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        // Other kinds of change, such as a new latency, are dropped, so the marker stands for a
        // program refresh alone.
        if (details.programChanged)
            events.push_back (programChange);
    }

    void clear() { events.clear(); }

    // Parameter indices start at 0, so -1 cannot be mistaken for one of them.
    static constexpr int programChange = -1;
    // One list for both kinds of event, so that a test can tell whether the refresh came after the
    // last parameter.
    std::vector<int> events;

private:
    juce::AudioProcessor& processor;
};

class InformationPanel : public editor_test::EditorFixture
{
protected:
    juce::Component& panel() { return panelOfType (typeid (InformationComponent)); }

    juce::Label& tempoLabel() { return *childAt<juce::Label> (panel(), { 94, 25, 110, 16 }); }
    juce::TextButton& initButton() { return *childAt<juce::TextButton> (panel(), { 144, 44, 56, 18 }); }
    juce::DrawableButton& aboutButton() { return *childAt<juce::DrawableButton> (panel(), { 182, 110, 18, 18 }); }

    // Blocks of the processor with the host's play head at this tempo.
    void processAt (double bpm, int numBlocks)
    {
        constexpr double rate = 48000.0;
        constexpr int blockSize = 512;

        ProcessorHarness::Transport transport;
        transport.bpm = bpm;
        processor.setPlayHead (&transport);
        processor.setRateAndBufferSizeDetails (rate, blockSize);
        processor.prepareToPlay (rate, blockSize);

        juce::AudioBuffer<float> buffer (processor.getTotalNumInputChannels(), blockSize);
        juce::MidiBuffer midi;

        for (int i = 0; i < numBlocks; ++i)
        {
            // processBlock writes its output into the same buffer, so it is cleared again to give
            // each block silent input.
            buffer.clear();
            processor.processBlock (buffer, midi);
        }

        // The transport is local to this method; the processor must let go of it before it goes
        // out of scope.
        processor.setPlayHead (nullptr);
    }

    void pressInit()
    {
        // triggerClick only posts a message. The button's handler runs when the queue is
        // dispatched, so a caller can read the result as soon as pressInit returns.
        initButton().triggerClick();
        editor_test::dispatchPendingMessages();
    }

    // The parameters in the order ">> Init" writes them: host order, but in the LFO group
    // the reset point ("70") and the amplitude type ("71") before synchronise ("68") and reset ("69").
    std::vector<int> initOrder()
    {
        std::vector<int> order;

        for (const auto& row : parameterTable)
            order.push_back (indexOf (row.id));

        const auto at = [&] (const char* id) { return std::find (order.begin(), order.end(), indexOf (id)); };
        // Rotates the stretch from "68" up to but not including "72" so that "70" comes first: 68,
        // 69, 70, 71 becomes 70, 71, 68, 69. This relies on the table listing these ids next to
        // each other.
        std::rotate (at ("68"), at ("70"), at ("72"));
        return order;
    }

    int indexOf (std::string_view id) { return parameter (juce::String (id.data(), id.size())).getParameterIndex(); }

    // Takes the default from the table rather than from the parameter, so the two are compared
    // independently. The id must be in the table, as the result is dereferenced at once.
    static float factoryDefault (const juce::RangedAudioParameter& p) { return findParameterInfo (p.paramID.toRawUTF8())->factoryDefault; }

    // The table's default as the parameter's assignment operator stores it: a skewed range
    // can move it by a rounding step on its way through the host's 0-to-1 value (51.73 Hz).
    static void expectFactoryDefault (const juce::RangedAudioParameter& p)
    {
        const auto value = p.convertFrom0to1 (p.getValue());
        const auto expected = factoryDefault (p);
        // The first check demands the same rounding as a trip through the 0-to-1 value. The second
        // allows a few units in the last place against the table's own number, so that trip cannot
        // hide a larger shift.
        EXPECT_EQ (value, p.convertFrom0to1 (p.convertTo0to1 (expected))) << p.name;
        EXPECT_FLOAT_EQ (value, expected) << p.name;
    }

    // A member of the derived fixture, so it is created after the base's processor and destroyed
    // before it, as removeListener needs.
    HostRecorder host { processor };
};

//==============================================================================
TEST_F (InformationPanel, StacksItsLabelsAndButtonsAtTheirBounds)
{
    auto& p = panel();
    // Makes the fixed indices below valid: 0 to 2 are the labels, 3 is the reset button and 4 the
    // about button.
    ASSERT_EQ (p.getNumChildComponents(), 5);
    editor_test::paintedLines (p); // the first paint sets the shared label colour

    struct ExpectedLabel
    {
        juce::Rectangle<int> bounds;
        const char* text;
        float fontHeight;
    };

    const ExpectedLabel labels[] { { { 94, 25, 110, 16 }, "0.00 BPM", 10.5f },
                                   { { 6, 70, 198, 16 }, "Infinite Impulse Response Filters", 12.0f },
                                   { { 72, 86, 128, 24 }, "Quillandrome", 18.0f } };

    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (labels[i].text);
        auto* label = dynamic_cast<juce::Label*> (p.getChildComponent (i));
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (dynamic_cast<CustomLabel*> (label), nullptr) << "plain labels, without hover";
        EXPECT_EQ (label->getBounds(), labels[i].bounds);
        EXPECT_EQ (label->getText(), labels[i].text);
        EXPECT_EQ (label->getFont().getHeight(), labels[i].fontHeight);
        EXPECT_EQ (label->getJustificationType(), juce::Justification::centredRight);
        EXPECT_FALSE (label->isEditable());
        EXPECT_FALSE (label->isColourSpecified (juce::Label::textColourId));
        // The label has no colour of its own, so this grey comes from the shared look-and-feel.
        // That is why the panel had to be painted first.
        EXPECT_EQ (label->findColour (juce::Label::textColourId).getARGB(), 0xff9f9f9fu);
    }

    auto* init = dynamic_cast<juce::TextButton*> (p.getChildComponent (3));
    ASSERT_NE (init, nullptr);
    EXPECT_EQ (init->getBounds(), juce::Rectangle<int> (144, 44, 56, 18));
    EXPECT_EQ (init->getButtonText(), ">> Init");
    // The values are in ARGB order. The leading 01 is an alpha of 1 in 255, so the face of the
    // button is all but invisible.
    EXPECT_EQ (init->findColour (juce::TextButton::buttonColourId).getARGB(), 0x01000100u);
    EXPECT_EQ (init->findColour (juce::TextButton::textColourOffId).getARGB(), 0xff9f9f9fu);
    EXPECT_FALSE (init->getClickingTogglesState());

    auto* about = dynamic_cast<juce::DrawableButton*> (p.getChildComponent (4));
    ASSERT_NE (about, nullptr);
    EXPECT_EQ (about->getBounds(), juce::Rectangle<int> (182, 110, 18, 18));
    EXPECT_EQ (about->getStyle(), juce::DrawableButton::ImageFitted);
    EXPECT_FALSE (about->getClickingTogglesState());
}

// The glyph lies under a dim veil, and under a bright one while the pointer is over it.
TEST_F (InformationPanel, TheAboutGlyphBrightensUnderThePointer)
{
    auto& about = aboutButton();
    auto* normal = dynamic_cast<juce::DrawableImage*> (about.getNormalImage());
    auto* over = dynamic_cast<juce::DrawableImage*> (about.getOverImage());
    ASSERT_NE (normal, nullptr);
    ASSERT_NE (over, nullptr);

    EXPECT_EQ (normal->getOverlayColour(), juce::Colours::white.withAlpha (0.4f));
    EXPECT_EQ (over->getOverlayColour(), juce::Colours::white.withAlpha (0.8f));
    // An image that failed to load could still carry both overlay colours, so the picture itself
    // is checked too.
    EXPECT_TRUE (normal->getImage().isValid());
}

TEST_F (InformationPanel, ButtonsHaveTheirTooltips)
{
    EXPECT_EQ (initButton().getTooltip(), "Restore state to factory default.");
    EXPECT_EQ (aboutButton().getTooltip(), "About Quillandrome ...");
}

TEST_F (InformationPanel, DrawsNoLines)
{
    const auto image = editor_test::paintedLines (panel());

    // The assertion ends the test at the first painted pixel instead of reporting each one.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
}

//==============================================================================
TEST_F (InformationPanel, ShowsTheHostTempoWithinOneTick)
{
    EXPECT_EQ (tempoLabel().getText(), "0.00 BPM") << "before the host has reported a tempo";

    struct Step
    {
        double bpm;
        const char* text;
    };

    for (const auto& step : { Step { 128.5, "128.50 BPM" }, Step { 120.0, "120.00 BPM" }, Step { 96.0, "96.00 BPM" } })
    {
        // processAt has removed the play head by the time it returns, so the label shows the tempo
        // the processor kept from its last block.
        processAt (step.bpm, 2);
        tick();
        EXPECT_EQ (tempoLabel().getText(), step.text);
    }

    // The tempo is for display and is no parameter, so showing it must not look like an edit to
    // the host.
    EXPECT_EQ (hostNotifications.count, 0);
}

//==============================================================================
// Random edits of all 78 parameters: ">> Init" puts back the table's defaults exactly and
// tells the host of each parameter it changes, once, in its order, then refreshes the host.
TEST_F (InformationPanel, InitRestoresTheFactoryDefaultsAndTellsTheHostOfEveryChange)
{
    // A fixed seed gives the same edits in each run, so a failing round can be repeated.
    juce::Random random (1301);

    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        parameter_sweeps::setEveryParameter (processor, round % 2 == 0 ? parameter_sweeps::Setting::random : parameter_sweeps::Setting::randomExtreme, random);

        std::vector<int> expected;

        // The expected log is worked out before the press, while the edited values are still there
        // to be compared with the defaults.
        for (const auto index : initOrder())
        {
            const auto& p = dynamic_cast<juce::RangedAudioParameter&> (*processor.getParameters()[index]);

            // An exact comparison would list a parameter that sits a rounding step away from its
            // default, although the reset has nothing to change there.
            if (! juce::approximatelyEqual (p.convertFrom0to1 (p.getValue()), factoryDefault (p)))
                expected.push_back (index);
        }

        expected.push_back (HostRecorder::programChange);
        // The list includes the refresh, so more than 20 entries means at least 20 parameters away
        // from their defaults.
        ASSERT_GT (expected.size(), 20u) << "random edits that change too little to tell";

        // The random edits were logged as well; without this they would stand before the events of
        // the reset.
        host.clear();
        pressInit();
        EXPECT_EQ (host.events, expected);

        for (const auto& row : parameterTable)
            expectFactoryDefault (parameter (juce::String (row.id.data(), row.id.size())));
    }
}

TEST_F (InformationPanel, InitAtTheDefaultsChangesNothingButStillRefreshesTheHost)
{
    // The first press starts from a fresh processor, the second from the state a reset leaves.
    // Neither may report a parameter.
    for (int press = 0; press < 2; ++press)
    {
        host.clear();
        pressInit();
        EXPECT_EQ (host.events, std::vector<int> { HostRecorder::programChange });
    }

    // The switches whose defaults differ: filter 1 on, filter 2 off; 16 steps; both frequencies.
    *processor.filter1Parameters.power = false;
    *processor.filter2Parameters.power = true;
    *processor.stepperParameters.numberOfSteps = 3;
    *processor.stepperParameters.frequency = 2.0f;
    *processor.lfoParameters.frequency = 90.0f;
    *processor.lfoParameters.waveform = 0;

    host.clear();
    pressInit();
    // Six parameters were moved off their defaults above, and the refresh makes seven.
    EXPECT_EQ (host.events.size(), 7u);
    EXPECT_TRUE (processor.filter1Parameters.power->get());
    EXPECT_FALSE (processor.filter2Parameters.power->get());
    EXPECT_EQ (processor.stepperParameters.numberOfSteps->get(), 16);
    expectFactoryDefault (*processor.stepperParameters.frequency);
    expectFactoryDefault (*processor.lfoParameters.frequency);
    EXPECT_EQ (processor.lfoParameters.waveform->getIndex(), 1);
}

// The other panels' controls follow at their next pull.
TEST_F (InformationPanel, OtherPanelsShowTheDefaultsAtTheNextTick)
{
    *processor.filter1Parameters.cutoff = 440.0f;
    // Brings the knob to 440 first, so that 20000 after the reset proves a pull and not a knob
    // that never moved.
    tick();
    auto& cutoff = *childAt<CustomSlider> (panelOfType (typeid (Filter1Component)), { 120, 64, 56, 48 });
    ASSERT_NEAR (cutoff.getValue(), 440.0, 0.01);

    pressInit();
    tick();
    EXPECT_EQ (cutoff.getValue(), 20000.0);
}

//==============================================================================
TEST_F (InformationPanel, TheAboutBoxNamesTheProductTheMakerAndOneButton)
{
    // A box left open earlier would be found by the lookup below and make the click look
    // successful.
    ASSERT_EQ (editor_test::openWindow<juce::AlertWindow>(), nullptr);
    aboutButton().triggerClick();
    editor_test::dispatchPendingMessages();

    auto* alert = editor_test::openWindow<juce::AlertWindow>();
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getName(), "Quillandrome 0.9.1");
    // The message reads back through the window's accessible description: "<title>. <message>".
    // The web address is the build setting the plug-in's factory reports.
    EXPECT_EQ (alert->getDescription(), "Quillandrome 0.9.1. " + InformationComponent::creditText (QUILLANDROME_COMPANY_WEBSITE));
    EXPECT_TRUE (alert->getDescription().startsWith ("Quillandrome 0.9.1. Designed and developed by Corvanthe."));
    EXPECT_EQ (alert->getAlertType(), juce::MessageBoxIconType::NoIcon);
    // Stops here on a wrong count, because button 0 is dereferenced next and clicked later.
    ASSERT_EQ (alert->getNumButtons(), 1);
    EXPECT_EQ (alert->getButton (0)->getButtonText(), "Close");
    EXPECT_TRUE (alert->isCurrentlyModal());
    EXPECT_EQ (hostNotifications.count, 0);

    alert->getButton (0)->triggerClick();
    // Closing is asynchronous too: the click has to be delivered before the window and its modal
    // state can go.
    editor_test::dispatchPendingMessages();
    EXPECT_EQ (editor_test::openWindow<juce::AlertWindow>(), nullptr) << "Close closes it";
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

// creditText is called on the class, so this needs neither a processor nor an editor.
TEST (InformationPanelCredit, NamesTheMakerThenItsWebAddressIfAny)
{
    EXPECT_EQ (InformationComponent::creditText (""), "Designed and developed by Corvanthe.");
    EXPECT_EQ (InformationComponent::creditText ("https://corvanthe.invalid"), "Designed and developed by Corvanthe. https://corvanthe.invalid");
    EXPECT_FALSE (InformationComponent::creditText ("").containsChar ('\n'));
}

// The box is a window of its own: the editor takes it along, at once.
TEST (InformationPanelAboutBox, ClosesWithTheEditor)
{
    auto& desktop = juce::Desktop::getInstance();
    // Windows are counted relative to the start, so one that was already on the desktop does not
    // disturb the test.
    const auto windowsBefore = desktop.getNumComponents();

    auto processor = std::make_unique<QuillandromeAudioProcessor>();
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor->createEditor() };

    // The fixture's lookup is not available here, so the panel is found by its type among the
    // editor's children.
    for (auto* child : editor->getChildren())
        if (auto* panel = dynamic_cast<InformationComponent*> (child))
            childAt<juce::DrawableButton> (*panel, { 182, 110, 18, 18 })->triggerClick();

    editor_test::dispatchPendingMessages();
    ASSERT_NE (editor_test::openWindow<juce::AlertWindow>(), nullptr);
    ASSERT_EQ (desktop.getNumComponents(), windowsBefore + 1);

    editor.reset();
    // Nothing is dispatched between the reset and this count, so the box has to go while the
    // editor is being destroyed and not through a later message.
    EXPECT_EQ (desktop.getNumComponents(), windowsBefore);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    // JUCE needs the editor gone before its processor. Dispatching after both are gone lets any
    // callback still queued by the box run inside this test.
    processor.reset();
    editor_test::dispatchPendingMessages();
    EXPECT_EQ (desktop.getNumComponents(), windowsBefore);
}
} // namespace
