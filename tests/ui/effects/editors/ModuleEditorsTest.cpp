/*
 * Puts effect types into a hosted-editor rig one at a time and checks the editor that the slot's
 * panel then shows. The tests are table driven: a row pairs an effect type with the class, child
 * names or meters expected of it, and a loop builds a fresh rig for that row. Children are reached
 * by component name through the rig and then cast, so names and classes are checked together. The
 * last test also sends sound through the slot, in a fixed order: thresholds first, then the tone,
 * then the meter readings.
 */
#include "effects/rack/EffectTypes.h"
#include "support/HostedEditorRig.h"
#include "ui/effects/editors/distortion/DistortionEditor.h"
#include "ui/effects/editors/dynamics/CompFxModuleEditor.h"
#include "ui/effects/editors/dynamics/MultibandDynamicsEditor.h"
#include "ui/effects/editors/dynamics/PyxLimiterEditor.h"
#include "ui/effects/editors/dynamics/KickCompressorMeterComponent.h"
#include "ui/effects/editors/dynamics/PyxGainRedictonMeter.h"
#include "ui/effects/editors/dynamics/SSLCompMeterComponent.h"
#include "ui/effects/editors/volumeshaper/LfoToolEditor.h"

#include <gtest/gtest.h>

#include <tuple>

namespace
{
namespace fx = pyx::effects;

// Whether the slot panel hosts an editor of the class Editor for the type.
template <typename Editor>
bool hostsEditor (pyx::test::HostedEditorRig& rig)
{
    return rig.editor<Editor>() != nullptr;
}

struct TypeCase
{
    int type;
    // A plain function pointer lets one table hold checks for different editor classes. Each row
    // stores an instantiation of hostsEditor, so the class is fixed in the row while the loop
    // stays the same for all of them.
    bool (*hostsItsEditor) (pyx::test::HostedEditorRig&);
    juce::StringArray children; // the names the skin places them by
};

// These texts are lookup keys, so their spelling, relesaseSlider included, has to agree with the
// names the editor gives its children.
const juce::StringArray compChildren { "background", "thresholdSlider", "ratioSlider", "attackSlider",
                                       "relesaseSlider", "makeupSlider", "autoRelButton", "grMeter",
                                       "meterL", "meterR" };
const juce::StringArray limiterChildren { "background", "sliderThreshold", "sliderRelease", "sliderLookahead",
                                          "buttonSoftclip", "grMeter", "meterL", "meterR" };
// A sample of the numbered children, with the suffixes 1, 2 and 3 each appearing. Both multiband
// types use this list because both expect the same editor class.
const juce::StringArray multibandChildren { "grMeter1", "thresholdSlider2", "gainSlider3", "inputMeter1",
                                            "outputMeter3", "sliderRatio", "sliderRate" };
const juce::StringArray shaperChildren { "background", "SyncTypeButton1", "SyncTypeButton3", "sliderSyncValue",
                                         "sliderPhase", "EnvShapeButton1", "EnvShapeButton3" };
const juce::StringArray distortionChildren { "sliderGain", "sliderFeedback", "sliderResonance",
                                             "sliderParameter1", "sliderParameter2", "sliderParameter3" };
} // namespace

TEST (ModuleEditors, EachDynamicsShaperAndDistortionTypeHostsItsEditorWithItsNamedChildren)
{
    std::vector<TypeCase> cases {
        { fx::compressor, hostsEditor<CompFxModuleEditor>, compChildren },
        { fx::limiter, hostsEditor<PyxLimiterEditor>, limiterChildren },
        { fx::multibandLimiter, hostsEditor<MultibandDynamicsEditor>, multibandChildren },
        { fx::multibandCompressor, hostsEditor<MultibandDynamicsEditor>, multibandChildren },
        { fx::volumeShaper, hostsEditor<LfoToolEditor>, shaperChildren },
    };

    // Distortion types have consecutive numbers from firstDistortion on, so kind 2 is type
    // firstDistortion + 2. A kind added within numDistortionTypes is covered here without a new
    // row.
    for (int kind = 0; kind < fx::numDistortionTypes; ++kind)
        cases.push_back ({ fx::firstDistortion + kind, hostsEditor<DistortionEditor>, distortionChildren });

    for (const auto& c : cases)
    {
        pyx::test::HostedEditorRig rig (c.type);
        const auto* name = effectTypeNames[c.type];
        EXPECT_TRUE (rig.slot.getModule()->hasEditor()) << name;
        // Asserted rather than expected because the next check dereferences the hosted editor. A
        // failure here ends the whole test, so the types after it in the table are not tried.
        ASSERT_TRUE (c.hostsItsEditor (rig)) << name;
        EXPECT_EQ (rig.panel.getHostedEditor()->getBounds(), rig.panel.getLocalBounds()) << name;

        for (const auto& child : c.children)
            EXPECT_NE (rig.child (child), nullptr) << name << " " << child;
    }
}

