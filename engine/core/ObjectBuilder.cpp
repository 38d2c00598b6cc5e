/*
 * Turns scene data into a tree of SceneObjects. make() works on one node: expand() first merges in
 * any template, then each key is applied, and children go through make() again one level deeper.
 * Components are created and attached here, but their fields are not read; pending lists them with
 * their owner and data for a later step. Those entries point into the scene data or into
 * expanded_, so both must outlive them. Object and byte counts run on from node to node, and input
 * that breaks a rule ends the build with a DataError.
 */
#include "engine/core/ObjectBuilder.h"

#include "engine/core/InputLimits.h"
#include "engine/core/SceneLibrary.h"
#include "platform/core/MaterialFields.h"
#include "platform/core/Reflect.h"

namespace {
// Templates one instance may chain through: far above real data, and it ends a cycle.
constexpr int kTemplateChain = 16;

// Merges an instance's keys over its template's body: scalar keys replace; a shape merges its
// keys (a colour alone recolours the part); components merge their fields with the first
// template component of the same type (others are appended); children merge with the template
// child of the same name (others are appended).
Data mergeOver(Data out, const Data& over) {
    for (auto& [key, value] : over.members) {
        // The template key of over is dropped while out keeps its own, which is how expand() finds
        // the next template in a chain.
        if (key == "template") continue;
        Data* mine = nullptr;
        for (auto& [k, v] : out.members)
            if (k == key) mine = &v;
        if (key == "components" && mine && value.kind == Data::Kind::Array && mine->kind == Data::Kind::Array) {
            std::vector<bool> used(mine->items.size());
            for (auto& oc : value.items) {
                const Data* t = oc.find("type");
                bool merged = false;
                for (size_t i = 0; t && i < mine->items.size(); ++i) {
                    const Data* bt = mine->items[i].find("type");
                    if (!used[i] && bt && bt->text == t->text) {
                        mine->items[i] = mergeOver(std::move(mine->items[i]), oc);
                        used[i] = merged = true;
                        break;
                    }
                }
                if (!merged) mine->items.push_back(oc);
            }
        } else if (key == "children" && mine && value.kind == Data::Kind::Array && mine->kind == Data::Kind::Array) {
            // Example: a template child Door with a position and a tag, overridden by a Door with
            // a new tag, keeps its position. An override that names a template of its own is
            // appended, even when the name matches.
            for (auto& oc : value.items) {
                const Data* n = oc.find("name");
                bool merged = false;
                for (auto& bc : mine->items) {
                    const Data* bn = bc.find("name");
                    if (n && bn && bn->text == n->text && !oc.find("template")) {
                        bc = mergeOver(std::move(bc), oc);
                        merged = true;
                        break;
                    }
                }
                if (!merged) mine->items.push_back(oc);
            }
        } else if (key == "shape" && mine && value.kind == Data::Kind::Object && mine->kind == Data::Kind::Object) {
            *mine = mergeOver(std::move(*mine), value);
        } else if (mine) {
            *mine = value;
        } else {
            out.members.emplace_back(key, value);
        }
    }
    return out;
}

Visual::Shape shapeNamed(const std::string& s, bool& ok) {
    ok = true;
    if (s == "box") return Visual::Shape::Box;
    if (s == "sphere") return Visual::Shape::Sphere;
    if (s == "capsule") return Visual::Shape::Capsule;
    if (s == "cylinder") return Visual::Shape::Cylinder;
    if (s == "plane") return Visual::Shape::Plane;
    ok = false;
    return Visual::Shape::None;
}

// Roughly the memory a value takes: what one more copy of a template body costs.
size_t dataBytes(const Data& d) {
    // Counts the value itself plus its characters; spare vector capacity is left out.
    size_t n = sizeof(Data) + d.text.size();
    for (auto& item : d.items) n += dataBytes(item);
    for (auto& [key, value] : d.members) n += key.size() + dataBytes(value);
    return n;
}

std::string under(const std::string& parentPath) { return "under " + (parentPath.empty() ? "the root" : parentPath); }

// A path too long to read whole shows its ends.
std::string shortPath(const std::string& path) {
    // With eight slashes or more, the first two and last two names remain: a/b/c/d/e/f/g/h/i
    // becomes a/b/…/h/i.
    std::vector<size_t> slashes;
    for (size_t i = 0; i < path.size(); ++i)
        if (path[i] == '/') slashes.push_back(i);
    if (slashes.size() < 8) return path;
    return path.substr(0, slashes[1]) + "/…" + path.substr(slashes[slashes.size() - 2]);
}

// Placements and shapes hold no references.
struct NoReferences : Resolver {
    SceneObject* object(const std::string& p) override { throw DataError{"no object at " + p}; }
    Template templateNamed(const std::string& n) override { throw DataError{"no template named " + n}; }
};

}  // namespace

