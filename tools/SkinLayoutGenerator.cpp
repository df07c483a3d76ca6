// Writes the Default skin's layout files and their generated images from the
// one table of positions (tools/skin/): each layout file, its background, its
// pages, drop highlights, captions, the strips of buttons that carry their
// own faces and the faces a mode's controls lie on, each image at scale 1 and as its "@2" variant drawn at twice the
// size.
//
//   pyx_skin_layout_generator <skin folder>

#include "tools/PngFile.h"
#include "tools/skin/SkinBackgroundPainter.h"
#include "tools/skin/SkinLayoutResolver.h"
#include "tools/skin/SkinLayoutWriter.h"
#include "ui/controls/fonts/SharedFonts.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
using namespace pyx::skin;

bool writeXml (const juce::XmlElement& xml, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    juce::XmlElement::TextFormat format;
    format.newLineChars = "\r\n";
    format.lineWrapLength = 60;
    return xml.writeTo (file, format);
}

bool writeTable (const LayoutTable& table, const juce::File& skinFolder, const SkinBackgroundPainter& painter)
{
    const auto layoutFile = skinFolder.getChildFile (table.file);
    const auto folder = layoutFile.getParentDirectory();

    if (! writeXml (*makeLayoutXml (table), layoutFile))
        return false;

    for (const auto& row : table.rows)
    {
        const auto isCanvas = row.kind == Kind::background || row.kind == Kind::page;

        if (! isCanvas && row.kind != Kind::highlight && row.kind != Kind::caption && row.kind != Kind::faceButton
            && row.kind != Kind::backdrop)
            continue;

        for (auto scale : { 1, 2 })
        {
            const auto image = isCanvas                       ? painter.paintCanvas (table, row, scale)
                               : row.kind == Kind::caption    ? painter.paintCaption (row, scale)
                               : row.kind == Kind::faceButton ? painter.paintButtonStrip (row, scale)
                               : row.kind == Kind::backdrop   ? painter.paintBackdrop (row, scale)
                                                              : painter.paintHighlight (row, scale);

            if (! writePngFile (image, folder.getChildFile (generatedImageName (row, scale))))
                return false;
        }
    }

    return true;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: pyx_skin_layout_generator <skin folder>\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const auto skinFolder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    auto* fonts = acquireSharedFonts();
    const SkinBackgroundPainter painter (fonts->displayFont);
    auto ok = skinFolder.createDirectory().wasOk();

    for (const auto& table : mergeByFile (allLayoutTables()))
        ok = ok && writeTable (table, skinFolder, painter);

    releaseSharedFonts();

    if (! ok)
        std::cerr << "pyx_skin_layout_generator: could not write the skin into " << argv[1] << "\n";

    return ok ? 0 : 1;
}
