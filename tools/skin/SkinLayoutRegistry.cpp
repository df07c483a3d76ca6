#include "tools/skin/SkinLayoutTable.h"

namespace pyx::skin
{
// Tables that write to the same layout file are merged in this order: a
// panel's rows come after the rows that place the panel.
std::vector<LayoutTable> allLayoutTables()
{
    std::vector<LayoutTable> tables {
        mainPageLayout(),
        synthPanelsLayout(),
        settingsPageLayout(),
        updatePopupLayout(),
        oscMixerLayout(),
        presetBarLayout(),
        arpPageLayout(),
        browserLayout(),
        qordPageLayout(),
        noteStackLayout(),
        multiSamplerMapperLayout(),
        multiSamplerLayout(),
        fxDisplayLayout(),
    };

    for (auto& table : fxSlotLayouts())
        tables.push_back (std::move (table));

    for (auto& table : fxDynamicsEditorLayouts())
        tables.push_back (std::move (table));

    for (auto& table : fxEffectEditorLayouts())
        tables.push_back (std::move (table));

    return tables;
}
} // namespace pyx::skin
