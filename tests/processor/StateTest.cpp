/*
 * Exercises saving and restoring the processor's state, which travels as one block: a magic word,
 * a length word, one line of XML text and a terminating zero. The tests save a processor or build
 * a block by hand, restore it, and compare normalised values, the bytes of a second save, or the
 * notifications a ListenerProbe counted. A probe is attached after the parameters have been moved,
 * since moving them notifies as well. Later tests break the encoding, mutate blocks at random from
 * a fixed seed, and restore while another thread processes audio.
 */
#include "core/PluginProcessor.h"
#include "support/ListenerProbe.h"
#include "support/StateBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

namespace
{
using namespace state_blocks;

// Values are listed in the processor's own parameter order, so the lists of two instances can be
// compared element by element and exactly.
std::vector<float> normalisedValues (juce::AudioProcessor& processor)
{
    std::vector<float> values;

    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());

    return values;
}

juce::MemoryBlock save (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restore (juce::AudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

// Every parameter must be a RangedAudioParameter, since the result of the cast is used at once. An
// unknown identifier throws, which GoogleTest reports as a failure of the running test.
juce::RangedAudioParameter& parameterWithId (juce::AudioProcessor& processor, const juce::String& id)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged->getParameterID() == id)
            return *ranged;

    throw std::runtime_error ("no parameter " + id.toStdString());
}

// Converts the stored 0 to 1 value back to the parameter's own units; a choice comes back as its
// index and a switch as 0 or 1.
float plainValue (juce::AudioProcessor& processor, const juce::String& id)
{
    auto& parameter = parameterWithId (processor, id);
    return parameter.convertFrom0to1 (parameter.getValue());
}

// A processor with every parameter away from its default.
void moveEveryParameter (QuillandromeAudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        // A default below the middle goes to 0.83 and any other to 0.17, so the target is at least
        // 0.33 away from the default.
        const auto moved = ranged->getDefaultValue() < 0.5f ? 0.83f : 0.17f;
        // The trip to plain units and back snaps the target to a value the parameter can hold: for
        // a switch, 0.83 becomes 1. Without it a parameter could hold a value between two steps,
        // which a saved and restored state need not reproduce exactly.
        ranged->setValueNotifyingHost (ranged->convertTo0to1 (ranged->convertFrom0to1 (moved)));
    }
}

TEST (State, FreshInstanceSavesItsDefaults)
{
    QuillandromeAudioProcessor processor;
    const auto block = save (processor);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());

    // 9 is the two header words, 8 bytes, plus the terminating zero. The assertion also guards the
    // reads of the header below.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    // The length word counts the text alone, without the header and the terminating zero.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = textOf (block);
    // The left side counts characters and the right side bytes, so they agree when each character
    // takes one byte, as in ASCII. The random test below relies on this when it cuts into the text
    // by byte position.
    EXPECT_EQ (text.length(), (int) block.getSize() - 9);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <parameters ")) << text;
    EXPECT_TRUE (text.endsWith ("/>")) << text;
    EXPECT_FALSE (text.containsChar ('\n'));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumChildElements(), 0);
    ASSERT_EQ (xml->getNumAttributes(), 78);

    // The spelling is compared, not just the number: switches and choices are written as integers,
    // other values with a decimal point, even the whole 16.0. 51.73 is held as a float and written
    // as a double, hence 51.72999954223633.
    const std::pair<const char*, const char*> values[] {
        { "0", "0" },     { "3", "1" },     { "5", "20000.0" }, { "8", "0" },       { "14", "1.0" }, { "16", "-20.0" },
        { "21", "1.0" },  { "23", "0.5" },  { "32", "51.72999954223633" },          { "34", "16.0" }, { "63", "1" },
        { "65", "51.72999954223633" },      { "2", "0.0" },     { "52", "1" },      { "71", "0" },
    };

    for (const auto& [id, value] : values)
        EXPECT_EQ (xml->getStringAttribute (id), value) << "attribute " << id;

    // Attributes in identifier order, and never a "61".
    int previous = -1;

    for (int i = 0; i < xml->getNumAttributes(); ++i)
    {
        // Compared as numbers, since as text "14" would come before "2". The start at -1 lets
        // identifier 0 pass, and the strict comparison rules out duplicates too.
        const auto id = xml->getAttributeName (i).getIntValue();
        EXPECT_GT (id, previous);
        EXPECT_NE (id, 61);
        previous = id;
    }
}

