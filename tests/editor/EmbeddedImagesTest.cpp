/*
 * Checks the images compiled into the program: their entries in the name tables, their PNG bytes,
 * their decoded pixels and the lookup by resource name. One index runs through the EmbeddedImage
 * tests and selects both a row of imageTable and the entry of each generated list, so the rows
 * must stand in the same order as those lists. Separate tests cover the exact shape of the
 * rectangle, names that must not be found, and a name whose hash collides with a real one.
 */
#include "resources/EmbeddedImages.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// One expected image, with its size in pixels.
struct ImageRow
{
    const char* resourceName;
    const char* fileName;
    int width, height;
};

// clang-format off
const ImageRow imageTable[EmbeddedImages::imageCount] {
    { "checkbox_png",              "checkbox.png",              240, 240 },
    { "control_png",               "control.png",               64, 64 },
    { "decreasingConcaveDown_png", "decreasingConcaveDown.png", 64, 64 },
    { "downArrow_png",             "downArrow.png",             64, 64 },
    { "downDoubleArrow_png",       "downDoubleArrow.png",       64, 64 },
    { "filter_png",                "filter.png",                64, 64 },
    { "increasingConcaveDown_png", "increasingConcaveDown.png", 64, 64 },
    { "information_png",           "information.png",           64, 64 },
    { "keyboard_png",              "keyboard.png",              64, 64 },
    { "leftArrow_png",             "leftArrow.png",             64, 64 },
    { "power_png",                 "power.png",                 64, 64 },
    { "quarternote_png",           "quarternote.png",           64, 64 },
    { "rectangle_png",             "rectangle.png",             64, 64 },
    { "reset_png",                 "reset.png",                 64, 64 },
    { "rightArrow_png",            "rightArrow.png",            64, 64 },
    { "shape_png",                 "shape.png",                 64, 64 },
    { "upArrow_png",               "upArrow.png",               64, 64 },
};
// clang-format on

const unsigned char pngSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };

// PNG stores its integers with the most significant byte first: the bytes 0, 0, 0, 240 read as
// 240, whatever the byte order of the machine.
juce::uint32 bigEndian (const char* bytes)
{
    return juce::ByteOrder::bigEndianInt (bytes);
}

class EmbeddedImage : public ::testing::TestWithParam<int>
{
protected:
    const ImageRow& row() const { return imageTable[GetParam()]; }

    const char* data (int& size) const { return EmbeddedImages::getImageData (row().resourceName, size); }
};

// GoogleTest rejects a dot or a space in a parameterised test's name, and the names must be
// unique. Cutting at the first underscore turns "checkbox_png" into "checkbox"; two resources that
// differ only after the underscore would clash.
std::string nameOf (const ::testing::TestParamInfo<int>& info)
{
    return juce::String (imageTable[info.param].resourceName).upToFirstOccurrenceOf ("_", false, false).toStdString();
}
} // namespace

TEST_P (EmbeddedImage, IsListedUnderItsResourceAndFileName)
{
    EXPECT_STREQ (EmbeddedImages::resourceNames[GetParam()], row().resourceName);
    EXPECT_STREQ (EmbeddedImages::fileNames[GetParam()], row().fileName);
    EXPECT_STREQ (EmbeddedImages::getImageFileName (row().resourceName), row().fileName);

    // The generated lists agree.
    EXPECT_STREQ (EmbeddedImages::namedResourceList[GetParam()], row().resourceName);
    EXPECT_STREQ (EmbeddedImages::originalFilenames[GetParam()], row().fileName);
}

// A valid, non-interlaced PNG of the stated size, whose array size is its byte size.
TEST_P (EmbeddedImage, IsANonInterlacedPngOfItsPixelSize)
{
    // Starts at -1 so that a lookup that leaves the size unwritten fails the check below.
    int size = -1;
    const auto* bytes = data (size);
    ASSERT_NE (bytes, nullptr);
    // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, checksum 4),
    // 33 together. Passing this keeps the fixed offsets below inside the array.
    ASSERT_GT (size, 33);
    EXPECT_EQ (std::memcmp (bytes, pngSignature, sizeof (pngSignature)), 0);

    // The first chunk is IHDR: width, height, bit depth, colour type, ..., interlace method.
    EXPECT_EQ (std::memcmp (bytes + 12, "IHDR", 4), 0);
    // The chunk's type stands at byte 12, after the signature and the 4-byte length, so its data
    // starts at 16: width at 16, height at 20, bit depth at 24, interlace method at 28.
    EXPECT_EQ (bigEndian (bytes + 16), (juce::uint32) row().width);
    EXPECT_EQ (bigEndian (bytes + 20), (juce::uint32) row().height);
    EXPECT_EQ (bytes[24], 8);
    EXPECT_EQ (bytes[28], 0);

    // The file ends with its IEND chunk, exactly at the array's end.
    EXPECT_EQ (std::memcmp (bytes + size - 8, "IEND", 4), 0);

    // Decoding the whole image also tests the compressed pixel data, which the header checks don't
    // touch.
    const auto image = juce::ImageFileFormat::loadFrom (bytes, (size_t) size);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), row().width);
    EXPECT_EQ (image.getHeight(), row().height);
}

