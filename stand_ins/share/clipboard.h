#pragma once
// Where shared text goes on a desktop. The window's backend supplies the system
// clipboard; MemoryClipboard keeps it for headless runs and tests.
#include <string>

namespace Sdk {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(const std::string& text) = 0;
};

class MemoryClipboard final : public Clipboard {
 public:
  void SetText(const std::string& text) override { _text = text; }
  const std::string& Text() const { return _text; }

 private:
  std::string _text;
};

}  // namespace Sdk
