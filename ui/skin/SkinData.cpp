/*
 * Turns a skin's parsed layout tree into colours, fonts, folder names and a background, then
 * passes the same tree to the layout applier. parseLayout drives the reading, and the background
 * comes last because it sets the owner's size before the children are placed. Two tables indexed
 * by the enums tie each colour and font slot to its name in the file. Parsed sub-layouts and
 * decoded images are caches that the const methods share; they are emptied once the layout of a
 * differently named skin has parsed.
 */
#include "ui/skin/SkinData.h"

#include "core/plugin/OutsideXml.h"
#include "ui/controls/fonts/SharedFonts.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/controls/meters/PeakMeterComponent.h"
#include "ui/skin/LayoutApplier.h"
#include "ui/skin/SkinFiles.h"

namespace
{
using LF = PyxLookAndFeel;

// Row i belongs to ColourIndex i, so a new colour goes at the same place in the enum and in the
// table. A row with both ids at 0, such as "bigGenvColour", stays in the record and is not handed
// to a look-and-feel.
struct ColourRow
{
    const char* name;
    juce::uint32 defaultArgb;
    int lookAndFeelId = 0;   // 0: not a look-and-feel colour
    int secondId = 0;
};

// Every colour in reading order, with its default and where it goes.
const std::array<ColourRow, SkinData::numColours> colourRows { {
    { "knobsTextColour", 0xffcccccc, juce::Slider::textBoxTextColourId, juce::Label::textWhenEditingColourId },
    { "menuHighlightColour", 0xff407382, juce::PopupMenu::highlightedBackgroundColourId },
    { "wavetableWaveformColour", 0xfff5f5f5, LF::wavetableWaveformColourId },
    { "samplerWaveformColour", 0xfff5f5f5, LF::samplerWaveformColourId },
    { "lfoWaveformColour", 0xfff5f5f5, LF::lfoWaveformColourId },
    { "samplerMarkersColour", 0xff68c6e5, LF::samplerMarkersColourId },
    { "samplerPlayheadColour", 0xffffc0cb, LF::samplerPlayheadColourId },
    { "genvColour", 0xff838c99, LF::genvColourId },
    { "genvSelectedColour", 0xffffffff, LF::genvSelectedColourId },
    { "bigGenvColour", 0xff838c99 },
    { "bigGenvSelectedColour", 0xffffffff },
    { "masterMeterColour", 0xfff5f5f5, PeakMeterComponent::meterColourId },
    { "eqBand1Colour", 0xfff5f5f5, LF::eqBand1ColourId },
    { "eqBand2Colour", 0xfff5f5f5, LF::eqBand2ColourId },
    { "eqBand3Colour", 0xfff5f5f5, LF::eqBand3ColourId },
    { "eqBand4Colour", 0xfff5f5f5, LF::eqBand4ColourId },
    { "gridLinesColour", 0x1affffff, LF::gridLinesColourId },
    { "gridCenterLineColour", 0x4cffffff, LF::gridCenterLineColourId },
    { "graphCountourColour", 0xfff5f5f5, LF::graphCountourColourId },
    { "graphFillColour", 0x33f5f5f5, LF::graphFillColourId },
    { "graphLabelsColour", 0xfff5f5f5, LF::graphLabelsColourId },
    { "fxTabBorderColour", 0xffd3d3d3, juce::TabbedButtonBar::tabOutlineColourId },
    { "scrollBarColour", 0xffffffff, juce::ScrollBar::thumbColourId },
    { "sendsFxsTextColour", 0xffffffff, LF::sendsFxsTextColourId },
    { "msEditorTableHeaderColour", 0xffffffff, LF::msEditorTableHeaderColourId },
    { "msEditorLabelsColour", 0xffffffff, LF::msEditorLabelsColourId },
    { "msEditorSlidersColour", 0xffffffff, LF::msEditorSlidersColourId },
    { "lcdTabsTextOnColour", 0xffd3d3d3, LF::lcdTabsTextOnColourId },
    { "lcdTabsTextOffColour", 0xff969696, LF::lcdTabsTextOffColourId },
    { "infoLabelColour", 0xffd3d3d3, LF::infoLabelColourId },
    { "waveformNameOnColour", 0xffd3d3d3, LF::waveformNameOnColourId },
    { "waveformNameOffColour", 0xff969696, LF::waveformNameOffColourId },
    { "selectedRowColour", 0xffc4c4c4, LF::selectedRowColourId },
    { "selectedRowTextColour", 0xff202c39, LF::selectedRowTextColourId },
    { "rowTextColour", 0xffdedede, LF::rowTextColourId },
    { "comboBoxTextColour", 0xffffffff, juce::ComboBox::textColourId },
    { "portamentoTextColour", 0xffffffff, LF::portamentoTextColourId },
    { "presetButtonTextOffColour", 0xffbfbfbf, LF::presetButtonTextOffColourId },
    { "presetButtonTextOnColour", 0xffdfdfdf, LF::presetButtonTextOnColourId },
    { "modSlidersTextColour", 0xffffffff, LF::modSlidersTextColourId },
    { "modSlidersBackgroundColour", 0xff808080, LF::modSlidersBackgroundColourId },
    { "modSlidersTrackColour", 0xffffffff, LF::modSlidersTrackColourId },
    { "macrosKnobsTextColour", 0xffcccccc },
} };

// Indexed by FontIndex, so the order must match the enum.
const std::array<const char*, SkinData::numFonts> fontNames {
    "comboBoxFont", "popupMenuFont", "labelFont", "chordNameFont", "eqFont", "arpFont", "oscSamplerTitleFont",
    "presetsBrowsersFont", "portamentoFont", "sendsFxsTextFont", "presetButtonFont", "msEditorTableHeaderFont",
    "msEditorFont"
};

// Looks at direct children only, whatever their tag. The comparison is case-sensitive, and the
// first match wins when a name occurs twice.
const juce::XmlElement* findNamed (const juce::XmlElement& layout, const juce::String& name)
{
    for (auto* child : layout.getChildIterator())
        if (child->getStringAttribute ("name") == name)
            return child;

    return nullptr;
}

// The height can come straight from a skin's "height" attribute, so it is clamped: 0 or a negative
// number becomes 0.1.
juce::Font limitedDefaultFont (float height)
{
    return juce::Font (juce::jlimit (0.1f, 10000.0f, height));
}
} // namespace

