#include "common/console_sink/console_configuration_sink.h"

#include "common/configuration.h"
#include "console/colours.h"

namespace common {

void ConsoleConfigurationSink::InfoLine(std::string_view text) {
  con_.TextColor(console::kLightCyan);
  if (!text.empty()) {
    con_.WriteChar(175);
    con_.Write(" ");
    con_.Write(text.substr(0, 150));
  }
  con_.WriteLine();
  con_.TextColor(console::kCyan);
}

void ConsoleConfigurationSink::Line(std::string_view text) { con_.WriteLine(text); }

// The reader's console forms, declared with the reader.

void WriteInfoLine(console::Console& con, std::string_view text) { ConsoleConfigurationSink(con).InfoLine(text); }

void ParseCommandLine(console::Console& con, const std::vector<std::string>& args, ConfigReader reader,
                      Configuration& config) {
  ConsoleConfigurationSink sink(con);
  ParseCommandLine(sink, args, reader, config);
}

void ReadConfiguration(console::Console& con, const std::vector<std::string>& args, ConfigReader reader,
                       Configuration& config) {
  ConsoleConfigurationSink sink(con);
  ReadConfiguration(sink, args, reader, config);
}

void ParseClockTime(console::Console& con, std::string_view text, ClockTime& time) {
  ConsoleConfigurationSink sink(con);
  ParseClockTime(sink, text, time);
}

}  // namespace common
