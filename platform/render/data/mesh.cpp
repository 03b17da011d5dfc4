/*
 * Checks meshes on their way into a store keyed by name and answers lookups from it. A mesh
 * reaches the store only after meshProblem finds nothing wrong, so drawing code can rely on its
 * index ranges. Details sit in a map of their own, and neither map is checked against the other.
 */
#include "platform/render/data/mesh.hpp"

#include "platform/core/log.hpp"

namespace platform {
namespace {
// Counting starts at 1, which leaves 0 free to mean an unknown name.
std::uint64_t nextRevision() {
    static std::uint64_t last = 0;
    return ++last;
}
}  // namespace

std::string meshProblem(const Mesh& mesh) {
    const std::size_t vertexCount = mesh.vertices.size();
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        if (mesh.indices[i] >= vertexCount) {
            return "index " + std::to_string(i) + " names vertex " +
                   std::to_string(mesh.indices[i]) + " of " + std::to_string(vertexCount);
        }
    }
    for (std::size_t i = 0; i < mesh.subMeshes.size(); ++i) {
        const SubMesh& s = mesh.subMeshes[i];
        // Summed in 64 bits: firstIndex 4294967295 with indexCount 3 would wrap to 2 in 32 bits
        // and pass the check.
        const std::uint64_t end = std::uint64_t{s.firstIndex} + s.indexCount;
        if (end > mesh.indices.size()) {
            return "sub-mesh " + std::to_string(i) + " ends at index " + std::to_string(end) +
                   " of " + std::to_string(mesh.indices.size());
        }
        if (s.indexCount % 3 != 0) {
            return "sub-mesh " + std::to_string(i) + " is not whole triangles";
        }
    }
    // Matters because add turns such a list into one sub-mesh.
    if (mesh.subMeshes.empty() && mesh.indices.size() % 3 != 0) {
        return "the indices are not whole triangles";
    }
    return {};
}

void MeshLibrary::add(const std::string& name, Mesh mesh) {
    if (std::string problem = meshProblem(mesh); !problem.empty()) {
        log::error("mesh \"" + name + "\" refused: " + problem);
        return;
    }
    if (mesh.subMeshes.empty()) {
        mesh.subMeshes.push_back({0, static_cast<std::uint32_t>(mesh.indices.size())});
    }
    // Replacing reuses the map node, so pointers from find stay valid but then show the new mesh.
    Entry& entry = meshes_[name];
    entry.mesh = std::move(mesh);
    entry.revision = nextRevision();
}

const Mesh* MeshLibrary::find(const std::string& name) const {
    auto it = meshes_.find(name);
    return it == meshes_.end() ? nullptr : &it->second.mesh;
}

std::uint64_t MeshLibrary::revision(const std::string& name) const {
    auto it = meshes_.find(name);
    return it == meshes_.end() ? 0 : it->second.revision;
}

const Mesh* MeshLibrary::use(const std::string& name) {
    const Mesh* mesh = find(name);
    // The name is recorded only when the lookup fails; insert reports true just the first time.
    if (!mesh && warned_.insert(name).second) {
        log::warning("no mesh \"" + name + "\": drawn as nothing");
    }
    return mesh;
}

void MeshLibrary::setDetail(const std::string& name, MeshDetail detail) {
    // Replaces an earlier detail whole; fields are not merged.
    details_[name] = std::move(detail);
}

const MeshDetail* MeshLibrary::detail(const std::string& name) const {
    auto it = details_.find(name);
    return it == details_.end() ? nullptr : &it->second;
}

}  // namespace platform