SkinData::SkinData (juce::Component& ownerComponent)
    : owner (ownerComponent), sharedFonts (acquireSharedFonts())
{
    // Until a skin is read the defaults keep every text visible.
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = colourRows[i].defaultArgb;
}

// Balances the acquireSharedFonts call in the constructor.
SkinData::~SkinData()
{
    releaseSharedFonts();
}

// The index must be below numColours; the table access is not range-checked.
const char* SkinData::getColourName (ColourIndex index)
{
    return colourRows[(size_t) index].name;
}

// Gives the table's value, not the one the skin set. For macrosKnobsTextColour that is 0xffcccccc,
// although readColours falls back on the skin's own knob text colour.
juce::Colour SkinData::getDefaultColour (ColourIndex index)
{
    return juce::Colour (colourRows[(size_t) index].defaultArgb);
}

//==============================================================================
void SkinData::parseLayout (const juce::String& name, bool isHiResDisplay, float newScale)
{
    // These three fields change only after a layout has parsed, so a call that failed is not
    // mistaken for the current state and reads the file again next time.
    if (name == skinName && isHiResDisplay == hiResDisplay && newScale == scale)
        return;

    const auto file = pyx::skin::getSkinLayoutFile (name);

    const auto layout = pyx::xml::parseDocumentFile (file);

    // No member has been written up to here, which is what keeps the current skin intact on
    // failure.
    if (layout == nullptr)
        return;

    // Must be tested before skinName is overwritten. A change of scale or density alone keeps both
    // caches; a new name destroys the trees that getSubLayout has handed out.
    if (name != skinName)
    {
        parsedSubLayouts.clear();
        images.clear();
    }

    skinName = name;
    hiResDisplay = isHiResDisplay;
    scale = newScale;
    // A scale of 1.25 on an ordinary display counts as HD too; a scale of exactly 1 leaves it to
    // the display flag.
    const auto isHD = hiResDisplay || scale > 1.0f;

    readColours (*layout);
    readFonts (*layout, file, isHD);
    hd = isHD ? 1 : 0;
    readFolders (*layout);
    readBackground (*layout, file, isHD);

    // Runs after readBackground because the applier never sizes the root itself. Image paths are
    // resolved from the folder of the layout file.
    applyLayoutToChildren (owner, *layout, file.getParentDirectory(), images, hd, scale);
    layoutFile = file;
}

