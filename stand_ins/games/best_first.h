#pragma once
// The boards' one order: the highest score first, of equal scores the earlier first,
// and scores equal in both in the order they came. Sorted once over positions, so
// every kind of score shares one sort instead of a copy of the library's merge sort
// each.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Sdk {

struct ScoreKey {
  int64_t Value = 0;
  int64_t Timestamp = 0;
};

// The positions of keys in that order.
std::vector<size_t> BestFirstOrder(const std::vector<ScoreKey>& keys);

// Any score with a Value and a Timestamp.
template <class Score>
void SortBestFirst(std::vector<Score>& scores) {
  std::vector<ScoreKey> keys;
  keys.reserve(scores.size());
  for (const Score& s : scores) keys.push_back({s.Value, s.Timestamp});
  std::vector<Score> sorted;
  sorted.reserve(scores.size());
  for (size_t at : BestFirstOrder(keys)) sorted.push_back(std::move(scores[at]));
  scores = std::move(sorted);
}

}  // namespace Sdk
