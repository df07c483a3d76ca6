/*
 * Maps an effect type number to a new module through a table of builder functions filled in at
 * compile time. A request first resets the slot's control names, then looks the type up and calls
 * its builder, which hands the parameter block to the module's constructor. The order matters:
 * names that a module gives its controls while being built would otherwise be overwritten.
 */
#include "effects/rack/EffectFactory.h"

#include "effects/modules/convolution/ConvolutionAudioProcessor.h"
#include "effects/modules/delay/Pyxv2delayAudioProcessor.h"
#include "effects/modules/modulation/ChorusFxModule.h"
#include "effects/modules/modulation/EnsembleFxModule.h"
#include "effects/modules/modulation/PhaserFxModule.h"
#include "effects/modules/reverb/FdnAudioProcessor.h"
#include "effects/modules/reverb/LumivexAudioProcessor.h"
#include "effects/modules/reverb/TallowmereReverbAudioProcessor.h"
#include "effects/modules/spatial/DisperserFxModule.h"
#include "effects/modules/spatial/Pyxv2dimensionExpanderAudioProcessor.h"
#include "effects/rack/EffectTypes.h"
#include "effects/rack/distortion/DistortionWrapper.h"
#include "effects/rack/dynamics/CompFxModule.h"
#include "effects/rack/dynamics/MultibandDynamics.h"
#include "effects/rack/dynamics/PyxLimiter.h"
#include "effects/rack/volumeshaper/LfoToolProcessor.h"

#include <array>

namespace
{
using ModuleBuilder = std::unique_ptr<EffectModule> (*) (FxModule& slot, FxModule::ParameterBlock& parameters);

// The extra constructor arguments are template arguments, so each instance is a plain function
// with the one signature the table stores: build<DistortionWrapper, 3> makes a DistortionWrapper
// from the parameters and 3. The slot is accepted only to match that signature.
template <typename Module, auto... arguments>
std::unique_ptr<EffectModule> build (FxModule&, FxModule::ParameterBlock& parameters)
{
    return std::make_unique<Module> (parameters, arguments...);
}

// The convolution also takes the rack's impulse-loading queue.
std::unique_ptr<EffectModule> buildConvolution (FxModule& slot, FxModule::ParameterBlock& parameters)
{
    return std::make_unique<ConvolutionAudioProcessor> (parameters, slot.getConvolutionQueue());
}

// The builder of each effect type, indexed by type; a type without one hosts
// no module and its slot passes the signal through.
constexpr auto moduleBuilders = []
{
    using namespace pyx::effects;
    // Starts with every entry null, and createEffectModule relies on that to recognise types that
    // host nothing. As the table is a compile-time constant, an index past its end fails to
    // compile.
    std::array<ModuleBuilder, numEffectTypes> builders {};
    builders[chorus] = build<ChorusFxModule>;
    builders[phaser] = build<PhaserFxModule>;
    builders[ensemble] = build<EnsembleFxModule>;

    // "WShaper" .. "Brassify" host the distortion kinds 0 .. 8.
    builders[firstDistortion + 0] = build<DistortionWrapper, 0>;
    // Offset and kind are written out because a template argument has to be a constant, which a
    // loop counter is not.
    builders[firstDistortion + 1] = build<DistortionWrapper, 1>;
    builders[firstDistortion + 2] = build<DistortionWrapper, 2>;
    builders[firstDistortion + 3] = build<DistortionWrapper, 3>;
    builders[firstDistortion + 4] = build<DistortionWrapper, 4>;
    builders[firstDistortion + 5] = build<DistortionWrapper, 5>;
    builders[firstDistortion + 6] = build<DistortionWrapper, 6>;
    builders[firstDistortion + 7] = build<DistortionWrapper, 7>;
    builders[firstDistortion + 8] = build<DistortionWrapper, 8>;

    builders[compressor] = build<CompFxModule>;
    builders[limiter] = build<PyxLimiter>;
    builders[multibandLimiter] = build<MultibandDynamics, MultibandDynamics::limiterMode>;
    builders[multibandCompressor] = build<MultibandDynamics, MultibandDynamics::compressorMode>;
    builders[volumeShaper] = build<LfoToolProcessor>;

    builders[hall] = build<FdnAudioProcessor>;
    builders[plate] = build<TallowmereReverbAudioProcessor>;
    builders[lumivex] = build<LumivexAudioProcessor>;
    // Here the variant is part of the class itself, so the three delays are separate classes whose
    // constructors take only the parameters.
    builders[delay] = build<Pyxv2delayAudioProcessor<DelayProcessorType::delay>>;
    builders[pingPong] = build<Pyxv2delayAudioProcessor<DelayProcessorType::pingPong>>;
    builders[dualDelay] = build<Pyxv2delayAudioProcessor<DelayProcessorType::dualDelay>>;
    builders[dimensionExpander] = build<Pyxv2dimensionExpanderAudioProcessor>;
    builders[disperser] = build<DisperserFxModule>;
    builders[convolution] = buildConvolution;
    return builders;
}();

// "Insert Fx 3" of "Insert Fx 3 - Rate": the text up to two characters past
// the first "FX" (any case); all of it when shorter; the first three
// characters of a name without "FX".
juce::String slotPartOf (const juce::String& name)
{
    // In the example "Fx" starts at 7, so the length is 11, enough for a one-digit slot number.
    // Without a match the index is -1 and the length 3.
    const auto fxIndex = name.indexOfIgnoreCase ("FX");
    const auto length = fxIndex + 4;

    if (length <= 0)
        return {};

    return name.substring (0, length);
}
} // namespace

void setFxControlName (FloatParameterMod& control, const juce::String& label)
{
    // Only the slot part of the old name is kept, so labels replace each other instead of piling
    // up: "Insert Fx 3 - Rate" becomes "Insert Fx 3 - CTRL 2".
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

    // The range check has to come first, because the type indexes the table right after it. The
    // names have been reset even when null is returned.
    if (! pyx::effects::isEffectType (type) || moduleBuilders[(size_t) type] == nullptr)
        return nullptr;

    return moduleBuilders[(size_t) type] (slot, parameters);
}
