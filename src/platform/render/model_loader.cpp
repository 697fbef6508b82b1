// The one place the glTF reader's code is compiled: without its image
// decoding and writing (the engine draws no textures) and without any file
// access of its own, so a model can never make it read another file.
// clang-format off
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <fstream>  // its writing half needs it even with no file access
#include <tiny_gltf.h>
// clang-format on

#include "platform/render/model_loader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <set>

#include "platform/render/mat4.h"

namespace ts {

namespace {

namespace fs = std::filesystem;

// The only extension a model may require: positions and normals stored as
// small integers, which any tool's exporter may use to keep files small.
constexpr const char* kQuantization = "KHR_mesh_quantization";

// Images are kept out of the way unread: the engine draws no textures, and a
// model that has some is still drawn in its materials' colours.
bool IgnoreImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
                 const unsigned char*, int, void*) {
  // Reporting success lets the rest of the file load; false would make the reader refuse the whole
  // model over a picture that is not used.
  return true;
}

// Cuts a message to its first line and drops spaces and carriage returns from its end, since a
// load error is a single line: "bad \r\nmore" gives "bad".
std::string FirstLine(std::string text) {
  const size_t end = text.find('\n');
  if (end != std::string::npos) text.erase(end);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
  return text;
}

// Gives the bytes one number takes in the file, or 0 for a type that is not read. Values refuses
// on 0, so Component is handed no type beyond those listed here.
size_t ComponentBytes(int type) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return 4;
    default:
      return 0;
  }
}

// One component as a number: integers as they are, or scaled into -1..1 or
// 0..1 when the accessor says they are normalised.
double Component(const unsigned char* at, int type, bool normalized) {
  // Values are copied out with memcpy because file data need not be aligned for its type.
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      int8_t v;
      std::memcpy(&v, at, 1);
      // Signed bytes reach one further down than up: -128 / 127 is about -1.008, so it is held at
      // -1. The 16-bit case below does the same for -32768.
      return normalized ? std::max(v / 127.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return normalized ? *at / 255.0 : *at;
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      int16_t v;
      std::memcpy(&v, at, 2);
      return normalized ? std::max(v / 32767.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t v;
      std::memcpy(&v, at, 2);
      return normalized ? v / 65535.0 : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      uint32_t v;
      std::memcpy(&v, at, 4);
      return v;
    }
    // Of the types ComponentBytes accepts, only float is left for this branch.
    default: {
      float v;
      std::memcpy(&v, at, 4);
      return v;
    }
  }
}

// Turns one parsed glTF file into a Model. Read checks the file as a whole and copies the
// materials, then Node walks the scene from its roots, handing each mesh part to Primitive, which
// fetches its numbers through Values. The first failure stops the walk: each step returns false up
// the chain, and Read returns null with the reason in Error. The parsed file is held by reference,
// so it must outlive the reader, while the finished Model holds its own copies.
class Reader {
 public:
  Reader(const tinygltf::Model& gltf, std::string fileName)
      : g_(gltf), file_(std::move(fileName)) {}

  std::shared_ptr<const Model> Read();
  const std::string& Error() const { return error_; }

 private:
  // Always returns false, so a check can report and leave in one statement. The first message is
  // kept, as it is the one closest to the cause.
  bool Fail(const std::string& what) {
    if (error_.empty()) error_ = file_ + ": " + what;
    return false;
  }
  // The values of an accessor, `width` numbers per element, every byte
  // checked to lie inside its buffer.
  bool Values(int accessor, int type, size_t width, const std::string& what,
              std::vector<double>& out);
  bool Node(int index, int parent, const Mat4& above, std::set<int>& seen);
  bool Primitive(const tinygltf::Primitive& p, const Mat4& world, const std::string& where,
                 ModelNode& node);

  const tinygltf::Model& g_;
  std::string file_;
  std::string error_;
  std::shared_ptr<Model> model_;
};

