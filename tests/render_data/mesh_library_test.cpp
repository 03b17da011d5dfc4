// The mesh library: meshes by name with a revision that changes on replacement, meshes
// that cannot be drawn refused, and one warning per unknown name asked for.

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/render/data/mesh.hpp"

using namespace platform;

namespace {

// Runs the library on one small valid triangle, which tests add as it is, enlarge or spoil.
// Lookups and revisions are compared before and after each add, so both a replacement and a
// refusal show in what the library returns. Where messages matter, a log capture is opened just
// before the calls under test, and it sees only their lines.
Mesh triangle() {
    Mesh m;
    m.vertices = {{{0, 0, 0}, {0, 1, 0}, {0, 0}},
                  {{1, 0, 0}, {0, 1, 0}, {1, 0}},
                  {{0, 0, 1}, {0, 1, 0}, {0, 1}}};
    // This order winds the triangle to agree with its normals: +z cross +x is +y.
    m.indices = {0, 2, 1};
    return m;
}

TEST(MeshLibrary, ReplacingAMeshChangesItsRevisionOnly) {
    Engine engine;
    MeshLibrary& library = engine.service<MeshLibrary>();
    EXPECT_EQ(library.find("car"), nullptr);
    // Revision 0 means that the name holds no mesh, so a stored one must have another value.
    EXPECT_EQ(library.revision("car"), 0u);

    library.add("car", triangle());
    library.add("tile", triangle());
    const std::uint64_t first = library.revision("car");
    const std::uint64_t tile = library.revision("tile");
    EXPECT_NE(first, 0u);

    Mesh bigger = triangle();
    bigger.vertices.push_back({{1, 0, 1}, {0, 1, 0}, {1, 1}});
    // The new vertex has index 3, which makes this second triangle valid and brings the indices to
    // 6.
    bigger.indices.insert(bigger.indices.end(), {1, 2, 3});
    library.add("car", bigger);
    EXPECT_NE(library.revision("car"), first);
    EXPECT_EQ(library.revision("tile"), tile);
    ASSERT_NE(library.find("car"), nullptr);
    EXPECT_EQ(library.find("car")->vertices.size(), 4u);
    // Without sub-meshes the whole index list is one.
    ASSERT_EQ(library.find("car")->subMeshes.size(), 1u);
    EXPECT_EQ(library.find("car")->subMeshes[0].indexCount, 6u);
}

TEST(MeshLibrary, RefusesMeshesThatCannotBeDrawnAndKeepsThePreviousOne) {
    struct Case {
        const char* what;
        // Receives a valid mesh of 3 vertices and 3 indices and breaks it in one way.
        void (*spoil)(Mesh&);
        const char* problem;
    };
    const Case cases[] = {
        {"index past the vertices", [](Mesh& m) { m.indices[1] = 3; },
         "index 1 names vertex 3 of 3"},
        {"sub-mesh past the indices",
         [](Mesh& m) {
             m.subMeshes = {{0, 6}};
         },
         "sub-mesh 0 ends at index 6 of 3"},
        {"sub-mesh range overflowing 32 bits",
         [](Mesh& m) {
             // The end has to be summed in more than 32 bits: 4294967295 + 3 is 4294967298, but
             // would wrap to 2 and pass as lying within 3 indices.
             m.subMeshes = {{0xFFFFFFFFu, 3}};
         },
         "sub-mesh 0 ends at index 4294967298 of 3"},
        {"partial triangle",
         [](Mesh& m) {
             // The range ends at 2 and so lies within the 3 indices; only its length, not a
             // multiple of three, is wrong.
             m.subMeshes = {{0, 2}};
         },
         "sub-mesh 0 is not whole triangles"},
        {"partial triangle without sub-meshes", [](Mesh& m) { m.indices.push_back(0); },
         "the indices are not whole triangles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine per case keeps one case's meshes and revisions out of the next.
        Engine engine;
        MeshLibrary& library = engine.service<MeshLibrary>();
        library.add("car", triangle());
        const std::uint64_t revision = library.revision("car");
        Mesh bad = triangle();
        c.spoil(bad);
        // Opened after the valid add, so the single line expected below comes from the refused
        // one.
        LogCapture log;
        library.add("car", bad);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find(std::string("mesh \"car\" refused: ") + c.problem),
                  std::string::npos)
            << log.lines()[0].text;
        // An unchanged revision tells its users that nothing was replaced, and the old indices
        // must still be there.
        EXPECT_EQ(library.revision("car"), revision);
        EXPECT_EQ(library.find("car")->indices, triangle().indices);
    }
}

TEST(MeshLibrary, AnUnknownMeshIsWarnedAboutOncePerName) {
    Engine engine;
    MeshLibrary& library = engine.service<MeshLibrary>();
    LogCapture log;
    // Six requests for two names must leave two warnings, one for each name.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(library.use("wheel"), nullptr);
        EXPECT_EQ(library.use("door"), nullptr);
    }
    EXPECT_EQ(log.count("no mesh \"wheel\": drawn as nothing"), 1);
    EXPECT_EQ(log.count("no mesh \"door\": drawn as nothing"), 1);
    // Having been warned about does not mark a name as missing for good: once added, the mesh is
    // found.
    library.add("wheel", triangle());
    EXPECT_NE(library.use("wheel"), nullptr);
}

}  // namespace
