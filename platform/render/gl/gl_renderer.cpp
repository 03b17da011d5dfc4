/*
 * Draws one frame with OpenGL ES from the lists collected for the engine's scene. Flat quads go
 * into one stream buffer and mesh instances into another, and the draw methods then find their
 * share by counting quads or instances from the start. The order of packing must therefore match
 * the order of counting. A frame clears, draws solid meshes, shadows, outlined meshes with their
 * hulls and see-through meshes, then particles, labels and the canvases on top. Passes hand GL
 * state on to each other, so moving one means checking its depth, blend, cull and stencil
 * settings.
 */
#include "platform/render/gl/gl_renderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/engine.hpp"
#include "platform/render/data/draw_list.hpp"
#include "platform/render/data/mesh.hpp"
#include "platform/render/data/quad_list.hpp"
#include "platform/render/gl/gl_mesh_cache.hpp"
#include "platform/render/gl/gl_multisample_target.hpp"
#include "platform/render/gl/gl_program.hpp"
#include "platform/render/gl/gl_shaders.hpp"
#include "platform/render/gl/gl_textures.hpp"

namespace platform {
namespace {

// Per instance: model matrix, normal matrix, colour, outline width.
constexpr int kInstanceFloats = 16 + 9 + 4 + 1;
// Per quad vertex: position, uv, colour, edge.
constexpr int kQuadFloats = 3 + 2 + 4 + 1;
// The shared index list covers this many quads, vertices 0 to 65535; drawQuads splits longer
// ranges.
constexpr std::size_t kMaxQuadsPerDraw = 16384;

// Appends 30 floats per instance in batch order: model at 0, normal matrix at 16, colour at 25,
// width at 29. pointInstances repeats these offsets, so the two must change together.
void packInstances(const std::vector<MeshBatch>& batches, std::vector<float>& out) {
    for (const MeshBatch& batch : batches) {
        for (const MeshInstance& i : batch.instances) {
            const float* m = glm::value_ptr(i.model);
            out.insert(out.end(), m, m + 16);
            // The inverse transpose keeps normals perpendicular to their surface under uneven
            // scale: stretching x by 2 scales a normal's x by 0.5.
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(i.model)));
            const float* n = glm::value_ptr(normal);
            out.insert(out.end(), n, n + 9);
            out.insert(out.end(), {i.color.r, i.color.g, i.color.b, i.color.a, i.outlineWidth});
        }
    }
}

// OpenGL ES 3.0 has no first-instance argument for draws, so the attribute pointers are moved
// instead: at 120 bytes each, instance 5 starts at byte 600. The mesh's vertex array and the
// instance buffer must be bound before the call, since each pointer records the buffer bound at
// that moment.
void pointInstances(std::size_t firstInstance) {
    const GLsizei stride = kInstanceFloats * sizeof(float);
    const std::size_t base = firstInstance * stride;
    auto pointer = [&](int location, int size, int offset) {
        glVertexAttribPointer(static_cast<GLuint>(location), size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offset * sizeof(float)));
    };
    // A matrix attribute takes one location per column, so the model uses four consecutive
    // locations and the normal matrix three.
    for (int column = 0; column < 4; ++column) pointer(shaders::kModel + column, 4, column * 4);
    for (int column = 0; column < 3; ++column) {
        pointer(shaders::kNormalMatrix + column, 3, 16 + column * 3);
    }
    pointer(shaders::kColor, 4, 25);
    pointer(shaders::kWidth, 1, 29);
}

// The index list always starts at vertex 0, so a later quad is reached by moving the pointers:
// with four vertices of 40 bytes, quad 3 starts at byte 480. quadArray_ and quadBuffer_ must be
// bound.
void pointQuads(std::size_t firstQuad) {
    const GLsizei stride = kQuadFloats * sizeof(float);
    const std::size_t base = firstQuad * 4 * stride;
    auto pointer = [&](int location, int size, int offset) {
        glVertexAttribPointer(static_cast<GLuint>(location), size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offset * sizeof(float)));
    };
    pointer(shaders::kQuadPosition, 3, 0);
    pointer(shaders::kQuadUv, 2, 3);
    pointer(shaders::kQuadColor, 4, 5);
    pointer(shaders::kQuadEdge, 1, 9);
}

