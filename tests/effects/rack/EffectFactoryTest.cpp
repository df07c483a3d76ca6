/*
 * Checks what happens to a slot's eight controls when an effect type is chosen: their names, start
 * values and defaults, and who is told of a change. Some tests call the factory functions
 * directly, others go through the slot's setEffectType. Two watchers count the calls, one on the
 * controls themselves and one on the processor as a host would listen. They must be attached after
 * the controls are set up and before the type changes, or the counts would include the setup.
 */
#include "effects/rack/EffectFactory.h"
#include "effects/rack/EffectTypes.h"
#include "support/MessageLoop.h"
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

using pyx::test::RackRig;

TEST (EffectFactory, TheTypeTableNamesEveryType)
{
    const std::pair<int, const char*> rows[] = {
        { 0, "None" }, { 1, "Chorus" }, { 5, "Ping-Pong" }, { 11, "TubeDrive" }, { 17, "" }, { 21, "Multi Lim." },
        { 22, "Multi Comp." }, { 25, "Swirlane" }, { 27, "Dual Delay" },
    };

    for (const auto& [type, name] : rows)
        EXPECT_STREQ (effectTypeNames[type], name) << type;
}

TEST (EffectFactory, TypesWithoutAModuleBuildNothingAndNeutraliseTheControlNames)
{
    RackRig rig;
    auto& slot = *rig.rack.inserts[1];
    auto& block = slot.getParameters();

    // -1 and 1000 stand for numbers no effect has: the factory must answer them with null and
    // still rename the controls.
    for (const auto type : { 0, 17, 28, -1, 1000 })
    {
        // The name is put back on each round, so the check below proves that this very call
        // replaced it and not an earlier one.
        block.ctrl[4]->displayName = "Insert Fx 2 - Rate";
        EXPECT_EQ (createEffectModule (slot, block, type), nullptr) << type;

        for (size_t n = 0; n < 8; ++n)
            EXPECT_EQ (block.ctrl[n]->displayName, "Insert Fx 2 - CTRL " + juce::String (n + 1));
    }

    // A control carries two names: displayName follows the effect, while getName and idName stay
    // fixed.
    EXPECT_EQ (block.ctrl[4]->getName (100), "Insert Fx 2 Ctrl 5") << "the host's name never changes";
    EXPECT_EQ (block.ctrl[4]->idName, "Insert Fx 2 Ctrl 5");
}

TEST (EffectFactory, AControlNameKeepsItsSlotPartWhateverItsLabel)
{
    RackRig rig;
    auto& control = *rig.rack.sends[1]->getParameters().ctrl[1];

    // The slot part is taken from the current name with its letter case, so "SEND FX 2" stays in
    // capitals. The second case shows that naming a control twice does not pile up labels.
    const std::pair<const char*, const char*> cases[] = {
        { "Send Fx 2 Ctrl 2", "Send Fx 2 - Diffusion" },
        { "Send Fx 2 - Diffusion", "Send Fx 2 - Diffusion" },
        { "SEND FX 2 - Size", "SEND FX 2 - Diffusion" },
        { "Ctrl", "Ctr - Diffusion" },
    };

    for (const auto& [before, after] : cases)
    {
        control.displayName = before;
        setFxControlName (control, "Diffusion");
        EXPECT_EQ (control.displayName, after) << before;
    }
}

TEST (EffectFactory, OnlyANewControlNameIsAnnounced)
{
    struct Counter : public juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changes; }
        int changes = 0;
    };

    RackRig rig;
    auto& control = *rig.rack.sends[1]->getParameters().ctrl[3];
    control.displayName = "Send Fx 2 - CTRL 4";
    Counter counter;
    control.addChangeListener (&counter);

    setFxControlName (control, "Phaser Order");
    // Change messages are delivered through the message loop, so the count can be read only after
    // it has run.
    pyx::test::runMessageLoopFor (20);
    EXPECT_EQ (control.displayName, "Send Fx 2 - Phaser Order");
    EXPECT_EQ (counter.changes, 1);

    // The same name again must not send a message. The loop runs once more, as a late message
    // would otherwise go unnoticed.
    setFxControlName (control, "Phaser Order");
    pyx::test::runMessageLoopFor (20);
    EXPECT_EQ (counter.changes, 1);
    // The counter is declared after the rig and dies before it, so the control must let go of it
    // here.
    control.removeChangeListener (&counter);
}