void SkinData::readColours (const juce::XmlElement& layout)
{
    for (size_t i = 0; i < colourRows.size(); ++i)
    {
        // Without an entry of its own, the macro knob colour follows the knob colour. This relies
        // on knobsTextColour coming earlier in the enum, so that its skin value has already been
        // read in this loop.
        colours[i] = (i == macrosKnobsTextColour) ? colours[knobsTextColour] : colourRows[i].defaultArgb;

        // The attribute is hexadecimal ARGB with alpha first: "ff407382" becomes 0xff407382, an
        // opaque blue.
        if (const auto* entry = findNamed (layout, colourRows[i].name); entry != nullptr && entry->hasAttribute ("colour"))
            colours[i] = (juce::uint32) entry->getStringAttribute ("colour").getHexValue32();
    }
}

std::optional<juce::Font> SkinData::loadFont (const juce::File& file, const juce::String& relativePath, float height)
{
    if (relativePath.isEmpty())
        return limitedDefaultFont (height);

    // The path starts at the layout's folder but is checked against the whole skin, so a layout in
    // a subfolder can name a font elsewhere in the same skin.
    const auto fontFile = pyx::skin::resolveInsideSkin (file.getParentDirectory(), relativePath,
                                                        pyx::skin::findSkinRoot (file));

    if (const auto typeface = pyx::skin::loadTypefaceFile (fontFile))
        return juce::Font (typeface).withHeight (juce::jlimit (0.1f, 10000.0f, height));

    return {};
}

void SkinData::readFonts (const juce::XmlElement& layout, const juce::File& file, bool isHD)
{
    // The skin's own faces; the same faces compiled in stand in for them.
    const auto mainFont = loadFont (file, mainFontPath, 12.0f).value_or (sharedFonts->displayFont.withHeight (12.0f));
    // Taken from the main face in both densities, before baseFont may switch to the pixel face.
    fonts[oscSamplerTitleFont] = mainFont.withHeight (13.0f);

    auto baseFont = mainFont;

    // HD uses the main face throughout. At normal density the pixel face takes over at height 10
    // for the buttons, the sends and baseFont.
    if (isHD)
    {
        fonts[presetButtonFont] = mainFont.withHeight (10.0f);
        fonts[sendsFxsTextFont] = mainFont.withHeight (8.0f);
    }
    else
    {
        baseFont = loadFont (file, pixelFontPath, 10.0f).value_or (sharedFonts->pixelFont.withHeight (10.0f));
        fonts[presetButtonFont] = baseFont.withHeight (10.0f);
        fonts[sendsFxsTextFont] = baseFont.withHeight (10.0f);
    }

    fonts[eqFont] = fonts[arpFont] = baseFont;

    // Entries in the skin override the fonts set above. This pass has to precede the copy from
    // labelFont below, so that the copy picks up a label font the skin names.
    readFontEntries (layout, file, isHD, { comboBoxFont, popupMenuFont, labelFont, chordNameFont, eqFont, arpFont,
                                           oscSamplerTitleFont, presetsBrowsersFont, portamentoFont,
                                           sendsFxsTextFont, presetButtonFont, msEditorTableHeaderFont,
                                           msEditorFont });

    // The multisample fonts follow the label font unless the skin names them.
    fonts[msEditorTableHeaderFont] = fonts[msEditorFont] = fonts[labelFont];
    readFontEntries (layout, file, isHD, { msEditorTableHeaderFont, msEditorFont });
}

// An entry that is missing or whose font cannot be loaded leaves the slot as it was before the
// call.
void SkinData::readFontEntries (const juce::XmlElement& layout, const juce::File& file, bool isHD,
                                std::initializer_list<FontIndex> which)
{
    for (auto index : which)
    {
        const juce::String name (fontNames[(size_t) index]);
        // In HD "labelFont@2" is tried before "labelFont". The fallback entry's height is used
        // unchanged, not doubled.
        const auto* entry = isHD ? findNamed (layout, name + "@2") : nullptr;

        if (entry == nullptr)
            entry = findNamed (layout, name);

        if (entry == nullptr)
            continue;

        // An entry without a height gets 10; loadFont clamps extreme values.
        const auto height = (float) entry->getDoubleAttribute ("height", 10.0);

        if (auto font = loadFont (file, entry->getStringAttribute ("source"), height))
            fonts[(size_t) index] = *font;
    }
}

