/*
 * Gives the store its shared SQLite steps: a read-only URI, a snapshot of file sizes and times,
 * one-off statements and their text and errors. Nothing is kept between calls; RunOnce steps a
 * statement and hands its rows to a callback, which can read them with ColumnText.
 */
#include "platform/store/sqlite_support.h"

namespace engine::sqlite {

// With a connection the text is that of its most recent call, so ask before using the connection
// again; rc counts only when db is null.
std::string Message(sqlite3* db, int rc) {
  return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

std::string ReadOnlyUri(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : file.string()) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '_' ||
                       c == '.' || c == '~';
    // A space becomes "%20" and '?' becomes "%3F", so nothing in the path can begin the query
    // part.
    if (plain) {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0x0f];
    }
  }
  std::error_code error;
  const std::uintmax_t log_size = std::filesystem::file_size(file.string() + "-wal", error);
  const bool log_has_content = !error && log_size > 0;
  uri += log_has_content ? "?mode=ro&readonly_shm=1" : "?mode=ro&immutable=1";
  return uri;
}

FileFingerprint FileFingerprint::Of(const std::filesystem::path& file) {
  FileFingerprint print;
  std::error_code error;
  const std::filesystem::path log = file.string() + "-wal";
  print.size = std::filesystem::file_size(file, error);
  print.written = std::filesystem::last_write_time(file, error);
  print.log_size = std::filesystem::file_size(log, error);
  // On error file_size answers the largest uintmax_t; a missing log is recorded as 0 instead.
  if (error) print.log_size = 0;
  print.log_written = std::filesystem::last_write_time(log, error);
  return print;
}

int RunOnce(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& on_row) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  // Takes ownership before rc is checked, so every return finalizes the statement.
  OneOffStatement statement(raw, &sqlite3_finalize);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    if (on_row) on_row(statement.get());
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* row, int column) {
  const unsigned char* text = sqlite3_column_text(row, column);
  if (text == nullptr) return {};
  // Asked after sqlite3_column_text, whose conversion can change the length; the explicit size
  // keeps embedded zero bytes.
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, column));
  return std::string(reinterpret_cast<const char*>(text), size);
}

}  // namespace engine::sqlite
