#include "ui/skin/SkinImages.h"

#include "core/plugin/FileWorkQueue.h"
#include "core/plugin/OutsideXml.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/skin/SkinData.h"
#include "support/MessageLoop.h"
#include "support/TestSkin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace
{
using pyx::test::TestSkin;

// A skin record on a bare component standing in for the editor, with one
// strip button the skins place.
struct SkinRecord
{
    SkinRecord() { editor.addAndMakeVisible (button); }

    juce::Component editor;
    StripImageButton button { "button" };
    SkinData skin { editor };
};

// Every job the file work queue held when this was called has run and
// posted what it posts.
void waitForFileWork()
{
    auto done = std::make_shared<std::atomic<bool>> (false);
    FileWorkQueue::add ([done] { juce::MessageManager::callAsync ([done] { done->store (true); }); });
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([done] { return done->load(); }));
}
} // namespace

// A scale change re-applies the images it read before without reading the
// disk; another skin drops them, so coming back reads the files as they are.
TEST (SkinImagesTest, ImagesAreReadOncePerSkinAndAgainWhenTheSkinIsLoadedAgain)
{
    const TestSkin first ("ImagesFirst"), second ("ImagesSecond");
    first.writeLayout ("<comp name='button' source='b.png'/>");
    second.writeLayout ("<c/>");
    first.writeImage ("b.png", 10, 8);
    first.writeImage ("b@2.png", 20, 16);
    SkinRecord record;
    const auto width = [&record] { return record.button.getStripImage().getWidth(); };

    record.skin.parseLayout (first.getName(), false, 1.0f);
    record.skin.parseLayout (first.getName(), false, 1.5f);
    first.writeImage ("b.png", 30, 8);
    first.writeImage ("b@2.png", 60, 16);

    record.skin.parseLayout (first.getName(), false, 1.0f);
    EXPECT_EQ (width(), 10);
    record.skin.parseLayout (first.getName(), false, 1.5f);
    EXPECT_EQ (width(), 20);

    record.skin.parseLayout (second.getName(), false, 1.5f);
    record.skin.parseLayout (first.getName(), false, 1.5f);
    EXPECT_EQ (width(), 60);
    record.skin.parseLayout (first.getName(), false, 1.0f);
    EXPECT_EQ (width(), 30);
}

// The images kept are only ones that passed the checks: a refused image stays
// refused while the skin is shown, a file outside the skin is refused though
// the same file was read through its own skin, and a cleared record reads
// the mended file.
TEST (SkinImagesTest, KeptImagesAreOnlyOnesThatPassedTheChecks)
{
    const TestSkin skin ("ImagesChecked"), outside ("ImagesOutside");
    skin.writeText ("late.png", "\x89PNG not yet");
    outside.writeImage ("good.png", 24, 32);
    const auto outsideLayout = outside.writeLayout ("<comp name='button' source='good.png'/>");
    SkinImages images;
    StripImageButton button ("button");
    juce::Component root;
    root.addAndMakeVisible (button);
    const auto apply = [&] (const juce::File& layoutFile)
    {
        const auto layout = pyx::xml::parseDocumentFile (layoutFile);
        ASSERT_NE (layout, nullptr);
        applyLayoutToChildren (root, *layout, layoutFile.getParentDirectory(), images, 0, 1.0f);
    };

    apply (outsideLayout);
    const auto good = button.getStripImage();
    ASSERT_TRUE (good.isValid());

    for (const auto& source : { juce::String ("../ImagesOutside/good.png"),
                                outsideLayout.getSiblingFile ("good.png").getFullPathName(), juce::String ("late.png") })
    {
        SCOPED_TRACE (source);
        apply (skin.writeLayout ("<comp name='button' source='" + source + "'/>"));
        EXPECT_EQ (button.getStripImage(), good);
    }

    skin.writeImage ("late.png", 6, 6);
    apply (skin.writeLayout ("<comp name='button' source='late.png'/>"));
    EXPECT_EQ (button.getStripImage(), good);

    images.clear();
    apply (skin.writeLayout ("<comp name='button' source='late.png'/>"));
    EXPECT_EQ (button.getStripImage().getWidth(), 6);
}

// The other density is decoded on the file work queue and handed over on the
// message thread, so a later load finds it without the file; a clear before
// it arrives drops it.
TEST (SkinImagesTest, TheOtherDensityIsDecodedAheadUnlessTheImagesAreCleared)
{
    const TestSkin skin ("ImagesAhead");
    const auto file = skin.writeImage ("a.png", 10, 8);
    const auto variant = skin.writeImage ("a@2.png", 20, 16);

    SkinImages images;
    ASSERT_TRUE (images.load (file, false).image.isValid());
    images.prepareOtherDensity (false);
    EXPECT_TRUE (images.isPreparing());
    waitForFileWork();
    EXPECT_FALSE (images.isPreparing());
    ASSERT_TRUE (variant.deleteFile());

    const auto ahead = images.load (file, true);
    EXPECT_TRUE (ahead.variant);
    EXPECT_EQ (ahead.image.getWidth(), 20);

    // Nothing is left to decode ahead: both densities are held.
    images.prepareOtherDensity (true);
    EXPECT_FALSE (images.isPreparing());

    skin.writeImage ("a@2.png", 40, 32);
    images.clear();
    ASSERT_TRUE (images.load (file, false).image.isValid());
    images.prepareOtherDensity (false);
    images.clear();
    waitForFileWork();
    ASSERT_TRUE (variant.deleteFile());

    const auto plain = images.load (file, true);
    EXPECT_FALSE (plain.variant);
    EXPECT_EQ (plain.image.getWidth(), 10);
}
