// The preset bar inside its place in the top bar, and its pop-ups: the
// browser page over the pages' area, the save dialog (in its container over the whole window) with its own overwrite
// question, and the bar's overwrite question for saving over the current file.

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
        { "presetComboBox",       p,    38,   4, 168,  20, "",        K::field },
        { "openPopupBrowser",     p,   208,   6,  18,  16, "...",     K::button },
        { "savePresetButton",     p,   234,   6,  40,  16, "SAVE",    K::button },
        { "saveAsPresetButton",   p,   278,   6,  52,  16, "SAVE AS", K::button },
        { "initButton",           p,   334,   6,  32,  16, "INIT",    K::button },
        { "menuButton",           p,   370,   6,  44,  16, "MENU",    K::button },
        { "helpButton",           p,   418,   6,  18,  16, "?",       K::button },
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
        { dialog,                                "PyxSavePresetContainer", 64, 161, 520, 400, "Save a Preset", K::page },
        { "SavePresetCompPresetNameTextEditor",  dialog,        96,  44, 240,  20, "NAME",         K::field },
        { "saveAsCategoriesComboBox",            dialog,        96,  72, 240,  20, "CATEGORY",     K::field },
        { "savePresetClearTagsButton",           dialog,       408,  74,  96,  16, "CLEAR TAGS",   K::button },
        { "saveAsTagEditTable",                  dialog,        16, 104, 483, 236, "",             K::display },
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
// The browser page over columns A and B (8, 48, 632 x 626): the search on
// top, four chooser columns, the preset table below them.
std::vector<LayoutRow> browserRows()
{
    constexpr auto p = "PresetsBrowser";
    return {
        // name                   parent  x    y    w    h  label      kind
        { p,                      "",     8,  48, 632, 626, "Presets", K::page },
        closeButtonRow ("PresetsBrowserCloseButton", p, 632),
        { "presetsSearchBox",     p,     96,  32, 240,  20, "SEARCH",  K::field },
        { "presetChooserColumn0", p,     16,  62, 146, 240, "",        K::display },
        { "presetChooserColumn1", p,    170,  62, 146, 240, "",        K::display },
        { "presetChooserColumn2", p,    324,  62, 146, 240, "",        K::display },
        { "presetChooserColumn3", p,    478,  62, 146, 240, "",        K::display },
        { "presetTable",          p,     16, 314, 608, 302, "",        K::display },
        { "presetsTagEditTable",  p,     16,  62, 608, 240, "",        K::place },
        { "userTagPlusButton",    p,    444,  34,  70,  16, "+ TAG",   K::button },
        { "presetsEditTagsButton",p,    520,  34,  96,  16, "EDIT TAGS", K::button },

        { "addUserTagComp",       p,    166, 200, 300, 120, "New User Tag", K::page },
        { "addTagNameEditor",     "addUserTagComp", 16, 44, 268, 20, "", K::field },
        { "addUserTagOkButton",   "addUserTagComp",140, 84,  68, 20, "ADD",    K::button },
        { "addUserTagCancelButton","addUserTagComp",216, 84, 68, 20, "CANCEL", K::button },
    };
}
} // namespace

LayoutTable presetBarLayout()
{
    LayoutTable table { "layout.xml", barRows() };

    for (auto* rows : { browserRows, dialogRows })
        for (auto& row : rows())
            table.rows.push_back (row);

    return table;
}
} // namespace pyx::skin