TEST (State, RoundTripChangesNothingAndTellsTheHostNothing)
{
    QuillandromeAudioProcessor source;
    moveEveryParameter (source);
    const auto block = save (source);

    QuillandromeAudioProcessor target;
    restore (target, block);
    EXPECT_EQ (normalisedValues (target), normalisedValues (source));
    // Equal bytes ask for more than equal values: writing a restored value must give the same text
    // again.
    EXPECT_EQ (save (target), block);

    // Attached after the first restore, which did change parameters. The second one brings the
    // values already held and must be silent.
    ListenerProbe probe (target);
    restore (target, block);
    EXPECT_EQ (probe.parameterChanges, 0);
    EXPECT_EQ (normalisedValues (target), normalisedValues (source));
}

TEST (State, EmptyElementGivesStateLoadDefaults)
{
    QuillandromeAudioProcessor expected, processor;
    moveEveryParameter (processor);
    // The parameters were moved first, so a restore that skipped missing attributes would leave
    // moved values behind and fail below.
    restore (processor, wrapElement ("<parameters/>"));

    for (auto* parameter : processor.getParameters())
    {
        auto& ranged = *dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const auto id = ranged.getParameterID();

        // Two parameters have a state-load default that differs from their initial value. A fresh
        // instance saves 8 as "0" and 21 as "1.0", but when the attribute is missing they become 1
        // and 0.
        if (id == "8")
            EXPECT_EQ (ranged.getValue(), 1.0f) << "Filter 2 | Power turns on";
        else if (id == "21")
            EXPECT_EQ (plainValue (processor, id), 0.0f) << "Envelope | Sustain becomes 0";
        else
            EXPECT_EQ (ranged.getValue(), ranged.getDefaultValue()) << ranged.getName (100);
    }
}

TEST (State, TagIsComparedWithoutCase)
{
    QuillandromeAudioProcessor processor;
    restore (processor, wrapElement ("<PARAMETERS 5=\"440.0\"/>"));
    // A fresh processor has its cutoff at 20000, so 440 shows that the block was applied.
    EXPECT_FLOAT_EQ (processor.filter1Parameters.cutoff->get(), 440.0f);
}

struct AttributeCase
{
    const char* id;
    // Placed between the quotes as it stands, without escaping, so it must not contain a quote,
    // "<" or "&".
    const char* text;
    float expected; // in the parameter's own units
};

class AttributeConversion : public ::testing::TestWithParam<AttributeCase> {};

TEST_P (AttributeConversion, ReadsClampsAndSnaps)
{
    const auto& c = GetParam();
    QuillandromeAudioProcessor processor;
    // The block holds this one attribute, so the other parameters take their state-load defaults.
    restore (processor, wrapElement (juce::String ("<parameters ") + c.id + "=\"" + c.text + "\"/>"));

    const auto value = plainValue (processor, c.id);
    EXPECT_TRUE (std::isfinite (value));
    // The tolerance is relative plus a fixed part: about 0.02 at 20000, where the way through the
    // normalised float costs some precision, and still 0.000001 when 0 is expected.
    EXPECT_NEAR (value, c.expected, std::abs (c.expected) * 1.0e-6f + 1.0e-6f) << c.id << " = \"" << c.text << "\"";
}

