// Shader compiling and linking, OpenGL ES 2.0 calls only. Needs: libGLESv2.
#include "engine/platform/gl_program.hpp"

#include <GLES2/gl2.h>

namespace cradle {
namespace {

// Works in two steps, as GL requires: ask for the log's length, then fetch it into a buffer of
// that size. Shaders and programs have separate calls for both, hence `isProgram`.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The length counts the terminating zero, so 1 means an empty log and 0 means none.
    if (length <= 1) return "no log";
    std::string log(static_cast<size_t>(length), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    // Drops the terminator: an 11-character log reports 12, fills 12 bytes and is cut back to 11.
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    return log;
}

// Returns a shader the caller must delete, or 0, which GL never uses as a shader name. The log has
// to be read before the failed shader is deleted.
GLuint compile(GLenum kind, const char* source, std::string* error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        if (error) {
            *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                     " shader does not compile: " + infoLog(shader, false);
        }
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::create(
    const char* vertexSource, const char* fragmentSource,
    const std::vector<std::pair<unsigned, const char*>>& attributes, std::string* error) {
    GLuint vertexShader = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertexShader) return nullptr;
    GLuint fragmentShader = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragmentShader) {
        // No program holds this shader yet, so nothing else would free it.
        glDeleteShader(vertexShader);
        return nullptr;
    }
    auto program = std::unique_ptr<GlProgram>(new GlProgram());
    program->program_ = glCreateProgram();
    glAttachShader(program->program_, vertexShader);
    glAttachShader(program->program_, fragmentShader);
    for (const auto& [location, attributeName] : attributes) {
        // A location bound here takes effect only at the next link, so this loop must stay ahead
        // of glLinkProgram.
        glBindAttribLocation(program->program_, location, attributeName);
    }
    glLinkProgram(program->program_);
    // The program keeps the compiled code; the shader objects are no longer needed.
    glDeleteShader(vertexShader);
    // Both are still attached, so GL only marks them and frees them along with the program.
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program->program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // Read before returning, since the return destroys `program` and its log.
        if (error) *error = "shader program does not link: " + infoLog(program->program_, true);
        return nullptr;
    }
    return program;
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

int GlProgram::uniform(const char* uniformName) const {
    return glGetUniformLocation(program_, uniformName);
}

}  // namespace cradle
