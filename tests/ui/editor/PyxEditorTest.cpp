#include "core/PyxAudioProcessor.h"
#include "ui/editor/PyxEditorDefaultLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
TEST (PyxEditorTest, TwoEditorsShareTheDefaultLookAndFeelAndCloseInAnyOrder)
{
    std::unique_ptr<PyxAudioProcessor> processor (static_cast<PyxAudioProcessor*> (createPluginFilter()));

    for (auto closeFirstOpenedFirst : { true, false })
    {
        auto first = std::make_unique<PyxEditor> (*processor);
        auto second = std::make_unique<PyxEditor> (*processor);
        EXPECT_EQ (&first->getEditorLookAndFeel(), &second->getEditorLookAndFeel());
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &first->getEditorLookAndFeel());

        (closeFirstOpenedFirst ? first : second).reset();
        auto& remaining = first != nullptr ? *first : *second;
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &remaining.getEditorLookAndFeel());
        EXPECT_EQ (&remaining.getLookAndFeel(), &remaining.getEditorLookAndFeel());

        first.reset();
        second.reset();
        EXPECT_EQ (dynamic_cast<PyxEditor::DefaultLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    }
}
} // namespace
