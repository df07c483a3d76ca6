/*
 * Checks an envelope panel built on a real processor: how its faders write and read times, how the
 * style menu and its arrows drive the style parameter, and where a knob lands when the amount knob
 * is absent. The fixture's panel edits the first modulation envelope; the last test builds its own
 * for the amp envelope.
 */
#include "core/PyxAudioProcessor.h"
#include "ui/panels/envelopes/PyxAdsrComponent.h"

#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"

#include <gtest/gtest.h>

namespace
{
using pyx::test::findNamed;

struct AdsrPanel : ::testing::Test
{
    // Declared before the panel, which refers to it, so that the panel is destroyed first.
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    PyxAdsrComponent panel { "ModEnv", *processor, processor->modEnvParameters[0] };
    AdsrParamSlider& attack = *findNamed<AdsrParamSlider> (panel, "ModEnvAttackFader");
    AdsrParamSlider& release = *findNamed<AdsrParamSlider> (panel, "ModEnvReleaseFader");
};

TEST_F (AdsrPanel, ShowsTimesInMillisecondsOrSeconds)
{
    struct Case
    {
        AdsrParamSlider& fader;
        double seconds;
        const char* text;
    };

    // The faders differ: attack shows 1.5 s as 1500 ms, while release changes to seconds by 2.0.
    // Decimals differ too, as 0.25 on attack gives "250 ms" but 0.1 on release "100.00 ms".
    for (const auto& c : { Case { attack, 0.0005, "0.5000 ms" }, Case { attack, 0.25, "250 ms" },
                           Case { attack, 1.5, "1500 ms" }, Case { release, 0.05, "50.00 ms" },
                           Case { release, 0.1, "100.00 ms" }, Case { release, 2.0, "2.00 sec" } })
        EXPECT_EQ (c.fader.getTextFromValue (c.seconds), c.text) << c.seconds;
}

TEST_F (AdsrPanel, ReadsTypedTimes)
{
    // A bare number means milliseconds on attack but seconds on release; a typed unit decides for
    // itself, so "12 ms" on release gives 0.012.
    EXPECT_NEAR (attack.getValueFromText ("12"), 0.012, 1e-7);
    EXPECT_NEAR (release.getValueFromText ("12 ms"), 0.012, 1e-7);
    EXPECT_NEAR (release.getValueFromText ("1.5"), 1.5, 1e-7);
    EXPECT_NEAR (release.getValueFromText ("1.5 sec"), 1.5, 1e-7);
}

TEST_F (AdsrPanel, StyleMenuListsTheNamedStylesAndItsArrowsWrap)
{
    auto& menu = findNamed<ParamComboBox> (panel, "ModEnvTypeComboBox")->getComboBox();
    ASSERT_EQ (menu.getNumItems(), 4);
    // Item ids run one above the index, since JUCE keeps id 0 for no selection.
    EXPECT_EQ (menu.getItemId (3), 4);
    EXPECT_EQ (menu.getItemText (3), "PYX 1  ANALOG");

    auto& arrows = *findNamed<NavigationArrowsComp> (panel, "ModEnvTypeComboBoxArrows");
    menu.setSelectedItemIndex (3, juce::sendNotificationSync);
    arrows.getRightArrow().triggerClick();
    pyx::test::runMessageLoopUntil ([&] { return menu.getSelectedItemIndex() == 0; }, 1000);
    EXPECT_EQ (menu.getSelectedItemIndex(), 0);
    EXPECT_EQ (processor->modEnvParameters[0].style->getIntegerValue(), 0);
}

TEST (PyxAdsrComponentTest, AnEnvelopeWithoutAmountHasSixColumns)
{
    auto processor = pyx::test::makeProcessor();
    PyxAdsrComponent panel ("AmpEnv", *processor, processor->ampEnvParameters);
    panel.setSize (608, 100);

    EXPECT_EQ (findNamed<juce::Component> (panel, "AmpEnvAmountKnob"), nullptr);
    // Six columns share 608 - 2 * 4 = 600 pixels, 100 each, so the last starts at 4 + 5 * 100 =
    // 504.
    EXPECT_EQ (findNamed<juce::Component> (panel, "AmpEnvVeloKnob")->getBounds(), juce::Rectangle<int> (504, 4, 100, 92));
}
} // namespace
