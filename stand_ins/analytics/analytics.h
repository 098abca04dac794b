#pragma once
// The analytics service as the game talks to it: collection on or off, user properties,
// and events with typed parameters. Names of the service's predefined events,
// parameters and user properties are its published ones, listed here.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Sdk {

struct AnalyticsParameter {
  std::string Name;
  std::variant<int64_t, double, std::string> Value;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  // Nothing is recorded while collection is off.
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;
};

namespace AnalyticsNames {
inline constexpr const char* EventLogin = "login";
inline constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
inline constexpr const char* EventSpendVirtualCurrency = "spend_virtual_currency";
inline constexpr const char* ParameterValue = "value";
inline constexpr const char* ParameterVirtualCurrencyName = "virtual_currency_name";
inline constexpr const char* ParameterItemName = "item_name";
inline constexpr const char* UserPropertySignUpMethod = "sign_up_method";
}  // namespace AnalyticsNames

}  // namespace Sdk