Template ObjectBuilder::templateOf(const std::string& name) const {
    // A local template hides the library's of the same name.
    if (local_) {
        auto it = local_->find(name);
        if (it != local_->end()) return it->second;
    }
    return library_.findTemplate(name);
}

std::string ObjectBuilder::missingTemplate(const std::string& name) const {
    const std::string* why = local_ && local_->count(name) ? nullptr : library_.templateError(name);
    return why ? "template " + name + " is refused (" + *why + ")" : "no template named " + name;
}

// Returns raw itself when it names no template, otherwise a merged copy held in expanded_. make()
// keeps the reference while its children add further copies, so expanded_ must not move its
// elements as it grows.
const Data& ObjectBuilder::expand(const Data& raw, const std::string& parentPath, int depth) {
    const Data* t = raw.find("template");
    if (!t) return raw;
    if (t->kind != Data::Kind::String) throw DataError{under(parentPath) + ": \"template\" must be a text"};
    Template tpl = templateOf(t->text);
    if (!tpl) throw DataError{under(parentPath) + ": " + missingTemplate(t->text)};
    // depth counts object levels, so an instance may sit at level 32 but not at 33. This also ends
    // the recursion of a template that has an instance of itself among its children.
    if (depth > 32) throw DataError{"templates nest too deep at " + t->text};
    Data body = *tpl.body();
    countExpanded(*tpl.body());
    // A template may be an instance of another (a level of the level kit): its keys merge over
    // that one's body, and so on down the chain.
    for (int links = 0; const Data* base = body.find("template"); ++links) {
        if (base->kind != Data::Kind::String) throw DataError{"template " + t->text + ": \"template\" must be a text"};
        // Sixteen bases may be merged and a further one is refused, so A based on B based on A
        // ends here.
        if (links == kTemplateChain)
            throw DataError{"template " + t->text + " chains more than " + std::to_string(kTemplateChain) + " templates"};
        Template next = templateOf(base->text);
        if (!next) throw DataError{"template " + t->text + ": " + missingTemplate(base->text)};
        countExpanded(*next.body());
        // The body so far lies over its base, so the nearer template wins. If C is based on B and
        // B on A, the first pass puts B under C, the next puts A under both, and the loop ends
        // when no template key is left.
        body = mergeOver(*next.body(), body);
    }
    // The instance's own keys go on last and win over the whole chain.
    expanded_.push_back(mergeOver(std::move(body), raw));
    return expanded_.back();
}

void ObjectBuilder::countExpanded(const Data& body) {
    // Sizes are cached by the body's address, so a body is measured once but charged at each use.
    // A body of 1 MB fits 128 times; the 129th use throws.
    auto [bytes, fresh] = bodyBytes_.try_emplace(&body, 0);
    if (fresh) bytes->second = dataBytes(body);
    expandedBytes_ += bytes->second;
    if (expandedBytes_ > limits::kSceneExpandedBytes)
        throw DataError{"templates expand to more than " + std::to_string(limits::kSceneExpandedBytes >> 20) + " MB of data"};
}

