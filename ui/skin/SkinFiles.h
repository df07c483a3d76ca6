#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// Where skins live and how their files are read. A skin is a folder directly
// inside the shared data's "GUI" folder; every file a skin names (images,
// fonts, sub-layouts) must lie inside that skin's folder, and images and
// fonts are checked before they are decoded, so a broken or hostile skin
// file is refused instead of reaching the decoders whole.
namespace pyx::skin
{
// Images longer than this on either side, or holding more pixels than
// maxImagePixels, are refused. A strip's long side may pass 8192: the wheel's
// 154 frames at "@2" are 15400 pixels tall.
inline constexpr int maxImageSide = 16384;
inline constexpr juce::int64 maxImagePixels = 8192 * 8192;
// Font files larger than this are refused.
inline constexpr juce::int64 maxFontFileBytes = 16 * 1024 * 1024;

// "<shared data>/GUI", created when missing.
juce::File getSkinFolder();
// "<shared data>/GUI/<skin>/layout.xml"; no file for a name that is not a
// plain folder name (a separator or "..").
juce::File getSkinLayoutFile (const juce::String& skinName);
// "layout.xml" in one of a skin's sub-layout folders ("QORD", "FX/Delay", ...);
// no file when the skin name is not plain or the folder lies outside the skin.
juce::File getSkinSubLayoutFile (const juce::String& skinName, const juce::String& folder);

// The folder of the skin a file belongs to: the "GUI" child it lies in, or,
// for a file outside "GUI", the file's own folder.
juce::File findSkinRoot (const juce::File& fileInSkin);
// The file a skin names, relative to folder ("./" is folder itself); no file
// when it would lie outside the skin root.
juce::File resolveInsideSkin (const juce::File& folder, const juce::String& relativePath, const juce::File& skinRoot);

// The width and height a PNG, JPEG or GIF file declares, read from its
// header; nothing for other files.
std::optional<juce::Point<int>> readImageSize (juce::InputStream& stream);
// The file's image through the process's image cache (keyed by path,
// modification time and size); a null image when the file is missing, no
// regular file, not an image, a PNG cut short or damaged (see
// isNoPngOrReadsCleanly), does not decode or is larger
// than maxImageSide or maxImagePixels.
juce::Image loadImageFile (const juce::File& file);
// The typeface in a .ttf or .otf file; null when the file is missing, no
// regular file, unreadable, too large or not a font.
juce::Typeface::Ptr loadTypefaceFile (const juce::File& file);
} // namespace pyx::skin