// Text that is no number reads as 0 and is then clamped: the cutoff ends at 20, while attribute 16
// has 0 inside its range and keeps it. That differs from a non-finite number, which gives the
// default. The "nan" for 21 shows which default: 0 from the state load, not the initial 1.
INSTANTIATE_TEST_SUITE_P (
    State,
    AttributeConversion,
    ::testing::Values (AttributeCase { "3", "0.7", 0.0f },      // a switch reads the leading integer
                       AttributeCase { "3", "2", 1.0f },
                       AttributeCase { "3", "-1", 1.0f },
                       AttributeCase { "34", "7.9", 7.0f },    // steps truncate toward zero...
                       AttributeCase { "34", "0", 1.0f },      // ...and clamp
                       AttributeCase { "34", "99", 16.0f },
                       AttributeCase { "34", "1e30", 16.0f },
                       AttributeCase { "4", "20", 13.0f },     // "Comb -"
                       AttributeCase { "4", "-3", 0.0f },      // "LP 12dB"
                       AttributeCase { "5", "not a number", 20.0f },
                       AttributeCase { "16", "not a number", 0.0f },
                       AttributeCase { "5", "1e30", 20000.0f },
                       AttributeCase { "5", "-1e300", 20.0f },
                       AttributeCase { "6", "0.123", 0.12f },
                       AttributeCase { "15", "150", 12.0f },
                       // Non-finite numbers count as missing: the parameter takes its state-load default.
                       AttributeCase { "5", "nan", 20000.0f },
                       AttributeCase { "5", "inf", 20000.0f },
                       AttributeCase { "16", "-inf", -20.0f },
                       AttributeCase { "16", "1e999", -20.0f },
                       AttributeCase { "21", "nan", 0.0f },
                       AttributeCase { "34", "nan", 16.0f },
                       AttributeCase { "32", "inf", 51.73f },
                       // Exponents of ten digits or more: infinite (so missing) or zero, as shorter ones beyond a double's range.
                       AttributeCase { "5", "1e99999999999", 20000.0f },
                       AttributeCase { "16", "-2.5E+0004294967296", -20.0f },
                       AttributeCase { "6", "0.5e-12345678901", 0.0f },
                       AttributeCase { "7", "-3e-99999999999", 0.0f },
                       AttributeCase { "6", "0.5e-400", 0.0f },
                       AttributeCase { "5", "1e400", 20000.0f }));

class RejectedBlock : public ::testing::TestWithParam<std::pair<const char*, juce::MemoryBlock>> {};

TEST_P (RejectedBlock, LeavesEveryParameterAsItWas)
{
    QuillandromeAudioProcessor processor;
    // Away from the defaults, so a rejected block that reset the parameters would be noticed as
    // well as one that was applied.
    moveEveryParameter (processor);
    const auto before = normalisedValues (processor);

    ListenerProbe probe (processor);
    const auto& block = GetParam().second;
    // The "empty" case arrives here as a null pointer with size 0.
    processor.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (normalisedValues (processor), before) << GetParam().first;
    EXPECT_EQ (probe.parameterChanges, 0);
}

// Works on a copy, so the caller's block stays intact. The block must have at least 8 bytes,
// because bytes 4 to 7 are overwritten without a check. A negative length is stored as its 32-bit
// pattern, low byte first.
juce::MemoryBlock withLengthWord (juce::MemoryBlock block, juce::int32 length)
{
    auto* bytes = static_cast<char*> (block.getData());
    const auto little = juce::ByteOrder::swapIfBigEndian ((juce::uint32) length);
    std::memcpy (bytes + 4, &little, 4);
    return block;
}

// A size beyond the block is cut to the block's own, so nothing is read past its end.
juce::MemoryBlock firstBytes (const juce::MemoryBlock& block, size_t size)
{
    return juce::MemoryBlock (block.getData(), juce::jmin (size, block.getSize()));
}

// The damaged blocks below are made from copies of this one, and the test of the oversized length
// word uses it too.
const auto validBlock = wrapElement ("<parameters 5=\"440.0\" 17=\"1\"/>");

// Each block fails for one reason. Eight bytes are a header without text. Thirty bytes leave 22 of
// text, while the element alone needs 30, so its end is missing whatever precedes it. The wrong
// magic and the other element carry a readable cutoff that must still not be applied.
INSTANTIATE_TEST_SUITE_P (
    State,
    RejectedBlock,
    ::testing::Values (std::make_pair ("empty", juce::MemoryBlock()),
                       std::make_pair ("eight bytes", firstBytes (validBlock, 8)),
                       std::make_pair ("wrong magic", wrapText ("<parameters 5=\"440.0\"/>", 0x12345678)),
                       std::make_pair ("length word 0", withLengthWord (validBlock, 0)),
                       std::make_pair ("negative length word", withLengthWord (validBlock, -5)),
                       std::make_pair ("truncated text", firstBytes (validBlock, 30)),
                       std::make_pair ("not XML", wrapText ("this is not xml at all")),
                       std::make_pair ("another element", wrapElement ("<preset 5=\"440.0\"/>"))));

TEST (State, LengthWordLargerThanTheDataReadsWhatIsThere)
{
    QuillandromeAudioProcessor processor;
    // 1 << 30 is far more than the block holds. Unlike the truncated case above, the text itself
    // is complete, so reading up to the real end restores it.
    restore (processor, withLengthWord (validBlock, 1 << 30));
    EXPECT_FLOAT_EQ (processor.filter1Parameters.cutoff->get(), 440.0f);
    EXPECT_TRUE (processor.envelopeParameters.power->get());
}

