#pragma once
// The analytics and remote-configuration service's start-up check: are the pieces it
// needs on the device, and can they be fixed where not. The answer comes later, on the
// main loop. LocalDependencyCheck is the stand-in: it answers what its setting says.
#include <functional>
#include <string>

#include "stand_ins/support/main_loop_queue.h"
#include "stand_ins/support/tickable.h"

namespace Sdk {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

const char* ToString(DependencyStatus status);
// The status named by its ToString text; false when the text names none.
bool ParseDependencyStatus(const std::string& text, DependencyStatus& out);

class DependencyCheck {
 public:
  virtual ~DependencyCheck() = default;
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
};

class LocalDependencyCheck final : public DependencyCheck, public Tickable {
 public:
  explicit LocalDependencyCheck(DependencyStatus answer = DependencyStatus::Available) : _answer(answer) {}
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  void Tick(double realSeconds) override;
  void SetAnswer(DependencyStatus answer) { _answer = answer; }
  int Checks() const { return _checks; }

 private:
  DependencyStatus _answer;
  int _checks = 0;
  MainLoopQueue _due;
};

}  // namespace Sdk
