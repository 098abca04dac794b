#pragma once
// Lets a component on a pooled template hear when its scene object is handed
// out or taken back, so it can reset the state a fresh copy would have.
namespace ZPool {

class IPoolListener {
 public:
  virtual ~IPoolListener() = default;
  virtual void OnSpawn() = 0;
  virtual void OnRecycle() = 0;
};

}  // namespace ZPool