// Counts instances as packInstances writes them, including those of batches that end up not drawn,
// so that sums of these counts are places in the instance buffer.
std::size_t instanceCount(const std::vector<MeshBatch>& batches) {
    std::size_t n = 0;
    for (const MeshBatch& batch : batches) n += batch.instances.size();
    return n;
}

// Sets the uniform on the program in use, so use() comes first. glm stores columns first, as GL
// expects, hence no transposing.
void setMatrix(int location, const glm::mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace

// A run of quads in quadBuffer_ drawn with one texture, measured in whole quads, not vertices or
// bytes.
struct GlRenderer::QuadRange {
    unsigned texture = 0;
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
};

// Needs a current GL context. If one program does not build, it returns before making buffers or
// caches and ok_ is not set, so drawFrame stops after clearing.
GlRenderer::GlRenderer() {
    meshProgram_ =
        GlProgram::build("mesh", shaders::meshVertex(false).c_str(), shaders::kMeshFragment);
    texturedMeshProgram_ = GlProgram::build("textured mesh", shaders::meshVertex(true).c_str(),
                                            shaders::kTexturedMeshFragment);
    hullProgram_ = GlProgram::build("outline", shaders::kHullVertex, shaders::kHullFragment);
    quadProgram_ = GlProgram::build("quad", shaders::kQuadVertex, shaders::kQuadFragment);
    softDiscProgram_ =
        GlProgram::build("soft disc", shaders::kQuadVertex, shaders::kSoftDiscFragment);
    if (!meshProgram_ || !texturedMeshProgram_ || !hullProgram_ || !quadProgram_ ||
        !softDiscProgram_)
        return;

    glGenBuffers(1, &instanceBuffer_);
    // The cache ties its vertex arrays to this buffer, so the buffer has to be generated first.
    meshes_ = std::make_unique<GlMeshCache>(instanceBuffer_);
    textures_ = std::make_unique<GlTextures>();

    // Quads share one index list: 0 1 2, 0 2 3 for each run of four vertices.
    std::vector<std::uint32_t> indices;
    indices.reserve(kMaxQuadsPerDraw * 6);
    for (std::uint32_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
    }
    glGenVertexArrays(1, &quadArray_);
    glGenBuffers(1, &quadBuffer_);
    glGenBuffers(1, &quadIndexBuffer_);
    glBindVertexArray(quadArray_);
    // The vertex array records its index buffer, so it must be bound before this line; drawQuads
    // then binds only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    for (int location :
         {shaders::kQuadPosition, shaders::kQuadUv, shaders::kQuadColor, shaders::kQuadEdge}) {
        glEnableVertexAttribArray(static_cast<GLuint>(location));
    }
    glBindVertexArray(0);
    ok_ = true;
}

// Deletes GL objects, so the context must still be current.
GlRenderer::~GlRenderer() {
    meshes_.reset();
    textures_.reset();
    multisampled_.reset();
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (quadBuffer_) glDeleteBuffers(1, &quadBuffer_);
    if (quadIndexBuffer_) glDeleteBuffers(1, &quadIndexBuffer_);
    if (quadArray_) glDeleteVertexArrays(1, &quadArray_);
}

// Zero or less drops the target, and frames go straight into the bound framebuffer. The count
// obtained may be lower than asked; samples() tells it.
void GlRenderer::setSamples(int samples) {
    multisampled_ = samples > 0 ? std::make_unique<GlMultisampleTarget>(samples) : nullptr;
}

int GlRenderer::samples() const {
    return multisampled_ ? multisampled_->samples() : 0;
}

int GlRenderer::meshUploads() const {
    return meshes_ ? meshes_->uploads() : 0;
}

