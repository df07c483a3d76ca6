// Loads the built VST3 bundle through its exported entry points, as a host
// does, and walks the factory and a component's life cycle.

#include "Vst3HostObjects.h"
#include "Vst3Module.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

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
// "Instrument|Synth" gives two parts. An empty text gives none, and a bar at the very end adds no
// empty part, while "a||b" keeps the empty one in the middle.
std::vector<std::string> splitAtBars (const std::string& text)
{
    std::vector<std::string> parts;
    std::istringstream stream (text);
    for (std::string part; std::getline (stream, part, '|');)
        parts.push_back (part);
    return parts;
}

// Whole entries are compared, so "Synth" is not found in a list that holds only "Synthesizer".
bool contains (const std::vector<std::string>& list, const std::string& entry)
{
    return std::find (list.begin(), list.end(), entry) != list.end();
}

// The first class in the audio effect category wins. A class whose info cannot be read is passed
// over like one of another category, so an empty result covers both cases.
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

// Each char is widened on its own, which is right for ASCII alone: a UTF-8 character of several
// bytes would become several wrong code units.
std::u16string toUtf16 (const std::string& ascii)
{
    return std::u16string (ascii.begin(), ascii.end());
}

// The host-side id of the parameter whose title is title, if any.
std::optional<Vst::ParamID> findParameter (Vst::IEditController& controller, const std::string& title)
{
    for (int32 i = 0; i < controller.getParameterCount(); ++i)
    {
        // The title is a fixed array of 16-bit characters, read up to its terminating zero and
        // compared whole, so case and spaces count.
        Vst::ParameterInfo info {};
        if (controller.getParameterInfo (i, info) == kResultOk
            && std::u16string (reinterpret_cast<const char16_t*> (info.title)) == toUtf16 (title))
            return info.id;
    }

    return std::nullopt;
}

class Vst3Bundle : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests use the factory and
    // factory2 without checking them again.
    void SetUp() override
    {
        ASSERT_NE (module.getFactory(), nullptr) << module.getError() << " (" << PYX_VST3_BUNDLE_PATH << ")";
        factory2 = pyx::test::queryInterface<IPluginFactory2> (module.getFactory(), IPluginFactory2_iid);
        ASSERT_TRUE (factory2) << "the factory offers no class info of version 2";
    }

    // A new instance's component, initialised with host.
    ComPtr<Vst::IComponent> createComponent (Vst::IHostApplication& host)
    {
        // The class id is passed on as a pointer to its raw bytes inside info, not as readable
        // text, so info has to live until createInstance returns.
        const auto info = findAudioModuleClass (*factory2);
        void* created = nullptr;

        if (! info.has_value()
            || module.getFactory()->createInstance (reinterpret_cast<const char*> (info->cid), Vst::IComponent_iid, &created) != kResultOk)
            return {};

        ComPtr<Vst::IComponent> component (static_cast<Vst::IComponent*> (created));
        // A component that refuses to initialise is dropped here and the caller gets an empty
        // pointer, the same as when none was created. A caller that gets a component has to call
        // terminate before letting it go.
        return component->initialize (&host) == kResultOk ? std::move (component) : ComPtr<Vst::IComponent> {};
    }

    // Declared before factory2 because members are destroyed in reverse order: factory2 must be
    // released while the library that holds its code is still open.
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

    // The subcategories arrive as one text joined by bars. Splitting it leaves the test
    // independent of their order and of further entries beside the two it asks for.
    const auto subCategories = splitAtBars (info->subCategories);
    EXPECT_TRUE (contains (subCategories, "Instrument")) << info->subCategories;
    EXPECT_TRUE (contains (subCategories, "Synth")) << info->subCategories;
}