struct EncodingCase
{
    const char* description;
    // Raw bytes, filled from a string literal, so a zero byte would end the sequence early.
    std::string bytes;
    bool isUtf8;
};

// GoogleTest finds this by its name and argument types; without it a failing case would be printed
// as a dump of the struct's memory.
void PrintTo (const EncodingCase& c, std::ostream* os)
{
    *os << c.description;
}

// Several entries sit on either side of a limit: f4 8f bf bf is U+10FFFF, the last code point, and
// f4 90 80 80 is one past it. U+FFFF is no character but is still well-formed UTF-8. The entries
// marked false also feed the random test below, so a new one is used in both.
const EncodingCase encodingCases[] {
    { "two-byte character", "\xc3\xa9", true },
    { "three-byte character", "\xe2\x82\xac", true },
    { "four-byte character", "\xf0\x9f\x8e\xb5", true },
    { "U+FFFF", "\xef\xbf\xbf", true },
    { "U+10FFFF", "\xf4\x8f\xbf\xbf", true },
    { "overlong slash in two bytes", "\xc0\xaf", false },
    { "overlong in two bytes, C1", "\xc1\xbf", false },
    { "overlong slash in three bytes", "\xe0\x80\xaf", false },
    { "overlong slash in four bytes", "\xf0\x80\x80\xaf", false },
    { "lone continuation byte 0x80", "\x80", false },
    { "lone continuation byte 0xbf", "\xbf", false },
    { "continuation bytes after an ASCII letter", "a\x80\x80", false },
    { "truncated two-byte sequence", "\xc3", false },
    { "truncated three-byte sequence", "\xe2\x82", false },
    { "truncated four-byte sequence", "\xf0\x9f\x8e", false },
    { "four-byte lead alone", "\xf4", false },
    { "high surrogate", "\xed\xa0\x80", false },
    { "low surrogate", "\xed\xbf\xbf", false },
    { "surrogate pair in three-byte forms", "\xed\xa0\xbd\xed\xb2\xa9", false },
    { "beyond U+10FFFF", "\xf4\x90\x80\x80", false },
    { "lead byte 0xf5", "\xf5\x80\x80\x80", false },
    { "five-byte form", "\xf8\x88\x80\x80\x80", false },
    { "byte 0xfe", "\xfe", false },
    { "byte 0xff", "\xff", false },
};

class TextEncoding : public ::testing::TestWithParam<EncodingCase> {};

// Text that is UTF-8 restores as before; text that is not, wherever it sits, restores nothing
// and tells the host nothing, as any other block that cannot be read. At the very end of a
// block without its terminating zero, an unfinished sequence is where a reader that decodes
// past the last byte goes outside the block.
TEST_P (TextEncoding, OnlyUtf8TextRestores)
{
    const auto& c = GetParam();
    // A std::string, because the malformed bytes must reach the block unchanged, without passing
    // through a string class that decodes them.
    const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
    // In all three places a restore has no use for the content, so the whole text has to be
    // checked, not just the attributes that are read. The false in the last placement leaves out
    // the terminating zero.
    const std::pair<const char*, juce::MemoryBlock> placements[] {
        { "in an unknown attribute", wrapBytes (header + "<parameters 5=\"440.0\" bogus=\"a" + c.bytes + "b\" 17=\"1\"/>") },
        { "in a child's text", wrapBytes (header + "<parameters 5=\"440.0\" 17=\"1\"><child>" + c.bytes + "</child></parameters>") },
        { "after the element, at the end of an unterminated block",
          wrapBytes (header + "<parameters 5=\"440.0\" 17=\"1\"/>" + c.bytes, false) },
    };

    for (const auto& [where, block] : placements)
    {
        SCOPED_TRACE (where);
        QuillandromeAudioProcessor processor;
        moveEveryParameter (processor);
        const auto before = normalisedValues (processor);

        ListenerProbe probe (processor);
        restore (processor, block);

        if (c.isUtf8)
        {
            EXPECT_FLOAT_EQ (processor.filter1Parameters.cutoff->get(), 440.0f);
            // The parameters were moved and the block names just two of them, so the others go to
            // their state-load defaults.
            EXPECT_NE (normalisedValues (processor), before);
        }
        else
        {
            EXPECT_EQ (normalisedValues (processor), before);
            EXPECT_EQ (probe.parameterChanges, 0);
        }
    }
}