// `firstInstance` is a cursor into the instance buffer: it enters at the first batch's instances
// and leaves just past the last batch's, ready for the list packed next. With `hulls` the caller's
// program stays in use for all batches.
void GlRenderer::drawMeshes(const std::vector<MeshBatch>& batches, std::size_t& firstInstance,
                            Engine& engine, bool hulls) {
    MeshLibrary& library = engine.service<MeshLibrary>();
    for (const MeshBatch& batch : batches) {
        // This may upload the mesh, which changes the bound vertex array and buffers, so the
        // bindings for drawing come after it.
        const GpuMesh& gpu =
            meshes_->get(batch.meshName, *batch.mesh, library.revision(batch.meshName));
        std::uint32_t first = 0, count = gpu.indexCount;
        // A negative subMesh draws the whole index list; one past the end throws from at().
        if (batch.subMesh >= 0) {
            const SubMesh& sub = gpu.subMeshes.at(static_cast<std::size_t>(batch.subMesh));
            first = sub.firstIndex;
            count = sub.indexCount;
        }
        const auto instances = static_cast<GLsizei>(batch.instances.size());
        if (count > 0 && instances > 0) {
            // Most meshes are plain colour: the program without a texture costs a
            // software rasteriser much less at each pixel.
            const GlProgram* program =
                batch.texture.empty() ? meshProgram_.get() : texturedMeshProgram_.get();
            // Switches programs only on a change. This relies on meshProgramInUse_ being true to
            // GL, so code that uses another program in between must restore it, as drawHulls does.
            if (!hulls && program != meshProgramInUse_) {
                program->use();
                meshProgramInUse_ = program;
            }
            glBindVertexArray(gpu.vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            pointInstances(firstInstance);
            glBindTexture(GL_TEXTURE_2D, textures_->get(batch.texture, true));
            // The view mirrors the scene's z (see Camera), so faces that wind counter-
            // clockwise in the world wind clockwise on screen, unless the instance
            // mirrors them back.
            glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(first * sizeof(std::uint32_t)),
                                    instances);
            ++stats_.drawCalls;
            // 36 indices and 5 instances add 60 triangles. An instance drawn in two passes is
            // counted in both.
            stats_.triangles += static_cast<std::int64_t>(count / 3) * instances;
            stats_.meshInstances += instances;
        }
        // Advances even when nothing was drawn: the batch still has its place in the buffer, and
        // later batches would otherwise read the wrong instances.
        firstInstance += batch.instances.size();
    }
}