TEST_F (Vst3Bundle, ComponentsAreCreatedSavedRestoredAndReleasedTwiceInARow)
{
    const auto info = findAudioModuleClass (*factory2);
    ASSERT_TRUE (info.has_value());

    ComPtr<Vst::IHostApplication> host (new pyx::test::HostApplication());
    // Version 3 of the factory is optional: a bundle without it skips this step and does not fail
    // the test.
    if (auto factory3 = pyx::test::queryInterface<IPluginFactory3> (module.getFactory(), IPluginFactory3_iid))
        EXPECT_EQ (factory3->setHostContext (host.get()), kResultTrue);

    // The first component is terminated and released before the second round starts, so that round
    // shows that taking an instance down leaves the module able to make another.
    for (int round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE ("instance " + std::to_string (round));

        auto component = createComponent (*host);
        ASSERT_TRUE (component) << "the component was not created or not initialised";

        ComPtr<pyx::test::MemoryStream> state (new pyx::test::MemoryStream());
        ASSERT_EQ (component->getState (state.get()), kResultOk);
        EXPECT_FALSE (state->getData().empty()) << "the component saved no state";

        // Saving leaves the stream's position behind the last byte written. Without going back to
        // the start, setState would find nothing to read.
        ASSERT_EQ (state->seek (0, IBStream::kIBSeekSet, nullptr), kResultTrue);
        EXPECT_EQ (component->setState (state.get()), kResultOk) << "the component refused its own state";

        EXPECT_EQ (component->terminate(), kResultOk);
    }
}

// A host that shows a parameter's value as text lets the user type a new one;
// the plug-in turns the text into the normalised value the host then sets.
TEST_F (Vst3Bundle, TypedParameterTextsBecomeTheirNormalisedValues)
{
    // Declared first and so destroyed last: the component and the controller are both initialised
    // with this pointer.
    ComPtr<Vst::IHostApplication> host (new pyx::test::HostApplication());
    auto component = createComponent (*host);
    ASSERT_TRUE (component);

    // The component names its controller's class, and the same factory then makes the controller
    // as an object of its own, with its own initialize and terminate.
    TUID controllerId;
    ASSERT_EQ (component->getControllerClassId (controllerId), kResultOk);
    void* created = nullptr;
    ASSERT_EQ (module.getFactory()->createInstance (reinterpret_cast<const char*> (controllerId), Vst::IEditController_iid, &created),
               kResultOk);
    ComPtr<Vst::IEditController> controller (static_cast<Vst::IEditController*> (created));
    ASSERT_EQ (controller->initialize (host.get()), kResultOk);

    // Component and controller are separate objects that learn of each other only through these
    // points, so they are connected in both directions before any text is converted.
    auto componentPoint = pyx::test::queryInterface<Vst::IConnectionPoint> (component.get(), Vst::IConnectionPoint_iid);
    auto controllerPoint = pyx::test::queryInterface<Vst::IConnectionPoint> (controller.get(), Vst::IConnectionPoint_iid);
    ASSERT_TRUE (componentPoint && controllerPoint);
    controllerPoint->connect (componentPoint.get());
    componentPoint->connect (controllerPoint.get());

    struct Case
    {
        const char* title;
        const char* text;
        double normalised;
    };

    // The expected value is (value - lowest) / (highest - lowest). Pan 25 gives (25 + 50) / 100 =
    // 0.75 and Poly 17 gives (17 - 1) / (32 - 1) = 16/31. A text above the range, such as 150 %,
    // is expected to end at 1.
    const Case cases[] = {
        { "Osc 1 Filter", "50", 0.5 },   // float, 0 .. 100 %
        { "Osc 1 Filter", "150", 1.0 },
        { "Osc 1 Pan", "25", 0.75 },     // shown from -50 L to 50 R
        { "Poly", "17", 16.0 / 31.0 },   // int, 1 .. 32
        { "Bypass", "1", 1.0 },          // bool
        { "Bypass", "0", 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.title) + " \"" + c.text + "\"");
        const auto id = findParameter (*controller, c.title);
        ASSERT_TRUE (id.has_value()) << "no such parameter";

        auto text = toUtf16 (c.text);
        // Starts outside 0 .. 1, so a call that reports success without writing a value fails even
        // where 0 is expected.
        Vst::ParamValue normalised = -1.0;
        ASSERT_EQ (controller->getParamValueByString (*id, reinterpret_cast<Vst::TChar*> (text.data()), normalised), kResultTrue);
        EXPECT_NEAR (normalised, c.normalised, 1.0e-6);
    }

    // Undone in the reverse order of the set-up, with both connections cut before either side is
    // terminated.
    componentPoint->disconnect (controllerPoint.get());
    controllerPoint->disconnect (componentPoint.get());
    EXPECT_EQ (controller->terminate(), kResultOk);
    EXPECT_EQ (component->terminate(), kResultOk);
}
