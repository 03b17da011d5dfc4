#pragma once
// A linked GLSL ES 3.00 program and its uniforms by name. Shader sources say where their
// vertex inputs are (layout locations), so the vertex arrays need no lookup.

#include <memory>
#include <string>

namespace platform {

class GlProgram {
  public:
    // None, with the compiler's or linker's message logged, when the sources do not build.
    static std::unique_ptr<GlProgram> build(const std::string& name, const char* vertex,
                                            const char* fragment);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const;
    int uniform(const char* name) const;

  private:
    explicit GlProgram(unsigned id) : id_(id) {}
    unsigned id_ = 0;
};

}  // namespace platform
