#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A skinned panel or dialog: one skin image, stretched over the component,
// painted by a private child kept behind every other child, with the panel's
// own controls on top. The skin decides the image and through it the size;
// the layout applier places the children by name. Message thread only.
class ImageBasedComponent : public juce::Component
{
public:
    explicit ImageBasedComponent (const juce::String& name = {});
    ~ImageBasedComponent() override;

    // Installs the image and sizes the component to image size × scale, halved
    // for an "@2" image; a null image gives 0 × 0. The same image object with
    // the same flag and scale changes nothing.
    void setSkinImage (const juce::Image& image, bool isHD, float scale);

    const juce::Image& getSkinImage() const noexcept { return internalComponent.image; }
    bool getImageIsHD() const noexcept { return imageIsHD; }
    float getImageScale() const noexcept { return imageScale; }

    // Subclasses that lay out their own children call this first.
    void resized() override;

private:
    // Holds and paints the image, buffered, and lets every click through.
    class InternalComponent : public juce::Component
    {
    public:
        InternalComponent();
        void paint (juce::Graphics& g) override;

        juce::Image image;
    };

    bool imageIsHD = false;
    float imageScale = 1.0f;
    InternalComponent internalComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageBasedComponent)
};
