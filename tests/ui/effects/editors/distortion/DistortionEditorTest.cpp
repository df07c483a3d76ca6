/*
 * Hosts distortion kinds by their offset from the first distortion type and checks how the one
 * shared editor adapts to each. The kind decides the background's name, the step size of the three
 * parameter knobs, whether the first knob runs backwards, and the cabinet switch's name. Knob
 * texts are compared with those of the algorithm inside the slot's module, and knob values with
 * the slot's ctrl parameters, which are indexed from 0.
 */
#include "effects/rack/EffectTypes.h"
#include "support/HostedEditorRig.h"
#include "support/MessageLoop.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/effects/editors/distortion/DistFxSliderReverse.h"
#include "ui/effects/editors/distortion/DistortionEditor.h"

#include <gtest/gtest.h>

namespace
{
constexpr int typeOfKind (int kind)
{
    return pyx::effects::firstDistortion + kind;
}
} // namespace

TEST (DistortionEditor, EachKindNamesItsBackgroundAndItsKnobsStepThroughTheirLists)
{
    struct Case
    {
        int kind;
        const char* background;
        // A knob with n choices steps by 1 / (n - 1) over the range 0 to 1: 1 / 6 means seven
        // choices, 1 / 14 fifteen and 0.5 three. An interval of 0.0 leaves the knob continuous.
        std::array<double, 3> intervals; // of sliderParameter1 .. 3
        bool firstReversed;
    };

    const Case cases[] = {
        { 0, "backgroundWaveShaper", { 0.0, 0.0, 1.0 / 6.0 }, false },
        { 1, "backgroundComplex", { 0.0, 0.0, 0.0 }, false },
        { 3, "backgroundBitCrusher", { 1.0 / 14.0, 0.0, 0.0 }, true },
        { 4, "backgroundTubeDrive", { 0.0, 0.0, 0.5 }, false },
        { 8, "backgroundBrassification", { 0.0, 0.0, 0.0 }, false },
    };

    for (const auto& c : cases)
    {
        pyx::test::HostedEditorRig rig (typeOfKind (c.kind));
        auto* editor = rig.editor<DistortionEditor>();
        ASSERT_NE (editor, nullptr) << c.kind;
        EXPECT_EQ (editor->getBackground().getName(), c.background);

        for (int k = 0; k < 3; ++k)
        {
            auto& knob = editor->getParameterKnob (k);
            EXPECT_DOUBLE_EQ (knob.getInterval(), c.intervals[(size_t) k]) << c.kind << " " << k;
            // Reversal is a matter of the knob's class, so the type is tested; of the listed kinds
            // only kind 3 has it, and only on its first knob.
            const auto reversed = dynamic_cast<DistFxSliderReverse*> (&knob) != nullptr;
            EXPECT_EQ (reversed, c.firstReversed && k == 0) << c.kind << " " << k;
        }
    }

    // The static function answers for a number without an editor being built. A number with no
    // background gives an empty name.
    EXPECT_EQ (DistortionEditor::backgroundNameOf (9), "backgroundCompressor");
    EXPECT_EQ (DistortionEditor::backgroundNameOf (11), "");
}

TEST (DistortionEditor, TheBitCrushersDepthRunsBackwardsOnTheParametersOwnValue)
{
    pyx::test::HostedEditorRig rig (typeOfKind (3));
    auto* editor = rig.editor<DistortionEditor>();
    ASSERT_NE (editor, nullptr);
    auto& depth = editor->getParameterKnob (0);
    auto& ctrl4 = *rig.slot.getParameters().ctrl[3];

    // The reversed knob places value v at position 1 - v, so 0.0 sits at 1.0 and position 0.25
    // reads as 0.75.
    EXPECT_DOUBLE_EQ (depth.valueToProportionOfLength (0.0), 1.0) << "16 bits at the clockwise end";
    EXPECT_DOUBLE_EQ (depth.proportionOfLengthToValue (0.25), 0.75);

    // Only the position is mirrored: the parameter must receive 3 / 14, not 11 / 14. The value
    // lies on one of the knob's steps, so snapping keeps it, and the tolerance covers the
    // parameter being a float.
    depth.setValue (1.0 / 14.0 * 3.0);
    EXPECT_NEAR (ctrl4.getValue(), 3.0 / 14.0, 1.0e-6) << "the parameter holds the knob's value";

    ctrl4.setValueNotifyingHost (10.0f / 14.0f);
    EXPECT_NEAR (depth.getValue(), 10.0 / 14.0, 1.0e-6);
    EXPECT_EQ (depth.getTextFromValue (0.0), rig.slot.getModule() != nullptr
                                                 ? dynamic_cast<DistortionWrapper*> (rig.slot.getModule())
                                                       ->getAlgorithm().getControlText (0, 0.0f)
                                                 : juce::String());
}

TEST (DistortionEditor, KnobTextsComeFromTheKind)
{
    pyx::test::HostedEditorRig rig (typeOfKind (4));
    auto* editor = rig.editor<DistortionEditor>();
    ASSERT_NE (editor, nullptr);
    auto& algorithm = dynamic_cast<DistortionWrapper&> (*rig.slot.getModule()).getAlgorithm();
    const auto textOf = [&] (const char* name, double v)
    { return dynamic_cast<juce::Slider*> (rig.child (name))->getTextFromValue (v); };

    EXPECT_EQ (textOf ("sliderFeedback", 0.45), "45.00 %");
    EXPECT_EQ (textOf ("sliderGain", 0.5), algorithm.getDriveText (0.5f));
    EXPECT_EQ (textOf ("sliderResonance", 0.3), algorithm.getFrequencyText (0.3f));
    // This knob steps by 0.5, so 0.5 is the middle of its three choices.
    EXPECT_EQ (textOf ("sliderParameter3", 0.5), "12AT7");
}

TEST (DistortionEditor, OnlyTheGuitarComboNamesItsCabinetSwitchWhichTogglesCtrl7)
{
    for (int kind = 0; kind < pyx::effects::numDistortionTypes; ++kind)
    {
        pyx::test::HostedEditorRig rig (typeOfKind (kind));
        auto* editor = rig.editor<DistortionEditor>();
        ASSERT_NE (editor, nullptr);
        auto& cabinet = editor->getCabinetSwitch();
        // The switch object exists for every kind, and an empty name marks the kinds that don't
        // use it.
        EXPECT_EQ (cabinet.getName(), kind == DistortionEditor::cabinetSwitchKind ? "buttonCabOn" : "") << kind;
        EXPECT_EQ (editor->getMeter().getName(), "") << "no type hosts the compressor kind";

        if (kind != DistortionEditor::cabinetSwitchKind)
            continue;

        auto& ctrl7 = *rig.slot.getParameters().ctrl[6];
        ctrl7.setValueNotifyingHost (0.0f);

        for (auto expected : { 1.0f, 0.0f })
        {
            // triggerClick is asynchronous, so each click is waited for before the next is sent.
            // Starting from 0, the first click must give 1 and the second 0.
            cabinet.getButton().triggerClick();
            EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ctrl7.getValue() == expected; })) << expected;
        }
    }
}
