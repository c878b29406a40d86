#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine::nrbf {

// Why a text, a stream or a graph was refused. The offset is the byte (or character) position
// where the fault was found, when there is one.
struct Error {
  static constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

  std::string reason;
  std::size_t offset = kNoOffset;

  // "byte 17: bad UTF-8 in a string", or just the reason when there is no offset.
  std::string Describe() const;
};

// A value or the reason there is none. Nothing in this library throws on bad input; every
// fault comes back as one of these.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return *error_; }

 private:
  std::optional<Error> error_;
};

using Status = Result<void>;

inline Error Fail(std::string reason, std::size_t offset = Error::kNoOffset) {
  return Error{std::move(reason), offset};
}

}  // namespace engine::nrbf

// Early return of a failed Result inside functions that return Result or Status.
#define NRBF_CONCAT_INNER(a, b) a##b
#define NRBF_CONCAT(a, b) NRBF_CONCAT_INNER(a, b)
#define NRBF_CHECK(expr)                                   \
  do {                                                     \
    auto nrbf_check_result_ = (expr);                      \
    if (!nrbf_check_result_) return nrbf_check_result_.error(); \
  } while (false)
#define NRBF_ASSIGN_IMPL(tmp, lhs, expr) \
  auto tmp = (expr);                     \
  if (!tmp) return tmp.error();          \
  lhs = std::move(tmp).value()
#define NRBF_ASSIGN(lhs, expr) NRBF_ASSIGN_IMPL(NRBF_CONCAT(nrbf_assign_, __LINE__), lhs, expr)
