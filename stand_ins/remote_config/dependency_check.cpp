/*
 * Answers the dependency check with a preset status, through a queue that Tick delivers, and
 * converts statuses to and from their names.
 */
#include "stand_ins/remote_config/dependency_check.h"

#include <array>
#include <utility>

namespace Sdk {
namespace {
// Both conversions search this table, so a new status needs a row here and a larger array size;
// without one, ToString calls it "UnavailableOther".
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};
}  // namespace

const char* ToString(DependencyStatus status) {
  for (auto [value, name] : kNames)
    if (value == status) return name;
  return "UnavailableOther";
}

bool ParseDependencyStatus(const std::string& text, DependencyStatus& out) {
  for (auto [value, name] : kNames) {
    if (text != name) continue;
    out = value;
    return true;
  }
  return false;
}

void LocalDependencyCheck::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  ++_checks;
  // The answer is copied now, so a later SetAnswer doesn't alter a check already waiting.
  _due.Post([answer = _answer, done = std::move(done)] {
    if (done) done(answer);
  });
}

void LocalDependencyCheck::Tick(double /*realSeconds*/) { _due.Deliver(); }

}  // namespace Sdk