// Follows accessor to buffer view to buffer, checking each index before using it, then unpacks the
// elements tightly into `out` as doubles. A caller therefore sees the same layout whatever number
// type or stride the file uses.
bool Reader::Values(int accessor, int type, size_t width, const std::string& what,
                    std::vector<double>& out) {
  if (accessor < 0 || static_cast<size_t>(accessor) >= g_.accessors.size())
    return Fail(what + " names accessor " + std::to_string(accessor) + ", which is not there");
  const tinygltf::Accessor& a = g_.accessors[static_cast<size_t>(accessor)];
  if (a.type != type) return Fail(what + " has the wrong kind of values");
  if (a.sparse.isSparse) return Fail(what + " is stored sparse, which the game does not read");
  const size_t component = ComponentBytes(a.componentType);
  if (component == 0) return Fail(what + " has an unknown number type");
  if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= g_.bufferViews.size())
    return Fail(what + " has no data in the file");
  const tinygltf::BufferView& view = g_.bufferViews[static_cast<size_t>(a.bufferView)];
  if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= g_.buffers.size())
    return Fail(what + " points at a buffer that is not there");
  const std::vector<unsigned char>& data = g_.buffers[static_cast<size_t>(view.buffer)].data;
  const size_t element = component * width;
  // A stride of 0 means the elements are packed one after another. Otherwise other data may lie
  // between them, as when positions and normals are interleaved.
  const size_t stride = view.byteStride ? view.byteStride : element;
  const size_t count = a.count;
  if (stride < element) return Fail(what + " has elements that overlap");
  const size_t start = view.byteOffset + a.byteOffset;
  // The last element needs only its own bytes, not a full stride. Three positions of 12 bytes at
  // stride 16 span 2 * 16 + 12 = 44 bytes, not 48.
  const size_t span = count == 0 ? 0 : (count - 1) * stride + element;
  // The order of these tests matters: each offset is shown to fit before it is subtracted, so
  // neither unsigned difference can wrap round to a huge number.
  if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset ||
      a.byteOffset > view.byteLength || span > view.byteLength - a.byteOffset)
    return Fail(what + " reaches past the end of its data");
  out.resize(count * width);
  for (size_t i = 0; i < count; ++i)
    for (size_t k = 0; k < width; ++k)
      out[i * width + k] =
          Component(&data[start + i * stride + k * component], a.componentType, a.normalized);
  return true;
}

Vec3 Transform(const Mat4& m, const double* p) {
  return m.TransformPoint(
      {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])});
}

// Normals go through the inverse transpose of the node's turn and stretch.
struct NormalMatrix {
  // A stretch of 2 along x shows why normals need their own matrix: the cofactors are 1, 2, 2 on
  // the diagonal, so a slanted normal leans away from x while the surface is drawn out along it.
  // Using the node's matrix itself would lean it the other way.
  float m[3][3];
  explicit NormalMatrix(const Mat4& w) {
    const float a = w.At(0, 0), b = w.At(0, 1), c = w.At(0, 2);
    const float d = w.At(1, 0), e = w.At(1, 1), f = w.At(1, 2);
    const float g = w.At(2, 0), h = w.At(2, 1), i = w.At(2, 2);
    // The cofactor matrix is the inverse transpose times the determinant;
    // the length is normalised away afterwards.
    m[0][0] = e * i - f * h, m[0][1] = f * g - d * i, m[0][2] = d * h - e * g;
    m[1][0] = c * h - b * i, m[1][1] = a * i - c * g, m[1][2] = b * g - a * h;
    m[2][0] = b * f - c * e, m[2][1] = c * d - a * f, m[2][2] = a * e - b * d;
  }
  Vec3 Apply(const double* n) const {
    Vec3 r;
    // The rows are written through a pointer to x, which relies on Vec3 holding x, y and z as
    // consecutive floats.
    float* out = &r.x;
    for (int row = 0; row < 3; ++row)
      out[row] = static_cast<float>(m[row][0] * n[0] + m[row][1] * n[1] + m[row][2] * n[2]);
    return r;
  }
};

// The determinant of the upper 3x3 part. Its sign tells whether the node's pose mirrors the mesh,
// and Primitive picks the winding of the triangles by it.
float Determinant(const Mat4& w) {
  return w.At(0, 0) * (w.At(1, 1) * w.At(2, 2) - w.At(1, 2) * w.At(2, 1)) -
         w.At(0, 1) * (w.At(1, 0) * w.At(2, 2) - w.At(1, 2) * w.At(2, 0)) +
         w.At(0, 2) * (w.At(1, 0) * w.At(2, 1) - w.At(1, 1) * w.At(2, 0));
}

