#pragma once

#include "ui/controls/lookandfeel/OrvaneLookAndFeel.h"

class SharedFonts;

// The look-and-feel of the whole synthesizer editor: a flat, image-friendly
// style over the skin's images. Backgrounds stay transparent; it draws text,
// thin outlines and a few marks, reading component properties set by the
// panels, a few component names and classes. The skin loader writes its fonts,
// colours, UI scale and resolution flag. Message thread only.
class PyxLookAndFeel : public OrvaneLookAndFeel
{
public:
    // The property of the about box's version line that says which of the
    // box's two pictures it sits on.
    static constexpr const char* imageIsHDProperty = "imageIsHD";
    // How far a tab row's label may be narrowed to fit its tab whole ("2
    // CONVOLUTION" in an insert tab); other buttons' labels by a little only.
    static constexpr float tabRowMinimumTextScale = 0.55f, buttonMinimumTextScale = 0.85f;
    // The smallest text height a long chord name is drawn at, at a UI scale of 1.
    static constexpr float chordNameMinimumHeight = 9.0f;

    enum ColourIds
    {
        lfoWaveformColourId          = 0x01036921,
        wavetableWaveformColourId    = 0x10365234,
        samplerWaveformColourId      = 0x10365827,
        samplerMarkersColourId       = 0x10365826,
        samplerPlayheadColourId      = 0x10365828,
        genvColourId                 = 0x14928826,
        genvSelectedColourId         = 0x14928827,
        eqBand1ColourId              = 0x01036582,
        eqBand2ColourId              = 0x01036583,
        eqBand3ColourId              = 0x01036584,
        eqBand4ColourId              = 0x01036585,
        gridLinesColourId            = 0x01036586,
        gridCenterLineColourId       = 0x01036587,
        graphCountourColourId        = 0x01036588,
        graphFillColourId            = 0x01036589,
        graphLabelsColourId          = 0x0103658a,
        sendsFxsTextColourId         = 0x08882230,
        msEditorTableHeaderColourId  = 0x08882231,
        msEditorLabelsColourId       = 0x08882232,
        msEditorSlidersColourId      = 0x08882233,
        lcdTabsTextOnColourId        = 0x08882234,
        lcdTabsTextOffColourId       = 0x08882235,
        infoLabelColourId            = 0x08882236,
        waveformNameOnColourId       = 0x08882237,
        waveformNameOffColourId      = 0x08882238,
        selectedRowColourId          = 0x08882239,
        selectedRowTextColourId      = 0x0888223a,
        rowTextColourId              = 0x0888223b,
        presetButtonTextOnColourId   = 0x0888223c,
        presetButtonTextOffColourId  = 0x0888223d,
        portamentoTextColourId       = 0x01998833,
        modSlidersBackgroundColourId = 0x0123984e,
        modSlidersTrackColourId      = 0x0123984f,
        modSlidersTextColourId       = 0x01239850
    };

    PyxLookAndFeel();
    ~PyxLookAndFeel() override;

    // Scroll bars, buttons, alerts, menus, combo boxes, labels.
    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height, bool isVertical,
                        int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown) override;
    int getDefaultScrollbarWidth() override;
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool isMouseOver, bool isButtonDown) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool isMouseOver, bool isButtonDown) override;
    void drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                       juce::TextLayout& layout) override;
    void drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File& file,
                             const juce::String& filename, juce::Image* icon, const juce::String& fileSizeDescription,
                             const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected,
                             int itemIndex, juce::DirectoryContentsDisplayComponent& display) override;
    void drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;
    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options& options) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    juce::Label* createComboBoxTextBox (juce::ComboBox& box) override;
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;
    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    juce::Font getLabelFont (juce::Label& label) override;

    // Sliders.
    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                     float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                     juce::Slider& slider) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
    int getSliderThumbRadius (juce::Slider& slider) override;
    int getSliderPopupPlacement (juce::Slider& slider) override;
    // A dragged slider's value: the label font (at the UI scale) on a raised
    // panel with the editor's edge.
    juce::Font getSliderPopupFont (juce::Slider& slider) override;
    void drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider& slider) override;

    // Tabs and table headers.
    int getTabButtonOverlap (int tabDepth) override;
    void drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown) override;
    void createTabButtonShape (juce::TabBarButton& button, juce::Path& path, bool isMouseOver, bool isMouseDown) override;
    void drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header) override;
    void drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent& header, const juce::String& columnName,
                                int columnId, int width, int height, bool isMouseOver, bool isMouseDown,
                                int columnFlags) override;

    // Call-out boxes have no frame of their own.
    void drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                   juce::Image& cachedImage) override;
    int getCallOutBoxBorderSize (const juce::CallOutBox& box) override;

    // Peak meters light whole bars only, and repaint only the bars that changed.
    void drawPeakMeter (juce::Graphics& g, PeakMeterComponent& meter, float linearLevel, float levelDb) override;
    juce::Rectangle<int> getPeakMeterRepaintArea (PeakMeterComponent& meter, float previousDb, float newDb) override;

private:
    SharedFonts* const sharedFonts;

public:
    const juce::Font displayFont;
    const juce::Font pixelFont;

    juce::Font labelFont;
    juce::Font comboBoxFont;
    juce::Font popupMenuFont;
    juce::Font chordNameFont;
    juce::Font sendsFxsTextFont;
    juce::Font presetsBrowsersFont;
    juce::Font presetButtonFont;
    juce::Font oscSamplerTitleFont;
    juce::Font msEditorTableHeaderFont;
    juce::Font msEditorFont;

    const float thresholdMarkerHalfHeight = 4.0f;
    const float thresholdMarkerDepth = 5.0f;
    float uiScale = 1.0f;
    int hdSkinTextOffset = 0;
    bool highResolution = false;

private:
    void setDefaultColours();
    juce::Font fitChordName (const juce::Label& label) const;
    // How far a menu item keeps from the menu's sides.
    int itemInset() const;
    void drawRangeSliderValues (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                juce::Slider& slider);
    void drawThresholdMarker (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                              float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                              juce::Slider& slider);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxLookAndFeel)
};
