#include "restart_file_text.h"

#include <cstdio>

namespace zelvane::testing {
namespace {

constexpr int PerRecord = 4;

// Values as the model writes an array: PerRecord to a record, each right-aligned in its field.
// An array of no values is an empty record.
template <typename TValue>
std::string Records(const std::vector<TValue>& Values, const char* Format) {
  std::string text;
  char field[64];
  for (std::size_t i = 0; i < Values.size(); ++i) {
    std::snprintf(field, sizeof field, Format, Values[i]);
    text += field;
    if ((i + 1) % PerRecord == 0 || i + 1 == Values.size()) text += "\n";
  }
  return Values.empty() ? "\n" : text;
}

std::string Reals(const std::vector<double>& Values) { return Records(Values, "%21.13E"); }
std::string Integers(const std::vector<long long>& Values) { return Records(Values, "%21lld"); }

// Count values of what the model's memory held where it writes labels.
std::vector<long long> Junk(std::size_t Count) {
  static constexpr long long held[] = {32745, 684793024, -1805706016, 32727};
  std::vector<long long> values;
  for (std::size_t i = 0; i < Count; ++i) values.push_back(held[i % 4]);
  return values;
}

// NN values told apart by array and node: array 3, node 7 holds 3.007.
std::vector<double> NodeArray(int Array, int32_t NN) {
  std::vector<double> values;
  for (int32_t node = 1; node <= NN; ++node) values.push_back(Array + node / 1000.0);
  return values;
}

std::vector<long long> Wide(const std::vector<int32_t>& Values) {
  return {Values.begin(), Values.end()};
}

}  // namespace

std::string TModelRestartFile::Text() const {
  char first[128];
  std::snprintf(first, sizeof first, "%20.10E%20.10E%20.10E%11d%20.10E\n", TSEC, DELTP, DELTU,
                IT, TSTART);
  std::string text = first;
  text += "'NONUNIFORM'\n" + Reals(NodeArray(1, NN));
  text += "'NONUNIFORM'\n" + Reals(NodeArray(2, NN));
  for (int array = 3; array <= 9; ++array) text += Reals(NodeArray(array, NN));
  text += Integers(Junk(static_cast<std::size_t>(NSOP) + 1));
  text += Integers(Junk(static_cast<std::size_t>(NSOP) + 1));
  text += Reals(NodeArray(10, NN));
  text += Integers(Junk(static_cast<std::size_t>(NSOU) + 1));
  text += Integers(Junk(static_cast<std::size_t>(NSOU) + 1));
  text += Reals(PBC);
  text += Reals(std::vector<double>(PBC.size(), 0.0357));
  text += Integers(Wide(PressureStates));
  text += Integers(Junk(PBC.size()));
  text += Reals(UBC);
  text += Integers(Wide(ConcentrationStates));
  text += Integers(Junk(UBC.size()));
  return text + "         1\nr" + std::to_string(IT) + "\n";
}

}  // namespace zelvane::testing
