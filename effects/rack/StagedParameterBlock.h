#pragma once

#include "effects/rack/FxModule.h"

#include <array>

// A twin of a slot's parameter block that a new module is built and prepared
// against while the old module still runs on the real one. What the build
// writes (values, defaults, the Ctrl modulation display names) stays on the
// twins until the slot commits it under its lock, as the new module takes
// over. Owned by the slot; used by the thread that changes the slot's effect.
class StagedParameterBlock
{
public:
    StagedParameterBlock();
    ~StagedParameterBlock();

    // Takes ownership of the twins, one per parameter of the real block in
    // block order (Post Send Status may be missing on both).
    void adopt (const FxModule::ParameterBlock& twinBlock);

    // The twins take the real block's values and defaults, and the display
    // names of the last committed build (the names the real block takes on
    // the message thread, so they are never read from it here); nothing
    // counts as written yet.
    void stage (const FxModule::ParameterBlock& real);

    FxModule::ParameterBlock& getBlock() noexcept { return twins; }

    // Writes the values and defaults the twins were given since stage into
    // the real block, telling the host and the listeners where their writer
    // told them (a value stored without a word stays unannounced), and keeps
    // their display names as the committed ones. Active and Post Send Status
    // are the slot's own and never move.
    void commitValues (FxModule::ParameterBlock& real);

    // The Ctrl modulation display names the build gave, in Ctrl order.
    std::array<juce::String, 8> getControlNames() const;

    // Names the real Ctrl parameters, telling each one's listeners when its
    // name changed. Message thread: the menus read the names there.
    static void publishControlNames (FxModule::ParameterBlock& real, const std::array<juce::String, 8>& names);

    static constexpr int numValues = FxModule::ParameterBlock::numInsertParameters;

private:
    // Hears whom a twin's writer told of its new value.
    struct Notice : public juce::AudioProcessorParameter::Listener,
                    public PluginParameter::Listener
    {
        void parameterValueChanged (int, float) override { hostTold = true; }
        void parameterGestureChanged (int, bool) override {}
        void parameterChanged (PluginParameter*, double, double) override { listenersTold = true; }
        bool hostTold = false, listenersTold = false;
    };

    FxModule::ParameterBlock twins;
    juce::OwnedArray<PluginParameter> owned;
    std::array<float, numValues> stagedValues {};
    std::array<juce::String, 8> committedNames;
    std::array<Notice, numValues> notices;
};
