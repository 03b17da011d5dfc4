#include "platform/render/gl/gl_mesh_cache.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/render/gl/gl_shaders.hpp"

namespace platform {
namespace {

constexpr int kFloatsPerVertex = 11;

// Vertices closer than this share a place.
std::tuple<long, long, long> placeOf(glm::vec3 p) {
    constexpr float kGrid = 1e4f;
    return {std::lround(p.x * kGrid), std::lround(p.y * kGrid), std::lround(p.z * kGrid)};
}

// Where a hull vertex goes: along the mean of the normals that meet at its place, far
// enough that every face there moves out by the whole width (a cube's corner goes by
// (1, 1, 1)), but no further than three widths at a sharp point.
glm::vec3 growthDirection(const std::vector<glm::vec3>& normals, glm::vec3 own) {
    glm::vec3 sum(0.0f);
    for (const glm::vec3& n : normals) sum += n;
    if (glm::length(sum) < 1e-6f) return own;
    const glm::vec3 mean = glm::normalize(sum);
    float least = 1.0f;
    for (const glm::vec3& n : normals) least = std::min(least, glm::dot(mean, glm::normalize(n)));
    return mean / std::max(least, 1.0f / 3.0f);
}

}  // namespace

std::vector<float> interleavedVertices(const Mesh& mesh) {
    // Each distinct normal counts once per place, so a corner where three faces meet leans
    // equally to all three however many triangles each face has there.
    std::map<std::tuple<long, long, long>, std::vector<glm::vec3>> normalsAt;
    for (const MeshVertex& v : mesh.vertices) {
        auto& normals = normalsAt[placeOf(v.position)];
        bool known = false;
        for (const glm::vec3& n : normals) known = known || glm::length(n - v.normal) < 1e-3f;
        if (!known) normals.push_back(v.normal);
    }
    std::vector<float> out;
    out.reserve(mesh.vertices.size() * kFloatsPerVertex);
    for (const MeshVertex& v : mesh.vertices) {
        const glm::vec3 hull = growthDirection(normalsAt[placeOf(v.position)], v.normal);
        out.insert(out.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                               v.normal.z, v.uv.x, v.uv.y, hull.x, hull.y, hull.z});
    }
    return out;
}

GlMeshCache::~GlMeshCache() {
    for (auto& [name, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vertexArray);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
}

const GpuMesh& GlMeshCache::get(const std::string& name, const Mesh& mesh, std::uint64_t revision) {
    auto [it, added] = meshes_.try_emplace(name);
    GpuMesh& m = it->second;
    if (!added && m.revision == revision) return m;
    if (added) {
        glGenVertexArrays(1, &m.vertexArray);
        glGenBuffers(1, &m.vertexBuffer);
        glGenBuffers(1, &m.indexBuffer);
        glBindVertexArray(m.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        auto attribute = [&](int location, int size, int offset) {
            glEnableVertexAttribArray(static_cast<GLuint>(location));
            glVertexAttribPointer(static_cast<GLuint>(location), size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offset * sizeof(float)));
        };
        attribute(shaders::kPosition, 3, 0);
        attribute(shaders::kNormal, 3, 3);
        attribute(shaders::kUv, 2, 6);
        attribute(shaders::kHullNormal, 3, 8);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
        // The instance inputs are pointed into the instance buffer at each draw.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        for (int location = shaders::kModel; location <= shaders::kWidth; ++location) {
            glEnableVertexAttribArray(static_cast<GLuint>(location));
            glVertexAttribDivisor(static_cast<GLuint>(location), 1);
        }
        glBindVertexArray(0);
    }
    const std::vector<float> vertices = interleavedVertices(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindVertexArray(m.vertexArray);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    m.revision = revision;
    m.subMeshes = mesh.subMeshes;
    m.indexCount = static_cast<std::uint32_t>(mesh.indices.size());
    ++uploads_;
    return m;
}

}  // namespace platform