// Cases are named by index, because the descriptions contain spaces and other characters that
// GoogleTest does not allow in test names.
INSTANTIATE_TEST_SUITE_P (State, TextEncoding, ::testing::ValuesIn (encodingCases),
                          [] (const ::testing::TestParamInfo<EncodingCase>& test) { return "Case" + std::to_string (test.index); });

TEST (State, IgnoresUnknownAttributesAndChildren)
{
    QuillandromeAudioProcessor processor;
    // The child repeats attribute 5 with 1000, so a reader that descended into children would end
    // at the wrong cutoff.
    restore (processor,
             wrapElement ("<parameters 61=\"1\" 999=\"3\" bogus=\"x\" 5=\"440.0\"><child 5=\"1000.0\"/>text</parameters>"));
    EXPECT_FLOAT_EQ (processor.filter1Parameters.cutoff->get(), 440.0f);
    // The leading space keeps a longer identifier that ends in 61 from matching.
    EXPECT_FALSE (textOf (save (processor)).contains (" 61=\""));
}

TEST (State, OldBlocksStayLoadable)
{
    // A block saved by version 0.9.1 with every parameter moved.
    const auto file = juce::File (QUILLANDROME_TEST_DATA).getChildFile ("state-0.9.1-moved.bin");

    // With the variable set to 1 the file is rewritten by the current code before it is read, so
    // that run shows no more than a round trip. Leave it unset to check against the stored block.
    if (juce::SystemStats::getEnvironmentVariable ("QUILLANDROME_WRITE_TEST_DATA", {}) == "1")
    {
        QuillandromeAudioProcessor moved;
        moveEveryParameter (moved);
        // Both temporary blocks live until the end of the statement, so the data pointer stays
        // valid during the write.
        file.replaceWithData (save (moved).getData(), save (moved).getSize());
    }

    juce::MemoryBlock block;
    ASSERT_TRUE (file.loadFileAsData (block)) << file.getFullPathName();

    QuillandromeAudioProcessor expected;
    // The stored values are those moveEveryParameter produced, so changing its 0.83 and 0.17 rule,
    // a default or a range makes this test fail even if loading still works.
    moveEveryParameter (expected);

    QuillandromeAudioProcessor processor;
    restore (processor, block);
    EXPECT_EQ (normalisedValues (processor), normalisedValues (expected));
    EXPECT_EQ (save (processor), block);
}

