#pragma once
// Counting what the log said, for tests that check a line is said once and not again.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/log.h"

namespace TestSupport {

// How many log lines read exactly `text`; of `level` only, when one is given.
inline long LogLinesSaying(const std::string& text, std::optional<Engine::LogLevel> level = std::nullopt) {
  return std::ranges::count_if(Engine::Log::Entries(), [&](const Engine::LogEntry& e) {
    return e.Text == text && (!level || e.Level == *level);
  });
}

}  // namespace TestSupport
