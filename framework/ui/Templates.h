#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "framework/scene/SceneObject.h"

namespace gelhold {

// A template that cannot be built; the message names the file, line,
// element and attribute.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds fresh copies of the XML templates under the resource directory
// ("UI/主页/主页" → data/UI/主页/主页.xml). Parsed files are kept, so
// later copies only build objects. Components are woken (awake) once the
// whole copy exists, root first, in tree order.
class Templates {
public:
    static bool exists(const std::string& path);
    // Throws TemplateError when the template is missing or malformed.
    static std::unique_ptr<SceneObject> instantiate(const std::string& path);
};

}  // namespace gelhold
