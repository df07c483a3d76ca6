#pragma once

#include "core/plugin/Folders.h"

#include <gtest/gtest.h>

namespace pyx::test
{
// A fresh Waves tree in the test's temporary shared folder, removed afterwards.
class WavesTreeFixture : public ::testing::Test
{
protected:
    WavesTreeFixture() { waves.deleteRecursively(); }
    ~WavesTreeFixture() override { waves.deleteRecursively(); }

    void createFiles (std::initializer_list<const char*> relativePaths)
    {
        for (const auto* path : relativePaths)
        {
            const auto file = waves.getChildFile (path);
            ASSERT_TRUE (file.getParentDirectory().createDirectory());
            ASSERT_TRUE (file.create());
        }
    }

    // The folders relative to the Waves folder, "|"-joined.
    juce::String relative (const juce::Array<juce::File>& folders) const
    {
        juce::StringArray paths;
        for (const auto& folder : folders)
            paths.add (folder.getRelativePathFrom (waves));
        return paths.joinIntoString ("|");
    }

    const juce::File waves = getSharedDataFolder (folders::makerName, folders::productName).getChildFile ("Waves");
};
} // namespace pyx::test
