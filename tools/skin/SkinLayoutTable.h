#pragma once

#include "ui/editor/panels/ComponentsVerticalStack.h"

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

// The one table of positions of the Default skin. Every row places one
// component (by the component name the editor gives it) and says how the
// generated background shows it: the section frames and titles, the labels
// of the controls, the displays' recesses. The skin generator writes the
// layout files and draws the backgrounds at scale 1 and "@2" from the same
// rows, so moving a control is one line and its label moves with it.
//
// Each page or panel area has its own file of rows (MainPageLayout.cpp, ...),
// listed once in SkinLayoutRegistry.cpp.
namespace pyx::skin
{
// How a row is drawn into the background and which image its control takes.
enum class Kind
{
    background, // the layout's background image: its size is the page's; "" for the main window
    section,    // a framed section with its title; bounds for the component of that name, if any
    page,       // an overlay page or dialog: its own image, framed and titled, holding its children's labels
    display,    // a recessed display area (wavetable, envelope, LCD)
    knob,       // a knob (40 px) with its label below
    smallKnob,  // a small knob (24 px) with its label below
    fader,      // a vertical fader: a recessed slot, the thumb image sliding in it
    wheel,      // a pitch or modulation wheel with its label below
    pan,        // a horizontal pan slider: its thumb image over a drawn track, its label below
    toggle,     // an on/off switch with its label to the right
    button,     // a push button with its label on it
    faceButton, // a push button that comes and goes while its page shows (a mode's own control): its face and
                // label on its own image, off row above, on row below, never on the background
    backdrop,   // the face a control of one mode lies on (a menu's box): on its own image, never on the
                // background, so it comes and goes with its mode
    close,      // a page's close button at the page's close spot, drawn as a cross
    title,      // a page's title that a label of the editor shows, at the page's title spot: bounds only; the page
                // draws no title of its own, only the divider under its title row
    tab,        // a tab toggle with its label on it
    meter,      // a level meter's track, its label below
    keyboard,   // the on-screen keyboard and its key images
    field,      // a text box (info labels, combo boxes), its label to the left
    number,     // a number slider's box, its label above
    arrow,      // a navigation arrow, its image named as the component
    highlight,  // a drop highlight: its own two-state image, normal above, highlighted below
    caption,    // a control's caption that the editor swaps: the label alone on a clear image of the row's size
    place,      // bounds only: a panel that draws itself, or an overlay placed by its owner
    layer,      // bounds only: an overlay whose children are drawn on its own pages, never on the window
    text        // text drawn into the background only; the row names no component
};

struct LayoutRow
{
    juce::String name;   // the component name; "" for a row drawn only
    juce::String parent; // the parent's component name; "" for the layout's root
    int x, y, w, h;      // inside the parent, skin pixels at scale 1
    juce::String label;  // the text drawn with it (section and page titles, control labels)
    Kind kind;
};

// One layout file of the skin and the rows it holds.
struct LayoutTable
{
    juce::String file; // inside the skin folder: "layout.xml", "OscMixer/layout.xml", ...
    std::vector<LayoutRow> rows;
    juce::String rootTag { "skin" }; // the layout file's root element
    // Further attributes of named entries (a panel's own look values), by component name.
    std::map<juce::String, juce::StringPairArray> attributes {};
};

// The colours the backgrounds draw page titles and controls' labels in (the
// labels 7 : 1 against the panels); a label of the editor that stands for
// one takes the same.
inline constexpr juce::uint32 titleArgb = 0xffdde2e8, labelArgb = 0xffa9b1bc;

// The main window's design size at UI scale 1.
inline constexpr int mainWidth = 1054, mainHeight = 785;

// The area the overlay pages cover: columns A and B, rows 1 to 3.
inline constexpr int pagesX = 8, pagesY = 48, pagesWidth = 632, pagesHeight = 626;
// A note editor's slot in the stack that covers the pages' area: the stack
// gives each panel its share of the height.
inline constexpr int noteEditorHeight = (int) (ComponentsVerticalStack::panelHeightFraction * (float) pagesHeight + 0.5f);

// Where every page keeps its close button: the top-right corner.
inline constexpr int closeSize = 18, closeInset = 4;
inline LayoutRow closeButtonRow (const juce::String& name, const juce::String& page, int pageWidth)
{
    return { name, page, pageWidth - closeSize - closeInset, closeInset, closeSize, closeSize, "", Kind::close };
}

// Where every page shows its title: its top-left corner, above the divider.
inline LayoutRow pageTitleRow (const juce::String& name, const juce::String& page, int pageWidth)
{
    return { name, page, 10, 5, pageWidth - 20, 16, "", Kind::title };
}

// The tables, one per page or panel area.
LayoutTable mainPageLayout();
LayoutTable synthPanelsLayout();
LayoutTable settingsPageLayout();
LayoutTable updatePopupLayout();
LayoutTable oscMixerLayout();
LayoutTable presetBarLayout();
LayoutTable arpPageLayout();
LayoutTable browserLayout();
LayoutTable qordPageLayout();
// The stack of the note editors over the pages' area: its two backgrounds and
// show-all button, and each slot's on/off switch.
LayoutTable noteStackLayout();
// A note editor slot's on/off switch in its page's title row: named, it places
// the slot's switch (prefix "arp" or "qord"); unnamed, it draws the switch's
// label on the page's background.
LayoutRow noteSlotSwitchRow (const juce::String& prefix, bool named);
// The three mapper pages of the multisample editor.
LayoutTable multiSamplerMapperLayout();
// The multisample pages' rows: the sample editor page and the folder,
// save-patch and map-around dialogs.
LayoutTable multiSamplerLayout();
// The new-folder dialog of every copy pop-up and multisample dialog: one
// size wherever it opens, since its background is one image. Each parent
// places it with newFolderDialogRow; its controls' rows come once, from
// newFolderDialogContentRows (in the multisample table).
LayoutRow newFolderDialogRow (const juce::String& parent, int x, int y);
std::vector<LayoutRow> newFolderDialogContentRows();
// What every multisample page holds of the page base (its actions, the
// zone's labels, knobs and switches), placed in that page.
std::vector<LayoutRow> multisamplePageBaseRows (const juce::String& page);
// The central display's send controls and tab switches on the main page, and
// the slot panel's sub-layout of each effect type.
LayoutTable fxDisplayLayout();
std::vector<LayoutTable> fxSlotLayouts();
// The dynamics, volume shaper and distortion editors' rows in their types'
// slot panel layouts (after the panel's own rows).
std::vector<LayoutTable> fxDynamicsEditorLayouts();
// The module editors of the modulation, spatial, convolution, reverb and
// delay types, merged into those types' slot layouts.
std::vector<LayoutTable> fxEffectEditorLayouts();

// One entry of the main layout's "FxLayoutFolders": the type's key (its name
// without " -_."), the folder inside "FX" holding its panel's layout, and
// the type's name.
struct FxLayoutFolder
{
    juce::String key, folder, typeName;
};
std::vector<FxLayoutFolder> fxLayoutFolders();

// Every table of the skin, in the order the generator writes them.
std::vector<LayoutTable> allLayoutTables();
} // namespace pyx::skin
