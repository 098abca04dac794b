#pragma once
// The base of the records a popup is opened with. Each popup that takes
// arguments declares its own record derived from it (values and callbacks);
// the opener builds a new one for every opening.
#include <memory>

namespace Vesk {

class Data {
 public:
  virtual ~Data() = default;
};

using DataPtr = std::shared_ptr<Data>;

// The record as the popup's own kind; empty when there is none or it is of
// another kind.
template <class Record>
std::shared_ptr<Record> As(const DataPtr& data) {
  return std::dynamic_pointer_cast<Record>(data);
}

}  // namespace Vesk
