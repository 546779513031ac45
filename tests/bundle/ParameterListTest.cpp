// docs/parameters.md, the parameter list for users, is written from the built bundle as a host
// loads it. To write it afresh after a change to the parameters:
//
//   QUILLANDROME_WRITE_PARAMETER_LIST=1 build/tests/quillandrome_bundle_tests --gtest_filter=ParameterList.*
//
// Without the variable the test fails wherever the file and the bundle disagree.

#include "support/HostedPlugin.h"

// The one thing a host does not learn from the bundle: the unit the editor writes after a value.
#include "../../core/ParameterTable.h"

#include <cstdlib>

namespace
{
using namespace quillandrome::host;

const juce::File parameterListFile = juce::File (__FILE__).getParentDirectory().getChildFile ("../../docs/parameters.md");

// Two decimals at most, without trailing zeros: "20000", "0.5", "51.73".
juce::String number (double value)
{
    auto text = juce::String (value, 2);

    if (text.contains ("."))
        text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");

    return text == "-0" ? "0" : text;
}

bool isNumber (const juce::String& text)
{
    return text.trim().containsOnly ("-+0123456789.") && text.trim().isNotEmpty();
}

// A value text as the list shows it: a number shortened, anything else as it is.
juce::String shown (const juce::String& text)
{
    return isNumber (text) ? number (text.getDoubleValue()) : text;
}

// The plug-in's identifier behind a VST 3 parameter ID: the identifiers are small numbers.
juce::String identifierOf (const juce::String& vst3Id, int numParameters)
{
    for (int n = 0; n < 4 * numParameters; ++n)
        if (juce::String (vst3ParameterId (juce::String (n))) == vst3Id)
            return juce::String (n);

    return {};
}

juce::String unitOf (const juce::String& identifier)
{
    const auto* info = findParameterInfo (identifier.toStdString());
    return info != nullptr ? juce::String (info->unit.data(), info->unit.size()) : juce::String();
}

juce::String escaped (const juce::String& cell)
{
    return cell.replace ("|", "\\|");
}

juce::String parameterList (juce::AudioPluginInstance& plugin)
{
    const auto& parameters = plugin.getParameters();
    juce::StringArray lines {
        "# Parameters",
        "",
        "Every parameter of the plug-in, in the order a host lists them; all of them can be automated.",
        "The identifier is what saved projects hold and what the render tool's `--set` takes; the",
        "unit is the one the editor writes after a value. Choices and switches list their texts.",
        "While synchronised, the frequencies of the stepper and the LFO and the LFO's fade-in pick a",
        "note value from 16 bars down to a 1/64 triplet instead of hertz or milliseconds.",
        "",
        "Written from the built bundle by",
        "`QUILLANDROME_WRITE_PARAMETER_LIST=1 build/tests/quillandrome_bundle_tests --gtest_filter=ParameterList.*`;",
        "the same test, without the variable, fails when this file and the bundle disagree.",
        "",
        "| Identifier | Name | Range | Default | Unit |",
        "|---|---|---|---|---|",
    };

    for (auto* parameter : parameters)
    {
        if (parameter == plugin.getBypassParameter())
            continue;

        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);
        const auto identifier = hosted != nullptr ? identifierOf (hosted->getParameterID(), parameters.size()) : juce::String();

        const auto first = parameter->getText (0.0f, 256);
        const auto last = parameter->getText (1.0f, 256);
        juce::String range;

        if (parameter->isDiscrete() && ! isNumber (first))
        {
            juce::StringArray texts;
            const auto steps = parameter->getNumSteps();

            for (int i = 0; i < steps; ++i)
                texts.add (parameter->getText ((float) i / (float) (steps - 1), 256));

            range = texts.joinIntoString (", ");
        }
        else
        {
            range = shown (first) + " to " + shown (last);
        }

        lines.add ("| " + identifier + " | " + escaped (parameter->getName (256)) + " | " + escaped (range) + " | "
                   + escaped (shown (parameter->getText (parameter->getDefaultValue(), 256))) + " | " + unitOf (identifier) + " |");
    }

    return lines.joinIntoString ("\n") + "\n";
}

TEST (ParameterList, InTheDocsIsTheBundles)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);
    const auto generated = parameterList (*plugin);

    if (std::getenv ("QUILLANDROME_WRITE_PARAMETER_LIST") != nullptr)
    {
        ASSERT_TRUE (parameterListFile.replaceWithText (generated, false, false, "\n")) << parameterListFile.getFullPathName();
        return;
    }

    ASSERT_TRUE (parameterListFile.existsAsFile()) << parameterListFile.getFullPathName();

    juce::StringArray expected, written;
    expected.addLines (generated);
    written.addLines (parameterListFile.loadFileAsString());

    for (int i = 0; i < juce::jmax (expected.size(), written.size()); ++i)
        ASSERT_EQ (written[i], expected[i]) << "docs/parameters.md line " << i + 1 << " differs from the bundle; see the file's head for how to write it afresh";
}
} // namespace
