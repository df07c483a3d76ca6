// Loads the built VST3 bundle through its exported entry points, as a host
// does, and walks the factory and a component's life cycle.

#include "Vst3HostObjects.h"
#include "Vst3Module.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifndef PYX_VST3_BUNDLE_PATH
 #error "PYX_VST3_BUNDLE_PATH must name the built VST3 bundle"
#endif

using namespace Steinberg;
using pyx::test::ComPtr;

namespace
{
std::vector<std::string> splitAtBars (const std::string& text)
{
    std::vector<std::string> parts;
    std::istringstream stream (text);
    for (std::string part; std::getline (stream, part, '|');)
        parts.push_back (part);
    return parts;
}

bool contains (const std::vector<std::string>& list, const std::string& entry)
{
    return std::find (list.begin(), list.end(), entry) != list.end();
}

std::optional<PClassInfo2> findAudioModuleClass (IPluginFactory2& factory)
{
    for (int32 i = 0; i < factory.countClasses(); ++i)
    {
        PClassInfo2 info;
        if (factory.getClassInfo2 (i, &info) == kResultOk && std::string (info.category) == kVstAudioEffectClass)
            return info;
    }

    return std::nullopt;
}

class Vst3Bundle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (module.getFactory(), nullptr) << module.getError() << " (" << PYX_VST3_BUNDLE_PATH << ")";
        factory2 = pyx::test::queryInterface<IPluginFactory2> (module.getFactory(), IPluginFactory2_iid);
        ASSERT_TRUE (factory2) << "the factory offers no class info of version 2";
    }

    pyx::test::Vst3Module module { PYX_VST3_BUNDLE_PATH };
    ComPtr<IPluginFactory2> factory2;
};
} // namespace

TEST_F (Vst3Bundle, FactoryDescribesTheMakerAndOneInstrument)
{
    PFactoryInfo factoryInfo;
    ASSERT_EQ (module.getFactory()->getFactoryInfo (&factoryInfo), kResultOk);
    EXPECT_STREQ (factoryInfo.vendor, "Orvanelworks");

    const auto info = findAudioModuleClass (*factory2);
    ASSERT_TRUE (info.has_value()) << "no audio module class";
    EXPECT_STREQ (info->name, "PYX 2");
    EXPECT_STREQ (info->version, "2.5.0");
    EXPECT_STREQ (info->vendor, "Orvanelworks");

    const auto subCategories = splitAtBars (info->subCategories);
    EXPECT_TRUE (contains (subCategories, "Instrument")) << info->subCategories;
    EXPECT_TRUE (contains (subCategories, "Synth")) << info->subCategories;
}

TEST_F (Vst3Bundle, ComponentsAreCreatedSavedRestoredAndReleasedTwiceInARow)
{
    const auto info = findAudioModuleClass (*factory2);
    ASSERT_TRUE (info.has_value());

    ComPtr<Vst::IHostApplication> host (new pyx::test::HostApplication());
    if (auto factory3 = pyx::test::queryInterface<IPluginFactory3> (module.getFactory(), IPluginFactory3_iid))
        EXPECT_EQ (factory3->setHostContext (host.get()), kResultTrue);

    for (int round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE ("instance " + std::to_string (round));

        void* created = nullptr;
        ASSERT_EQ (module.getFactory()->createInstance (reinterpret_cast<const char*> (info->cid),
                                                        Vst::IComponent_iid, &created),
                   kResultOk);
        ComPtr<Vst::IComponent> component (static_cast<Vst::IComponent*> (created));
        ASSERT_TRUE (component);

        ASSERT_EQ (component->initialize (host.get()), kResultOk);

        ComPtr<pyx::test::MemoryStream> state (new pyx::test::MemoryStream());
        ASSERT_EQ (component->getState (state.get()), kResultOk);
        EXPECT_FALSE (state->getData().empty()) << "the component saved no state";

        ASSERT_EQ (state->seek (0, IBStream::kIBSeekSet, nullptr), kResultTrue);
        EXPECT_EQ (component->setState (state.get()), kResultOk) << "the component refused its own state";

        EXPECT_EQ (component->terminate(), kResultOk);
    }
}