// Takes a point or direction from glTF's frame to the engine's. It is applied after the world
// matrix, so the node poses are multiplied together entirely in glTF's own frame.
Vec3 Mirror(Vec3 v) { return {-v.x, v.y, v.z}; }

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Adds one part to `node`, with the world pose worked into its vertices. Everything is read and
// checked before any vertex is built, and the part is added only at the end, so a failure leaves
// no half-made part behind.
bool Reader::Primitive(const tinygltf::Primitive& p, const Mat4& world, const std::string& where,
                       ModelNode& node) {
  // A mode of -1 means the file did not state one, and glTF then takes triangles.
  if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES)
    return Fail(where + " is not made of triangles");
  const auto position = p.attributes.find("POSITION");
  if (position == p.attributes.end()) return Fail(where + " has no positions");
  std::vector<double> points, normals, order;
  if (!Values(position->second, TINYGLTF_TYPE_VEC3, 3, where + " positions", points)) return false;
  const size_t count = points.size() / 3;
  const auto normal = p.attributes.find("NORMAL");
  if (normal != p.attributes.end()) {
    if (!Values(normal->second, TINYGLTF_TYPE_VEC3, 3, where + " normals", normals)) return false;
    if (normals.size() != points.size())
      return Fail(where + " has not one normal for each position");
  }
  if (p.indices >= 0) {
    if (!Values(p.indices, TINYGLTF_TYPE_SCALAR, 1, where + " indices", order)) return false;
    // Values has already checked this accessor index, so it can be used directly. Limiting the
    // type to unsigned integers also rules out negative and fractional indices, which is why the
    // range check below tests only the upper end.
    const tinygltf::Accessor& a = g_.accessors[static_cast<size_t>(p.indices)];
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
        a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
      return Fail(where + " indices are not whole numbers");
  } else {
    // Without indices the positions are taken in order, three to a triangle, so both kinds of
    // primitive go through the same loop below.
    order.resize(count);
    for (size_t i = 0; i < count; ++i) order[i] = static_cast<double>(i);
  }
  if (order.size() % 3 != 0) return Fail(where + " has a triangle that is not whole");
  // The indices are held as doubles, which represent every 32-bit integer exactly, so nothing is
  // lost in this comparison or in the casts later.
  for (double i : order)
    if (i >= static_cast<double>(count))
      return Fail(where + " has an index past its " + std::to_string(count) + " positions");
  // A part with no triangles is accepted but adds nothing. Leaving here also guarantees that there
  // is a first vertex when the bounds are started below.
  if (order.empty()) return true;
  // Only the upper end is checked, because a negative index means that the part has no material
  // and is passed on as it is.
  if (p.material >= static_cast<int>(g_.materials.size()))
    return Fail(where + " names material " + std::to_string(p.material) + ", which is not there");

  // Mirroring x turns every triangle inside out, and a node that mirrors
  // too turns it back.
  const bool turn = Determinant(world) > 0;
  const NormalMatrix toNormal(world);
  auto data = std::make_shared<MeshData>();
  const bool flat = normals.empty();
  for (size_t t = 0; t < order.size(); t += 3) {
    size_t corner[3] = {static_cast<size_t>(order[t]), static_cast<size_t>(order[t + 1]),
                        static_cast<size_t>(order[t + 2])};
    // Swapping two corners reverses the winding, so 0, 1, 2 becomes 0, 2, 1. It must come before
    // the face normal is worked out, since the direction of the cross product depends on this
    // order.
    if (turn) std::swap(corner[1], corner[2]);
    Vec3 at[3];
    for (int k = 0; k < 3; ++k) at[k] = Mirror(Transform(world, &points[corner[k] * 3]));
    Vec3 face = Cross(at[1] - at[0], at[2] - at[0]);
    // A triangle without area has no direction of its own and gets straight up, which avoids
    // dividing by a length of zero.
    face = Length(face) > 1e-12f ? Normalized(face) : Vec3{0, 1, 0};
    for (int k = 0; k < 3; ++k) {
      // The face's own normal is used when the file gives none, and also for a corner whose given
      // normal has next to no length.
      Vec3 n = face;
      if (!flat) {
        const Vec3 given = Mirror(toNormal.Apply(&normals[corner[k] * 3]));
        if (Length(given) > 1e-12f) n = Normalized(given);
      }
      // A NaN fails the length comparisons above and so takes a fallback normal without notice;
      // testing the position as well is what catches a bad point here.
      if (!Finite(at[k]) || !Finite(n)) return Fail(where + " has a position that is not a number");
      // The index is taken before the vertex is added, so it names that vertex. Each triangle gets
      // three vertices of its own, even where corners coincide, which lets neighbouring faces keep
      // different normals.
      data->indices.push_back(static_cast<uint32_t>(data->vertices.size()));
      data->vertices.push_back({at[k], n, {0, 0}, 1});
    }
  }
  Vec3 lo = data->vertices[0].position, hi = lo;
  for (const MeshVertex& v : data->vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  // Vertices are stored relative to the middle of their box, and the part's centre carries the
  // offset. With x running from 1 to 3, the centre is 2, the stored x runs from -1 to 1 and the
  // half extent is 1.
  const Vec3 centre = (lo + hi) * 0.5f;
  for (MeshVertex& v : data->vertices) {
    v.position = v.position - centre;
    // Measured after the shift, so the sphere lies round the same centre as the box.
    data->radius = std::max(data->radius, Length(v.position));
  }
  data->halfExtents = (hi - lo) * 0.5f;
  node.parts.push_back({p.material, centre, std::move(data)});
  return true;
}

