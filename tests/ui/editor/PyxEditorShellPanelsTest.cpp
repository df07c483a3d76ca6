/*
 * Opens editors on the fixture's processor and looks their panels up by name to check which start
 * visible, how an about hotspot opens its box and when the update check calls a server. The
 * processor is a fixture member, so it outlives the editors built from it. The update test steers
 * each editor through settings written before it is constructed.
 */
#include "ui/editor/PyxEditor.h"

#include "support/LocalHttpServer.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"

#include <gtest/gtest.h>

namespace
{
juce::Component& child (juce::Component& editor, const juce::String& name)
{
    for (auto* c : editor.getChildren())
        if (c->getName() == name)
            return *c;

    // A missing name fails the test but still returns a valid reference, the editor itself, so the
    // caller can go on without a null check.
    ADD_FAILURE() << "no component " << name;
    return editor;
}

struct PyxEditorShellPanelsTest : public ::testing::Test
{
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
};

TEST_F (PyxEditorShellPanelsTest, TheShellPanelsAreBuiltWithTheirNamesAndStartingVisibility)
{
    PyxEditor editor (*processor);
    const std::pair<const char*, bool> panels[] = {
        { "AboutComponent", false }, { "MacrosComponent", true }, { "PyxPortamentoComponent", true },
        { "MasterComponent", true }, { "settingsComponent", false }, { "keyboard", true },
        { "oscEditor", false },      { "whatever", true },
    };

    for (const auto& [name, visible] : panels)
        EXPECT_EQ (child (editor, name).isVisible(), visible) << name;

    EXPECT_EQ (child (editor, "whatever").getBounds(), editor.getLocalBounds());
}

TEST_F (PyxEditorShellPanelsTest, AnAboutHotspotOpensTheAboutBoxAtItsPictureSize)
{
    PyxEditor editor (*processor);
    auto& about = child (editor, "AboutComponent");
    // Found by its place among the children, so it depends on the order in which the editor adds
    // them.
    auto* hotspot = dynamic_cast<juce::TextButton*> (editor.getChildComponent (1));
    ASSERT_NE (hotspot, nullptr);

    hotspot->triggerClick();
    pyx::test::runMessageLoopFor (20);
    EXPECT_TRUE (about.isVisible());
    EXPECT_EQ (about.getWidth(), juce::roundToInt (440 * editor.getUiScale()));
}

TEST_F (PyxEditorShellPanelsTest, TheAutomaticCheckAsksOncePerOpeningAndOnlyWithAnAddress)
{
    pyx::test::LocalHttpServer server;
    server.setReply ("/products/pyx-2/latestversions", { 200, R"({"latest_version_number_mac":"2.5.0"})" });
    processor->settings.removeValue ("lastUpdateCheck");

    processor->settings.removeValue ("updateServiceAddress");
    {
        PyxEditor editor (*processor);
        pyx::test::runMessageLoopFor (300);
    }
    EXPECT_TRUE (server.getRequestedPaths().isEmpty());

    processor->settings.setValue ("updateServiceAddress", server.getBaseAddress());
    {
        PyxEditor editor (*processor);
        pyx::test::runMessageLoopFor (500);
    }
    // Comparing the whole list also catches a second request from the same opening, which would
    // add another path.
    EXPECT_EQ (server.getRequestedPaths(), juce::StringArray ({ "/products/pyx-2/latestversions" }));
    processor->settings.removeValue ("updateServiceAddress");
}
} // namespace
