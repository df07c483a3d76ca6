/*
 * Decides what each reply of the checker shows. A check notes in manualCheck whether the user
 * asked for it, and its answer arrives in versionInfoReceived or versionCheckFailed. A newer
 * version leads on to its change log, which changeLogReceived puts into the pop-up. offeredVersion
 * and showPopupOnChangeLog carry the decision between these callbacks, while the settings "skip"
 * and "lastUpdateCheck" carry the user's choice over to later checks.
 */
#include "ui/editor/update/UpdatesNotificationComponent.h"

#include <cmath>

UpdatesNotificationComponent::InfoComponent::InfoComponent()
{
    label.setJustificationType (juce::Justification::centred);
    // Lets clicks through to the component beneath, whose mouseDown hides the message.
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);
    label.setText (latestVersionMessage, juce::dontSendNotification);
}

void UpdatesNotificationComponent::InfoComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xe6000000));
}

void UpdatesNotificationComponent::InfoComponent::resized()
{
    label.setBounds (getLocalBounds());
    // The height is left as a property of the label, not set as its font: a height of 600 gives
    // 21.
    label.getProperties().set ("fontHeight", juce::roundToInt ((float) getHeight() * 0.035f));
}

//==============================================================================
UpdatesNotificationComponent::Version UpdatesNotificationComponent::parseVersionString (const juce::String& text)
{
    Version version;
    auto numbers = text;
    version.hasBeta = text.containsChar ('b');

    if (version.hasBeta)
    {
        version.beta = text.fromFirstOccurrenceOf ("b", false, false).getIntValue();
        numbers = text.upToFirstOccurrenceOf ("b", false, false);
    }

    // A missing part reads as an empty token and counts as 0, so "2.5" equals "2.5.0".
    const auto tokens = juce::StringArray::fromTokens (numbers, ".", "\"");
    version.major = tokens[0].getIntValue();
    version.minor = tokens[1].getIntValue();
    version.patch = tokens[2].getIntValue();
    return version;
}

// Numbers decide first, then the beta mark, then the beta number: 2.5.9 is older than 2.6.0b1,
// 2.6.0b3 older than 2.6.0, and 2.6.0b2 older than 2.6.0b3. Equal versions give false, so callers
// can negate the result to mean "the same or newer".
bool UpdatesNotificationComponent::compareVersions (const juce::String& a, const juce::String& b)
{
    const auto x = parseVersionString (a), y = parseVersionString (b);
    const auto numbersOf = [] (const Version& v) { return std::tie (v.major, v.minor, v.patch); };

    if (numbersOf (x) != numbersOf (y))
        return numbersOf (x) < numbersOf (y);

    if (x.hasBeta != y.hasBeta)
        return x.hasBeta;

    return x.hasBeta && x.beta < y.beta;
}

bool UpdatesNotificationComponent::isAutomaticCheckDue (const juce::String& lastUpdateCheck, juce::int64 nowMs)
{
    // Exactly one day is not yet due, and neither is a stored time that lies in the future.
    return (double) (nowMs - lastUpdateCheck.getLargeIntValue()) * 0.001 > 86400.0;
}

//==============================================================================
UpdatesNotificationComponent::UpdatesNotificationComponent (juce::PropertiesFile& settingsToUse,
                                                            const juce::String& version, bool betaBuild,
                                                            const juce::File& changeLog)
    : settings (settingsToUse),
      updateStillAvailableButton (std::make_unique<StripImageButton> ("updateStillAvailableButton")),
      changeLogFile (changeLog),
      updateChecker (changeLogFile),
      isBetaBuild (betaBuild),
      currentVersion (version)
{
    setName ("whatever");
    updateComponent.setName ("whatever2");
    addChildComponent (*updateStillAvailableButton);

    // Trimmed the same way as in setServiceAddress, so the update page's address below is built on
    // the same base as the checker's and gets no double slash.
    const auto base = settings.getValue (serviceAddressKey).trim().trimCharactersAtEnd ("/");
    updateChecker.setServiceAddress (base);
    updateChecker.addListener (this);

    addChildComponent (updateComponent);
    updateComponent.setUpdateUrl (updateChecker.hasServiceAddress() ? base + "/products/pyx-2/update?version=" + version
                                                                    : juce::String());
    updateComponent.addListener (this);

    addChildComponent (infoComponent);
    // The layer covers the whole window, so it takes no clicks itself and leaves them to its
    // visible children.
    setInterceptsMouseClicks (false, true);
}

