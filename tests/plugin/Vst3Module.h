#pragma once

// A VST3 bundle loaded the way a Linux host loads it: the bundle's shared
// object is opened, "ModuleEntry" is called with its handle, and the factory
// comes from "GetPluginFactory". Destruction releases the factory, calls
// "ModuleExit" and closes the library.

#include "Vst3HostObjects.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <string>

namespace pyx::test
{
class Vst3Module
{
public:
    explicit Vst3Module (const std::string& bundlePath);
    ~Vst3Module();

    Vst3Module (const Vst3Module&) = delete;
    Vst3Module& operator= (const Vst3Module&) = delete;

    // Empty when loading failed; getError() then says why.
    Steinberg::IPluginFactory* getFactory() const noexcept { return factory.get(); }
    const std::string& getError() const noexcept { return error; }

    // Where a host looks for the shared object inside a bundle.
    static std::string sharedObjectPath (const std::string& bundlePath);

private:
    // Opens and enters the module; the error text, empty on success.
    std::string load (const std::string& bundlePath);

    void* library = nullptr;
    bool entered = false;
    ComPtr<Steinberg::IPluginFactory> factory;
    std::string error; // last: its initialiser loads the module into the members above
};
} // namespace pyx::test
