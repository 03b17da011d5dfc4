#pragma once
// The meshes of the MeshLibrary on the GPU: each is uploaded when first drawn and again
// only when its revision changes. Each vertex also carries the direction outline hulls
// grow along, the same for all vertices at one place.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/render/data/mesh.hpp"

namespace platform {

struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    std::uint64_t revision = 0;
    std::vector<SubMesh> subMeshes;
    std::uint32_t indexCount = 0;
};

// Per-vertex data as uploaded: position, normal, uv, growth direction.
std::vector<float> interleavedVertices(const Mesh& mesh);

class GlMeshCache {
  public:
    // Vertex arrays read instance inputs from this buffer.
    explicit GlMeshCache(unsigned instanceBuffer) : instanceBuffer_(instanceBuffer) {}
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    const GpuMesh& get(const std::string& name, const Mesh& mesh, std::uint64_t revision);
    // Uploads so far (a figure for tests: one per mesh and revision).
    int uploads() const { return uploads_; }

  private:
    unsigned instanceBuffer_;
    std::map<std::string, GpuMesh, std::less<>> meshes_;
    int uploads_ = 0;
};

}  // namespace platform
