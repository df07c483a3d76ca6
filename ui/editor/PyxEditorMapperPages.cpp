// The editor's three mapper pages of the multisample editor.

#include "ui/editor/PyxEditor.h"

namespace
{
// Read by index in addMapperPages, so mapperPages may not hold more entries than this list. The
// order itself is free, since getMapperPage searches by mode.
constexpr int mapperModes[] { PyxMultiSamplerMapperComponent::keyZones, PyxMultiSamplerMapperComponent::velocityZones,
                              PyxMultiSamplerMapperComponent::rootKeys };
} // namespace

// Built hidden; their actions are wired with the sample editor page's
// (addMultisamplePages).
void PyxEditor::addMapperPages()
{
    for (size_t i = 0; i < mapperPages.size(); ++i)
    {
        auto& page = mapperPages[i];
        page = std::make_unique<PyxMultiSamplerMapperComponent> (processor, mapperModes[i]);
        page->setOpaque (false);
        addChildComponent (*page);
    }
}

// Gives nullptr for an unknown mode, and also before addMapperPages has filled the array.
PyxMultiSamplerMapperComponent* PyxEditor::getMapperPage (int mode) const noexcept
{
    for (const auto& page : mapperPages)
        if (page != nullptr && page->getMode() == mode)
            return page.get();

    return nullptr;
}

void PyxEditor::showMapperPage (int mode)
{
    // Translates a mapper's mode into the page number of EditorImportHooks; the two enumerations
    // are separate and must not be mixed. A mode that is neither velocityZones nor rootKeys opens
    // the key mapper.
    const auto page = mode == PyxMultiSamplerMapperComponent::velocityZones ? EditorImportHooks::velocityMapper
                    : mode == PyxMultiSamplerMapperComponent::rootKeys      ? EditorImportHooks::rootKeyMapper
                                                                            : EditorImportHooks::keyMapper;
    showMultisamplePage (page);
}
