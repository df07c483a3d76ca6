#include "effects/rack/EffectFactory.h"

#include "effects/modules/convolution/ConvolutionAudioProcessor.h"
#include "effects/modules/delay/Pyxv2delayAudioProcessor.h"
#include "effects/modules/reverb/FdnAudioProcessor.h"
#include "effects/modules/reverb/LumivexAudioProcessor.h"
#include "effects/modules/reverb/TallowmereReverbAudioProcessor.h"
#include "effects/modules/spatial/DisperserFxModule.h"
#include "effects/modules/spatial/Pyxv2dimensionExpanderAudioProcessor.h"
#include "effects/rack/EffectTypes.h"

#include <array>

namespace
{
using ModuleBuilder = std::unique_ptr<EffectModule> (*) (FxModule& slot, FxModule::ParameterBlock& parameters);

template <typename Module>
std::unique_ptr<EffectModule> build (FxModule&, FxModule::ParameterBlock& parameters)
{
    return std::make_unique<Module> (parameters);
}

// The builder of each effect type, indexed by type; a type without one hosts
// no module and its slot passes the signal through.
constexpr auto moduleBuilders = []
{
    std::array<ModuleBuilder, pyx::effects::numEffectTypes> builders {};
    builders[pyx::effects::hall] = build<FdnAudioProcessor>;
    builders[pyx::effects::delay] = build<Pyxv2delayAudioProcessor<DelayProcessorType::delay>>;
    builders[pyx::effects::pingPong] = build<Pyxv2delayAudioProcessor<DelayProcessorType::pingPong>>;
    builders[pyx::effects::plate] = build<TallowmereReverbAudioProcessor>;
    builders[pyx::effects::dimensionExpander] = build<Pyxv2dimensionExpanderAudioProcessor>;
    builders[pyx::effects::lumivex] = build<LumivexAudioProcessor>;
    builders[pyx::effects::disperser] = build<DisperserFxModule>;
    builders[pyx::effects::convolution] = [] (FxModule& slot, FxModule::ParameterBlock& parameters) -> std::unique_ptr<EffectModule>
    { return std::make_unique<ConvolutionAudioProcessor> (parameters, slot.getConvolutionQueue()); };
    builders[pyx::effects::dualDelay] = build<Pyxv2delayAudioProcessor<DelayProcessorType::dualDelay>>;
    return builders;
}();

// "Insert Fx 3" of "Insert Fx 3 - Rate": the text up to two characters past
// the first "FX" (any case); all of it when shorter; the first three
// characters of a name without "FX".
juce::String slotPartOf (const juce::String& name)
{
    const auto fxIndex = name.indexOfIgnoreCase ("FX");
    const auto length = fxIndex + 4;

    if (length <= 0)
        return {};

    return name.substring (0, length);
}
} // namespace

void setFxControlName (FloatParameterMod& control, const juce::String& label)
{
    const auto name = slotPartOf (control.displayName) + " - " + label;

    if (name == control.displayName)
        return;

    control.displayName = name;
    control.sendChangeMessage();
}

std::unique_ptr<EffectModule> createEffectModule (FxModule& slot, FxModule::ParameterBlock& parameters, int type)
{
    for (size_t n = 0; n < parameters.ctrl.size(); ++n)
        setFxControlName (*parameters.ctrl[n], "CTRL " + juce::String (n + 1));

    if (! pyx::effects::isEffectType (type) || moduleBuilders[(size_t) type] == nullptr)
        return nullptr;

    return moduleBuilders[(size_t) type] (slot, parameters);
}
