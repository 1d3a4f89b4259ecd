// The state of one template instantiation, shared by the loader and the property reader of each
// component entry: the file being read, the first fault, and the references, handlers and screen
// fields to resolve once every node exists. Also the JSON path and number helpers both use.
// Internal to the template loader.
#pragma once

#include "engine/scene/Object.h"

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ResourceStore;
}

namespace engine::detail {

// The state of one instantiation: the file being read (a stack, for includes), the first
// fault, and the references to resolve once every node exists.
struct TemplateBuild {
    explicit TemplateBuild(ResourceStore& store) : Store(store) {}
    // Where the pictures that properties name come from.
    ResourceStore& Store;
    struct Deferred {
        Object* Node;
        std::string Path;
        std::string Where; // "FILE: JSON-PATH"
        std::function<void(Object&, std::string&)> Assign;
    };
    struct HandlerCheck {
        Object* Node;
        std::string Name;
        std::string Where;
    };
    struct FieldRecord {
        std::string Name;
        Object* Node;
        std::string Path;
    };
    std::vector<std::string> Files;
    std::string Error;
    std::vector<Deferred> References;
    std::vector<HandlerCheck> Handlers;
    std::vector<FieldRecord> Fields;

    bool Failed() const { return !Error.empty(); }
    std::string Where(const std::string& jsonPath) const {
        return (Files.empty() ? "" : Files.back()) + ": " + jsonPath;
    }
    void Fail(const std::string& jsonPath, std::string_view message) {
        if (Error.empty())
            Error = Where(jsonPath) + ": " + std::string(message);
    }
};

// JSON paths of the error messages: "path.key" and "path[i]".
inline std::string Key(const std::string& base, std::string_view key) {
    return base + "." + std::string(key);
}
inline std::string Index(const std::string& base, size_t i) {
    return base + "[" + std::to_string(i) + "]";
}

inline bool ReadNumber(const nlohmann::json& value, float& out) {
    if (!value.is_number())
        return false;
    // Layout values fit a float easily; anything beyond is a fault, not a value to convert.
    double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > 1e9)
        return false;
    out = float(number);
    return true;
}

inline bool ReadVec(const nlohmann::json& value, float* out, size_t minCount, size_t maxCount) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
        return false;
    for (size_t i = 0; i < value.size(); ++i)
        if (!ReadNumber(value[i], out[i]))
            return false;
    return true;
}

} // namespace engine::detail