void SkinData::readFolders (const juce::XmlElement& layout)
{
    // Reset first, so that a folder named by the previous skin does not carry over to one that
    // names none.
    qordFolder = "QORD";
    fxFolder = "FX";
    arpFolder = "Arp";
    oscMixerFolder = "OscMixer";
    fxLayoutFolders.clear();

    // Each attribute is one pair: its name is the effect type key and its value the folder.
    if (auto* folders = layout.getChildByName ("FxLayoutFolders"))
        for (int i = 0; i < folders->getNumAttributes(); ++i)
            fxLayoutFolders.set (folders->getAttributeName (i), folders->getAttributeValue (i));

    // Tags are matched without regard to case, and the first child with the tag decides, even if
    // its path is empty and the default stays. Paths are stored as written; getSkinSubLayoutFile
    // checks them when they are used.
    for (auto [tag, field] : { std::pair { "qordFolder", &qordFolder }, std::pair { "fxFolder", &fxFolder },
                               std::pair { "arpFolder", &arpFolder }, std::pair { "oscMixer", &oscMixerFolder } })
    {
        for (auto* child : layout.getChildIterator())
        {
            if (child->getTagName().equalsIgnoreCase (tag))
            {
                if (const auto path = child->getStringAttribute ("path"); path.isNotEmpty())
                    *field = path;

                break;
            }
        }
    }
}

void SkinData::readBackground (const juce::XmlElement& layout, const juce::File& file, bool isHD)
{
    const auto folder = file.getParentDirectory();
    const auto root = pyx::skin::findSkinRoot (file);

    for (auto* child : layout.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase ("comp"))
            continue;

        const auto name = child->getStringAttribute ("name");

        // A "comp" entry without a name ends the search, so a background listed after it is not
        // read.
        if (name.isEmpty())
            break;

        if (name != "background")
            continue;

        const auto source = pyx::skin::resolveInsideSkin (folder, child->getStringAttribute ("source"), root);

        // No usable path, either because "source" is empty or because it leads out of the skin.
        // The loop goes on, and a later background entry can still apply; if several load, the
        // last one wins.
        if (source == juce::File())
            continue;

        // Only an "@2" image is shown at half its size; without one the
        // plain image keeps its own size on a high-density display too.
        const auto loaded = images.load (source, isHD);

        if (! loaded.image.isValid())
            continue;

        // The image is kept at its full pixel size; only the owner's bounds are scaled. At scale
        // 1.5 a 2400 x 1600 "@2" image gives 2400 * 1.5 * 0.5 = 1800 by 1200, the same as a plain
        // 1200 x 800 one.
        background = loaded.image;
        const auto f = loaded.variant ? 0.5f : 1.0f;
        owner.setBounds (owner.getX(), owner.getY(), juce::roundToInt ((float) background.getWidth() * scale * f),
                         juce::roundToInt ((float) background.getHeight() * scale * f));
    }
}

void SkinData::applyColours (juce::LookAndFeel& lookAndFeel) const
{
    for (size_t i = 0; i < colourRows.size(); ++i)
    {
        // Id 0 marks an unused slot. The knob text colour fills both, so a slider's text box keeps
        // its colour while it is being edited.
        for (auto id : { colourRows[i].lookAndFeelId, colourRows[i].secondId })
            if (id != 0)
                lookAndFeel.setColour (id, juce::Colour (colours[i]));
    }
}

juce::File SkinData::getSubLayoutFile (const juce::String& folder) const
{
    return pyx::skin::getSkinSubLayoutFile (skinName, folder);
}

// The cache owns the tree. The pointer stays valid until parseLayout loads a skin of another name,
// so callers should not keep it beyond that.
const juce::XmlElement* SkinData::getSubLayout (const juce::File& subLayoutFile) const
{
    const auto path = subLayoutFile.getFullPathName();
    auto found = parsedSubLayouts.find (path);

    // A null result is stored as well, so a missing file is not looked for on disk at every
    // resize.
    if (found == parsedSubLayouts.end())
        found = parsedSubLayouts.emplace (path, pyx::xml::parseDocumentFile (subLayoutFile)).first;

    return found->second.get();
}

void SkinData::applySubLayout (juce::Component& root, const juce::String& folder, int hdFlag, float toScale) const
{
    // Images are resolved from the sub-layout's own folder. The caller passes the HD flag and
    // scale; the record's own values are not consulted.
    const auto file = getSubLayoutFile (folder);

    if (const auto* layout = getSubLayout (file))
        applyLayoutToChildren (root, *layout, file.getParentDirectory(), images, hdFlag, toScale);
}
