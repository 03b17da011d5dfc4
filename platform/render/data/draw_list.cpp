/*
 * Turns the engine's object tree into the lists one frame is drawn from. collectScene() takes the
 * pose and projection from the main camera, hands them to a Collector, lets it visit the root
 * objects and then has it finish. The order matters: visiting needs the view for distances and
 * mesh detail, while finishing sorts, merges and shifts what the whole walk has gathered. Solid
 * meshes are grouped into batches as they are met, see-through ones are held back until they can
 * be sorted by distance. Without a camera just the canvases are kept.
 */
#include "platform/render/data/draw_list.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/data/camera.hpp"
#include "platform/render/data/mesh.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"

namespace platform {
namespace {

// Where nothing in the scene says otherwise, the light comes from above, a little from
// the right and from the camera's side.
const glm::vec3 kDefaultToLight = glm::normalize(glm::vec3(0.3f, 1.0f, -0.4f));

// An outline in force for the object being visited and its descendants; the width is already
// scaled to the viewport.
struct ActiveOutline {
    glm::vec4 color;
    float width;
};

using BatchKey = std::tuple<const Mesh*, int, std::string, bool>;
// A chain of coarser meshes is followed this far at most (a chain that loops stops).
constexpr int kMaxCoarserSteps = 4;
using HullKey = std::tuple<const Mesh*, float>;

// An axis that points straight up or down has no direction left on the ground, and dividing by its
// length would fail, so the fallback steps in.
glm::vec3 flatAxis(glm::vec3 axis, glm::vec3 fallback) {
    axis.y = 0.0f;
    const float length = glm::length(axis);
    return length > 1e-6f ? axis / length : fallback;
}

// The batch starts without instances. Callers add one at once, and finish() relies on that when it
// reads instances[0].
MeshBatch batchOf(const Mesh& mesh, const std::string& name, int subMesh,
                  const std::string& texture, bool mirrored) {
    MeshBatch b;
    b.mesh = &mesh;
    b.meshName = name;
    b.subMesh = subMesh;
    b.texture = texture;
    b.mirrored = mirrored;
    return b;
}

// Serves a single collection: it writes into the caller's list and keeps beside it what can be
// settled only after the walk. look() comes first if there is a camera, then visit() for the
// roots, then finish() once.
class Collector {
  public:
    Collector(Engine& engine, SceneDrawList& out, glm::ivec2 viewport)
        : library_(engine.service<MeshLibrary>()),
          out_(out),
          now_(engine.time().time),
          outlineScale_(static_cast<float>(viewport.y) / kOutlineReferenceHeight),
          halfHeight_(0.5f * static_cast<float>(viewport.y)) {}