// Builds a node's pose relative to its parent, from a full matrix if it has one, otherwise from
// its move, turn and stretch. Any of those three that is missing keeps its default here: no move,
// a default Quat, a stretch of 1.
Mat4 LocalPose(const tinygltf::Node& n) {
  Mat4 m;
  if (n.matrix.size() == 16) {
    // The numbers are copied straight across, so Mat4 must store its elements column by column, as
    // glTF does.
    for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
    return m;
  }
  Vec3 t{}, s{1, 1, 1};
  Quat q{};
  if (n.translation.size() == 3)
    t = {static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
         static_cast<float>(n.translation[2])};
  if (n.rotation.size() == 4)
    q = {static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
         static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])};
  if (n.scale.size() == 3)
    s = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
         static_cast<float>(n.scale[2])};
  return Mat4::Pose(t, q, s);
}

// Adds a node and then everything below it. `parent` is the index in the Model being built, not in
// the file, and `above` is the parent's world pose before mirroring.
bool Reader::Node(int index, int parent, const Mat4& above, std::set<int>& seen) {
  if (index < 0 || static_cast<size_t>(index) >= g_.nodes.size())
    return Fail("node " + std::to_string(index) + " is named but not there");
  // `seen` is shared by the whole walk, so this stops a loop of children from recursing for ever,
  // and also refuses a node that has two parents or is listed twice.
  if (!seen.insert(index).second)
    return Fail("node " + std::to_string(index) + " is reached twice: the nodes must form a tree");
  const tinygltf::Node& n = g_.nodes[static_cast<size_t>(index)];
  // The parent's pose goes on the left, so a point is placed by the node's own pose first and by
  // its ancestors' afterwards.
  const Mat4 world = above * LocalPose(n);
  const std::string where =
      "node " + (n.name.empty() ? std::to_string(index) : "\"" + n.name + "\"");
  ModelNode node;
  node.name = n.name;
  node.parent = parent;
  node.origin = Mirror(world.TransformPoint({}));
  if (!Finite(node.origin)) return Fail(where + " has a place that is not a number");
  if (n.mesh >= 0) {
    if (static_cast<size_t>(n.mesh) >= g_.meshes.size())
      return Fail(where + " names mesh " + std::to_string(n.mesh) + ", which is not there");
    const tinygltf::Mesh& mesh = g_.meshes[static_cast<size_t>(n.mesh)];
    for (size_t i = 0; i < mesh.primitives.size(); ++i)
      if (!Primitive(mesh.primitives[i], world, where + " part " + std::to_string(i), node))
        return false;
  }
  // The node's index is taken before it is added, and it is added before its children. Parents
  // therefore come ahead of their children, in the depth-first order that Model::Find relies on.
  // `node` has been moved from after this and must not be used.
  const int self = static_cast<int>(model_->nodes.size());
  model_->nodes.push_back(std::move(node));
  for (int child : n.children)
    if (!Node(child, self, world, seen)) return false;
  return true;
}

