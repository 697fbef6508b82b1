// Reading glTF binary models: a small file read the way a modelling
// program writes it comes out in the engine's frame, and every kind of broken
// file gives one line naming it and what is wrong, never a crash.

#include "platform/render/model_loader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace ts {
namespace {

using Json = nlohmann::json;

// Wraps a glTF document and its data as a GLB file: a 12-byte header, then a JSON chunk and, if
// there is data, a BIN chunk, each behind 8 bytes of length and type. Chunks must end on a
// multiple of four, so the text is padded with spaces, which JSON ignores, and the data with
// zeros. With no data the BIN chunk is left out altogether.
std::vector<uint8_t> Glb(const Json& doc, const std::vector<uint8_t>& bin) {
  std::string text = doc.dump();
  while (text.size() % 4) text += ' ';
  std::vector<uint8_t> blob = bin;
  while (blob.size() % 4) blob.push_back(0);
  std::vector<uint8_t> out;
  // Writes the lowest byte first, as GLB wants, whatever the byte order of the machine running the
  // test.
  auto word = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  // Counted after the padding, since the lengths in the file include it.
  const uint32_t total =
      static_cast<uint32_t>(12 + 8 + text.size() + (blob.empty() ? 0 : 8 + blob.size()));
  out.insert(out.end(), {'g', 'l', 'T', 'F'});
  word(2);
  word(total);
  word(static_cast<uint32_t>(text.size()));
  out.insert(out.end(), {'J', 'S', 'O', 'N'});
  out.insert(out.end(), text.begin(), text.end());
  if (!blob.empty()) {
    word(static_cast<uint32_t>(blob.size()));
    out.insert(out.end(), {'B', 'I', 'N', 0});
    out.insert(out.end(), blob.begin(), blob.end());
  }
  return out;
}

// Appends the value's bytes as they lie in memory, so the data comes out as glTF's little-endian
// only on a little-endian machine. The type given decides how many bytes go in, so callers name it
// outright.
template <class T>
void Put(std::vector<uint8_t>& bin, T v) {
  uint8_t b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  bin.insert(bin.end(), b, b + sizeof(T));
}

// One triangle facing the front (+z, wound counter-clockwise seen from
// there) on the model's left (+x in glTF), in a node moved up a metre:
// floats, or 16-bit millimetres scaled back by the node.
struct Triangle {
  Json doc;
  std::vector<uint8_t> bin;
};

// Builds the document and the data to match: positions first, then three 16-bit indices, each in
// its own buffer view. As floats the positions take 36 bytes and the whole 42; as millimetres 24
// and 30. Both forms describe the same triangle, so one set of expectations serves for both.
Triangle OneTriangle(bool millimetres = false) {
  Triangle t;
  const float corners[3][3] = {{1, 0, 0}, {2, 0, 0}, {1, 1, 0}};
  for (const auto& c : corners) {
    for (float v : c) {
      if (millimetres)
        Put<int16_t>(t.bin, static_cast<int16_t>(v * 1000));
      else
        Put<float>(t.bin, v);
    }
    // Three 16-bit numbers make 6 bytes, but glTF wants each vertex to start on a multiple of
    // four; the byteStride of 8 set below has to agree with this.
    if (millimetres) Put<uint16_t>(t.bin, 0);  // each position padded to 8 bytes
  }
  // Both the length of the positions' view and the offset where the indices begin, so it must be
  // taken before any index is appended.
  const size_t positions = t.bin.size();
  for (uint16_t i : {0, 1, 2}) Put<uint16_t>(t.bin, i);
  Json node = {{"name", "Body"}, {"mesh", 0}, {"translation", {0, 1, 0}}};
  if (millimetres) {
    // Undoes the thousandfold of the stored numbers: a corner at 2 m is kept as 2000 and comes
    // back as 2.
    node["scale"] = {0.001, 0.001, 0.001};
    node["translation"] = {0, 1, 0};
  }
  // In this JSON library a brace list made up only of pairs that start with a string becomes an
  // object and any other an array, so the extra braces round a lone mesh or material make an array
  // of one. The buffer's length is rounded up to match Glb's padding: 42 bytes give 44, and the
  // outer remainder keeps an already whole length from growing by four.
  t.doc = {
      {"asset", {{"version", "2.0"}}},
      {"scene", 0},
      {"scenes", {{{"nodes", {0}}}}},
      {"nodes", {node}},
      {"meshes",
       {{{"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}, {"material", 0}}}}}}},
      {"materials",
       {{{"name", "paint"},
         {"pbrMetallicRoughness",
          {{"baseColorFactor", {0.5, 0.25, 1, 1}}, {"roughnessFactor", 0.25}}}}}},
      {"accessors",
       {{{"bufferView", 0},
         {"componentType", millimetres ? 5122 : 5126},
         {"count", 3},
         {"type", "VEC3"}},
        {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
      {"bufferViews",
       {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", positions}},
        {{"buffer", 0}, {"byteOffset", positions}, {"byteLength", 6}}}},
      {"buffers", {{{"byteLength", t.bin.size() + (4 - t.bin.size() % 4) % 4}}}},
  };
  if (millimetres) {
    t.doc["bufferViews"][0]["byteStride"] = 8;
    // Plain glTF allows only floats for positions; 16-bit ones need this extension, and a file
    // that cannot be read without it must list it as required as well as used.
    t.doc["extensionsRequired"] = {"KHR_mesh_quantization"};
    t.doc["extensionsUsed"] = {"KHR_mesh_quantization"};
  }
  return t;
}

TEST(ModelLoader, ReadsATriangleIntoTheEnginesFrame) {
  for (bool millimetres : {false, true}) {
    SCOPED_TRACE(millimetres ? "16-bit millimetres" : "floats");
    const Triangle t = OneTriangle(millimetres);
    ModelLoad read = ModelLoader::Parse(Glb(t.doc, t.bin), "tri.glb");
    ASSERT_TRUE(read) << read.error;
    const Model& m = *read.model;
    ASSERT_EQ(m.nodes.size(), 1u);
    EXPECT_EQ(m.nodes[0].name, "Body");
    EXPECT_NEAR(m.nodes[0].origin.y, 1, 1e-5f);
    ASSERT_EQ(m.nodes[0].parts.size(), 1u);
    const ModelPart& part = m.nodes[0].parts[0];
    EXPECT_EQ(m.MaterialName(part), "paint");
    EXPECT_FLOAT_EQ(m.materials[0].color.g, 0.25f);
    // Gloss is the opposite of the file's roughness: 1 - 0.25.
    EXPECT_FLOAT_EQ(m.materials[0].gloss, 0.75f);
    EXPECT_EQ(m.Triangles(), 1u);
    // glTF's left (+x) is the engine's -x; the node's lift is in the place.
    EXPECT_NEAR(part.centre.x, -1.5f, 1e-5f);
    EXPECT_NEAR(part.centre.y, 1.5f, 1e-5f);
    // The corners run from 1 to 2 across, so half a metre either way. In the millimetre run this
    // also shows that the node's scale has reached the vertices, or it would be 500.
    EXPECT_NEAR(part.mesh->halfExtents.x, 0.5f, 1e-5f);
    // Still facing the front after the mirror, and wound so the engine's
    // rule for an outward face (b - a) x (c - a) agrees with the normal.
    const auto& v = part.mesh->vertices;
    ASSERT_EQ(v.size(), 3u);
    // Mirroring x alone turns the winding round: the corners in file order would give a face of z
    // = -1. The loader has to reorder them as well to pass.
    const Vec3 face = Cross(v[1].position - v[0].position, v[2].position - v[0].position);
    EXPECT_GT(face.z, 0);
    // The file holds no normals, so this one is the loader's own work.
    EXPECT_NEAR(v[0].normal.z, 1, 1e-5f);
  }
}

TEST(ModelLoader, EveryBrokenFileGivesOneLineNamingIt) {
  const Triangle good = OneTriangle();
  struct Case {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
    const char* says;
  };
  // Makes a case from the good triangle with one change to its document and the data left as it
  // was, so the refusal can only come from that change. The copy is made when the case runs, so
  // cases do not affect each other.
  auto with = [&](std::function<void(Json&)> change) {
    return [&good, change] {
      Json doc = good.doc;
      change(doc);
      return Glb(doc, good.bin);
    };
  };
  const std::vector<uint8_t> whole = Glb(good.doc, good.bin);
  // The counts are chosen against the good file: 2 positions leave index 2 without one, 300
  // positions need 3600 bytes where the view has 36, and 2 indices do not fill a triangle.
  const Case cases[] = {
      {"empty", [] { return std::vector<uint8_t>{}; }, "is not a glTF binary model"},
      {"text", [] { return std::vector<uint8_t>(40, 'x'); }, "is not a glTF binary model"},
      {"cut short", [&] { return std::vector<uint8_t>(whole.begin(), whole.begin() + 60); },
       "is not a glTF binary model"},
      {"data in another file",
       with([](Json& d) { d["buffers"][0]["uri"] = "../../../etc/passwd"; }), ""},
      {"an extension the game does not read",
       with([](Json& d) { d["extensionsRequired"] = {"KHR_draco_mesh_compression"}; }),
       "needs the extension KHR_draco_mesh_compression"},
      {"lines, not triangles", with([](Json& d) { d["meshes"][0]["primitives"][0]["mode"] = 1; }),
       "is not made of triangles"},
      {"an index past the positions", with([](Json& d) { d["accessors"][0]["count"] = 2; }),
       "has an index past its 2 positions"},
      {"positions past the end of the data",
       with([](Json& d) { d["accessors"][0]["count"] = 300; }), "reaches past the end"},
      {"an accessor that is not there",
       with([](Json& d) { d["meshes"][0]["primitives"][0]["indices"] = 7; }), "accessor"},
      {"nodes in a loop", with([](Json& d) { d["nodes"][0]["children"] = {0}; }), "reached twice"},
      {"a mesh that is not there", with([](Json& d) { d["nodes"][0]["mesh"] = 4; }), "not there"},
      {"a half triangle", with([](Json& d) { d["accessors"][1]["count"] = 2; }), "not whole"},
      {"nothing to draw", with([](Json& d) { d["nodes"][0].erase("mesh"); }),
       "has no triangles to draw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModelLoad read = ModelLoader::Parse(c.bytes(), "models/broken.glb");
    ASSERT_FALSE(read);
    // Searching backwards from place 0 can match only at the very start, so this checks that the
    // message begins with the name given to Parse.
    EXPECT_EQ(read.error.rfind("models/broken.glb: ", 0), 0u) << read.error;
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
  }
}

TEST(ModelLoader, AMissingOrOversizedFileIsRefusedBeforeItIsRead) {
  test::TempDir dir;
  const Triangle t = OneTriangle();
  const std::vector<uint8_t> bytes = Glb(t.doc, t.bin);
  const auto file = dir.Path() / "tri.glb";
  // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
  // before Load looks at it.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // The limit is inclusive: a file of exactly that size loads, and one byte less of allowance
  // refuses it.
  EXPECT_TRUE(ModelLoader::Load(file, bytes.size()));
  const ModelLoad big = ModelLoader::Load(file, bytes.size() - 1);
  EXPECT_FALSE(big);
  EXPECT_EQ(big.error, file.string() + ": is " + std::to_string(bytes.size()) +
                           " bytes, more than the " + std::to_string(bytes.size() - 1) +
                           " a model may have");
  const ModelLoad missing = ModelLoader::Load(dir.Path() / "none.glb", 1000);
  EXPECT_EQ(missing.error, (dir.Path() / "none.glb").string() + ": is missing");
}

}  // namespace
}  // namespace ts