// Black with soft edges on a transparent background: the panels veil it in white.
TEST_P (EmbeddedImage, IsABlackGlyphOnATransparentBackground)
{
    int size = 0;
    const auto* bytes = data (size);
    const auto image = juce::ImageFileFormat::loadFrom (bytes, (size_t) size);
    ASSERT_TRUE (image.isValid());

    const auto right = image.getWidth() - 1, bottom = image.getHeight() - 1;
    // Only the upper corners are checked for every image; the rectangle fills its lower half, so
    // the lower corners wait for the condition below.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (right, 0).getAlpha(), 0);

    int opaque = 0, soft = 0;

    for (int y = 0; y <= bottom; ++y)
    {
        for (int x = 0; x <= right; ++x)
        {
            const auto pixel = image.getPixelAt (x, y);

            if (pixel.getAlpha() == 0)
                continue;

            // The bitwise OR is zero only if all three channels are zero, so one comparison covers
            // them.
            EXPECT_EQ (pixel.getRed() | pixel.getGreen() | pixel.getBlue(), 0) << x << ", " << y;
            // The conditional picks which counter to increment: alpha 255 counts as opaque, 1 to
            // 254 as soft.
            ++(pixel.getAlpha() == 255 ? opaque : soft);
        }
    }

    EXPECT_GT (opaque, 0);

    // The rectangle is left out because its lower corners are opaque and it has no soft edge;
    // RectangleImage checks it pixel by pixel instead.
    if (std::strcmp (row().resourceName, "rectangle_png") != 0)
    {
        EXPECT_EQ (image.getPixelAt (0, bottom).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (right, bottom).getAlpha(), 0);
        EXPECT_GT (soft, 0);
    }
}

// The end of Range is exclusive, so the indices run from 0 to imageCount - 1.
INSTANTIATE_TEST_SUITE_P (AllSeventeen, EmbeddedImage, ::testing::Range (0, EmbeddedImages::imageCount), nameOf);

// The step indicators' image: a solid block over rows 32 to 63, full width.
TEST (RectangleImage, FillsExactlyTheLowerHalf)
{
    const auto image = juce::ImageCache::getFromMemory (EmbeddedImages::rectangle_png, EmbeddedImages::rectangle_pngSize);
    ASSERT_TRUE (image.isValid());

    // Row 31 must still be fully transparent and row 32 already opaque black. The fatal assertion
    // stops at the first wrong pixel instead of reporting up to 4096 of them.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getARGB(), y < 32 ? 0x00000000u : 0xff000000u) << x << ", " << y;
}

//==============================================================================
TEST (ImageLookup, FindsAnImageByItsExactResourceName)
{
    int size = -1;
    const auto* data = EmbeddedImages::getImageData ("power_png", size);
    // Compares addresses, not contents: the lookup must hand out the embedded array itself.
    EXPECT_EQ (data, EmbeddedImages::power_png);
    EXPECT_EQ (size, EmbeddedImages::power_pngSize);
    EXPECT_EQ (std::memcmp (data, pngSignature, sizeof (pngSignature)), 0);

    EXPECT_STREQ (EmbeddedImages::getImageFileName ("upArrow_png"), "upArrow.png");
}

// The description becomes the test's name, so it must be unique and made of letters, digits or
// underscores; the name is what gets looked up.
struct UnknownName
{
    const char* description;
    const char* name;
};

class ImageLookupMiss : public ::testing::TestWithParam<UnknownName>
{
};

TEST_P (ImageLookupMiss, GivesNullAndSizeZero)
{
    // A miss has to write 0 over the -1, not merely leave the size alone.
    int size = -1;
    EXPECT_EQ (EmbeddedImages::getImageData (GetParam().name, size), nullptr);
    EXPECT_EQ (size, 0);
    EXPECT_EQ (EmbeddedImages::getImageFileName (GetParam().name), nullptr);
}

// "qPwer_png" has the hash of "power_png" (q = p + 1, P = o - 31): only the name tells them apart.
// clang-format off
INSTANTIATE_TEST_SUITE_P (Names, ImageLookupMiss, ::testing::Values (
    UnknownName { "null", nullptr },
    UnknownName { "empty", "" },
    UnknownName { "fileName", "power.png" },
    UnknownName { "capitals", "POWER_PNG" },
    UnknownName { "unknown", "volume_png" },
    UnknownName { "sameHashAsPower", "qPwer_png" },
    UnknownName { "prefix", "power" }),
    [] (const auto& paramInfo) { return std::string (paramInfo.param.description); });
// clang-format on

// The collision above is real: the generated lookup, which compares hashes, falls for it.
TEST (ImageLookup, TheCollidingNameSharesTheHashOfPower)
{
    int size = 0;
    // With a hash that multiplies by 31 before adding each character, "po" contributes 112 x 31 +
    // 111 = 3583 and "qP" 113 x 31 + 80 = 3583. If this fails, the sameHashAsPower case above no
    // longer tests a collision and needs a new name.
    EXPECT_EQ (EmbeddedImages::getNamedResource ("qPwer_png", size), EmbeddedImages::power_png);
}
