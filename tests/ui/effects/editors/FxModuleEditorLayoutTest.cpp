#include "effects/rack/EffectTypes.h"
#include "support/MessageLoop.h"
#include "support/RackTestRig.h"
#include "ui/skin/SkinData.h"
#include "ui/skin/SkinFiles.h"
#include "ui/effects/slot/FxTypeMenu.h"
#include "ui/effects/slot/PyxFxModuleComponent.h"

#include <gtest/gtest.h>

namespace
{
constexpr int editorTypes[] { pyx::effects::chorus,    pyx::effects::phaser,      pyx::effects::ensemble,
                              pyx::effects::disperser, pyx::effects::dimensionExpander, pyx::effects::convolution,
                              pyx::effects::lumivex,   pyx::effects::hall,        pyx::effects::plate,
                              pyx::effects::delay,     pyx::effects::pingPong,    pyx::effects::dualDelay };

// The built Default skin, copied into the tests' shared data folder.
juce::File installDefaultSkin()
{
    const auto target = pyx::skin::getSkinFolder().getChildFile ("Default");

    if (! target.getChildFile ("layout.xml").existsAsFile())
        juce::File (PYX_SHARED_DATA_DIR).getChildFile ("GUI/Default").copyDirectoryTo (target);

    return target;
}

class FxModuleEditorLayoutTest : public ::testing::TestWithParam<float>
{
protected:
    void SetUp() override
    {
        if (! installDefaultSkin().getChildFile ("layout.xml").existsAsFile())
            GTEST_SKIP() << "the build holds no Default skin layout";

        skin.parseLayout ("Default", false, GetParam());
    }

    pyx::test::RackRig rig;
    FxModule& slot { *rig.rack.inserts[0] };
    PyxFxModuleComponent panel { slot, { rig.rack.sendLevels[0].inserts[0], rig.rack.sendLevels[1].inserts[0] }, true };
    juce::Component skinOwner;
    SkinData skin { skinOwner };
};
} // namespace

// Each of these types shows its module's own editor over the whole slot
// panel, behind the panel's own controls, none of which covers one of the
// editor's controls in the Default skin. (The editor's own layout is checked
// with every hosted editor's in the editor's layout test.)
TEST_P (FxModuleEditorLayoutTest, EachTypeHostsItsEditorBehindThePanelsControls)
{
    const auto scale = GetParam();
    panel.setBounds (0, 0, juce::roundToInt (326 * scale), juce::roundToInt (268 * scale));
    panel.applySkin (&skin);

    for (auto type : editorTypes)
    {
        SCOPED_TRACE (effectTypeNames[type]);
        slot.setEffectType (type);
        pyx::test::runMessageLoopFor (20);

        ASSERT_TRUE (slot.getModule()->hasEditor());
        auto* editor = panel.getHostedEditor();
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getBounds(), panel.getLocalBounds());

        for (auto* control : editor->getChildren())
            for (auto* own : panel.getChildren())
                if (control->isVisible() && control->getName() != "background" && own->isVisible() && own != editor)
                    EXPECT_FALSE (control->getBounds().intersects (own->getBounds()))
                        << control->getName() << " under " << own->getName();
    }
}

INSTANTIATE_TEST_SUITE_P (Scales, FxModuleEditorLayoutTest, ::testing::Values (1.0f, 1.5f));
