// The bundle's plug-in factory, queried directly through the VST 3 interfaces, as a
// host's scanner does before it creates anything.

#include "support/HostedPlugin.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/iplugincompatibility.h>

#include <dlfcn.h>

#include <array>
#include <cstring>

namespace
{
using namespace Steinberg;

using GetFactoryFunction = IPluginFactory* (PLUGIN_API*) ();
using ModuleEntryFunction = bool (PLUGIN_API*) (void*);
using ModuleExitFunction = bool (PLUGIN_API*) ();

// Words of a class identifier as they read in its GUID form.
std::array<uint32, 4> guidWords (const TUID tuid)
{
    // Going through uint8 first keeps a signed char from being sign-extended: 0xAB cast straight
    // to uint32 could become 0xFFFFFFAB and spoil the words it is OR-ed into.
    const auto byte = [&tuid] (int i) { return (uint32) (uint8) tuid[i]; };
    // Shifts bind tighter than |, so the bytes AB CD EF 01 give 0xABCDEF01.
    const auto bigEndian = [&] (int i) { return byte (i) << 24 | byte (i + 1) << 16 | byte (i + 2) << 8 | byte (i + 3); };

   #if COM_COMPATIBLE
    // In the COM layout the first four bytes are one little-endian word: 01 EF CD AB reads as
    // 0xABCDEF01.
    const auto word1 = byte (0) | byte (1) << 8 | byte (2) << 16 | byte (3) << 24;
    // Two little-endian 16-bit halves follow, with the first half on top: 82 91 EB FA reads as
    // 0x9182FAEB. The last eight bytes are the same in both layouts.
    const auto word2 = (byte (4) | byte (5) << 8) << 16 | (byte (6) | byte (7) << 8);
    return { word1, word2, bigEndian (8), bigEndian (12) };
   #else
    return { bigEndian (0), bigEndian (4), bigEndian (8), bigEndian (12) };
   #endif
}

// The GUID's groups cut across the words: the third word's low half joins the fourth, so
// 0x4D616E75 and 0x49643678 end up as 4D61-6E7549643678.
juce::String guidText (const std::array<uint32, 4>& w)
{
    // toHexString drops leading zeros, so each group is padded to its fixed width; 0x12 in a
    // four-digit group becomes 0012.
    const auto hex = [] (uint32 value, int digits) { return juce::String::toHexString ((juce::int64) value).paddedLeft ('0', digits).toUpperCase(); };
    return "{" + hex (w[0], 8) + "-" + hex (w[1] >> 16, 4) + "-" + hex (w[1] & 0xffff, 4) + "-" + hex (w[2] >> 16, 4) + "-"
         + hex (w[2] & 0xffff, 4) + hex (w[3], 8) + "}";
}

// Each test gets its own load, entry, factory and unload, since a fixture is built anew for every
// test.
class Factory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto library = quillandrome::host::defaultBundle().getChildFile ("Contents/x86_64-linux/Quillandrome.so");
        // RTLD_NOW resolves the functions at load, so a missing one fails here with dlerror's text
        // and not at some later call. RTLD_LOCAL keeps the library's symbols out of the lookup for
        // others.
        handle = dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (handle, nullptr) << dlerror();

        auto moduleEntry = reinterpret_cast<ModuleEntryFunction> (dlsym (handle, "ModuleEntry"));
        ASSERT_NE (moduleEntry, nullptr);
        // The module is entered with its own library handle before the factory is asked for.
        ASSERT_TRUE (moduleEntry (handle));

        auto getFactory = reinterpret_cast<GetFactoryFunction> (dlsym (handle, "GetPluginFactory"));
        ASSERT_NE (getFactory, nullptr);
        factory = getFactory();
        ASSERT_NE (factory, nullptr);
    }

    // Runs even when an assertion stopped SetUp half way, hence the null checks. The order
    // matters: the factory's code lives in the library, so it is released first, then the module
    // exits, and only then is the library closed.
    void TearDown() override
    {
        if (factory != nullptr)
            factory->release();

        if (handle != nullptr)
        {
            if (auto moduleExit = reinterpret_cast<ModuleExitFunction> (dlsym (handle, "ModuleExit")))
                moduleExit();

            dlclose (handle);
        }
    }

    void* handle = nullptr;
    IPluginFactory* factory = nullptr;
};

TEST_F (Factory, VendorInformation)
{
    PFactoryInfo info;
    ASSERT_EQ (factory->getFactoryInfo (&info), kResultOk);
    EXPECT_STREQ (info.vendor, "Corvanthe");
    EXPECT_STREQ (info.url, QUILLANDROME_COMPANY_WEBSITE); // the build setting, empty or not
    EXPECT_STREQ (info.email, "");
    // Compared for equality, so any further flag fails too.
    EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
}

TEST_F (Factory, TwoClassesWithTheirIdentity)
{
    // On success queryInterface hands over a counted reference, which the release at the end of
    // the test gives back.
    IPluginFactory2* factory2 = nullptr;
    ASSERT_EQ (factory->queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&factory2)), kResultOk);
    ASSERT_NE (factory2, nullptr);
    // JUCE 8.0.6 appends a third class, its plug-in compatibility record; hosts skip it.
    ASSERT_GE (factory2->countClasses(), 2);

    struct ExpectedClass
    {
        const char* category;
        std::array<uint32, 4> words;
        const char* guid;
    };

    // Each identity is given twice, as words and as GUID text, so that both conversions are
    // checked. The two classes differ only in their second word. Their order counts, because the
    // loop compares by index.
    const ExpectedClass expectedClasses[] {
        { "Audio Module Class", { 0xABCDEF01, 0x9182FAEB, 0x4D616E75, 0x49643678 }, "{ABCDEF01-9182-FAEB-4D61-6E7549643678}" },
        { "Component Controller Class", { 0xABCDEF01, 0x1234ABCD, 0x4D616E75, 0x49643678 }, "{ABCDEF01-1234-ABCD-4D61-6E7549643678}" },
    };

    for (int index = 0; index < 2; ++index)
    {
        const auto& expected = expectedClasses[index];
        PClassInfo2 info;
        ASSERT_EQ (factory2->getClassInfo2 (index, &info), kResultOk);

        SCOPED_TRACE (expected.category);
        EXPECT_STREQ (info.category, expected.category);
        EXPECT_STREQ (info.name, "Quillandrome");
        EXPECT_STREQ (info.subCategories, "Fx");
        EXPECT_STREQ (info.vendor, "Corvanthe");
        EXPECT_STREQ (info.version, "0.9.1");
        EXPECT_STREQ (info.sdkVersion, "VST 3.7.12");
        EXPECT_EQ (info.cardinality, PClassInfo::kManyInstances);
        // Pins the number itself besides the SDK's constant.
        EXPECT_EQ (info.cardinality, 0x7FFFFFFF);
        EXPECT_EQ (info.classFlags, 0u);
        EXPECT_EQ (guidWords (info.cid), expected.words);
        EXPECT_EQ (guidText (guidWords (info.cid)), expected.guid);
    }

    if (factory2->countClasses() > 2)
    {
        PClassInfo2 info;
        ASSERT_EQ (factory2->getClassInfo2 (2, &info), kResultOk);
        EXPECT_STREQ (info.category, kPluginCompatibilityClass);
    }

    factory2->release();
}
} // namespace
