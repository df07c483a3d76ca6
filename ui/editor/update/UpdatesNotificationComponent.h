#pragma once

#include "ui/editor/update/UpdateChecker.h"
#include "ui/editor/update/UpdateComponent.h"

// The editor's update layer: a transparent component over the whole window
// that owns the update checker and decides what a check shows: the update
// pop-up with the offered version's change log, the small indicator of an
// update the user has seen or skipped, or a message ("You are running the
// latest version!", or that the check failed) after a check the user asked
// for. The service's base address is the global setting
// "updateServiceAddress", empty by default: then nothing is ever requested.
class UpdatesNotificationComponent : public juce::Component,
                                     public UpdateChecker::Listener,
                                     public UpdateComponent::Listener
{
public:
    static constexpr const char* serviceAddressKey = "updateServiceAddress";
    static constexpr const char* latestVersionMessage = "You are running the latest version!";
    static constexpr const char* failedCheckMessage = "Could not check for updates. Please try again later.";
    static constexpr juce::int64 checkIntervalMs = 86400 * 1000;

    // The dark message over the editor; a click hides it.
    class InfoComponent : public juce::Component
    {
    public:
        InfoComponent();
        void paint (juce::Graphics& g) override;
        void resized() override;
        void mouseDown (const juce::MouseEvent&) override { setVisible (false); }

        juce::Label label;
    };

    struct Version
    {
        int major = 0, minor = 0, patch = 0;
        bool hasBeta = false;
        int beta = 0;
    };

    // "2.5.0", "2.6.0b3": only a lower-case "b" marks a beta.
    static Version parseVersionString (const juce::String& text);
    // True when version a is older than version b; a beta comes before its release.
    static bool compareVersions (const juce::String& a, const juce::String& b);
    // Whether the automatic check runs: more than a day since "lastUpdateCheck"
    // (milliseconds since 1970 as text; missing or not a number counts as 0).
    static bool isAutomaticCheckDue (const juce::String& lastUpdateCheck, juce::int64 nowMs);

    UpdatesNotificationComponent (juce::PropertiesFile& settings, const juce::String& currentVersion, bool isBetaBuild,
                                  const juce::File& changeLogFile);
    ~UpdatesNotificationComponent() override;

    // The check when the editor opens, unless one ran or was postponed within a day.
    void startAutomaticCheckIfDue();
    // The user's "Check for updates".
    void checkNow();

    void resized() override;

    void versionInfoReceived (UpdateChecker* checker, const juce::String& latestVersion, juce::Time releaseDate,
                              const juce::String& latestBetaVersion, juce::Time betaReleaseDate) override;
    void changeLogReceived (UpdateChecker* checker, const juce::String& text) override;
    void versionCheckFailed (UpdateChecker* checker) override;
    void updateChoiceMade (UpdateComponent* popup, bool updateNow, bool remindLater, bool skip) override;

    UpdateChecker& getChecker() { return updateChecker; }
    StripImageButton& getIndicator() { return *updateStillAvailableButton; }
    UpdateComponent& getPopup() { return updateComponent; }
    InfoComponent& getInfo() { return infoComponent; }
    const juce::String& getOfferedVersion() const { return offeredVersion; }

private:
    void showMessage (const juce::String& text);

    juce::PropertiesFile& settings;
    std::unique_ptr<StripImageButton> updateStillAvailableButton;
    const juce::File changeLogFile;
    UpdateChecker updateChecker;
    juce::String offeredVersion;
    UpdateComponent updateComponent;
    bool showPopupOnChangeLog = false;
    bool manualCheck = false;
    InfoComponent infoComponent;
    const bool isBetaBuild;
    const juce::String currentVersion;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdatesNotificationComponent)
};
