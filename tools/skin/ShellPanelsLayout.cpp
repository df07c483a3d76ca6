// The shell's own pages: the settings page (its place is the main page's
// pages area) and the update pop-up, centred by its layer over the window,
// with the layer's indicator.

#include "tools/skin/SkinLayoutTable.h"

namespace pyx::skin
{
namespace
{
// Used only to place the close button: 632 - 18 - 4 puts its left edge at 610.
constexpr int pageW = 632; // the main page's pages area
} // namespace

// Fixed rows come first, then a loop adds the macro lines and a last row the note under them. The
// file name is shared with updatePopupLayout, so mergeByFile joins both tables. Drawing needs a
// merged table, since the parent named below has no row here and placeRow gives no place to a row
// whose parent it cannot find.
LayoutTable settingsPageLayout()
{
    using K = Kind;
    // Parents are matched by exact name, so this text has to equal the name of the row that places
    // the page.
    constexpr auto page = "settingsComponent";
    LayoutTable table { "layout.xml",
                        {
                            // name                     parent x    y    w    h  label                           kind
                            closeButtonRow ("settingsCloseButton", page, pageW),

                            { "",                       page,  16,  40, 292, 208, "Sound",                         K::section },
                            { "sameNoteOptimButton",    page,  30,  72,  24,  16, "",                              K::toggle },
                            { "",                       page,  62,  72, 230,  16, "Same-note optimisation",        K::text },
                            { "hdOnButton",             page,  30,  98,  24,  16, "",                              K::toggle },
                            { "",                       page,  62,  98, 230,  16, "High-resolution wavetables",    K::text },
                            { "pitchBendLockButton",    page,  30, 124,  24,  16, "",                              K::toggle },
                            { "",                       page,  62, 124, 230,  16, "Keep the bend range on loads",  K::text },
                            { "settingsKeyTrackCenter", page,  64, 166,  40,  40, "KEY CENTRE",                    K::knob },
                            { "settingsEnvDrift",       page, 192, 166,  40,  40, "ENV DRIFT",                     K::knob },

                            { "",                       page, 324,  40, 292, 208, "Interface",                     K::section },
                            { "layoutsComboBox",        page, 404,  72, 196,  18, "SKIN",                          K::field },
                            { "sizeOptionComboBox",     page, 404,  98,  96,  18, "SIZE",                          K::field },
                            // Shown only while the window cannot take the size chosen.
                            { "sizeNoticeLabel",        page, 404, 117, 196,  16, "",                              K::place },
                            { "loadPresetsSkinsButton", page, 338, 136,  24,  16, "",                              K::toggle },
                            { "",                       page, 370, 136, 230,  16, "Sounds may choose the skin",    K::text },
                            { "presetLayoutComboBox",   page, 404, 166, 128,  18, "SOUND SKIN",                    K::field },
                            { "clearPresetSkinButton",  page, 540, 166,  60,  18, "CLEAR",                         K::button },

                            { "",                       page,  16, 264, 600, 180, "Macros",                        K::section },
                        } };

    // Component names and labels count from 1 while i counts from 0, so the first line holds
    // macroCustomNameEditor1 and MACRO 1.
    for (int i = 0; i < 4; ++i)
    {
        const auto number = juce::String (i + 1);
        // Gives 298, 332, 366 and 400. The last line ends at 420, inside the section's bottom edge
        // at 444; a fifth would end at 454.
        const auto y = 298 + 34 * i;

        // A field's label is drawn from 66 to 6 px left of its box, here 30 to 90, so x = 96 keeps
        // it inside the section that starts at 16.
        table.rows.push_back ({ "macroCustomNameEditor" + number, page, 96, y, 220, 20, "MACRO " + number, K::field });
        // Takes 332 to 396, between the name box that ends at 316 and the CC label that starts at
        // 410.
        table.rows.push_back ({ "macroLearnButton" + number, page, 332, y, 64, 20, "LEARN", K::button });
        table.rows.push_back ({ "macroMidiCCComboBox" + number, page, 476, y, 124, 20, "CC", K::field });
    }

    // With no name, the text is painted into the page's image but gets no entry in the layout
    // file.
    table.rows.push_back ({ "", page, 24, 460, 584, 16, "Every setting here is shared by all open PYX 2 windows.",
                            K::text });
    return table;
}

// Rows on the pop-up count their coordinates from the page's own corner. A page ends the parent
// search in placeRow, so they find their canvas although no row here is named whatever2. The last
// row lies outside the page, and paintRow draws nothing for an arrow.
LayoutTable updatePopupLayout()
{
    using K = Kind;
    // Names the page and is the parent of its rows; the page's image takes the same name through
    // generatedImageName.
    constexpr auto popup = "updatePopupBackground";
    // The content keeps a 24 px margin: 24 + 286 = 310 leaves 24 of the page's 334, and the three
    // buttons span the same width.
    return { "layout.xml",
             {
                 // name                      parent       x    y    w    h  label                                kind
                 { popup,                     "whatever2",  0,   0, 334, 282, "Update available",                 K::page },
                 { "",                        popup,       24,  42, 286,  18, "A new version of PYX 2 is ready.", K::text },
                 { "",                        popup,       24,  66, 286,  14, "Read what changed, then choose.",  K::text },
                 { "",                        popup,       24, 106, 286,  14, "WHAT'S NEW",                       K::text },
                 { "",                        popup,       24, 125, 286, 102, "",                                 K::display },
                 { "skipUpdateButton",        popup,       24, 251,  72,  18, "SKIP",                             K::button },
                 { "remindUpdateLaterButton", popup,      114, 251, 102,  18, "REMIND ME LATER",                  K::button },
                 { "updateNowButton",         popup,      238, 251,  72,  18, "UPDATE",                           K::button },
                 // The indicator of an update seen or skipped, beside the version text.
                 { "updateStillAvailableButton", "whatever", 984, 770, 14, 14, "",                          K::arrow },
             } };
}

} // namespace pyx::skin
