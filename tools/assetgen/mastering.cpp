/*
 * Measures sound buffers and rescales them in place. Levels are linear amplitudes, where 1.0 is 0
 * dBFS, and both normalizers divide the wanted gain by the measured level. Silent or empty buffers
 * pass through the normalizers unchanged, which also avoids a division by zero.
 */
#include "assetgen/mastering.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

double PeakLevel(const std::vector<float>& samples) {
  double peak = 0.0;
  for (const float sample : samples) peak = std::max(peak, std::fabs(static_cast<double>(sample)));
  return peak;
}

double RmsLevel(const std::vector<float>& samples) {
  if (samples.empty()) return 0.0;
  double sum = 0.0;
  for (const float sample : samples) sum += static_cast<double>(sample) * static_cast<double>(sample);
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

// Divides by 20 because these are amplitudes, not powers: -6 dB gives about 0.501.
double DecibelsToGain(double decibels) { return std::pow(10.0, decibels / 20.0); }

void RemoveOffset(std::vector<float>& samples, int channels) {
  // About 0.99858; the 10 Hz corner holds only for samples at 44.1 kHz.
  const double pole = 1.0 - 2.0 * 3.14159265358979 * 10.0 / 44100.0;
  for (int channel = 0; channel < channels; ++channel) {
    double previous_in = 0.0;
    double previous_out = 0.0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += static_cast<std::size_t>(channels)) {
      const double input = static_cast<double>(samples[i]);
      // A constant input makes the difference zero, so its output decays by `pole` with each
      // sample. Each channel needs its own history.
      previous_out = input - previous_in + pole * previous_out;
      previous_in = input;
      samples[i] = static_cast<float>(previous_out);
    }
  }
}

void ApplyGain(std::vector<float>& samples, double gain) {
  for (float& sample : samples) sample = static_cast<float>(static_cast<double>(sample) * gain);
}

void NormalizePeak(std::vector<float>& samples, double peak_db) {
  const double peak = PeakLevel(samples);
  if (peak > 0.0) ApplyGain(samples, DecibelsToGain(peak_db) / peak);
}

void NormalizeLoudness(std::vector<float>& samples, double rms_db, double ceiling_db) {
  const double rms = RmsLevel(samples);
  if (rms <= 0.0) return;
  ApplyGain(samples, DecibelsToGain(rms_db) / rms);
  const double ceiling = DecibelsToGain(ceiling_db);
  // Samples up to 80 % of the ceiling stay linear. With a -1 dB ceiling (0.891) the knee is 0.713,
  // and a sample of 1.0 comes out near 0.878.
  const double knee = ceiling * 0.8;
  for (float& sample : samples) {
    const double value = static_cast<double>(sample);
    const double size = std::fabs(value);
    if (size <= knee) continue;
    const double over = (size - knee) / (ceiling - knee);
    const double limited = knee + (ceiling - knee) * std::tanh(over);
    sample = static_cast<float>(std::copysign(limited, value));
  }
}

}  // namespace assetgen
