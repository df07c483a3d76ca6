// The preset bar inside its place in the top bar, and its pop-ups: the
// browser page over the pages' area, the save dialog (in its container over the whole window) with its own overwrite
// question, the bar's overwrite question for saving over the current file,
// the offer to update old preset files and the sample copy before a save.

#include "tools/skin/SkinLayoutTable.h"

namespace pyx::skin
{
namespace
{
using K = Kind;

std::vector<LayoutRow> barRows()
{
    constexpr auto p = "PresetBarComponent";
    return {
        // name                  parent  x    y    w    h  label      kind
        { "previousPresetButton", p,     0,   6,  16,  16, "<",       K::button },
        { "nextPresetButton",     p,    18,   6,  16,  16, ">",       K::button },
        { "presetComboBox",       p,    38,   4, 132,  20, "",        K::field },
        { "openPopupBrowser",     p,   174,   6,  18,  16, "...",     K::button },
        { "savePresetButton",     p,   196,   6,  42,  16, "SAVE",    K::button },
        { "saveAsPresetButton",   p,   242,   6,  62,  16, "SAVE AS", K::button },
        { "initButton",           p,   308,   6,  36,  16, "INIT",    K::button },
        { "menuButton",           p,   348,   6,  44,  16, "MENU",    K::button },
        { "settingsButton",       p,   396,   6,  50,  16, "SETUP",   K::button },
        { "helpButton",           p,   450,   6,  18,  16, "?",       K::button },
    };
}

std::vector<LayoutRow> dialogRows()
{
    constexpr auto dialog = "savePresetBackground";
    constexpr auto dialogQuestion = "saveAsConfirmOverwriteComponent";
    constexpr auto barQuestion = "confirmOverwriteComponent";
    return {
        // name                                  parent          x    y    w    h  label           kind
        { "PyxSavePresetContainer",              "",             0,   0, mainWidth, mainHeight, "", K::place },
        // The dialog's titles are its own labels: the page's title, the
        // fields' labels beside them, the columns' over the tag editor's
        // title row (its columns lie 170 apart).
        { dialog,                                "PyxSavePresetContainer", 64, 161, 520, 400, "", K::page },
        pageTitleRow ("saveAsSaveAPresetLabel",  dialog, 520),
        { "saveAsPresetNameLabel",               dialog,        16,  44, 100,  20, "",             K::place },
        { "SavePresetCompPresetNameTextEditor",  dialog,       120,  44, 240,  20, "",             K::field },
        { "saveAsCategoryLabel",                 dialog,        16,  72, 100,  20, "",             K::place },
        { "saveAsCategoriesComboBox",            dialog,       120,  72, 240,  20, "",             K::field },
        { "savePresetClearTagsButton",           dialog,       408,  74,  96,  16, "CLEAR TAGS",   K::button },
        { "saveAsTagEditTable",                  dialog,        16, 104, 483, 236, "",             K::display },
        { "saveAsGenresLabel",                   dialog,        20, 104, 135,  20, "",             K::place },
        { "saveAsSubCategoryLabel",              dialog,       190, 104, 135,  20, "",             K::place },
        { "saveAsUserTagsLabel",                 dialog,       360, 104, 135,  20, "",             K::place },
        { "SavePresetCompSaveButton",            dialog,       176, 360,  72,  20, "SAVE",         K::button },
        { "SavePresetCompCancelButton",          dialog,       272, 360,  72,  20, "CANCEL",       K::button },

        { dialogQuestion,                        dialog,       110, 140, 300, 120, "Overwrite Preset", K::page },
        { "",                                    dialogQuestion, 16,  44, 268,  14,
          "A preset of this name exists. Replace it?", K::text },
        { "confirmSaveButton",                   dialogQuestion,140,  84,  68,  20, "REPLACE",     K::button },
        { "confirmCancelButton",                 dialogQuestion,216,  84,  68,  20, "CANCEL",      K::button },

        { barQuestion,                           "",           174, 301, 300, 120, "Save Preset",   K::page },
        { "",                                    barQuestion,   16,  44, 268,  14,
          "Save over the current preset file?", K::text },
        { "confirmSaveButton",                   barQuestion,  140,  84,  68,  20, "SAVE",          K::button },
        { "confirmCancelButton",                 barQuestion,  216,  84,  68,  20, "CANCEL",        K::button },
    };
}

// The offer to update old preset files, and the sample copy a save offers
// first, both centred on the pages' area as the other dialogs are.
std::vector<LayoutRow> offerRows()
{
    constexpr auto update = "confirmUpdatePresets";
    constexpr auto copy = "savePresetCopySamplesPopUp";
    return {
        // name                                  parent     x    y    w    h  label                     kind
        { update,                                "",      174, 301, 300, 120, "Update Presets",        K::page },
        { "",                                    update,   16,  38, 268,  14, "Some presets were saved in the old file layout.", K::text },
        { "",                                    update,   16,  54, 268,  14, "Update them now? This rewrites those files.", K::text },
        { "confirmSaveButton",                   update,  140,  84,  68,  20, "UPDATE",                K::button },
        { "confirmCancelButton",                 update,  216,  84,  68,  20, "LATER",                 K::button },

        { copy,                                  "",      144, 286, 360, 150, "Copy Samples",          K::page },
        { "",                                    copy,     16,  38, 328,  14, "The multisample plays samples from outside the library.", K::text },
        { "",                                    copy,     16,  54, 328,  14, "Copy them into a user folder before saving?", K::text },
        { "fileListCb",                          copy,     84,  78, 200,  20, "FOLDER",                K::field },
        { "SamplerSavePatchDialogEnterNewDirectoryButton", copy, 292, 80, 52, 16, "NEW",             K::button },
        { "copySampleOkButton",                  copy,    200, 114,  68,  20, "COPY",                  K::button },
        { "copySampleCancelButton",              copy,    276, 114,  68,  20, "SKIP",                  K::button },
        newFolderDialogRow (copy,                            36,  20),
    };
}
// The browser page over columns A and B (8, 48, 632 x 626): the search and
// its buttons on top, the four chooser columns, the preset table below them
// and the page's own macro knobs at the bottom.
std::vector<LayoutRow> browserRows()
{
    constexpr auto p = "PresetsBrowser";
    constexpr auto macros = "PresetBrowserMacrosComp";
    std::vector<LayoutRow> rows {
        // name                   parent  x    y    w    h  label      kind
        { p,                      "",     8,  48, 632, 626, "Presets", K::page },
        closeButtonRow ("presetsBrowserCloseButton", p, 632),
        { "searchTextEditor",     p,     96,  32, 196,  20, "SEARCH",  K::field },
        { "refreshButton",        p,    300,  34,  64,  16, "REFRESH", K::button },
        // The tag-edit mode's own buttons; the mode's switch is one place, its
        // label saying where it leads.
        { "userTagMinusButton",   p,    372,  34,  64,  16, "- TAG",   K::faceButton },
        { "userTagPlusButton",    p,    442,  34,  64,  16, "+ TAG",   K::faceButton },
        { "editOpenButton",       p,    520,  34,  96,  16, "EDIT TAGS", K::faceButton },
        { "editCloseButton",      p,    520,  34,  96,  16, "DONE",    K::faceButton },
        { "presetChooser",        p,     16,  62, 608, 240, "",        K::place },
        { "presetListComponent",  p,     16, 314, 608, 216, "",        K::display },
        { "tagEditor",            p,     16,  62, 608, 240, "",        K::place },
        // The columns' titles: kind headers on their faces over chooser
        // columns 1 to 3, labels over the columns without a kind to choose,
        // their text in line with the rows' below.
        { "comboboxBackground1",  p,    170,  62, 146,  20, "",        K::backdrop },
        { "comboboxBackground2",  p,    324,  62, 146,  20, "",        K::backdrop },
        { "comboboxBackground3",  p,    478,  62, 146,  20, "",        K::backdrop },
        { "selectableColumnComboBox1", p, 177, 62, 139,  20, "",       K::place },
        { "selectableColumnComboBox2", p, 331, 62, 139,  20, "",       K::place },
        { "selectableColumnComboBox3", p, 485, 62, 139,  20, "",       K::place },
        { "categoryListLabel",    p,     23,  62, 139,  20, "",        K::place },
        { "genreListLabel",       p,    177,  62, 139,  20, "",        K::place },
        { "subCategoryListLabel", p,    331,  62, 139,  20, "",        K::place },
        { "editLastColCombobox",  p,    485,  62, 139,  20, "",        K::place },
        { macros,                 p,     16, 538, 236,  80, "Macros",  K::section },
    };

    // The chooser lays its columns out at a pitch of 154; each lies on a recess.
    for (int i = 0; i < 4; ++i)
        rows.push_back ({ "", p, 16 + 154 * i, 62, 146, 240, "", K::display });

    // As the main page's macros, under this page's own names.
    for (int i = 0; i < 4; ++i)
    {
        const auto n = juce::String (i + 1);
        rows.push_back ({ "PresetBrowserMacroKnob" + n, macros, 12 + 56 * i, 18, 40, 40, "", K::knob });
        rows.push_back ({ "PresetBrowserMacroNameLabel" + n, macros, 6 + 56 * i, 58, 52, 20, "", K::place });
    }

    for (const auto& row : std::vector<LayoutRow> {
        { "addUserTagComp",       p,    166, 200, 300, 120, "New User Tag", K::page },
        { "addTagNameEditor",     "addUserTagComp", 16, 44, 268, 20, "", K::field },
        { "addUserTagOkButton",   "addUserTagComp",140, 84,  68, 20, "ADD",    K::button },
        { "addUserTagCancelButton","addUserTagComp",216, 84, 68, 20, "CANCEL", K::button },

        { "removeUserTagComp",    p,    166, 200, 300, 120, "Remove User Tag", K::page },
        { "",                     "removeUserTagComp", 16, 30, 268, 14, "Remove this tag from your presets?", K::text },
        { "removeUserTagNameLabel","removeUserTagComp", 16, 50, 268, 20, "", K::place },
        { "removeUserTagOkButton","removeUserTagComp",140, 84,  68, 20, "REMOVE", K::button },
        { "removeUserTagCancelButton","removeUserTagComp",216, 84, 68, 20, "CANCEL", K::button },
         })
        rows.push_back (row);

    return rows;
}

// The save dialog's titles in the colours the background gives its page
// titles and its controls' labels.
void addDialogTitleColours (LayoutTable& table)
{
    const auto colour = [] (juce::uint32 argb)
    {
        juce::StringPairArray values;
        values.set ("textcolour", juce::String::toHexString (argb).toUpperCase());
        return values;
    };

    table.attributes["saveAsSaveAPresetLabel"] = colour (titleArgb);

    for (auto* label : { "saveAsPresetNameLabel", "saveAsCategoryLabel", "saveAsGenresLabel", "saveAsSubCategoryLabel",
                         "saveAsUserTagsLabel" })
        table.attributes[label] = colour (labelArgb);
}
} // namespace

LayoutTable presetBarLayout()
{
    LayoutTable table { "layout.xml", barRows() };

    for (auto* rows : { browserRows, dialogRows, offerRows })
        for (auto& row : rows())
            table.rows.push_back (row);

    addDialogTitleColours (table);
    return table;
}
} // namespace pyx::skin
