/*
 * Reads the mesh description and later holds the node and element counts against it. ReadMeshShape
 * splits the mesh string into words, picks the kind and takes the sizes that follow; for a
 * blockwise mesh it also consumes the block records, so that the walk stands at the next dataset.
 * CheckMeshCounts can run only once Dataset 3 is read; it multiplies the sizes in TProduct, which
 * keeps both the value and the written-out product for the message CompareCount gives.
 */
#include "input/mesh_shape.h"

#include <cmath>
#include <optional>
#include <string>

#include "text/input_error.h"
#include "text/value_number.h"

namespace zelvane::reader {

namespace {

const char* const SizeNames[3] = {"NN1", "NN2", "NN3"};

std::string_view KindName(TMeshKind Kind) {
  switch (Kind) {
    case TMeshKind::Irregular:
      return "IRREGULAR";
    case TMeshKind::Regular:
      return "REGULAR";
    case TMeshKind::Blockwise:
      return "BLOCKWISE";
    // Leaves the switch for the return below, so the function returns a name on every path.
    case TMeshKind::Layered:
      break;
  }
  return "LAYERED";
}

// Each dimension starts on a new record with its block count, followed by that many integers,
// which are checked but not kept.
void ReadBlockRecords(TDatasetWalk& Walk, int Dimensions) {
  for (int d = 1; d <= Dimensions; ++d) {
    TValueCursor cursor(Walk.Record());
    const std::string which = "of dimension " + std::to_string(d);
    int32_t count = Walk.Integer(cursor, "the block count " + which);
    if (count < 0)
      Walk.Fail(codes::BadValue,
                ": the block count " + which + " is negative (" + std::to_string(count) + ")");
    // The counter has 64 bits because it ends one past the count: with a count of 2147483647 it
    // reaches 2147483648, more than 32 bits hold. The step is set at the end of the body.
    for (int64_t k = 1; k <= count;) {
      // The value's name is made only for the message: counts may be large.
      const TValue value = cursor.Next();
      int32_t number = 0;
      // These are the tests IntegerOf makes, done first without building a name; IntegerOf then
      // repeats them on the refused value to fail with the full message.
      if (!value.IsText() || value.IsQuoted() || ParseInteger(value.Raw, number) != TNumberStatus::Ok)
        Walk.IntegerOf(value, "block value " + std::to_string(k) + " of " +
                                  std::to_string(count) + " " + which);
      // Counts this value and the repeats skipped after it, asking for no more than the list still
      // needs. With count 5 and k 2 at most 3 are asked for; if all 3 are skipped, k becomes 6 and
      // the loop ends.
      k += 1 + static_cast<int64_t>(cursor.SkipRepeated(static_cast<uint64_t>(count - k)));
    }
  }
}

// A product of mesh sizes as text ("10 x 20 = 200"), and its value when it fits.
struct TProduct {
  std::string Text;
  // Starts at 1, so the first factor becomes the value; empty once the product has grown too
  // large, and it stays empty whatever factors follow.
  std::optional<int64_t> Value = int64_t{1};

