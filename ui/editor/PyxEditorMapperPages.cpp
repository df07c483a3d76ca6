// The editor's three mapper pages of the multisample editor: built hidden,
// opened from a sampler panel's multisample button and from each other, and
// closed from their close button.

#include "ui/editor/PyxEditor.h"

#include "ui/panels/sampler/PyxSamplerOscComponent.h"

namespace
{
constexpr int mapperModes[] { PyxMultiSamplerMapperComponent::keyZones, PyxMultiSamplerMapperComponent::velocityZones,
                              PyxMultiSamplerMapperComponent::rootKeys };
} // namespace

void PyxEditor::addMapperPages()
{
    for (size_t i = 0; i < mapperPages.size(); ++i)
    {
        auto& page = mapperPages[i];
        page = std::make_unique<PyxMultiSamplerMapperComponent> (processor, mapperModes[i]);
        page->setOpaque (false);
        page->onShowMapper = [this] (int mode) { showMapperPage (mode); };
        page->onClose = [this] { hideMapperPages(); };
        addChildComponent (*page);
    }

    // A sampler panel's multisample button shows its slot on the key-zone page.
    for (auto* panel : samplers.panels)
        if (auto* sampler = dynamic_cast<PyxSamplerOscComponent*> (panel))
            sampler->onShowMapper = [this] (int oscillatorIndex)
            {
                mapperPages[0]->setCurrentSlot (oscillatorIndex - PyxAudioProcessor::numMainOscillators);
                showMapperPage (PyxMultiSamplerMapperComponent::keyZones);
            };
}

PyxMultiSamplerMapperComponent* PyxEditor::getMapperPage (int mode) const noexcept
{
    for (const auto& page : mapperPages)
        if (page != nullptr && page->getMode() == mode)
            return page.get();

    return nullptr;
}

void PyxEditor::showMapperPage (int mode)
{
    auto* target = getMapperPage (mode);

    if (target == nullptr)
        return;

    for (const auto& page : mapperPages)
    {
        if (! page->isVisible() || page.get() == target)
            continue;

        // The slot first: a table that appears selects its current row alone.
        target->setCurrentSlot (page->currentSlot);

        for (size_t slot = 0; slot < target->dataSources.size(); ++slot)
            target->dataSources[slot]->setSelectedRows (page->dataSources[slot]->getSelectedRows());
    }

    hideMapperPages();
    target->setVisible (true);
    target->toFront (false);
}

void PyxEditor::hideMapperPages()
{
    for (const auto& page : mapperPages)
        page->setVisible (false);
}
