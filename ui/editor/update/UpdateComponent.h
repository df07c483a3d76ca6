#pragma once

#include "ui/controls/dialogs/DialogBackdrop.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/skin/ImageBasedComponent.h"

// The update pop-up: the skin's picture, centred, with the change log of the
// offered version and three choices on it (skip, remind me later, update
// now) at fixed places of the picture. It hides itself on a choice and tells
// its listeners; update now also opens the update page in the browser.
class UpdateComponent : public juce::Component,
                        private juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void updateChoiceMade (UpdateComponent* popup, bool updateNow, bool remindLater, bool skip) = 0;
    };

    UpdateComponent();
    ~UpdateComponent() override;

    void addListener (Listener* listener) { listeners.addIfNotAlreadyThere (listener); }
    void removeListener (Listener* listener) { listeners.removeFirstMatchingValue (listener); }

    // The page update now opens; an empty text opens nothing.
    void setUpdateUrl (const juce::String& text);
    const juce::URL& getUpdateUrl() const { return updateUrl; }

    void resized() override;
    void childBoundsChanged (juce::Component* child) override;

    ImageBasedComponent updatePopupBackground { "updatePopupBackground" };
    juce::TextEditor changeLogText;
    StripImageButton skipUpdateButton { "skipUpdateButton" };
    StripImageButton remindUpdateLaterButton { "remindUpdateLaterButton" };
    StripImageButton updateNowButton { "updateNowButton" };

private:
    void buttonClicked (juce::Button* button) override;

    juce::Array<Listener*> listeners;
    juce::URL updateUrl;

    DialogBackdrop backdrop { *this, &updatePopupBackground }; // the editor dimmed behind the picture

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateComponent)
};
