#pragma once
// How scenarios name objects: a path from a scene root ("Canvas/Briefing/PlayButton"; of roots with the
// same name, such as the copies of a template, the first active one that has the path), or a name that
// is unique among the active objects (or, when no active object has it, among all scene objects, so
// that an inactive screen can be checked).

#include <string>
#include <string_view>

namespace ls {
class GameObject;
}

namespace longshot {

/// The object `path` names, or nullptr with `error` saying why (none, or several with that name).
ls::GameObject* FindByPath(std::string_view path, std::string& error);

/// The path from its scene root that names `object` ("Canvas/Menu/PlayButton"; a root by its name).
std::string PathOf(const ls::GameObject& object);

}  // namespace longshot