// Draws the ranges in the order given. Depth, blending and culling are left to the caller.
void GlRenderer::drawQuads(const std::vector<QuadRange>& ranges, const glm::mat4& transform,
                           const GlProgram& program) {
    if (ranges.empty()) return;
    program.use();
    setMatrix(program.uniform("uTransform"), transform);
    glUniform1i(program.uniform("uTexture"), 0);
    glBindVertexArray(quadArray_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    for (const QuadRange& range : ranges) {
        glBindTexture(GL_TEXTURE_2D, range.texture);
        // 40000 quads take three draws, of 16384, 16384 and 7232.
        for (std::size_t done = 0; done < range.quadCount; done += kMaxQuadsPerDraw) {
            const std::size_t quads = std::min(kMaxQuadsPerDraw, range.quadCount - done);
            pointQuads(range.firstQuad + done);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
            ++stats_.drawCalls;
            stats_.triangles += static_cast<std::int64_t>(quads) * 2;
            stats_.quads += static_cast<int>(quads);
        }
    }
}

// When begin() gives false the frame is drawn into the framebuffer already bound, and end() must
// not run.
void GlRenderer::draw(Engine& engine, int width, int height) {
    const bool multisampled = multisampled_ && multisampled_->begin({width, height});
    drawFrame(engine, width, height);
    if (multisampled) multisampled_->end();
}

void GlRenderer::drawFrame(Engine& engine, int width, int height) {
    stats_ = {};
    glViewport(0, 0, width, height);
    const glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));
    const SceneDrawList scene = collectScene(engine, {width, height});
    const glm::vec4 background = scene.hasCamera ? scene.background : clearColor;
    glClearColor(background.r, background.g, background.b, background.a);
    // Clearing depth obeys the depth mask, so the previous frame must have left depth writes on.
    // The stencil goes back to 0 because outlined meshes mark it with 1.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!ok_) return;

    // Everything flat of the frame, in one buffer.
    QuadList shadows, particles, labels, ui;
    if (scene.hasCamera) {
        appendShadowQuads(scene.shadows, shadows);
        appendParticleQuads(scene.particles, scene.cameraRight, scene.cameraUp, particles);
        for (const WorldLabel& label : scene.labels) {
            appendWorldLabel(label, scene.cameraRight, scene.cameraUp, labels);
        }
    }
    for (const Canvas* canvas : scene.canvases) appendCanvas(*canvas, screen, ui);
    std::vector<float> quadData;
    // Appends a list's vertices to quadData and notes where each batch began: with 120 floats
    // already there, at 40 per quad, the next starts at quad 3. Batches must hold whole quads, or
    // the ranges after them shift.
    auto rangesOf = [&](const QuadList& list) {
        std::vector<QuadRange> ranges;
        for (const QuadBatch& batch : list.batches) {
            ranges.push_back({textures_->get(batch.texture, false),
                              quadData.size() / (4 * kQuadFloats), batch.vertices.size() / 4});
            for (const QuadVertex& v : batch.vertices) {
                quadData.insert(quadData.end(),
                                {v.position.x, v.position.y, v.position.z, v.uv.x, v.uv.y,
                                 v.color.r, v.color.g, v.color.b, v.color.a, v.edge});
            }
        }
        return ranges;
    };
    const auto shadowRanges = rangesOf(shadows);
    const auto particleRanges = rangesOf(particles);
    const auto labelRanges = rangesOf(labels);
    const auto uiRanges = rangesOf(ui);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadData.size() * sizeof(float)),
                 quadData.data(), GL_STREAM_DRAW);

    glActiveTexture(GL_TEXTURE0);
    // Alpha has its own factors so that it builds up as coverage: 0.5 drawn over 1 stays 1, where
    // the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (scene.hasCamera) {
        std::vector<float> instanceData;
        // This order fixes the cursors below. With 10 solid, 4 outline and 4 outlined instances,
        // hulls start at 10, outlined meshes at 14 and see-through ones at 18.
        for (const auto* list :
             {&scene.solid, &scene.outlines, &scene.outlined, &scene.seeThrough}) {
            packInstances(*list, instanceData);
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)),
                     instanceData.data(), GL_STREAM_DRAW);
        const glm::mat4 viewProjection = scene.projection * scene.view;
        const std::size_t firstHull = instanceCount(scene.solid);
        const std::size_t firstOutlined = firstHull + instanceCount(scene.outlines);

        // Uniforms belong to a program, so both get them. The plain one comes last and so is the
        // one in use when meshProgramInUse_ is set.
        for (const GlProgram* program : {texturedMeshProgram_.get(), meshProgram_.get()}) {
            program->use();
            setMatrix(program->uniform("uViewProjection"), viewProjection);
            glUniform3fv(program->uniform("uToLight"), 1, glm::value_ptr(scene.toLight));
            glUniform3fv(program->uniform("uLightColor"), 1, glm::value_ptr(scene.lightColor));
            glUniform1f(program->uniform("uAmbient"), scene.ambient);
            glUniform1i(program->uniform("uTexture"), 0);  // -1, ignored, without one
        }
        meshProgramInUse_ = meshProgram_.get();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        std::size_t instance = 0;
        drawMeshes(scene.solid, instance, engine);

        // Shadows lie on the ground and under whatever stands on it.
        auto drawShadows = [&] {
            // Shadows are tested against depth but do not write it. Blending and culling are put
            // back; depth writes stay off.
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            drawQuads(shadowRanges, viewProjection, *softDiscProgram_);
            glDisable(GL_BLEND);
            glEnable(GL_CULL_FACE);
        };
        // Hulls are drawn over what lies behind them and under what stands in front,
        // without depth of their own, and never over an outlined mesh, so only the line
        // around each shows. A hull is closed and of one colour, so its faces turned away
        // add nothing but fill: they are culled as the mesh's are.
        auto drawHulls = [&] {
            glDepthMask(GL_FALSE);
            hullProgram_->use();
            setMatrix(hullProgram_->uniform("uViewProjection"), viewProjection);
            glUniform2f(hullProgram_->uniform("uViewport"), screen.x, screen.y);
            // Pixels per world unit across the view, one unit in front of the camera.
            glUniform1f(hullProgram_->uniform("uPixelsPerUnit"),
                        0.5f * screen.y * scene.projection[1][1]);
            // w tells the two cases apart: 0 marks one direction to the eye for the whole view, 1
            // a position from which the direction differs by point.
            const glm::vec4 toEye = scene.orthographic ? glm::vec4(-scene.cameraForward, 0.0f)
                                                       : glm::vec4(scene.cameraPosition, 1.0f);
            glUniform4fv(hullProgram_->uniform("uToEye"), 1, glm::value_ptr(toEye));
            // Hulls have a cursor of their own, so `instance` is not disturbed.
            std::size_t hull = firstHull;
            drawMeshes(scene.outlines, hull, engine, true);
            meshProgram_->use();
            meshProgramInUse_ = meshProgram_.get();
        };
        // With a stencil the outlined meshes go first and mark their pixels: the shadows
        // under them then fail the depth test and the hulls inside them the stencil test,
        // before any shading. Without one the hulls go first and the meshes cover their
        // inner part; the picture is the same.
        GLint stencilBits = 0;
        // Asked each frame, because the answer belongs to the framebuffer bound now, which may be
        // the multisampled target.
        glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
        const bool marked = stencilBits > 0;
        if (marked) {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_ALWAYS, 1, 0xff);
            // Only fragments that also pass the depth test write 1, so hidden parts of an outlined
            // mesh leave no mark.
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        } else {
            drawShadows();
            drawHulls();
        }
        // Without a stencil the shadows and hulls have just turned depth writes off, and outlined
        // meshes need them.
        glDepthMask(GL_TRUE);
        instance = firstOutlined;
        drawMeshes(scene.outlined, instance, engine);
        if (marked) {
            // The stencil operation still replaces, so shadows drawn with the test on would mark
            // their pixels and cut holes in the hulls.
            glDisable(GL_STENCIL_TEST);
            drawShadows();
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_NOTEQUAL, 1, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            drawHulls();
            glDisable(GL_STENCIL_TEST);
        }

        // See-through meshes are hidden by what stands in front but write no depth, so they do not
        // hide one another. `instance` already stands at their first one, just past the outlined
        // meshes.
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        drawMeshes(scene.seeThrough, instance, engine);

        glDisable(GL_CULL_FACE);
        drawQuads(particleRanges, viewProjection, *softDiscProgram_);
        drawQuads(labelRanges, viewProjection, *quadProgram_);
        // Restores what the next clear and the canvases rely on: depth writes on, no depth test,
        // and GL's default winding.
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
        glFrontFace(GL_CCW);
    }

    glEnable(GL_BLEND);
    // One unit is one pixel, with the origin at the bottom left. Without a depth test, later quads
    // cover earlier ones.
    drawQuads(uiRanges, glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f), *quadProgram_);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Gives four bytes per pixel, rows from the bottom: pixel (x, y) starts at (y * width + x) * 4. It
// reads the framebuffer bound for reading, so call it after draw(), once samples are resolved.
std::vector<std::uint8_t> GlRenderer::readPixels(int width, int height) const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace platform
