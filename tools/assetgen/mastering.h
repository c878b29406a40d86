#pragma once
// Level measurement and final gain for rendered sound.
#include <vector>

namespace assetgen {

double PeakLevel(const std::vector<float>& samples);
double RmsLevel(const std::vector<float>& samples);
double DecibelsToGain(double decibels);

// Removes any constant offset (a gentle 10 Hz high-pass per channel of interleaved samples).
void RemoveOffset(std::vector<float>& samples, int channels);
void ApplyGain(std::vector<float>& samples, double gain);
// Scales so the loudest sample reaches `peak_db` dBFS (silence stays silent).
void NormalizePeak(std::vector<float>& samples, double peak_db);
// Scales to `rms_db` dBFS RMS, then rounds off peaks above `ceiling_db` smoothly so none clips.
void NormalizeLoudness(std::vector<float>& samples, double rms_db, double ceiling_db);

}  // namespace assetgen
