/*
 * Copies a slot's parameters onto twins, records what a build does to them and carries the result
 * back. The adopt call comes first and hooks a notice to each twin; after that a change of effect
 * runs stage, the build, then commitValues. The notices remember who was told of a write, and the
 * staged values show what moved.
 */
#include "effects/rack/StagedParameterBlock.h"

namespace
{
// The block's parameters in block order; null where the block has none.
std::array<PluginParameter*, StagedParameterBlock::numValues> listOf (const FxModule::ParameterBlock& block)
{
    // Entries 4 to 11 are the eight Ctrl parameters. The notices, the staged values and isSlotsOwn
    // all rely on these same indices.
    std::array<PluginParameter*, StagedParameterBlock::numValues> list {};
    list[0] = block.active;
    list[1] = block.inputGain;
    list[2] = block.dryWet;
    list[3] = block.outputGain;
    for (size_t n = 0; n < block.ctrl.size(); ++n)
        list[4 + n] = block.ctrl[n];
    list[12] = block.postSendStatus;
    return list;
}

bool isSlotsOwn (size_t index) { return index == 0 || index == 12; }
} // namespace

StagedParameterBlock::StagedParameterBlock() = default;

StagedParameterBlock::~StagedParameterBlock()
{
    // The notices are declared after the owned twins and so destroyed before them; the twins must
    // let go of them here.
    const auto list = listOf (twins);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] != nullptr)
        {
            list[i]->removeListener (static_cast<juce::AudioProcessorParameter::Listener*> (&notices[i]));
            list[i]->removeListener (static_cast<PluginParameter::Listener*> (&notices[i]));
        }
}

void StagedParameterBlock::adopt (const FxModule::ParameterBlock& twinBlock)
{
    twins = twinBlock;
    const auto list = listOf (twins);
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (list[i] == nullptr)
            continue;
        owned.add (list[i]);
        list[i]->addListener (static_cast<juce::AudioProcessorParameter::Listener*> (&notices[i]));
        list[i]->addListener (static_cast<PluginParameter::Listener*> (&notices[i]));
    }

    committedNames = getControlNames();
}

void StagedParameterBlock::stage (const FxModule::ParameterBlock& real)
{
    const auto from = listOf (real), to = listOf (twins);
    for (size_t i = 0; i < from.size(); ++i)
    {
        if (from[i] == nullptr || to[i] == nullptr)
            continue;
        to[i]->setDefaultValue (from[i]->getDefaultValue());
        to[i]->setValue (from[i]->getValue());
        // Read back from the twin, so that any rounding by its setter is not taken for a write by
        // the build.
        stagedValues[i] = to[i]->getValue();
        // Cleared last, because the setValue above can itself trip the notices.
        notices[i].hostTold = notices[i].listenersTold = false;
    }

    for (size_t n = 0; n < committedNames.size(); ++n)
        twins.ctrl[n]->displayName = committedNames[n];
}

void StagedParameterBlock::commitValues (FxModule::ParameterBlock& real)
{
    const auto from = listOf (twins), to = listOf (real);
    for (size_t i = 0; i < from.size(); ++i)
    {
        if (from[i] == nullptr || to[i] == nullptr || isSlotsOwn (i))
            continue;

        // Handled ahead of the value check, so a changed default arrives even when the value
        // stayed as staged.
        if (from[i]->getDefaultValue() != to[i]->getDefaultValue())
            to[i]->setDefaultValue (from[i]->getDefaultValue());

        const auto value = from[i]->getValue();
        // An unchanged value is still passed on when the host was told of it, but not when only
        // the listeners were.
        if (value == stagedValues[i] && ! notices[i].hostTold)
            continue;

        if (notices[i].hostTold)
            to[i]->setValueNotifyingHost (value);
        else if (notices[i].listenersTold)
            to[i]->setValue (value);
        else
            to[i]->storeNormalisedValue (value);
    }

    committedNames = getControlNames();
}

std::array<juce::String, 8> StagedParameterBlock::getControlNames() const
{
    std::array<juce::String, 8> names;
    for (size_t n = 0; n < names.size(); ++n)
        names[n] = twins.ctrl[n]->displayName;
    return names;
}

void StagedParameterBlock::publishControlNames (FxModule::ParameterBlock& real, const std::array<juce::String, 8>& names)
{
    for (size_t n = 0; n < names.size(); ++n)
    {
        auto& control = *real.ctrl[n];
        if (control.displayName == names[n])
            continue;
        control.displayName = names[n];
        control.sendChangeMessage();
    }
}
