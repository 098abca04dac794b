/*
 * Sorts positions through the keys they point at, leaving the keys unmoved; full ties keep
 * ascending positions, and no keys give an empty order.
 */
#include "stand_ins/games/best_first.h"

#include <algorithm>
#include <numeric>

namespace Sdk {

std::vector<size_t> BestFirstOrder(const std::vector<ScoreKey>& keys) {
  std::vector<size_t> order(keys.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (keys[a].Value != keys[b].Value) return keys[a].Value > keys[b].Value;
    return keys[a].Timestamp < keys[b].Timestamp;
  });
  return order;
}

}  // namespace Sdk