namespace
{
// Counts, per Ctrl parameter, the calls its listeners and the host hear.
struct ControlCalls : public PluginParameter::Listener,
                      public juce::AudioProcessorParameter::Listener
{
    // Copies the control pointers and registers with each of them. The rig has to outlive this
    // object, because the destructor goes back to the same controls; declaring it after the rig
    // ensures that.
    explicit ControlCalls (FxModule::ParameterBlock& block) : controls (block.ctrl)
    {
        for (auto* control : controls)
        {
            // The struct has two Listener bases and each control takes both kinds, so the cast
            // selects which registration is meant. The destructor mirrors both.
            control->addListener (static_cast<PluginParameter::Listener*> (this));
            control->addListener (static_cast<juce::AudioProcessorParameter::Listener*> (this));
        }
    }

    ~ControlCalls() override
    {
        for (auto* control : controls)
        {
            control->removeListener (static_cast<PluginParameter::Listener*> (this));
            control->removeListener (static_cast<juce::AudioProcessorParameter::Listener*> (this));
        }
    }

    // Gives 0 to 7 for a control of the block and 8, the end position, for any other parameter.
    size_t indexOf (const juce::AudioProcessorParameter* parameter) const
    {
        return (size_t) (std::find (controls.begin(), controls.end(), parameter) - controls.begin());
    }

    void parameterChanged (PluginParameter* parameter, double, double) override { ++listenerCalls[indexOf (parameter)]; }
    void parameterValueChanged (int index, float) override
    {
        // This callback brings just the parameter's index in the processor, so the control is
        // found by comparing indices.
        for (size_t n = 0; n < controls.size(); ++n)
            if (controls[n]->getParameterIndex() == index)
                ++hostCalls[n];
    }
    void parameterGestureChanged (int, bool) override {}

    void clear() { listenerCalls = hostCalls = {}; }

    std::array<FloatParameterMod*, 8> controls;
    // The ninth place takes calls from a parameter that is not among the eight, so that indexOf's
    // 8 stays within the array.
    std::array<int, 9> listenerCalls {}, hostCalls {};
};
} // namespace

TEST (EffectFactory, LumivexKeepsTheWidthThePreviousEffectLeft)
{
    RackRig rig;
    auto& slot = *rig.rack.inserts[0];
    auto& ctrl = slot.getParameters().ctrl;
    // The plate comes first so that the slot has a previous effect, and 0.2 differs from Lumivex's
    // own default of 0.86. Keeping the value while the default changes is thus visible.
    slot.setEffectType (pyx::effects::plate);
    ctrl[4]->setValue (0.2f);
    slot.setEffectType (pyx::effects::lumivex);

    EXPECT_FLOAT_EQ (ctrl[4]->getValue(), 0.2f);
    EXPECT_FLOAT_EQ (ctrl[4]->getDefaultValue(), 0.86f);
    // The first four controls, unlike the fifth, take the new defaults as their values too.
    const float defaults[] = { 0.5778894f, 0.5050505f, 0.0f, 0.5f };
    for (size_t n = 0; n < std::size (defaults); ++n)
    {
        EXPECT_NEAR (ctrl[n]->getValue(), defaults[n], 1.0e-6f) << "Ctrl " << n + 1;
        EXPECT_NEAR (ctrl[n]->getDefaultValue(), defaults[n], 1.0e-6f) << "Ctrl " << n + 1;
    }
}

