#pragma once

#include "ui/skin/SkinImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <map>
#include <memory>
#include <optional>

class SharedFonts;

// The editor's record of the current skin: its 43 colours, 13 fonts, the
// folders of the four sub-layouts and the background image, read from
// "GUI/<skin>/layout.xml" by parseLayout, which also sizes the editor to the
// background and places the editor's components (the layout applier). Owned
// by value by the editor; message thread only.
//
// A parse that changes nothing it depends on (skin, display density, scale)
// is skipped. A skin name that is not a plain folder name, a missing layout
// file or one that does not parse leave the record exactly as it was, so the
// current skin stays; a font or image the skin names that cannot be read
// leaves that font or the background unchanged.
//
// The skin's sub-layouts (the note editors', the mixer's, each effect's) are
// read from disk once per skin and kept parsed until another skin loads, so a
// scale change, a resize or a type change lays them out from memory; so are
// the skin's decoded images (getImages).
class SkinData
{
public:
    // In the order the layout file's colours are read.
    enum ColourIndex
    {
        knobsTextColour, menuHighlightColour, wavetableWaveformColour, samplerWaveformColour, lfoWaveformColour,
        samplerMarkersColour, samplerPlayheadColour, genvColour, genvSelectedColour, bigGenvColour,
        bigGenvSelectedColour, masterMeterColour, eqBand1Colour, eqBand2Colour, eqBand3Colour, eqBand4Colour,
        gridLinesColour, gridCenterLineColour, graphCountourColour, graphFillColour, graphLabelsColour,
        fxTabBorderColour, scrollBarColour, sendsFxsTextColour, msEditorTableHeaderColour, msEditorLabelsColour,
        msEditorSlidersColour, lcdTabsTextOnColour, lcdTabsTextOffColour, infoLabelColour, waveformNameOnColour,
        waveformNameOffColour, selectedRowColour, selectedRowTextColour, rowTextColour, comboBoxTextColour,
        portamentoTextColour, presetButtonTextOffColour, presetButtonTextOnColour, modSlidersTextColour,
        modSlidersBackgroundColour, modSlidersTrackColour, macrosKnobsTextColour,
        numColours
    };

    // In the order the layout file's fonts are read.
    enum FontIndex
    {
        comboBoxFont, popupMenuFont, labelFont, chordNameFont, eqFont, arpFont, oscSamplerTitleFont,
        presetsBrowsersFont, portamentoFont, sendsFxsTextFont, presetButtonFont, msEditorTableHeaderFont,
        msEditorFont,
        numFonts
    };

    // The skin's main face and its pixel face, relative to the skin folder.
    static constexpr const char* mainFontPath = "./Fonts/Orvane Future.ttf";
    static constexpr const char* pixelFontPath = "./Fonts/Orvane Pixel.ttf";

    explicit SkinData (juce::Component& owner);
    ~SkinData();

    // Reads the skin into the record, sizes the owner to the background and
    // applies the layout to the owner's components.
    void parseLayout (const juce::String& skinName, bool hiResDisplay, float scale);

    // The font in the file named relative to the layout file's folder, at the
    // given height: the framework's default font for an empty path, nothing
    // when the file lies outside the skin, is missing, or is not a font.
    static std::optional<juce::Font> loadFont (const juce::File& layoutFile, const juce::String& relativePath,
                                               float height);

    // Sets the colours that look-and-feels carry under their colour ids.
    void applyColours (juce::LookAndFeel& lookAndFeel) const;

    juce::Colour getColour (ColourIndex index) const { return juce::Colour (colours[(size_t) index]); }
    const juce::Font& getFont (FontIndex index) const { return fonts[(size_t) index]; }

    // "layout.xml" in one of the skin's sub-layout folders (qordFolder, ...);
    // no file when the folder would lie outside the skin.
    juce::File getSubLayoutFile (const juce::String& folder) const;

    // The parsed sub-layout file, read on the first call of this skin; null
    // when it is missing or does not parse (also remembered).
    const juce::XmlElement* getSubLayout (const juce::File& subLayoutFile) const;

    // Places root's descendants from the sub-layout of the folder (the
    // layout applier on the parsed file); nothing when there is none.
    void applySubLayout (juce::Component& root, const juce::String& folder, int hdFlag, float scale) const;

    // The current skin's decoded images, for every layout of the skin.
    SkinImages& getImages() const noexcept { return images; }

    // The colour name, default and look-and-feel ids of each colour.
    static const char* getColourName (ColourIndex index);
    static juce::Colour getDefaultColour (ColourIndex index);

    juce::Component& owner;
    juce::String skinName;
    bool hiResDisplay = false;
    float scale = 1.0f;
    juce::Image background;
    std::array<juce::uint32, numColours> colours {};
    std::array<juce::Font, numFonts> fonts;
    int hd = 0;
    juce::File layoutFile;
    juce::String qordFolder { "QORD" }, fxFolder { "FX" }, arpFolder { "Arp" }, oscMixerFolder { "OscMixer" };
    // "FxLayoutFolders": effect type key ("PingPong") -> folder inside fxFolder.
    juce::StringPairArray fxLayoutFolders { false }; // keys compared case-sensitively

private:
    void readColours (const juce::XmlElement& layout);
    void readFonts (const juce::XmlElement& layout, const juce::File& file, bool isHD);
    void readFontEntries (const juce::XmlElement& layout, const juce::File& file, bool isHD,
                          std::initializer_list<FontIndex> which);
    void readFolders (const juce::XmlElement& layout);
    void readBackground (const juce::XmlElement& layout, const juce::File& file, bool isHD);

    SharedFonts* const sharedFonts;
    // Full path of a sub-layout file -> its parsed tree (null: unreadable).
    mutable std::map<juce::String, std::unique_ptr<juce::XmlElement>> parsedSubLayouts;
    mutable SkinImages images;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkinData)
};
