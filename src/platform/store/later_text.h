#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace engine {

// A text made once, by whichever thread needs it first: the store's writer thread just before
// the commit that stores it, or a reader that cannot wait. So a save hands over a record's
// snapshot and the frame never pays for turning it into text. What the maker reads must not
// change once it is handed over.
class LaterText {
 public:
  // Makes the text into `text`, or says why it cannot into `failure` and answers false.
  using Maker = std::function<bool(std::string& text, std::string& failure)>;

  explicit LaterText(Maker make) : make_(std::move(make)) {}
  LaterText(const LaterText&) = delete;
  LaterText& operator=(const LaterText&) = delete;

  // The text, made now if no thread has made it yet; null when it could not be made.
  const std::string* Get() {
    std::call_once(once_, [this] {
      made_ = make_(text_, failure_);
      make_ = nullptr;  // what it was made from is let go at once
    });
    return made_ ? &text_ : nullptr;
  }

  // Why the text could not be made; only meaningful after Get answered null.
  const std::string& failure() {
    Get();
    return failure_;
  }

 private:
  std::once_flag once_;
  Maker make_;
  bool made_ = false;
  std::string text_;
  std::string failure_;
};

}  // namespace engine
