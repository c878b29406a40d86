/*
 * Splits a line's words into positional ones and key=value pairs, and tracks which pairs were
 * read. Callers take the keys they know and then call RejectUnused, which fails on the first one
 * left. Each entry of used_ belongs to the pair at the same index.
 */
#include "assetgen/attributes.h"

namespace assetgen {

Attributes::Attributes(const SourceLine& line, std::size_t first) : line_(line) {
  for (std::size_t i = first; i < line.tokens.size(); ++i) {
    const std::string& token = line.tokens[i];
    const std::size_t eq = token.find('=');
    // The split is at the first '=', so "a=b=c" has the value "b=c". A word that begins with '='
    // has no key and stays positional.
    if (eq == std::string::npos || eq == 0) {
      positional_.push_back(token);
      continue;
    }
    const std::string key = token.substr(0, eq);
    for (const auto& pair : pairs_) {
      if (pair.first == key) Fail(line, "attribute '" + key + "' given twice");
    }
    pairs_.emplace_back(key, token.substr(eq + 1));
    used_.push_back(false);
  }
}

// Does not mark the key as used, so RejectUnused still fails unless it is also taken.
bool Attributes::Has(const std::string& key) const {
  for (const auto& pair : pairs_) {
    if (pair.first == key) return true;
  }
  return false;
}

std::optional<std::string> Attributes::Take(const std::string& key) {
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    if (pairs_[i].first == key) {
      used_[i] = true;
      return pairs_[i].second;
    }
  }
  return std::nullopt;
}

std::string Attributes::TakeOr(const std::string& key, const std::string& fallback) {
  auto value = Take(key);
  return value ? *value : fallback;
}

std::vector<std::pair<std::string, std::string>> Attributes::TakeRest() {
  std::vector<std::pair<std::string, std::string>> rest;
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    if (!used_[i]) {
      used_[i] = true;
      rest.push_back(pairs_[i]);
    }
  }
  return rest;
}

void Attributes::RejectUnused() const {
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    if (!used_[i]) Fail(line_, "unknown attribute '" + pairs_[i].first + "'");
  }
}

}  // namespace assetgen