// Each dynamics editor's reduction bars are its own meter class.
TEST (ModuleEditors, EachDynamicsEditorShowsItsOwnReductionBars)
{
    // Lambdas without captures convert to function pointers, which lets them sit in the tuples.
    // dynamic_cast gives null both for a missing child and for one of another class, so a single
    // check covers both cases.
    const std::tuple<int, const char*, bool (*) (juce::Component*)> bars[] = {
        { fx::compressor, "grMeter", [] (juce::Component* c) { return dynamic_cast<SSLCompMeterComponent*> (c) != nullptr; } },
        { fx::limiter, "grMeter", [] (juce::Component* c) { return dynamic_cast<KickCompressorMeterComponent*> (c) != nullptr; } },
        { fx::multibandLimiter, "grMeter3", [] (juce::Component* c) { return dynamic_cast<PyxGainRedictonMeter*> (c) != nullptr; } },
        { fx::multibandCompressor, "grMeter1", [] (juce::Component* c) { return dynamic_cast<PyxGainRedictonMeter*> (c) != nullptr; } },
    };
    for (const auto& [type, name, isItsClass] : bars)
    {
        pyx::test::HostedEditorRig rig (type);
        EXPECT_TRUE (isItsClass (rig.child (name))) << effectTypeNames[type] << " " << name;
    }
}

TEST (ModuleEditors, TheMultibandBackgroundIsNamedAfterTheMode)
{
    // The two types share one editor class, so the class alone can't show which mode was set up;
    // the name of the background does.
    for (auto [type, background] : { std::pair { fx::multibandLimiter, "limiterBackground" },
                                     std::pair { fx::multibandCompressor, "compressorBackground" } })
    {
        pyx::test::HostedEditorRig rig (type);
        EXPECT_NE (rig.child (background), nullptr) << effectTypeNames[type];
    }
}

// A loud tone through the slot (220 Hz: the multiband's middle band): the
// meters rise and, with the thresholds lowered, each dynamics editor's
// reduction bars fill part way.
TEST (ModuleEditors, DynamicsMetersAndReductionBarsFollowTheSignal)
{
    struct Case
    {
        int type;
        // A multiband row lists three thresholds, so that all of them are lowered even though only
        // the meters and bar numbered 2 are read afterwards.
        std::vector<int> thresholds; // Ctrl indices
        juce::StringArray meters, bars;
    };

    const Case cases[] = {
        { fx::compressor, { 0 }, { "meterL", "meterR" }, { "grMeter" } },
        { fx::limiter, { 0 }, { "meterL", "meterR" }, { "grMeter" } },
        { fx::multibandLimiter, { 3, 4, 5 }, { "inputMeter2", "outputMeter2" }, { "grMeter2" } },
        { fx::multibandCompressor, { 3, 4, 5 }, { "inputMeter2", "outputMeter2" }, { "grMeter2" } },
    };

    for (const auto& c : cases)
    {
        pyx::test::HostedEditorRig rig (c.type);
        const auto* name = effectTypeNames[c.type];

        // The value is normalised, so 0.6 means 60 % of the way along the parameter's range and
        // not a level in decibels. It has to be set before the tone plays, or the reduction would
        // be measured with the default thresholds.
        for (auto index : c.thresholds)
            rig.slot.getParameters().ctrl[(size_t) index]->setValueNotifyingHost (0.6f);

        rig.playTone (0.9f, 40);

        for (const auto& meter : c.meters)
            EXPECT_GT (dynamic_cast<PeakMeterComponent*> (rig.child (meter))->getLevelDb(), -20.0f) << name << meter;

        for (const auto& bar : c.bars)
        {
            // The cast goes to the common base of the different bar classes, so one loop can read
            // the fraction of each.
            const auto fraction = dynamic_cast<GainReductionMeter*> (rig.child (bar))->getFraction();
            // On the base meter's scale 40 dB fills the bar, so 0.05 stands for 2 dB of reduction
            // and 1.0 for 40 dB. The lower bound rules out an idle bar, the upper one a bar
            // running past its height.
            EXPECT_GT (fraction, 0.05f) << name << " " << bar;
            EXPECT_LE (fraction, 1.0f) << name << " " << bar;
        }
    }
}
