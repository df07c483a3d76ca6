/*
 * Builds a throwaway skin folder that tests fill with layouts, images and text. The constructor
 * starts from an empty folder and the destructor deletes it, so two live objects with the same
 * name would remove each other's files.
 */
#include "support/TestSkin.h"

#include "core/plugin/Folders.h"

namespace pyx::test
{
TestSkin::TestSkin (const juce::String& skinName)
    : name (skinName),
      folder (getSharedDataFolder (folders::makerName, folders::productName).getChildFile ("GUI").getChildFile (name))
{
    folder.deleteRecursively();
    folder.createDirectory();
}

TestSkin::~TestSkin()
{
    folder.deleteRecursively();
}

juce::File TestSkin::writeLayout (const juce::String& entries, const juce::String& path) const
{
    return writeText (path, "<layout>" + entries + "</layout>");
}

juce::File TestSkin::writeImage (const juce::String& path, int width, int height, bool opaque,
                                 juce::Colour colour) const
{
    // The image is created without clearing its pixels, so the fill below must cover all of it.
    juce::Image image (opaque ? juce::Image::RGB : juce::Image::ARGB, width, height, false);
    image.clear (image.getBounds(), colour);

    const auto file = folder.getChildFile (path);
    file.getParentDirectory().createDirectory();
    // A JUCE file stream appends to an existing file, so the old image has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return file;
}

juce::File TestSkin::writeText (const juce::String& path, const juce::String& text) const
{
    const auto file = folder.getChildFile (path);
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
    return file;
}
} // namespace pyx::test
