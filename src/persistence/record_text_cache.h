#pragma once

#include <optional>
#include <string>

#include "persistence/serialization.h"

namespace dotori {

// The stored text of one record, made again only when the record differs from the one it was
// made from: the text depends on nothing but the record, so an autosave of an unchanged
// inventory costs a comparison instead of a serialization.
template <class T>
class RecordTextCache {
 public:
  engine::nrbf::Status Refresh(const T& record) {
    if (record_ && *record_ == record) return {};
    auto text = Serialization::ToString(record);
    if (!text) {
      record_.reset();
      return text.error();
    }
    text_ = std::move(text).value();
    record_ = record;
    return {};
  }

  // The text of the record given to the last successful Refresh.
  const std::string& text() const { return text_; }

 private:
  std::optional<T> record_;
  std::string text_;
};

}  // namespace dotori
