// A linked OpenGL ES 2.0 shader program made from GLSL ES 1.00 sources (the language
// WebGL 1 takes too). Attribute locations are fixed before linking, so vertex layouts
// can be set up without asking the program. Needs: a current GLES2 context.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cradle {

class GlProgram {
public:
    // `attributes` pairs a location with the attribute's name in the vertex shader.
    // Nothing, with the compiler's or linker's log in `error`, when the sources fail.
    static std::unique_ptr<GlProgram> create(
        const char* vertexSource, const char* fragmentSource,
        const std::vector<std::pair<unsigned, const char*>>& attributes, std::string* error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned name() const { return program_; }
    // The location of a uniform (-1 when the program has none by that name).
    int uniform(const char* uniformName) const;

private:
    GlProgram() = default;
    unsigned program_ = 0;
};

}  // namespace cradle