// The expander writes its controls without a word to anyone; the disperser
// tells the listeners of each control it changes.
TEST (EffectFactory, TheDimensionExpanderSetsItsControlsSilentlyAndTheDisperserForItsListeners)
{
    RackRig rig;
    auto& slot = *rig.rack.inserts[0];
    auto& ctrl = slot.getParameters().ctrl;
    ControlCalls calls (slot.getParameters());

    slot.setEffectType (pyx::effects::dimensionExpander);
    const float expanderValues[] = { 0.01f, 0.120603f, 0.5714286f };
    for (size_t n = 0; n < 3; ++n)
    {
        EXPECT_NEAR (ctrl[n]->getValue(), expanderValues[n], 1.0e-6f) << "Ctrl " << n + 1;
        EXPECT_EQ (calls.listenerCalls[n], 0) << "Ctrl " << n + 1;
        EXPECT_EQ (calls.hostCalls[n], 0) << "Ctrl " << n + 1;
    }

    // The module lists its own parameters in another order than the slot's controls: the sweep is
    // last here but sits on Ctrl 1.
    juce::StringArray ids;
    for (auto* own : slot.getModule()->getParameters())
        ids.add (dynamic_cast<juce::AudioProcessorParameterWithID*> (own)->paramID);
    EXPECT_EQ (ids.joinIntoString (" "), "Expand_lfo_rate Expand_delay_length Expand_lfo_sweep");

    calls.clear();
    // The expander left 0.01 and 0.120603 on the first two controls, which the disperser moves to
    // 0.35 and 0.21. The third is set to its target beforehand, and the clear after it drops the
    // call this write causes.
    ctrl[2]->setValue (0.513f); // already the disperser's resonance
    calls.clear();
    slot.setEffectType (pyx::effects::disperser);
    EXPECT_EQ (calls.listenerCalls[0], 1);
    EXPECT_EQ (calls.listenerCalls[1], 1);
    EXPECT_EQ (calls.listenerCalls[2], 0) << "an unchanged value tells no one";
}

namespace
{
// The parameter changes a processor reports to its host (what the VST3
// wrapper hears of an edit), by parameter index.
struct HostReports : public juce::AudioProcessorListener
{
    // Listens from construction to destruction, so the processor must outlive it.
    explicit HostReports (juce::AudioProcessor& processorToWatch) : processor (processorToWatch) { processor.addListener (this); }
    ~HostReports() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { indices.push_back (index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    // Counts how often one parameter was reported; 0 means the host heard nothing of it.
    int of (const juce::AudioProcessorParameter& parameter) const
    {
        return (int) std::count (indices.begin(), indices.end(), parameter.getParameterIndex());
    }

    juce::AudioProcessor& processor;
    std::vector<int> indices;
};
} // namespace

// The controls an assembled module starts from its own defaults are the
// module's setting, not an edit: the host hears of none of them, while the
// controls' own listeners hear each new value (the expander's not even they).
TEST (EffectFactory, TheAssembledModulesStartTheirControlsWithoutReportingThemToTheHost)
{
    struct Case
    {
        int type;
        size_t controlsHeard; // Ctrl 1 .. this many tell their listeners
    };

    using namespace pyx::effects;
    // Lumivex stops at 4 because it leaves Ctrl 5 as it was. The expander has 0 although it does
    // write its controls, as it tells no listener.
    for (const auto& c : { Case { dimensionExpander, 0 }, Case { lumivex, 4 }, Case { disperser, 3 } })
    {
        RackRig rig;
        auto& slot = *rig.rack.inserts[0];
        auto& ctrl = slot.getParameters().ctrl;
        // A start value equal to a module's default would be no change and so bring no call. This
        // runs before the watchers exist, so the writes are not counted.
        for (auto* control : ctrl)
            control->setValue (0.9f); // none of the modules' defaults
        ControlCalls calls (slot.getParameters());
        HostReports reports (rig.processor);

        slot.setEffectType (c.type);

        for (size_t n = 0; n < ctrl.size(); ++n)
        {
            EXPECT_EQ (reports.of (*ctrl[n]), 0) << effectTypeNames[c.type] << " Ctrl " << n + 1;
            EXPECT_EQ (calls.hostCalls[n], 0) << effectTypeNames[c.type] << " Ctrl " << n + 1;
            // For the disperser Ctrl 1 to 3 must be heard exactly once and Ctrl 4 to 8 not at all.
            EXPECT_EQ (calls.listenerCalls[n], n < c.controlsHeard ? 1 : 0) << effectTypeNames[c.type] << " Ctrl " << n + 1;
            if (n < c.controlsHeard)
                EXPECT_EQ (ctrl[n]->getValue(), ctrl[n]->getDefaultValue()) << effectTypeNames[c.type] << " Ctrl " << n + 1;
        }
        // Also proves that the watcher hears the processor, so the zeros above are not those of a
        // deaf listener.
        EXPECT_GE (reports.of (*slot.getParameters().dryWet), 1) << effectTypeNames[c.type] << ": the starting mix is reported";
    }
}