std::unique_ptr<SceneObject> ObjectBuilder::make(const Data& raw, const std::string& parentPath, int depth) {
    if (raw.kind != Data::Kind::Object) throw DataError{under(parentPath) + ": an object must be {…}"};
    // From here on node is read, not raw: the name may come from the template.
    const Data& node = expand(raw, parentPath, depth);
    const Data* nameD = node.find("name");
    if (!nameD || nameD->kind != Data::Kind::String || nameD->text.empty())
        throw DataError{under(parentPath) + ": an object needs a \"name\""};
    const std::string path = parentPath.empty() ? nameD->text : parentPath + "/" + nameD->text;
    // The root is level 0, so levels 0 to 255 are built.
    if (depth >= limits::kObjectDepth)
        throw DataError{"object " + shortPath(path) + ": objects nest deeper than " + std::to_string(limits::kObjectDepth) + " levels"};
    if (++objects_ > limits::kSceneObjects)
        throw DataError{"more than " + std::to_string(limits::kSceneObjects) + " objects, templates expanded"};
    auto obj = std::make_unique<SceneObject>(nameD->text);
    for (auto& [key, value] : node.members) {
        if (key == "name" || key == "template") continue;
        if (key == "components") {
            addComponents(*obj, path, value);
        } else if (key == "children") {
            if (value.kind != Data::Kind::Array) throw DataError{"object " + path + ": children: expected a list, got " + value.toText()};
            for (auto& child : value.items) obj->addChild(make(child, path, depth + 1));
        } else {
            // Each layer puts its part in front of the message: the key in readKey(), the path
            // here. Errors from children and components already carry a path, so they stay outside
            // this try.
            try {
                readKey(*obj, key, value);
            } catch (const DataError& e) {
                throw DataError{"object " + path + ": " + e.message};
            }
        }
    }
    return obj;
}

// One key of an object other than its components and children; errors name the key.
void ObjectBuilder::readKey(SceneObject& obj, const std::string& key, const Data& value) {
    // Returns before the try below, since shape errors already name their key, such as shape.size.
    if (key == "shape") return readShape(obj.visual(), value);
    if (key != "tag" && key != "active" && key != "position" && key != "rotation") throw DataError{"unknown key \"" + key + "\""};
    NoReferences none;
    try {
        if (key == "tag")
            obj.setTag(reflectdetail::text(value));
        else if (key == "active")
            obj.SetActive(Codec<bool>::read(value, none));
        else if (key == "position")
            obj.setLocalPosition(Codec<Vec3>::read(value, none));
        else
            obj.setLocalRotation(Quat::euler(Codec<Vec3>::read(value, none)));
    } catch (const DataError& e) {
        throw DataError{key + ": " + e.message};
    }
}

void ObjectBuilder::readShape(Visual& v, const Data& value) {
    if (value.kind != Data::Kind::Object)
        throw DataError{"shape: expected {kind, size, color, material, castsShadow}, got " + value.toText()};
    NoReferences none;
    // Only the keys given are written, so the rest keep the values v already holds.
    for (auto& [key, part] : value.members) {
        try {
            if (key == "kind") {
                bool ok;
                // A kind that is not text is refused with the same message as an unknown name.
                v.shape = shapeNamed(part.kind == Data::Kind::String ? part.text : "", ok);
                if (!ok) throw DataError{"expected box, sphere, capsule, cylinder or plane, got " + part.toText()};
            } else if (key == "size") {
                v.size = Codec<Vec3>::read(part, none);
            } else if (key == "color") {
                v.color = Codec<Color>::read(part, none);
            } else if (key == "material") {
                v.material = Codec<Material>::read(part, none);
            } else if (key == "castsShadow") {
                v.castsShadow = Codec<bool>::read(part, none);
            } else {
                throw DataError{"unknown key"};
            }
        } catch (const DataError& e) {
            throw DataError{"shape." + key + ": " + e.message};
        }
    }
}

void ObjectBuilder::addComponents(SceneObject& obj, const std::string& path, const Data& value) {
    if (value.kind != Data::Kind::Array) throw DataError{"object " + path + ": components: expected a list, got " + value.toText()};
    for (auto& c : value.items) {
        const Data* type = c.find("type");
        if (!type || type->kind != Data::Kind::String) throw DataError{"object " + path + ": a component needs a \"type\""};
        const TypeInfo* info = types_.find(type->text);
        // A type without a create function counts as unknown.
        if (!info || !info->create) throw DataError{"object " + path + ": unknown component type " + type->text};
        auto comp = info->create();
        // Taken before the move hands ownership to obj; pending holds plain pointers that own
        // nothing.
        Component* made = comp.get();
        obj.attach(std::move(comp));
        // If a later node throws, the unfinished tree is destroyed, so pending is of use only
        // after make() returns.
        pending.push_back({made, &obj, &c});
    }
}
