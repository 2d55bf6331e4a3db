#include <csignal>
#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/batch.h"

int main(int argc, char** argv) {
  // Past a file-size limit a write fails and is reported, instead of the signal ending the
  // program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  // Large batches are written in big blocks rather than a line at a time.
  static char out_buffer[1 << 16];
  std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  return ranvelo::RunBatch(args, stdin, stdout, stderr);
}