std::shared_ptr<const Model> Reader::Read() {
  // Only required extensions stop the load. One that the file merely uses is ignored, since glTF
  // lets a reader go without it.
  for (const std::string& e : g_.extensionsRequired)
    if (e != kQuantization) {
      Fail("needs the extension " + e + ", which the game does not read");
      return nullptr;
    }
  // A buffer that names a URI but holds no bytes was not filled in during parsing, so its data is
  // not at hand.
  for (const tinygltf::Buffer& b : g_.buffers)
    if (!b.uri.empty() && b.data.empty()) {
      Fail("keeps its data in another file; a model carries everything inside it");
      return nullptr;
    }
  model_ = std::make_shared<Model>();
  for (const tinygltf::Material& m : g_.materials) {
    ModelMaterial mm;
    mm.name = m.name;
    const auto& base = m.pbrMetallicRoughness.baseColorFactor;
    // A colour is copied only when it is complete; otherwise ModelMaterial's default stays.
    if (base.size() == 4)
      mm.color = {static_cast<float>(base[0]), static_cast<float>(base[1]),
                  static_cast<float>(base[2]), static_cast<float>(base[3])};
    if (m.emissiveFactor.size() == 3)
      mm.emission = {static_cast<float>(m.emissiveFactor[0]),
                     static_cast<float>(m.emissiveFactor[1]),
                     static_cast<float>(m.emissiveFactor[2]), 1};
    // Gloss is the opposite of roughness: 0.3 gives 0.7, and a fully rough material gives 0. The
    // clamp holds files with values outside 0..1 to that range.
    mm.gloss =
        std::clamp(1.0f - static_cast<float>(m.pbrMetallicRoughness.roughnessFactor), 0.0f, 1.0f);
    // One entry is added per material in file order, even for unused ones, so the material indices
    // stored in the parts stay valid.
    model_->materials.push_back(mm);
  }
  // The scene's top nodes; a file without scenes shows every node that is
  // no other's child.
  std::vector<int> roots;
  if (!g_.scenes.empty()) {
    // A negative default scene means that none was chosen, and the first is taken.
    const size_t scene = g_.defaultScene >= 0 ? static_cast<size_t>(g_.defaultScene) : 0;
    if (scene >= g_.scenes.size()) {
      Fail("its default scene is not there");
      return nullptr;
    }
    roots = g_.scenes[scene].nodes;
  } else {
    // Marks each node that some other node lists as a child; the unmarked ones are the roots. With
    // three nodes where node 0 lists node 2, the roots are 0 and 1. Indices out of range are
    // skipped here so that they cannot write past the marks.
    std::vector<bool> child(g_.nodes.size(), false);
    for (const tinygltf::Node& n : g_.nodes)
      for (int c : n.children)
        if (c >= 0 && static_cast<size_t>(c) < child.size()) child[static_cast<size_t>(c)] = true;
    for (size_t i = 0; i < child.size(); ++i)
      if (!child[i]) roots.push_back(static_cast<int>(i));
  }
  std::set<int> seen;
  for (int root : roots)
    if (!Node(root, -1, Mat4{}, seen)) return nullptr;
  // This also refuses a file whose nodes yield no roots, since the walk then adds nothing.
  if (model_->Triangles() == 0) {
    Fail("has no triangles to draw");
    return nullptr;
  }
  return model_;
}

}  // namespace

// Works in two stages, with tinygltf unpacking the container and Reader then checking and
// converting what it holds. Each stage's failure comes back as an error carrying `fileName`.
ModelLoad ModelLoader::Parse(const std::vector<uint8_t>& bytes, const std::string& fileName) {
  tinygltf::TinyGLTF gltf;
  gltf.SetImageLoader(IgnoreImage, nullptr);
  tinygltf::Model parsed;
  std::string err, warn;
  // The parser takes the length as an unsigned int, so a larger size would be cut short by the
  // cast below.
  if (bytes.size() > std::numeric_limits<unsigned int>::max())
    return {nullptr, fileName + ": is too large to be a model"};
  bool ok = false;
  try {
    ok = gltf.LoadBinaryFromMemory(&parsed, &err, &warn, bytes.data(),
                                   static_cast<unsigned int>(bytes.size()));
  } catch (const std::exception& e) {
    // An exception from the parser replaces its own message and leaves `ok` false, so it is
    // reported like any other unreadable file.
    err = e.what();
  }
  if (!ok)
    return {nullptr, fileName + ": is not a glTF binary model (" +
                         FirstLine(err.empty() ? "unreadable" : err) + ")"};
  // `parsed` lives until the end of this function, which covers the reader's reference to it.
  Reader reader(parsed, fileName);
  std::shared_ptr<const Model> model = reader.Read();
  if (!model) return {nullptr, reader.Error()};
  return {model, ""};
}

ModelLoad ModelLoader::Load(const fs::path& file, size_t mostBytes) {
  const std::string name = file.string();
  std::error_code ec;
  // The error-code form reports trouble without throwing. A directory also counts as missing here,
  // as it is not a regular file.
  if (!fs::is_regular_file(file, ec)) return {nullptr, name + ": is missing"};
  const uintmax_t size = fs::file_size(file, ec);
  if (ec) return {nullptr, name + ": cannot be read (" + ec.message() + ")"};
  // The limit is checked before the buffer is made, so an oversized file costs no memory.
  if (size > mostBytes)
    return {nullptr, name + ": is " + std::to_string(size) + " bytes, more than the " +
                         std::to_string(mostBytes) + " a model may have"};
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (size > 0) in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  // Catches a file that could not be opened as well as one that gave fewer bytes than its size
  // promised. An empty file passes this test and is refused by Parse instead.
  if (!in) return {nullptr, name + ": cannot be read"};
  return Parse(bytes, name);
}

}  // namespace ts
