#pragma once
// Seeded byte mutations of real files, for the readers of outside input. The
// same seed gives the same inputs on every run, so a failure names its seed and
// round and replays exactly. SKYBOLT_FUZZ_ROUNDS raises the rounds for a longer
// run by hand; SKYBOLT_FUZZ_SEED picks another stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fuzz {

inline int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

inline int Rounds(int fallback) { return EnvInt("SKYBOLT_FUZZ_ROUNDS", fallback); }
inline unsigned Seed() { return static_cast<unsigned>(EnvInt("SKYBOLT_FUZZ_SEED", 1)); }

inline std::filesystem::path Corpus() { return SKYBOLT_FUZZ_CORPUS; }
inline std::filesystem::path Source() { return SKYBOLT_SOURCE_DIR; }

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Every regular file under `dir` with `extension`, sorted, so seeds keep their order.
inline std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& dir,
                                                     const char* extension) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == extension) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Tokens that reach the corners of a JSON or script reader.
inline const std::vector<std::string>& Dictionary() {
  static const std::vector<std::string> words = {"{",
                                                 "}",
                                                 "[",
                                                 "]",
                                                 "\"",
                                                 ":",
                                                 ",",
                                                 "\\",
                                                 "\\u0000",
                                                 "\\ud800",
                                                 "null",
                                                 "true",
                                                 "1e999",
                                                 "-1e999",
                                                 "NaN",
                                                 "-0",
                                                 "2147483648",
                                                 "-2147483649",
                                                 "18446744073709551616",
                                                 "0.1e-400",
                                                 "\n",
                                                 "#",
                                                 "/*",
                                                 "//",
                                                 "\xff",
                                                 "\xc3",
                                                 "\"#nobody\"",
                                                 "\"@\"",
                                                 "\"@../../x\"",
                                                 "[[[[[[[[",
                                                 "{\"type\":",
                                                 "\t"};
  return words;
}

// One to four edits: flip a byte, drop or repeat a run, insert a dictionary
// token, or cut the text short (a half-written file).
inline std::string Mutate(std::string text, std::mt19937& rng) {
  auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
  for (int edits = 1 + static_cast<int>(rng() % 4); edits > 0; --edits) {
    size_t at = pick(text.size() + 1);
    switch (rng() % 6) {
      case 0:
        if (!text.empty()) text[pick(text.size())] ^= static_cast<char>(1u << (rng() % 8));
        break;
      case 1:
        text.erase(at, 1 + pick(16));
        break;
      case 2: {
        std::string run = text.substr(at, 1 + pick(32));
        text.insert(at, run);
        break;
      }
      case 3:
      case 4:
        text.insert(at, Dictionary()[pick(Dictionary().size())]);
        break;
      default:
        text.resize(at);
        break;
    }
  }
  return text;
}

// Runs `check` on `rounds` mutants of the seeds, and on each seed as it is.
// A mutant that fails, or takes longer than a hang limit, is kept under the
// build's temp folder and named in the failure so it can join the corpus.
template <class Check>
void RunMutants(const char* target, const std::vector<std::string>& seeds, int rounds, Check check) {
  ASSERT_FALSE(seeds.empty()) << target << ": no seed files";
  std::mt19937 rng(Seed());
  const auto hangLimit = std::chrono::seconds(10);
  for (int round = -static_cast<int>(seeds.size()); round < rounds; ++round) {
    std::string input =
        round < 0 ? seeds[static_cast<size_t>(-round - 1)] : Mutate(seeds[rng() % seeds.size()], rng);
    auto start = std::chrono::steady_clock::now();
    std::string failure = check(input);
    if (failure.empty() && std::chrono::steady_clock::now() - start > hangLimit) failure = "took over 10 s";
    if (!failure.empty()) {
      auto kept =
          std::filesystem::temp_directory_path() / ("skybolt-fuzz-" + std::string(target) + "-" +
                                                    std::to_string(Seed()) + "-" + std::to_string(round));
      WriteText(kept, input);
      ADD_FAILURE() << target << " seed " << Seed() << " round " << round << ": " << failure
                    << "\n  input kept as " << kept.string();
      return;
    }
  }
}

}  // namespace fuzz
