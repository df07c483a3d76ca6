#include "effects/rack/EffectFactory.h"

#include "effects/rack/EffectTypes.h"
#include "effects/rack/dynamics/CompFxModule.h"
#include "effects/rack/dynamics/MultibandDynamics.h"
#include "effects/rack/dynamics/PyxLimiter.h"
#include "effects/rack/volumeshaper/LfoToolProcessor.h"

#include <array>

namespace
{
using ModuleBuilder = std::unique_ptr<EffectModule> (*) (FxModule& slot, FxModule::ParameterBlock& parameters);

template <typename Module, auto... arguments>
std::unique_ptr<EffectModule> build (FxModule&, FxModule::ParameterBlock& parameters)
{
    return std::make_unique<Module> (parameters, arguments...);
}

// The builder of each effect type, indexed by type; a type without one hosts
// no module and its slot passes the signal through.
constexpr std::array<ModuleBuilder, pyx::effects::numEffectTypes> moduleBuilders = []
{
    namespace type = pyx::effects;
    std::array<ModuleBuilder, type::numEffectTypes> builders {};
    builders[type::compressor] = build<CompFxModule>;
    builders[type::limiter] = build<PyxLimiter>;
    builders[type::multibandLimiter] = build<MultibandDynamics, MultibandDynamics::limiterMode>;
    builders[type::multibandCompressor] = build<MultibandDynamics, MultibandDynamics::compressorMode>;
    builders[type::volumeShaper] = build<LfoToolProcessor>;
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
