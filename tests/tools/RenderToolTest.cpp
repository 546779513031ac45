// The render tool, run as a user runs it: every mistake on its command line ends in one line
// on stderr that names the culprit and a non-zero exit status, before any audio is processed
// and without writing the output file; what it adjusts, it says.

#include "host/PluginHost.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
// How one run ended. exitCode stays -1 when a signal ended the tool, and signal stays 0 when it
// exited by itself, so a test can tell a crash from a refusal.
struct Run
{
    int exitCode = -1;
    int signal = 0;
    std::string standardError;
};

// Runs the tool with its stdout and stderr in files, so that stderr is read on its own.
Run runTool (const std::vector<std::string>& arguments, const juce::File& directory)
{
    // A name not yet in use keeps the logs of several runs in one directory apart; the side-chain
    // test below makes three runs into the same one.
    const auto errorFile = directory.getNonexistentChildFile ("stderr", ".txt");
    const auto outputFile = directory.getNonexistentChildFile ("stdout", ".txt");

    std::vector<std::string> command { QUILLANDROME_RENDER_TOOL };
    command.insert (command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;

    // argv points into the strings that command owns. The loop therefore takes them by reference,
    // and command must not change before execv has read the pointers.
    for (auto& argument : command)
        argv.push_back (argument.data());

    // execv finds the end of the argument list by this null pointer.
    argv.push_back (nullptr);

    const auto child = fork();

    if (child == 0)
    {
        const auto err = open (errorFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const auto out = open (outputFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The duplicated descriptors stay open across execv, so whatever the tool prints from its
        // start goes to the two files.
        dup2 (err, STDERR_FILENO);
        dup2 (out, STDOUT_FILENO);
        execv (argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers that fork
        // copied from the test process. A tool that could not start also fails the cases that
        // expect an error: status 127 is non-zero, but stderr then lacks the one line they ask
        // for.
        _exit (127);
    }

    Run run;
    int status = 0;
    // Waiting for the end of the child means that its log is complete when it is read below.
    waitpid (child, &status, 0);

    if (WIFEXITED (status))
        run.exitCode = WEXITSTATUS (status);
    else if (WIFSIGNALED (status))
        run.signal = WTERMSIG (status);

    run.standardError = errorFile.loadFileAsString().toStdString();
    return run;
}

// The tool's own lines on stderr; the plug-in and JUCE may log others.
std::vector<std::string> toolLines (const std::string& standardError)
{
    std::vector<std::string> lines;
    juce::StringArray all;
    all.addLines (standardError);

    // Only a prefix at the very start of the line counts, so a log line that merely mentions the
    // tool further on is left out.
    for (const auto& line : all)
        if (line.startsWith ("quillandrome-render:"))
            lines.push_back (line.toStdString());

    return lines;
}

// The same sine on every channel, stepped by 0.05 radians per sample whatever the file's rate:
// about 382 Hz when written at 48000, about 351 Hz at 44100.
juce::AudioBuffer<float> tone (int channels, int length)
{
    juce::AudioBuffer<float> buffer (channels, length);

    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < length; ++i)
            buffer.setSample (channel, i, 0.25f * std::sin (0.05f * (float) i));

    return buffer;
}

// One command line and what must come of it. Placeholders are expanded in arguments and mentions
// alike, with the same output path, so a row can demand that a message names the very file it was
// given.
struct Invocation
{
    // Becomes part of the test's name and of the output file's name, so it must be unique and made
    // of letters, digits and underscores.
    const char* name;
    // {main}, {main3} (three channels), {side}, {side44k}, {sideShort}, {sideLong}, {silence}, {text},
    // {missing}, {folder} and {out} stand for the files the fixture makes (or does not).
    std::vector<std::string> arguments;
    // True also covers runs that adjust something and say so. The mentions are checked either way;
    // the limit of one line applies to failures only.
    bool succeeds;
    std::vector<std::string> mentions; // each appears in one of the tool's lines on stderr
};

// A mention such as "--bpm -5" must stand in a line as one piece, while separate mentions of a row
// may be found in different lines. An empty list, as in Valid, asks nothing of stderr.
const Invocation invocations[] {
    // Files that do not exist or are not WAV files.
    { "MissingInput", { "--in", "{missing}", "--out", "{out}" }, false, { "--in", "{missing}" } },
    { "MissingSideChain", { "--in", "{main}", "--sidechain", "{missing}", "--out", "{out}" }, false, { "--sidechain", "{missing}" } },
    { "InputNotWav", { "--in", "{text}", "--out", "{out}" }, false, { "--in", "{text}", "WAV" } },
    { "InputIsAFolder", { "--in", "{folder}", "--out", "{out}" }, false, { "--in", "{folder}" } },
    { "SideChainNotWav", { "--in", "{main}", "--sidechain", "{text}", "--out", "{out}" }, false, { "--sidechain", "{text}" } },

    // Side chains that do not match the main input.
    { "SideChainOtherRate", { "--in", "{main}", "--sidechain", "{side44k}", "--out", "{out}" }, false, { "--sidechain", "44100", "48000" } },
    { "SideChainShorter", { "--in", "{main}", "--sidechain", "{sideShort}", "--out", "{out}" }, true, { "--sidechain", "shorter", "silence" } },
    { "InputOfThreeChannels", { "--in", "{main3}", "--out", "{out}" }, true, { "--in", "3 channels", "first two" } },
    { "SideChainLonger", { "--in", "{main}", "--sidechain", "{sideLong}", "--out", "{out}" }, true, { "--sidechain", "longer", "not used" } },

    // The command line itself.
    { "UnknownOption", { "--bogus", "--in", "{main}", "--out", "{out}" }, false, { "--bogus", "unknown option" } },
    { "UnknownOptionLast", { "--in", "{main}", "--out", "{out}", "--bogus" }, false, { "--bogus", "unknown option" } },
    { "StrayArgument", { "--in", "{main}", "stray", "--out", "{out}" }, false, { "stray" } },
    { "MissingValueAtEnd", { "--out", "{out}", "--in" }, false, { "--in", "missing" } },
    { "MissingValueBeforeOption", { "--in", "--out", "{out}" }, false, { "--in", "missing" } },
    { "MissingSetValue", { "--in", "{main}", "--out", "{out}", "--set" }, false, { "--set", "missing" } },
    { "NoInput", { "--out", "{out}" }, false, { "--in" } },
    { "NoOutput", { "--in", "{main}" }, false, { "--out" } },
    { "BlockNotANumber", { "--in", "{main}", "--block", "abc", "--out", "{out}" }, false, { "--block abc" } },
    { "BlockZero", { "--in", "{main}", "--block", "0", "--out", "{out}" }, false, { "--block 0" } },

    // Tempos.
    { "TempoNegative", { "--in", "{main}", "--bpm", "-5", "--out", "{out}" }, false, { "--bpm -5", "above 0" } },
    { "TempoZero", { "--in", "{main}", "--bpm", "0", "--out", "{out}" }, false, { "--bpm 0" } },
    { "TempoNotANumber", { "--in", "{main}", "--bpm", "abc", "--out", "{out}" }, false, { "--bpm abc" } },
    { "TempoTrailingText", { "--in", "{main}", "--bpm", "120bpm", "--out", "{out}" }, false, { "--bpm 120bpm" } },
    { "TempoInfinite", { "--in", "{main}", "--bpm", "inf", "--out", "{out}" }, false, { "--bpm inf" } },
    { "TempoNaN", { "--in", "{main}", "--bpm", "nan", "--out", "{out}" }, false, { "--bpm nan" } },

    // Parameters.
    { "SetWithoutEquals", { "--in", "{main}", "--set", "5", "--out", "{out}" }, false, { "--set 5", "ID=TEXT" } },
    { "SetWithoutText", { "--in", "{main}", "--set", "5=", "--out", "{out}" }, false, { "--set 5=" } },
    { "UnknownParameter", { "--in", "{main}", "--set", "61=1", "--out", "{out}" }, false, { "--set 61=1", "no parameter 61" } },
    { "ValueNotANumber", { "--in", "{main}", "--set", "5=abc", "--out", "{out}" }, false, { "--set 5=abc", "Cutoff", "20", "20000" } },
    { "ValueHex", { "--in", "{main}", "--set", "5=0x100", "--out", "{out}" }, false, { "--set 5=0x100" } },
    { "WholeNumberWithFraction", { "--in", "{main}", "--set", "34=3.5", "--out", "{out}" }, false, { "--set 34=3.5", "whole number", "1", "16" } },
    { "ChoiceNotAChoice", { "--in", "{main}", "--set", "4=LP 99dB", "--out", "{out}" }, false, { "--set 4=LP 99dB", "LP 12dB", "LP 24dB", "Comb -" } },
    { "ChoiceAsIndex", { "--in", "{main}", "--set", "63=2", "--out", "{out}" }, false, { "--set 63=2", "Sine", "Random" } },
    { "SwitchTwo", { "--in", "{main}", "--set", "17=2", "--out", "{out}" }, false, { "--set 17=2", "1", "0" } },
    { "SwitchWord", { "--in", "{main}", "--set", "17=yes please", "--out", "{out}" }, false, { "--set 17=yes please" } },
    { "ValueAboveRange", { "--in", "{main}", "--set", "5=99999", "--out", "{out}" }, true, { "5=99999", "Cutoff", "limited to 20000" } },
    { "ValueBelowRange", { "--in", "{main}", "--set", "7=-30", "--out", "{out}" }, true, { "7=-30", "Gain", "limited to -24" } },
    { "WholeNumberAboveRange", { "--in", "{main}", "--set", "34=40", "--out", "{out}" }, true, { "34=40", "limited to 16" } },

    // Outputs that cannot be written.
    { "OutputFolderMissing", { "--in", "{main}", "--out", "{missing}/out.wav" }, false, { "--out", "{missing}/out.wav" } },
    { "OutputIsAFolder", { "--in", "{main}", "--out", "{folder}" }, false, { "--out", "{folder}" } },
    { "OutputInsideAFile", { "--in", "{main}", "--out", "{text}/out.wav" }, false, { "--out", "{text}/out.wav" } },

    // What works.
    { "Valid",
      { "--in", "{main}", "--sidechain", "{side}", "--bpm", "120", "--block", "256", "--set", "4=LP 24dB", "--set", "5=300",
        "--set", "6=0.5", "--set", "17=1", "--set", "31=on", "--set", "68=off", "--set", "34=8", "--set", "7=-3.5",
        "--set", "2=1e1", "--out", "{out}" },
      true,
      {} },
};

// GoogleTest finds this overload through the argument's namespace and prints the name in its
// messages instead of the struct's raw bytes.
void PrintTo (const Invocation& invocation, std::ostream* stream)
{
    *stream << invocation.name;
}

// The files the cases render from and name, in a folder of the test process's own.
class RenderToolFiles : public ::testing::Test
{
protected:
    // Runs once per test suite, not per test. Both suites built on this fixture use the same
    // static folder, so in a single process the second suite makes anew what the first one's
    // teardown deleted.
    static void SetUpTestSuite()
    {
        // ctest runs each case in a process of its own, several at once.
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("quillandrome-render-test-" + juce::String (getpid()));
        // Process ids come round again, so a folder left by an earlier run that never reached its
        // teardown may be in the way.
        folder.deleteRecursively();
        ASSERT_TRUE (folder.createDirectory());
        // runTool opens its log files here, and open() creates a file but not the folder around
        // it.
        ASSERT_TRUE (logs().createDirectory());

        constexpr int length = 12000;
        // Each side chain departs from main.wav in one respect at most: side44k.wav has the same
        // 12000 samples at another rate, sideShort.wav has 6000 and sideLong.wav 24000 at the same
        // rate.
        const std::pair<const char*, std::pair<double, int>> wavs[] {
            { "main.wav", { 48000.0, length } },           { "side.wav", { 48000.0, length } },
            { "side44k.wav", { 44100.0, length } },        { "sideShort.wav", { 48000.0, length / 2 } },
            { "sideLong.wav", { 48000.0, length * 2 } },
        };

        for (const auto& [name, format] : wavs)
        {
            juce::String error;
            ASSERT_TRUE (quillandrome::host::writeWav (folder.getChildFile (name), tone (2, format.second), format.first, error))
                << error;
        }

        juce::String error;
        ASSERT_TRUE (quillandrome::host::writeWav (folder.getChildFile ("main3.wav"), tone (3, length), 48000.0, error)) << error;

        // A new AudioBuffer's samples are uninitialised, so clear() is what makes this silence. It
        // is as long as main.wav, so it is neither a short nor a long side chain.
        juce::AudioBuffer<float> silence (2, length);
        silence.clear();
        ASSERT_TRUE (quillandrome::host::writeWav (folder.getChildFile ("silence.wav"), silence, 48000.0, error)) << error;

        // The name ends in .wav, so only the contents show that this is not audio.
        ASSERT_TRUE (folder.getChildFile ("text.wav").replaceWithText ("not audio\n"));
        ASSERT_TRUE (folder.getChildFile ("folder").createDirectory());
    }

    static void TearDownTestSuite() { folder.deleteRecursively(); }

    // Inside the fixture's folder, so that teardown removes the logs too. contents() has to leave
    // it out, because every run adds files here.
    static juce::File logs() { return folder.getChildFile ("logs"); }

    // Every file and folder the fixture's folder holds, apart from the tool's logs.
    static std::set<std::string> contents()
    {
        // The set sorts the names, so two snapshots compare equal whatever order the directory is
        // listed in.
        std::set<std::string> names;

        // The search is recursive, so a file left inside a subfolder shows up as well. The
        // trailing slash tells a folder from a file of the same name.
        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
            if (! entry.getFile().isAChildOf (logs()) && entry.getFile() != logs())
                names.insert ((entry.getFile().getRelativePathFrom (folder) + (entry.isDirectory() ? "/" : "")).toStdString());

        return names;
    }

    // The closing brace is part of each placeholder, so "{main}" does not match within "{main3}"
    // and the order of the replacements does not matter. Text around a placeholder stays:
    // "{text}/out.wav" becomes a path that runs through a file. Text without one comes back
    // unchanged.
    std::string expand (const std::string& text, const juce::File& out) const
    {
        const std::pair<const char*, juce::File> names[] {
            { "{main}", folder.getChildFile ("main.wav") },
            { "{main3}", folder.getChildFile ("main3.wav") },
            { "{side}", folder.getChildFile ("side.wav") },
            { "{side44k}", folder.getChildFile ("side44k.wav") },
            { "{sideShort}", folder.getChildFile ("sideShort.wav") },
            { "{sideLong}", folder.getChildFile ("sideLong.wav") },
            { "{silence}", folder.getChildFile ("silence.wav") },
            { "{text}", folder.getChildFile ("text.wav") },
            { "{missing}", folder.getChildFile ("missing") },
            { "{folder}", folder.getChildFile ("folder") },
            { "{out}", out },
        };

        auto result = juce::String (text);

        for (const auto& [name, file] : names)
            result = result.replace (name, file.getFullPathName());

        return result.toStdString();
    }

    // Set by SetUpTestSuite and shared by the tests of a suite; logs(), contents() and expand()
    // are of use only after that.
    static inline juce::File folder;
};

// The parameter comes in through WithParamInterface rather than TestWithParam, so that two suites
// with different parameter types can share one fixture.
class RenderTool : public RenderToolFiles, public ::testing::WithParamInterface<Invocation>
{
};

// Runs one row of the table. A success must leave a readable WAV file, a failure must leave the
// folder as it was, and both must print the row's mentions.
TEST_P (RenderTool, SaysWhatIsWrongAndWritesNothing)
{
    const auto& invocation = GetParam();
    // One output per case, so that a file left by another case in the same process cannot pass for
    // this one's.
    const auto out = folder.getChildFile (juce::String ("out-") + invocation.name + ".wav");

    std::vector<std::string> arguments;

    for (const auto& argument : invocation.arguments)
        arguments.push_back (expand (argument, out));

    // Taken right before the run, because earlier cases in the same process may have left their
    // outputs in the folder.
    const auto before = contents();
    const auto run = runTool (arguments, logs());
    const auto lines = toolLines (run.standardError);

    // Fatal, because a crash leaves exitCode at -1, which would pass the check for a non-zero
    // status below.
    ASSERT_EQ (run.signal, 0) << "the tool crashed with signal " << run.signal << "\n" << run.standardError;

    if (invocation.succeeds)
    {
        EXPECT_EQ (run.exitCode, 0) << run.standardError;
        EXPECT_TRUE (out.existsAsFile());

        juce::String error;
        double sampleRate = 0.0;
        const auto written = quillandrome::host::readWav (out, sampleRate, error);
        ASSERT_TRUE (written.has_value()) << error;
        // The output follows the main input's 12000 samples at 48000 Hz, whether the side chain is
        // shorter or longer, and has two channels even when the input has three.
        EXPECT_EQ (written->getNumSamples(), 12000);
        EXPECT_EQ (written->getNumChannels(), 2);
        EXPECT_EQ (sampleRate, 48000.0);
    }
    else
    {
        EXPECT_NE (run.exitCode, 0);
        EXPECT_EQ (lines.size(), 1u) << "one line of error, not:\n" << run.standardError;
        EXPECT_EQ (contents(), before) << "the files changed though the tool failed";
    }

    for (const auto& mention : invocation.mentions)
    {
        const auto expected = expand (mention, out);
        const auto found = std::any_of (lines.begin(), lines.end(),
                                        [&] (const auto& line) { return line.find (expected) != std::string::npos; });
        EXPECT_TRUE (found) << "no line names \"" << expected << "\" in:\n" << run.standardError;
    }
}

// GoogleTest builds the test's full name from this, as in
// Invocations/RenderTool.SaysWhatIsWrongAndWritesNothing/MissingInput, which is also what a filter
// has to match.
std::string caseName (const ::testing::TestParamInfo<Invocation>& test)
{
    return test.param.name;
}

INSTANTIATE_TEST_SUITE_P (Invocations, RenderTool, ::testing::ValuesIn (invocations), caseName);

//==============================================================================
// Without a side-chain file the tool renders what an active side-chain input with nothing
// routed to it gives: the side chain hears silence, so the free-running sources move the filter.
struct FreeSource
{
    // Names the test and starts the names of its output files, as in LFO-without.wav.
    const char* name;
    std::vector<std::string> on; // --set values that run the source and route it to filter 1's cutoff
    std::string off;             // the --set value that switches it off again
};

const FreeSource freeSources[] {
    { "LFO", { "62=on", "68=off", "65=2", "67=1", "74=100" }, "62=off" },
    { "Stepper", { "31=on", "52=off", "32=8", "35=1", "36=-1", "55=100" }, "31=off" },
};

void PrintTo (const FreeSource& source, std::ostream* stream)
{
    *stream << source.name;
}

class RenderWithoutSideChain : public RenderToolFiles, public ::testing::WithParamInterface<FreeSource>
{
protected:
    // Renders the main input through a low-pass at 800 Hz with the source's settings and any
    // further arguments, into a file named after the case and `what`.
    juce::File render (const char* what, const std::vector<std::string>& further)
    {
        const auto out = folder.getChildFile (juce::String (GetParam().name) + "-" + what + ".wav");
        // A low-pass well inside the audible range makes a moving cutoff change the samples.
        std::vector<std::string> arguments { "--in", expand ("{main}", out), "--bpm", "120", "--set", "4=LP 24dB", "--set", "5=800" };

        // Each setting needs a --set of its own in front of it.
        for (const auto& setting : GetParam().on)
            arguments.insert (arguments.end(), { "--set", setting });

        for (const auto& argument : further)
            arguments.push_back (expand (argument, out));

        arguments.insert (arguments.end(), { "--out", out.getFullPathName().toStdString() });

        const auto run = runTool (arguments, logs());
        // These checks are EXPECT rather than ASSERT because GoogleTest's fatal assertions return
        // without a value and so do not compile in a function that returns one.
        EXPECT_EQ (run.exitCode, 0) << run.standardError;
        EXPECT_TRUE (out.existsAsFile()) << what;
        return out;
    }
};

TEST_P (RenderWithoutSideChain, RunsTheSourceAsOnASilentSideChain)
{
    const auto withoutSideChain = render ("without", {});
    // The off value follows the source's own settings, so the LFO's command line holds 62=on and
    // later 62=off. The test relies on the later one taking effect; otherwise this render would
    // equal the first.
    const auto sourceOff = render ("off", { "--set", GetParam().off });
    const auto silentSideChain = render ("silent", { "--sidechain", "{silence}" });

    // Gives the next check its meaning: if the source had no effect on the output, the other two
    // files would match without showing that it ran.
    EXPECT_FALSE (withoutSideChain.hasIdenticalContentTo (sourceOff)) << "the source moved nothing without a side-chain file";
    // Compares the whole files byte for byte, so even a difference in one sample's last bit fails.
    EXPECT_TRUE (withoutSideChain.hasIdenticalContentTo (silentSideChain))
        << "a render without a side-chain file differs from one with a silent side chain";
}

INSTANTIATE_TEST_SUITE_P (Sources,
                          RenderWithoutSideChain,
                          ::testing::ValuesIn (freeSources),
                          [] (const ::testing::TestParamInfo<FreeSource>& row) { return std::string (row.param.name); });
} // namespace
