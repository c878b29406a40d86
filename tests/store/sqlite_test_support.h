/*
 * Opens a SQLite file directly, read-write and creating it when absent, so a test can set up or
 * inspect data without going through a store. One handle lives from constructor to destructor and
 * serves all the calls between. SQL that fails to prepare, or fails in Exec, is thrown as
 * std::runtime_error with the statement in the message.
 */
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace store_test {

// A plain SQLite connection for looking at, or tampering with, a settings file from outside.
class RawDatabase {
 public:
  explicit RawDatabase(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      throw std::runtime_error("cannot open " + file.string());
    }
  }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;
  ~RawDatabase() { sqlite3_close_v2(db_); }

  // Leaves the write-ahead log in place on close, as a crash would.
  void KeepLogOnClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      // Copied first, because SQLite owns the buffer that the next line frees.
      const std::string message = error != nullptr ? error : "unknown";
      sqlite3_free(error);
      throw std::runtime_error(std::string(sql) + ": " + message);
    }
  }

  std::string Text(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db_));
    }
    std::string result;
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      // SQL NULL leaves the result empty, as does a query without rows.
      if (text != nullptr) result = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(statement);
    return result;
  }

  // Goes through text, so an empty result makes stoll throw std::invalid_argument.
  std::int64_t Integer(const char* sql) { return std::stoll(Text(sql)); }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace store_test