    void visit(const GameObject& object, const glm::mat4& parentWorld, bool underCanvas) {
        // Returns before the children are reached, so an inactive object hides its whole subtree.
        if (!object.activeSelf()) return;
        const glm::mat4 world = parentWorld * object.transform.localMatrix();
        const std::size_t outlinesBefore = outlines_.size();
        // Outlines are gathered in a pass of their own, so that a mesh gets its object's outline
        // even when the Outline component comes after it.
        for (const auto& owned : object.components()) {
            const Component* c = owned.get();
            if (c->isDestroyed() || !c->enabled()) continue;
            if (const auto* outline = dynamic_cast<const Outline*>(c)) {
                if (outline->on && outline->color.a > 0.0f && outline->width > 0.0f) {
                    // At half the reference height a width of 3 becomes 1.5, and a width of 1 is
                    // held at 1 instead of fading to 0.5.
                    outlines_.push_back(
                        {outline->color, std::max(1.0f, outline->width * outlineScale_)});
                }
            }
        }
        for (const auto& owned : object.components()) {
            const Component* c = owned.get();
            if (c->isDestroyed() || !c->enabled()) continue;
            if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
                addMesh(*mesh, world);
            } else if (const auto* shadow = dynamic_cast<const BlobShadow*>(c)) {
                addShadow(*shadow, world);
            } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(c)) {
                appendParticles(*effect, now_, out_.particles);
            } else if (const auto* label = dynamic_cast<const TextLabel*>(c)) {
                if (!underCanvas && !label->text.empty()) {
                    // Placed at the object's origin and sized by the length of its world y axis,
                    // so the scale of the parents counts too.
                    out_.labels.push_back(
                        {label, glm::vec3(world[3]), kWorldLabelUnit * glm::length(world[1])});
                }
            } else if (const auto* canvas = dynamic_cast<const Canvas*>(c)) {
                if (!underCanvas) canvases_.push_back(canvas);
                // Holds for the components that follow and is passed down to the children: their
                // labels are not listed as world labels, nor their canvases as separate ones.
                underCanvas = true;
            } else if (const auto* light = dynamic_cast<const DirectionalLight*>(c)) {
                // The first enabled light in the order of the walk decides; later ones are
                // ignored.
                if (!lit_) {
                    lit_ = true;
                    const glm::vec3 forward(world[2]);
                    if (glm::length(forward) > 1e-6f) out_.toLight = -glm::normalize(forward);
                    out_.lightColor = light->color * light->intensity;
                    out_.ambient = light->ambient;
                }
            }
        }
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            visit(*object.child(i), world, underCanvas);
        }
        // Drops the outlines this object added, so that they reach its children but not its
        // siblings.
        outlines_.resize(outlinesBefore);
    }

    void finish() {
        // The widest come first. The width is part of HullKey, so the first instance speaks for
        // its whole batch. Sorting makes the positions stored in hulls_ stale, so no mesh may be
        // added afterwards.
        std::stable_sort(out_.outlines.begin(), out_.outlines.end(),
                         [](const MeshBatch& a, const MeshBatch& b) {
                             return a.instances[0].outlineWidth > b.instances[0].outlineWidth;
                         });
        // Far to near, and neighbours of one kind in one batch.
        std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        // Just neighbours are merged: kinds A, A, B, A end as three batches, since pulling the
        // last A forward would break the far-to-near order.
        for (auto& [distance, batch] : seeThrough_) {
            MeshBatch* last = out_.seeThrough.empty() ? nullptr : &out_.seeThrough.back();
            if (last && last->mesh == batch.mesh && last->subMesh == batch.subMesh &&
                last->texture == batch.texture && last->mirrored == batch.mirrored) {
                last->instances.push_back(batch.instances[0]);
            } else {
                out_.seeThrough.push_back(std::move(batch));
            }
        }
        std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
            return a->sortOrder < b->sortOrder;
        });
        out_.canvases = canvases_;
        if (!lit_) out_.toLight = kDefaultToLight;
        // Shadows fall away from the light, a light from straight above (or below) aside.
        if (out_.toLight.y > 0.05f) {
            // The shift for one unit of caster height. With toLight (0.6, 0.8, 0) it is -0.75
            // along x, so a caster height of 2 moves the shadow by 1.5. The limit of 0.05 keeps a
            // low light from throwing it further than about 20 times the height.
            const glm::vec3 away(-out_.toLight.x / out_.toLight.y, 0.0f,
                                 -out_.toLight.z / out_.toLight.y);
            // casterHeights_ runs parallel to out_.shadows, which is why neither may be reordered
            // before this.
            for (std::size_t i = 0; i < out_.shadows.size(); ++i) {
                out_.shadows[i].center += away * casterHeights_[i];
            }
        }
    }

    void look(const glm::mat4& viewMatrix, const glm::mat4& projection, bool orthographic) {
        view = viewMatrix;
        // For a perspective view projection[1][1] is 1 / tan(half the field of view): at 60
        // degrees and 1080 pixels of height, 540 * 1.732 gives about 935 pixels per unit at
        // distance 1. With an orthographic size of 5 it is 540 / 5 = 108 at whatever distance.
        pixelsPerUnit_ = halfHeight_ * projection[1][1];
        orthographic_ = orthographic;
    }

    glm::mat4 view{1.0f};

  private:
    // Screen pixels that one unit of an object's own space spans where it stands.
    float pixelsPerUnit(const glm::mat4& world, float determinant) const {
        // The cube root of the volume scale gives one mean factor for uneven scaling: 1, 2 and 4
        // along the axes count as 2.
        const float scale = std::cbrt(std::abs(determinant));
        if (orthographic_) return pixelsPerUnit_ * scale;
        const float distance = -(view * world[3]).z;
        // At or behind the camera plane there is no useful distance; the huge result keeps the
        // finer mesh.
        return distance > 1e-6f ? pixelsPerUnit_ * scale / distance : pixelsPerUnit_ * 1e6f;
    }

    void addMesh(const MeshRenderer& renderer, const glm::mat4& world) {
        if (!renderer.visible) return;
        const Mesh* mesh = library_.use(renderer.mesh);
        if (!mesh) return;
        // A mesh scaled to nothing (an icon before it pops up) shows nothing.
        const float determinant = glm::determinant(glm::mat3(world));
        // A mesh flattened to zero along a single axis has no determinant either and is left out
        // as well.
        if (std::abs(determinant) < 1e-12f) return;
        // A negative determinant means the triangles' winding is flipped, so mirrored instances
        // get batches of their own.
        const bool mirrored = determinant < 0.0f;
        const bool outlined = !outlines_.empty();
        // Small on the screen, a coarser mesh stands in (and may have a coarser one still).
        const std::string* name = &renderer.mesh;
        const float pixels = pixelsPerUnit(world, determinant);
        int hop = 0;
        for (; hop < kMaxCoarserSteps; ++hop) {
            const MeshDetail* detail = library_.detail(*name);
            if (!detail || detail->coarser.empty()) break;
            // Drawn coarser than this step last frame, it stays so up to the margin.
            const float below = renderer.drawnCoarser > hop
                                    ? std::max(detail->coarserBelow, detail->finerAbove)
                                    : detail->coarserBelow;
            // With coarserBelow 40 and finerAbove 50, a size of 45 pixels keeps whichever mesh was
            // drawn last, so an object hovering near the limit does not flicker between two.
            if (!(pixels < below)) break;
            const Mesh* coarser = library_.use(detail->coarser);
            // When the coarser mesh cannot be had, the last one found is drawn.
            if (!coarser) break;
            name = &detail->coarser;
            mesh = coarser;
        }
        // Remembered on the component for the margin test of the next collection, hence written
        // although the renderer is const here.
        renderer.drawnCoarser = hop;
        if (outlined) {
            const std::string* shellName = name;
            const Mesh* shell = mesh;
            // The shell is looked up for the mesh chosen above, not for the renderer's own; if
            // there is none, the drawn mesh serves as its own hull.
            if (const MeshDetail* detail = library_.detail(*name);
                detail && !detail->shell.empty()) {
                if (const Mesh* found = library_.use(detail->shell)) {
                    shellName = &detail->shell;
                    shell = found;
                }
            }
            for (const ActiveOutline& o : outlines_) {
                // One hull covers the whole mesh: sub-mesh -1, no texture, mirrored or not. Colour
                // is kept per instance, so differently coloured outlines of one width share a
                // batch.
                MeshBatch& hull = batch(out_.outlines, hulls_, HullKey{shell, o.width},
                                        [&] { return batchOf(*shell, *shellName, -1, {}, false); });
                hull.instances.push_back({world, o.color, o.width});
            }
        }
        static const Material kPlain;
        for (std::size_t i = 0; i < mesh->subMeshes.size(); ++i) {
            // The last material serves for the remaining sub-meshes: with two materials, four
            // sub-meshes use 0, 1, 1, 1.
            const Material& material =
                renderer.materials.empty()
                    ? kPlain
                    : renderer.materials[std::min(i, renderer.materials.size() - 1)];
            const int sub = static_cast<int>(i);
            if (material.color.a < 1.0f) {
                if (material.color.a <= 0.0f) continue;
                // Measured to the object's origin, so its see-through sub-meshes tie and the
                // stable sort keeps them in their order.
                const float distance = -(view * world[3]).z;
                MeshBatch single = batchOf(*mesh, *name, sub, material.texture, mirrored);
                single.instances.push_back({world, material.color, 0.0f});
                seeThrough_.emplace_back(distance, std::move(single));
                continue;
            }
            // List and index must be picked as a pair, since an index holds positions in its own
            // list.
            auto& list = outlined ? out_.outlined : out_.solid;
            auto& index = outlined ? outlinedIndex_ : solidIndex_;
            MeshBatch& b = batch(list, index, BatchKey{mesh, sub, material.texture, mirrored}, [&] {
                return batchOf(*mesh, *name, sub, material.texture, mirrored);
            });
            b.instances.push_back({world, material.color, 0.0f});
        }
    }

    void addShadow(const BlobShadow& shadow, const glm::mat4& world) {
        const glm::vec3 position(world[3]);
        const float height = position.y - shadow.groundHeight;
        float opacity = shadow.opacity;
        if (shadow.fadeHeight > 0.0f) {
            // With a fadeHeight of 4, an object 1 above the ground keeps 0.75 of the opacity and
            // at 4 the shadow is gone. Below the ground the factor stays 1.
            opacity *= std::clamp(1.0f - height / shadow.fadeHeight, 0.0f, 1.0f);
        }
        if (opacity <= 0.0f) return;
        const glm::vec3 x = flatAxis(glm::vec3(world[0]), {1, 0, 0});
        // The fallback is x turned a quarter about the vertical, so the shadow keeps an area when
        // the object's z axis stands upright.
        const glm::vec3 z = flatAxis(glm::vec3(world[2]), {-x.z, 0, x.x});
        ShadowInstance s;
        // Just above the ground, so the ground does not hide it.
        s.center = {position.x, shadow.groundHeight + 0.01f, position.z};
        // The length is taken before flattening, so tilting the object does not shrink its shadow.
        s.halfX = x * (0.5f * shadow.size.x * glm::length(glm::vec3(world[0])));
        s.halfZ = z * (0.5f * shadow.size.y * glm::length(glm::vec3(world[2])));
        s.opacity = opacity;
        out_.shadows.push_back(s);
        casterHeights_.push_back(shadow.casterHeight);
    }

    template <class Key, class Make>
    MeshBatch& batch(std::vector<MeshBatch>& list, std::map<Key, std::size_t>& index,
                     const Key& key, Make make) {
        // list.size() is the place the push_back below will fill when the key is new. Positions
        // are stored because the vector may move its batches as it grows; for the same reason the
        // returned reference holds only until the next batch is added.
        auto [it, added] = index.try_emplace(key, list.size());
        if (added) list.push_back(make());
        return list[it->second];
    }

    MeshLibrary& library_;
    SceneDrawList& out_;
    double now_;
    float outlineScale_;
    float halfHeight_;
    float pixelsPerUnit_ = 1.0f;  // at one unit from the camera
    bool orthographic_ = false;
    bool lit_ = false;
    std::vector<ActiveOutline> outlines_;
    std::map<BatchKey, std::size_t> solidIndex_, outlinedIndex_;
    std::map<HullKey, std::size_t> hulls_;
    // Distance and a batch of exactly one instance, until finish() sorts and merges them.
    std::vector<std::pair<float, MeshBatch>> seeThrough_;
    std::vector<const Canvas*> canvases_;
    std::vector<float> casterHeights_;  // of out_.shadows, until the light is known
};

}  // namespace

