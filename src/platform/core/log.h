#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Diagnostic lines for maintainers; players never see them.
void Log(std::string_view line);
// Logs a line only the first time its key is seen, so a per-frame fault cannot flood the log.
void LogOnce(std::string_view key, std::string_view line);
// Tests and tools redirect the log; an empty sink restores standard error.
void SetLogSink(std::function<void(std::string_view)> sink);
void ResetLogOnce();

}  // namespace engine
