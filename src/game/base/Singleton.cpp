#include "game/base/Singleton.h"

#include <cstdlib>
#include <cxxabi.h>

namespace game {

std::string SingletonTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Drop the namespaces: the log names the class as the game knows it.
    const auto templateStart = name.find('<');
    const auto lastColon = name.rfind("::", templateStart);
    if (lastColon != std::string::npos)
        name.erase(0, lastColon + 2);
    return name;
}

} // namespace game
