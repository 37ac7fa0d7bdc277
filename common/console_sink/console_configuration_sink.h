#pragma once
// The configuration reader's lines drawn on a program's console, as the programs have
// always shown them.
#include <string_view>

#include "common/configuration_sink.h"
#include "console/console.h"

namespace common {

class ConsoleConfigurationSink : public ConfigurationSink {
 public:
  explicit ConsoleConfigurationSink(console::Console& con) : con_(con) {}

  // Light cyan, CP437 175 and a blank before a non-empty text, the line end, then cyan.
  void InfoLine(std::string_view text) override;
  void Line(std::string_view text) override;

 private:
  console::Console& con_;
};

}  // namespace common