  void Times(int64_t Factor) {
    Text += (Text.empty() ? "" : " x ") + std::to_string(Factor);
    // At most three factors of 32 bits each: a double tells safely whether 64 bits hold
    // the product.
    if (Value && std::fabs(static_cast<double>(*Value) * static_cast<double>(Factor)) < 9e18) {
      // The limit of 9e18 lies below the largest 64-bit value, about 9.22e18, which leaves room
      // for the rounding of the double. Two factors of 2147483647 give about 4.6e18 and are kept;
      // a third one empties the value.
      Value = *Value * Factor;
    } else {
      Value.reset();
    }
  }
  std::string Stated() const {
    return Text + " = " + (Value ? std::to_string(*Value) : std::string("more than 64 bits hold"));
  }
};

// A product without a value is beyond 64 bits and cannot equal a 32-bit count, so it fails as
// well. Factors puts the formula before the numbers: "NLAYS x NNLAY = 5 x 100 = 500 nodes".
void CompareCount(TDatasetWalk& Walk, std::string_view Name, int32_t Count, const TProduct& Product,
                  std::string_view What, const TMeshShape& Shape, std::string_view Factors) {
  if (Product.Value && *Product.Value == Count) return;
  Walk.Fail(codes::CountMismatch, ": " + std::string(Name) + " = " + std::to_string(Count) +
                                      " disagrees with the " + std::string(KindName(Shape.Kind)) +
                                      " mesh of Dataset 2B: " + std::string(Factors) +
                                      Product.Stated() + " " + std::string(What));
}

}  // namespace

TMeshShape ReadMeshShape(TDatasetWalk& Walk) {
  Walk.Begin("2B");
  TValueCursor cursor(Walk.Record());
  const std::string text = Unquote(Walk.Value(cursor, "the mesh string"));
  TMeshShape shape;
  // The words are views into text, which is a copy of its own and so stays valid when further
  // records are read.
  std::string_view dimensions = Word(text, 0);
  if (dimensions == "3D") {
    shape.Dimensions = 3;
  } else if (dimensions != "2D") {
    Walk.Fail(codes::BadKeyword, ": the mesh string '" + text + "' starts with neither 2D nor 3D");
  }
  std::string_view kind = Word(text, 1);
  if (kind == "IRREGULAR") {
    shape.Kind = TMeshKind::Irregular;
  } else if (kind == "REGULAR" || kind == "BLOCKWISE") {
    shape.Kind = kind == "REGULAR" ? TMeshKind::Regular : TMeshKind::Blockwise;
    // The sizes stand on the same record as the mesh string, so they are taken before
    // ReadBlockRecords moves on to the following records.
    for (int d = 0; d < shape.Dimensions; ++d) shape.Sizes[d] = Walk.Integer(cursor, SizeNames[d]);
    if (shape.Kind == TMeshKind::Blockwise) ReadBlockRecords(Walk, shape.Dimensions);
  } else if (kind == "LAYERED") {
    if (shape.Dimensions != 3)
      Walk.Fail(codes::BadKeyword, ": the mesh string '" + text + "' names a LAYERED mesh in 2D");
    shape.Kind = TMeshKind::Layered;
    shape.Sizes[0] = Walk.Integer(cursor, "NLAYS");
    shape.Sizes[1] = Walk.Integer(cursor, "NNLAY");
    shape.Sizes[2] = Walk.Integer(cursor, "NELAY");
    const std::string layering = Unquote(Walk.Value(cursor, "ACROSS or WITHIN"));
    std::string_view word = Word(layering, 0);
    if (word != "ACROSS" && word != "WITHIN")
      Walk.Fail(codes::BadKeyword,
                ": the layering '" + layering + "' is neither ACROSS nor WITHIN");
  } else {
    Walk.Fail(codes::BadKeyword, ": the mesh string '" + text +
                                     "' has none of IRREGULAR, REGULAR, BLOCKWISE and LAYERED "
                                     "as its second word");
  }
  return shape;
}

void CheckMeshCounts(TDatasetWalk& Walk, const TMeshShape& Shape, int32_t NN, int32_t NE) {
  TProduct nodes;
  TProduct elements;
  switch (Shape.Kind) {
    case TMeshKind::Irregular:
      // An irregular mesh states no sizes, so there is nothing to compare.
      return;
    case TMeshKind::Regular:
    case TMeshKind::Blockwise:
      for (int d = 0; d < Shape.Dimensions; ++d) {
        nodes.Times(Shape.Sizes[d]);
        // A line of n nodes has n - 1 elements: sizes 11, 21 and 3 give 693 nodes and 10 x 20 x 2
        // = 400 elements. Widening before the subtraction keeps the smallest 32-bit size from
        // overflowing.
        elements.Times(int64_t{Shape.Sizes[d]} - 1);
      }
      CompareCount(Walk, "NN", NN, nodes, "nodes", Shape, "");
      CompareCount(Walk, "NE", NE, elements, "elements", Shape, "");
      return;
    case TMeshKind::Layered:
      nodes.Times(Shape.Sizes[0]);
      nodes.Times(Shape.Sizes[1]);
      // Elements lie between neighbouring node layers, hence one layer fewer: 5 layers with 80
      // elements each give 4 x 80 = 320.
      elements.Times(int64_t{Shape.Sizes[0]} - 1);
      elements.Times(Shape.Sizes[2]);
      CompareCount(Walk, "NN", NN, nodes, "nodes", Shape, "NLAYS x NNLAY = ");
      CompareCount(Walk, "NE", NE, elements, "elements", Shape, "(NLAYS - 1) x NELAY = ");
      return;
  }
}

}  // namespace zelvane::reader
