/*
 * Loads a bundle's shared object and takes it down again in reverse order. The constructor runs
 * load, which stops at the first step that fails and returns the reason as text. Nothing is undone
 * at that point: library, entered and factory record how far loading got, and the destructor
 * undoes just that much.
 */
#include "Vst3Module.h"

#include <dlfcn.h>

namespace pyx::test
{
namespace
{
#if defined (__x86_64__)
constexpr const char* architecture = "x86_64";
#elif defined (__aarch64__)
constexpr const char* architecture = "aarch64";
#elif defined (__i386__)
constexpr const char* architecture = "i386";
#else
 #error "Unknown architecture folder for VST3 bundles"
#endif

using ModuleEntryFunction = bool (*) (void*);
using ModuleExitFunction = bool (*)();
using GetFactoryFunction = Steinberg::IPluginFactory* (PLUGIN_API*)();

// Trailing slashes go first, as the name after the last slash would otherwise be empty:
// "out/Synth.vst3/" gives "Synth".
std::string bundleStem (std::string path)
{
    while (! path.empty() && path.back() == '/')
        path.pop_back();

    const auto slash = path.find_last_of ('/');
    auto name = slash == std::string::npos ? path : path.substr (slash + 1);
    const auto dot = name.find_last_of ('.');
    return dot == std::string::npos ? name : name.substr (0, dot);
}
} // namespace

std::string Vst3Module::sharedObjectPath (const std::string& bundlePath)
{
    return bundlePath + "/Contents/" + architecture + "-linux/" + bundleStem (bundlePath) + ".so";
}

Vst3Module::Vst3Module (const std::string& bundlePath)
    : error (load (bundlePath))
{
}

std::string Vst3Module::load (const std::string& bundlePath)
{
    // RTLD_NOW makes an unresolved symbol fail here, with a message, and not at some later call.
    library = ::dlopen (sharedObjectPath (bundlePath).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return std::string ("dlopen: ") + ::dlerror();

    auto* entry = reinterpret_cast<ModuleEntryFunction> (::dlsym (library, "ModuleEntry"));
    auto* getFactory = reinterpret_cast<GetFactoryFunction> (::dlsym (library, "GetPluginFactory"));

    // ModuleExit is looked up before ModuleEntry is called, so a module that could not be left is
    // never entered.
    if (entry == nullptr || ::dlsym (library, "ModuleExit") == nullptr || getFactory == nullptr)
        return "the bundle lacks ModuleEntry, ModuleExit or GetPluginFactory";

    entered = entry (library);
    if (! entered)
        return "ModuleEntry failed";

    factory.reset (getFactory());
    return factory ? std::string() : "GetPluginFactory returned no factory";
}

Vst3Module::~Vst3Module()
{
    // The factory's code lives in the library, so it has to be released before ModuleExit and
    // dlclose.
    factory.reset();

    if (entered)
        if (auto* exit = reinterpret_cast<ModuleExitFunction> (::dlsym (library, "ModuleExit")))
            exit();

    if (library != nullptr)
        ::dlclose (library);
}
} // namespace pyx::test
