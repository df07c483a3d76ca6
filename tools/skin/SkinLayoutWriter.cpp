/*
 * Turns a layout table into the XML tree of one layout file, in which a named row becomes a comp
 * entry with its bounds, images and extra attributes. makeLayoutXml tells from the file's path
 * whether this is the main layout, which also carries the colours, fonts and folders, and how to
 * reach the skin folder's shared images. The entries refer to generated images by the names
 * generatedImageName gives, so the images have to be saved under those same names. The finished
 * tree belongs to the caller, and nothing here writes it to disk.
 */
#include "tools/skin/SkinLayoutWriter.h"

#include "tools/DefaultSkinImages.h"
#include "ui/controls/Palette.h"

namespace pyx::skin
{
namespace
{
namespace palette = pyx::palette;

// The Default skin's colours: the palette's text, accent and modulation.
struct NamedColour
{
    const char* name;
    juce::Colour colour;
};

std::vector<NamedColour> skinColours()
{
    const juce::Colour light { titleArgb }, label { labelArgb };
    return {
        { "knobsTextColour", palette::text },
        { "menuHighlightColour", palette::accent.darker (0.5f) },
        { "wavetableWaveformColour", palette::accent },
        // The sample in a calm tone, so that the loop region's accent tint
        // and the markers read over it.
        { "samplerWaveformColour", juce::Colour (0xff8d97a3) },
        { "lfoWaveformColour", palette::accent },
        { "samplerMarkersColour", palette::accent },
        { "samplerPlayheadColour", light },
        { "genvColour", palette::accent },
        { "genvSelectedColour", palette::accent.brighter (0.6f) },
        { "bigGenvColour", palette::accent },
        { "bigGenvSelectedColour", palette::accent.brighter (0.6f) },
        { "masterMeterColour", palette::accent },
        { "eqBand1Colour", palette::modulation },
        { "eqBand2Colour", palette::text },
        { "eqBand3Colour", palette::accent },
        { "eqBand4Colour", palette::accent.brighter (0.6f) },
        { "gridLinesColour", juce::Colour (0x1affffff) },
        { "gridCenterLineColour", juce::Colour (0x40ffffff) },
        { "graphCountourColour", palette::accent },
        { "graphFillColour", palette::accent.withAlpha ((juce::uint8) 0x33) },
        { "graphLabelsColour", label },
        { "fxTabBorderColour", palette::panelEdge },
        { "scrollBarColour", palette::textDim },
        { "sendsFxsTextColour", palette::text },
        { "msEditorTableHeaderColour", light },
        { "msEditorLabelsColour", label },
        { "msEditorSlidersColour", palette::accent },
        { "lcdTabsTextOnColour", light },
        { "lcdTabsTextOffColour", label },
        { "infoLabelColour", palette::text },
        { "waveformNameOnColour", light },
        { "waveformNameOffColour", label },
        { "selectedRowColour", palette::accent.darker (0.6f) },
        { "selectedRowTextColour", light },
        { "rowTextColour", palette::text },
        { "comboBoxTextColour", palette::text },
        { "portamentoTextColour", palette::text },
        { "presetButtonTextOffColour", label },
        { "presetButtonTextOnColour", light },
        { "modSlidersTextColour", palette::text },
        { "modSlidersBackgroundColour", palette::recess },
        { "modSlidersTrackColour", palette::accent },
        { "macrosKnobsTextColour", palette::text },
    };
}

// The skin's fonts that are not the defaults: the display face throughout.
struct NamedFont
{
    const char* name;
    float height;
};

// Only name and height differ here; addSkinEntries gives each of them mainFontFile as its source.
constexpr NamedFont skinFonts[] {
    { "comboBoxFont", 11.0f }, { "popupMenuFont", 12.0f }, { "labelFont", 11.0f }, { "chordNameFont", 12.0f },
    { "presetsBrowsersFont", 12.0f }, { "portamentoFont", 11.0f }, { "presetButtonFont", 12.0f },
    { "sendsFxsTextFont", 10.0f }, { "eqFont", 14.0f }, { "arpFont", 11.0f },
};

constexpr const char* mainFontFile = "./Fonts/Orvane Future.ttf";

// The control image a row's kind takes, by its name in the skin folder.
const char* controlImage (const LayoutRow& row)
{
    switch (row.kind)
    {
        case Kind::knob:      return knob;
        case Kind::smallKnob: return smallKnob;
        case Kind::wheel:     return wheel;
        // Both share one thumb image; their slot or track is painted into the background by
        // paintRow.
        case Kind::fader:
        case Kind::pan:       return faderThumb;
        case Kind::toggle:    return toggle;
        // A close button takes the push button's image, and its cross is painted into the page.
        case Kind::button:
        case Kind::close:     return pushButton;
        case Kind::tab:       return tab;
        // Points into the row's own string, so the result is valid only while the row lives and
        // its name is unchanged.
        case Kind::arrow:     return row.name.toRawUTF8();
        // Null tells addImages to write no source for the row.
        default:              return nullptr;
    }
}

bool hasGeneratedImage (const LayoutRow& row)
{
    // An unnamed background is not counted: makeLayoutXml writes its entry itself and never passes
    // it to addImages.
    return row.kind == Kind::page || row.kind == Kind::highlight || row.kind == Kind::caption
           || row.kind == Kind::faceButton || row.kind == Kind::backdrop || (row.kind == Kind::background && row.name.isNotEmpty());
}

void addBounds (juce::XmlElement& entry, const LayoutRow& row)
{
    entry.setAttribute ("x", row.x);
    entry.setAttribute ("y", row.y);
    entry.setAttribute ("w", row.w);
    entry.setAttribute ("h", row.h);
}

void addImages (juce::XmlElement& entry, const LayoutRow& row, const juce::String& toSkinFolder)
{
    // The keyboard takes a set of images under attributes of their own and has no single source,
    // so it returns early.
    if (row.kind == Kind::keyboard)
    {
        entry.setAttribute ("blackKeyLeft", toSkinFolder + fileName (blackKeyLeft, 1));
        entry.setAttribute ("blackKeyCenter", toSkinFolder + fileName (blackKeyCenter, 1));
        entry.setAttribute ("blackKeyRight", toSkinFolder + fileName (blackKeyRight, 1));

        // Each name serves twice, as the attribute and as the base of the image's file name.
        for (auto* key : whiteKeys)
            entry.setAttribute (key, toSkinFolder + fileName (key, 1));

        entry.setAttribute ("firstKey", toSkinFolder + fileName (firstKey, 1));
        entry.setAttribute ("lastKey", toSkinFolder + fileName (lastKey, 1));
        return;
    }

    // Generated images are named without the prefix, so they are looked for beside the layout
    // file; the shared control images need it to lead back to the skin folder.
    if (hasGeneratedImage (row))
        entry.setAttribute ("source", generatedImageName (row, 1));
    else if (auto* image = controlImage (row))
        entry.setAttribute ("source", toSkinFolder + fileName (image, 1));

    if (row.kind == Kind::knob || row.kind == Kind::smallKnob)
        entry.setAttribute ("hasDisabledImages", 1);
}

void addSkinEntries (juce::XmlElement& root)
{
    for (const auto& [name, colour] : skinColours())
    {
        auto* entry = root.createNewChildElement ("colour");
        entry->setAttribute ("name", name);
        // The argument keeps the alpha in the text, which the faint grid lines and the graph fill
        // depend on.
        entry->setAttribute ("colour", colour.toDisplayString (true));
    }

    for (const auto& [name, height] : skinFonts)
    {
        auto* entry = root.createNewChildElement ("font");
        entry->setAttribute ("name", name);
        entry->setAttribute ("source", mainFontFile);
        entry->setAttribute ("height", height);
    }

    // Each pair becomes an element with a path attribute, such as qordFolder with the path QORD.
    for (auto [tag, path] : { std::pair { "qordFolder", "QORD" }, std::pair { "fxFolder", "FX" },
                              std::pair { "arpFolder", "Arp" }, std::pair { "oscMixer", "OscMixer" } })
        root.createNewChildElement (tag)->setAttribute ("path", path);

    auto* folders = root.createNewChildElement ("FxLayoutFolders");

    // The key becomes an attribute name, so it has to be a valid one in XML, and a repeated key
    // would replace the folder set before it. The type's name is not written.
    for (const auto& entry : fxLayoutFolders())
        folders->setAttribute (entry.key, entry.folder);
}
} // namespace

juce::String generatedImageName (const LayoutRow& row, int scale)
{
    // Every unnamed row would get the name background, so ask only for a named row or the main
    // window's background.
    return fileName (row.name.isEmpty() ? "background" : row.name.toRawUTF8(), scale);
}

std::unique_ptr<juce::XmlElement> makeLayoutXml (const LayoutTable& table)
{
    auto root = std::make_unique<juce::XmlElement> (table.rootTag);
    const auto& file = table.file;
    // A path without a slash lies in the skin folder itself, and only such a file gets the entries
    // for the whole skin.
    const auto isMain = ! file.containsChar ('/');
    juce::String toSkinFolder;

    // One step up for each slash: OscMixer/layout.xml has one and gives "../", while layout.xml
    // has none and leaves the prefix empty.
    for (int depth = file.retainCharacters ("/").length(); --depth >= 0;)
        toSkinFolder << "../";

    if (isMain)
        addSkinEntries (*root);

    // Entries keep the order of the rows, so in a merged table the row that places a panel is
    // written before the panel's own rows if its table came first.
    for (const auto& row : table.rows)
    {
        const auto& name = row.name;

        // The main window's background gets only its image, without bounds. This test has to come
        // before the check for an empty name, which would drop the row.
        if (row.kind == Kind::background && name.isEmpty())
        {
            auto* entry = root->createNewChildElement ("comp");
            entry->setAttribute ("name", "background");
            entry->setAttribute ("source", generatedImageName (row, 1));
            continue;
        }

        // Other rows without a name exist only for the painter, so the layout file leaves them
        // out.
        if (name.isEmpty())
            continue;

        auto* entry = root->createNewChildElement ("comp");
        entry->setAttribute ("name", name);

        if (row.parent.isNotEmpty())
            entry->setAttribute ("parent", row.parent);

        addBounds (*entry, row);
        addImages (*entry, row, toSkinFolder);

        // Comes last because setAttribute replaces a value already present, so a panel's own
        // values win over the bounds and images just written. A name placed in several parents
        // gets them on each of its entries.
        if (const auto extra = table.attributes.find (name); extra != table.attributes.end())
            for (const auto& key : extra->second.getAllKeys())
                entry->setAttribute (key, extra->second[key]);
    }

    return root;
}
} // namespace pyx::skin
