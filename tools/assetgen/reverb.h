#pragma once
// A small stereo room (parallel comb filters into all-pass diffusers) for the music's send bus.
#include <vector>

namespace assetgen {

class Reverb {
 public:
  // `room` 0..1 sets the tail's length, `damping` 0..1 how fast its highs fade.
  Reverb(double room, double damping);
  // Processes a mono send signal into interleaved stereo, added to `stereo_out`.
  void Process(const std::vector<float>& send, std::vector<float>& stereo_out, double mix);

 private:
  struct Comb {
    std::vector<double> buffer;
    std::size_t at = 0;
    double store = 0.0;
  };
  struct AllPass {
    std::vector<double> buffer;
    std::size_t at = 0;
  };
  double feedback_;
  double damping_;
  std::vector<Comb> combs_[2];
  std::vector<AllPass> allpasses_[2];
};

}  // namespace assetgen
