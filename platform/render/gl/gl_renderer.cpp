#include "platform/render/gl/gl_renderer.hpp"

#include <GLES3/gl3.h>

#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/render/data/camera.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"

namespace platform {
namespace {

// One program for everything: lit boxes in world space and flat UI quads in clip space.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
out vec3 vNormal;
void main() {
    vNormal = mat3(uModel) * aNormal;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
uniform vec4 uColor;
uniform float uLit;
out vec4 fragColor;
void main() {
    vec3 light = normalize(vec3(0.3, 1.0, -0.4));
    float diffuse = max(dot(normalize(vNormal), light), 0.0);
    float shade = mix(1.0, 0.45 + 0.55 * diffuse, uLit);
    fragColor = vec4(uColor.rgb * shade, uColor.a);
}
)";

unsigned compile(GLenum type, const char* source) {
    unsigned shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log::error(std::string("renderer: shader does not compile: ") + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A unit cube centred on the origin: 6 faces x 2 triangles, position and normal.
std::vector<float> cubeVertices() {
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<float> v;
    for (const auto& f : n) {
        glm::vec3 normal(f[0], f[1], f[2]);
        glm::vec3 u = std::abs(normal.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 w = glm::cross(normal, u);
        glm::vec3 c = normal * 0.5f;
        glm::vec3 corners[4] = {c - u * 0.5f - w * 0.5f, c + u * 0.5f - w * 0.5f,
                                c + u * 0.5f + w * 0.5f, c - u * 0.5f + w * 0.5f};
        for (int i : {0, 1, 2, 0, 2, 3}) {
            v.insert(v.end(),
                     {corners[i].x, corners[i].y, corners[i].z, normal.x, normal.y, normal.z});
        }
    }
    return v;
}

void upload(unsigned& vao, unsigned& vbo, const std::vector<float>& data) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

void drawUi(GameObject& object, glm::vec2 screen,
            const std::function<void(const Image&, ScreenRect)>& draw) {
    if (!object.activeSelf()) return;
    if (const Image* image = object.getComponent<Image>(); image && image->enabled()) {
        if (auto rect = screenRectOf(object, screen)) draw(*image, *rect);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) drawUi(*object.child(i), screen, draw);
}

}  // namespace

GlRenderer::GlRenderer() {
    unsigned vs = compile(GL_VERTEX_SHADER, kVertexShader);
    unsigned fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return;
    unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        log::error("renderer: shader program does not link");
        glDeleteProgram(program);
        return;
    }
    program_ = program;
    uMvp_ = glGetUniformLocation(program_, "uMvp");
    uModel_ = glGetUniformLocation(program_, "uModel");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uLit_ = glGetUniformLocation(program_, "uLit");
    upload(boxVao_, boxVbo_, cubeVertices());
    // A unit quad from (0,0) to (1,1), normal towards the viewer.
    upload(quadVao_, quadVbo_, {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1,
                                0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1});
}

GlRenderer::~GlRenderer() {
    if (!program_) return;
    glDeleteBuffers(1, &boxVbo_);
    glDeleteVertexArrays(1, &boxVao_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteProgram(program_);
}

void GlRenderer::drawBox(const glm::mat4& viewProjection, const glm::mat4& model, glm::vec4 color,
                         bool lit) {
    glm::mat4 mvp = viewProjection * model;
    glUniformMatrix4fv(uMvp_, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
    glUniform4fv(uColor_, 1, glm::value_ptr(color));
    glUniform1f(uLit_, lit ? 1.0f : 0.0f);
    glBindVertexArray(boxVao_);
    glDrawArrays(GL_TRIANGLES, 0, 36);
}

void GlRenderer::drawRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, int width, int height) {
    // Pixels (origin bottom-left) to clip space.
    glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    glm::vec2 a = min / size * 2.0f - 1.0f;
    glm::vec2 b = max / size * 2.0f - 1.0f;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(a, 0.0f)) *
                  glm::scale(glm::mat4(1.0f), glm::vec3(b - a, 1.0f));
    glUniformMatrix4fv(uMvp_, 1, GL_FALSE, glm::value_ptr(m));
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
    glUniform4fv(uColor_, 1, glm::value_ptr(color));
    glUniform1f(uLit_, 0.0f);
    glBindVertexArray(quadVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void GlRenderer::draw(Engine& engine, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!program_) return;
    glUseProgram(program_);

    if (Camera* camera = Camera::main(engine)) {
        float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
        glm::mat4 vp = camera->projectionMatrix(aspect) * camera->viewMatrix();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        // The scene's axes (x right, y up, z forward) are left-handed as seen through the
        // camera, so faces that wind counter-clockwise in the world wind clockwise on screen.
        glFrontFace(GL_CW);
        for (MeshRenderer* mesh : engine.findAll<MeshRenderer>()) {
            if (!mesh->visible || !mesh->enabled()) continue;
            glm::mat4 model = mesh->transform().localToWorld();
            glm::vec4 color = mesh->materials.empty() ? glm::vec4(1.0f) : mesh->materials[0].color;
            if (const Outline* outline = mesh->gameObject().getComponent<Outline>();
                outline && outline->on && outline->enabled()) {
                // The outline is the back faces of a slightly larger box.
                glCullFace(GL_FRONT);
                drawBox(vp, model * glm::scale(glm::mat4(1.0f), glm::vec3(1.12f)), outline->color,
                        false);
                glCullFace(GL_BACK);
            }
            drawBox(vp, model, color, true);
        }
        glFrontFace(GL_CCW);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));
    auto canvases = engine.findAll<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* canvas : canvases) {
        drawUi(canvas->gameObject(), screen, [&](const Image& image, ScreenRect rect) {
            glm::vec2 max = rect.max;
            max.x =
                rect.min.x + (rect.max.x - rect.min.x) * std::clamp(image.fillAmount, 0.0f, 1.0f);
            drawRect(rect.min, max, image.color, width, height);
        });
    }
    glDisable(GL_BLEND);
}

std::vector<std::uint8_t> GlRenderer::readPixels(int width, int height) const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace platform
