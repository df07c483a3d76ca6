// PyxEditor: loading the current skin and pushing it into every panel.

#include "ui/editor/PyxEditor.h"

#include "ui/editor/PyxEditorDefaultLookAndFeel.h"
#include "ui/editor/WindowPlacement.h"
#include "ui/effects/display/PyxLcdComponent.h"
#include "ui/effects/eq/EqComponent.h"
#include "ui/multisampler/PyxMultiSamplerEditorComponent.h"
#include "ui/notes/arpeggiator/ArpEditor.h"
#include "ui/panels/genv/PyxGEnvBigComponent.h"
#include "ui/skin/SkinFiles.h"

namespace
{
juce::Font scaled (const juce::Font& font, float scale)
{
    return font.withHeight (font.getHeight() * scale);
}
} // namespace

// Before the look-and-feel change that redraws the look's users.
void PyxEditor::skinNumberLook (SkinFontNumberLookAndFeel& numberLook, SkinData::FontIndex font)
{
    skin.applyColours (numberLook);
    numberLook.font = skin.getFont (font);
    numberLook.scale = uiScale;
}

// What an editor's look holds of its skin: the skin (the one it asks for when
// that has a layout, else the one it shows), the display density and the scale.
juce::String PyxEditor::describeSkinLook() const
{
    const auto& wanted = processor.getSkinState().active;
    const auto name = pyx::skin::getSkinLayoutFile (wanted).existsAsFile() ? wanted : skin.skinName;
    return name + "|" + (hiResDisplay ? "hd" : "sd") + "|" + juce::String (uiScale);
}

// The size is the skin's alone, which a host's window learns from the
// editor's limits; the standalone app's window, which is ours, is moved back
// onto its display when it grew past the screen's edge.
void PyxEditor::fixWindowSize()
{
    setResizeLimits (getWidth(), getHeight(), getWidth(), getHeight());

    if (auto* window = getTopLevelComponent(); window != this && isStandalone())
        pyx::window::keepOnItsDisplay (*window);
}

void PyxEditor::loadSkin()
{
    sharedLookAndFeel.follow (describeSkinLook(), *this);
    auto& look = getEditorLookAndFeel();
    look.uiScale = uiScale;
    look.highResolution = hiResDisplay;

    // Only the skin sets the window's size: the size lock is lifted meanwhile.
    rememberedSize = {};
    skin.parseLayout (processor.getSkinState().active, hiResDisplay, uiScale);

    // Without a readable skin the window keeps its design size.
    if (! skin.background.isValid())
        setSize (juce::roundToInt (designWidth * uiScale), juce::roundToInt (designHeight * uiScale));

    rememberedSize = { getWidth(), getHeight() };
    fixWindowSize();

    skin.applyColours (look);

    for (auto* meter : { masterMeterL.get(), masterMeterR.get() })
        meter->setColour (PeakMeterComponent::meterColourId, skin.getColour (SkinData::masterMeterColour));

    // The large G-Env editor draws in its own pair of skin colours.
    genvBigEditor->setColour (PyxLookAndFeel::genvColourId, skin.getColour (SkinData::bigGenvColour));
    genvBigEditor->setColour (PyxLookAndFeel::genvSelectedColourId, skin.getColour (SkinData::bigGenvSelectedColour));

    // Before the look-and-feel change, which repaints what the sub-layouts changed.
    skinShellPanels (hiResDisplay || uiScale > 1.0f);
    skinNoteEditors (hiResDisplay || uiScale > 1.0f);
    // The slot panels lay themselves out from their effect's sub-layout.
    lcd->applySkin (&skin);
    skinNumberLook (arpPage->numberLook, SkinData::arpFont);
    skinNumberLook (equaliserPage->getPageLookAndFeel(), SkinData::eqFont);
    skinNumberLook (sampleEditorPage->getNumberBoxLook(), SkinData::msEditorFont);

    sendLookAndFeelChange();

    look.comboBoxFont = scaled (skin.getFont (SkinData::comboBoxFont), uiScale);
    look.popupMenuFont = scaled (skin.getFont (SkinData::popupMenuFont), uiScale);
    look.labelFont = scaled (skin.getFont (SkinData::labelFont), uiScale);
    look.chordNameFont = scaled (skin.getFont (SkinData::chordNameFont), uiScale);
    look.presetsBrowsersFont = scaled (skin.getFont (SkinData::presetsBrowsersFont), uiScale);

    look.sendsFxsTextFont = scaled (skin.getFont (SkinData::sendsFxsTextFont), uiScale);
    look.presetButtonFont = scaled (skin.getFont (SkinData::presetButtonFont), uiScale);
    look.hdSkinTextOffset = skin.hd;
    look.oscSamplerTitleFont = scaled (skin.getFont (SkinData::oscSamplerTitleFont), uiScale);
    look.msEditorTableHeaderFont = scaled (skin.getFont (SkinData::msEditorTableHeaderFont), uiScale);
    look.msEditorFont = scaled (skin.getFont (SkinData::msEditorFont), uiScale);

    // Unless the display is high-density, a scale change can cross the HD
    // line; the other density's images are decoded ahead for it.
    if (! hiResDisplay)
        skin.getImages().prepareOtherDensity (skin.hd != 0);

    repaint();
}
