#pragma once

#include <juce_graphics/juce_graphics.h>

// Writes an image as a PNG file in place of whatever the file held, creating
// its folder; false when the file cannot be written. The generators and
// picture tools share it.
inline bool writePngFile (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}
