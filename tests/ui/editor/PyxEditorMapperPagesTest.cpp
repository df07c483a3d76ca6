/*
 * Checks which mapper page a real editor shows, and on which slot and rows. The fixture builds a
 * processor and an editor, and `visibleModes` reduces the pages' visibility to a list of modes.
 * The tests call the panel callback and the pages' `buttonClicked` directly, then read page state
 * back with no message loop in between.
 */
#include "ui/editor/PyxEditor.h"

#include "ui/panels/sampler/PyxSamplerOscComponent.h"

#include "support/PluginInstance.h"
#include "support/SamplerZones.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

namespace
{
using Mapper = PyxMultiSamplerMapperComponent;

struct EditorMapperPages : ::testing::Test
{
    // Declared before the editor, which is built on a reference to it. Members are destroyed in
    // reverse order, so the editor goes first.
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    std::unique_ptr<PyxEditor> editor = std::make_unique<PyxEditor> (*processor);

    std::vector<int> visibleModes() const
    {
        std::vector<int> modes;

        // The fixed order makes the list comparable: an equal one-entry list also proves the other
        // two pages hidden.
        for (const auto mode : { Mapper::keyZones, Mapper::velocityZones, Mapper::rootKeys })
            if (editor->getMapperPage (mode)->isVisible())
                modes.push_back (mode);

        return modes;
    }
};
} // namespace

TEST_F (EditorMapperPages, ASamplerPanelOpensTheKeyZonePageOnItsSlot)
{
    auto* panel = dynamic_cast<PyxSamplerOscComponent*> (editor->samplers.panels[2]);
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (panel->onShowMapper != nullptr);

    // Sampler slots are numbered after the main oscillators here, so this number means slot 2.
    panel->onShowMapper (PyxAudioProcessor::numMainOscillators + 2);

    EXPECT_EQ (visibleModes(), std::vector<int> { Mapper::keyZones });
    EXPECT_EQ (editor->getMapperPage (Mapper::keyZones)->currentSlot, 2);
    EXPECT_EQ (editor->getMapperPage (Mapper::velocityZones)->currentSlot, 0) << "the other pages keep their slot";
}

TEST_F (EditorMapperPages, PageButtonsSwitchPagesWithTheSlotAndSelection)
{
    const auto folder = pyx::test::makeTestFolder ("editor-mapper");
    ASSERT_TRUE (pyx::test::loadNamedZones (*processor, 1, folder, { "A", "B", "C" }, { 48, 60, 72 }));

    auto& keys = *editor->getMapperPage (Mapper::keyZones);
    keys.setCurrentSlot (1);
    editor->showMapperPage (Mapper::keyZones);
    juce::SparseSet<int> rows;
    // The end is exclusive: rows 1 and 2, zones "B" and "C".
    rows.addRange ({ 1, 3 });
    keys.dataSources[1]->setSelectedRows (rows);

    auto* velocityButton = keys.pageButtons[Mapper::velocityButton];
    ASSERT_NE (velocityButton, nullptr);
    keys.buttonClicked (velocityButton);

    auto& velocity = *editor->getMapperPage (Mapper::velocityZones);
    EXPECT_EQ (visibleModes(), std::vector<int> { Mapper::velocityZones });
    EXPECT_EQ (velocity.currentSlot, 1);
    EXPECT_EQ (velocity.dataSources[1]->getSelectedRows(), rows);

    velocity.buttonClicked (&velocity.closeButton);
    EXPECT_TRUE (visibleModes().empty());
}
