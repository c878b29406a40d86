#pragma once

#include <memory>
#include <string>

#include "persistence/serialization.h"
#include "platform/store/later_text.h"

namespace dotori {

// The stored text of one record, made again only when the record differs from the one it was
// made from: the text depends on nothing but the record, so an autosave of an unchanged
// inventory costs a comparison instead of a serialization. A changed record is copied, and its
// text is made from the copy when the store needs it, on the store's writer thread, so the game
// may change the record again at once.
template <class T>
class RecordTextCache {
 public:
  // The text of `record` as it is now, to be made later.
  const std::shared_ptr<engine::LaterText>& Refresh(const T& record) {
    if (record_ && *record_ == record) return text_;
    // Never changed after this, so the writer thread reads it while the game compares with it.
    std::shared_ptr<const T> snapshot = std::make_shared<const T>(record);
    text_ = std::make_shared<engine::LaterText>([snapshot](std::string& text, std::string& failure) {
      auto made = Serialization::ToString(*snapshot);
      if (!made) {
        failure = made.error().reason;
        return false;
      }
      text = std::move(made).value();
      return true;
    });
    record_ = std::move(snapshot);
    return text_;
  }

 private:
  std::shared_ptr<const T> record_;
  std::shared_ptr<engine::LaterText> text_;
};

}  // namespace dotori
