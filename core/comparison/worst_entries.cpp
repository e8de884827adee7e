/*
 * Ranks positions rather than the records themselves, so the caller can look up each entry in its
 * own list.
 */
#include "comparison/worst_entries.h"

#include <algorithm>

namespace zelvane {

std::vector<std::size_t> WorstEntries(const std::vector<TEntryWorst>& Entries, std::size_t Count) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < Entries.size(); ++i)
    if (Entries[i].Compared) order.push_back(i);
  // The positions start in list order, and the stable sort keeps that order among ties.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t A, std::size_t B) {
    return Entries[A].Worst.RelativeDifference > Entries[B].Worst.RelativeDifference;
  });
  if (order.size() > Count) order.resize(Count);
  return order;
}

}  // namespace zelvane
