#pragma once

#include "support/RackTestRig.h"

#include <gtest/gtest.h>

namespace pyx::test
{
// An effect module of the factory in the first insert of a test rack, for
// editor tests: the editor is made on the module, as the slot panel makes it.
struct FxEditorRig
{
    // The module of the type, built by the factory.
    template <typename Module>
    Module& choose (int type)
    {
        slot.setEffectType (type);
        auto* module = dynamic_cast<Module*> (slot.getModule());
        EXPECT_NE (module, nullptr) << "type " << type;
        return *module;
    }

    FloatParameterMod& control (int number) { return *slot.getParameters().ctrl[(size_t) number - 1]; }

    RackRig rig;
    FxModule& slot { *rig.rack.inserts[0] };
};
} // namespace pyx::test
