/*
 * Takes and releases two shared, counted resources, the fonts and the editors' look-and-feel. Each
 * test pairs every acquire with a release, so that no count is left over for the next one.
 */
#include "ui/controls/fonts/SharedFonts.h"
#include "ui/editor/PyxEditorDefaultLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
TEST (SharedFontsTest, UsersShareOneInstanceOfTheEmbeddedFaces)
{
    auto* first = acquireSharedFonts();
    auto* second = acquireSharedFonts();
    EXPECT_EQ (first, second);
    EXPECT_NE (first->displayFont.getTypefaceName(), first->pixelFont.getTypefaceName());
    EXPECT_GT (first->displayFont.getStringWidthFloat ("PYX"), 0.0f);
    EXPECT_GT (first->pixelFont.getStringWidthFloat ("PYX"), 0.0f);
    releaseSharedFonts();
    releaseSharedFonts();

    // A later user builds them again.
    auto* again = acquireSharedFonts();
    EXPECT_GT (again->displayFont.getStringWidthFloat ("PYX"), 0.0f);
    releaseSharedFonts();
}

TEST (DefaultLookAndFeelTest, EditorsShareItUntilTheLastCloses)
{
    using Shared = PyxEditor::DefaultLookAndFeel;

    // The second pass acquires after the first has brought the count to zero, so it also covers
    // building the instance again.
    for (auto lastClosedFirst : { false, true })
    {
        auto* first = Shared::acquire();
        auto* second = Shared::acquire();
        EXPECT_EQ (first, second);
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), first);

        Shared::release();   // either editor: the instance is shared, so the order is the count's
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), first) << lastClosedFirst;
        Shared::release();
        // With no default set, JUCE hands back one of its own and not null, so the check is on the
        // type.
        EXPECT_EQ (dynamic_cast<Shared*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    }
}
} // namespace
