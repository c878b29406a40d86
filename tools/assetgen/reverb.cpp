/*
 * Feeds a mono signal through eight parallel combs per channel, sums them and passes the sum
 * through four all-passes in a row. Buffers and positions persist between calls, so consecutive
 * blocks continue the same tail.
 */
#include "assetgen/reverb.h"

#include <algorithm>

namespace assetgen {

namespace {

// Delay lengths in samples at 44.1 kHz; the right channel is spread a little wider.
constexpr std::size_t kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::size_t kAllPassLengths[] = {556, 441, 341, 225};
// Makes the right channel's first comb 1139 samples long against 1116 on the left, so the two
// sides differ.
constexpr std::size_t kStereoSpread = 23;

}  // namespace

// Feedback stays within 0.7 to 0.98, below 1, so the tail dies away; a room of 0.5 gives 0.84.
Reverb::Reverb(double room, double damping)
    : feedback_(0.7 + 0.28 * std::clamp(room, 0.0, 1.0)), damping_(std::clamp(damping, 0.0, 1.0) * 0.4) {
  for (std::size_t channel = 0; channel < 2; ++channel) {
    for (const std::size_t length : kCombLengths) {
      combs_[channel].push_back({std::vector<double>(length + channel * kStereoSpread, 0.0), 0, 0.0});
    }
    for (const std::size_t length : kAllPassLengths) {
      allpasses_[channel].push_back({std::vector<double>(length + channel * kStereoSpread, 0.0), 0});
    }
  }
}

// `stereo_out` must hold at least two samples per send sample. The tail stops with `send`, so
// silence at its end lets it ring out.
void Reverb::Process(const std::vector<float>& send, std::vector<float>& stereo_out, double mix) {
  for (std::size_t i = 0; i < send.size(); ++i) {
    const double input = static_cast<double>(send[i]) * 0.015;
    for (std::size_t channel = 0; channel < 2; ++channel) {
      double sum = 0.0;
      for (Comb& comb : combs_[channel]) {
        const double out = comb.buffer[comb.at];
        // A low-pass inside the loop: highs lose more on each pass than lows.
        comb.store = out * (1.0 - damping_) + comb.store * damping_;
        comb.buffer[comb.at] = input + comb.store * feedback_;
        comb.at = (comb.at + 1) % comb.buffer.size();
        sum += out;
      }
      for (AllPass& pass : allpasses_[channel]) {
        const double delayed = pass.buffer[pass.at];
        pass.buffer[pass.at] = sum + delayed * 0.5;
        pass.at = (pass.at + 1) % pass.buffer.size();
        sum = delayed - sum;
      }
      float& target = stereo_out[i * 2 + channel];
      target = static_cast<float>(static_cast<double>(target) + sum * mix * 3.0);
    }
  }
}

}  // namespace assetgen
