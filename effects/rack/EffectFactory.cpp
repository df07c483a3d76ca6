#include "effects/rack/EffectFactory.h"

#include "effects/modules/modulation/ChorusFxModule.h"
#include "effects/modules/modulation/EnsembleFxModule.h"
#include "effects/modules/modulation/PhaserFxModule.h"
#include "effects/rack/EffectTypes.h"
#include "effects/rack/distortion/DistortionWrapper.h"

#include <array>

namespace
{
using ModuleBuilder = std::unique_ptr<EffectModule> (*) (FxModule& slot, FxModule::ParameterBlock& parameters);

template <typename Module>
std::unique_ptr<EffectModule> build (FxModule&, FxModule::ParameterBlock& parameters)
{
    return std::make_unique<Module> (parameters);
}

template <int kind>
std::unique_ptr<EffectModule> buildDistortion (FxModule&, FxModule::ParameterBlock& parameters)
{
    return std::make_unique<DistortionWrapper> (parameters, kind);
}

// The builder of each effect type, indexed by type; a type without one hosts
// no module and its slot passes the signal through.
constexpr auto moduleBuilders = []
{
    using namespace pyx::effects;
    std::array<ModuleBuilder, numEffectTypes> builders {};
    builders[chorus] = build<ChorusFxModule>;
    builders[phaser] = build<PhaserFxModule>;
    builders[ensemble] = build<EnsembleFxModule>;

    // "WShaper" .. "Brassify" host the distortion kinds 0 .. 8.
    builders[firstDistortion + 0] = buildDistortion<0>;
    builders[firstDistortion + 1] = buildDistortion<1>;
    builders[firstDistortion + 2] = buildDistortion<2>;
    builders[firstDistortion + 3] = buildDistortion<3>;
    builders[firstDistortion + 4] = buildDistortion<4>;
    builders[firstDistortion + 5] = buildDistortion<5>;
    builders[firstDistortion + 6] = buildDistortion<6>;
    builders[firstDistortion + 7] = buildDistortion<7>;
    builders[firstDistortion + 8] = buildDistortion<8>;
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
