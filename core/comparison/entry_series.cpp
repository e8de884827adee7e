#include "comparison/entry_series.h"

#include <algorithm>

namespace zelvane {

void AddToSeries(TEntrySeries& Series, const TEntryPoint& Point, std::size_t Limit) {
  const int32_t seen = Series.Seen++;
  if (seen % Series.Every != 0) return;
  if (Series.Points.size() >= Limit) {
    // The kept points stand at blocks 0, Every, 2 Every ...: those at even places are the
    // blocks a series of twice the spacing keeps.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < Series.Points.size(); i += 2) Series.Points[kept++] = Series.Points[i];
    Series.Points.resize(kept);
    Series.Every *= 2;
    if (seen % Series.Every != 0) return;
  }
  Series.Points.push_back(Point);
}

std::size_t SeriesPointsPerEntry(std::size_t Entries, std::size_t Budget) {
  const std::size_t each = Entries == 0 ? 512 : Budget / Entries;
  return std::clamp<std::size_t>(each & ~std::size_t{1}, 16, 512);
}

}  // namespace zelvane
