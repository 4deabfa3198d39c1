#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pxr
{

class PlugPlugin;
using PlugPluginPtr = std::shared_ptr<PlugPlugin>;
using PlugPluginPtrVector = std::vector<PlugPluginPtr>;

// The layer's schemas and text format are built in, so there are no plug-ins to find: registering
// a plug-in information file is accepted and yields no plug-ins.
class PlugRegistry
{
public:
    static PlugRegistry& GetInstance()
    {
        static PlugRegistry c_Instance;
        return c_Instance;
    }
    PlugPluginPtrVector RegisterPlugins(const std::string&) { return {}; }
    PlugPluginPtrVector RegisterPlugins(const std::vector<std::string>&) { return {}; }

private:
    PlugRegistry() = default;
};

} // namespace pxr
