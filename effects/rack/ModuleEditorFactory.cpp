/*
 * Keeps one table from module class to editor maker behind a lock; registration writes it and both
 * queries read it through findMaker, which returns a copy of the maker so that it runs after the
 * lock is released.
 */
#include "effects/rack/ModuleEditorFactory.h"

#include "effects/rack/EffectModule.h"

#include <map>
#include <mutex>

namespace pyx::effects
{
namespace
{
struct Makers
{
    std::mutex lock;
    std::map<std::type_index, ModuleEditorMaker> byClass;
};

Makers& makers()
{
    static Makers instance;
    return instance;
}

ModuleEditorMaker findMaker (const EffectModule& module)
{
    auto& all = makers();
    const std::scoped_lock hold (all.lock);
    // On a reference, typeid gives the object's own class, so a class derived from a registered
    // one finds no maker.
    const auto found = all.byClass.find (typeid (module));
    return found != all.byClass.end() ? found->second : ModuleEditorMaker();
}
} // namespace

void registerModuleEditor (std::type_index moduleClass, ModuleEditorMaker maker)
{
    auto& all = makers();
    const std::scoped_lock hold (all.lock);
    all.byClass.insert_or_assign (moduleClass, std::move (maker));
}

bool hasModuleEditor (const EffectModule& module)
{
    return findMaker (module) != nullptr;
}

juce::AudioProcessorEditor* createModuleEditor (EffectModule& module)
{
    const auto maker = findMaker (module);
    return maker != nullptr ? maker (module) : nullptr;
}
} // namespace pyx::effects
