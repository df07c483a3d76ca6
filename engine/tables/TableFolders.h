#pragma once

#include <juce_core/juce_core.h>

// The folder tree of the wavetables and samples under the shared data folder,
// and the folder lists of the editor's table and sample browsers.
//
//   Waves/Factory, Waves/User, Waves/DLC   the banks, in list order
//     Main Osc                             main-oscillator wavetables ("HD" variants beside them)
//     Sampler Osc                          samples and multisample patches
//   Waves/Factory/Subs                     sub-oscillator tables

// The files both browsers list.
inline constexpr const char* browserFilePattern = "*.wav;*.aif;*.wave;*.aiff;*.MsPr;*.mspr";

// "Waves" in the shared data folder (the data folder is created when missing,
// "Waves" is not).
juce::File getWavesFolder();
// A main-oscillator table named where a factory folder lay before it moved
// (the tables of "3D Morph" now lie in "3D Wavetables", where a default
// browser column lists them): the table at its new place when the named file
// is missing and that one is not; any other file as it is.
juce::File followMovedFactoryTable (const juce::File& file);

// "User"/"Main Osc" and "User"/"Sampler Osc" in the Waves folder; not created.
juce::File getUserMainOscFolder();
juce::File getUserSamplerOscFolder();

// Sorts files by natural order of their full paths ignoring case (digit runs
// by value, other characters before letters and digits): the order of every
// folder list below.
void sortFileList (juce::Array<juce::File>& files);

// Fills result (emptied first) with every folder at any depth below folder,
// hidden ones included, whose name matches folderPattern and that holds, at
// any depth, a file matching filePattern. Patterns are ";"-separated
// wildcards matched ignoring case. Sorted by natural order of the full paths
// ignoring case (digit runs by value, other characters before letters and
// digits). folder itself is never listed.
void findFoldersWithFiles (juce::Array<juce::File>& result, const juce::File& folder,
                           const juce::String& filePattern, const juce::String& folderPattern);

// The sample browser's folders: the "Sampler Osc" folders of the banks
// Factory, User and DLC in that order, each sorted, without the folders of
// collected patch samples (extension ".samples", any case).
void buildSamplerFolderList (juce::Array<juce::File>& list);
// The table browser's folders: the same over the banks' "Main Osc" folders,
// without the folders named exactly "HD".
void buildMainOscFolderList (juce::Array<juce::File>& list);
