// Turns the shared test streams (one Base64 line each) into a seed corpus for the fuzzer: the
// decoded stream, and the Base64 text without its line ending.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/nrbf/base64.h"

// Returns 2 for a wrong argument count, 1 for a failed run and 0 on success. CORPUS_DIR is only
// created here, and the seeds go to SEED_DIR.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: nrbf_fuzz_seeds VECTOR_DIR SEED_DIR CORPUS_DIR\n";
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path vectors = argv[1];
  const fs::path seeds = argv[2];
  int count = 0;
  try {
    fs::create_directories(seeds);
    fs::create_directories(argv[3]);
    for (const char* folder : {"valid", "malformed"}) {
      if (!fs::is_directory(vectors / folder)) {
        std::cerr << "nrbf_fuzz_seeds: " << (vectors / folder).string()
                  << " is not a folder; point DOTORI_SHARED_DIR at the shared test data\n";
        return 1;
      }
      for (const auto& entry : fs::directory_iterator(vectors / folder)) {
        if (entry.path().extension() != ".b64") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        auto bytes = engine::nrbf::DecodeBase64(text);
        // Files in the malformed folder must still be proper Base64, as one that does not decode
        // ends the run. Seeds written before it stay on disk.
        if (!bytes) {
          std::cerr << entry.path() << ": " << bytes.error().Describe() << '\n';
          return 1;
        }
        // The folder name in front keeps files of the same name apart: valid/a.b64 gives
        // valid_a.bin and valid_a.txt, malformed/a.b64 gives malformed_a.bin and malformed_a.txt.
        const std::string stem = std::string(folder) + "_" + entry.path().stem().string();
        std::ofstream(seeds / (stem + ".bin"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        std::ofstream(seeds / (stem + ".txt"), std::ios::binary) << text;
        ++count;
      }
    }
  } catch (const fs::filesystem_error& e) {
    std::cerr << "nrbf_fuzz_seeds: " << e.what() << '\n';
    return 1;
  }
  std::cout << count << " vectors written to " << seeds << '\n';
  return 0;
}
