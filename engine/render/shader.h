#pragma once
// GPU programs. Shader bodies are written in the shading language subset that desktop GL 3.3 and GLES 3.0
// share; Compile puts the dialect's version and precision lines in front.

#include <string>
#include <string_view>

#include "engine/math/types.h"
#include "engine/render/gl.h"

namespace ls {

/// A linked vertex + fragment program. Move-only; the GL context must be current when it is made,
/// used and destroyed.
class Shader {
  public:
    Shader() = default;
    Shader(Shader&& other) noexcept;
    Shader& operator=(Shader&& other) noexcept;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    /// Compiles and links. `name` appears in the error. On failure returns an invalid shader and sets
    /// `error` to the compiler's or linker's message.
    static Shader Compile(ShaderDialect dialect, std::string_view name, std::string_view vertexBody,
                          std::string_view fragmentBody, std::string& error);

    /// True once compiled and linked.
    bool valid() const { return program != 0; }
    /// The GL program name.
    GLuint id() const { return program; }
    /// Makes this the current program.
    void Use() const;
    /// The location of uniform `name`, -1 when the program has none of that name (or the compiler
    /// dropped it as unused). Look locations up once, not every frame.
    GLint Uniform(const char* name) const;

  private:
    GLuint program = 0;
};

/// Uniform setters for the current program; a location of -1 is ignored, as GL does.
void SetUniform(GLint location, int value);
void SetUniform(GLint location, float value);
void SetUniform(GLint location, Vec2 value);
void SetUniform(GLint location, Vec3 value);
void SetUniform(GLint location, Vec4 value);
void SetUniform(GLint location, const Mat4& value);

}  // namespace ls
