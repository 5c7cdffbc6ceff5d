/*
 * Supplies the lines that open a shader in each dialect and drains pending GL errors into the log.
 */
#include "engine/render/gl.h"

#include "engine/core/log.h"

namespace ls {

std::string_view ShaderPrelude(ShaderDialect dialect) {
    switch (dialect) {
        case ShaderDialect::Glsl330:
            return "#version 330 core\n";
        case ShaderDialect::Essl300:
            return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    }
    return {};
}

bool LogGlErrors(std::string_view where) {
    bool any = false;
    // Each glGetError call returns and clears one flag, so it repeats until none remain.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        Log("gl: error 0x{:04x} at {}", e, where);
        any = true;
    }
    return any;
}

}  // namespace ls
