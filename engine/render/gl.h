#pragma once
// The one place the renderer includes OpenGL from. Everything under engine/render that calls GL keeps to
// what OpenGL 3.3 core and OpenGL ES 3.0 share, so the same code runs on desktops and on phones.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL 2: emscripten's own, with nothing to load
#else
#include <epoxy/gl.h>
#endif

#include <string>
#include <string_view>

namespace ls {

/// Which shading language a context speaks. Shader bodies are written once; only the first lines differ.
enum class ShaderDialect {
    /// Desktop OpenGL 3.3 core: "#version 330 core".
    Glsl330,
    /// OpenGL ES 3.0: "#version 300 es" plus default precisions.
    Essl300,
};

/// The lines that open every shader of `dialect` (version and, for ES, precision), ending in a newline.
std::string_view ShaderPrelude(ShaderDialect dialect);

/// Logs every pending GL error with `where` and returns true when there was one. For tests and
/// debugging: the frame loop does not call it.
bool LogGlErrors(std::string_view where);

}  // namespace ls