// The result points to meshes, labels and canvases it does not own, so it is good only while those
// stay in place.
SceneDrawList collectScene(Engine& engine, glm::ivec2 viewport) {
    SceneDrawList out;
    Collector collector(engine, out, viewport);
    if (const Camera* camera = Camera::main(engine)) {
        out.hasCamera = true;
        const float aspect =
            viewport.y > 0 ? static_cast<float>(viewport.x) / static_cast<float>(viewport.y) : 1;
        out.view = camera->viewMatrix();
        out.projection = camera->projectionMatrix(aspect);
        out.cameraRight = camera->transform().right();
        out.cameraUp = camera->transform().up();
        out.cameraForward = camera->transform().forward();
        out.cameraPosition = camera->transform().position();
        out.orthographic = camera->orthographic;
        out.background = camera->backgroundColor;
        collector.look(out.view, out.projection, out.orthographic);
    }
    for (std::size_t i = 0; i < engine.rootCount(); ++i) {
        collector.visit(*engine.root(i), glm::mat4(1.0f), false);
    }
    collector.finish();
    if (!out.hasCamera) {
        // Nothing of the world is seen; the canvases still are.
        std::vector<const Canvas*> canvases = std::move(out.canvases);
        // The collector still refers to out, but its work is done, so resetting the list here
        // disturbs nothing.
        out = SceneDrawList{};
        out.canvases = std::move(canvases);
    }
    return out;
}

}  // namespace platform
