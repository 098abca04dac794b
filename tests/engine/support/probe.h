#pragma once
// A component whose callbacks run whatever a test hands it, so a probe of a
// few lines can watch or act at any stage of the frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace Engine::Testing {

class Probe : public ComponentOf<Probe> {
 public:
  std::function<void()> OnAwake, OnEnabled, OnStart, OnFixed, OnUpdate, OnLate, OnDisabled, OnDestroyed;
  std::function<void(Collider2D*)> OnEnter, OnStay, OnExit;

  void Awake() override { Run(OnAwake); }
  void OnEnable() override { Run(OnEnabled); }
  void Start() override { Run(OnStart); }
  void FixedUpdate() override { Run(OnFixed); }
  void Update() override { Run(OnUpdate); }
  void LateUpdate() override { Run(OnLate); }
  void OnDisable() override { Run(OnDisabled); }
  void OnDestroy() override { Run(OnDestroyed); }
  void OnTriggerEnter2D(Collider2D* other) override {
    if (OnEnter) OnEnter(other);
  }
  void OnTriggerStay2D(Collider2D* other) override {
    if (OnStay) OnStay(other);
  }
  void OnTriggerExit2D(Collider2D* other) override {
    if (OnExit) OnExit(other);
  }

 private:
  static void Run(const std::function<void()>& f) {
    if (f) f();
  }
};

// A journal that probes and routines write lines into.
struct Journal {
  std::vector<std::string> lines;
  std::function<void()> Line(std::string text) {
    return [this, text] { lines.push_back(text); };
  }
};

}  // namespace Engine::Testing
