/*
 * Turns paths and template names into objects and templates, starting at self for "." paths and at
 * the scene otherwise. A failed lookup throws DataError, so a caller that gets a result never has
 * to test it.
 */
#include "platform/core/SceneResolver.h"

#include "platform/core/SceneObject.h"
#include "platform/run/Run.h"

SceneObject* SceneResolver::object(const std::string& path) {
    SceneObject* o = nullptr;
    if (self && (path == "." || path.rfind("./", 0) == 0)) {
        o = self;
        if (path.size() > 2) {
            size_t start = 2;
            // "./../Door" goes from self to its parent, then to that parent's child Door. A step
            // that finds nothing ends the walk with null.
            while (o && start <= path.size()) {
                size_t slash = path.find('/', start);
                std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                o = part == ".." ? o->parent() : o->findChild(part);
                if (slash == std::string::npos) break;
                start = slash + 1;
            }
        }
    } else {
        o = run_.scene().findPath(path);
    }
    if (!o) throw DataError{"no object at " + path};
    return o;
}

Template SceneResolver::templateNamed(const std::string& name) {
    if (templateLookup) {
        Template t = templateLookup(run_, name);
        if (t) return t;
    }
    throw DataError{"no template named " + name};
}
