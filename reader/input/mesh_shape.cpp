#include "input/mesh_shape.h"

#include <cmath>
#include <optional>
#include <string>

#include "text/input_error.h"
#include "text/value_number.h"

namespace zelvane::reader {

namespace {

const char* const SizeNames[3] = {"NN1", "NN2", "NN3"};

std::string_view KindName(TMeshKind kind) {
  switch (kind) {
    case TMeshKind::Irregular:
      return "IRREGULAR";
    case TMeshKind::Regular:
      return "REGULAR";
    case TMeshKind::Blockwise:
      return "BLOCKWISE";
    case TMeshKind::Layered:
      break;
  }
  return "LAYERED";
}

void ReadBlockRecords(TDatasetWalk& walk, int dimensions) {
  for (int d = 1; d <= dimensions; ++d) {
    TValueCursor cursor(walk.Record());
    const std::string which = "of dimension " + std::to_string(d);
    int32_t count = walk.Integer(cursor, "the block count " + which);
    if (count < 0)
      walk.Fail(codes::BadValue,
                ": the block count " + which + " is negative (" + std::to_string(count) + ")");
    for (int64_t k = 1; k <= count;) {
      // The value's name is made only for the message: counts may be large.
      const TValue value = cursor.Next();
      int32_t number = 0;
      if (!value.IsText() || value.IsQuoted() || ParseInteger(value.Raw, number) != TNumberStatus::Ok)
        walk.IntegerOf(value, "block value " + std::to_string(k) + " of " +
                                  std::to_string(count) + " " + which);
      k += 1 + static_cast<int64_t>(cursor.SkipRepeated(static_cast<uint64_t>(count - k)));
    }
  }
}

// A product of mesh sizes as text ("10 x 20 = 200"), and its value when it fits.
struct TProduct {
  std::string Text;
  std::optional<int64_t> Value = int64_t{1};

  void Times(int64_t factor) {
    Text += (Text.empty() ? "" : " x ") + std::to_string(factor);
    // At most three factors of 32 bits each: a double tells safely whether 64 bits hold
    // the product.
    if (Value && std::fabs(static_cast<double>(*Value) * static_cast<double>(factor)) < 9e18) {
      Value = *Value * factor;
    } else {
      Value.reset();
    }
  }
  std::string Stated() const {
    return Text + " = " + (Value ? std::to_string(*Value) : std::string("more than 64 bits hold"));
  }
};

void CompareCount(TDatasetWalk& walk, std::string_view name, int32_t count, const TProduct& product,
                  std::string_view what, const TMeshShape& shape, std::string_view factors) {
  if (product.Value && *product.Value == count) return;
  walk.Fail(codes::CountMismatch, ": " + std::string(name) + " = " + std::to_string(count) +
                                      " disagrees with the " + std::string(KindName(shape.Kind)) +
                                      " mesh of Dataset 2B: " + std::string(factors) +
                                      product.Stated() + " " + std::string(what));
}

}  // namespace

TMeshShape ReadMeshShape(TDatasetWalk& walk) {
  walk.Begin("2B");
  TValueCursor cursor(walk.Record());
  const std::string text = Unquote(walk.Value(cursor, "the mesh string"));
  TMeshShape shape;
  std::string_view dimensions = Word(text, 0);
  if (dimensions == "3D") {
    shape.Dimensions = 3;
  } else if (dimensions != "2D") {
    walk.Fail(codes::BadKeyword, ": the mesh string '" + text + "' starts with neither 2D nor 3D");
  }
  std::string_view kind = Word(text, 1);
  if (kind == "IRREGULAR") {
    shape.Kind = TMeshKind::Irregular;
  } else if (kind == "REGULAR" || kind == "BLOCKWISE") {
    shape.Kind = kind == "REGULAR" ? TMeshKind::Regular : TMeshKind::Blockwise;
    for (int d = 0; d < shape.Dimensions; ++d) shape.Sizes[d] = walk.Integer(cursor, SizeNames[d]);
    if (shape.Kind == TMeshKind::Blockwise) ReadBlockRecords(walk, shape.Dimensions);
  } else if (kind == "LAYERED") {
    if (shape.Dimensions != 3)
      walk.Fail(codes::BadKeyword, ": the mesh string '" + text + "' names a LAYERED mesh in 2D");
    shape.Kind = TMeshKind::Layered;
    shape.Sizes[0] = walk.Integer(cursor, "NLAYS");
    shape.Sizes[1] = walk.Integer(cursor, "NNLAY");
    shape.Sizes[2] = walk.Integer(cursor, "NELAY");
    const std::string layering = Unquote(walk.Value(cursor, "ACROSS or WITHIN"));
    std::string_view word = Word(layering, 0);
    if (word != "ACROSS" && word != "WITHIN")
      walk.Fail(codes::BadKeyword,
                ": the layering '" + layering + "' is neither ACROSS nor WITHIN");
  } else {
    walk.Fail(codes::BadKeyword, ": the mesh string '" + text +
                                     "' has none of IRREGULAR, REGULAR, BLOCKWISE and LAYERED "
                                     "as its second word");
  }
  return shape;
}

void CheckMeshCounts(TDatasetWalk& walk, const TMeshShape& shape, int32_t nn, int32_t ne) {
  TProduct nodes;
  TProduct elements;
  switch (shape.Kind) {
    case TMeshKind::Irregular:
      return;
    case TMeshKind::Regular:
    case TMeshKind::Blockwise:
      for (int d = 0; d < shape.Dimensions; ++d) {
        nodes.Times(shape.Sizes[d]);
        elements.Times(int64_t{shape.Sizes[d]} - 1);
      }
      CompareCount(walk, "NN", nn, nodes, "nodes", shape, "");
      CompareCount(walk, "NE", ne, elements, "elements", shape, "");
      return;
    case TMeshKind::Layered:
      nodes.Times(shape.Sizes[0]);
      nodes.Times(shape.Sizes[1]);
      elements.Times(int64_t{shape.Sizes[0]} - 1);
      elements.Times(shape.Sizes[2]);
      CompareCount(walk, "NN", nn, nodes, "nodes", shape, "NLAYS x NNLAY = ");
      CompareCount(walk, "NE", ne, elements, "elements", shape, "(NLAYS - 1) x NELAY = ");
      return;
  }
}

}  // namespace zelvane::reader
