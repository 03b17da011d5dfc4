#pragma once
// Mesh data as plain values and the library that names them. Content builds meshes at
// start-up and adds them by name; a MeshRenderer names the mesh it draws, and the
// renderer uploads each mesh once per revision. Nothing here touches a GPU.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine_service.hpp"

namespace platform {

class Engine;

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// A range of the index list drawn with one material: sub-mesh i uses
// MeshRenderer::materials[i], the last material repeating when there are fewer.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Triangles wind counter-clockwise seen from outside, in the scene's axes (x right, y up,
// z forward).
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;
};

// Why a mesh cannot be drawn (an index past the vertices, a sub-mesh past the indices, a
// range that is not whole triangles), or empty when it can.
std::string meshProblem(const Mesh& mesh);

// What else the library knows of a mesh, by name: a coarser mesh of the same shape drawn
// in its place where it is small on the screen (a board seen from far away), and the shell
// an outline around it is drawn from, a mesh of a few triangles with the same outline, so
// that an outline costs little beside the mesh it surrounds.
struct MeshDetail {
    // Drawn instead where one unit of the mesh's own space spans fewer than
    // `coarserBelow` pixels of the screen; empty for none.
    std::string coarser;
    float coarserBelow = 0.0f;
    // Outline hulls are grown from this mesh; empty: from the mesh itself.
    std::string shell;
    // Once the coarser mesh stands in for an object, the mesh comes back only where a unit
    // spans at least this many pixels (when above `coarserBelow`): an object moving along
    // the line, or shaking on it, keeps one model rather than flipping every frame.
    float finerAbove = 0.0f;
};

class MeshLibrary : public EngineService {
  public:
    explicit MeshLibrary(Engine&) {}

    // Adds or replaces a mesh; replacing bumps its revision. A mesh without sub-meshes
    // gets one covering all its indices. A mesh that cannot be drawn is refused with an
    // error line and the previous one (if any) stays.
    void add(const std::string& name, Mesh mesh);
    const Mesh* find(const std::string& name) const;
    // Changes whenever the mesh of that name is replaced, and differs from every other
    // mesh's of any library in the process (a renderer may outlive an engine); 0 for an
    // unknown name.
    std::uint64_t revision(const std::string& name) const;
    // The mesh a renderer is asked to draw: as find, but an unknown name logs one warning
    // the first time it is asked for.
    const Mesh* use(const std::string& name);

    // Says how a mesh is drawn small and outlined (it may be added before or after).
    void setDetail(const std::string& name, MeshDetail detail);
    // What was said; null for a mesh without.
    const MeshDetail* detail(const std::string& name) const;

  private:
    struct Entry {
        Mesh mesh;
        std::uint64_t revision = 0;
    };
    std::map<std::string, Entry, std::less<>> meshes_;
    std::map<std::string, MeshDetail, std::less<>> details_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace platform