UpdatesNotificationComponent::~UpdatesNotificationComponent()
{
    updateComponent.removeListener (this);
    updateChecker.removeListener (this);
}

void UpdatesNotificationComponent::startAutomaticCheckIfDue()
{
    if (! isAutomaticCheckDue (settings.getValue ("lastUpdateCheck"), juce::Time::currentTimeMillis()))
        return;

    // Cleared so that a failed check, or one that finds nothing newer, stays silent.
    manualCheck = false;
    updateChecker.requestVersions();
}

// Without a service address there is nothing to ask: the user hears so.
void UpdatesNotificationComponent::checkNow()
{
    manualCheck = true;

    // Without an address requestVersions would start nothing and no callback would ever come, so
    // the failure is reported directly.
    if (updateChecker.hasServiceAddress())
        updateChecker.requestVersions();
    else
        versionCheckFailed (&updateChecker);
}

void UpdatesNotificationComponent::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    updateComponent.setBounds ((int) (w * 0.2f), (int) (h * 0.2f), (int) (w * 0.6f), (int) (h * 0.6f));
    infoComponent.setBounds (getLocalBounds());
}

void UpdatesNotificationComponent::versionInfoReceived (UpdateChecker*, const juce::String& latestVersion, juce::Time,
                                                        const juce::String& latestBeta, juce::Time)
{
    // A beta build is offered the beta unless it is older than the release: 2.6.0b3 wins over
    // 2.5.0 but loses to 2.6.0. Other builds are offered the release.
    const auto betaOffer = isBetaBuild && latestBeta.isNotEmpty() && ! compareVersions (latestBeta, latestVersion);
    offeredVersion = betaOffer ? latestBeta : latestVersion;

    if (! compareVersions (currentVersion, offeredVersion))
    {
        // Reading the flag also clears it, so one request by the user gives at most one message.
        if (std::exchange (manualCheck, false))
            showMessage (latestVersionMessage);

        return;
    }

    // Only the exact version stored under "skip" is held back; a later one is offered again, and a
    // check by the user ignores the setting.
    const auto skipped = settings.getValue ("skip") == offeredVersion && ! manualCheck;
    // Must be set before the change log is asked for, since deliverChangeLog calls
    // changeLogReceived before it returns.
    showPopupOnChangeLog = ! skipped;

    if (! skipped || betaOffer)
    {
        // Only release change logs are kept in the file, so a beta's text is fetched even when
        // that beta was skipped.
        betaOffer ? updateChecker.requestBetaChangeLog() : updateChecker.requestChangeLog();
    }
    else
    {
        // A skipped release takes its text from the file without a download; if there is no file,
        // the text is empty.
        const auto stored = changeLogFile.existsAsFile() ? changeLogFile.loadFileAsString() : juce::String();
        updateChecker.deliverChangeLog (stored);
    }

    if (skipped)
        updateStillAvailableButton->setVisible (true);
}

void UpdatesNotificationComponent::changeLogReceived (UpdateChecker*, const juce::String& text)
{
    // The text is filled in even when the pop-up stays hidden.
    updateComponent.changeLogText.setText (text, false);
    updateComponent.setVisible (showPopupOnChangeLog);

    if (showPopupOnChangeLog)
        updateComponent.toFront (true);
}

// An automatic check that fails shows nothing; one the user asked for says so.
void UpdatesNotificationComponent::versionCheckFailed (UpdateChecker*)
{
    if (std::exchange (manualCheck, false))
        showMessage (failedCheckMessage);
}

void UpdatesNotificationComponent::updateChoiceMade (UpdateComponent*, bool updateNow, bool remindLater, bool skip)
{
    // Remind later and skip both leave the indicator visible; only update now hides it.
    updateStillAvailableButton->setVisible (! updateNow);

    if (skip)
        settings.setValue ("skip", offeredVersion);
    else if (remindLater)
        settings.setValue ("lastUpdateCheck", juce::String (juce::Time::currentTimeMillis()));
}

void UpdatesNotificationComponent::showMessage (const juce::String& text)
{
    infoComponent.label.setText (text, juce::dontSendNotification);
    infoComponent.toFront (false);
    infoComponent.setVisible (true);
}
