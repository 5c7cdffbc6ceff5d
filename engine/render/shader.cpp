/*
 * Turns GLSL text into linked GL programs and sets their uniforms. Compile runs CompileStage for
 * the vertex and then the fragment stage, links the two, and passes on the driver's message from
 * InfoLog when a step fails. The program name is the only thing a Shader owns, with 0 for none.
 * SetUniform writes to whichever program is current, so call Use before it, with locations that
 * Uniform returned for that same program.
 */
#include "engine/render/shader.h"

#include <glm/gtc/type_ptr.hpp>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace ls {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero and is 0 when there is no log; the one zeroed char kept
    // then gives an empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    else
        glGetShaderInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return std::string(text.data());
}

GLuint CompileStage(GLenum stage, std::string_view prelude, std::string_view body, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* sources[] = {prelude.data(), body.data()};
    // A string_view need not end in a zero, so GL is given explicit lengths. The prelude goes
    // first because a #version line must come before any other code.
    const GLint lengths[] = {static_cast<GLint>(prelude.size()), static_cast<GLint>(body.size())};
    glShaderSource(shader, 2, sources, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log has to be read before the shader is deleted with it.
        error = (stage == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Shader::Shader(Shader&& other) noexcept : program(std::exchange(other.program, 0)) {}

Shader& Shader::operator=(Shader&& other) noexcept {
    if (this != &other) {
        // The program held so far is deleted here, as nothing else would free it once its name is
        // overwritten.
        if (program != 0) glDeleteProgram(program);
        program = std::exchange(other.program, 0);
    }
    return *this;
}

Shader::~Shader() {
    if (program != 0) glDeleteProgram(program);
}

Shader Shader::Compile(ShaderDialect dialect, std::string_view name, std::string_view vertexBody,
                       std::string_view fragmentBody, std::string& error) {
    Shader result;
    const std::string_view prelude = ShaderPrelude(dialect);
    std::string stageError;
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, prelude, vertexBody, stageError);
    // After a failed vertex stage the fragment stage is skipped, so stageError keeps the vertex
    // message.
    const GLuint fragment = vertex ? CompileStage(GL_FRAGMENT_SHADER, prelude, fragmentBody, stageError) : 0;
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        error = "shader '" + std::string(name) + "', " + stageError;
        return result;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes when the program does, so this holds
    // for both link outcomes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader '" + std::string(name) + "', link: " + InfoLog(program, true);
        glDeleteProgram(program);
        // result still holds program 0 here, so the caller sees valid() as false.
        return result;
    }
    result.program = program;
    return result;
}

void Shader::Use() const { glUseProgram(program); }

GLint Shader::Uniform(const char* name) const { return glGetUniformLocation(program, name); }

void SetUniform(GLint location, int value) { glUniform1i(location, value); }
void SetUniform(GLint location, float value) { glUniform1f(location, value); }
void SetUniform(GLint location, Vec2 value) { glUniform2fv(location, 1, glm::value_ptr(value)); }
void SetUniform(GLint location, Vec3 value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void SetUniform(GLint location, Vec4 value) { glUniform4fv(location, 1, glm::value_ptr(value)); }
void SetUniform(GLint location, const Mat4& value) {
    // GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace ls