// Mutated valid blocks and random bytes: a restore never crashes, and whatever it applies
// leaves every parameter finite and inside its range; text that is not UTF-8 applies nothing.
TEST (State, SurvivesMutatedAndRandomBlocks)
{
    QuillandromeAudioProcessor seed;
    moveEveryParameter (seed);
    const auto valid = save (seed);

    // The fixed seed gives the same blocks on every run, so the iteration number in a failure
    // message is enough to find the block again. Adding or removing a draw changes every block
    // after it.
    std::mt19937 random (20261217);
    const auto iterations = juce::SystemStats::getEnvironmentVariable ("QUILLANDROME_FUZZ_ITERATIONS", "3000").getIntValue();
    const char* interesting[] { "nan", "inf", "-inf", "1e999", "-1e999", "1e30", "99999999999", "-", ".", "e", "\"", "<", ">", "&amp;", "\xff" };

    std::vector<std::string> notUtf8;

    for (const auto& c : encodingCases)
        if (! c.isUtf8)
            notUtf8.push_back (c.bytes);

    // The text alone: the 8 header bytes are skipped and the terminating zero is left off, hence
    // size minus 9.
    const auto validBytes = std::string (static_cast<const char*> (valid.getData()) + 8, valid.getSize() - 9);

    // One processor takes all the blocks, so each restore starts from whatever the earlier ones
    // left.
    QuillandromeAudioProcessor processor;

    for (int i = 0; i < iterations; ++i)
    {
        juce::MemoryBlock block;
        // Cleared for text known to be malformed. The other kinds may or may not restore, so they
        // are held to the range check alone.
        bool readable = true;

        switch (random() % 5)
        {
            case 4: // sequences that are not UTF-8 put into the text; sometimes the last one ends an unterminated block
            {
                // Into the ASCII text, right to left, each followed by an ASCII letter: two
                // of them never meet to form a valid sequence.
                std::vector<size_t> positions;
                for (int n = 1 + (int) (random() % 3); --n >= 0;)
                    positions.push_back (random() % (validBytes.size() + 1));
                // Descending order, because an insertion shifts only what follows it, so the
                // positions still to come keep pointing into the original text. Equal positions do
                // no harm.
                std::sort (positions.rbegin(), positions.rend());
                auto bytes = validBytes;
                for (const auto position : positions)
                    bytes.insert (position, notUtf8[random() % notUtf8.size()] + "x");
                const auto atTheEnd = random() % 2 == 0;
                // No letter follows this one, and the zero is left off below, so the block ends
                // inside or right after the malformed sequence.
                if (atTheEnd)
                    bytes += notUtf8[random() % notUtf8.size()];
                block = wrapBytes (bytes, ! atTheEnd);
                readable = false;
                break;
            }
            case 0: // random bytes, sometimes behind a valid header
            {
                block.setSize (random() % 300);
                for (size_t b = 0; b < block.getSize(); ++b)
                    block[b] = (char) random();
                // The borrowed header announces the length of the valid text, often more than the
                // at most 291 bytes that follow here.
                if (block.getSize() >= 8 && random() % 2 == 0)
                    block.copyFrom (valid.getData(), 0, 8);
                break;
            }
            case 1: // flipped bytes
            {
                block = valid;
                // One to eight bytes anywhere in the block, so the header and the terminating zero
                // can be hit as well as the text.
                for (int n = 1 + (int) (random() % 8); --n >= 0;)
                    block[random() % block.getSize()] = (char) random();
                break;
            }
            case 2: // truncated or with a wrong length word
            {
                // The + 1 lets the whole block through at times, so a wrong length word is also
                // tried on complete text.
                block = firstBytes (valid, random() % (valid.getSize() + 1));
                // The size is tested first, because withLengthWord writes up to byte 7.
                if (block.getSize() >= 8 && random() % 2 == 0)
                    block = withLengthWord (block, (juce::int32) random());
                break;
            }
            default: // attribute values replaced by awkward texts
            {
                auto text = textOf (valid);
                for (int n = 1 + (int) (random() % 6); --n >= 0;)
                {
                    // Takes the next two quotes after a random point, which enclose either a value
                    // or the stretch between two values, so attribute names get replaced too. With
                    // no quote left both are -1, and with one left end is -1; either way the text
                    // stays as it is.
                    const auto start = text.indexOfChar ((int) (random() % (juce::uint32) text.length()), '"');
                    const auto end = start < 0 ? -1 : text.indexOfChar (start + 1, '"');
                    if (end > start)
                        text = text.replaceSection (start + 1, end - start - 1, interesting[random() % std::size (interesting)]);
                }
                block = wrapText (text);
                break;
            }
        }

        // Taken anew each time, since an earlier block may have been applied.
        const auto before = normalisedValues (processor);
        processor.setStateInformation (block.getData(), (int) block.getSize());

        if (! readable)
        {
            ASSERT_EQ (normalisedValues (processor), before) << "iteration " << i << ": text that is not UTF-8 restored";
        }

        for (auto* parameter : processor.getParameters())
        {
            const auto value = parameter->getValue();
            // Normalised values, so 0 to 1 is the full range of each parameter whatever its units.
            ASSERT_TRUE (std::isfinite (value) && value >= 0.0f && value <= 1.0f) << "iteration " << i;
        }
    }
}

// Hosts may restore on their own thread while audio runs.
TEST (State, RestoreWhileProcessing)
{
    QuillandromeAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 256);
    // Preparation finishes before the audio thread starts, so processBlock never meets an
    // unprepared processor.
    processor.prepareToPlay (48000.0, 256);

    QuillandromeAudioProcessor source;
    moveEveryParameter (source);
    const auto moved = save (source);
    QuillandromeAudioProcessor fresh;
    const auto defaults = save (fresh);

    std::atomic<bool> running { true };
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (4, 256);
        juce::MidiBuffer midi;

        while (running)
        {
            buffer.clear();
            processor.processBlock (buffer, midi);
        }
    });

    // Alternating between two states makes the restores change parameters; the same block again
    // would change nothing. The last index, 199, is odd, so the moved state is the one left at the
    // end.
    for (int i = 0; i < 200; ++i)
        restore (processor, i % 2 == 0 ? defaults : moved);

    running = false;
    // The thread refers to local variables and must be joined before they go; destroying a thread
    // that is still joinable would end the program. No assertion that returns early may come
    // between its start and this line.
    audio.join();

    EXPECT_EQ (normalisedValues (processor), normalisedValues (source));
}
} // namespace
